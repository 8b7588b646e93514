// Windows and messages: destruction order, subclassing with real taps, the queue and the main
// loop, long values, coordinates, keys from keybd_event, painting that shows on the screen.
#include "platform/window/device_screen.h"
#include "platform/window/tests/window_test_support.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>

using namespace window_tests;

namespace {

TEST_F(WindowTest, DestroyingAWindowTellsItBeforeItsChildrenAndTakesOwnedWindowsAlong) {
    HWND main = top_level(L"Main");
    HWND pane = child(main, L"TestRecorder", 10, 0, 0, 100, 100);
    HWND inner = child(pane, L"TestRecorder", 11, 0, 0, 50, 50);
    HWND owned = CreateWindowExW(0, L"TestRecorder", L"Owned", 0, 0, 0, 50, 50, main, nullptr, nullptr, nullptr);
    seen().clear();

    ASSERT_TRUE(DestroyWindow(main));

    std::vector<std::pair<HWND, UINT>> order;
    for (const Seen& s : seen())
        if (s.msg == WM_DESTROY || s.msg == WM_NCDESTROY) order.emplace_back(s.hwnd, s.msg);
    const std::vector<std::pair<HWND, UINT>> expected{
        {owned, WM_DESTROY}, {owned, WM_NCDESTROY},                         // owned windows go first
        {main, WM_DESTROY},  {pane, WM_DESTROY},    {inner, WM_DESTROY},   // parent told first
        {inner, WM_NCDESTROY}, {pane, WM_NCDESTROY}, {main, WM_NCDESTROY}, // children removed first
    };
    EXPECT_EQ(order, expected);
    for (HWND h : {main, pane, inner, owned}) EXPECT_FALSE(IsWindow(h));
}

// A subclass that keeps taps, or hands them on, to a push button.
WNDPROC button_default = nullptr;
bool pass_taps = false;
LRESULT tap_filter(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP) {
        seen().push_back({hwnd, msg, wp, lp});
        if (!pass_taps) return 0;
    }
    return CallWindowProcW(button_default, hwnd, msg, wp, lp);
}

struct SubclassCase {
    const char* name;
    bool subclass;
    bool pass;
    bool button_clicks;
};

class SubclassTest : public WindowTest, public ::testing::WithParamInterface<SubclassCase> {};

TEST_P(SubclassTest, TheCurrentProcedureSeesTheTapFirstAndDecidesWhetherTheControlGetsIt) {
    const SubclassCase& c = GetParam();
    HWND main = top_level();
    HWND button = child(main, L"TestButton", 7, 10, 40, 80, 24);
    if (c.subclass) {
        button_default = reinterpret_cast<WNDPROC>(SetWindowLongW(button, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(tap_filter)));
        EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongW(button, GWL_WNDPROC)), tap_filter);
    }
    pass_taps = c.pass;
    seen().clear();

    QTest::mouseClick(platform::window::widget_of(button), Qt::LeftButton, {}, QPoint(5, 6));

    std::vector<UINT> filtered = seen_messages(button);
    if (c.subclass) {
        EXPECT_EQ(filtered, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    }
    for (const Seen& s : seen()) {
        if (s.hwnd == button) {
            EXPECT_EQ(s.lp, MAKELPARAM(5, 6)) << "the tap point in client coordinates";
        }
    }
    const std::vector<UINT> at_parent = seen_messages(main);
    const bool clicked = std::find(at_parent.begin(), at_parent.end(), WM_COMMAND) != at_parent.end();
    EXPECT_EQ(clicked, c.button_clicks);
}

