// The state-tax pane by the filing date: the fees since 9 September 2024 in their own fields, the
// earlier scale's pane for an earlier date, driven with taps, keys and the date picker.
#include "dialogs/poshlina_dlg.h"
#include "dialogs/tests/tax_vat_fixture.h"
#include "resources/resource.h"

#include "platform/base/test_hooks.h"
#include "platform/base/tests/scoped_time_zone.h"
#include "platform/window/window_test_hooks.h"

#include <span>

using namespace pane_tests;

namespace {

// Checks which of the two fee scales the state-tax pane shows, and with which figures, as the
// filing date changes. The tests set a fixed clock, open a PoshlinaDlg on the fixture's host
// window, work its controls and read texts and visibility back by control id. The clock must be
// set before the dialog opens, because that is when the pane takes today's date. After that a new
// date or payer changes nothing in the fee fields until Calculation is pressed, while the modal
// dialog shows the fees of the values handed over as it opens.
const int kEarlierFields[] = {IDC_STATE_TAX_ARBITRATION_FIRST, IDC_STATE_TAX_ARBITRATION_APPEAL,
                              IDC_STATE_TAX_GENERAL_FIRST, IDC_STATE_TAX_GENERAL_APPEAL,
                              IDC_STATE_TAX_ARBITRATION_HEADING, IDC_STATE_TAX_GENERAL_APPEAL_LABEL};

// Arbitration then general: first instance, appeal, cassation, court order.
const int kFields2024[] = {
    IDC_STATE_TAX_2024_ARBITRATION_FIRST, IDC_STATE_TAX_2024_ARBITRATION_APPEAL,
    IDC_STATE_TAX_2024_ARBITRATION_CASSATION, IDC_STATE_TAX_2024_ARBITRATION_COURT_ORDER,
    IDC_STATE_TAX_2024_GENERAL_FIRST, IDC_STATE_TAX_2024_GENERAL_APPEAL,
    IDC_STATE_TAX_2024_GENERAL_CASSATION, IDC_STATE_TAX_2024_GENERAL_COURT_ORDER,
};

// SYSTEMTIME keeps the day of the week between month and day, which is the 0 here: 9 September
// 2024 becomes {2024, 9, 0, 9, 12, ...}. Noon keeps the calendar date the same in any zone less
// than twelve hours from UTC.
SYSTEMTIME noon_utc(WORD day, WORD month, WORD year) { return {year, month, 0, day, 12, 0, 0, 0}; }

class FilingDatePaneTest : public TaxVatTest {
protected:
    HWND open_pane_on(const SYSTEMTIME& now) { return open_on(pane, now); }
    // The pane shown as the clock says `now`.
    HWND open_on(PoshlinaDlg& dialog, const SYSTEMTIME& now) {
        test_hooks::set_system_time(now);
        dialog.show(host());
        window_test_hooks::run_until_idle();
        return dialog.hwnd;
    }
    PoshlinaDlg pane;
};

// The day and month carry no leading zero, so 9 September 2024 reads "9.9.2024". The structure
// starts zeroed, and a read that fills nothing gives "0.0.0".
std::wstring date_in(HWND dlg) {
    SYSTEMTIME picked{};
    SendDlgItemMessageW(dlg, IDC_STATE_TAX_FILING_DATE, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&picked));
    return std::to_wstring(picked.wDay) + L"." + std::to_wstring(picked.wMonth) + L"." + std::to_wstring(picked.wYear);
}

// Only one scale's fields are on the screen.
void expect_scale_shown(HWND dlg, bool fees_2024) {
    for (int id : kEarlierFields) EXPECT_EQ(visible(dlg, id), !fees_2024) << id;
    for (int id : kFields2024) EXPECT_EQ(visible(dlg, id), fees_2024) << id;
    // On the earlier scale the misprint mark and note depend on the price, so their state can be
    // fixed here only for the fees of 2024, where both stay hidden.
    if (fees_2024) {
        EXPECT_FALSE(visible(dlg, IDC_STATE_TAX_MISPRINT_MARK));
        EXPECT_FALSE(visible(dlg, IDC_STATE_TAX_MISPRINT_NOTE));
    }
}

// Pairs figures[i] with kFields2024[i], so the caller must pass at least eight texts in that
// order; the field list alone bounds the loop.
void expect_fees_2024(HWND dlg, std::span<const wchar_t* const> figures) {
    for (std::size_t i = 0; i < std::size(kFields2024); ++i)
        EXPECT_EQ(text_of(dlg, kFields2024[i]), figures[i]) << "field " << kFields2024[i];
}

