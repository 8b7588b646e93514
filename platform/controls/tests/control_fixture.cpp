#include "control_fixture.h"

#include "platform/window/window_test_hooks.h"

#include <QApplication>

namespace controls_test {

std::string code_name(HWND control, WORD code) {
    wchar_t class_name[32] = {};
    GetClassNameW(control, class_name, 32);
    const std::wstring sender_class = class_name;
    if (sender_class == L"Edit") {
        switch (code) {
        case EN_SETFOCUS: return "EN_SETFOCUS";
        case EN_KILLFOCUS: return "EN_KILLFOCUS";
        case EN_CHANGE: return "EN_CHANGE";
        case EN_UPDATE: return "EN_UPDATE";
        }
    } else if (sender_class == L"combobox") {
        switch (code) {
        case CBN_SELCHANGE: return "CBN_SELCHANGE";
        case CBN_SETFOCUS: return "CBN_SETFOCUS";
        case CBN_KILLFOCUS: return "CBN_KILLFOCUS";
        case CBN_EDITCHANGE: return "CBN_EDITCHANGE";
        case CBN_EDITUPDATE: return "CBN_EDITUPDATE";
        case CBN_DROPDOWN: return "CBN_DROPDOWN";
        case CBN_CLOSEUP: return "CBN_CLOSEUP";
        }
    } else if (sender_class == L"Button") {
        if (code == BN_CLICKED)
            return "BN_CLICKED";
    }
    return "code " + std::to_string(code);
}

ControlFixture* ControlFixture::current_ = nullptr;

LRESULT ControlFixture::parent_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND && lp && current_) {
        const auto found = current_->names_.find(LOWORD(wp));
        const std::string name = found == current_->names_.end() ? std::to_string(LOWORD(wp)) : found->second;
        const std::string note = name + " " + code_name(reinterpret_cast<HWND>(lp), HIWORD(wp));
        current_->notes_.push_back(note);
        if (current_->look_)
            current_->look_(note);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

void ControlFixture::SetUp() {
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = parent_proc;
        wc.lpszClassName = L"ControlsTestParent";
        return RegisterClassW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    current_ = this;
    parent_ = CreateWindowExW(0, L"ControlsTestParent", L"Controls", WS_VISIBLE, 0, 0, 240, 300, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(parent_, nullptr);
    QWidget* top = widget(parent_)->window();
    top->show();
    QApplication::setActiveWindow(top);
}

void ControlFixture::TearDown() {
    DestroyWindow(parent_);
    QApplication::processEvents();
    current_ = nullptr;
}

HWND ControlFixture::make(LPCWSTR class_name, LPCWSTR text, DWORD style, const std::string& name, QRect where) {
    const int id = next_id_++;
    names_[id] = name;
    HWND hwnd = CreateWindowExW(0, class_name, text, WS_CHILD | WS_VISIBLE | style, where.x(), where.y(), where.width(),
                                where.height(), parent_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr,
                                nullptr);
    EXPECT_NE(hwnd, nullptr) << name;
    return hwnd;
}

Notes ControlFixture::take_notes() {
    Notes taken;
    taken.swap(notes_);
    return taken;
}

std::wstring text_of(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

void click(HWND hwnd, QPoint at) {
    QWidget* w = widget(hwnd);
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
}

void type(HWND hwnd, const QString& keys) {
    // Letters beyond ASCII come as the text of a key the keyboard has no code for.
    for (QChar c : keys) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget(hwnd), c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget(hwnd), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void keypad(std::initializer_list<BYTE> keys) {
    for (BYTE key : keys) {
        keybd_event(key, 0, KEYEVENTF_KEYUP | KEYEVENTF_SILENT, 0);
        keybd_event(key, 0, KEYEVENTF_SILENT, 0);
        window_test_hooks::run_until_idle();
    }
}

}  // namespace controls_test