INSTANTIATE_TEST_SUITE_P(Taps, SubclassTest,
                         ::testing::Values(SubclassCase{"plain_button_clicks", false, false, true},
                                           SubclassCase{"subclass_swallows_the_tap", true, false, false},
                                           SubclassCase{"subclass_passes_the_tap_on", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, SentMessagesArriveAtOncePostedOnesThroughTheLoopInOrderAndQuitEndsIt) {
    HWND main = top_level();
    PostMessageW(main, WM_USER, 1, 0);
    PostMessageW(main, WM_USER, 2, 0);
    SendMessageW(main, WM_USER + 1, 3, 0);
    PostQuitMessage(9);
    EXPECT_FALSE(PostMessageW(reinterpret_cast<HWND>(0x7777770), WM_USER, 0, 0)) << "no such window";

    MSG msg;
    std::vector<WPARAM> delivered;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 9u);
    for (const Seen& s : seen())
        if (s.hwnd == main && (s.msg == WM_USER || s.msg == WM_USER + 1)) delivered.push_back(s.wp);
    EXPECT_EQ(delivered, (std::vector<WPARAM>{3, 1, 2}));
}

TEST_F(WindowTest, LongValuesKeepPointersStylesAndIdsAndRefuseIndexesOutsideTheExtraBytes) {
    HWND main = top_level();
    HWND button = child(main, L"TestButton", 1234, 0, 0, 10, 10);
    auto object = std::make_unique<int>(5);
    const LONG_PTR pointer = reinterpret_cast<LONG_PTR>(object.get());

    struct Row {
        HWND hwnd;
        int index;
        LONG_PTR value;
        LONG_PTR read_back;
    } rows[] = {
        {main, GWL_USERDATA, pointer, pointer},
        {main, 0, pointer, pointer},  // a pointer fits an extra-bytes slot
        {main, 4, 77, 77},
        {main, 8, 1, 0},              // past the class's 8 extra bytes
        {main, 2, 1, 0},              // not on a 4-byte boundary
        {button, GWL_ID, 99, 99},
    };
    for (const Row& r : rows) {
        SetWindowLongW(r.hwnd, r.index, r.value);
        EXPECT_EQ(GetWindowLongW(r.hwnd, r.index), r.read_back) << "index " << r.index;
    }
    EXPECT_EQ(GetDlgItem(main, 99), button);
    EXPECT_EQ(GetWindowLongW(button, GWL_STYLE) & (WS_CHILD | WS_VISIBLE | WS_TABSTOP), WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    wchar_t name[32];
    EXPECT_EQ(GetClassNameW(button, name, 32), 10);
    EXPECT_STREQ(name, L"TestButton");
    EXPECT_EQ(GetWindow(main, GW_CHILD), button);
    EXPECT_EQ(GetParent(button), main);
}

TEST_F(WindowTest, RectanglesAndPointsConvertBetweenAWindowAndTheScreen) {
    RECT work;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    HWND main = top_level();
    RECT main_rect;
    GetWindowRect(main, &main_rect);
    EXPECT_EQ(main_rect.left, work.left);
    EXPECT_EQ(main_rect.top, work.top);
    EXPECT_EQ(main_rect.right, work.right);
    EXPECT_EQ(main_rect.bottom, work.bottom);

    HWND pane = child(main, L"TestRecorder", 1, 10, 20, 100, 80);
    HWND field = child(pane, L"TestEdit", 2, 5, 7, 40, 12);
    MoveWindow(pane, 12, 30, 120, 90, TRUE);
    RECT r;
    GetWindowRect(field, &r);
    EXPECT_EQ(r.left, work.left + 12 + 5);
    EXPECT_EQ(r.top, work.top + 30 + 7);
    EXPECT_EQ(r.right - r.left, 40);
    GetClientRect(pane, &r);
    EXPECT_EQ(r.right, 120);
    EXPECT_EQ(r.bottom, 90);
    POINT p{r.left, r.top};
    ClientToScreen(field, &p);
    ScreenToClient(pane, &p);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 7);
}

TEST_F(WindowTest, KeysFromKeybdEventTypeIntoTheFocusedFieldThroughTheLoop) {
    HWND main = top_level();
    HWND field = child(main, L"TestEdit", 1, 10, 40, 100, 20);
    HWND other = child(main, L"TestEdit", 2, 10, 70, 100, 20);
    SetFocus(field);
    ASSERT_EQ(GetFocus(), field);
    auto text = [](HWND h) { return static_cast<QLineEdit*>(platform::window::widget_of(h))->text(); };

    struct Step {
        BYTE vk;
        QString field_text;
    } steps[] = {{'5', "5"}, {VK_OEM_PERIOD, "5."}, {'2', "5.2"}, {VK_BACK, "5."}, {VK_OEM_MINUS, "5.-"}};
    for (const Step& s : steps) {
        // The keypad sends the release first and then the press.
        keybd_event(s.vk, 0, KEYEVENTF_KEYUP | KEYEVENTF_SILENT, 0);
        keybd_event(s.vk, 0, KEYEVENTF_SILENT, 0);
        window_test_hooks::run_until_idle();
        EXPECT_EQ(text(field), s.field_text);
    }
    keybd_event(VK_TAB, 0, KEYEVENTF_SILENT, 0);
    window_test_hooks::run_until_idle();
    EXPECT_EQ(GetFocus(), other);
    EXPECT_EQ(text(other), "");
}

// A window that paints itself in the colour kept in its extra bytes.
LRESULT colour_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongW(hwnd, 0)));
        RECT rc{0, 0, 20, 20};
        FillRect(dc, &rc, brush);
        EndPaint(hwnd, &ps);
        DeleteObject(brush);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

