// The summary pane's two dialogs, opened from the pane with its buttons: the calculation
// settings and the result with its state-tax buttons.
#include "dialogs/tests/summary_pane_fixture.h"

#include "settings/registry_settings.h"

namespace summary_test {
namespace {

using Calls = std::vector<test_hooks::MessageBoxCall>;

class DialogsTest : public SummaryPaneTest {
protected:
    // Opens the settings from the pane's button and plays the steps in the dialog.
    void in_settings(std::function<void(HWND dlg)> steps) {
        // This has to come before the tap: the tap opens the dialog and comes back only when it
        // has closed, and the steps run in between. The steps must therefore close the dialog
        // themselves, and the locals they capture by reference are still alive when they run.
        when_modal(std::move(steps));
        tap(control(IDC_SUMMARY_SETTINGS));
    }
};

// The two days-off buttons must be greyed and freed together. A mismatch is noted without stopping
// the test, and the state returned is that of the Sunday button.
bool days_off_enabled(HWND dlg) {
    const bool sunday = IsWindowEnabled(GetDlgItem(dlg, IDC_SETTINGS_SUNDAY)) != FALSE;
    EXPECT_EQ(sunday, IsWindowEnabled(GetDlgItem(dlg, IDC_SETTINGS_SATURDAY_SUNDAY)) != FALSE);
    return sunday;
}

TEST_F(DialogsTest, TheSettingsShowTheCalculationAndEveryCloseApplies) {
    ComplexCalcDlg& calc = start();
    std::wstring rate, caption;
    // The starting values differ from those expected below, such as 0 against 2 rates listed and
    // vat true against false, so steps that never ran fail the test instead of passing it.
    LRESULT listed = 0;
    bool calendar_checked = false, five_day_week = false, vat = true;
    in_settings([&](HWND dlg) {
        caption = text_of(dlg);
        rate = item_text(dlg, IDC_SETTINGS_VAT_RATE);
        listed = SendDlgItemMessageW(dlg, IDC_SETTINGS_VAT_RATE, CB_GETCOUNT, 0, 0);
        calendar_checked = SendDlgItemMessageW(dlg, IDC_SETTINGS_CALENDAR_DAYS, BM_GETCHECK, 0, 0) == BST_CHECKED;
        five_day_week = SendDlgItemMessageW(dlg, IDC_SETTINGS_SATURDAY_SUNDAY, BM_GETCHECK, 0, 0) == BST_CHECKED;
        vat = SendDlgItemMessageW(dlg, IDC_SETTINGS_VAT_INCLUDED, BM_GETCHECK, 0, 0) == BST_CHECKED;
        soft_key("OK");
    });
    EXPECT_EQ(caption, L"Calc Settings");
    EXPECT_EQ(rate, L"18.00");
    // The two VAT rates that start() puts into the tables, 18 and 10.
    EXPECT_EQ(listed, 2);
    EXPECT_TRUE(calendar_checked);
    EXPECT_TRUE(five_day_week);
    EXPECT_FALSE(vat);
    // Nothing changed, and still the calculation counts as changed.
    EXPECT_TRUE(calc.modified);
}

TEST_F(DialogsTest, The360MethodsDisableTheDaysOffAndTheChoiceSurvives) {
    ComplexCalcDlg& calc = start();
    std::vector<bool> enabled_after;
    in_settings([&](HWND dlg) {
        // Sunday alone is chosen while the days off can still be picked. The taps after it grey
        // and free the buttons twice, and calc_Saturday must still be false at the end, so
        // disabling the buttons must not lose the choice.
        tap(GetDlgItem(dlg, IDC_SETTINGS_SUNDAY));
        for (int method : {IDC_SETTINGS_AMERICAN_360, IDC_SETTINGS_CALENDAR_DAYS, IDC_SETTINGS_EUROPEAN_360,
                           IDC_SETTINGS_WORKING_DAYS}) {
            tap(GetDlgItem(dlg, method));
            enabled_after.push_back(days_off_enabled(dlg));
        }
        soft_key("OK");
    });
    // One entry for each method in the order tapped: both 360 methods grey the buttons, calendar
    // days and working days free them.
    EXPECT_EQ(enabled_after, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(calc.calculation().settings.cond, WorkingDays);
    EXPECT_FALSE(calc.calculation().settings.calc_Saturday);

    // "Working days" stands above "Days off and holidays", and each opens checked again.
    const struct {
        int button;
        int cond;
    } methods[] = {{IDC_SETTINGS_DAYS_OFF_AND_HOLIDAYS, DaysOffAndHolidays},
                   {IDC_SETTINGS_EUROPEAN_360, European360},
                   {IDC_SETTINGS_AMERICAN_360, American360},
                   {IDC_SETTINGS_CALENDAR_DAYS, CalendarDays}};
    for (const auto& m : methods) {
        // The first opening sets the method and the second only reads it back, so the check mark
        // comes from a newly opened dialog and not from the button just tapped.
        in_settings([&](HWND dlg) {
            tap(GetDlgItem(dlg, m.button));
            soft_key("OK");
        });
        EXPECT_EQ(calc.calculation().settings.cond, m.cond);
        bool checked = false;
        in_settings([&](HWND dlg) {
            checked = SendDlgItemMessageW(dlg, m.button, BM_GETCHECK, 0, 0) == BST_CHECKED;
            soft_key("OK");
        });
        EXPECT_TRUE(checked) << m.cond;
    }
    RECT working{}, holidays{};
    in_settings([&](HWND dlg) {
        GetWindowRect(GetDlgItem(dlg, IDC_SETTINGS_WORKING_DAYS), &working);
        GetWindowRect(GetDlgItem(dlg, IDC_SETTINGS_DAYS_OFF_AND_HOLIDAYS), &holidays);
        soft_key("OK");
    });
    EXPECT_LT(working.top, holidays.top);
}

TEST_F(DialogsTest, TheVatRateIsReadAsTypedAndABadOneIsKeptOrRefused) {
    ComplexCalcDlg& calc = start();
    const struct {
        const char* typed;
        double kept;
        std::size_t messages;
    } cases[] = {
        {"10", 10.0, 0},
        {"abc", 10.0, 0},     // not a number: the old rate stays, unreported
        {"12,5", 12.5, 0},    // the Russian decimal comma
        {"-100", 7.0, 1},     // would divide by zero: refused, and the rate typed next is taken
        // Numbers as a Russian or an English user writes them are read whole, or not at all.
        {"1 234 567,89", 1234567.89, 0},
        {"1234567,89", 1234567.89, 0},
        {"1 234 567.89", 1234567.89, 0},
        {"12abc", 1234567.89, 0},
        {"1,2,3", 1234567.89, 0},
    };
    // One calculation serves all the rows, so a rate that is not taken leaves the figure of the
    // row before: "abc" finds 10 from the first row, and "12abc" and "1,2,3" find 1234567.89.
    // Moving or removing a row can change what the later ones must expect.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Set anew each round so that the calls counted are this row's alone: the row after "-100"
        // expects none, though "-100" itself has one. The steps look at the same calls to tell
        // whether the first OK was refused.
        test_hooks::answer_message_boxes(IDOK);
        in_settings([&](HWND dlg) {
            tap(GetDlgItem(dlg, IDC_SETTINGS_EUROPEAN_360));
            retype(GetDlgItem(dlg, IDC_SETTINGS_VAT_RATE), QString::fromUtf8(c.typed));
            soft_key("OK");
            // Still open after the message: the user types another rate.
            if (!test_hooks::message_box_calls().empty()) {
                retype(GetDlgItem(dlg, IDC_SETTINGS_VAT_RATE), QStringLiteral("7"));
                soft_key("OK");
            }
        });
        const Calls calls = test_hooks::message_box_calls();
        ASSERT_EQ(calls.size(), c.messages);
        for (const auto& call : calls) EXPECT_EQ(call.text, L"Waiting real number");
        EXPECT_EQ(calc.calculation().settings.nds_percent, c.kept);
        // The other controls apply all the same.
        EXPECT_EQ(calc.calculation().settings.cond, European360);
        test_hooks::stop_answering_message_boxes();
    }
}

TEST_F(DialogsTest, TheResultShowsTheThreeFiguresAndStateTaxOnlyUnderRussianLaw) {
    const struct {
        int language;
        int russian_law;
        bool buttons_shown;
    } cases[] = {{0, 0, false}, {1, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        reg_set_dword(HKEY_CURRENT_USER, kProgramKey, L"RussianLaw", static_cast<DWORD>(c.russian_law));
        ComplexCalcDlg& calc = start(c.language);
        // 1000 at 10 % runs 90 days to 1 April and earns 24.66. The decrease of 400 leaves 600,
        // which earns 14.96 over the 91 days to 1 July. That gives the 600, 39.62 and 639.62
        // expected below.
        add_record(1, 1, 2009, "1000", false, "10");
        add_record(1, 4, 2009, "400", true, "10");
        type_date(control(IDC_SUMMARY_END_DATE), 1, 7, 2009);
        std::wstring figures[3], prices[3], caption;
        bool shown[3] = {};
        when_modal([&](HWND dlg) {
            caption = text_of(dlg);
            const int fields[3] = {IDC_RESULT_DEBT, IDC_RESULT_INTEREST, IDC_RESULT_DEBT_WITH_INTEREST};
            const int buttons[3] = {IDC_RESULT_DEBT_TAX, IDC_RESULT_INTEREST_TAX, IDC_RESULT_DEBT_WITH_INTEREST_TAX};
            for (int i = 0; i < 3; ++i) {
                figures[i] = item_text(dlg, fields[i]);
                shown[i] = IsWindowVisible(GetDlgItem(dlg, buttons[i])) != FALSE;
            }
            // Each figure goes to the state tax, which opens over the result; the result stays.
            for (int i = 0; c.buttons_shown && i < 3; ++i) {
                // Scheduled from inside the result dialog's own steps, to run when the tap below
                // opens the state tax over it. The index is copied because these steps run later,
                // from a timer.
                when_modal([&, i](HWND tax) {
                    prices[i] = item_text(tax, IDC_STATE_TAX_PRICE);
                    soft_key("OK");
                });
                tap(GetDlgItem(dlg, buttons[i]));
                // The state tax has closed by now and the result is in front again, ready for the
                // next button.
                EXPECT_EQ(GetActiveWindow(), dlg);
            }
            soft_key("OK");
        });
        tap(control(IDC_SUMMARY_RESULT));
        EXPECT_EQ(caption, c.language ? L"Результат расчета" : L"Calc result");
        EXPECT_EQ(figures[0], c.language ? L"600,00" : L"600.00");
        EXPECT_EQ(figures[1], c.language ? L"39,62" : L"39.62");
        EXPECT_EQ(figures[2], c.language ? L"639,62" : L"639.62");
        for (bool s : shown) EXPECT_EQ(s, c.buttons_shown);
        if (c.buttons_shown) {
            for (int i = 0; i < 3; ++i) EXPECT_EQ(prices[i], figures[i]) << i;
        }
        EXPECT_EQ(calc.totals().debt_with_interest(), calc.totals().total_debt + calc.totals().total_interest);
        // start() makes a new main window and pane, so each round takes its own down first. The
        // stop() in TearDown then finds nothing left to do.
        stop();
    }
}

}  // namespace
}  // namespace summary_test
