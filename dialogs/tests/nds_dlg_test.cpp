// The VAT pane and its modal dialog, driven as a user drives them: an amount typed, a rate typed
// or chosen from the list, Calculation pressed, the figures read off the screen.
#include "dialogs/nds_dlg.h"
#include "dialogs/poshlina_dlg.h"
#include "platform/window/device_screen.h"
#include "dialogs/tests/tax_vat_fixture.h"
#include "resources/resource.h"
#include "dialogs/app_state.h"

#include "platform/base/test_hooks.h"
#include "platform/window/window_test_hooks.h"

#include <algorithm>
#include <limits>

using namespace pane_tests;

namespace {

// The tests reach the VAT form in two ways: as a pane shown inside host(), which works out its
// figures when Calculation is pressed, and as a modal dialog, which is given an amount and a rate
// and shows its figures at once. Both leave the VAT as amount * rate / (100 + rate) and the rest
// as the amount less that VAT.
class VatPaneTest : public TaxVatTest {
protected:
    // Waits for pending window work to finish, so the caller reads a settled pane. The pane object
    // has to outlive the use of the returned handle.
    HWND open_pane(NdsDlg& pane) {
        pane.show(host());
        window_test_hooks::run_until_idle();
        return pane.hwnd;
    }
    // Presses Calculation with message boxes answered, and gives the messages shown.
    static std::vector<std::wstring> calculate(HWND dlg) {
        // Answering starts before the click, so a refusal's message box does not hold up the test.
        // The texts are copied before answering stops, and an empty list means the input was
        // accepted.
        test_hooks::answer_message_boxes(IDOK);
        click(dlg, IDC_VAT_CALCULATE);
        std::vector<std::wstring> texts = ui_input::message_box_texts();
        test_hooks::stop_answering_message_boxes();
        return texts;
    }
    using Messages = std::vector<std::wstring>;
    // Compared with the whole list from calculate, so it demands exactly one message, not merely
    // that this one is among them.
    const Messages waiting{L"Waiting real number"};
};

// The VAT pane's amount and rate have the keypad too, brought up by a tap and leaving the VAT
// and the amount without it in view.
TEST_F(VatPaneTest, ATapOnTheAmountOrTheRateBringsTheKeypad) {
    NdsDlg pane;
    HWND dlg = open_pane(pane);
    for (int id : {IDC_VAT_DEBT_AMOUNT, IDC_VAT_RATE}) {
        // Calculation puts the keypad away, as the check after the loop confirms. Pressing it
        // before each tap makes the second field bring the keypad up by itself instead of finding
        // it left from the first.
        click(dlg, IDC_VAT_CALCULATE);
        // The tap goes to the edit inside the control, because the rate is a list with an edit
        // part of its own.
        ui_input::tap(ui_input::edit_of(GetDlgItem(dlg, id)));
        expect_keypad_clear(dlg, child_of_class(dlg, L"QorKeyPad"),
                            {GetDlgItem(dlg, id), GetDlgItem(dlg, IDC_VAT_SUM), GetDlgItem(dlg, IDC_VAT_DEBT_WITHOUT_VAT)},
                            main_menu_bar_height());
    }
    click(dlg, IDC_VAT_CALCULATE);
    EXPECT_FALSE(IsWindowVisible(child_of_class(dlg, L"QorKeyPad")));
}

// Opening fills in the rate but works nothing out: the amount and both figures stay blank until
// Calculation is pressed.
TEST_F(VatPaneTest, OpensWithTheFirstRateOfTheRatesFileAndItsList) {
    NdsDlg pane;
    HWND dlg = open_pane(pane);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(IsWindowVisible(dlg)) << "the template is not visible until the pane shows it";
    EXPECT_EQ(text_of(dlg, IDC_VAT_RATE), L"18.00");
    EXPECT_EQ(items_of(dlg, IDC_VAT_RATE), (std::vector<std::wstring>{L"18.00", L"10.00", L"0.00"}));
    for (int id : {IDC_VAT_DEBT_AMOUNT, IDC_VAT_SUM, IDC_VAT_DEBT_WITHOUT_VAT}) EXPECT_EQ(text_of(dlg, id), L"") << id;
}

TEST_F(VatPaneTest, SplitsAnAmountIntoVatAndTheRest) {
    struct Case {
        const char* amount;
        const char* rate;
        const wchar_t *vat, *without;
    };
    // The amount includes the VAT. 1180 at 18 gives 1180 * 18 / 118 = 180 and leaves 1000; 100 at
    // 18 gives 15.254, shown as 15.25. At -50 the divisor is 50, so 100 gives a VAT of -100 and a
    // rest of 200.
    const Case cases[] = {
        {"1180", "18", L"180.00", L"1,000.00"},
        {"100", "18", L"15.25", L"84.75"},
        {"1000", "20", L"166.67", L"833.33"},
        {"1000", "0", L"0.00", L"1,000.00"},
        {"-1180", "18", L"-180.00", L"-1,000.00"},
        // An empty amount counts as 0.
        {"", "18", L"0.00", L"0.00"},
        // A rate that keeps 100 + rate above 0, however small.
        {"100", "-50", L"-100.00", L"200.00"},
    };
    // One pane serves all the cases, so each result must replace the figures of the case before
    // it.
    NdsDlg pane;
    HWND dlg = open_pane(pane);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " at " + c.rate);
        type_into(dlg, IDC_VAT_DEBT_AMOUNT, c.amount);
        type_into(dlg, IDC_VAT_RATE, c.rate);
        EXPECT_EQ(calculate(dlg), Messages{});
        EXPECT_EQ(text_of(dlg, IDC_VAT_SUM), c.vat);
        EXPECT_EQ(text_of(dlg, IDC_VAT_DEBT_WITHOUT_VAT), c.without);
    }
}

