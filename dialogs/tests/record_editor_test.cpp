// The record editor's hand-overs: the keypad beside its number fields, the formula editor behind
// "Formula...", and document texts kept to what a calculation file holds.
#include "dialogs/tests/summary_pane_fixture.h"
#include "dialogs/tests/pane_test_support.h"

#include "dialogs/key_pad.h"
#include "platform/base/text_convert.h"
#include "platform/window/window_system.h"
#include "platform/window/window_test_hooks.h"

#include <QTabBar>

namespace summary_test {
namespace {

// Adds nothing to SummaryPaneTest; the name of its own groups these tests as a separate suite.
class EditorTest : public SummaryPaneTest {};

// The sheet opens without the keypad; a tap on a number field brings it up over the page, where
// it covers neither the field nor the sheet's tabs below the page.
TEST_F(EditorTest, TheKeypadComesWithATapOnANumberFieldAndLeavesTheTabsFree) {
    ComplexCalcDlg& calc = start();
    const int fields[] = {IDC_DEBT_AMOUNT, IDC_DEBT_YEARLY_RATE};
    std::vector<bool> shown;
    bool tabs_free = true, field_free = true;
    const auto place_of = [](QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    // The action works on the open sheet and stores what it sees in locals; the expectations
    // follow once add has returned and the sheet is closed.
    add([&](HWND sheet) {
        HWND page = page_with(sheet, IDC_DEBT_AMOUNT);
        // The handle is tested first because the keypad may have no window yet, as before the
        // first tap.
        const auto up = [&] { return calc.keypad().window_handle() && IsWindowVisible(calc.keypad().window_handle()); };
        shown.push_back(up());
        auto* tabs = platform::window::widget_of(sheet)->findChild<QTabBar*>(QStringLiteral("property_sheet_tabs"));
        for (int id : fields) {
            HWND field = GetDlgItem(page, id);
            tap(ui_input::edit_of(field));
            shown.push_back(up());
            // Without a keypad there is no rectangle to compare. The false already stored in shown
            // fails the test later, so the loop can go on to the next field.
            if (!up()) continue;
            const QRect pad = place_of(platform::window::widget_of(calc.keypad().window_handle()));
            if (tabs) tabs_free = tabs_free && !pad.intersects(place_of(tabs));
            field_free = field_free && !pad.intersects(place_of(platform::window::widget_of(field)));
        }
        // A field that takes no numbers puts it away.
        tap(GetDlgItem(page, IDC_DEBT_PER_YEAR));
        // The handle is fetched again after the tap; a keypad that is hidden and one that is gone
        // both count as put away.
        HWND pad = calc.keypad().window_handle();
        shown.push_back(pad && IsWindowVisible(pad));
        soft_key("Cancel");
    });
    // In order: sheet just opened, amount tapped, yearly rate tapped, then the per-year radio
    // tapped.
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, false}));
    EXPECT_TRUE(tabs_free) << "the sheet's tabs stay free to tap";
    EXPECT_TRUE(field_free);
}

TEST_F(EditorTest, TheFormulaEditorChoosesTheDenominatorAndAKindResetsIt) {
    ComplexCalcDlg& calc = start();
    std::vector<std::wstring> offered;
    int after_formula = 0;
    add([&](HWND sheet) {
        HWND page = page_with(sheet, IDC_DEBT_AMOUNT);
        tap(GetDlgItem(page, IDC_DEBT_PER_MONTH));
        // The editor's actions are set up before the tap on "Formula...", because that tap does
        // not return until the editor has closed.
        when_modal([&](HWND editor) {
            HWND list = GetDlgItem(editor, IDC_FORMULA_DENOMINATOR);
            const int count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                // CB_GETLBTEXT takes no buffer size, so the array must hold the longest item and
                // its terminator. The items here are two digits long.
                wchar_t item[16] = {};
                SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
                offered.push_back(item);
            }
            SetFocus(list);
            // One step down from the first item, 30, selects 31, the value expected in the buffer
            // and in the record.
            key(list, Qt::Key_Down);
            soft_key("OK");
        });
        tap(GetDlgItem(page, IDC_DEBT_FORMULA));
        // Read between the two OKs: the editor's OK has already put 31 in the sheet's edit buffer,
        // while the record is checked after the sheet's own OK.
        after_formula = calc.edit_buffer().denom_days;
        soft_key("OK");
    });
    EXPECT_EQ(offered, (std::vector<std::wstring>{L"30", L"31", L"28", L"29"}));
    EXPECT_EQ(after_formula, 31);
    ASSERT_EQ(calc.calculation().records.size(), 1u);
    EXPECT_EQ(calc.calculation().records[0].id_percent, 1);
    EXPECT_EQ(calc.calculation().records[0].denom_days, 31);

    // Per year again: back to 365.
    tap_row(0);
    when_modal([](HWND sheet) {
        tap(GetDlgItem(page_with(sheet, IDC_DEBT_AMOUNT), IDC_DEBT_PER_YEAR));
        soft_key("OK");
    });
    tap(control(IDC_RECORD_EDIT));
    // id_percent is 0 for a yearly rate, 1 for a monthly and 2 for a daily one. Changing the kind
    // drops the chosen 31 in favour of the new kind's default.
    EXPECT_EQ(calc.calculation().records[0].id_percent, 0);
    EXPECT_EQ(calc.calculation().records[0].denom_days, 365);
}

