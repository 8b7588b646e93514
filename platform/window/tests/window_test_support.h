// Small control classes and a message recorder of the tests' own, so the window layer is tested
// on its own terms, apart from the real controls.
#pragma once

#include "platform/platform.h"
#include "platform/window/window_system.h"
#include "platform/window/window_test_hooks.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace window_tests {

// One message a recording window received.
struct Seen {
    HWND hwnd;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};

inline std::vector<Seen>& seen() {
    static std::vector<Seen> log;
    return log;
}

inline std::vector<UINT> seen_messages(HWND hwnd) {
    std::vector<UINT> out;
    for (const Seen& s : seen())
        if (s.hwnd == hwnd) out.push_back(s.msg);
    return out;
}

// The messages the recorder notes (the rest would only be noise: moves, paints, activation).
inline bool noted(UINT msg) {
    return msg == WM_CREATE || msg == WM_DESTROY || msg == WM_NCDESTROY || msg == WM_COMMAND || msg == WM_USER ||
           msg == WM_USER + 1 || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_KEYDOWN ||
           msg == WM_CHAR || msg == WM_SETFOCUS || msg == WM_KILLFOCUS || msg == WM_INITMENUPOPUP;
}

inline LRESULT recording_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (noted(msg)) seen().push_back({hwnd, msg, wp, lp});
    return DefWindowProcW(hwnd, msg, wp, lp);
}

inline void register_test_classes() {
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASSW recorder{};
    recorder.lpfnWndProc = recording_proc;
    recorder.cbWndExtra = 8;
    recorder.lpszClassName = L"TestRecorder";
    RegisterClassW(&recorder);

    // A push button that reports its click like the real one, and an edit that only types; both
    // leave every message to the default handling.

    WNDCLASSW button{};
    button.lpfnWndProc = DefWindowProcW;
    button.lpszClassName = L"TestButton";
    platform::window::register_control_class(button, [](HWND hwnd, const CREATESTRUCTW& cs, QWidget* parent) {
        auto* b = new QPushButton(QString::fromWCharArray(cs.lpszName ? cs.lpszName : L""), parent);
        QObject::connect(b, &QPushButton::clicked, [hwnd] { platform::window::notify_parent_command(hwnd, 0); });
        return b;
    });

    WNDCLASSW edit{};
    edit.lpfnWndProc = DefWindowProcW;
    edit.lpszClassName = L"TestEdit";
    platform::window::register_control_class(edit, [](HWND, const CREATESTRUCTW&, QWidget* parent) {
        return new QLineEdit(parent);
    });
}

// Every test starts with no windows of its own and an empty log, and leaves none behind.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_test_classes();
        seen().clear();
        platform_set_language(0);
    }
    void TearDown() override {
        for (HWND h : made)
            if (IsWindow(h)) DestroyWindow(h);
        window_test_hooks::run_until_idle();
        seen().clear();
    }
    HWND keep(HWND h) {
        made.push_back(h);
        return h;
    }
    HWND top_level(LPCWSTR title = L"Test", DWORD style = WS_VISIBLE) {
        return keep(CreateWindowExW(0, L"TestRecorder", title, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                    CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr));
    }
    static HWND child(HWND parent, LPCWSTR cls, int id, int x, int y, int w, int h, DWORD style = WS_VISIBLE | WS_TABSTOP) {
        return CreateWindowExW(0, cls, L"", WS_CHILD | style, x, y, w, h, parent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    }

    std::vector<HWND> made;
};

}  // namespace window_tests
