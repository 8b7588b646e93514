#include "shell/tests/ui_input.h"

#include "platform/window/window_system.h"
#include "platform/window/window_test_hooks.h"

namespace ui_input {

void key(HWND control, Qt::Key pressed) {
    QTest::keyClick(platform::window::widget_of(control), pressed);
    window_test_hooks::run_until_idle();
}

std::wstring text_of(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace ui_input