TEST_F(WindowTest, WhatAWindowPaintsShowsOnTheScreenAndAnInvalidatedWindowPaintsAgain) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = colour_proc;
    wc.cbWndExtra = 4;
    wc.lpszClassName = L"TestColour";
    RegisterClassW(&wc);
    HWND main = top_level();
    HWND square = keep(child(main, L"TestColour", 1, 30, 40, 20, 20));
    SetWindowLongW(square, 0, RGB(255, 0, 0));
    UpdateWindow(square);
    window_test_hooks::run_until_idle();

    auto colour_at_square = [&] {
        const QImage shot = window_test_hooks::screen_picture();
        const qreal scale = shot.width() / 240.0;
        RECT r;
        GetWindowRect(square, &r);
        return shot.pixelColor(static_cast<int>((r.left + 10) * scale), static_cast<int>((r.top + 10) * scale));
    };
    EXPECT_EQ(colour_at_square(), QColor(255, 0, 0));

    SetWindowLongW(square, 0, RGB(0, 0, 255));
    InvalidateRect(square, nullptr, TRUE);
    window_test_hooks::run_until_idle();
    EXPECT_EQ(colour_at_square(), QColor(0, 0, 255));
}

// A window wholly covered by its child shows the child; once the child is hidden the window
// itself paints and shows.
TEST_F(WindowTest, AWindowUnderItsChildPaintsWhenTheChildIsHidden) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = colour_proc;
    wc.cbWndExtra = 4;
    wc.lpszClassName = L"TestColour";
    RegisterClassW(&wc);
    HWND main = top_level();
    HWND under = keep(child(main, L"TestColour", 1, 30, 40, 20, 20));
    SetWindowLongW(under, 0, RGB(255, 0, 0));
    HWND cover = child(under, L"TestColour", 2, 0, 0, 20, 20);
    SetWindowLongW(cover, 0, RGB(0, 0, 255));
    UpdateWindow(under);
    UpdateWindow(cover);
    window_test_hooks::run_until_idle();

    auto colour_at = [&] {
        const QImage shot = window_test_hooks::screen_picture();
        const qreal scale = shot.width() / 240.0;
        RECT r;
        GetWindowRect(under, &r);
        return shot.pixelColor(static_cast<int>((r.left + 10) * scale), static_cast<int>((r.top + 10) * scale));
    };
    EXPECT_EQ(colour_at(), QColor(0, 0, 255));
    ShowWindow(cover, SW_HIDE);
    window_test_hooks::run_until_idle();
    EXPECT_EQ(colour_at(), QColor(255, 0, 0));
}

// A window that leaves its painting to the default procedure still shows its background: the
// default paint erases it with the class brush, as a dialog without a paint procedure shows its
// background colour.
TEST_F(WindowTest, AWindowThatDoesNotPaintItselfShowsItsClassBrush) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hbrBackground = CreateSolidBrush(RGB(0, 128, 0));
    wc.lpszClassName = L"TestUnpainted";
    RegisterClassW(&wc);
    HWND main = top_level();
    HWND square = keep(child(main, L"TestUnpainted", 1, 30, 40, 20, 20));
    UpdateWindow(square);
    window_test_hooks::run_until_idle();

    const QImage shot = window_test_hooks::screen_picture();
    const qreal scale = shot.width() / 240.0;
    RECT r;
    GetWindowRect(square, &r);
    EXPECT_EQ(shot.pixelColor(static_cast<int>((r.left + 10) * scale), static_cast<int>((r.top + 10) * scale)),
              QColor(0, 128, 0));
    DestroyWindow(square);
    UnregisterClassW(L"TestUnpainted", nullptr);
    DeleteObject(wc.hbrBackground);
}