// At 18 the VAT in 1100 is 1100 * 18 / 118 = 167.80. Choosing item 1, the second rate, changes
// only the rate field, and the old figure stays until Calculation gives 1100 * 10 / 110 = 100.
TEST_F(VatPaneTest, ARateChosenFromTheListComputesOnlyOnCalculation) {
    NdsDlg pane;
    HWND dlg = open_pane(pane);
    type_into(dlg, IDC_VAT_DEBT_AMOUNT, "1100");
    click(dlg, IDC_VAT_CALCULATE);
    EXPECT_EQ(text_of(dlg, IDC_VAT_SUM), L"167.80");
    choose_item(dlg, IDC_VAT_RATE, 1);
    EXPECT_EQ(text_of(dlg, IDC_VAT_RATE), L"10.00");
    EXPECT_EQ(text_of(dlg, IDC_VAT_SUM), L"167.80");
    click(dlg, IDC_VAT_CALCULATE);
    EXPECT_EQ(text_of(dlg, IDC_VAT_SUM), L"100.00");
    EXPECT_EQ(text_of(dlg, IDC_VAT_DEBT_WITHOUT_VAT), L"1,000.00");
}

// Input that cannot be taken is refused with the message, the field keeps the focus, and no
// figure is left beside an amount or rate it was not worked out from.
TEST_F(VatPaneTest, InputThatCannotBeTakenWaitsForARealNumber) {
    struct Case {
        const char *amount, *rate;
        int focused;
    };
    // An empty rate is refused although an empty amount counts as 0. A rate of -100 makes the
    // divisor 100 + rate equal to 0, and -150 makes it -50; neither is accepted.
    const Case cases[] = {
        {"abc", "18", IDC_VAT_DEBT_AMOUNT},
        {"1e999", "18", IDC_VAT_DEBT_AMOUNT},
        {"1180", "", IDC_VAT_RATE},
        {"1180", "x", IDC_VAT_RATE},
        // A rate that leaves nothing, or less than nothing, to divide the amount by.
        {"1180", "-100", IDC_VAT_RATE},
        {"1180", "-150", IDC_VAT_RATE},
    };
    NdsDlg pane;
    HWND dlg = open_pane(pane);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " at " + c.rate);
        // Every case starts from a good calculation, 1180 at 18 with a VAT of 180.00, so the last
        // check has a known figure to find.
        type_into(dlg, IDC_VAT_DEBT_AMOUNT, "1180");
        type_into(dlg, IDC_VAT_RATE, "18");
        click(dlg, IDC_VAT_CALCULATE);
        type_into(dlg, IDC_VAT_DEBT_AMOUNT, c.amount);
        type_into(dlg, IDC_VAT_RATE, c.rate);
        EXPECT_EQ(calculate(dlg), waiting);
        HWND focused = GetDlgItem(dlg, c.focused);
        // The focus may sit in the edit inside the rate list and not on the list itself, so the
        // parent of the focused window counts as well.
        EXPECT_TRUE(GetFocus() == focused || GetParent(GetFocus()) == focused);
        EXPECT_EQ(text_of(dlg, IDC_VAT_SUM), L"180.00") << "the figures of the last good input stay";
    }
}

