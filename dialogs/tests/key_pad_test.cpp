// The keypad over a pane with two number fields, tapped with the pen as a user taps it: the keys
// it types into the focused field, its pressed look, the drag bar, the close key, and that the
// focus never leaves the field.
#include "dialogs/key_pad.h"
#include "dialogs/tests/pane_test_support.h"
#include "platform/window/tests/template_builder.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using pane_tests::tap;

// The ordinal by which a dialog template names the system's edit class.
constexpr WORD kEditClass = 0x0081;
constexpr int kFirst = 1001;
constexpr int kSecond = 1002;
// The grid starts at (1, 9) with cells of 28 x 19. Four columns and the close key beside them give
// 1 + 5 * 28 = 141, four rows give 9 + 4 * 19 = 85.
constexpr int kPadWidth = 141, kPadHeight = 85;

// The middle of the key in row i, column j of the grid, and a point inside it clear of its face.
QPoint key_centre(int row, int column) { return {1 + 28 * column + 13, 9 + 19 * row + 9}; }
// For row 1, column 1 the cell starts at (29, 28), so this point is (33, 31) and the centre (42,
// 37).
QPoint key_corner(int row, int column) { return {1 + 28 * column + 4, 9 + 19 * row + 3}; }
// The close key is as large as the others, right of the grid's first row.
const QPoint kCloseKey{126, 18};

// What the pane's fields hear and what the first field receives as keys.
std::vector<std::string>& notes() {
    // One list for both window procedures below, so keys and focus changes stay in the order they
    // happened. It outlives a single test, hence the clearing in SetUp.
    static std::vector<std::string> n;
    return n;
}

// WM_COMMAND has the control's id in the low word and the notification in the high word, so the
// first field losing the focus is noted as "1001 kill focus".
INT_PTR pane_proc(HWND, UINT msg, WPARAM wp, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_COMMAND && (HIWORD(wp) == EN_SETFOCUS || HIWORD(wp) == EN_KILLFOCUS))
        notes().push_back(std::to_string(LOWORD(wp)) + (HIWORD(wp) == EN_SETFOCUS ? " set focus" : " kill focus"));
    return FALSE;
}

// The edit control's own procedure, saved when the first field is subclassed. The recording
// procedure needs it to pass messages on.
WNDPROC g_edit_proc = nullptr;
// Notes the virtual key code of each press and release, such as "down 53" for the 5, then lets the
// edit control handle the message so that the field still changes.
LRESULT recording_edit_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_KEYDOWN || msg == WM_KEYUP)
        notes().push_back((msg == WM_KEYDOWN ? "down " : "up ") + std::to_string(wp));
    return CallWindowProcW(g_edit_proc, hwnd, msg, wp, lp);
}

class KeyPadTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_current_language(0);  // the point key's face and key follow the running language
        frame_ = pane_tests::make_frame();
        using window_tests::ItemLayout;
        // ES_AUTOHSCROLL lets the text grow beyond the visible width, and WS_TABSTOP is what lets
        // the keypad's tab key reach the second field.
        const DWORD field_style = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
        template_ = window_tests::TemplateBuilder::build(window_tests::DialogLayout{
            false, WS_CHILD | WS_VISIBLE | DS_SETFONT, L"", 0, 0, 150, 150,
            {ItemLayout{L"", kEditClass, L"", field_style, 10, 10, 60, 12, kFirst},
             ItemLayout{L"", kEditClass, L"", field_style, 10, 30, 60, 12, kSecond}}});
        pane_ = CreateDialogIndirectParamW(nullptr, window_tests::TemplateBuilder::as_template(template_), frame_,
                                           pane_proc, 0);
        ASSERT_TRUE(pane_);
        // Only the first field is recorded. SetWindowLongW returns the previous procedure, which
        // is kept for forwarding.
        g_edit_proc = reinterpret_cast<WNDPROC>(
            SetWindowLongW(field(kFirst), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(recording_edit_proc)));
        // Focusing the first field itself causes notes. They are delivered and cleared here, so a
        // test sees only what its own taps bring about.
        SetFocus(field(kFirst));
        window_test_hooks::run_until_idle();
        notes().clear();
    }
    void TearDown() override {
        // The pane is a child of the frame and is destroyed with it, as is a keypad window in the
        // pane.
        DestroyWindow(frame_);
        window_test_hooks::run_until_idle();
    }

    HWND field(int id) const { return GetDlgItem(pane_, id); }
    std::wstring text_of(int id) const {
        wchar_t text[64];
        GetWindowTextW(field(id), text, 64);
        return text;
    }
    // Gives the keypad's corner in the pane's client coordinates, the same ones show_at takes, so
    // both can be compared directly.
    POINT pad_corner(const KeyPad& pad) const {
        RECT at;
        GetWindowRect(pad.window_handle(), &at);
        POINT corner{at.left, at.top};
        ScreenToClient(pane_, &corner);
        return corner;
    }
    // Black where the key shows its pressed look, white in its normal look.
    static COLORREF colour_at(const KeyPad& pad, QPoint at) {
        // The pixel is read from the keypad's window itself, so it shows what has really been
        // drawn. The device context is released before returning.
        HDC dc = GetDC(pad.window_handle());
        const COLORREF c = GetPixel(dc, at.x(), at.y());
        ReleaseDC(pad.window_handle(), dc);
        return c;
    }

    pane_tests::IsolatedSettings settings_;
    HWND frame_ = nullptr;
    HWND pane_ = nullptr;
    std::vector<BYTE> template_;
};

// `before` and `caret` describe the first field when the taps begin. `focus_after` is a control
// id, since the tab key may have moved the focus to the second field.
struct TapCase {
    const char* name;
    std::wstring before;
    DWORD caret;
    std::vector<QPoint> keys;
    std::wstring after;
    int focus_after;
    std::wstring second_after;
};

// Found by GoogleTest when it prints a parameter, so a failure names the case instead of dumping
// its bytes.
void PrintTo(const TapCase& c, std::ostream* out) { *out << c.name; }

class KeyPadTapTest : public KeyPadTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(KeyPadTapTest, EachKeyTypesIntoTheFocusedField) {
    const TapCase& c = GetParam();
    KeyPad pad;
    pad.show_at(pane_, -1, -1);
    // Text and caret are set once the keypad is up, so the case starts from exactly this state
    // whatever showing did to the field.
    SetWindowTextW(field(kFirst), c.before.c_str());
    SendMessageW(field(kFirst), EM_SETSEL, c.caret, c.caret);
    notes().clear();

    for (QPoint key : c.keys) {
        tap(pad.window_handle(), key);
        // The loop runs after each tap so that one key has taken effect before the next. After the
        // tab key the following digit must find the focus already in the second field.
        pane_tests::run_message_loop();
    }

    EXPECT_EQ(text_of(kFirst), c.after);
    EXPECT_EQ(GetFocus(), field(c.focus_after));
    EXPECT_EQ(text_of(kSecond), c.second_after);
    EXPECT_TRUE(IsWindowVisible(pad.window_handle()));
}

