// The Pocket PC menu-bar resource (RCDATA): the soft-key bar's buttons and the menu they drop.
#pragma once

#include "platform/base/win_types.h"

#include <optional>
#include <string>
#include <vector>

// Button states and styles of the bar's buttons (toolbar values).
constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr BYTE TBSTATE_HIDDEN = 0x08;
constexpr BYTE TBSTYLE_BUTTON = 0x00;
constexpr BYTE TBSTYLE_SEP = 0x01;
constexpr BYTE TBSTYLE_CHECK = 0x02;
constexpr BYTE TBSTYLE_GROUP = 0x04;
constexpr BYTE TBSTYLE_DROPDOWN = 0x08;
constexpr BYTE TBSTYLE_AUTOSIZE = 0x10;
constexpr int I_IMAGENONE = -2;
constexpr WORD NOMENU = 0xFFFF;

struct MenuBarButton {
    int image;            // bitmap index, I_IMAGENONE for a text button
    UINT command;         // sent as WM_COMMAND by a plain button; the button's id in any case
    BYTE state;           // TBSTATE_*
    BYTE style;           // TBSTYLE_*
    UINT string_id;       // label string; 0 for none
    std::wstring label;   // the label string's text, empty when it has none
    int popup_index;      // position of the dropped submenu in the bar's menu; -1 for none
    HMENU popup;          // that submenu (owned by `MenuBarResource::menu`); null for none

    bool drops_menu() const { return popup != nullptr; }
};

struct MenuBarResource {
    UINT menu_id;                 // the menu the drop-down buttons take their popups from; 0 none
    HMENU menu;                   // that menu, loaded; the caller destroys it with the bar
    std::vector<MenuBarButton> buttons;
};

// Reads menu-bar resource `id` (RT_RCDATA): the menu id, the button count and one record per
// button (image, command, state, style, string id, a reserved word, popup index); labels come
// from the string resources and the popups from the menu. Nothing when the resource is missing,
// too short for its button count, or a drop-down button names a popup the menu lacks (or the
// menu itself is missing).
std::optional<MenuBarResource> load_menu_bar(HINSTANCE instance, UINT id);
