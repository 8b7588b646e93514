#include "commctrl_fixture.h"

#include "platform/window/window_test_hooks.h"

#include <QApplication>

#include <cstdio>
#include <cwchar>
#include <string>

namespace commctrl_test {

namespace {

std::string states(UINT s) {
    std::string out;
    if (s & LVIS_SELECTED) out += "selected";
    if (s & LVIS_FOCUSED) out += out.empty() ? "focused" : "|focused";
    return out.empty() ? "-" : out;
}

}  // namespace

void tap(HWND hwnd, QPoint at, Qt::MouseButton button) {
    QWidget* w = widget(hwnd);
    QTest::mouseClick(w, button, Qt::NoModifier, at.isNull() ? w->rect().center() : at);
    window_test_hooks::run_until_idle();
}

void double_tap(HWND hwnd, QPoint at) {
    QWidget* w = widget(hwnd);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, at);
    window_test_hooks::run_until_idle();
}

void key(HWND hwnd, Qt::Key k) {
    QTest::keyClick(widget(hwnd), k);
    window_test_hooks::run_until_idle();
}

void type(HWND hwnd, const QString& text) {
    QTest::keyClicks(widget(hwnd), text);
    window_test_hooks::run_until_idle();
}

SYSTEMTIME date(int year, int month, int day) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    return st;
}

std::string date_text(const SYSTEMTIME& st) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", st.wYear, st.wMonth, st.wDay);
    return buffer;
}

std::wstring window_text(HWND hwnd) {
    wchar_t buffer[300] = {};
    GetWindowTextW(hwnd, buffer, 300);
    return buffer;
}

CommctrlFixture* CommctrlFixture::current_ = nullptr;

LRESULT CommctrlFixture::parent_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    CommctrlFixture* self = current_;
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    const auto name_of = [self](UINT_PTR id) {
        const auto found = self->names_.find(id);
        return found == self->names_.end() ? std::to_string(id) : found->second;
    };
    if (msg == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lp);
        std::string note = name_of(header->idFrom) + " ";
        if (GetDlgItem(hwnd, static_cast<int>(header->idFrom)) != header->hwndFrom || wp != header->idFrom)
            note += "(header names another control) ";
        switch (header->code) {
        case DTN_DATETIMECHANGE: {
            const auto* change = reinterpret_cast<const NMDATETIMECHANGE*>(lp);
            note += "DTN_DATETIMECHANGE ";
            note += change->dwFlags == GDT_VALID ? "valid " + date_text(change->st)
                                                 : change->dwFlags == GDT_NONE ? "none" : "bad flag";
            break;
        }
        case DTN_DROPDOWN: note += "DTN_DROPDOWN"; break;
        case DTN_CLOSEUP: note += "DTN_CLOSEUP"; break;
        case LVN_ITEMCHANGED: {
            const auto* change = reinterpret_cast<const NMLISTVIEW*>(lp);
            note += std::to_string(change->iItem) + ": " + states(change->uOldState) + " -> " + states(change->uNewState);
            self->selected_index_ = -1;
            if (change->uNewState & LVIS_SELECTED) self->selected_index_ = change->iItem;
            break;
        }
        case LVN_GETDISPINFOW: {
            auto* asked = reinterpret_cast<NMLVDISPINFOW*>(lp);
            self->asked_rows_.push_back(asked->item.iItem);
            static std::wstring own;
            own = L"r" + std::to_wstring(asked->item.iItem) + L"c" + std::to_wstring(asked->item.iSubItem);
            if (asked->item.iSubItem % 2 != 0)
                asked->item.pszText = own.data();
            else if ((asked->item.mask & LVIF_TEXT) && asked->item.cchTextMax > static_cast<int>(own.size()))
                std::wcscpy(asked->item.pszText, own.c_str());
            return 0;
        }
        case LVN_ITEMACTIVATE:
            note += "LVN_ITEMACTIVATE " + std::to_string(reinterpret_cast<const NMITEMACTIVATE*>(lp)->iItem);
            break;
        default: note += "code " + std::to_string(static_cast<int>(header->code)); break;
        }
        self->notes_.push_back(note);
        return 0;
    }
    if (msg == WM_CONTEXTMENU) {
        const HWND from = reinterpret_cast<HWND>(wp);
        self->notes_.push_back("WM_CONTEXTMENU " + name_of(static_cast<UINT_PTR>(GetDlgCtrlID(from))) + " at " +
                               std::to_string(GET_X_LPARAM(lp)) + "," + std::to_string(GET_Y_LPARAM(lp)));
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

void CommctrlFixture::SetUp() {
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = parent_proc;
        wc.lpszClassName = L"CommctrlTestParent";
        return RegisterClassW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    const INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_DATE_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&init));
    current_ = this;
    parent_ = CreateWindowExW(0, L"CommctrlTestParent", L"Common controls", WS_VISIBLE, 0, 0, 240, 300, nullptr,
                              nullptr, nullptr, nullptr);
    ASSERT_NE(parent_, nullptr);
    QWidget* top = widget(parent_)->window();
    top->show();
    QApplication::setActiveWindow(top);
}

void CommctrlFixture::TearDown() {
    DestroyWindow(parent_);
    window_test_hooks::run_until_idle();
    current_ = nullptr;
}

HWND CommctrlFixture::make(LPCWSTR class_name, DWORD style, const std::string& name, QRect where) {
    const int id = next_id_++;
    names_[static_cast<UINT_PTR>(id)] = name;
    HWND hwnd = CreateWindowExW(0, class_name, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, where.x(), where.y(),
                                where.width(), where.height(), parent_,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    EXPECT_NE(hwnd, nullptr);
    return hwnd;
}

Notes CommctrlFixture::take_notes() {
    Notes out;
    out.swap(notes_);
    return out;
}

}  // namespace commctrl_test
