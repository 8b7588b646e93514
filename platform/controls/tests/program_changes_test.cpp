// What the program changes through messages shows on the screen: the control's picture changes,
// and the widget shows what the program set.
#include "control_fixture.h"

#include "platform/gdi/gdi.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

namespace controls_test {
namespace {

struct ChangeCase {
    const char* name;
    LPCWSTR class_name;
    LPCWSTR text;
    DWORD style;
    std::function<void(HWND)> change;
    std::function<QString(HWND)> shown;
    const char* expected_shown;
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class ProgramChange : public ControlFixture, public ::testing::WithParamInterface<ChangeCase> {};

QImage picture(HWND hwnd) { return widget(hwnd)->grab().toImage(); }

TEST_P(ProgramChange, ShowsOnScreen) {
    const ChangeCase& c = GetParam();
    HWND control = make(c.class_name, c.text, c.style, "control", {10, 10, 160, 24});
    const QImage before = picture(control);
    c.change(control);
    EXPECT_NE(picture(control), before) << "the control looks the same after the change";
    EXPECT_EQ(c.shown(control).toStdString(), c.expected_shown);
}

void set_text(HWND h, const wchar_t* text) { SetWindowTextW(h, text); }
QString label_text(HWND h) { return dynamic_cast<QLabel*>(widget(h))->text(); }
QString field_text(HWND h) { return dynamic_cast<QLineEdit*>(widget(h))->text(); }
QString check_state(HWND h) {
    return dynamic_cast<QAbstractButton*>(widget(h))->isChecked() ? "checked" : "clear";
}
QString window_text(HWND h) { return QString::fromStdWString(text_of(h)); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramChange,
    ::testing::Values(
        ChangeCase{"label_text", L"STATIC", L"Days", SS_LEFT, [](HWND h) { set_text(h, L"Days && nights"); }, label_text,
                   "Days & nights"},
        ChangeCase{"button_caption", L"BUTTON", L"VAT 18.0%", BS_AUTOCHECKBOX, [](HWND h) { set_text(h, L"VAT 20.0%"); },
                   window_text, "VAT 20.0%"},
        ChangeCase{"check_mark", L"BUTTON", L"Inclusive of VAT", BS_AUTOCHECKBOX,
                   [](HWND h) { SendMessageW(h, BM_SETCHECK, BST_CHECKED, 0); }, check_state, "checked"},
        ChangeCase{"radio_mark", L"BUTTON", L"per month", BS_AUTORADIOBUTTON,
                   [](HWND h) { SendMessageW(h, BM_SETCHECK, BST_CHECKED, 0); }, check_state, "checked"},
        ChangeCase{"field_text", L"EDIT", L"", WS_BORDER, [](HWND h) { set_text(h, L"1180.00"); }, field_text, "1180.00"},
        ChangeCase{"field_made_read_only", L"EDIT", L"180.00", WS_BORDER,
                   [](HWND h) { SendMessageW(h, EM_SETREADONLY, TRUE, 0); },
                   [](HWND h) { return QString(GetWindowLongW(h, GWL_STYLE) & ES_READONLY ? "read-only" : "editable"); },
                   "read-only"},
        ChangeCase{"field_disabled", L"EDIT", L"0.049", WS_BORDER, [](HWND h) { EnableWindow(h, FALSE); }, field_text,
                   "0.049"},
        ChangeCase{"bold_font", L"STATIC", L"Total interest", SS_LEFT,
                   [](HWND h) {
                       LOGFONTW bold{};
                       bold.lfHeight = -13;
                       bold.lfWeight = FW_BOLD;
                       HFONT font = CreateFontIndirectW(&bold);
                       SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
                       EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)), font);
                   },
                   label_text, "Total interest"},
        ChangeCase{"list_choice", L"COMBOBOX", L"", CBS_DROPDOWNLIST,
                   [](HWND h) {
                       SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"per year"));
                       SendMessageW(h, CB_SETCURSEL, 0, 0);
                   },
                   window_text, "per year"},
        ChangeCase{"combo_text", L"COMBOBOX", L"", CBS_DROPDOWN, [](HWND h) { set_text(h, L"13.00"); },
                   [](HWND h) { return field_text(GetWindow(h, GW_CHILD)); }, "13.00"}),
    [](const auto& info) { return std::string(info.param.name); });

// Enabling, disabling, hiding and showing a control is the program's own business: the control
// takes the new state on screen and tells its parent nothing.
TEST_F(ControlFixture, EnablingAndShowingAControlTellsTheParentNothing) {
    struct Kind {
        const char* name;
        LPCWSTR class_name;
        DWORD style;
    };
    const Kind kinds[] = {
        {"label", L"STATIC", SS_LEFT},
        {"push button", L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP},
        {"radio button", L"BUTTON", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
        {"field", L"EDIT", WS_BORDER | WS_TABSTOP},
        {"drop-down with a field", L"COMBOBOX", CBS_DROPDOWN | WS_TABSTOP},
        {"drop-down list", L"COMBOBOX", CBS_DROPDOWNLIST | WS_TABSTOP},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        HWND control = make(k.class_name, L"12", k.style, k.name);
        take_notes();
        EnableWindow(control, FALSE);
        EXPECT_FALSE(widget(control)->isEnabled());
        EnableWindow(control, TRUE);
        EXPECT_TRUE(widget(control)->isEnabled());
        ShowWindow(control, SW_HIDE);
        EXPECT_FALSE(widget(control)->isVisible());
        ShowWindow(control, SW_SHOW);
        EXPECT_TRUE(widget(control)->isVisible());
        EXPECT_EQ(take_notes(), Notes{});
        DestroyWindow(control);
    }
}

struct AlignCase {
    const char* name;
    DWORD style;
    double expected_ink_centre;  // as a share of the label's width
};

void PrintTo(const AlignCase& c, std::ostream* out) { *out << c.name; }

class LabelAlignment : public ControlFixture, public ::testing::WithParamInterface<AlignCase> {};

// Where a short text's ink lies in a wide label.
TEST_P(LabelAlignment, PutsTheTextWhereTheStyleSays) {
    const AlignCase& c = GetParam();
    HWND label = make(L"STATIC", L"Days", c.style, "label", {0, 0, 200, 20});
    const QImage image = picture(label);
    const QRgb background = image.pixel(0, image.height() - 1);
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left) << "no ink";
    EXPECT_NEAR((left + right) / 2.0 / image.width(), c.expected_ink_centre, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelAlignment,
                         ::testing::Values(AlignCase{"left", SS_LEFT, 0.05}, AlignCase{"centre", SS_CENTER, 0.5},
                                           AlignCase{"right", SS_RIGHT, 0.95}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace controls_test