// Some cases traced: Left in "12" moves the caret from 2 to 1, so a 9 gives "192". The 5's cell
// covers x 29 to 56 and y 28 to 46, so (56, 46) is its last pixel and still types. (140, 3) lies
// above the grid and (0, 40) left of its first column, so neither types.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyPadTapTest,
    ::testing::Values(
        TapCase{"five_point_two", L"", 0, {key_centre(1, 1), key_centre(3, 1), key_centre(2, 1)}, L"5.2", kFirst, L""},
        TapCase{"every_digit", L"", 0,
                {key_centre(3, 0), key_centre(2, 0), key_centre(2, 1), key_centre(2, 2), key_centre(1, 0),
                 key_centre(1, 1), key_centre(1, 2), key_centre(0, 0), key_centre(0, 1), key_centre(0, 2)},
                L"0123456789", kFirst, L""},
        TapCase{"minus", L"7", 0, {key_centre(1, 3)}, L"-7", kFirst, L""},
        TapCase{"backspace_deletes_before_the_caret", L"123", 2, {key_centre(0, 3)}, L"13", kFirst, L""},
        TapCase{"left_then_a_digit", L"12", 2, {key_centre(3, 2), key_centre(0, 2)}, L"192", kFirst, L""},
        TapCase{"right_then_a_digit", L"12", 0, {key_centre(3, 3), key_centre(0, 1)}, L"182", kFirst, L""},
        TapCase{"tab_goes_on_to_the_next_field", L"12", 2, {key_centre(2, 3), key_centre(2, 2)}, L"12", kSecond, L"3"},
        TapCase{"a_key_s_very_edge_counts", L"", 0, {QPoint(1 + 28 + 27, 9 + 19 + 18)}, L"5", kFirst, L""},
        TapCase{"right_of_the_drag_bar_is_no_key", L"", 0, {QPoint(140, 3)}, L"", kFirst, L""},
        TapCase{"left_of_the_first_column_is_no_key", L"", 0, {QPoint(0, 40)}, L"", kFirst, L""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyPadTest, AKeySendsItsReleaseFirstThenItsPressBothSilentAndTheFocusNeverMoves) {
    KeyPad pad;
    pad.show_at(pane_, -1, -1);
    // Both taps come before the loop runs, so the keys wait in the queue and must come out in the
    // order tapped.
    tap(pad.window_handle(), key_centre(1, 1));
    tap(pad.window_handle(), key_centre(3, 1));
    pane_tests::run_message_loop();

    // 53 is the key code of the 5 and 190 that of the point. The list would also contain focus
    // notes, so equality rules them out.
    const std::vector<std::string> expected{"up 53", "down 53", "up 190", "down 190"};
    EXPECT_EQ(notes(), expected) << "no focus change reached the fields either";
    EXPECT_EQ(GetFocus(), field(kFirst));
}

TEST_F(KeyPadTest, AKeyLooksPressedWhileThePenIsOnItAndReleasingElsewhereSendsNothing) {
    KeyPad pad;
    pad.show_at(pane_, -1, -1);
    window_test_hooks::run_until_idle();
    HWND hwnd = pad.window_handle();
    QWindow* screen = pane_tests::system_window_of(hwnd);
    const QPoint five = key_centre(1, 1);
    // Checked first, because a key already black would make the pressed look below prove nothing.
    ASSERT_EQ(colour_at(pad, key_corner(1, 1)), RGB(255, 255, 255));

    // The three places to let go are a neighbouring key, a point outside the keypad (wider than
    // its 141), and a spot of the keypad without a key. None may type, neither the 5 nor the key
    // under the release.
    for (QPoint release_at : {key_centre(1, 2), QPoint(150, 40), QPoint(140, 3)}) {
        QTest::mousePress(screen, Qt::LeftButton, {}, pane_tests::in_system_window(hwnd, five));
        // Read between press and release, with no message loop in between, so the key must be
        // redrawn at once.
        EXPECT_EQ(colour_at(pad, key_corner(1, 1)), RGB(0, 0, 0)) << "pressed look";
        EXPECT_EQ(colour_at(pad, key_corner(1, 2)), RGB(255, 255, 255)) << "only the key under the pen";
        QTest::mouseMove(screen, pane_tests::in_system_window(hwnd, release_at));
        QTest::mouseRelease(screen, Qt::LeftButton, {}, pane_tests::in_system_window(hwnd, release_at));
        pane_tests::run_message_loop();
        EXPECT_EQ(colour_at(pad, key_corner(1, 1)), RGB(255, 255, 255)) << "back to the normal look";
        // The capture lets the keypad hear a release outside its window. Kept any longer, it would
        // take the taps meant for other windows.
        EXPECT_EQ(GetCapture(), nullptr);
    }
    EXPECT_EQ(text_of(kFirst), L"");
    EXPECT_TRUE(notes().empty());
}

TEST_F(KeyPadTest, TheBarDragsTheKeypadWithinTheParentAndItStaysThereWhileHiddenUntilClosed) {
    KeyPad pad;
    RECT client;
    GetClientRect(pane_, &client);
    // 20 above the pane's bottom right corner: inside the limits, yet different from where the
    // second long drag ends.
    const POINT corner{client.right - kPadWidth, client.bottom - kPadHeight - 20};
    pad.show_at(pane_, corner.x, corner.y);
    HWND hwnd = pad.window_handle();
    ASSERT_EQ(pad_corner(pad).x, corner.x);
    ASSERT_EQ(pad_corner(pad).y, corner.y);

    struct Drag {
        const char* what;
        QPoint by;
        POINT lands;
    } drags[] = {
        {"a little up and left", {-30, -40}, {corner.x - 30, corner.y - 40}},
        {"far past the top left corner", {-900, -900}, {0, 0}},
        {"far past the bottom right corner", {900, 900}, {client.right - kPadWidth, client.bottom - kPadHeight}},
        {"back a little", {-10, -5}, {client.right - kPadWidth - 10, client.bottom - kPadHeight - 5}},
    };
    // The drags build on one another, each starting where the last one landed. The corner is held
    // between (0, 0) and the client size less 141 x 85, so a drag by 900 stops at the edge, and
    // the last one counts from there and not from the pen's distant stop.
    for (const Drag& d : drags) {
        QWindow* screen = pane_tests::system_window_of(hwnd);
        // In the bar, above the grid that starts at y = 9.
        const QPoint grip(10, 3);
        QTest::mousePress(screen, Qt::LeftButton, {}, pane_tests::in_system_window(hwnd, grip));
        // The pen comes up where it stopped, which no longer is over the same point of the keypad.
        const QPoint stop = pane_tests::in_system_window(hwnd, grip + d.by);
        QTest::mouseMove(screen, stop);
        QTest::mouseRelease(screen, Qt::LeftButton, {}, stop);
        pane_tests::run_message_loop();
        EXPECT_EQ(pad_corner(pad).x, d.lands.x) << d.what;
        EXPECT_EQ(pad_corner(pad).y, d.lands.y) << d.what;
        EXPECT_EQ(GetCapture(), nullptr) << d.what;
    }
    EXPECT_EQ(text_of(kFirst), L"") << "a drag types nothing";
    EXPECT_EQ(GetFocus(), field(kFirst));

    pad.hide();
    EXPECT_FALSE(IsWindowVisible(hwnd));
    // Hiding keeps the window, so the same handle comes back where it was dragged and the corner
    // passed here has no effect.
    pad.show_at(pane_, corner.x, corner.y);
    EXPECT_EQ(pad.window_handle(), hwnd);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_EQ(pad_corner(pad).x, client.right - kPadWidth - 10) << "showing again does not move it";

    tap(hwnd, kCloseKey);
    pane_tests::run_message_loop();
    // Closing, unlike hiding, destroys the window and forgets its handle. The position goes with
    // it, so the next show_at uses its corner.
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(pad.window_handle(), nullptr);
    EXPECT_EQ(text_of(kFirst), L"") << "the close key types nothing";
    EXPECT_EQ(GetFocus(), field(kFirst));

    pad.show_at(pane_, corner.x, corner.y);
    ASSERT_TRUE(pad.window_handle());
    EXPECT_EQ(pad_corner(pad).x, corner.x) << "after the close key it comes back at the corner";
    EXPECT_EQ(pad_corner(pad).y, corner.y);
    EXPECT_EQ(colour_at(pad, key_corner(1, 1)), RGB(255, 255, 255)) << "the face is drawn again";
    // The new window must type like the first, not merely appear.
    tap(pad.window_handle(), key_centre(1, 1));
    pane_tests::run_message_loop();
    EXPECT_EQ(text_of(kFirst), L"5");
}

TEST_F(KeyPadTest, AKeypadFollowsItsOwnerToANewWindowAndTwoKeypadsShareOneFace) {
    KeyPad first, second;
    first.show_at(pane_, 0, 0);
    second.show_at(pane_, -1, -1);
    HWND old_window = first.window_handle();
    // Row 0, column 3 is backspace. Its colour differs from the white of the digits, so finding it
    // shows that the face has been drawn in the second keypad.
    EXPECT_EQ(colour_at(second, key_corner(0, 3)), RGB(255, 170, 150)) << "backspace is light red";

    // The owner's window made again (a modal dialog opened a second time): a new keypad window.
    const std::vector<BYTE> tmpl = template_;
    // A second pane from the same template, also a child of the frame, plays the part of the new
    // owner.
    HWND other = CreateDialogIndirectParamW(nullptr, window_tests::TemplateBuilder::as_template(tmpl), frame_,
                                            pane_proc, 0);
    // A keypad has one window at a time: shown over another parent, it destroys the old window and
    // makes a new one there.
    first.show_at(other, -1, -1);
    EXPECT_FALSE(IsWindow(old_window));
    ASSERT_TRUE(first.window_handle());
    EXPECT_EQ(GetParent(first.window_handle()), other);

    // The keypad's window goes with its parent without close being called. The object must drop
    // the handle by itself, or the next show_at would work on a dead window.
    DestroyWindow(other);
    EXPECT_EQ(first.window_handle(), nullptr) << "the keypad forgets a window destroyed with its owner";
    // The face is shared, so it must survive the end of the first keypad's windows while the
    // second still draws with it.
    EXPECT_EQ(colour_at(second, key_corner(0, 3)), RGB(255, 170, 150));
    first.show_at(pane_, -1, -1);
    EXPECT_EQ(GetParent(first.window_handle()), pane_);
}

// The close key is a key of the grid's size: a tap anywhere on it, its corners too, closes.
TEST_F(KeyPadTest, TheCloseKeyIsAsLargeAsTheOthers) {
    // The close key covers x 113 to 140 and y 9 to 27. The first two points lie one pixel inside
    // its opposite corners, the third in its middle.
    for (QPoint at : {QPoint(114, 10), QPoint(139, 26), kCloseKey}) {
        // A new keypad for each point, since the tap closes it.
        KeyPad pad;
        pad.show_at(pane_, -1, -1);
        HWND hwnd = pad.window_handle();
        tap(hwnd, at);
        pane_tests::run_message_loop();
        EXPECT_FALSE(IsWindow(hwnd)) << at.x() << "," << at.y();
    }
}

// In Russian the key beside 0 is a comma, as Russian numbers are written.
TEST_F(KeyPadTest, TheRussianKeypadHasACommaWhereTheEnglishOneHasThePoint) {
    for (const int language : {0, 1}) {
        // Set before the keypad is made, because the face and the key sent follow the running
        // language.
        set_current_language(language);
        SetWindowTextW(field(kFirst), L"");
        KeyPad pad;
        pad.show_at(pane_, -1, -1);
        // The same three places are tapped in both languages: 0, the key beside it, then 5. Only
        // the middle one differs.
        for (QPoint key : {key_centre(3, 0), key_centre(3, 1), key_centre(1, 1)}) {
            tap(pad.window_handle(), key);
            pane_tests::run_message_loop();
        }
        EXPECT_EQ(text_of(kFirst), language ? L"0,5" : L"0.5");
        pad.close();
    }
    set_current_language(0);
}

// A screen reader hears the keypad by its name and each key as a push button named by what it
// types or does, at its place on the keypad; pressing one from the reader types into the field
// like a tap, in both languages, and the close key closes the keypad.
TEST_F(KeyPadTest, AScreenReaderHearsEachKeyAndPressesIt) {
    // `pressed` lists the names to press in order, and `typed` is what the field must then
    // contain.
    struct Case {
        int language;
        const wchar_t* keypad;
        std::vector<std::wstring> keys;  // the grid row by row, then the close key
        std::vector<std::wstring> pressed;
        const wchar_t* typed;
    };
    const Case cases[] = {
        {0, L"Keypad",
         {L"7", L"8", L"9", L"Backspace", L"4", L"5", L"6", L"Minus", L"1", L"2", L"3", L"Next field", L"0", L"Point",
          L"Left", L"Right", L"Close keypad"},
         {L"Minus", L"5", L"Point", L"2", L"Left", L"Backspace"},
         L"-52"},
        {1, L"Клавиатура",
         {L"7", L"8", L"9", L"Стереть", L"4", L"5", L"6", L"Минус", L"1", L"2", L"3", L"Следующее поле", L"0",
          L"Запятая", L"Влево", L"Вправо", L"Закрыть клавиатуру"},
         {L"5", L"Запятая", L"2"},
         L"5,2"},
    };
    for (const Case& c : cases) {
        set_current_language(c.language);
        SetWindowTextW(field(kFirst), L"");
        KeyPad pad;
        pad.show_at(pane_, -1, -1);
        QAccessibleInterface* keypad = QAccessible::queryAccessibleInterface(platform::window::widget_of(pad.window_handle()));
        ASSERT_TRUE(keypad);
        EXPECT_EQ(keypad->text(QAccessible::Name), QString::fromWCharArray(c.keypad));
        EXPECT_EQ(keypad->role(), QAccessible::Grouping);
        std::vector<std::wstring> heard;
        // Keys are looked up by the name a reader would say, which works because no two names in a
        // language are equal.
        std::map<std::wstring, QAccessibleInterface*> by_name;
        for (int i = 0; i < keypad->childCount(); ++i) {
            QAccessibleInterface* key = keypad->child(i);
            heard.push_back(key->text(QAccessible::Name).toStdWString());
            by_name[heard.back()] = key;
            EXPECT_EQ(key->role(), QAccessible::Button);
            // Both rectangles are in screen coordinates. The next check goes the other way: the
            // point in a key's middle must lead back to that key.
            EXPECT_TRUE(keypad->rect().contains(key->rect())) << "a key on the keypad: " << heard.back().size();
            EXPECT_EQ(keypad->childAt(key->rect().center().x(), key->rect().center().y()), key);
        }
        EXPECT_EQ(heard, c.keys);
        for (const std::wstring& name : c.pressed) {
            // Looking up an unknown name in the map adds a null entry, so a key that was not heard
            // fails here instead of crashing.
            ASSERT_TRUE(by_name[name] && by_name[name]->actionInterface());
            // The English sequence grows to "-5.2", then Left puts the caret before the 2 and
            // Backspace removes the point, which leaves "-52". This shows the editing keys work at
            // the caret too.
            by_name[name]->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            pane_tests::run_message_loop();
        }
        EXPECT_EQ(text_of(kFirst), c.typed);
        EXPECT_EQ(GetFocus(), field(kFirst)) << "pressing a key leaves the focus in the field";
        // The close key is last in the list. It is pressed last as well, since the interfaces
        // collected above belong to the window it closes.
        by_name[c.keys.back()]->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        pane_tests::run_message_loop();
        EXPECT_FALSE(pad.window_handle()) << "the close key closes the keypad";
    }
    set_current_language(0);
}

// On a scaled screen the keys are drawn at the screen's own density, not a small picture
// enlarged: some 2 x 2 block of the screen's pixels is not of one colour.
TEST_F(KeyPadTest, TheKeysAreDrawnAtTheScreensDensity) {
    KeyPad pad;
    pad.show_at(pane_, -1, -1);
    QWidget* widget = platform::window::widget_of(pad.window_handle());
    const qreal ratio = widget->devicePixelRatioF();
    // Below a ratio of 2 a point of the keypad has no 2 x 2 pixels of its own, so the check would
    // say nothing.
    if (ratio < 2) GTEST_SKIP() << "the test screen is not scaled";
    const QImage face = widget->grab().toImage();
    bool finer = false;
    // Blocks start at even pixels. At a ratio of 2 a small picture enlarged would fill each block
    // with one colour, so a single mixed block is proof of finer drawing, and the search stops
    // there.
    for (int y = 0; y + 1 < face.height() && !finer; y += 2)
        for (int x = 0; x + 1 < face.width() && !finer; x += 2)
            finer = face.pixel(x, y) != face.pixel(x + 1, y) || face.pixel(x, y) != face.pixel(x, y + 1) ||
                    face.pixel(x, y) != face.pixel(x + 1, y + 1);
    EXPECT_TRUE(finer);
}

}  // namespace