TEST_F(VatPaneTest, AnEmptyRateListLeavesTheRateToBeTyped) {
    // Emptied before the pane opens, because that is when the pane takes its list and its first
    // rate from the tables.
    app_rate_tables().vat_rates.clear();
    NdsDlg pane;
    HWND dlg = open_pane(pane);
    EXPECT_EQ(text_of(dlg, IDC_VAT_RATE), L"");
    EXPECT_TRUE(items_of(dlg, IDC_VAT_RATE).empty());
    // With no rate to start from, an amount alone is refused and the VAT stays blank. Typing 18 is
    // then enough, so the list is a help and not a limit on the rate.
    type_into(dlg, IDC_VAT_DEBT_AMOUNT, "1180");
    EXPECT_EQ(calculate(dlg), waiting);
    EXPECT_EQ(text_of(dlg, IDC_VAT_SUM), L"");
    type_into(dlg, IDC_VAT_RATE, "18");
    EXPECT_EQ(calculate(dlg), Messages{});
    EXPECT_EQ(text_of(dlg, IDC_VAT_SUM), L"180.00");
}

// Changing the tables does not by itself update an open pane; data_files_reloaded is called after
// each change. The first reload finds an empty rate and no calculation, the second a typed rate
// and figures already on the screen.
TEST_F(VatPaneTest, NewDataFilesRefillTheListAndTheFiguresFollowTheFields) {
    app_rate_tables().vat_rates.clear();
    NdsDlg pane;
    HWND dlg = open_pane(pane);
    app_rate_tables().vat_rates = {20.0, 10.0};
    pane.data_files_reloaded();
    EXPECT_EQ(items_of(dlg, IDC_VAT_RATE), (std::vector<std::wstring>{L"20.00", L"10.00"}));
    EXPECT_EQ(text_of(dlg, IDC_VAT_RATE), L"20.00") << "an empty rate takes the new first rate";
    EXPECT_EQ(text_of(dlg, IDC_VAT_SUM), L"") << "nothing was worked out yet";
    // After 1200 at 20 has been worked out, the fields change to 1100 and 10 without Calculation.
    // The reload must use the fields as they stand, giving 1100 * 10 / 110 = 100, and must not
    // keep the earlier VAT of 200.
    type_into(dlg, IDC_VAT_DEBT_AMOUNT, "1200");
    click(dlg, IDC_VAT_CALCULATE);
    type_into(dlg, IDC_VAT_DEBT_AMOUNT, "1100");
    type_into(dlg, IDC_VAT_RATE, "10");
    // The new list leaves out 10, which shows that a typed rate survives even when the list does
    // not offer it.
    app_rate_tables().vat_rates = {18.0};
    // Answering is on so that an unexpected message would be recorded and fail the check below.
    // The reload itself has to work silently.
    test_hooks::answer_message_boxes(IDOK);
    pane.data_files_reloaded();
    EXPECT_TRUE(test_hooks::message_box_calls().empty());
    test_hooks::stop_answering_message_boxes();
    EXPECT_EQ(items_of(dlg, IDC_VAT_RATE), (std::vector<std::wstring>{L"18.00"}));
    EXPECT_EQ(text_of(dlg, IDC_VAT_RATE), L"10") << "a typed rate stays";
    EXPECT_EQ(text_of(dlg, IDC_VAT_SUM), L"100.00");
    EXPECT_EQ(text_of(dlg, IDC_VAT_DEBT_WITHOUT_VAT), L"1,000.00");
}

