// The program's own panes in the main window, as a person starting it sees them: it comes up on
// the summary pane, switches between the panes, and the soft keys drop the full menus. Pictures
// of the window with each menu open and of the About box are written to the folder that
// TALLIMO_SHOTS_DIR names (docs/screens), else to a temporary folder.
#include "platform/base/test_hooks.h"
#include "platform/base/tests/temp_folder.h"
#include "platform/platform.h"
#include "platform/window/window_system.h"
#include "platform/window/window_test_hooks.h"
#include "resources/resource.h"
#include "texts/localization.h"
#include "shell/tests/ui_input.h"
#include "shell/pane_table.h"
#include "shell/panes.h"
#include "settings/registry_settings.h"
#include "shell/shell_state.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

struct ScreenLanguage {
    const char* tag;
    int id;
    std::vector<QString> keys;
};

class MainScreens : public ::testing::TestWithParam<ScreenLanguage> {
protected:
    void SetUp() override {
        test_hooks::set_registry_file((folder.path() / "registry.reg").string());
        screens = window_test_hooks::pictures_folder(folder.path().string());
        set_current_language(GetParam().id);
        platform_set_language(GetParam().id);
        reg_set_dword(HKEY_CURRENT_USER, kProgramKey, L"RussianLaw", 1);
    }
    void TearDown() override {
        ui_input::close_main_window(main);
        set_current_language(0);
        platform_set_language(0);
        test_hooks::set_registry_file("");
    }

    std::string shot(const std::string& what) const {
        return screens + "/shell_" + what + "_" + GetParam().tag + ".png";
    }

    // Runs `while_up` once `is_up` says the soft key's menu (or the box `open` starts) is up; a
    // loaded machine may take a while to show it.
    void with_popup_up(const std::function<void()>& open, const std::function<bool()>& is_up,
                       const std::function<void()>& while_up) {
        bool seen = false;
        std::function<void()> poll = [&] {
            if (!is_up()) {
                QTimer::singleShot(20, poll);
                return;
            }
            while_up();
            seen = true;
        };
        QTimer::singleShot(20, poll);
        open();
        window_test_hooks::run_until_idle();
        EXPECT_TRUE(seen);
    }

    TempFolder folder{"main-screens"};
    std::string screens;
    HWND main = nullptr;
};

TEST_P(MainScreens, StartsOnTheSummaryPaneSwitchesAndDropsTheMenus) {
    main = ui_input::open_program_main_window();
    ASSERT_TRUE(IsWindow(main));
    ShowWindow(main, SW_SHOW);
    window_test_hooks::run_until_idle();
    ShellState& shell = shell_state();
    EXPECT_EQ(shell.manager->current_id(), 0);
    EXPECT_TRUE(window_test_hooks::save_screen_png(shot("start")));

    QList<QPushButton*> keys = platform::window::widget_of(shell.menu_bar)->findChildren<QPushButton*>();
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys[0]->text(), GetParam().keys[0]);
    EXPECT_EQ(keys[1]->text(), GetParam().keys[1]);
    const char* names[] = {"menu_file", "menu_calculation"};
    for (int k = 0; k < 2; ++k) {
        with_popup_up([&] { QTest::mouseClick(keys[k], Qt::LeftButton); },
                      [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
                      [&] {
                          auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                          ASSERT_NE(menu, nullptr);
                          EXPECT_TRUE(window_test_hooks::save_screen_png(shot(names[k])));
                          menu->close();
                      });
    }

    with_popup_up([&] { SendMessageW(main, WM_COMMAND, IDM_ABOUT, 0); },
                  [&] { return IsWindow(GetActiveWindow()) && GetActiveWindow() != main; },
                  [&] {
                      HWND about = GetActiveWindow();
                      EXPECT_NE(about, main);
                      EXPECT_TRUE(window_test_hooks::save_screen_png(shot("about")));
                      PostMessageW(about, WM_COMMAND, IDOK, 0);
                  });
    EXPECT_TRUE(IsWindowEnabled(main)) << "About has ended";

    // Every pane that shows itself is the one pane visible while it is current.
    for (const PaneEntry& row : pane_table) {
        SendMessageW(main, WM_COMMAND, static_cast<WPARAM>(row.command), 0);
        window_test_hooks::run_until_idle();
        EXPECT_EQ(shell.manager->current_id(), row.id);
        for (CalcWnd* pane : app_panes()) {
            if (pane->hwnd) {
                EXPECT_EQ(IsWindowVisible(pane->hwnd) != 0, pane->id == row.id) << row.id << " " << pane->id;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MainScreens,
                         ::testing::Values(ScreenLanguage{"en", 0, {"Menu", "Calculation"}},
                                           ScreenLanguage{"ru", 1, {"Меню", "Расчет"}}),
                         [](const auto& info) { return std::string(info.param.tag); });

}  // namespace
