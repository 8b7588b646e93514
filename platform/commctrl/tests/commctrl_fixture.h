// A parent window that writes down the common controls' notifications as they arrive, in words
// a reader can check ("end DTN_DATETIMECHANGE valid 2024-03-15", "rows 2: - -> selected|focused"),
// and the real-input helpers the tests drive the controls with.
#pragma once

#include "platform/commctrl/common_controls.h"
#include "platform/window/window_system.h"

#include <QPoint>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace commctrl_test {

using Notes = std::vector<std::string>;

inline QWidget* widget(HWND hwnd) { return platform::window::widget_of(hwnd); }
// A left tap (or a press of another button) at a point of the window, centre when none is given.
void tap(HWND hwnd, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton);
void double_tap(HWND hwnd, QPoint at);
void key(HWND hwnd, Qt::Key key);
void type(HWND hwnd, const QString& text);

SYSTEMTIME date(int year, int month, int day);
std::string date_text(const SYSTEMTIME& st);  // "2024-03-15"
std::wstring window_text(HWND hwnd);

class CommctrlFixture : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // A child control of the parent, known in the notes by `name`.
    HWND make(LPCWSTR class_name, DWORD style, const std::string& name, QRect where);
    Notes take_notes();

    HWND parent_ = nullptr;
    // The summary pane's bookkeeping, run on every LVN_ITEMCHANGED: -1, then the item whose new
    // state holds "selected".
    int selected_index_ = -1;
    // The owner of an owner-data list: the rows it was asked for (each ask, in order) and its
    // texts, "r<row>c<column>", written into the list's room for even columns and handed over as
    // its own text for odd ones, as an owner may do either.
    std::vector<int> asked_rows_;

private:
    static LRESULT parent_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static CommctrlFixture* current_;
    std::map<UINT_PTR, std::string> names_;
    Notes notes_;
    int next_id_ = 1001;
};

}  // namespace commctrl_test