TEST_F(EditorTest, DocumentTextsAreKeptToWhatAFileHoldsAndReopen) {
    ComplexCalcDlg& calc = start(1);
    // 600 Cyrillic letters are 1200 bytes in UTF-8; a file keeps 1023 of them.
    const std::wstring note(600, L'ж');
    add([&](HWND sheet) {
        tap_tab(sheet, 1);
        HWND document = page_with(sheet, IDC_DOC_NUMBER);
        SetDlgItemTextW(document, IDC_DOC_NOTE, note.c_str());
        retype(GetDlgItem(document, IDC_DOC_NUMBER), QStringLiteral("№ 5"));
        // The first letter of this caption is Cyrillic, unlike the "OK" of the English tests. The
        // two look alike but are different strings, so keep the letter when editing.
        soft_key("ОK");
    });
    ASSERT_EQ(calc.calculation().records.size(), 1u);
    // A copy, not a reference, because the load below replaces the records it is compared with.
    const std::wstring kept = calc.calculation().records[0].doc_rem;
    // Each of these letters takes two bytes, so 511 of them make 1022 and one more would make
    // 1024, past the limit of 1023. The cut falls between letters, never inside one.
    EXPECT_EQ(kept, note.substr(0, 511));
    EXPECT_LE(to_utf8(kept).size(), 1023u);
    const std::string path = file("long.kbx");
    ASSERT_EQ(calc.save(wide(path)), 0);
    // Another name for the same pane, so the load replaces the calculation that was just saved.
    ComplexCalcDlg& reopened = calc;
    ASSERT_EQ(reopened.load(wide(path)), 0);
    EXPECT_EQ(reopened.calculation().records[0].doc_rem, kept);
    EXPECT_EQ(reopened.calculation().records[0].doc_number, L"№ 5");
}

TEST_F(EditorTest, ReadDataFilesRecomputeWithoutMarkingTheCalculation) {
    ComplexCalcDlg& calc = start();
    const std::string path = file("saved.kbx");
    write_file(path, summary_file(false, "18.000000", "1.7.2009", {{"1.4.2009", "1000.000000"}}));
    ASSERT_EQ(calc.load(wide(path)), 0);
    tap_row(0);
    calc.data_files_reloaded();
    window_test_hooks::run_until_idle();
    EXPECT_FALSE(calc.modified);
    // From 1.4.2009 to 1.7.2009 is 91 days, and 1000 x 10 / 100 x 91 / 365 = 24.93 of interest on
    // top of the 1000.
    EXPECT_EQ(total(), L"1,024.93");
    // The row selected before the reload must still be selected after the figures are counted
    // again.
    EXPECT_EQ(calc.selected_index(), 0);
}

// A share of the key rate, as the filling leaves it, reads as the law writes it on the Debt page
// and stays whole when only the amount is edited; a daily rate typed over it is a rate of its own.
TEST_F(EditorTest, AShareOfTheKeyRateReadsInWordsAndStaysWholeUntilARateIsTyped) {
    ComplexCalcDlg& calc = start(1);
    std::string text = summary_file(false, "18.000000", "30.11.2023", {{"17.9.2023", "250000.000000"}});
    // The 49 characters replaced are exactly the searched text: 12 + 1 + 21 + 1 + 14, the ones
    // being line ends. Change the search text and the count has to change with it. If the text is
    // not found, replace throws.
    text.replace(text.find("id_percent=0\nymd_percent=10.000000\ndenom_days=365"), 49,
                 "id_percent=2\nymd_percent=13.000000\ndenom_days=300");
    const std::string path = file("share.kbx");
    write_file(path, text);
    ASSERT_EQ(calc.load(wide(path)), 0);
    std::wstring daily, yearly;
    bool per_day = false;
    const auto edit = [&](const QString& amount, const QString& daily_rate) {
        tap_row(0);
        when_modal([&](HWND sheet) {
            HWND page = page_with(sheet, IDC_DEBT_AMOUNT);
            // The rates are read before anything is retyped, so they show the record as the sheet
            // opened it.
            daily = item_text(page, IDC_DEBT_DAILY_RATE);
            yearly = item_text(page, IDC_DEBT_YEARLY_RATE);
            per_day = SendDlgItemMessageW(page, IDC_DEBT_PER_DAY, BM_GETCHECK, 0, 0) == BST_CHECKED;
            retype(GetDlgItem(page, IDC_DEBT_AMOUNT), amount);
            // An empty daily_rate leaves the field alone, which is how the first edit shows that
            // the share survives a change of the amount.
            if (!daily_rate.isEmpty()) retype(GetDlgItem(page, IDC_DEBT_DAILY_RATE), daily_rate);
            soft_key("ОK");
        });
        tap(control(IDC_RECORD_EDIT));
    };
    edit(QStringLiteral("300000"), QString());
    EXPECT_EQ(daily, L"1/300 от 13%");
    // 13 / 300 x 365 = 15.8167, shown with two decimals.
    EXPECT_EQ(yearly, L"15.82") << "13/300 % a day";
    EXPECT_TRUE(per_day);
    // A reference into the records, so its checks come before the second edit; after that edit the
    // record is fetched afresh.
    const DebtRecord& kept = calc.calculation().records[0];
    EXPECT_EQ(kept.amount, 300000.0);
    EXPECT_EQ(kept.ymd_percent, 13.0);
    EXPECT_EQ(kept.denom_days, 300);

    edit(QStringLiteral("300000"), QStringLiteral("0.05"));
    const DebtRecord& typed = calc.calculation().records[0];
    EXPECT_EQ(typed.id_percent, 2);
    EXPECT_EQ(typed.ymd_percent, 0.05);
    // A typed daily rate is already per day, so the denominator becomes 1 in place of the share's
    // 300.
    EXPECT_EQ(typed.denom_days, 1);
}

}  // namespace

