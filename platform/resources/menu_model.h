// The layer's own menu records behind HMENU handles, shared by the menu calls, the template
// loader and the Qt presentation.
#pragma once

#include "platform/resources/menu.h"

#include <string>
#include <vector>

// How the flags of AppendMenuW, InsertMenuW and standard menu templates split into an item's
// state and type.
constexpr UINT kItemStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
constexpr UINT kItemTypeFlags = MF_BITMAP | MF_MENUBARBREAK | MF_MENUBREAK | MF_OWNERDRAW | MF_SEPARATOR |
                                MFT_RADIOCHECK | MFT_RIGHTORDER | MFT_RIGHTJUSTIFY;

struct MenuItemRecord {
    UINT type = MFT_STRING;   // MFT_* flags
    UINT state = MFS_ENABLED; // MFS_* flags
    UINT id = 0;
    HMENU submenu = nullptr;
    std::wstring text;
    ULONG_PTR data = 0;
    HBITMAP checked_bitmap = nullptr;
    HBITMAP unchecked_bitmap = nullptr;
};

struct MenuRecord {
    bool popup = true;
    std::vector<MenuItemRecord> items;
};

// The record of a live menu; null for anything else.
MenuRecord* menu_record(HMENU menu);
HMENU new_menu(bool popup);
// True when `sub` may become a submenu of `menu`: it is live and `menu` is not inside it.
bool can_nest(HMENU menu, HMENU sub);
