// Buttons: what a tap or BM_CLICK does to the check marks, and what the parent hears.
#include "control_fixture.h"

#include <QAbstractButton>
#include <QImage>

#include <cstdlib>

namespace controls_test {
namespace {

// The method radios and the week-kind radios of the days dialog: two groups side by side, with
// an automatic check box and a push button after them.
class ButtonPanel : public ControlFixture {
public:
    void SetUp() override {
        ControlFixture::SetUp();
        calendar = make(L"BUTTON", L"Calendar days", WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, "calendar", {10, 10, 200, 20});
        american = make(L"BUTTON", L"360/30 American method", BS_AUTORADIOBUTTON, "american", {10, 32, 200, 20});
        working = make(L"BUTTON", L"Working days", BS_AUTORADIOBUTTON, "working", {10, 54, 200, 20});
        sunday = make(L"BUTTON", L"Sunday", WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, "sunday", {10, 80, 200, 20});
        saturday = make(L"BUTTON", L"Saturday && Sunday", BS_AUTORADIOBUTTON, "saturday", {10, 102, 200, 20});
        vat = make(L"BUTTON", L"Inclusive of VAT", WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX, "vat", {10, 130, 200, 20});
        manual = make(L"BUTTON", L"Plain check box", BS_CHECKBOX, "manual", {10, 152, 200, 20});
        calculation = make(L"BUTTON", L"Calculation", WS_TABSTOP | BS_DEFPUSHBUTTON, "calculation", {10, 180, 100, 24});
        SendMessageW(calendar, BM_SETCHECK, BST_CHECKED, 0);
        SendMessageW(saturday, BM_SETCHECK, BST_CHECKED, 0);
    }

    // The check marks as "1" and "0", in the order the buttons were made.
    std::string marks() const {
        std::string marks;
        for (HWND b : {calendar, american, working, sunday, saturday, vat, manual})
            marks += std::to_string(SendMessageW(b, BM_GETCHECK, 0, 0));
        return marks;
    }

