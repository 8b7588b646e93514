// What the simple calculation pane hands to the dialogs it opens over itself and what it takes
// back: the days dialog (on OK only), the formula editor's denominator, the VAT dialog's rate,
// the state-tax dialog's price, and the settings summary from its button and from the menu's
// settings command.
#include "dialogs/tests/simple_pane_fixture.h"
#include "dialogs/tests/rates_ui_support.h"
#include "settings/registry_settings.h"
#include "shell/tests/ui_input.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace simple_pane_tests;

// Cancel runs before OK on the same pane, so the second pass starts from a pane the first must
// have left alone. Both passes make the same choices in the dialog; just the closing key differs.
TEST_F(SimplePaneTest, TheDaysDialogGetsThePeriodAndHandsBackItsSettingsOnOkOnly) {
    enter_example();
    const struct {
        const char* what;
        int soft_key;
        bool handed_back;
    } runs[] = {{"Cancel", 1, false}, {"OK", 0, true}};
    // Keeps the count from the OK pass beyond the loop, to compare it with a later calculation.
    std::wstring handed_count;
    for (const auto& run : runs) {
        std::string start_seen, end_seen;
        bool first_day_offered = false;
        std::wstring count_shown;
        // The callback is set before the click, because the dialog is modal and must be worked
        // while the click is still being handled. It writes into this pass's locals, which are
        // checked after the dialog has closed.
        rates_ui::when_dialog_is_up([&](HWND days) {
            start_seen = rates_ui::picker_date(days, IDC_DAYS_START);
            end_seen = rates_ui::picker_date(days, IDC_DAYS_END);
            first_day_offered = rates_ui::enabled(days, IDC_DAYS_FIRST_DAY);
            rates_ui::tap(GetDlgItem(days, IDC_DAYS_FIRST_DAY));
            rates_ui::tap(GetDlgItem(days, IDC_DAYS_WORKING));
            rates_ui::tap(GetDlgItem(days, IDC_DAYS_CALCULATE));
            count_shown = rates_ui::text_of(GetDlgItem(days, IDC_DAYS_RESULT));
            rates_ui::tap_soft_key(days, run.soft_key);
        });
        // Filling in the example may already have marked the pane as modified, so the flag is
        // cleared to let the check below measure the dialog alone.
        pane_->modified = false;
        click(item(IDC_SIMPLE_DAYS_DIALOG));

        EXPECT_EQ(start_seen, "20.4.2024") << run.what;
        EXPECT_EQ(end_seen, "20.5.2024") << run.what;
        EXPECT_TRUE(first_day_offered) << run.what;
        ASSERT_FALSE(count_shown.empty()) << run.what;
        // The period from 20 April to 20 May is 10 + 20 = 30 calendar days, the count the pane
        // shows before the dialog changes it.
        EXPECT_NE(count_shown, L"30") << run.what << ": working days, the first one counted";
        EXPECT_EQ(pane_->calc.calc_first_day, run.handed_back) << run.what;
        EXPECT_EQ(pane_->calc.cond, run.handed_back ? 4 : 0) << run.what;
        EXPECT_EQ(text(IDC_SIMPLE_DAYS), run.handed_back ? count_shown : L"30") << run.what;
        EXPECT_EQ(pane_->modified, run.handed_back) << run.what;
        EXPECT_EQ(rates_ui::picker_date(dlg(), IDC_SIMPLE_START_DATE), "20.4.2024") << run.what;
        if (run.handed_back) handed_count = count_shown;
    }
    // Calculates from the settings the OK pass left behind. The interest must then differ from
    // 9.86, which belongs to 30 days.
    click(item(IDC_SIMPLE_CALCULATE));
    EXPECT_EQ(text(IDC_SIMPLE_DAYS), handed_count) << "the next calculation counts the same way";
    EXPECT_NE(text(IDC_SIMPLE_INTEREST), L"9.86");
}

TEST_F(SimplePaneTest, TheFormulaEditorsDenominatorStaysUntilAnotherKindIsChosen) {
    enter_example();
    int offered = 0;
    rates_ui::when_dialog_is_up([&](HWND editor) {
        HWND list = GetDlgItem(editor, IDC_FORMULA_DENOMINATOR);
        offered = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
        SetFocus(list);
        // One step down the list is enough, since the pane's 365 is the entry selected when the
        // editor opens.
        rates_ui::key(list, Qt::Key_Down);  // from 365 to 366
        rates_ui::tap_soft_key(editor, 0);
    });
    pane_->modified = false;
    click(item(IDC_SIMPLE_FORMULA));
    EXPECT_EQ(offered, 3) << "the yearly denominators";
    EXPECT_EQ(pane_->calc.denom_days, 366);
    EXPECT_TRUE(pane_->modified);

    // The steps build on each other: each starts from the denominator the one before it left. For
    // 1000 at 12 % over 30 days, 366 gives 1000 * 0.12 * 30 / 366 = 9.84. The monthly 10.00 equals
    // 1000 * 0.01 * 30 / 30, that is 1 % a month; 12 % a month would give 120.00.
    const struct {
        const char* what;
        int radio;  // 0: none clicked
        int denom;
        std::wstring interest;
    } steps[] = {
        {"the choice computes", 0, 366, L"9.84"},
        {"the checked kind clicked again keeps it", IDC_SIMPLE_PER_YEAR, 366, L"9.84"},
        {"per month sets 30", IDC_SIMPLE_PER_MONTH, 30, L"10.00"},
    };
    for (const auto& s : steps) {
        if (s.radio) click(item(s.radio));
        click(item(IDC_SIMPLE_CALCULATE));
        EXPECT_EQ(pane_->calc.denom_days, s.denom) << s.what;
        EXPECT_EQ(text(IDC_SIMPLE_INTEREST), s.interest) << s.what;
    }
}

