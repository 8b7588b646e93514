// Hooks for tests of the window layer and of the program, off unless a test turns them on.
// Recording and answering message boxes without showing them is in platform/base/test_hooks.h.
#pragma once

#include <QImage>

#include <functional>
#include <string>

class QMessageBox;

namespace window_test_hooks {

// Runs Qt's events and delivers posted messages until neither has anything left to do.
void run_until_idle();

// The device screen as the user sees it (message boxes and menus over it included), and the same
// saved as a PNG file.
QImage screen_picture();
bool save_screen_png(const std::string& path);
// Where tests keep the pictures a person looks at: the folder TALLIMO_SHOTS_DIR names (made
// when missing, e.g. docs/screens), else `fallback`, a folder of the test's own.
std::string pictures_folder(const std::string& fallback);

// Calls `watcher` with each message box once it is up, so a test can press its buttons with real
// input; an empty function stops watching.
void watch_message_boxes(std::function<void(QMessageBox*)> watcher);

// Whether holding the pen down counts as the context gesture (on by default). Tests that tap
// with synthetic events, whose release only comes after the press is handled, turn it off; the
// right mouse button stays the context gesture.
void set_hold_gesture(bool enabled);

}  // namespace window_test_hooks
