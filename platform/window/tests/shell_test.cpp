// The Pocket PC shell on the device screen: the soft-key bar from the program's menu-bar
// resources, its drop-down menus and plain keys, full-screen dialogs with the "ok" button, the
// context gesture.
#include "platform/resources/menu.h"
#include "platform/resources/resource_image.h"
#include "platform/window/device_screen.h"
#include "platform/window/tests/template_builder.h"
#include "platform/window/tests/window_test_support.h"
#include "resources/resource.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace window_tests;

namespace {

class ShellTest : public WindowTest {
protected:
    HWND make_bar(HWND parent, UINT id) {
        SHMENUBARINFO info{};
        info.cbSize = 36;  // the size the program passes, from the handheld's layout
        info.hwndParent = parent;
        info.nToolBarId = id;
        info.hInstRes = GetModuleHandleW(nullptr);
        if (!SHCreateMenuBar(&info)) return nullptr;
        return info.hwndMB;
    }
    static QList<QPushButton*> keys(HWND bar) {
        return platform::window::widget_of(bar)->findChildren<QPushButton*>();
    }
};

struct BarCase {
    const char* name;
    UINT bar;
    std::vector<QString> labels;
};

class SoftKeyBarTest : public ShellTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(SoftKeyBarTest, TheBarSitsAtTheFootOfTheScreenWithItsLabelsAndAnswersForItsPopups) {
    const BarCase& c = GetParam();
    HWND main = top_level(L"Tallimo");
    HWND bar = make_bar(main, c.bar);
    ASSERT_TRUE(bar);
    RECT r;
    GetWindowRect(bar, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 240);
    EXPECT_EQ(r.bottom, 320);
    EXPECT_EQ(r.bottom - r.top, 26);
    std::vector<QString> labels;
    for (QPushButton* key : keys(bar)) labels.push_back(key->text());
    EXPECT_EQ(labels, c.labels);
    EXPECT_TRUE(platform::window::widget_of(bar)->isVisible());

