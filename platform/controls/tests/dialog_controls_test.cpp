// The controls inside a dialog made from a template, as the calculation settings dialog lays
// them out: the dialog procedure hears the user's actions, and its enabling rule works on them.
#include "control_fixture.h"

#include "platform/resources/icons.h"
#include "platform/window/dialog_api.h"
#include "platform/window/tests/template_builder.h"

#include <QLabel>

namespace controls_test {
namespace {

using window_tests::ItemLayout;

enum : WORD {
    kVat = 1031,
    kVatRate = 1027,
    kCalendar = 1035,
    kAmerican = 1036,
    kEuropean = 1028,
    kWorking = 1037,
    kDaysOff = 1038,
    kSunday = 1039,
    kSaturday = 1032,
    kNoId = 0xFFFF,
};
constexpr WORD kButton = 0x80, kStatic = 0x82, kCombo = 0x85;
constexpr WORD kAppIcon = 101;

std::vector<ItemLayout> settings_items() {
    const DWORD shown = WS_VISIBLE;
    const DWORD radio = shown | BS_AUTORADIOBUTTON;
    return {
        {L"", kButton, L"Inclusive of VAT", shown | WS_TABSTOP | BS_AUTOCHECKBOX, 5, 5, 100, 10, kVat},
        {L"", kStatic, L"VAT rate, %", shown | SS_LEFT, 5, 19, 60, 8, kNoId},
        {L"", kCombo, L"", shown | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN, 70, 17, 50, 60, kVatRate},
        {L"", kButton, L"Method", shown | BS_GROUPBOX, 3, 32, 150, 72, kNoId},
        {L"", kButton, L"Calendar days", radio | WS_GROUP | WS_TABSTOP, 8, 42, 130, 10, kCalendar},
        {L"", kButton, L"360/30 American method", radio, 8, 54, 130, 10, kAmerican},
        {L"", kButton, L"360/30 European method", radio, 8, 66, 130, 10, kEuropean},
        {L"", kButton, L"Working days", radio, 8, 78, 130, 10, kWorking},
        {L"", kButton, L"Days off and holidays", radio, 8, 90, 130, 10, kDaysOff},
        {L"", kButton, L"Days off", shown | BS_GROUPBOX, 3, 106, 150, 36, kNoId},
        {L"", kButton, L"Sunday", radio | WS_GROUP | WS_TABSTOP, 8, 116, 130, 10, kSunday},
        {L"", kButton, L"Saturday && Sunday", radio, 8, 128, 130, 10, kSaturday},
        {L"", kStatic, L"", shown | SS_ICON, 125, 3, 21, 20, kNoId, kAppIcon},
    };
}

Notes& dialog_notes() {
    static Notes notes;
    return notes;
}

bool checked(HWND dialog, int id) { return SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The days-off buttons count only when the method counts days off.
void apply_enabling_rule(HWND dialog) {
    const BOOL days_off_count = !checked(dialog, kAmerican) && !checked(dialog, kEuropean);
    EnableWindow(GetDlgItem(dialog, kSunday), days_off_count);
    EnableWindow(GetDlgItem(dialog, kSaturday), days_off_count);
}

INT_PTR settings_proc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_INITDIALOG:
        SendDlgItemMessageW(dialog, kVatRate, CB_RESETCONTENT, 0, 0);
        for (const wchar_t* rate : {L"18.00", L"10.00"})
            SendDlgItemMessageW(dialog, kVatRate, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rate));
        SetDlgItemTextW(dialog, kVatRate, L"18.00");
        SendDlgItemMessageW(dialog, kCalendar, BM_SETCHECK, BST_CHECKED, 0);
        SendDlgItemMessageW(dialog, kSaturday, BM_SETCHECK, BST_CHECKED, 0);
        apply_enabling_rule(dialog);
        return TRUE;
    case WM_COMMAND:
        dialog_notes().push_back(std::to_string(LOWORD(wp)) + " " + code_name(reinterpret_cast<HWND>(lp), HIWORD(wp)));
        if (HIWORD(wp) == BN_CLICKED)
            apply_enabling_rule(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}

class SettingsDialog : public ::testing::Test {
public:
    void SetUp() override {
        bytes_ = window_tests::TemplateBuilder::build(
            {false, WS_POPUP | WS_VISIBLE | DS_SETFONT, L"Calc Settings", 0, 0, 160, 150, settings_items()});
        dialog = CreateDialogIndirectParamW(nullptr, window_tests::TemplateBuilder::as_template(bytes_), nullptr,
                                            settings_proc, 0);
        ASSERT_NE(dialog, nullptr);
        widget(dialog)->window()->show();
        dialog_notes().clear();
    }
    void TearDown() override { DestroyWindow(dialog); }

