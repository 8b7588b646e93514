// The program greys out and hides the date picker and the list of records as a pane's mode
// changes; the parent must hear nothing of it, and what the user had chosen must survive it.
#include "commctrl_fixture.h"

#include "platform/window/window_test_hooks.h"

#include <functional>

namespace commctrl_test {
namespace {

struct Kind {
    const char* name;
    LPCWSTR class_name;
    DWORD style;
    // Puts the control in the state the user left it in (a date set, a row tapped), focused.
    std::function<void(HWND)> prepare;
    // That state, read back before and after the program's changes.
    std::function<std::string(HWND)> state;
    const char* user_state;
};

std::string picker_state(HWND picker) {
    SYSTEMTIME st{};
    const LRESULT r = SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    return r == GDT_VALID ? "valid " + date_text(st) : r == GDT_NONE ? "none" : "error";
}

void prepare_picker(HWND picker) {
    const SYSTEMTIME st = date(2024, 3, 15);
    SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    SetFocus(picker);
}

void prepare_list(HWND list) {
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
    LVCOLUMN column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<LPWSTR>(L"Date");
    column.cx = 200;
    SendMessageW(list, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
    const wchar_t* const rows[] = {L"01.02.2024", L"15.03.2024"};
    for (int r = 0; r < 2; ++r) {
        LVITEM item{};
        item.mask = LVIF_TEXT;
        item.iItem = r;
        item.pszText = const_cast<LPWSTR>(rows[r]);
        SendMessageW(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
    }
    // The second row, tapped by the user.
    const int line = widget(list)->fontMetrics().height();
    tap(list, QPoint(20, line + 6 + (line + 4) + (line + 4) / 2));
}

std::string list_state(HWND list) {
    const auto next = [list](LPARAM flags) {
        return std::to_string(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), flags));
    };
    return "selected " + next(LVNI_SELECTED) + ", focused " + next(LVNI_FOCUSED);
}

TEST_F(CommctrlFixture, EnablingAndShowingACommonControlTellsTheParentNothing) {
    const Kind kinds[] = {
        {"date picker with a date", DATETIMEPICK_CLASS, DTS_SHOWNONE, prepare_picker, picker_state,
         "valid 2024-03-15"},
        {"list of records with a row tapped", WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
         prepare_list, list_state, "selected 1, focused 1"},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        HWND control = make(k.class_name, k.style, "control", QRect(0, 30, 240, 120));
        k.prepare(control);
        EXPECT_EQ(k.state(control), k.user_state);
        take_notes();
        EnableWindow(control, FALSE);
        window_test_hooks::run_until_idle();
        EXPECT_FALSE(widget(control)->isEnabled());
        EnableWindow(control, TRUE);
        window_test_hooks::run_until_idle();
        EXPECT_TRUE(widget(control)->isEnabled());
        ShowWindow(control, SW_HIDE);
        window_test_hooks::run_until_idle();
        EXPECT_FALSE(widget(control)->isVisible());
        ShowWindow(control, SW_SHOW);
        window_test_hooks::run_until_idle();
        EXPECT_TRUE(widget(control)->isVisible());
        EXPECT_EQ(take_notes(), Notes{});
        EXPECT_EQ(k.state(control), k.user_state);
        DestroyWindow(control);
    }
}

}  // namespace
}  // namespace commctrl_test