// The tax is contained in the amount: 1180 * 18 / 118 = 180.00. The dialog shows the amount with
// grouping and decimals, while the pane's field must keep the typed 1180, which shows that nothing
// was written back to it.
TEST_F(SimplePaneTest, TheVatDialogGetsTheAmountAndTheRateAndHandsTheRateBack) {
    type_over(item(IDC_SIMPLE_AMOUNT), QStringLiteral("1180"));
    click(item(IDC_SIMPLE_VAT));
    std::wstring amount_shown, rate_shown, vat_shown;
    rates_ui::when_dialog_is_up([&](HWND vat) {
        amount_shown = rates_ui::text_of(GetDlgItem(vat, IDC_VAT_DEBT_AMOUNT));
        rate_shown = rates_ui::text_of(GetDlgItem(vat, IDC_VAT_RATE));
        vat_shown = rates_ui::text_of(GetDlgItem(vat, IDC_VAT_SUM));
        type_over(GetDlgItem(vat, IDC_VAT_RATE), QStringLiteral("10"));
        rates_ui::tap_soft_key(vat, 0);
    });
    pane_->modified = false;
    click(item(IDC_SIMPLE_VAT_DIALOG));

    EXPECT_EQ(amount_shown, L"1,180.00");
    EXPECT_EQ(rate_shown, L"18.00");
    EXPECT_EQ(vat_shown, L"180.00");
    EXPECT_EQ(pane_->calc.nds_percent, 10.0);
    EXPECT_EQ(text(IDC_SIMPLE_VAT), L"VAT 10.0%");
    EXPECT_EQ(text(IDC_SIMPLE_AMOUNT), L"1180") << "the amount is not taken back";
    EXPECT_TRUE(pane_->modified);
    click(item(IDC_SIMPLE_CALCULATE));
    EXPECT_EQ(text(IDC_SIMPLE_TOTAL), L"1,180.00") << "the same day twice: no interest";
}

TEST_F(SimplePaneTest, TheStateTaxDialogGetsTheFigureBesideItsButton) {
    // The value is stored before the command is sent, so a pane that reads it while handling the
    // command finds the new setting.
    ASSERT_TRUE(reg_set_dword(HKEY_CURRENT_USER, kProgramKey, L"RussianLaw", 1));
    SendMessageW(dlg(), WM_COMMAND, IDM_RUSSIAN_LAW, 0);
    // Opens the tax dialog from the given button, notes the price it starts with and closes it
    // with OK. The price can be returned directly because the click comes back after the modal
    // dialog has gone.
    const auto price_shown = [&](int button) {
        std::wstring price;
        rates_ui::when_dialog_is_up([&](HWND tax) {
            price = rates_ui::text_of(GetDlgItem(tax, IDC_STATE_TAX_PRICE));
            rates_ui::tap_soft_key(tax, 0);
        });
        SetFocus(item(button));
        click(item(button));
        return price;
    };
    EXPECT_EQ(price_shown(IDC_SIMPLE_INTEREST_TAX), L"0.00") << "before any calculation the field is empty";
    enter_example();
    click(item(IDC_SIMPLE_CALCULATE));
    EXPECT_EQ(price_shown(IDC_SIMPLE_INTEREST_TAX), L"9.86");
    EXPECT_EQ(price_shown(IDC_SIMPLE_TOTAL_TAX), L"1,009.86");
    }

TEST_F(SimplePaneTest, TheSettingsButtonAndTheMenusSettingsCommandOpenTheSummary) {
    const struct {
        const char* what;
        std::function<void()> open;
    } ways[] = {
        {"the Settings... button", [&] { click(item(IDM_CALC_SETTINGS)); }},
        {"the menu's settings command", [&] { pane_->show_settings(); }},
    };
    for (const auto& way : ways) {
        std::wstring caption;
        bool owner_disabled = false;
        rates_ui::when_dialog_is_up([&](HWND summary) {
            caption = ui_input::text_of(summary);
            // This has to be read while the summary is open; the frame is enabled again once the
            // dialog closes, as the last check of the loop confirms.
            owner_disabled = !IsWindowEnabled(frame_);
            rates_ui::tap_soft_key(summary, 0);
        });
        way.open();
        EXPECT_EQ(caption, L"Calculation settings") << way.what;
        EXPECT_TRUE(owner_disabled) << way.what << ": modal over the pane";
        EXPECT_TRUE(IsWindowEnabled(frame_)) << way.what;
    }
}

}  // namespace
