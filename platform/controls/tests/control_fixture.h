// A parent window that writes down every notification its controls send, in the order they
// arrive, so a test states the sequence an action causes. Controls are made with
// CreateWindowExW as the dialog manager makes them, and driven with real Qt input events.
#pragma once

#include "platform/controls/control_messages.h"
#include "platform/window/window_system.h"

#include <QPoint>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace controls_test {

using Notes = std::vector<std::string>;

// A notification's code by name, as the sending control's class names it ("EN_CHANGE").
std::string code_name(HWND control, WORD code);

inline QWidget* widget(HWND hwnd) { return platform::window::widget_of(hwnd); }
std::wstring text_of(HWND hwnd);
// A left-button tap, at the centre unless a point is given.
void click(HWND hwnd, QPoint at = {});
void type(HWND hwnd, const QString& keys);
// Keys as the on-screen keypad sends them to the focused field: each a silent release, then a
// silent press, delivered through the message loop.
void keypad(std::initializer_list<BYTE> keys);

class ControlFixture : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // A child control of the parent, known in the notes by `name`.
    HWND make(LPCWSTR class_name, LPCWSTR text, DWORD style, const std::string& name, QRect where = {10, 10, 150, 22});

    // The notes since the last call, as "name CODE" (e.g. "amount EN_CHANGE").
    Notes take_notes();
    // Runs inside the parent's handling of each notification, to look at the controls then.
    void on_note(std::function<void(const std::string& note)> look) { look_ = std::move(look); }

    HWND parent_ = nullptr;

private:
    static LRESULT parent_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static ControlFixture* current_;
    std::map<int, std::string> names_;
    Notes notes_;
    std::function<void(const std::string&)> look_;
    int next_id_ = 1001;
};

}  // namespace controls_test
