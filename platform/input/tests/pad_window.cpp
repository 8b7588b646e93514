#include "platform/input/tests/pad_window.h"

namespace input_tests {
namespace {

LRESULT pad_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            const QPoint at(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
            pen_notes().push_back({msg, at, GetCapture() == hwnd});
            if (msg == WM_LBUTTONDOWN) SetCapture(hwnd);
            if (msg != WM_LBUTTONUP) return 0;
            ReleaseCapture();
            RECT client;
            GetClientRect(hwnd, &client);
            const auto key = static_cast<BYTE>(GetWindowLongW(hwnd, pad_key_slot));
            const bool inside = at.x() >= 0 && at.y() >= 0 && at.x() < client.right && at.y() < client.bottom;
            if (!key || !inside) return 0;
            // As the keypad does: the release first, then the press, both without a click.
            keybd_event(key, 0, KEYEVENTF_KEYUP | KEYEVENTF_SILENT, 0);
            if (!GetWindowLongW(hwnd, pad_release_only_slot)) keybd_event(key, 0, KEYEVENTF_SILENT, 0);
            return 0;
        }
        default:
            return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

}  // namespace

std::vector<PenNote>& pen_notes() {
    static std::vector<PenNote> notes;
    return notes;
}

void register_pad_class() {
    static const bool done = [] {
        WNDCLASSW wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = pad_proc;
        wc.cbWndExtra = 8;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = L"TestPad";
        return RegisterClassW(&wc) != 0;
    }();
    (void)done;
}

HWND make_pad(HWND parent, int x, int y) {
    register_pad_class();
    HWND pad = CreateWindowExW(0, L"TestPad", L"KeyPad", WS_CHILD, x, y, 113, 85, parent, nullptr, nullptr, nullptr);
    SetWindowPos(pad, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(pad, SW_SHOWNORMAL);
    UpdateWindow(pad);
    return pad;
}

QWindow* system_window_of(HWND hwnd) {
    QWidget* widget = platform::window::widget_of(hwnd);
    return widget ? widget->window()->windowHandle() : nullptr;
}

QPoint in_system_window(HWND hwnd, QPoint client) {
    QWidget* widget = platform::window::widget_of(hwnd);
    return widget->mapTo(widget->window(), client);
}

}  // namespace input_tests