// The Debt page's amount and yearly rate read the whole of what is typed, or keep the sheet open
// with the message.
TEST_F(EditorTest, TheAmountAndTheRateReadTheWholeTypedNumber) {
    ComplexCalcDlg& calc = start();
    for (const int id : {IDC_DEBT_AMOUNT, IDC_DEBT_YEARLY_RATE}) {
        for (const pane_tests::TypedNumber& n : pane_tests::kTypedNumbers) {
            SCOPED_TRACE(std::to_string(id) + ": " + n.typed);
            // Taken anew for each number, because accepted records stay in the calculation and the
            // list grows from case to case.
            const std::size_t before = calc.calculation().records.size();
            // Set before the sheet opens, so that a refusal's message box is answered while the
            // sheet's action is still running.
            test_hooks::answer_message_boxes(IDOK);
            bool stayed = false;
            add([&](HWND sheet) {
                HWND page = page_with(sheet, IDC_DEBT_AMOUNT);
                // The field not under test gets a plain valid number, so a refusal can come only
                // from the number being tried.
                retype(GetDlgItem(page, IDC_DEBT_AMOUNT), QString::fromUtf8(id == IDC_DEBT_AMOUNT ? n.typed : "100"));
                retype(GetDlgItem(page, IDC_DEBT_YEARLY_RATE), QString::fromUtf8(id == IDC_DEBT_YEARLY_RATE ? n.typed : "10"));
                soft_key("OK");
                stayed = IsWindow(sheet) && IsWindowVisible(sheet);
                // A refused number leaves the sheet open, and it has to be cancelled for add to
                // return. After an accepted one the sheet is gone and gets no further key.
                if (stayed) soft_key("Cancel");
            });
            const std::vector<std::wstring> said = ui_input::message_box_texts();
            test_hooks::stop_answering_message_boxes();
            if (n.read) {
                EXPECT_TRUE(said.empty());
                ASSERT_EQ(calc.calculation().records.size(), before + 1);
                // New records go to the end, so the last one is the one just added.
                const auto& added = calc.calculation().records[calc.calculation().records.size() - 1];
                EXPECT_DOUBLE_EQ(id == IDC_DEBT_AMOUNT ? added.amount : added.ymd_percent, *n.read);
            } else {
                EXPECT_EQ(said, std::vector<std::wstring>{L"Waiting real number"});
                EXPECT_TRUE(stayed);
                EXPECT_EQ(calc.calculation().records.size(), before);
            }
        }
    }
}

// One language's run: the caption of the key that closes the sheet and the labels expected in that
// language.
struct LabelCase {
    int language;
    const char* cancel;
    std::vector<std::wstring> labels;  // the page's unnumbered texts, top to bottom
};

class DebtPageLabelsTest : public SummaryPaneTest, public ::testing::WithParamInterface<LabelCase> {};

// The Debt page's labels name what stands beside them: the date, the sum and the rate the radios
// choose between.
TEST_P(DebtPageLabelsTest, NameTheirFields) {
    const LabelCase& c = GetParam();
    start(c.language);
    std::vector<std::wstring> labels;
    add([&](HWND sheet) {
        HWND page = page_with(sheet, IDC_DEBT_AMOUNT);
        for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (static_cast<WORD>(GetDlgCtrlID(child)) == 0xFFFF) labels.push_back(text_of(child));
        soft_key(c.cancel);
    });
    // The whole lists are compared, so an added, missing or reordered label fails as well as a
    // changed one.
    EXPECT_EQ(labels, c.labels);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DebtPageLabelsTest,
                         ::testing::Values(LabelCase{0, "Cancel", {L"Date", L"Sum", L"Interest rate"}},
                                           LabelCase{1, "Отмена", {L"Дата", L"Сумма", L"Размер процентов"}}),
                         [](const auto& info) { return info.param.language == 0 ? "English" : "Russian"; });

}  // namespace summary_test