// The program's main window closes its own way: WM_CLOSE posts WM_DESTROY to the window itself
// (it is not destroyed) and WM_DESTROY posts the quit message.
struct ClosingWindow {
    static inline std::vector<UINT> heard;
    static LRESULT proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_CLOSE) {
            heard.push_back(msg);
            PostMessageW(hwnd, WM_DESTROY, 0, 0);
            return 0;
        }
        if (msg == WM_DESTROY) {
            heard.push_back(msg);
            PostQuitMessage(0);
            return 0;
        }
        // Posted after the close box was used: ends the loop when the window was not asked.
        if (msg == WM_USER && heard.empty()) PostQuitMessage(1);
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
};

TEST_F(WindowTest, TheDesktopCloseBoxAsksTheActiveWindowWhichClosesItsOwnWay) {
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ClosingWindow::proc;
        wc.lpszClassName = L"TestClosingWindow";
        return RegisterClassW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    QWidget* screen = platform::window::device_screen_widget();
    struct Case {
        const char* name;
        bool enabled;  // false: a modal dialog has the window disabled
        std::vector<UINT> heard;
        WPARAM exit_code;
    };
    const Case cases[] = {
        {"the window is asked, posts its destruction to itself and ends the loop", true, {WM_CLOSE, WM_DESTROY}, 0},
        {"a disabled window is not asked", false, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND main = keep(CreateWindowExW(0, L"TestClosingWindow", L"Tallimo", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                         CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr));
        ASSERT_EQ(GetActiveWindow(), main);
        EnableWindow(main, c.enabled);
        ClosingWindow::heard.clear();

        screen->windowHandle()->close();
        PostMessageW(main, WM_USER, 0, 0);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);

        EXPECT_EQ(msg.wParam, c.exit_code);
        EXPECT_EQ(ClosingWindow::heard, c.heard);
        EXPECT_TRUE(screen->isVisible()) << "the screen stays while the program decides";
        EXPECT_TRUE(IsWindow(main)) << "nothing but the program destroys its window";
        DestroyWindow(main);
    }
}

TEST_F(WindowTest, SetForegroundWindowTakesTheHandleWithItsLowestBitSet) {
    HWND first = top_level(L"First");
    HWND second = top_level(L"Second");
    ASSERT_EQ(GetForegroundWindow(), second);
    EXPECT_TRUE(SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(first) | 1)));
    EXPECT_EQ(GetForegroundWindow(), first);
    EXPECT_EQ(GetActiveWindow(), first);
}

}  // namespace

namespace {

TEST_F(WindowTest, HidingAPaneWithTheFocusHandsTheFocusToItsParentAndNotToAnotherPanesField) {
    HWND main = top_level();
    HWND pane_a = child(main, L"TestRecorder", 1, 0, 0, 240, 200);
    HWND field_a = child(pane_a, L"TestEdit", 10, 10, 40, 100, 20);
    HWND pane_b = child(main, L"TestRecorder", 2, 0, 0, 240, 200);
    HWND field_b = child(pane_b, L"TestEdit", 20, 10, 40, 100, 20);
    SetFocus(field_a);
    ASSERT_EQ(GetFocus(), field_a);

    ShowWindow(pane_a, SW_HIDE);
    EXPECT_EQ(GetFocus(), main);
    EXPECT_NE(GetFocus(), field_b);

    SetFocus(field_b);
    DestroyWindow(pane_b);
    EXPECT_EQ(GetFocus(), main);
}

// Accelerators of the main loop: the program's table 3 (Ctrl+Q) works for keys the user presses
// while the loop waits, and sends the command to the top-level window that has the key, as the
// program's loop names its main window, also when the key is typed into a field inside it.
struct AcceleratorCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool in_field;
    std::vector<WPARAM> commands;
};

