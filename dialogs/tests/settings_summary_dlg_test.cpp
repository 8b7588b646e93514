// The settings summary opened from the simple calculation pane, by its button and by the menu's
// settings command: a full-screen dialog with its caption, its label and the summary drawn below
// it, closed by its "OK" soft key.
#include "dialogs/settings_summary_dlg.h"
#include "calculators/simple_calc.h"
#include "dialogs/tests/pane_test_support.h"
#include "resources/resource.h"
#include "texts/localization.h"
#include "shell/tests/ui_input.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the test saw of the dialog while it was up.
struct Seen {
    bool found = false;
    std::wstring caption, label;
    int dark_pixels_below_label = 0;
    bool closed_by_soft_key = false;
};

// Looks at the dialog once it is up and presses its "OK" soft key.
void look_and_close(const wchar_t* caption, Seen& seen, const std::string& picture) {
    rates_ui::when_dialog_is_up([caption, &seen, picture](HWND dialog) {
        seen.found = dialog != nullptr && dialog == FindWindowW(nullptr, caption);
        if (!seen.found) return;
        seen.caption = ui_input::text_of(dialog);
        HWND label = GetDlgItem(dialog, IDC_SETTINGS_SUMMARY_LABEL);
        seen.label = ui_input::text_of(label);
        window_test_hooks::run_until_idle();
        RECT below{};
        GetWindowRect(label, &below);
        RECT client{};
        GetClientRect(dialog, &client);
        POINT top_left{below.left, below.bottom};
        ScreenToClient(dialog, &top_left);
        HDC dc = GetDC(dialog);
        for (int y = top_left.y; y < client.bottom; y += 2)
            for (int x = top_left.x; x < client.right; x += 2)
                if (GetRValue(GetPixel(dc, x, y)) < 100) ++seen.dark_pixels_below_label;
        ReleaseDC(dialog, dc);
        rates_ui::keep_screen_picture(picture);
        rates_ui::tap_soft_key(dialog, 0);
        seen.closed_by_soft_key = true;
    });
}

class SettingsSummaryDlgTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        set_current_language(GetParam());
        owner_ = pane_tests::make_frame();
    }
    void TearDown() override {
        DestroyWindow(owner_);
        window_test_hooks::run_until_idle();
        set_current_language(0);
    }

    pane_tests::IsolatedSettings settings_;
    HWND owner_ = nullptr;
};

TEST_P(SettingsSummaryDlgTest, ShowsItsCaptionAndLabelWithTheSummaryBelowAndEndsWithOk) {
    SimpleCalc calc;
    calc.nds_enable = true;
    calc.nds_percent = 18.0;
    calc.cond = 4;
    const bool russian = GetParam() == 1;
    const wchar_t* caption = russian ? L"Свойства расчета" : L"Calculation settings";
    Seen seen;
    look_and_close(caption, seen, russian ? "settings_summary_work_days_ru" : "settings_summary_work_days_en");
    show_settings_summary(owner_, calc);

    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.caption, caption);
    EXPECT_EQ(seen.label, russian ? L"Текущий расчет производится при следующих настройках:"
                                  : L"Current calculation settings:");
    EXPECT_GT(seen.dark_pixels_below_label, 200) << "the summary is drawn below the label";
    EXPECT_TRUE(seen.closed_by_soft_key);
    EXPECT_TRUE(IsWindowEnabled(owner_)) << "the owner is given back";
    EXPECT_EQ(FindWindowW(nullptr, caption), nullptr) << "the dialog is gone";
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingsSummaryDlgTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param ? std::string("russian") : std::string("english"); });

}  // namespace