// Opened from the simple calculation: its figures at once; OK hands back the rate in the field,
// never the amount.
// The amount and the rate read the whole of what is typed, or refuse it.
TEST_F(VatPaneTest, TheAmountAndTheRateReadTheWholeTypedNumber) {
    NdsDlg pane;
    HWND dlg = open_pane(pane);
    // Only one field gets the sample at a time while the other holds a good value, 1180 or 18, so
    // a refusal can come only from the field under test.
    for (const int id : {IDC_VAT_DEBT_AMOUNT, IDC_VAT_RATE}) {
        for (const TypedNumber& n : kTypedNumbers) {
            SCOPED_TRACE(std::to_string(id) + ": " + n.typed);
            type_into(dlg, IDC_VAT_DEBT_AMOUNT, id == IDC_VAT_DEBT_AMOUNT ? n.typed : "1180");
            type_into(dlg, IDC_VAT_RATE, id == IDC_VAT_RATE ? n.typed : "18");
            const std::vector<std::wstring> said = calculate(dlg);
            if (n.read) {
                EXPECT_TRUE(said.empty());
                const double amount = id == IDC_VAT_DEBT_AMOUNT ? *n.read : 1180, rate = id == IDC_VAT_RATE ? *n.read : 18;
                // The expected text is worked out from the parsed sample with the pane's own
                // formula, so a number read only in part would give a different figure.
                EXPECT_EQ(text_of(dlg, IDC_VAT_SUM), written_figure_text(amount * rate / (100 + rate)));
            } else {
                EXPECT_EQ(said, waiting);
            }
        }
    }
}

// The Russian pane's note is spelled right.
TEST_F(VatPaneTest, TheRussianNoteIsSpelledRight) {
    // Set before the pane opens, so that the pane is built with the Russian texts.
    use_language(1);
    NdsDlg pane;
    HWND dlg = open_pane(pane);
    std::vector<std::wstring> texts;
    // Gathers the text of each direct child, since the note is found by its wording and not by an
    // id. The whole string has to match, so one wrong letter fails the test.
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) texts.push_back(ui_input::text_of(c));
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Изменения на данной форме влекут изменения в данных расчета."),
              texts.end());
    // The Russian pane is taken down before the language goes back to English for the tests that
    // follow.
    DestroyWindow(dlg);
    use_language(0);
}

// Run as dialogs over another calculator, the VAT and state-tax panes name themselves in the
// screen's title strip, in the running language.
TEST_F(VatPaneTest, TheModalDialogsNameThemselvesInTheTitleStrip) {
    for (const int language : {0, 1}) {
        use_language(language);
        // Filled while each dialog is up, as the strip names the dialog then running, and compared
        // after both have closed.
        std::wstring vat_title, tax_title;
        NdsDlg vat;
        run_modal_doing(vat, host(), [&](HWND dlg) {
            vat_title = platform::window::device_screen_widget()->windowTitle().toStdWString();
            press_ok(dlg);
        });
        PoshlinaDlg tax;
        run_modal_doing(tax, host(), [&](HWND dlg) {
            tax_title = platform::window::device_screen_widget()->windowTitle().toStdWString();
            press_ok(dlg);
        });
        EXPECT_EQ(vat_title, language ? L"Работа с НДС" : L"VAT calculation");
        EXPECT_EQ(tax_title, language ? L"Госпошлина" : L"State tax");
    }
    use_language(0);
}

