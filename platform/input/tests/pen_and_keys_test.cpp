// The pen on a keypad-like window: its messages in client coordinates, the capture that keeps
// them coming off the window, taps that leave the focus in the field, and the keystrokes a tap
// sends with keybd_event editing the focused field through the program's message loop.
#include "platform/input/tests/pad_window.h"
#include "platform/window/tests/template_builder.h"
#include "platform/window/window_test_hooks.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace input_tests;

namespace {

constexpr WORD kEdit = 0x0081;
constexpr int kFirst = 1001;
constexpr int kSecond = 1002;

// Focus notifications of the pane's fields, as "1001 EN_KILLFOCUS".
std::vector<std::string>& focus_notes() {
    static std::vector<std::string> notes;
    return notes;
}

INT_PTR pane_proc(HWND, UINT msg, WPARAM wp, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_COMMAND && (HIWORD(wp) == EN_SETFOCUS || HIWORD(wp) == EN_KILLFOCUS))
        focus_notes().push_back(std::to_string(LOWORD(wp)) + (HIWORD(wp) == EN_SETFOCUS ? " EN_SETFOCUS" : " EN_KILLFOCUS"));
    return FALSE;
}

LRESULT frame_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcW(hwnd, msg, wp, lp); }

// The main window with a pane of two number fields, as the simple calculation has.
class PenTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = frame_proc;
            wc.lpszClassName = L"TestFrame";
            return RegisterClassW(&wc) != 0;
        }();
        (void)registered;
        frame_ = CreateWindowExW(0, L"TestFrame", L"Frame", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        using window_tests::ItemLayout;
        const window_tests::DialogLayout layout{
            false, WS_CHILD | WS_VISIBLE | DS_SETFONT, L"", 0, 0, 160, 200,
            {ItemLayout{L"", kEdit, L"", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 60, 12, kFirst},
             ItemLayout{L"", kEdit, L"", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 10, 30, 60, 12, kSecond}}};
        template_ = window_tests::TemplateBuilder::build(layout);
        pane_ = CreateDialogIndirectParamW(nullptr, window_tests::TemplateBuilder::as_template(template_), frame_,
                                           pane_proc, 0);
        ASSERT_TRUE(pane_);
        SetFocus(field(kFirst));
        window_test_hooks::run_until_idle();
        pen_notes().clear();
        focus_notes().clear();
    }
    void TearDown() override {
        DestroyWindow(frame_);
        window_test_hooks::run_until_idle();
    }

    HWND field(int id) const { return GetDlgItem(pane_, id); }

    // A tap of the pen at a point of the window's client area, fed to the window system.
    static void tap(HWND hwnd, QPoint client) {
        QTest::mouseClick(system_window_of(hwnd), Qt::LeftButton, {}, in_system_window(hwnd, client));
    }

    HWND frame_ = nullptr;
    HWND pane_ = nullptr;
    std::vector<BYTE> template_;
};

TEST_F(PenTest, ThePadHearsThePenInItsClientCoordinatesWhereverItGoesWhileItHoldsTheCapture) {
    HWND pad = make_pad(pane_, 60, 100);
    QWindow* window = system_window_of(pad);
    ASSERT_TRUE(window);
    const QPoint off_screen = platform::window::widget_of(pad)->mapFrom(platform::window::widget_of(pad)->window(),
                                                                        QPoint(-3, -3));
    enum Action { press, move, release };
    struct Step {
        const char* what;
        Action action;
        QPoint at;
        UINT expected;
    } steps[] = {
        {"down on the drag bar", press, {10, 3}, WM_LBUTTONDOWN},
        {"along the pad", move, {40, 30}, WM_MOUSEMOVE},
        {"off the pad, up and to the left", move, {-25, -40}, WM_MOUSEMOVE},
        {"off the whole screen", move, off_screen, WM_MOUSEMOVE},
        {"off the pad, past its right edge", move, {150, 20}, WM_MOUSEMOVE},
        {"up off the pad", release, {150, 20}, WM_LBUTTONUP},
    };
    for (const Step& s : steps) {
        pen_notes().clear();
        const QPoint at = in_system_window(pad, s.at);
        if (s.action == press) QTest::mousePress(window, Qt::LeftButton, {}, at);
        if (s.action == move) QTest::mouseMove(window, at);
        if (s.action == release) QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        const bool captured_before = s.action != press;
        EXPECT_EQ(pen_notes(), (std::vector<PenNote>{{s.expected, s.at, captured_before}})) << s.what;
    }
    EXPECT_EQ(GetCapture(), nullptr) << "the pad let the capture go when the pen came up";

    pen_notes().clear();
    tap(pane_, QPoint(10, 90));
    EXPECT_TRUE(pen_notes().empty()) << "a tap elsewhere is no longer the pad's";
}

