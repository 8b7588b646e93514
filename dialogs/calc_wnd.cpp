#include "dialogs/calc_wnd.h"

#include "files/io_error.h"
#include "texts/localization.h"

CommonWnd::~CommonWnd() {
    // The pane windows are destroyed with the main window, so at the end of the process there
    // is normally nothing left to destroy here. A pane made for a while (a modal instance, a
    // test's) may still have its window: by now the pane's own part is gone, so its procedure
    // must find no pane in the window's user data while the window's last messages arrive
    // (the focus leaving a field, the children going).
    if (hwnd && IsWindow(hwnd)) {
        SetWindowLongW(hwnd, DWL_USER, 0);
        DestroyWindow(hwnd);
    }
    hwnd = nullptr;
}

void CommonWnd::hide() {
    if (hwnd && IsWindow(hwnd)) ShowWindow(hwnd, SW_HIDE);
}

void CommonWnd::destroy() {
    if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
    hwnd = nullptr;
}

bool CommonWnd::activate() {
    if (!hwnd || !IsWindow(hwnd)) return false;
    ShowWindow(hwnd, SW_SHOW);
    // The program comes forward with it: the platform raises the window's top-level window.
    SetForegroundWindow(hwnd);
    return true;
}

CalcWnd::CalcWnd(int id, Message title) : CommonWnd(id), title_(title) {}

const wchar_t* CalcWnd::title() const { return message_text(title_); }

int CalcWnd::load(const std::wstring&) { return IO_Error::WrongCalcId; }
int CalcWnd::save(const std::wstring&) { return IO_Error::WrongCalcId; }
