#include "platform/resources/menubar_resource.h"

#include "platform/resources/menu.h"
#include "platform/resources/tests/test_resource_ids.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ButtonRow {
    UINT command;
    std::wstring label;
    bool drops;
    UINT first_popup_command;  // of the dropped menu; 0 for a plain button
};

struct BarCase {
    const char* name;
    UINT id;
    UINT menu_id;
    std::vector<ButtonRow> buttons;
};

TEST(MenuBarResource, ButtonsComeWithTheirLabelsAndPopups) {
    const BarCase cases[] = {
        {"test bar: one drop-down, one plain", TEST_IDR_BAR, TEST_IDR_MENU,
         {{TEST_CMD_MENU_KEY, L"Menu", true, TEST_CMD_NEW}, {TEST_CMD_PLAIN_KEY, L"Cancel", false, 0}}},
        {"OK", IDR_MENUBAR_OK, 0, {{1, L"OK", false, 0}}},
        {"OK and Cancel", IDR_MENUBAR_OK_CANCEL, 0, {{1, L"OK", false, 0}, {2, L"Cancel", false, 0}}},
        {"Russian OK and Cancel, the OK with a Cyrillic O", IDR_MENUBAR_OK_CANCEL + RUSSIAN_ID_OFFSET, 0,
         {{1, L"\u041EK", false, 0}, {2, L"Отмена", false, 0}}},
        {"Russian lone OK", IDR_MENUBAR_OK + RUSSIAN_ID_OFFSET, 0, {{1, L"OK", false, 0}}},
        {"main bar: Menu drops File, Calculation drops the Calculation menu", IDR_MAIN_MENUBAR, IDR_MAIN_MENU,
         {{IDM_MENU_KEY, L"Menu", true, IDM_NEW}, {IDM_CALCULATION_KEY, L"Calculation", true, IDM_SUMMARY_CALC}}},
        {"Russian main bar", IDR_MAIN_MENUBAR + RUSSIAN_ID_OFFSET, IDR_MAIN_MENU + RUSSIAN_ID_OFFSET,
         {{IDM_MENU_KEY, L"Меню", true, IDM_NEW}, {IDM_CALCULATION_KEY, L"Расчет", true, IDM_SUMMARY_CALC}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bar = load_menu_bar(nullptr, c.id);
        ASSERT_TRUE(bar.has_value());
        EXPECT_EQ(bar->menu_id, c.menu_id);
        EXPECT_EQ(bar->menu != nullptr, c.menu_id != 0);
        ASSERT_EQ(bar->buttons.size(), c.buttons.size());
        for (std::size_t i = 0; i < c.buttons.size(); ++i) {
            const MenuBarButton& got = bar->buttons[i];
            const ButtonRow& want = c.buttons[i];
            EXPECT_EQ(got.command, want.command);
            EXPECT_EQ(got.label, want.label);
            EXPECT_EQ(got.image, I_IMAGENONE);
            EXPECT_EQ(got.state, TBSTATE_ENABLED);
            EXPECT_TRUE(got.style & TBSTYLE_AUTOSIZE);
            EXPECT_EQ((got.style & TBSTYLE_DROPDOWN) != 0, want.drops);
            EXPECT_EQ(got.drops_menu(), want.drops);
            if (want.drops) {
                EXPECT_EQ(got.popup, GetSubMenu(bar->menu, got.popup_index));
                EXPECT_EQ(GetMenuItemID(got.popup, 0), want.first_popup_command);
            } else {
                EXPECT_EQ(got.popup_index, -1);
            }
        }
        DestroyMenu(bar->menu);
    }
}

TEST(MenuBarResource, ABarThatCannotBeBuiltGivesNothing) {
    const std::pair<const char*, UINT> cases[] = {
        {"a drop-down button names a popup the menu lacks", TEST_IDR_BAR_BAD_POPUP},
        {"fewer button records than the count says", TEST_IDR_BAR_SHORT},
        {"no such resource", 7999},
    };
    for (const auto& [name, id] : cases) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(load_menu_bar(nullptr, id).has_value());
    }
}

}  // namespace
