// The user's input and the controls read back as the user sees them, shared by the pane tests.
#pragma once

#include "platform/platform.h"

#include <QtTest/QTest>

#include <string>

namespace ui_input {

// A key pressed on a control, then everything it caused.
void key(HWND control, Qt::Key pressed);
// The text of a window or a control.
std::wstring text_of(HWND control);

}  // namespace ui_input