TEST_F(FilingDatePaneTest, OpensOnTodayWithTheFieldsOfTodaysFees) {
    struct Case {
        SYSTEMTIME now;
        const wchar_t* date;
        bool fees_2024;
    };
    // The last two days meet at the change: 9 September 2024 is the first with the new fields, 8
    // September the last with the earlier ones.
    const Case cases[] = {
        {noon_utc(15, 1, 2025), L"15.1.2025", true},
        {noon_utc(9, 9, 2024), L"9.9.2024", true},
        {noon_utc(8, 9, 2024), L"8.9.2024", false},
    };
    for (const Case& c : cases) {
        PoshlinaDlg dialog;
        HWND dlg = open_on(dialog, c.now);
        EXPECT_EQ(date_in(dlg), c.date);
        expect_scale_shown(dlg, c.fees_2024);
        for (int id : kFields2024) EXPECT_EQ(text_of(dlg, id), L"") << "nothing computed yet";
        // Every case opens its own dialog on the same host, so this window goes before the next
        // one comes.
        DestroyWindow(dlg);
    }
}

// Late on 8 September in UTC is already the 9th in Moscow: the day is the user's own.
TEST_F(FilingDatePaneTest, TodayIsTheDateWhereTheUserIs) {
    // POSIX zone strings count hours west as positive, so MSK-3 is three hours ahead of UTC: 22:30
    // on the 8th becomes 01:30 on the 9th. The zone must be in place before the pane opens.
    const ScopedTimeZone moscow("MSK-3");
    HWND dlg = open_pane_on({2024, 9, 0, 8, 22, 30, 0, 0});
    EXPECT_EQ(date_in(dlg), L"9.9.2024");
    expect_scale_shown(dlg, true);
}

// Every figure of both courts for both payers, worked out by hand from the scale.
TEST_F(FilingDatePaneTest, ShowsEveryFeeOfBothCourtsByThePayer) {
    struct Case {
        const char* price;
        // Both rows follow the order of kFields2024. The payer changes only indexes 1, 2, 5 and 6,
        // the appeals and cassations.
        const wchar_t* corporate[8];
        const wchar_t* individual[8];
    };
    // At 1500000 a court order costs half the first instance: 35,000 of 70,000 and 15,000 of
    // 30,000. At 0 the arbitration order is 8,000 and not half of 10,000, so that row holds the
    // lower limit.
    const Case cases[] = {
        {"0",
         {L"10,000.00", L"30,000.00", L"50,000.00", L"8,000.00", L"4,000.00", L"15,000.00", L"20,000.00", L"2,000.00"},
         {L"10,000.00", L"10,000.00", L"20,000.00", L"8,000.00", L"4,000.00", L"3,000.00", L"5,000.00", L"2,000.00"}},
        {"1500000",
         {L"70,000.00", L"30,000.00", L"50,000.00", L"35,000.00", L"30,000.00", L"15,000.00", L"20,000.00", L"15,000.00"},
         {L"70,000.00", L"10,000.00", L"20,000.00", L"35,000.00", L"30,000.00", L"3,000.00", L"5,000.00", L"15,000.00"}},
        {"5000000000",
         {L"10,000,000.00", L"30,000.00", L"50,000.00", L"5,000,000.00", L"900,000.00", L"15,000.00", L"20,000.00", L"450,000.00"},
         {L"10,000,000.00", L"10,000.00", L"20,000.00", L"5,000,000.00", L"900,000.00", L"3,000.00", L"5,000.00", L"450,000.00"}},
    };
    HWND dlg = open_pane_on(noon_utc(15, 1, 2025));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        type_into(dlg, IDC_STATE_TAX_PRICE, c.price);
        // The round before ended on the individual payer, so the corporate one has to be chosen
        // again.
        click(dlg, IDC_STATE_TAX_CORPORATE);
        click(dlg, IDC_STATE_TAX_CALCULATE);
        expect_fees_2024(dlg, c.corporate);
        click(dlg, IDC_STATE_TAX_INDIVIDUAL);
        // The payer changes the complaints, but only when Calculation is pressed.
        EXPECT_EQ(text_of(dlg, IDC_STATE_TAX_2024_GENERAL_APPEAL), c.corporate[5]);
        click(dlg, IDC_STATE_TAX_CALCULATE);
        expect_fees_2024(dlg, c.individual);
        expect_scale_shown(dlg, true);
    }
}