TEST_F(VatPaneTest, TheModalDialogHandsBackItsRate) {
    struct Case {
        const char* typed_rate;  // null: left as shown
        double handed_back;
    };
    // "x" is not refused here as it is on Calculation: OK closes the dialog without a message and
    // the rate stays at the 18 it was given. A number that cannot be used, such as -100, does keep
    // the dialog open, as TheModalDialogRefusesARateOfMinusHundred shows.
    const Case cases[] = {
        {nullptr, 18.0},
        {"20", 20.0},
        // A field without a number keeps the rate handed over.
        {"x", 18.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed_rate ? c.typed_rate : "(as shown)");
        NdsDlg dialog;
        dialog.amount = 1180;
        dialog.nds_percent = 18;
        test_hooks::answer_message_boxes(IDOK);
        // The figures are checked before anything is typed, so they come from the amount and rate
        // handed over, without Calculation. OK makes the run return 1.
        EXPECT_EQ(run_modal_doing(dialog, host(), [&](HWND dlg) {
            EXPECT_EQ(text_of(dlg, IDC_VAT_DEBT_AMOUNT), L"1,180.00");
            EXPECT_EQ(text_of(dlg, IDC_VAT_RATE), L"18.00");
            EXPECT_EQ(text_of(dlg, IDC_VAT_SUM), L"180.00");
            EXPECT_EQ(text_of(dlg, IDC_VAT_DEBT_WITHOUT_VAT), L"1,000.00");
            EXPECT_EQ(items_of(dlg, IDC_VAT_RATE).size(), 3u);
            // Changed only to prove that OK drops it: the dialog object must still hold 1180
            // afterwards.
            type_into(dlg, IDC_VAT_DEBT_AMOUNT, "5000");
            if (c.typed_rate) type_into(dlg, IDC_VAT_RATE, c.typed_rate);
            press_ok(dlg);
        }), 1);
        EXPECT_TRUE(test_hooks::message_box_calls().empty());
        test_hooks::stop_answering_message_boxes();
        EXPECT_EQ(dialog.nds_percent, c.handed_back);
        EXPECT_EQ(dialog.amount, 1180) << "the amount typed in the dialog does not go back";
    }
}

// The largest amount handed over, its VAT and the amount without it are shown whole, grouped as
// the language writes money.
TEST_F(VatPaneTest, TheLargestAmountAndItsPartsAreShownWhole) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        use_language(language);
        NdsDlg dialog;
        dialog.amount = kLargestAmount;
        dialog.nds_percent = 20;
        run_modal_doing(dialog, host(), [&](HWND dlg) {
            // Russian groups the digits with no-break spaces and marks the decimals with a comma,
            // so ordinary spaces would not match.
            EXPECT_EQ(text_of(dlg, IDC_VAT_DEBT_AMOUNT), language ? L"90\u00A0071\u00A0992\u00A0547\u00A0409,92" : L"90,071,992,547,409.92");
            // Comparing text alone would miss a figure cut off by a narrow field, so each of the
            // three is also checked for fitting its control.
            for (int id : {IDC_VAT_DEBT_AMOUNT, IDC_VAT_SUM, IDC_VAT_DEBT_WITHOUT_VAT})
                EXPECT_TRUE(shows_whole_text(GetDlgItem(dlg, id))) << id << " " << QString::fromStdWString(text_of(dlg, id)).toStdString();
            press_ok(dlg);
        });
    }
}

