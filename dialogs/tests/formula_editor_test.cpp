// The formula editor as the user meets it: the denominators of the rate kind, the one preselected
// from the given value, a choice made with the keys, then OK (or Escape).
#include "dialogs/formula_editor.h"

#include "platform/window/window_test_hooks.h"
#include "dialogs/tests/rates_ui_support.h"
#include "resources/resource.h"

#include <string>
#include <vector>

namespace rates_ui {
namespace {

// Reads the denominators in the order the list shows them. An error from CB_GETCOUNT is -1, which
// runs no loop and gives an empty list.
std::vector<std::wstring> list_items(HWND dialog) {
    std::vector<std::wstring> items;
    const int count = static_cast<int>(SendDlgItemMessageW(dialog, IDC_FORMULA_DENOMINATOR, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // CB_GETLBTEXT is not told how large the buffer is, so it has to be longer than any item;
        // the expected ones have at most three digits.
        wchar_t text[16] = {};
        SendDlgItemMessageW(dialog, IDC_FORMULA_DENOMINATOR, CB_GETLBTEXT, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    return items;
}

// CB_GETCURSEL answers -1 when nothing is selected. That becomes "(none)", a text no item has, so
// a missing preselection shows up as a plain mismatch.
std::wstring selected_item(HWND dialog) {
    const auto selected = SendDlgItemMessageW(dialog, IDC_FORMULA_DENOMINATOR, CB_GETCURSEL, 0, 0);
    if (selected < 0) return L"(none)";
    return list_items(dialog).at(static_cast<std::size_t>(selected));
}

// `given` is the value passed to the editor and `returned` the one expected back. `preselected` is
// what the list shows before a key is pressed, which differs from `given` when that is not among
// the items.
struct EditorCase {
    const char* name;
    bool per_year;
    int given;
    const wchar_t* preselected;
    int steps_down;  // Down keys pressed on the list before leaving
    bool escape;     // leave with Escape instead of OK
    int returned;
};

class FormulaEditorTest : public RatesUiTest, public ::testing::WithParamInterface<EditorCase> {};

TEST_P(FormulaEditorTest, ReturnsTheChosenDenominatorOrTheGivenOneOnEscape) {
    const EditorCase& c = GetParam();
    std::wstring preselected;
    std::vector<std::wstring> items;
    bool owner_disabled = false;
    // The steps are registered before the editor opens, because show_formula_editor returns only
    // after the dialog has closed. The results go to locals outside and are checked afterwards.
    when_dialog_is_up([&](HWND dialog) {
        owner_disabled = !IsWindowEnabled(main_);
        // Read before any key, since the Down keys change the selection.
        preselected = selected_item(dialog);
        items = list_items(dialog);
        HWND list = GetDlgItem(dialog, IDC_FORMULA_DENOMINATOR);
        SetFocus(list);
        // Each Down moves one item on: from 31 in the list 30, 31, 28, 29 two steps lead to 29.
        for (int i = 0; i < c.steps_down; ++i) key(list, Qt::Key_Down);
        if (c.escape)
            key(list, Qt::Key_Escape);
        else
            tap_soft_key(dialog, 0);
    });
    // Escape returns the given value even when it is no item: 7 preselects 30, and still 7 comes
    // back after a step down.
    EXPECT_EQ(show_formula_editor(main_, c.given, c.per_year), c.returned);
    EXPECT_TRUE(owner_disabled) << "the editor is modal";
    // The owner must be usable again after either way of leaving.
    EXPECT_TRUE(IsWindowEnabled(main_));
    EXPECT_EQ(preselected, c.preselected);
    // The order counts as well as the contents, because the first item is the one preselected for
    // an unknown value.
    const std::vector<std::wstring> year{L"360", L"365", L"366"};
    const std::vector<std::wstring> month{L"30", L"31", L"28", L"29"};
    EXPECT_EQ(items, c.per_year ? year : month);
}

// A value of the other rate kind falls back to the first item: 30 for a yearly rate shows 360 and
// 365 for a monthly one shows 30, and OK returns that item. The names become part of the test
// names, so they keep to letters, digits and underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormulaEditorTest,
    ::testing::Values(EditorCase{"year_30_left_from_a_monthly_rate_is_360", true, 30, L"360", 0, false, 360},
                      EditorCase{"month_365_is_30", false, 365, L"30", 0, false, 30},
                      EditorCase{"year_366_at_once", true, 366, L"366", 0, false, 366},
                      EditorCase{"year_365", true, 365, L"365", 0, false, 365},
                      EditorCase{"year_365_then_366", true, 365, L"365", 1, false, 366},
                      EditorCase{"month_31_then_29", false, 31, L"31", 2, false, 29},
                      EditorCase{"month_28", false, 28, L"28", 0, false, 28},
                      EditorCase{"escape_keeps_365", true, 365, L"365", 1, true, 365},
                      EditorCase{"escape_keeps_an_odd_value", false, 7, L"30", 1, true, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// `picture` names the saved screen picture and also the test case, so it must be unique.
struct TitleCase {
    int language;
    bool per_year;
    const wchar_t* title;
    std::vector<std::wstring> labels;  // the formula's texts, top to bottom
    const char* picture;
};

// The third text is the fraction line, drawn with dashes and the same in both languages. The rate
// kind does not change these texts, so the yearly and monthly cases share them.
const std::vector<std::wstring> kEnglishLabels{L"Interest =", L"(Date2-Date1) * Debt * Rate",
                                               L"—————————————————", L"days * 100"};
const std::vector<std::wstring> kRussianLabels{L"Проценты =", L"(Дата2-Дата1) * Долг * Ставка",
                                               L"—————————————————", L"дней * 100"};

class FormulaEditorTitleTest : public RatesUiTest, public ::testing::WithParamInterface<TitleCase> {};

// The title strip names the editor; the title line under it (in the pictures) names the rate kind.
TEST_P(FormulaEditorTitleTest, ShowsItsTextsInTheRunningLanguageAndFitsTheScreen) {
    const TitleCase& c = GetParam();
    // Set before the editor is opened, so that its texts are made in this language.
    use_language(c.language);
    std::wstring title;
    std::vector<std::wstring> labels;
    bool controls_fit = true;
    when_dialog_is_up([&](HWND dialog) {
        title = text_of(dialog);
        // Children are visited in their stacking order, which for a dialog is the order of its
        // template. The labels can thus be compared as a list, and reordering the template would
        // break the comparison.
        for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
            RECT r{};
            GetWindowRect(control, &r);
            // One control out of bounds turns the result false for good. The bottom limit is 320 -
            // 26 = 294, above the soft keys' strip.
            controls_fit = controls_fit && r.left >= 0 && r.right <= 240 && r.bottom <= 320 - 26;
            // The list of denominators is left out, because its text is the current choice and not
            // a label.
            if (GetDlgCtrlID(control) != IDC_FORMULA_DENOMINATOR) labels.push_back(text_of(control));
        }
        // The picture is taken before the tap that closes the editor.
        keep_screen_picture(c.picture);
        tap_soft_key(dialog, 0);
    });
    // 365 is no monthly denominator, so the monthly cases preselect the first item and OK returns
    // 30.
    EXPECT_EQ(show_formula_editor(main_, 365, c.per_year), c.per_year ? 365 : 30);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(labels, c.labels);
    EXPECT_TRUE(controls_fit);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, FormulaEditorTitleTest,
    ::testing::Values(TitleCase{0, true, L"Formula editor", kEnglishLabels, "formula_editor_year_en"},
                      TitleCase{0, false, L"Formula editor", kEnglishLabels, "formula_editor_month_en"},
                      TitleCase{1, true, L"Редактор формулы", kRussianLabels, "formula_editor_year_ru"},
                      TitleCase{1, false, L"Редактор формулы", kRussianLabels, "formula_editor_month_ru"}),
    [](const auto& info) { return std::string(info.param.picture); });

}  // namespace
}  // namespace rates_ui