    HWND calendar, american, working, sunday, saturday, vat, manual, calculation;
};

struct ClickCase {
    const char* name;
    std::function<HWND(const ButtonPanel&)> button;
    bool by_message;  // BM_CLICK instead of a tap
    std::string expected_marks;
    Notes expected_notes;
};

void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class ButtonClick : public ButtonPanel, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClick, ChecksThenNotifies) {
    const ClickCase& c = GetParam();
    ASSERT_EQ(marks(), "1000100");
    take_notes();
    std::string marks_when_notified;
    on_note([&](const std::string&) { marks_when_notified = marks(); });

    HWND button = c.button(*this);
    if (c.by_message)
        SendMessageW(button, BM_CLICK, 0, 0);
    else
        click(button);

    EXPECT_EQ(marks(), c.expected_marks);
    EXPECT_EQ(take_notes(), c.expected_notes);
    if (!c.expected_notes.empty()) {
        EXPECT_EQ(marks_when_notified, c.expected_marks) << "the parent hears of the click after the marks changed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonClick,
    ::testing::Values(
        ClickCase{"radio_clears_its_own_group_only", [](const ButtonPanel& p) { return p.american; }, false, "0100100",
                  {"american BN_CLICKED"}},
        ClickCase{"last_radio_of_a_group", [](const ButtonPanel& p) { return p.working; }, false, "0010100",
                  {"working BN_CLICKED"}},
        ClickCase{"checked_radio_notifies_again", [](const ButtonPanel& p) { return p.calendar; }, false, "1000100",
                  {"calendar BN_CLICKED"}},
        ClickCase{"second_group", [](const ButtonPanel& p) { return p.sunday; }, false, "1001000", {"sunday BN_CLICKED"}},
        ClickCase{"automatic_check_box_toggles", [](const ButtonPanel& p) { return p.vat; }, false, "1000110",
                  {"vat BN_CLICKED"}},
        ClickCase{"plain_check_box_waits_for_the_program", [](const ButtonPanel& p) { return p.manual; }, false,
                  "1000100", {"manual BN_CLICKED"}},
        ClickCase{"push_button", [](const ButtonPanel& p) { return p.calculation; }, false, "1000100",
                  {"calculation BN_CLICKED"}},
        ClickCase{"click_message_on_a_radio", [](const ButtonPanel& p) { return p.working; }, true, "0010100",
                  {"working BN_CLICKED"}},
        ClickCase{"click_message_on_a_push_button", [](const ButtonPanel& p) { return p.calculation; }, true,
                  "1000100", {"calculation BN_CLICKED"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonPanel, ProgramChecksSilently) {
    take_notes();
    SendMessageW(american, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(vat, BM_SETCHECK, BST_CHECKED, 0);
    // BM_SETCHECK leaves the rest of the group alone: that is the program's business.
    EXPECT_EQ(marks(), "1100110");
    EXPECT_EQ(take_notes(), Notes{});
    EXPECT_TRUE(dynamic_cast<QAbstractButton*>(widget(american))->isChecked());
}

TEST_F(ButtonPanel, DisabledButtonsIgnoreTaps) {
    EnableWindow(sunday, FALSE);
    EnableWindow(calculation, FALSE);
    take_notes();
    click(sunday);
    click(calculation);
    SendMessageW(calculation, BM_CLICK, 0, 0);
    EXPECT_EQ(marks(), "1000100");
    EXPECT_EQ(take_notes(), Notes{});
    // Enabling tells the parent nothing either.
    EnableWindow(sunday, TRUE);
    EXPECT_EQ(take_notes(), Notes{});
}

TEST_F(ButtonPanel, CaptionsShowOneAmpersand) {
    EXPECT_EQ(text_of(saturday), L"Saturday && Sunday");
    EXPECT_EQ(dynamic_cast<QAbstractButton*>(widget(saturday))->text(), QStringLiteral("Saturday && Sunday"))
        << "Qt shows a doubled ampersand as one";
    SetWindowTextW(vat, L"VAT 20.0%");
    EXPECT_EQ(text_of(vat), L"VAT 20.0%");
    EXPECT_EQ(dynamic_cast<QAbstractButton*>(widget(vat))->text(), QStringLiteral("VAT 20.0%"));
}

// The focused push button shows a mark of its own, in the caption's colour, inside its edge
// (3 pixels in, along the top); the default button without the focus shows none, nor does the
// other button once the focus left it.
TEST_F(ButtonPanel, TheFocusedPushButtonShowsAFocusMark) {
    HWND other = make(L"BUTTON", L"Settings...", WS_TABSTOP | BS_PUSHBUTTON, "other", {120, 180, 100, 24});
    const auto marked = [](HWND button) {
        auto* w = widget(button);
        const QImage picture = w->grab().toImage();
        const double ratio = picture.devicePixelRatio();
        const QColor ink = w->palette().color(QPalette::ButtonText);
        const int row = static_cast<int>(3 * ratio);
        int dark = 0;
        for (int x = static_cast<int>(8 * ratio); x < picture.width() - 8 * ratio; ++x)
            if (std::abs(picture.pixelColor(x, row).lightness() - ink.lightness()) < 60) ++dark;
        return dark > 0;
    };
    const struct {
        HWND focus;
        bool calculation_marked, other_marked;
    } steps[] = {{manual, false, false}, {calculation, true, false}, {other, false, true}, {vat, false, false}};
    for (const auto& step : steps) {
        SetFocus(step.focus);
        EXPECT_EQ(marked(calculation), step.calculation_marked) << text_of(step.focus).size();
        EXPECT_EQ(marked(other), step.other_marked) << text_of(step.focus).size();
    }
}

TEST_F(ButtonPanel, DialogCodesTellTheKinds) {
    EXPECT_EQ(SendMessageW(calendar, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_RADIOBUTTON);
    EXPECT_EQ(SendMessageW(vat, WM_GETDLGCODE, 0, 0), DLGC_BUTTON);
    EXPECT_EQ(SendMessageW(calculation, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    SendMessageW(calculation, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessageW(calculation, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLongW(calculation, GWL_STYLE) & (WS_TABSTOP | BS_TYPEMASK), static_cast<LONG_PTR>(WS_TABSTOP | BS_PUSHBUTTON));
}

}  // namespace
}  // namespace controls_test
