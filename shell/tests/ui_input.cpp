#include "shell/tests/ui_input.h"

#include "platform/base/test_hooks.h"
#include "platform/window/window_system.h"
#include "platform/window/window_test_hooks.h"
#include "shell/main_window.h"
#include "shell/panes.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace ui_input {

void tap(HWND control, QPoint at) {
    QWidget* widget = platform::window::widget_of(control);
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
    window_test_hooks::run_until_idle();
}

void key(HWND control, Qt::Key pressed) {
    QTest::keyClick(platform::window::widget_of(control), pressed);
    window_test_hooks::run_until_idle();
}

HWND edit_of(HWND control) {
    HWND child = GetWindow(control, GW_CHILD);
    return child ? child : control;
}

HWND select_all_of(HWND field) {
    SetFocus(field);
    HWND edit = edit_of(field);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    return edit;
}

void type_over(HWND field, const QString& text) {
    QWidget* edit = platform::window::widget_of(select_all_of(field));
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
    window_test_hooks::run_until_idle();
}

std::wstring text_of(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::vector<std::wstring> message_box_texts() {
    std::vector<std::wstring> texts;
    for (const auto& call : test_hooks::message_box_calls()) texts.push_back(call.text);
    return texts;
}

bool register_controls(DWORD classes) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), classes};
    return InitCommonControlsEx(&controls);
}

HWND stand_in_main_window() {
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = L"TestStandInMain";
        return RegisterClassW(&wc) != 0;
    }();
    if (!registered) return nullptr;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    HWND main = CreateWindowExW(0, L"TestStandInMain", L"Tallimo", WS_VISIBLE, work.left, work.top,
                                work.right - work.left, work.bottom - work.top, nullptr, nullptr, platform_instance(),
                                nullptr);
    return main;
}

HWND open_program_main_window() {
    if (!register_controls()) return nullptr;
    HWND main = create_main_window(app_panes());
    window_test_hooks::run_until_idle();
    return main;
}

void close_main_window(HWND main) {
    if (main) {
        if (IsWindow(main)) DestroyWindow(main);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
    }
    window_test_hooks::run_until_idle();
}

}  // namespace ui_input