TEST_F(VatPaneTest, TheModalDialogRefusesARateOfMinusHundred) {
    NdsDlg dialog;
    dialog.amount = 1180;
    dialog.nds_percent = 18;
    int tries = 0;
    test_hooks::answer_message_boxes(IDOK);
    // Set up before run_modal, which does not return until these steps have closed the dialog.
    inside_next_modal([&](HWND dlg) {
        type_into(dlg, IDC_VAT_RATE, "-100");
        press_ok(dlg);
        ++tries;
        // The first OK must leave the window alive, or the second rate could not be typed. The OK
        // after 10 then closes it with a result of 1.
        EXPECT_TRUE(IsWindow(dlg)) << "the dialog stays for a rate that can be taken";
        type_into(dlg, IDC_VAT_RATE, "10");
        press_ok(dlg);
    });
    EXPECT_EQ(dialog.run_modal(host()), 1);
    EXPECT_EQ(tries, 1);
    // Copied before answering stops, because the checks below still read the recorded calls.
    const auto calls = test_hooks::message_box_calls();
    test_hooks::stop_answering_message_boxes();
    // Exactly one message belongs to the refused -100; the accepted 10 adds none. The assertion
    // also guards the read of the first entry.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, L"Waiting real number");
    EXPECT_EQ(dialog.nds_percent, 10);
}

// A rate handed over that cannot be used (a file may hold one) shows "—" at once, without a
// message, and hands back nothing it was not given.
TEST_F(VatPaneTest, FiguresThatAreNoFiniteNumbersShowDashes) {
    struct Case {
        double amount, rate;
        const wchar_t *shown_amount, *shown_rate;
    };
    // At -100 the divisor is 0. At -150 the formula would give a finite 1180 * -150 / -50 = 3540,
    // yet dashes are still expected, so the limit is on the rate and not only on the result. An
    // infinite amount or a rate that is not a number shows a dash in its own field too.
    const Case cases[] = {
        {1180, -100, L"1,180.00", L"-100.00"},
        {1180, -150, L"1,180.00", L"-150.00"},
        {std::numeric_limits<double>::infinity(), 18, L"—", L"18.00"},
        {1180, std::numeric_limits<double>::quiet_NaN(), L"1,180.00", L"—"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        NdsDlg dialog;
        dialog.amount = c.amount;
        dialog.nds_percent = c.rate;
        test_hooks::answer_message_boxes(IDOK);
        inside_next_modal([&](HWND dlg) {
            EXPECT_EQ(text_of(dlg, IDC_VAT_DEBT_AMOUNT), c.shown_amount);
            EXPECT_EQ(text_of(dlg, IDC_VAT_RATE), c.shown_rate);
            EXPECT_EQ(text_of(dlg, IDC_VAT_SUM), L"—");
            EXPECT_EQ(text_of(dlg, IDC_VAT_DEBT_WITHOUT_VAT), L"—");
            // Ended directly and not through OK, which refuses a rate such as -100 and would leave
            // the dialog open. The code given here is what run_modal returns.
            EndDialog(dlg, IDCANCEL);
        });
        EXPECT_EQ(dialog.run_modal(host()), IDCANCEL);
        EXPECT_TRUE(test_hooks::message_box_calls().empty());
        test_hooks::stop_answering_message_boxes();
    }
}

TEST_F(VatPaneTest, PicturesInBothLanguages) {
    for (int language : {0, 1}) {
        use_language(language);
        NdsDlg pane;
        HWND dlg = open_pane(pane);
        type_into(dlg, IDC_VAT_DEBT_AMOUNT, "1180");
        // Calculated first, so the picture shows figures in the fields and not blanks.
        click(dlg, IDC_VAT_CALCULATE);
        picture("vat_pane");
        // The pane is removed before the modal dialog opens over the same host, so the second
        // picture does not include it.
        DestroyWindow(dlg);
        NdsDlg modal;
        modal.amount = 100;
        modal.nds_percent = 18;
        // Has to be asked for before run_modal. Nothing else here closes the dialog, so this step
        // must also end it for the loop to go on.
        picture_next_modal("vat_modal");
        modal.run_modal(host());
    }
}

}  // namespace