class AcceleratorTest : public WindowTest, public ::testing::WithParamInterface<AcceleratorCase> {};

TEST_P(AcceleratorTest, TheMainLoopsTableTurnsKeysIntoCommands) {
    const AcceleratorCase& c = GetParam();
    HWND main = top_level();
    HWND field = child(main, L"TestEdit", 7001, 10, 10, 100, 20);
    SetFocus(c.in_field ? field : main);
    HACCEL table = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(3));
    ASSERT_TRUE(table);
    PostMessageW(main, WM_USER, 0, 0);
    QTimer::singleShot(0, [&] {
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        PostQuitMessage(0);
    });
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        if (!TranslateAcceleratorW(main, table, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    std::vector<WPARAM> commands;
    for (const Seen& s : seen())
        if (s.hwnd == main && s.msg == WM_COMMAND) commands.push_back(s.wp);
    EXPECT_EQ(commands, c.commands);
}

INSTANTIATE_TEST_SUITE_P(
    Table3, AcceleratorTest,
    ::testing::Values(AcceleratorCase{"ctrl_q_is_exit", Qt::Key_Q, Qt::ControlModifier, false, {MAKEWPARAM(40005, 1)}},
                      AcceleratorCase{"ctrl_q_in_a_field_is_exit", Qt::Key_Q, Qt::ControlModifier, true,
                                      {MAKEWPARAM(40005, 1)}},
                      AcceleratorCase{"ctrl_a_is_left_to_the_field", Qt::Key_A, Qt::ControlModifier, true, {}},
                      AcceleratorCase{"plain_q_is_typing", Qt::Key_Q, Qt::NoModifier, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The end of the desktop session asks every top-level window; one that refuses keeps it going,
// and a window that leaves the question to the default handling agrees.
LRESULT refusing_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_QUERYENDSESSION) {
        seen().push_back({hwnd, msg, wp, lp});
        return FALSE;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

TEST_F(WindowTest, TheSessionEndsOnlyWhenEveryWindowAgrees) {
    HWND agreeing = top_level(L"Agrees");
    EXPECT_TRUE(platform::window::ask_windows_to_end_session());
    WNDCLASSW refusing{};
    refusing.lpfnWndProc = refusing_proc;
    refusing.lpszClassName = L"TestRefusesSessionEnd";
    RegisterClassW(&refusing);
    HWND refuses = keep(CreateWindowExW(0, L"TestRefusesSessionEnd", L"Refuses", WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                        nullptr, nullptr, nullptr));
    child(refuses, L"TestRecorder", 1, 0, 0, 10, 10);
    EXPECT_FALSE(platform::window::ask_windows_to_end_session());
    EXPECT_EQ(seen_messages(refuses), std::vector<UINT>{WM_QUERYENDSESSION});
    EXPECT_TRUE(IsWindow(agreeing) && IsWindow(refuses)) << "asking destroys nothing";
}

// The session's end itself, the session manager's order to quit or the signal of a logout or a
// closed terminal, tells every top-level window and ends the program with exit code 0. Each end
// runs in a fresh process.
LRESULT ending_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_ENDSESSION && wp) std::fputs("told of the end\n", stderr);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

void end_session_by(const std::function<void()>& ending) {
    WNDCLASSW ends{};
    ends.lpfnWndProc = ending_proc;
    ends.lpszClassName = L"TestToldOfSessionEnd";
    RegisterClassW(&ends);
    CreateWindowExW(0, L"TestToldOfSessionEnd", L"Told", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ending();
    for (int round = 0; round < 500; ++round) QTest::qWait(10);
}

TEST_F(WindowTest, TheSessionsEndTellsEveryWindowAndEndsTheProgramWithExitCodeZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(end_session_by([] {
                    QEvent quit(QEvent::Quit);
                    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
                }),
                ::testing::ExitedWithCode(0), "told of the end");
    for (const int signal : {SIGTERM, SIGHUP})
        EXPECT_EXIT(end_session_by([signal] { std::raise(signal); }), ::testing::ExitedWithCode(0), "told of the end")
            << signal;
}

}  // namespace
