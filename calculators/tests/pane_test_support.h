// What the calculator tests share: the pen on a window as the user's input reaches it, the
// program's own message loop (which turns key presses into characters), and a registry file and
// temporary folder of the test's own.
#pragma once

#include "platform/base/tests/temp_folder.h"
#include "platform/base/test_hooks.h"
#include "platform/platform.h"
#include "platform/window/window_system.h"
#include "platform/window/window_test_hooks.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <string>

namespace pane_tests {

// The window-system window that shows a layer window, and a point of the layer window's client
// area in that window's coordinates: input fed there is routed by Qt as the user's is.
inline QWindow* system_window_of(HWND hwnd) {
    QWidget* widget = platform::window::widget_of(hwnd);
    return widget ? widget->window()->windowHandle() : nullptr;
}

inline QPoint in_system_window(HWND hwnd, QPoint client) {
    QWidget* widget = platform::window::widget_of(hwnd);
    return widget->mapTo(widget->window(), client);
}

// A tap of the pen at a point of the window's client area.
inline void tap(HWND hwnd, QPoint client) {
    QTest::mouseClick(system_window_of(hwnd), Qt::LeftButton, {}, in_system_window(hwnd, client));
}

// Delivers what is queued through a loop like the program's: key presses become characters.
inline void run_message_loop() {
    window_test_hooks::run_until_idle();
    PostQuitMessage(0);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A registry store and a folder of the test's own, removed when the test ends.
class IsolatedSettings {
public:
    IsolatedSettings() : folder_("tallimo-calc-test") {
        test_hooks::set_registry_file((folder_.path() / "registry.reg").string());
    }
    ~IsolatedSettings() {
        test_hooks::set_registry_file("");
        test_hooks::clear_system_time();
    }
    const std::filesystem::path& folder() const { return folder_.path(); }

private:
    TempFolder folder_;
};

}  // namespace pane_tests
