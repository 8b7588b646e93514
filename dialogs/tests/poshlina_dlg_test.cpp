// The state-tax pane and its modal dialog, driven as a user drives them: a price typed, a payer
// clicked, Calculation pressed, the figures read off the screen.
#include "dialogs/poshlina_dlg.h"
#include "dialogs/tests/tax_vat_fixture.h"
#include "resources/resource.h"

#include "platform/base/test_hooks.h"
#include "platform/window/window_test_hooks.h"
#include "dialogs/app_state.h"
#include "panes/figure_text.h"
#include "panes/number_reader.h"

#include <cmath>
#include <limits>

using namespace pane_tests;

namespace {

// Checks the fees, refusals, keypad and modal runs of the state-tax pane, mostly on the earlier
// scale, for which the fixture sets the clock before any pane opens. Pane tests type a price,
// press Calculation and compare the fields with a row of expected fees. The comparison turns the
// row's English amounts into the running language, so use_language must come before both the
// dialog and the check. Modal tests hand the price over in the dialog object and read the fields
// inside a callback, because the run returns only after the dialog has closed.
struct FeeCase {
    const char* price;
    const wchar_t* arbitration_first;
    const wchar_t* misprint;  // the note's figure; null when the note is hidden
    const wchar_t* general_first;
};

// The scale's brackets and their edges, the misprint variant among them.
const FeeCase kFeeCases[] = {
    {"0", L"2,000.00", nullptr, L"400.00"},
    {"20000", L"2,000.00", nullptr, L"800.00"},
    {"50000", L"2,000.00", nullptr, L"1,700.00"},
    {"100000", L"4,000.00", nullptr, L"3,200.00"},
    {"200000", L"7,000.00", nullptr, L"5,200.00"},
    {"200000.01", L"9,000.00", L"7,000.00", L"5,200.00"},
    {"500000", L"15,000.00", L"13,000.00", L"8,200.00"},
    {"1000000", L"25,000.00", L"23,000.00", L"13,200.00"},
    {"1000000.01", L"23,000.00", nullptr, L"13,200.00"},
    {"3000000", L"38,000.00", nullptr, L"23,200.00"},
    {"100000000", L"200,000.00", nullptr, L"60,000.00"},
};

// The earlier scale's cases run on a day it was in force: the pane opens with today's date.
class StateTaxPaneTest : public TaxVatTest {
protected:
    // Runs before each test body, so a pane opened there finds the earlier scale in force. A test
    // that wants the fees of 2024 hands over a filing date instead of moving the clock.
    void SetUp() override {
        TaxVatTest::SetUp();
        test_hooks::set_system_time(kBeforeTheFeesOf2024);
    }
    // Noon UTC on 1 September 2024, eight days before the new fees begin on the 9th.
    static constexpr SYSTEMTIME kBeforeTheFeesOf2024{2024, 9, 0, 1, 12, 0, 0, 0};
    // Opens the fixture's own pane. Tests that switch the language make a dialog of their own
    // after the switch.
    HWND open_pane() {
        pane.show(host());
        window_test_hooks::run_until_idle();
        return pane.hwnd;
    }
    PoshlinaDlg pane;
};

RECT client_rect(HWND dlg) {
    RECT client{};
    GetClientRect(dlg, &client);
    return client;
}

// Where a child window stands in the dialog's client area.
POINT top_left_in(HWND dlg, HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    POINT corner{rect.left, rect.top};
    ScreenToClient(dlg, &corner);
    return corner;
}

// An amount written the English way as the running language writes it.
std::wstring in_language(const wchar_t* english) { return written_figure_text(read_number_text(english).value_or(NAN)); }

// The price in the row is not typed here, it only names the row in a failure, so the caller must
// have computed it already. The arbitration appeal is 2,000.00 in every row and is fixed below;
// the general one depends on the payer and is passed in.
void expect_fees(HWND dlg, const FeeCase& c, const wchar_t* general_appeal, const std::wstring& note_start) {
    SCOPED_TRACE(c.price);
    EXPECT_EQ(text_of(dlg, IDC_STATE_TAX_ARBITRATION_FIRST), in_language(c.arbitration_first));
    EXPECT_EQ(text_of(dlg, IDC_STATE_TAX_ARBITRATION_APPEAL), in_language(L"2,000.00"));
    EXPECT_EQ(text_of(dlg, IDC_STATE_TAX_GENERAL_FIRST), in_language(c.general_first));
    EXPECT_EQ(text_of(dlg, IDC_STATE_TAX_GENERAL_APPEAL), in_language(general_appeal));
    // The mark and the note come and go together, exactly when the row has a misprint figure.
    EXPECT_EQ(visible(dlg, IDC_STATE_TAX_MISPRINT_MARK), c.misprint != nullptr);
    EXPECT_EQ(visible(dlg, IDC_STATE_TAX_MISPRINT_NOTE), c.misprint != nullptr);
    // A null figure cannot be turned into text, so the wording is compared only when there is one.
    // For 500000 in English it is "* With misprint calculation: " followed by "13,000.00".
    if (c.misprint) {
        EXPECT_EQ(text_of(dlg, IDC_STATE_TAX_MISPRINT_NOTE), note_start + in_language(c.misprint));
    }
}

TEST_F(StateTaxPaneTest, StartsWithACorporatePayerAndNoFigures) {
    HWND dlg = open_pane();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(IsWindowVisible(dlg));
    EXPECT_EQ(SendDlgItemMessageW(dlg, IDC_STATE_TAX_CORPORATE, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendDlgItemMessageW(dlg, IDC_STATE_TAX_INDIVIDUAL, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // Blank fields, rather than 0.00, show that opening the pane computes nothing. A modal run
    // differs: it shows its fees at once, even for a price of 0.
    for (int id : {IDC_STATE_TAX_PRICE, IDC_STATE_TAX_ARBITRATION_FIRST, IDC_STATE_TAX_ARBITRATION_APPEAL,
                   IDC_STATE_TAX_GENERAL_FIRST, IDC_STATE_TAX_GENERAL_APPEAL})
        EXPECT_EQ(text_of(dlg, id), L"") << id;
    EXPECT_FALSE(visible(dlg, IDC_STATE_TAX_MISPRINT_MARK));
    EXPECT_FALSE(visible(dlg, IDC_STATE_TAX_MISPRINT_NOTE));
    // The pane fills the main window.
    RECT pane_rect{}, host_rect{};
    // Only width and height are compared, not the position.
    GetWindowRect(dlg, &pane_rect);
    GetWindowRect(host(), &host_rect);
    EXPECT_EQ(pane_rect.right - pane_rect.left, host_rect.right - host_rect.left);
    EXPECT_EQ(pane_rect.bottom - pane_rect.top, host_rect.bottom - host_rect.top);
}

// Every bracket for both payers; the payer changes only the general court's appeal fee.
TEST_F(StateTaxPaneTest, ShowsTheFeesOfEachBracketForBothPayers) {
    // One pane serves all rows, so each row must replace what the last one left. The note shown at
    // 1000000 has to vanish at 1000000.01, where the arbitration fee itself drops from 25,000.00
    // to 23,000.00.
    HWND dlg = open_pane();
    for (const FeeCase& c : kFeeCases) {
        type_into(dlg, IDC_STATE_TAX_PRICE, c.price);
        // The row before ended on the individual payer, so the corporate one is chosen again.
        click(dlg, IDC_STATE_TAX_CORPORATE);
        click(dlg, IDC_STATE_TAX_CALCULATE);
        expect_fees(dlg, c, L"2,000.00", L"* With misprint calculation: ");
        click(dlg, IDC_STATE_TAX_INDIVIDUAL);
        EXPECT_EQ(SendDlgItemMessageW(dlg, IDC_STATE_TAX_CORPORATE, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        // A payer clicked computes nothing until Calculation.
        EXPECT_EQ(text_of(dlg, IDC_STATE_TAX_GENERAL_APPEAL), L"2,000.00");
        click(dlg, IDC_STATE_TAX_CALCULATE);
        // Only the general appeal falls, from 2,000.00 to 100.00. The rest of the row is compared
        // again to show that the payer leaves it alone.
        expect_fees(dlg, c, L"100.00", L"* With misprint calculation: ");
    }
}

TEST_F(StateTaxPaneTest, TheMisprintNoteSpeaksRussianInTheRussianPane) {
    use_language(1);
    // A separate dialog, made after the switch, so that it opens in Russian.
    PoshlinaDlg russian;
    russian.show(host());
    window_test_hooks::run_until_idle();
    type_into(russian.hwnd, IDC_STATE_TAX_PRICE, "500000");
    click(russian.hwnd, IDC_STATE_TAX_CALCULATE);
    // Index 6 is the 500000 row and must match the price typed above. A row inserted before it in
    // the table would shift the index here and in the modal cases.
    expect_fees(russian.hwnd, kFeeCases[6], L"2,000.00", L"* С учётом опечатки: ");
}

// A price that is no number is refused with the message, in the running language, and the
// figures already shown stay.
TEST_F(StateTaxPaneTest, APriceThatIsNoNumberWaitsForARealNumber) {
    struct Language {
        int language;
        const wchar_t *text, *caption;
    };
    for (const Language& l : {Language{0, L"Waiting real number", L"Error"},
                              Language{1, L"Ожидается вещественное число", L"Ошибка"}}) {
        use_language(l.language);
        PoshlinaDlg dialog;
        dialog.show(host());
        window_test_hooks::run_until_idle();
        HWND dlg = dialog.hwnd;
        // A valid price comes first, so that there is a figure, 1,700.00, which a refusal must
        // leave standing.
        type_into(dlg, IDC_STATE_TAX_PRICE, "50000");
        click(dlg, IDC_STATE_TAX_CALCULATE);
        // An empty field, letters, and a number too large for a double.
        for (const char* wrong : {"", "abc", "1e999"}) {
            // The answer is arranged before the click, because an unanswered message box would
            // hold the click until someone closed it.
            test_hooks::answer_message_boxes(IDOK);
            type_into(dlg, IDC_STATE_TAX_PRICE, wrong);
            click(dlg, IDC_STATE_TAX_CALCULATE);
            const auto calls = test_hooks::message_box_calls();
            test_hooks::stop_answering_message_boxes();
            // Stops the test unless exactly one box came up, since calls[0] is read next.
            ASSERT_EQ(calls.size(), 1u) << wrong;
            EXPECT_EQ(calls[0].text, l.text);
            EXPECT_EQ(calls[0].caption, l.caption);
            // The mask 0xF0 keeps only the icon bits of the type, so the buttons of the box do not
            // matter here.
            EXPECT_EQ(calls[0].type & 0xF0, MB_ICONERROR);
            // The refusal puts the focus back on the price, ready for a correction.
            EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDC_STATE_TAX_PRICE)) << wrong;
            EXPECT_EQ(text_of(dlg, IDC_STATE_TAX_GENERAL_FIRST), in_language(L"1,700.00")) << wrong;
        }
        DestroyWindow(dlg);
    }
}

// A tap on the price brings the keypad up where the price and its fees stay in view, above the
// main soft-key bar; a tap elsewhere puts it away.
TEST_F(StateTaxPaneTest, TheKeypadComesWithATapOnThePriceAndGoesWithIt) {
    HWND dlg = open_pane();
    type_into(dlg, IDC_STATE_TAX_PRICE, "1");
    EXPECT_EQ(child_of_class(dlg, L"QorKeyPad"), nullptr) << "typing after the program's focus brings no keypad";
    click(dlg, IDC_STATE_TAX_PRICE);
    HWND keypad = child_of_class(dlg, L"QorKeyPad");
    expect_keypad_clear(dlg, keypad,
                        {GetDlgItem(dlg, IDC_STATE_TAX_PRICE), GetDlgItem(dlg, IDC_STATE_TAX_ARBITRATION_FIRST),
                         GetDlgItem(dlg, IDC_STATE_TAX_GENERAL_FIRST)},
                        main_menu_bar_height());
    click(dlg, IDC_STATE_TAX_CALCULATE);
    // The keypad is hidden, not destroyed: the same handle is visible again after the next tap on
    // the price.
    EXPECT_FALSE(IsWindowVisible(keypad));
    click(dlg, IDC_STATE_TAX_PRICE);
    EXPECT_TRUE(IsWindowVisible(keypad));
}

// Opened over another calculator with a price: the price and its fees at once, OK ends it.
TEST_F(StateTaxPaneTest, TheModalDialogShowsTheHandedOverPriceAndItsFees) {
    // The value handed over is price, while the price inside fees is only a label for failures. So
    // 1234.567 is shown rounded as 1,234.57 and pays the lowest arbitration fee, 2,000.00.
    struct ModalCase {
        double price;
        const wchar_t* shown_price;
        FeeCase fees;
    };
    const ModalCase cases[] = {
        {500000, L"500,000.00", kFeeCases[6]},
        // Before any computation the simple calculation hands over 0.
        {0, L"0.00", kFeeCases[0]},
        {1234.567, L"1,234.57", {"1234.57", L"2,000.00", nullptr, L"400.00"}},
    };
    for (const ModalCase& c : cases) {
        PoshlinaDlg dialog;
        dialog.price = c.price;
        // Kept outside the callback so that the window can be checked after the run has ended.
        HWND seen = nullptr;
        EXPECT_EQ(run_modal_doing(dialog, host(), [&](HWND dlg) {
            seen = dlg;
            EXPECT_EQ(text_of(dlg, IDC_STATE_TAX_PRICE), c.shown_price);
            expect_fees(dlg, c.fees, L"2,000.00", L"* With misprint calculation: ");
            HWND keypad = child_of_class(dlg, L"QorKeyPad");
            // Passes both when no keypad was ever made and when one exists but is hidden.
            EXPECT_FALSE(keypad && IsWindowVisible(keypad)) << "the dialog's own start brings no keypad";
            press_ok(dlg);
        }), 1);
        EXPECT_FALSE(IsWindow(seen));
        EXPECT_EQ(dialog.hwnd, nullptr) << "a modal run leaves no pane window";
    }
}

// The largest amount handed over as the price, and its fees on both scales, are shown whole.
TEST_F(StateTaxPaneTest, TheLargestPriceAndItsFeesAreShownWhole) {
    const int fields[] = {IDC_STATE_TAX_PRICE, IDC_STATE_TAX_ARBITRATION_FIRST, IDC_STATE_TAX_ARBITRATION_APPEAL,
                          IDC_STATE_TAX_GENERAL_FIRST, IDC_STATE_TAX_GENERAL_APPEAL,
                          IDC_STATE_TAX_2024_ARBITRATION_FIRST, IDC_STATE_TAX_2024_GENERAL_FIRST,
                          IDC_STATE_TAX_2024_ARBITRATION_APPEAL, IDC_STATE_TAX_2024_GENERAL_APPEAL,
                          IDC_STATE_TAX_2024_ARBITRATION_CASSATION, IDC_STATE_TAX_2024_GENERAL_CASSATION,
                          IDC_STATE_TAX_2024_ARBITRATION_COURT_ORDER, IDC_STATE_TAX_2024_GENERAL_COURT_ORDER};
    for (const int language : {0, 1}) {
        use_language(language);
        for (const bool scale_2024 : {false, true}) {
            SCOPED_TRACE(std::to_string(language) + (scale_2024 ? " since 2024" : " earlier"));
            PoshlinaDlg dialog;
            dialog.price = kLargestAmount;
            // The date handed over picks the scale, whatever the clock says: the first day of the
            // new fees, or a day in 2009 for the earlier ones.
            dialog.filing_date = scale_2024 ? CalcDate{9, 9, 2024} : CalcDate{1, 3, 2009};
            run_modal_doing(dialog, host(), [&](HWND dlg) {
                // The text is read back into a number and must equal the amount exactly, so no
                // digit may be lost on the way to the screen.
                EXPECT_EQ(read_number_text(text_of(dlg, IDC_STATE_TAX_PRICE)), kLargestAmount);
                // The list holds the fields of both scales. Those of the scale not in use are
                // hidden and skipped, so each run checks the price and its own fees.
                for (int id : fields)
                    if (visible(dlg, id))
                        EXPECT_TRUE(shows_whole_text(GetDlgItem(dlg, id))) << id << " " << QString::fromStdWString(text_of(dlg, id)).toStdString();
                press_ok(dlg);
            });
        }
    }
}

TEST_F(StateTaxPaneTest, APriceThatIsNoFiniteNumberShowsDashes) {
    PoshlinaDlg dialog;
    dialog.price = std::numeric_limits<double>::quiet_NaN();
    // No box is expected, but an unexpected one must not block the run. It would be answered,
    // recorded and then caught by the check at the end.
    test_hooks::answer_message_boxes(IDOK);
    // Set up before run_modal, which does not return until the callback has ended the dialog.
    inside_next_modal([&](HWND dlg) {
        EXPECT_EQ(text_of(dlg, IDC_STATE_TAX_PRICE), L"—");
        EXPECT_EQ(text_of(dlg, IDC_STATE_TAX_ARBITRATION_FIRST), L"—");
        EXPECT_EQ(text_of(dlg, IDC_STATE_TAX_GENERAL_FIRST), L"—");
        // The arbitration appeal does not depend on the price, so it keeps its figure while the
        // fees worked out from the price become dashes.
        EXPECT_EQ(text_of(dlg, IDC_STATE_TAX_ARBITRATION_APPEAL), L"2,000.00");
        EndDialog(dlg, IDOK);
    });
    dialog.run_modal(host());
    EXPECT_TRUE(test_hooks::message_box_calls().empty()) << "nothing the user typed was refused";
}

TEST_F(StateTaxPaneTest, PicturesInBothLanguages) {
    for (int language : {0, 1}) {
        use_language(language);
        PoshlinaDlg dialog;
        dialog.show(host());
        window_test_hooks::run_until_idle();
        type_into(dialog.hwnd, IDC_STATE_TAX_PRICE, "500000");
        click(dialog.hwnd, IDC_STATE_TAX_CALCULATE);
        // Moves the focus off the price, so that its caret is not in the picture.
        SetFocus(GetDlgItem(dialog.hwnd, IDC_STATE_TAX_CALCULATE));
        picture("state_tax_pane");
        type_into(dialog.hwnd, IDC_STATE_TAX_PRICE, "50000");
        // Typing alone brings no keypad; this tap does, and the next picture shows it.
        click(dialog.hwnd, IDC_STATE_TAX_PRICE);
        picture("state_tax_keypad");
        DestroyWindow(dialog.hwnd);
        PoshlinaDlg modal;
        modal.price = 3000000;
        // The picture is requested first, because run_modal holds this thread until the dialog
        // closes.
        picture_next_modal("state_tax_modal");
        modal.run_modal(host());
    }
}


// The claim price reads the whole of what is typed, or refuses it.
TEST_F(StateTaxPaneTest, ThePriceReadsTheWholeTypedNumber) {
    HWND dlg = open_pane();
    // The fee of this number is the yardstick: every accepted spelling in kTypedNumbers must lead
    // to the same one.
    type_into(dlg, IDC_STATE_TAX_PRICE, "1234567.89");
    click(dlg, IDC_STATE_TAX_CALCULATE);
    const std::wstring fee = text_of(dlg, IDC_STATE_TAX_GENERAL_FIRST);
    // An empty yardstick would match an empty field and prove nothing, so the test stops here
    // instead.
    ASSERT_FALSE(fee.empty());
    for (const TypedNumber& n : kTypedNumbers) {
        SCOPED_TRACE(n.typed);
        // A price of 1 replaces the fee of the round before. Without it a spelling that was
        // silently ignored would still find the right figure on the screen.
        type_into(dlg, IDC_STATE_TAX_PRICE, "1");
        click(dlg, IDC_STATE_TAX_CALCULATE);
        type_into(dlg, IDC_STATE_TAX_PRICE, n.typed);
        test_hooks::answer_message_boxes(IDOK);
        click(dlg, IDC_STATE_TAX_CALCULATE);
        // The texts are collected before the answering stops, and are empty when the price was
        // accepted.
        const std::vector<std::wstring> said = ui_input::message_box_texts();
        test_hooks::stop_answering_message_boxes();
        if (n.read) {
            EXPECT_TRUE(said.empty());
            EXPECT_EQ(text_of(dlg, IDC_STATE_TAX_GENERAL_FIRST), fee);
        } else {
            // Exactly one message, and nothing else, for a spelling that cannot be read whole.
            EXPECT_EQ(said, std::vector<std::wstring>{L"Waiting real number"});
        }
    }
}

}  // namespace
