// The program subclasses the edit part of its combo boxes (and its edit fields) for the
// Copy/Paste menu: taps, keys and the program's own messages reach the subclass first, and what
// it keeps never reaches the field.
#include "control_fixture.h"

#include <QImage>
#include <QLineEdit>

namespace controls_test {
namespace {

struct Subclass {
    static inline WNDPROC previous = nullptr;
    static inline bool keep_taps = false;
    static inline bool keep_letters = false;
    static inline std::vector<std::wstring> texts_seen;

    static LRESULT proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_LBUTTONDOWN && keep_taps)
            return 0;
        if (msg == WM_CHAR && keep_letters && std::iswalpha(static_cast<wint_t>(wp)))
            return 0;
        if (msg == WM_SETTEXT)
            texts_seen.emplace_back(reinterpret_cast<LPCWSTR>(lp));
        return CallWindowProcW(previous, hwnd, msg, wp, lp);
    }
};

struct SubclassCase {
    const char* name;
    bool keep_taps;
    bool keep_letters;
    std::function<void(HWND field)> act;
    const wchar_t* expected_text;
    DWORD expected_caret;
    Notes expected_notes;
};

void PrintTo(const SubclassCase& c, std::ostream* out) { *out << c.name; }

class EditPartSubclass : public ControlFixture, public ::testing::WithParamInterface<SubclassCase> {};

TEST_P(EditPartSubclass, SeesInputFirst) {
    const SubclassCase& c = GetParam();
    HWND amount = make(L"EDIT", L"", WS_BORDER | WS_TABSTOP, "amount", {10, 60, 120, 22});
    HWND rate = make(L"COMBOBOX", L"", WS_TABSTOP | CBS_DROPDOWN, "rate", {10, 10, 120, 100});
    HWND field = GetWindow(rate, GW_CHILD);
    ASSERT_NE(field, nullptr);
    Subclass::previous = reinterpret_cast<WNDPROC>(GetWindowLongW(field, GWL_WNDPROC));
    Subclass::keep_taps = c.keep_taps;
    Subclass::keep_letters = c.keep_letters;
    Subclass::texts_seen.clear();
    SetWindowLongW(field, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass::proc));

    SetWindowTextW(rate, L"12345");
    EXPECT_EQ(Subclass::texts_seen, std::vector<std::wstring>{L"12345"}) << "the combo box writes through the field's procedure";
    SendMessageW(rate, CB_SETEDITSEL, 0, MAKELPARAM(5, 5));
    SetFocus(amount);
    take_notes();

    c.act(field);

    EXPECT_EQ(take_notes(), c.expected_notes);
    EXPECT_EQ(text_of(rate), c.expected_text);
    DWORD start = 0, end = 0;
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(end, c.expected_caret);
    SetWindowLongW(field, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass::previous));
}

Notes changes(int count) {
    Notes notes;
    for (int i = 0; i < count; ++i)
        notes.insert(notes.end(), {"rate CBN_EDITUPDATE", "rate CBN_EDITCHANGE"});
    return notes;
}

void tap_left_edge(HWND field) { click(field, QPoint(1, widget(field)->height() / 2)); }

INSTANTIATE_TEST_SUITE_P(
    Cases, EditPartSubclass,
    ::testing::Values(SubclassCase{"tap_passed_on_moves_caret_and_focus", false, false, tap_left_edge, L"12345", 0,
                                   {"amount EN_KILLFOCUS", "rate CBN_SETFOCUS"}},
                      SubclassCase{"kept_tap_leaves_caret_and_focus", true, false, tap_left_edge, L"12345", 5, {}},
                      SubclassCase{"kept_letters_are_not_typed", false, true, [](HWND f) { type(f, "6x7"); },
                                   L"1234567", 7, changes(2)},
                      SubclassCase{"letters_passed_on_are_typed", false, false, [](HWND f) { type(f, "6x7"); },
                                   L"123456x7", 8, changes(3)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace controls_test

namespace controls_test {
namespace {

// A link label paints itself (blue text on the static colour); the label's own drawing must not
// come on top of it.
LRESULT link_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT all{};
        GetClientRect(hwnd, &all);
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(dc, &all, blue);
        EndPaint(hwnd, &ps);
        DeleteObject(blue);
        return 0;
    }
    return CallWindowProcW(Subclass::previous, hwnd, msg, wp, lp);
}

using LabelSubclass = ControlFixture;

TEST_F(LabelSubclass, PaintingKeptByTheSubclassIsAllThatShows) {
    HWND link = make(L"STATIC", L"mailto:support@example.com", SS_CENTER, "link", {10, 10, 160, 20});
    const QImage plain = widget(link)->grab().toImage();
    Subclass::previous = reinterpret_cast<WNDPROC>(SetWindowLongW(link, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&link_proc)));
    const QImage painted = widget(link)->grab().toImage();
    EXPECT_NE(plain, painted);
    const QColor blue(0, 0, 255);
    for (const QPoint at : {QPoint(2, 2), painted.rect().center(), QPoint(painted.width() - 3, painted.height() - 3)})
        EXPECT_EQ(painted.pixelColor(at), blue) << at.x() << "," << at.y();
    // Every other message still reaches the label.
    EXPECT_EQ(text_of(link), L"mailto:support@example.com");
}

// A link label opens its link on a tap and on a double tap: both reach the label's procedure,
// with the point in the label's client coordinates.
struct LinkTaps {
    static inline WNDPROC previous = nullptr;
    static inline std::vector<std::pair<UINT, LPARAM>> heard;
    static LRESULT proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
            heard.emplace_back(msg, lp);
            return 0;
        }
        return CallWindowProcW(previous, hwnd, msg, wp, lp);
    }
};

TEST_F(LabelSubclass, TapsAndDoubleTapsReachTheLinkProcedure) {
    HWND link = make(L"STATIC", L"http://example.com", SS_CENTER, "link", {10, 10, 160, 20});
    LinkTaps::previous = reinterpret_cast<WNDPROC>(SetWindowLongW(link, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&LinkTaps::proc)));
    LinkTaps::heard.clear();
    const QPoint at(30, 7);
    QTest::mouseClick(widget(link), Qt::LeftButton, {}, at);
    EXPECT_EQ(LinkTaps::heard, (std::vector<std::pair<UINT, LPARAM>>{{WM_LBUTTONDOWN, MAKELPARAM(30, 7)}}));
    LinkTaps::heard.clear();
    QTest::mouseDClick(widget(link), Qt::LeftButton, {}, at);
    ASSERT_FALSE(LinkTaps::heard.empty());
    EXPECT_EQ(LinkTaps::heard.back(), std::make_pair(WM_LBUTTONDBLCLK, MAKELPARAM(30, 7)));
    EXPECT_EQ(take_notes(), Notes{}) << "a label without SS_NOTIFY tells the parent nothing";
}

}  // namespace
}  // namespace controls_test