    // The main window finds its two menus through the bar, as it does at start.
    TBBUTTONINFOW info{};
    info.cbSize = 32;
    info.dwMask = TBIF_LPARAM;
    EXPECT_EQ(SendMessageW(bar, TB_GETBUTTONINFOW, IDM_CALCULATION_KEY, reinterpret_cast<LPARAM>(&info)), 1);
    HMENU calculation = reinterpret_cast<HMENU>(info.lParam);
    EXPECT_EQ(GetMenuItemID(calculation, 0), 40045u) << "Summary calculation";
    EXPECT_EQ(SendMessageW(bar, TB_GETBUTTONINFOW, IDM_MENU_KEY, reinterpret_cast<LPARAM>(&info)), 0);
    EXPECT_EQ(GetMenuItemID(reinterpret_cast<HMENU>(info.lParam), 0), 40011u) << "New";
    EXPECT_EQ(SendMessageW(bar, TB_GETBUTTONINFOW, 12345, reinterpret_cast<LPARAM>(&info)), -1);
}

INSTANTIATE_TEST_SUITE_P(Languages, SoftKeyBarTest,
                         ::testing::Values(BarCase{"english", IDR_MAIN_MENUBAR, {"Menu", "Calculation"}},
                                           BarCase{"russian", IDR_MAIN_MENUBAR + 1000, {"Меню", "Расчет"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, ADropDownKeyOpensItsMenuAndTheChoiceReachesTheBarsWindow) {
    HWND main = top_level(L"Tallimo");
    HWND bar = make_bar(main, IDR_MAIN_MENUBAR);
    ASSERT_TRUE(bar);
    HWND field = child(main, L"TestRecorder", 3, 10, 40, 100, 20);
    SetFocus(field);
    ASSERT_EQ(GetFocus(), field);
    seen().clear();
    bool menu_seen = false;
    std::vector<UINT> field_messages_with_menu_up;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        menu_seen = true;
        field_messages_with_menu_up = seen_messages(field);
        for (QAction* a : menu->actions())
            if (a->data().toUInt() == 40020)  // "Simple calculation"
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    });
    QTest::mouseClick(keys(bar).at(1), Qt::LeftButton);
    window_test_hooks::run_until_idle();

    EXPECT_TRUE(menu_seen);
    std::vector<WPARAM> commands;
    bool popup_prepared = false;
    for (const Seen& s : seen()) {
        if (s.hwnd == main && s.msg == WM_COMMAND) commands.push_back(s.wp);
        if (s.hwnd == main && s.msg == WM_INITMENUPOPUP) popup_prepared = commands.empty();
    }
    EXPECT_TRUE(popup_prepared) << "the menu is prepared before it drops";
    EXPECT_EQ(commands, std::vector<WPARAM>{40020});
    EXPECT_EQ(field_messages_with_menu_up, std::vector<UINT>{}) << "the menu leaves the focus in the field";
    EXPECT_EQ(GetFocus(), field);
}

// One key of a typed sequence: its key, its modifiers and the text it types.
struct Key {
    int key;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    QString text = {};
    QTest::KeyAction action = QTest::KeyAction::Click;  // or only its press, or only its release
};

// Types the keys one after another into what has the keyboard: an open menu, else the focus.
// Each key is typed from a timer, as a menu that a key opens runs a loop of its own.
void type_keys(const std::vector<Key>& keys, std::size_t from = 0) {
    if (from >= keys.size()) return;
    QTimer::singleShot(20, [keys, from] { type_keys(keys, from + 1); });
    QWidget* to = QApplication::activePopupWidget();
    if (!to) to = QApplication::focusWidget();
    if (!to) to = platform::window::device_screen_widget();
    const Key& k = keys[from];
    QTest::sendKeyEvent(k.action, to, static_cast<Qt::Key>(k.key), k.text, k.mods);
}

struct SoftKeyCase {
    const char* name;
    UINT bar;
    std::vector<Key> keys;
    std::vector<LPARAM> menus_dropped;  // the soft keys whose menus were prepared, in order
    std::vector<WPARAM> commands;       // what reached the bar's window
};

class SoftKeyKeyboardTest : public ShellTest, public ::testing::WithParamInterface<SoftKeyCase> {};

// The soft keys by keyboard alone, with the focus in a field that never hears the keys of the
// shell and has the focus again afterwards: the menus the keys drop, in order, and the command
// chosen.
TEST_P(SoftKeyKeyboardTest, TheSoftKeysAndTheirMenusAnswerTheKeyboard) {
    const SoftKeyCase& c = GetParam();
    HWND main = top_level(L"Tallimo");
    ASSERT_TRUE(make_bar(main, c.bar));
    HWND field = child(main, L"TestRecorder", 3, 10, 40, 100, 20);
    SetFocus(field);
    seen().clear();
    type_keys(c.keys);
    window_test_hooks::run_until_idle();
    QTest::qWait(20 * static_cast<int>(c.keys.size()) + 60);
    window_test_hooks::run_until_idle();

    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu is left open";
    std::vector<LPARAM> dropped;
    std::vector<WPARAM> commands;
    for (const Seen& s : seen()) {
        if (s.hwnd == main && s.msg == WM_INITMENUPOPUP) dropped.push_back(s.lp);
        if (s.hwnd == main && s.msg == WM_COMMAND) commands.push_back(s.wp);
        if (s.hwnd == field && (s.msg == WM_KEYDOWN || s.msg == WM_CHAR)) ADD_FAILURE() << "the field heard key " << s.wp;
    }
    EXPECT_EQ(dropped, c.menus_dropped);
    EXPECT_EQ(commands, c.commands);
    EXPECT_EQ(GetFocus(), field);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SoftKeyKeyboardTest,
    ::testing::Values(
        SoftKeyCase{"F1_drops_the_left_menu_with_its_first_item_lit", IDR_MAIN_MENUBAR,
                    {{Qt::Key_F1}, {Qt::Key_Return}}, {0}, {40011}},
        SoftKeyCase{"F2_drops_the_right_menu_and_Down_moves_on", IDR_MAIN_MENUBAR,
                    {{Qt::Key_F2}, {Qt::Key_Down}, {Qt::Key_Return}}, {1}, {40020}},
        SoftKeyCase{"F10_opens_the_left_menu", IDR_MAIN_MENUBAR, {{Qt::Key_F10}, {Qt::Key_Down}, {Qt::Key_Return}},
                    {0}, {40042}},
        SoftKeyCase{"Alt_alone_opens_the_left_menu", IDR_MAIN_MENUBAR,
                    {{Qt::Key_Alt, Qt::AltModifier}, {Qt::Key_Down}, {Qt::Key_Return}}, {0}, {40042}},
        SoftKeyCase{"Alt_held_with_a_soft_key_presses_nothing_more", IDR_MAIN_MENUBAR,
                    {{Qt::Key_Alt, Qt::AltModifier, {}, QTest::KeyAction::Press}, {Qt::Key_Alt, Qt::AltModifier, {}, QTest::KeyAction::Press},
                     {Qt::Key_F2}, {Qt::Key_Escape}, {Qt::Key_Alt, Qt::NoModifier, {}, QTest::KeyAction::Release}},
                    {1}, {}},
        SoftKeyCase{"the_Menu_key_opens_the_left_menu", IDR_MAIN_MENUBAR, {{Qt::Key_Menu}, {Qt::Key_Return}}, {0},
                    {40011}},
        SoftKeyCase{"Right_goes_on_to_the_right_menu", IDR_MAIN_MENUBAR,
                    {{Qt::Key_F1}, {Qt::Key_Right}, {Qt::Key_Return}}, {0, 1}, {40045}},
        SoftKeyCase{"Left_goes_round_to_the_left_menu", IDR_MAIN_MENUBAR,
                    {{Qt::Key_F2}, {Qt::Key_Left}, {Qt::Key_Return}}, {1, 0}, {40011}},
        SoftKeyCase{"F2_in_the_left_menu_opens_the_right_one", IDR_MAIN_MENUBAR,
                    {{Qt::Key_F1}, {Qt::Key_F2}, {Qt::Key_Return}}, {0, 1}, {40045}},
        SoftKeyCase{"a_soft_keys_own_key_closes_its_menu", IDR_MAIN_MENUBAR, {{Qt::Key_F2}, {Qt::Key_F2}}, {1}, {}},
        SoftKeyCase{"Escape_closes_without_a_command", IDR_MAIN_MENUBAR, {{Qt::Key_F1}, {Qt::Key_Escape}}, {0}, {}},
        SoftKeyCase{"Alt_and_the_underlined_letter_choose", IDR_MAIN_MENUBAR,
                    {{Qt::Key_F1}, {Qt::Key_A, Qt::AltModifier, "a"}}, {0}, {40013}},
        SoftKeyCase{"a_letter_opens_its_submenu_and_Left_closes_it_again", IDR_MAIN_MENUBAR,
                    {{Qt::Key_F1}, {Qt::Key_L, Qt::AltModifier, "l"}, {Qt::Key_Left}, {Qt::Key_X, Qt::AltModifier, "x"}},
                    {0}, {40005}},
        SoftKeyCase{"Right_in_a_submenu_goes_on_to_the_right_menu", IDR_MAIN_MENUBAR,
                    {{Qt::Key_F1}, {Qt::Key_L, Qt::AltModifier, "l"}, {Qt::Key_Right}, {Qt::Key_Return}}, {0, 1},
                    {40045}},
        SoftKeyCase{"Russian_letters_choose_in_the_Russian_menu", IDR_MAIN_MENUBAR + 1000,
                    {{Qt::Key_F1}, {Qt::Key_unknown, Qt::AltModifier, QString::fromUtf8("к")}}, {0}, {40013}},
        SoftKeyCase{"F1_presses_a_plain_soft_key", IDR_MENUBAR_OK_CANCEL, {{Qt::Key_F1}}, {}, {IDOK}},
        SoftKeyCase{"F2_presses_the_right_plain_soft_key", IDR_MENUBAR_OK_CANCEL, {{Qt::Key_F2}}, {}, {IDCANCEL}},
        SoftKeyCase{"F10_does_nothing_on_a_bar_without_menus", IDR_MENUBAR_OK_CANCEL, {{Qt::Key_F10}}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Alt with a letter outside the menus opens no menu: the letter goes to the window with the
// focus, as a dialog's underlined letters need.
TEST_F(ShellTest, AltWithALetterOpensNoMenu) {
    HWND main = top_level(L"Tallimo");
    ASSERT_TRUE(make_bar(main, IDR_MAIN_MENUBAR));
    HWND field = child(main, L"TestRecorder", 3, 10, 40, 100, 20);
    SetFocus(field);
    seen().clear();
    type_keys({{Qt::Key_Alt, Qt::AltModifier, {}, QTest::KeyAction::Press}, {Qt::Key_N, Qt::AltModifier, "n"},
               {Qt::Key_Alt, Qt::NoModifier, {}, QTest::KeyAction::Release}});
    QTest::qWait(100);
    window_test_hooks::run_until_idle();
    bool letter_heard = false;
    for (const Seen& s : seen()) {
        EXPECT_FALSE(s.hwnd == main && s.msg == WM_INITMENUPOPUP) << "a menu dropped";
        letter_heard = letter_heard || (s.hwnd == field && s.msg == WM_KEYDOWN && s.wp == 'N');
    }
    EXPECT_TRUE(letter_heard);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// A dialog made full-screen with the Done button, and its soft keys from the menu-bar resource.
void make_full_screen(HWND dialog, UINT menu_bar_id) {
    SHINITDLGINFO init{SHIDIM_FLAGS, dialog, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
    SHInitDialog(&init);
    SHMENUBARINFO bar{};
    bar.cbSize = 36;
    bar.hwndParent = dialog;
    bar.nToolBarId = menu_bar_id;
    bar.hInstRes = GetModuleHandleW(nullptr);
    SHCreateMenuBar(&bar);
}

// A full-screen dialog with the Done button, its "OK" / "Cancel" soft keys and the title strip.
HWND shown_dialog = nullptr;
std::vector<int> dialog_commands;
INT_PTR full_screen_proc(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
    if (msg == WM_INITDIALOG) {
        shown_dialog = dialog;
        make_full_screen(dialog, IDR_MENUBAR_OK_CANCEL);
        return TRUE;
    }
    if (msg == WM_COMMAND) {
        dialog_commands.push_back(LOWORD(wp));
        if (dialog_commands.size() == 2) EndDialog(dialog, LOWORD(wp));
        return TRUE;
    }
    return FALSE;
}

TEST_F(ShellTest, AFullScreenDialogCoversTheWorkAreaAboveItsBarAndItsOkAndSoftKeysSendCommands) {
    HWND main = top_level(L"Tallimo");
    shown_dialog = nullptr;
    dialog_commands.clear();
    QRect dialog_rect;
    QString strip_title;
    QTimer::singleShot(0, [&] {
        RECT r;
        GetWindowRect(shown_dialog, &r);
        dialog_rect = QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
        QWidget* screen = platform::window::widget_of(shown_dialog)->window();
        for (QLabel* label : screen->findChildren<QLabel*>())
            if (label->text() == "Days") strip_title = label->text();
        QToolButton* ok = nullptr;
        for (QToolButton* b : screen->findChildren<QToolButton*>())
            if (b->text() == "ok" && b->isVisible()) ok = b;
        ASSERT_TRUE(ok) << "the title strip shows ok for a dialog made with the Done button";
        QTest::mouseClick(ok, Qt::LeftButton);
        HWND bar = nullptr;
        for (HWND top = GetWindow(shown_dialog, GW_HWNDFIRST); top; top = GetWindow(top, GW_HWNDNEXT))
            if (GetWindow(top, GW_OWNER) == shown_dialog) bar = top;
        ASSERT_TRUE(bar);
        QTest::mouseClick(platform::window::widget_of(bar)->findChildren<QPushButton*>().at(1), Qt::LeftButton);
    });
    const auto bytes = TemplateBuilder::build(DialogLayout{false, WS_POPUP | DS_SETFONT, L"Days", 0, 0, 100, 60, {}});
    const INT_PTR result = DialogBoxIndirectParamW(nullptr, TemplateBuilder::as_template(bytes), main, full_screen_proc, 0);

    EXPECT_EQ(dialog_rect, QRect(0, 26, 240, 320 - 26 - 26));
    EXPECT_EQ(strip_title, "Days");
    EXPECT_EQ(dialog_commands, (std::vector<int>{IDOK, IDCANCEL})) << "the ok button, then the Cancel soft key";
    EXPECT_EQ(result, IDCANCEL);
}

// The program builds its whole screen inside the main window's WM_CREATE: the soft-key bar, its
// two menus asked from the bar, the window moved onto the work area, and the first pane, a child
// dialog that fills its parent and brings itself forward. Only then is the window shown.
struct StartUp {
    bool bar_made = false;
    HMENU calculation_menu = nullptr;
    HMENU file_menu = nullptr;
    HWND pane = nullptr;
} start_up;

INT_PTR pane_proc(HWND pane, UINT msg, WPARAM, LPARAM) {
    if (msg != WM_INITDIALOG) return FALSE;
    RECT parent{};
    GetWindowRect(GetParent(pane), &parent);
    MoveWindow(pane, 0, 0, parent.right - parent.left, parent.bottom - parent.top, FALSE);
    SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<ULONG_PTR>(pane) | 1));
    return TRUE;
}

LRESULT main_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_CREATE) return DefWindowProcW(hwnd, msg, wp, lp);
    SHMENUBARINFO bar{};
    bar.cbSize = 36;
    bar.hwndParent = hwnd;
    bar.nToolBarId = IDR_MAIN_MENUBAR;
    bar.hInstRes = GetModuleHandleW(nullptr);
    start_up.bar_made = SHCreateMenuBar(&bar);
    for (auto [key, menu] : {std::pair{IDM_CALCULATION_KEY, &start_up.calculation_menu}, {IDM_MENU_KEY, &start_up.file_menu}}) {
        TBBUTTONINFO info{};
        info.cbSize = 32;
        info.dwMask = TBIF_LPARAM;
        SendMessageW(bar.hwndMB, TB_GETBUTTONINFO, key, reinterpret_cast<LPARAM>(&info));
        *menu = reinterpret_cast<HMENU>(info.lParam);
    }
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    MoveWindow(hwnd, area.left, area.top, area.right - area.left, area.bottom - area.top, FALSE);
    static const auto pane_template =
        TemplateBuilder::build(DialogLayout{false, WS_CHILD | DS_SETFONT, L"", 0, 0, 160, 160, {}});
    start_up.pane = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), TemplateBuilder::as_template(pane_template),
                                               hwnd, pane_proc, 0);
    ShowWindow(start_up.pane, SW_SHOW);
    return 0;
}

TEST_F(ShellTest, TheScreenBuiltInsideWmCreateShowsWhenTheMainWindowIsShown) {
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = main_proc;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
        wc.lpszClassName = L"TestStartUpMain";
        return RegisterClassW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    start_up = StartUp{};
    HWND main = keep(CreateWindowExW(0, L"TestStartUpMain", L"Tallimo", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(main);
    ShowWindow(main, SW_SHOWNORMAL);
    UpdateWindow(main);
    window_test_hooks::run_until_idle();

    EXPECT_TRUE(start_up.bar_made);
    EXPECT_EQ(GetMenuItemID(start_up.calculation_menu, 0), 40045u) << "Summary calculation";
    EXPECT_EQ(GetMenuItemID(start_up.file_menu, 0), 40011u) << "New";
    auto rect_of = [](HWND h) {
        RECT r{};
        GetWindowRect(h, &r);
        return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
    };
    EXPECT_EQ(rect_of(main), QRect(0, 26, 240, 320 - 26)) << "the work area, the soft keys' place included";
    EXPECT_EQ(rect_of(start_up.pane), rect_of(main)) << "the pane fills its parent";
    EXPECT_TRUE(IsWindowVisible(start_up.pane));
    EXPECT_TRUE(platform::window::widget_of(start_up.pane)->isVisible());
    EXPECT_EQ(GetForegroundWindow(), main);
    HWND bar = nullptr;
    for (HWND top = GetWindow(main, GW_HWNDFIRST); top; top = GetWindow(top, GW_HWNDNEXT))
        if (GetWindow(top, GW_OWNER) == main) bar = top;
    ASSERT_TRUE(bar);
    EXPECT_TRUE(platform::window::widget_of(bar)->isVisible()) << "the soft keys show over the main window";
    EXPECT_EQ(rect_of(bar), QRect(0, 320 - 26, 240, 26));
}

// A full-screen dialog opened from another (the state tax from the calculation result): while
// the inner one runs it has the title strip and the soft keys and the outer one is disabled;
// once it ends, all of that is the outer one's again.
struct ScreenState {
    QString title;
    bool own_bar_shown = false;
    bool owner_enabled = true;
    bool active = false;
    bool operator==(const ScreenState&) const = default;
};
void PrintTo(const ScreenState& s, std::ostream* out) {
    *out << s.title.toStdString() << (s.own_bar_shown ? ", own bar" : ", no bar") << (s.owner_enabled ? ", owner enabled" : "")
         << (s.active ? ", active" : "");
}

struct NestedRun {
    HWND outer = nullptr;
    ScreenState inner_up, after_inner;
} nested;

ScreenState screen_state(HWND dialog, HWND owner) {
    ScreenState state;
    QWidget* screen = platform::window::device_screen_widget();
    for (QLabel* label : screen->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty()) state.title = label->text();
    for (HWND top = GetWindow(dialog, GW_HWNDFIRST); top; top = GetWindow(top, GW_HWNDNEXT))
        if (GetWindow(top, GW_OWNER) == dialog && platform::window::widget_of(top)->isVisible()) state.own_bar_shown = true;
    state.owner_enabled = IsWindowEnabled(owner);
    state.active = GetActiveWindow() == dialog;
    return state;
}

INT_PTR inner_proc(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
    if (msg == WM_INITDIALOG) {
        make_full_screen(dialog, IDR_MENUBAR_OK);
        PostMessageW(dialog, WM_APP, 0, 0);
        return TRUE;
    }
    if (msg == WM_APP) {
        nested.inner_up = screen_state(dialog, nested.outer);
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    if (msg == WM_COMMAND && LOWORD(wp) == IDOK) {
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    return FALSE;
}

INT_PTR outer_proc(HWND dialog, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_INITDIALOG) {
        nested.outer = dialog;
        make_full_screen(dialog, IDR_MENUBAR_OK);
        PostMessageW(dialog, WM_APP, 0, 0);
        return TRUE;
    }
    if (msg == WM_APP) {
        static const auto inner = TemplateBuilder::build(DialogLayout{false, WS_POPUP | DS_SETFONT, L"State tax", 0, 0, 100, 60, {}});
        DialogBoxIndirectParamW(nullptr, TemplateBuilder::as_template(inner), dialog, inner_proc, 0);
        window_test_hooks::run_until_idle();
        nested.after_inner = screen_state(dialog, GetWindow(dialog, GW_OWNER));
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    return msg == WM_COMMAND;
}

TEST_F(ShellTest, AFullScreenDialogOverAnotherTakesTheScreenAndGivesItBack) {
    HWND main = top_level(L"Tallimo");
    nested = NestedRun{};
    const auto outer = TemplateBuilder::build(DialogLayout{false, WS_POPUP | DS_SETFONT, L"Calc result", 0, 0, 100, 60, {}});
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, TemplateBuilder::as_template(outer), main, outer_proc, 0), IDOK);
    EXPECT_EQ(nested.inner_up, (ScreenState{"State tax", true, false, true}));
    EXPECT_EQ(nested.after_inner, (ScreenState{"Calc result", true, false, true})) << "the main window stays disabled";
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(GetActiveWindow(), main);
}

// The context gesture, asked for while the tap is being handled.
DWORD gesture_answer = 0xFFFF;
LRESULT gesture_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_LBUTTONDOWN) {
        SHRGINFO info{20, hwnd, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, SHRG_RETURNCMD};
        gesture_answer = SHRecognizeGesture(&info);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

TEST_F(ShellTest, TheRightButtonIsTheContextGestureAndAPlainTapIsNot) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = gesture_proc;
    wc.lpszClassName = L"TestGesture";
    RegisterClassW(&wc);
    HWND main = top_level();
    HWND area = child(main, L"TestGesture", 1, 10, 40, 100, 100);
    struct Row {
        Qt::MouseButton button;
        DWORD expected;
    } rows[] = {{Qt::RightButton, GN_CONTEXTMENU}, {Qt::LeftButton, 0}};
    for (const Row& r : rows) {
        gesture_answer = 0xFFFF;
        QTest::mouseClick(platform::window::widget_of(area), r.button, {}, QPoint(20, 20));
        EXPECT_EQ(gesture_answer, r.expected) << r.button;
    }
}

}  // namespace

namespace {

// The program's Copy/Paste menu on a field: a subclass asks for the gesture on the press and
// drops a menu; the field keeps the focus throughout and hears the chosen command.
WNDPROC edit_default = nullptr;
std::vector<UINT> field_commands;
LRESULT edit_menu_proc(HWND field, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_LBUTTONDOWN) {
        SHRGINFO info{20, field, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, SHRG_RETURNCMD};
        if (SHRecognizeGesture(&info) != GN_CONTEXTMENU) return CallWindowProcW(edit_default, field, msg, wp, lp);
        HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, 40042, L"Copy");
        AppendMenuW(menu, MF_STRING, 40043, L"Paste");
        POINT p = info.ptDown;
        ClientToScreen(field, &p);
        TrackPopupMenuEx(menu, 0, p.x, p.y, field, nullptr);
        DestroyMenu(menu);
        return 0;
    }
    if (msg == WM_COMMAND) field_commands.push_back(LOWORD(wp));
    return CallWindowProcW(edit_default, field, msg, wp, lp);
}

