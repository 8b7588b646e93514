// What the basic controls share: text passing between the program's wide strings and Qt, the
// font messages, and the registration of each control class.
#pragma once

#include "platform/controls/control_messages.h"

#include <QString>

#include <string>

class QWidget;

namespace platform::controls {

QString to_qstring(LPCWSTR text);  // a null text is empty
std::wstring to_wide(const QString& text);

// Positions in a text, between the program's wide characters and Qt's UTF-16 units (they differ
// only for characters outside the basic plane).
int wide_position(const QString& text, int utf16_position);
int utf16_position(const QString& text, int wide_position);

// Answers WM_GETTEXT: copies at most size - 1 characters and a terminator, returns the count.
LRESULT copy_text(const QString& text, WPARAM size, LPARAM buffer);
// Answers WM_GETTEXTLENGTH.
LRESULT text_length(const QString& text);

// A caption as shown: "&&" stands for one ampersand, a single "&" only marks the next letter.
QString shown_caption(const QString& caption);
// The same for Qt's buttons, which read "&" themselves: escaped so Qt makes no shortcut of it.
QString button_caption(const QString& caption);

// WM_SETFONT and WM_GETFONT for every control: the handle is kept with the widget (WM_GETFONT
// answers null until a font is set, which means the system font). True when `msg` was one of them.
bool handle_font_message(QWidget* widget, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
HFONT font_of(QWidget* widget);

DWORD style_of(HWND hwnd);

// F4 drops a combo box's list, as the arrow beside it does.
constexpr WPARAM VK_F4 = 0x73;

// The combo box answers the keys its edit part does not keep (the arrows move through the list,
// F4 drops it); true when the combo box used the key.
bool combo_edit_key(HWND combo, WPARAM virtual_key);
// True while the combo box's list is down: its field then wants Enter and Escape for itself.
bool combo_dropped(HWND combo);

void register_static_class();
void register_button_class();
void register_edit_class();
void register_combo_box_class();

}  // namespace platform::controls
