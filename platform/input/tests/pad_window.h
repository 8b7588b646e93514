// A window of the tests' own that behaves like the program's on-screen keypad: it captures the
// pen while it is down, never takes the focus, and a tap on it sends a keystroke with
// keybd_event to whoever has the focus. Its messages are written down with their points.
#pragma once

#include "platform/platform.h"
#include "platform/window/window_system.h"

#include <QPoint>
#include <QWidget>
#include <QWindow>

#include <ostream>
#include <vector>

namespace input_tests {

// One pointer message the pad received, its point in the pad's client coordinates, and whether
// the pad held the capture when it came.
struct PenNote {
    UINT msg;
    QPoint at;
    bool captured;
    bool operator==(const PenNote&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PenNote& n) {
    return out << "{msg 0x" << std::hex << n.msg << std::dec << " at (" << n.at.x() << ", " << n.at.y() << ")"
               << (n.captured ? " captured}" : "}");
}

// The extra bytes of a pad: the virtual key a tap sends (0: none) and whether the tap sends only
// the release.
constexpr int pad_key_slot = 0;
constexpr int pad_release_only_slot = 4;

std::vector<PenNote>& pen_notes();
void register_pad_class();  // the class "TestPad"
HWND make_pad(HWND parent, int x, int y);

// The window-system window that shows a layer window, and a point of the layer window's client
// area in that window's coordinates: pointer input is fed there, so Qt routes it as it routes
// the user's.
QWindow* system_window_of(HWND hwnd);
QPoint in_system_window(HWND hwnd, QPoint client);

}  // namespace input_tests