// A day back from 9 September 2024 is the earlier pane, misprint note and all; a day forward the
// fees of 2024 again. The fields change with Calculation, never half of them.
TEST_F(FilingDatePaneTest, ThePickedDateChoosesTheScaleOnCalculation) {
    HWND dlg = open_pane_on(noon_utc(9, 9, 2024));
    HWND picker = GetDlgItem(dlg, IDC_STATE_TAX_FILING_DATE);
    type_into(dlg, IDC_STATE_TAX_PRICE, "500000");
    click(dlg, IDC_STATE_TAX_CALCULATE);
    EXPECT_EQ(text_of(dlg, IDC_STATE_TAX_2024_ARBITRATION_FIRST), L"30,000.00");

    step_date(picker, u'd', -1);
    EXPECT_EQ(date_in(dlg), L"8.9.2024");
    expect_scale_shown(dlg, true);  // nothing computed yet
    click(dlg, IDC_STATE_TAX_CALCULATE);
    expect_scale_shown(dlg, false);
    // The same 500000 gave 30,000.00 under the fees of 2024, so a figure left over from that scale
    // cannot pass here.
    EXPECT_EQ(text_of(dlg, IDC_STATE_TAX_ARBITRATION_FIRST), L"15,000.00");
    EXPECT_TRUE(visible(dlg, IDC_STATE_TAX_MISPRINT_MARK));
    EXPECT_EQ(text_of(dlg, IDC_STATE_TAX_MISPRINT_NOTE), L"* With misprint calculation: 13,000.00");
    EXPECT_EQ(text_of(dlg, IDC_STATE_TAX_ARBITRATION_APPEAL), L"2,000.00");
    EXPECT_EQ(text_of(dlg, IDC_STATE_TAX_GENERAL_FIRST), L"8,200.00");
    EXPECT_EQ(text_of(dlg, IDC_STATE_TAX_GENERAL_APPEAL), L"2,000.00");

    step_date(picker, u'd', 1);
    click(dlg, IDC_STATE_TAX_CALCULATE);
    expect_scale_shown(dlg, true);
    // All eight are compared because the pane has been through the other scale since they were
    // last computed.
    expect_fees_2024(dlg, std::array<const wchar_t*, 8>{L"30,000.00", L"30,000.00", L"50,000.00", L"15,000.00",
                                                        L"15,000.00", L"15,000.00", L"20,000.00", L"7,500.00"});
}

// Opened over another calculator: today's date unless the caller gives one.
TEST_F(FilingDatePaneTest, TheModalDialogTakesTodayOrTheDateHandedOver) {
    test_hooks::set_system_time(noon_utc(15, 1, 2025));
    struct Case {
        std::optional<CalcDate> filing;
        const wchar_t* date;
        bool fees_2024;
    };
    // The clock stays at 15 January 2025 for both cases, so the date in 2009 can only come from
    // filing_date. The price of 1500000 tells the scales apart: 70,000.00 against 28,000.00.
    const Case cases[] = {
        {std::nullopt, L"15.1.2025", true},
        {CalcDate{1, 3, 2009}, L"1.3.2009", false},
    };
    for (const Case& c : cases) {
        PoshlinaDlg dialog;
        dialog.price = 1500000;
        dialog.filing_date = c.filing;
        // The callback runs while the dialog is open and reads the fees without pressing
        // Calculation. press_ok then ends the run, whose expected result 1 is IDOK.
        EXPECT_EQ(run_modal_doing(dialog, host(), [&](HWND dlg) {
            EXPECT_EQ(date_in(dlg), c.date);
            expect_scale_shown(dlg, c.fees_2024);
            EXPECT_EQ(text_of(dlg, c.fees_2024 ? IDC_STATE_TAX_2024_ARBITRATION_FIRST : IDC_STATE_TAX_ARBITRATION_FIRST),
                      c.fees_2024 ? L"70,000.00" : L"28,000.00");
            press_ok(dlg);
        }), 1);
    }
}

TEST_F(FilingDatePaneTest, PicturesUnderBothScalesInBothLanguages) {
    for (int language : {0, 1}) {
        use_language(language);
        PoshlinaDlg dialog;
        test_hooks::set_system_time(noon_utc(15, 1, 2025));
        dialog.show(host());
        window_test_hooks::run_until_idle();
        type_into(dialog.hwnd, IDC_STATE_TAX_PRICE, "10000000000");
        click(dialog.hwnd, IDC_STATE_TAX_CALCULATE);
        // With the focus on the button, the price field shows no caret in the picture.
        SetFocus(GetDlgItem(dialog.hwnd, IDC_STATE_TAX_CALCULATE));
        picture("state_tax_2024_fees");
        type_into(dialog.hwnd, IDC_STATE_TAX_PRICE, "500000");
        // A year back from 15 January 2025 is 15 January 2024, before the change, so the next
        // Calculation brings the earlier scale. The price of 500000 is one that has a misprint
        // note.
        step_date(GetDlgItem(dialog.hwnd, IDC_STATE_TAX_FILING_DATE), u'y', -1);
        click(dialog.hwnd, IDC_STATE_TAX_CALCULATE);
        SetFocus(GetDlgItem(dialog.hwnd, IDC_STATE_TAX_CALCULATE));
        picture("state_tax_2024_earlier");
        DestroyWindow(dialog.hwnd);
    }
}

}  // namespace