std::vector<std::pair<int, int>> field_notes;
INT_PTR note_proc(HWND, UINT msg, WPARAM wp, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_COMMAND) field_notes.emplace_back(LOWORD(wp), HIWORD(wp));
    return FALSE;
}

TEST_F(ShellTest, TheContextMenuOfAFieldLeavesItTheFocusAndItsChoiceReachesTheField) {
    HWND main = top_level(L"Tallimo");
    const auto bytes = TemplateBuilder::build(DialogLayout{
        false, WS_CHILD | WS_VISIBLE | DS_SETFONT, L"", 0, 0, 160, 100,
        {{L"", 0x81, L"12.5", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 20, 60, 12, 1001},
         {L"", 0x81, L"", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 40, 60, 12, 1002}}});
    HWND dialog = CreateDialogIndirectParamW(nullptr, TemplateBuilder::as_template(bytes), main, note_proc, 0);
    ASSERT_TRUE(dialog);
    HWND field = GetDlgItem(dialog, 1002);
    edit_default = reinterpret_cast<WNDPROC>(SetWindowLongW(field, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(edit_menu_proc)));
    SetFocus(field);
    window_test_hooks::run_until_idle();
    field_notes.clear();
    field_commands.clear();

    std::vector<std::pair<int, int>> notes_with_menu_up;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        notes_with_menu_up = field_notes;
        for (QAction* a : menu->actions())
            if (a->data().toUInt() == 40043) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    });
    // The desktop's right button is the handheld's tap-and-hold.
    QTest::mouseClick(platform::window::widget_of(field), Qt::RightButton, {}, QPoint(5, 5));
    window_test_hooks::run_until_idle();

    EXPECT_EQ(notes_with_menu_up, (std::vector<std::pair<int, int>>{})) << "no EN_KILLFOCUS / EN_SETFOCUS";
    EXPECT_EQ(field_commands, std::vector<UINT>{40043});
    EXPECT_EQ(GetFocus(), field);
    DestroyWindow(dialog);
}

}  // namespace

