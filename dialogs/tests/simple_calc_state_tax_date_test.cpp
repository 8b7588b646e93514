// The simple calculation's state-tax buttons open the state-tax dialog on today's date, so that
// the figure beside the button gets the fees in force on the day, or the earlier scale's before
// 9 September 2024.
#include "dialogs/tests/simple_pane_fixture.h"
#include "dialogs/tests/rates_ui_support.h"
#include "settings/registry_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace simple_pane_tests;

TEST_F(SimplePaneTest, TheStateTaxButtonsOpenOnTodayUnderTheFeesOfTheDay) {
    ASSERT_TRUE(reg_set_dword(HKEY_CURRENT_USER, kProgramKey, L"RussianLaw", 1));
    SendMessageW(dlg(), WM_COMMAND, IDM_RUSSIAN_LAW, 0);
    enter_example();
    click(item(IDC_SIMPLE_CALCULATE));
    struct Case {
        SYSTEMTIME today;
        const char* date;
        int arbitration_field, general_field;
        const wchar_t *arbitration_first, *general_first;
    };
    // The third number of each date is the weekday, 3 for Wednesday and 0 for Sunday. 8 September
    // 2024 is the last day of the earlier scale. The two scales have controls of their own, so
    // each case names the fields to read as well as the fees.
    const Case cases[] = {
        {{2025, 1, 3, 15, 12, 0, 0, 0}, "15.1.2025", IDC_STATE_TAX_2024_ARBITRATION_FIRST,
         IDC_STATE_TAX_2024_GENERAL_FIRST, L"10,000.00", L"4,000.00"},
        {{2024, 9, 0, 8, 12, 0, 0, 0}, "8.9.2024", IDC_STATE_TAX_ARBITRATION_FIRST, IDC_STATE_TAX_GENERAL_FIRST,
         L"2,000.00", L"400.00"},
    };
    for (const Case& c : cases) {
        test_hooks::set_system_time(c.today);
        std::string date;
        std::wstring price, arbitration, general;
        // Set up before the click, because the steps run while the click has the dialog open. Soft
        // key 0 closes it, so everything is read before that.
        rates_ui::when_dialog_is_up([&](HWND tax) {
            date = rates_ui::picker_date(tax, IDC_STATE_TAX_FILING_DATE);
            price = rates_ui::text_of(GetDlgItem(tax, IDC_STATE_TAX_PRICE));
            arbitration = rates_ui::text_of(GetDlgItem(tax, c.arbitration_field));
            general = rates_ui::text_of(GetDlgItem(tax, c.general_field));
            rates_ui::tap_soft_key(tax, 0);
        });
        SetFocus(item(IDC_SIMPLE_TOTAL_TAX));
        click(item(IDC_SIMPLE_TOTAL_TAX));
        EXPECT_EQ(date, c.date);
        // 1000 at 12 % over 30 days of a 365-day year earns 1000 * 0.12 * 30 / 365 = 9.86, and the
        // price is the same on both days.
        EXPECT_EQ(price, L"1,009.86");
        EXPECT_EQ(arbitration, c.arbitration_first) << c.date;
        EXPECT_EQ(general, c.general_first) << c.date;
    }
}

}  // namespace
