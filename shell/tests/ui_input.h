// The user's input and the controls read back as the user sees them, shared by the pane tests.
#pragma once

#include "platform/platform.h"

#include <QString>
#include <QtTest/QTest>

#include <string>
#include <vector>

namespace ui_input {

// A tap of the pen on a control (or any window), at its centre unless a point of its client area
// is given, then everything it caused.
void tap(HWND control, QPoint at = {});
// A key pressed on a control, then everything it caused.
void key(HWND control, Qt::Key pressed);
// The edit field of a control: a combo box's own field, or the control itself.
HWND edit_of(HWND control);
// The field takes the focus and its whole text is selected; its edit field.
HWND select_all_of(HWND field);
// The field takes the focus and the user types over its whole text (a combo box: its field).
void type_over(HWND field, const QString& text);
// The text of a window or a control.
std::wstring text_of(HWND control);
// The texts of the message boxes recorded since the test started answering them.
std::vector<std::wstring> message_box_texts();

// Registers the common controls' classes, the date pickers' as the program's start does.
bool register_controls(DWORD classes = ICC_DATE_CLASSES);
// A plain visible top-level window on the work area that stands for the main window under the
// panes and dialogs a test shows; null when it could not be made.
HWND stand_in_main_window();
// The real main window over the program's own panes, the controls registered first as the start
// registers them; null when it could not be made.
HWND open_program_main_window();
// Ends a main window a test made (null: none) and takes the quit message its end posts, with
// whatever was posted before it, then everything those caused.
void close_main_window(HWND main);

}  // namespace ui_input