TEST_F(PenTest, WhenThePadMovesUnderThePenItsPointsAreTakenFromItsNewPlace) {
    // The keypad follows a drag by moving itself; the next move must be measured from there.
    HWND pad = make_pad(pane_, 60, 100);
    QWindow* window = system_window_of(pad);
    const QPoint pen = in_system_window(pad, QPoint(10, 3));
    QTest::mousePress(window, Qt::LeftButton, {}, pen);
    MoveWindow(pad, 80, 110, 113, 85, FALSE);
    pen_notes().clear();

    QTest::mouseMove(window, pen + QPoint(5, 0));
    QTest::mouseRelease(window, Qt::LeftButton, {}, pen + QPoint(5, 0));

    const std::vector<PenNote> expected{{WM_MOUSEMOVE, {10 + 5 - 20, 3 - 10}, true},
                                        {WM_LBUTTONUP, {10 + 5 - 20, 3 - 10}, true}};
    EXPECT_EQ(pen_notes(), expected);
}

struct FocusCase {
    const char* name;
    bool pad_on_pane;  // else on the main window, over the pane
};

void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.name; }

class TapFocusTest : public PenTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(TapFocusTest, TappingThePadLeavesTheFocusInTheField) {
    HWND pad = make_pad(GetParam().pad_on_pane ? pane_ : frame_, 100, 120);
    ASSERT_EQ(GetFocus(), field(kFirst));

    tap(pad, QPoint(14, 18));
    window_test_hooks::run_until_idle();

    EXPECT_EQ(pen_notes().size(), 2u) << "the pad had the tap";
    EXPECT_EQ(GetFocus(), field(kFirst));
    EXPECT_EQ(QApplication::focusWidget(), platform::window::widget_of(field(kFirst)));
    EXPECT_TRUE(focus_notes().empty()) << "the field never heard it lost the focus";
}

INSTANTIATE_TEST_SUITE_P(Pads, TapFocusTest,
                         ::testing::Values(FocusCase{"pad_on_the_pane", true}, FocusCase{"pad_on_the_main_window", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct KeyCase {
    const char* name;
    std::wstring text;  // in the first field before the taps
    DWORD caret;
    std::vector<BYTE> keys;
    bool release_only;
    std::wstring first_after;
    DWORD caret_after;
    int focus_after;
    std::wstring second_after;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class PadKeyTest : public PenTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PadKeyTest, EachTapOnThePadReachesTheFocusedFieldAsThatKeyWould) {
    const KeyCase& c = GetParam();
    HWND pad = make_pad(pane_, 40, 100);
    SetWindowLongW(pad, pad_release_only_slot, c.release_only);
    SetWindowTextW(field(kFirst), c.text.c_str());
    SendMessageW(field(kFirst), EM_SETSEL, c.caret, c.caret);

    for (BYTE key : c.keys) {
        SetWindowLongW(pad, pad_key_slot, key);
        tap(pad, QPoint(14, 18));
        // The program's own loop turns the key presses into characters.
        PostQuitMessage(0);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    wchar_t text[64];
    GetWindowTextW(field(kFirst), text, 64);
    EXPECT_EQ(std::wstring(text), c.first_after);
    DWORD start = 0, end = 0;
    SendMessageW(field(kFirst), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, c.caret_after);
    EXPECT_EQ(end, c.caret_after);
    EXPECT_EQ(GetFocus(), field(c.focus_after));
    GetWindowTextW(field(kSecond), text, 64);
    EXPECT_EQ(std::wstring(text), c.second_after);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PadKeyTest,
    ::testing::Values(
        KeyCase{"a_digit_types_at_the_caret", L"12", 1, {'5'}, false, L"152", 2, kFirst, L""},
        KeyCase{"five_point_two", L"", 0, {'5', VK_OEM_PERIOD, '2'}, false, L"5.2", 3, kFirst, L""},
        KeyCase{"the_minus_sign", L"", 0, {VK_OEM_MINUS, '7'}, false, L"-7", 2, kFirst, L""},
        KeyCase{"backspace_deletes_before_the_caret", L"123", 2, {VK_BACK}, false, L"13", 1, kFirst, L""},
        KeyCase{"left_moves_the_caret_back", L"12", 2, {VK_LEFT, '9'}, false, L"192", 2, kFirst, L""},
        KeyCase{"right_moves_the_caret_on", L"12", 0, {VK_RIGHT, '7'}, false, L"172", 2, kFirst, L""},
        KeyCase{"tab_goes_on_to_the_next_field", L"12", 2, {VK_TAB, '3'}, false, L"12", 2, kSecond, L"3"},
        KeyCase{"a_release_alone_types_nothing", L"12", 2, {'5', VK_BACK}, true, L"12", 2, kFirst, L""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
