// The device screen's measures and its picture.
#pragma once

#include <QImage>

#include <string>

class QWidget;

namespace platform::window {

constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;
constexpr int kMenuBarHeight = 26;
// The object name of the desktop window that shows the device screen.
constexpr const char* kDeviceScreenName = "device_screen";

// The desktop window that shows the device screen (made on first use).
QWidget* device_screen_widget();

// The file of the calculation in front of the user, named in the desktop's title of the screen's
// window before the program's ("claim.kbx — Tallimo"); empty for none. The screen's own title
// strip keeps showing the active window's title.
void set_document_title(const std::wstring& file_name);

// After a menu, a list or a box closed: some platforms leave no window active then, and the
// screen takes the activation back so that its field keeps the keyboard. The layer calls it
// itself whenever a pop-up or dialog window of the program closes.
void keep_screen_active();

// The screen as the user sees it, boxes and menus over it included, at the desktop's scale.
QImage screen_picture();
bool save_screen_png(const std::string& path);

}  // namespace platform::window