namespace {

struct InitCase {
    const char* name;
    DWORD flags;
    QRect expected;  // on the screen
    bool ok_shown;
};

DWORD init_flags = 0;
INT_PTR init_proc(HWND dialog, UINT msg, WPARAM, LPARAM) {
    if (msg != WM_INITDIALOG) return FALSE;
    SHINITDLGINFO init{SHIDIM_FLAGS, dialog, init_flags};
    SHInitDialog(&init);
    return TRUE;
}

class InitDialogTest : public ShellTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(InitDialogTest, TheFlagsSizeTheDialogAndDecideTheOkButton) {
    const InitCase& c = GetParam();
    HWND main = top_level(L"Tallimo");
    init_flags = c.flags;
    const auto bytes = TemplateBuilder::build(DialogLayout{false, WS_POPUP | WS_VISIBLE | DS_SETFONT, L"Rates", 10, 40, 100, 60, {}});
    HWND dialog = CreateDialogIndirectParamW(nullptr, TemplateBuilder::as_template(bytes), main, init_proc, 0);
    ASSERT_TRUE(dialog);
    RECT r;
    GetWindowRect(dialog, &r);
    EXPECT_EQ(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)), c.expected);
    bool ok_shown = false;
    for (QToolButton* b : platform::window::widget_of(dialog)->window()->findChildren<QToolButton*>())
        if (b->text() == "ok" && b->isVisible()) ok_shown = true;
    EXPECT_EQ(ok_shown, c.ok_shown);
    DestroyWindow(dialog);
    window_test_hooks::run_until_idle();
}

INSTANTIATE_TEST_SUITE_P(
    Flags, InitDialogTest,
    ::testing::Values(
        InitCase{"done_full_screen_above_the_bar", SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN,
                 QRect(0, 26, 240, 268), true},
        InitCase{"full_screen_without_bar", SHIDIF_FULLSCREENNOMENUBAR, QRect(0, 26, 240, 294), false},
        InitCase{"template_size_kept", SHIDIF_SIPDOWN, QRect(15, 26 + 65, 150, 98), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