    HWND item(int id) const { return GetDlgItem(dialog, id); }
    Notes take_notes() {
        Notes taken;
        taken.swap(dialog_notes());
        return taken;
    }

    HWND dialog = nullptr;

private:
    std::vector<BYTE> bytes_;
};

TEST_F(SettingsDialog, MethodClicksDisableAndEnableTheDaysOffButtonsKeepingTheirChoice) {
    struct Step {
        int tap;
        Notes expected_notes;
        bool days_off_enabled;
    };
    const Step steps[] = {
        {kAmerican, {"1036 BN_CLICKED"}, false},
        {kEuropean, {"1028 BN_CLICKED"}, false},
        {kCalendar, {"1035 BN_CLICKED"}, true},
        {kSunday, {"1039 BN_CLICKED"}, true},
        {kWorking, {"1037 BN_CLICKED"}, true},
    };
    for (const Step& step : steps) {
        click(item(step.tap));
        EXPECT_EQ(take_notes(), step.expected_notes) << step.tap;
        EXPECT_EQ(IsWindowEnabled(item(kSunday)) != FALSE, step.days_off_enabled) << step.tap;
        EXPECT_EQ(IsWindowEnabled(item(kSaturday)) != FALSE, step.days_off_enabled) << step.tap;
        EXPECT_TRUE(checked(dialog, step.tap));
    }
    EXPECT_TRUE(checked(dialog, kSunday));
    EXPECT_FALSE(checked(dialog, kSaturday));
    for (int other : {kCalendar, kAmerican, kEuropean, kDaysOff})
        EXPECT_FALSE(checked(dialog, other)) << other;
}

TEST_F(SettingsDialog, TheRateFieldIsAnEditPartTheUserTypesInto) {
    EXPECT_EQ(GetFocus(), item(kVat)) << "the first tab stop has the focus after WM_INITDIALOG answered TRUE";
    HWND field = GetWindow(item(kVatRate), GW_CHILD);
    wchar_t class_name[16] = {};
    GetClassNameW(field, class_name, 16);
    ASSERT_EQ(std::wstring(class_name), L"Edit");

    click(field);
    SendMessageW(item(kVatRate), CB_SETEDITSEL, 0, MAKELPARAM(0, static_cast<WORD>(-1)));
    type(field, "20");
    EXPECT_EQ(take_notes(), (Notes{"1027 CBN_SETFOCUS", "1027 CBN_EDITUPDATE", "1027 CBN_EDITCHANGE",
                                   "1027 CBN_EDITUPDATE", "1027 CBN_EDITCHANGE"}));
    wchar_t text[50] = {};
    GetDlgItemTextW(dialog, kVatRate, text, 50);
    EXPECT_EQ(std::wstring(text), L"20");

    // The template gives the dropped height; the box itself is as high as its field.
    RECT box{};
    GetWindowRect(item(kVatRate), &box);
    RECT template_height{0, 0, 0, 60};
    MapDialogRect(dialog, &template_height);
    EXPECT_LT(box.bottom - box.top, template_height.bottom / 2);
}

TEST_F(SettingsDialog, IconLabelShowsTheApplicationIconAtItsSize) {
    HWND label = nullptr;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && GetDlgCtrlID(child) == kNoId)
            label = child;
    ASSERT_NE(label, nullptr);
    const auto icon = reinterpret_cast<HICON>(SendMessageW(label, STM_GETICON, 0, 0));
    EXPECT_EQ(icon, LoadIconW(nullptr, MAKEINTRESOURCEW(kAppIcon)));
    ASSERT_NE(icon, nullptr);
    RECT r{};
    GetClientRect(label, &r);
    EXPECT_EQ(r.right, 32);
    EXPECT_EQ(r.bottom, 32);
    EXPECT_FALSE(dynamic_cast<QLabel*>(widget(label))->pixmap().isNull());
}

}  // namespace
}  // namespace controls_test
