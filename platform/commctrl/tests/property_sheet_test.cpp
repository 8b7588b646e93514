// Property sheets as the record editor runs them: pages made from templates when first shown,
// OK applying the pages that were made in page order and staying on a page that refuses,
// Cancel applying nothing, the callback making the sheet full screen with its soft-key bar.
// The user's part runs inside the sheet's modal loop, from a message posted before it starts,
// and uses real taps on the tabs and the soft keys.
#include "commctrl_fixture.h"
#include "commctrl_test_ids.h"
#include "sheet_support.h"

#include "platform/platform.h"
#include "platform/window/device_screen.h"

namespace commctrl_test {
namespace {

struct ApplyCase {
    const char* name;
    UINT start_page;
    const wchar_t* debt_amount;  // "bad": the Debt page refuses OK; "stay": it will not be left
    std::vector<Step> steps;
    Notes log;
    INT_PTR result;
};

TEST_F(SheetTest, OkAppliesTheOpenedPagesInOrderAndStaysOnAPageThatRefuses) {
    const ApplyCase cases[] = {
        {"OK at once applies the page shown, not the one never opened", 0, L"12", {soft_key("OK")},
         {"Debt made", "Debt PSN_SETACTIVE", "Debt PSN_KILLACTIVE", "Debt PSN_APPLY"}, 1},
        {"both pages opened: both applied, in page order", 0, L"12", {tap_tab(1), soft_key("OK")},
         {"Debt made", "Debt PSN_SETACTIVE", "Debt PSN_KILLACTIVE", "Document made", "Document PSN_SETACTIVE",
          "Document PSN_KILLACTIVE", "Debt PSN_APPLY", "Document PSN_APPLY"},
         1},
        {"a refusing page keeps the sheet open and is shown; once put right, OK goes through", 0, L"bad",
         {tap_tab(1), soft_key("OK"), note_shown(), type_amount("12"), soft_key("OK")},
         {"Debt made", "Debt PSN_SETACTIVE", "Debt PSN_KILLACTIVE", "Document made", "Document PSN_SETACTIVE",
          "Document PSN_KILLACTIVE", "Debt PSN_APPLY refused", "Debt PSN_SETACTIVE", "shown: Debt, tab 0",
          "Debt PSN_KILLACTIVE", "Debt PSN_APPLY", "Document PSN_APPLY"},
         1},
        {"a page that will not be let go keeps its tab, and OK does nothing (then cancelled)", 0, L"stay",
         {tap_tab(1), note_shown(), soft_key("OK"), note_shown()},
         {"Debt made", "Debt PSN_SETACTIVE", "Debt PSN_KILLACTIVE refused", "shown: Debt, tab 0",
          "Debt PSN_KILLACTIVE refused", "shown: Debt, tab 0", "Debt PSN_RESET"},
         0},
        {"Enter typed in the Debt page's amount is OK: the sheet applies and closes", 0, L"12",
         {type_amount("15"), enter_in_amount()},
         {"Debt made", "Debt PSN_SETACTIVE", "Debt PSN_KILLACTIVE", "Debt PSN_APPLY"}, 1},
        {"Ctrl+Tab and Ctrl+PageDown turn to the next page, round; Ctrl+Shift+Tab and Ctrl+PageUp back", 0, L"12",
         {key_in_page(Qt::Key_Tab, Qt::ControlModifier), note_shown(),
          key_in_page(Qt::Key_PageDown, Qt::ControlModifier), note_shown(),
          key_in_page(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier), note_shown(),
          key_in_page(Qt::Key_PageUp, Qt::ControlModifier), note_shown(), soft_key("Cancel")},
         {"Debt made", "Debt PSN_SETACTIVE", "Debt PSN_KILLACTIVE", "Document made", "Document PSN_SETACTIVE",
          "shown: Document, tab 1", "Document PSN_KILLACTIVE", "Debt PSN_SETACTIVE", "shown: Debt, tab 0",
          "Debt PSN_KILLACTIVE", "Document PSN_SETACTIVE", "shown: Document, tab 1", "Document PSN_KILLACTIVE",
          "Debt PSN_SETACTIVE", "shown: Debt, tab 0", "Debt PSN_RESET", "Document PSN_RESET"},
         0},
        {"a page that will not be let go keeps Ctrl+Tab from turning it", 0, L"stay",
         {key_in_page(Qt::Key_Tab, Qt::ControlModifier), note_shown(), soft_key("Cancel")},
         {"Debt made", "Debt PSN_SETACTIVE", "Debt PSN_KILLACTIVE refused", "shown: Debt, tab 0", "Debt PSN_RESET"},
         0},
        {"Cancel applies nothing", 0, L"12", {tap_tab(1), soft_key("Cancel")},
         {"Debt made", "Debt PSN_SETACTIVE", "Debt PSN_KILLACTIVE", "Document made", "Document PSN_SETACTIVE",
          "Debt PSN_RESET", "Document PSN_RESET"},
         0},
        {"the start page is made first and the other never", 1, L"12", {soft_key("OK")},
         {"Document made", "Document PSN_SETACTIVE", "Document PSN_KILLACTIVE", "Document PSN_APPLY"}, 1},
        {"going back to a page made before does not make it again", 0, L"12", {tap_tab(1), tap_tab(0), soft_key("OK")},
         {"Debt made", "Debt PSN_SETACTIVE", "Debt PSN_KILLACTIVE", "Document made", "Document PSN_SETACTIVE",
          "Document PSN_KILLACTIVE", "Debt PSN_SETACTIVE", "Debt PSN_KILLACTIVE", "Debt PSN_APPLY",
          "Document PSN_APPLY"},
         1},
    };
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        SheetRun run = run_sheet(c.start_page, c.debt_amount, c.steps);
        EXPECT_EQ(run.log, c.log);
        EXPECT_EQ(run.result, c.result);
        EXPECT_FALSE(IsWindow(run.sheet));
        EXPECT_TRUE(IsWindowEnabled(parent_));
    }
}

TEST_F(SheetTest, EachPageGetsItsOwnObjectAndTheSheetsHeader) {
    SheetRun run = run_sheet(0, L"12", {tap_tab(1), soft_key("OK")});
    // The pages' WM_INITDIALOG carried their records, whose lParam is the caller's object.
    EXPECT_EQ(run.pages_with_their_object, 2);
    // Every notification came from the sheet.
    EXPECT_EQ(run.notes_from_elsewhere, 0);
}

struct LookCase {
    const char* name;
    int version_answer;
    bool tabs_at_bottom;
};

TEST_F(SheetTest, TheCallbackGivesTheHandheldLookTitleAndSoftKeys) {
    const LookCase cases[] = {
        {"the handheld's version: tabs at the bottom", COMCTL32_VERSION, true},
        {"no version: tabs on top", 0, false},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        version_answer() = c.version_answer;
        SheetRun run = run_sheet(0, L"12", {look_at_sheet(), soft_key("OK")});
        EXPECT_EQ(run.callback_log, (Notes{"version", "initialized with the header", "title"}));
        EXPECT_EQ(run.title, L"Add record");
        RECT area{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        EXPECT_EQ(run.sheet_rect.left, area.left);
        EXPECT_EQ(run.sheet_rect.top, area.top);
        EXPECT_EQ(run.sheet_rect.right, area.right);
        EXPECT_EQ(run.sheet_rect.bottom, area.bottom - platform::window::kMenuBarHeight);
        EXPECT_EQ(run.tabs_at_bottom, c.tabs_at_bottom);
        EXPECT_TRUE(run.page_is_child_filling_sheet);
        EXPECT_TRUE(run.soft_keys_shown);
    }
    version_answer() = COMCTL32_VERSION;
}

TEST_F(SheetTest, ASheetThatCannotBeMadeAnswersMinusOneAndLeavesTheOwnerAlone) {
    PROPSHEETPAGEW page{};
    page.dwSize = 40;
    page.hInstance = platform_instance();
    page.pszTemplate = MAKEINTRESOURCEW(9699);  // no such template
    page.pfnDlgProc = [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; };
    PROPSHEETHEADERW header{};
    header.dwFlags = PSH_PROPSHEETPAGE;
    header.hwndParent = parent_;
    header.nPages = 1;
    header.ppsp = &page;
    EXPECT_EQ(PropertySheetW(&header), -1);
    header.nPages = 0;
    EXPECT_EQ(PropertySheetW(&header), -1);
    EXPECT_TRUE(IsWindowEnabled(parent_));
}

}  // namespace
}  // namespace commctrl_test
