#include "platform/resources/menu.h"

#include "platform/resources/menu_model.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace {

std::unordered_map<HMENU, std::unique_ptr<MenuRecord>>& live_menus() {
    static std::unordered_map<HMENU, std::unique_ptr<MenuRecord>> all;
    return all;
}

constexpr UINT not_found = 0xFFFFFFFF;

struct ItemPlace {
    MenuRecord* menu = nullptr;
    std::size_t index = 0;
    MenuItemRecord* item() const { return menu != nullptr ? &menu->items[index] : nullptr; }
};

// By command the item is looked for depth first through the submenus; a submenu's own item
// counts only when no command item has that id.
ItemPlace find_by_command(MenuRecord* menu, UINT id, int depth = 0) {
    ItemPlace popup_match;
    if (depth > 64) return popup_match;
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        MenuItemRecord& item = menu->items[i];
        if (MenuRecord* sub = menu_record(item.submenu)) {
            if (ItemPlace inner = find_by_command(sub, id, depth + 1); inner.menu != nullptr) return inner;
            if (item.id == id && popup_match.menu == nullptr) popup_match = {menu, i};
        } else if (item.id == id) {
            return {menu, i};
        }
    }
    return popup_match;
}

ItemPlace find_item(HMENU handle, UINT item, bool by_position) {
    MenuRecord* menu = menu_record(handle);
    if (menu == nullptr) return {};
    if (by_position) return item < menu->items.size() ? ItemPlace{menu, item} : ItemPlace{};
    return find_by_command(menu, item);
}

// The item that AppendMenuW / InsertMenuW describe with their flags.
bool item_from_flags(HMENU menu, UINT flags, UINT_PTR id_or_submenu, LPCWSTR text, MenuItemRecord& out) {
    out.type = flags & kItemTypeFlags;
    out.state = flags & kItemStateFlags;
    if (flags & MF_POPUP) {
        out.submenu = reinterpret_cast<HMENU>(id_or_submenu);
        if (!can_nest(menu, out.submenu)) return false;
    } else {
        out.id = static_cast<UINT>(id_or_submenu);
    }
    // With MF_BITMAP or MF_OWNERDRAW the last argument is not text.
    if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text != nullptr) out.text = text;
    if (flags & MF_OWNERDRAW) out.data = reinterpret_cast<ULONG_PTR>(text);
    return true;
}

bool insert_at(HMENU handle, UINT position, bool by_position, MenuItemRecord item) {
    if (by_position) {
        MenuRecord* menu = menu_record(handle);
        if (menu == nullptr) return false;
        const std::size_t at = position < menu->items.size() ? position : menu->items.size();
        menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
        return true;
    }
    ItemPlace place = find_item(handle, position, false);
    if (place.menu == nullptr) return false;
    place.menu->items.insert(place.menu->items.begin() + static_cast<std::ptrdiff_t>(place.index), std::move(item));
    return true;
}

// The program fills cbSize with the size of the handheld's 32-bit record (44 bytes), smaller than
// this build's; every member it names lies within those 44 bytes there.
constexpr UINT kHandheldMenuItemInfoSize = 44;
bool info_size_ok(const MENUITEMINFOW* info) { return info != nullptr && info->cbSize >= kHandheldMenuItemInfoSize; }

bool has_text(UINT type) { return !(type & (MFT_BITMAP | MFT_OWNERDRAW | MFT_SEPARATOR)); }

// Applies the members `info` names to `item`; false (nothing changed) for a submenu that may not
// go there.
bool apply_info(HMENU menu, const MENUITEMINFOW& info, MenuItemRecord& item) {
    if ((info.fMask & MIIM_SUBMENU) && info.hSubMenu != nullptr && info.hSubMenu != item.submenu &&
        !can_nest(menu, info.hSubMenu))
        return false;
    if (info.fMask & (MIIM_TYPE | MIIM_FTYPE)) item.type = info.fType;
    if (info.fMask & MIIM_STATE) item.state = info.fState;
    if (info.fMask & MIIM_ID) item.id = info.wID;
    if (info.fMask & MIIM_SUBMENU) item.submenu = info.hSubMenu;
    if (info.fMask & MIIM_CHECKMARKS) {
        item.checked_bitmap = info.hbmpChecked;
        item.unchecked_bitmap = info.hbmpUnchecked;
    }
    if (info.fMask & MIIM_DATA) item.data = info.dwItemData;
    const bool string_given = (info.fMask & MIIM_STRING) || ((info.fMask & MIIM_TYPE) && has_text(info.fType));
    if (string_given) item.text = info.dwTypeData != nullptr ? info.dwTypeData : L"";
    if ((info.fMask & MIIM_TYPE) && !has_text(info.fType)) item.text.clear();
    return true;
}

}  // namespace

MenuRecord* menu_record(HMENU menu) {
    auto it = live_menus().find(menu);
    return it == live_menus().end() ? nullptr : it->second.get();
}

HMENU new_menu(bool popup) {
    auto record = std::make_unique<MenuRecord>();
    record->popup = popup;
    HMENU handle = reinterpret_cast<HMENU>(record.get());
    live_menus().emplace(handle, std::move(record));
    return handle;
}

namespace {

bool reaches(HMENU from, HMENU target, int depth) {
    const MenuRecord* record = menu_record(from);
    if (record == nullptr || depth > 64) return false;
    for (const auto& item : record->items)
        if (item.submenu == target || reaches(item.submenu, target, depth + 1)) return true;
    return false;
}

}  // namespace

bool can_nest(HMENU menu, HMENU sub) {
    return menu_record(sub) != nullptr && sub != menu && !reaches(sub, menu, 0);
}

HMENU CreateMenu() { return new_menu(false); }
HMENU CreatePopupMenu() { return new_menu(true); }
BOOL IsMenu(HMENU menu) { return menu_record(menu) != nullptr; }

BOOL DestroyMenu(HMENU menu) {
    auto it = live_menus().find(menu);
    if (it == live_menus().end()) return FALSE;
    std::unique_ptr<MenuRecord> record = std::move(it->second);
    live_menus().erase(it);
    // A submenu shared with another menu may already be gone; DestroyMenu skips it then.
    for (const auto& item : record->items)
        if (item.submenu != nullptr) DestroyMenu(item.submenu);
    return TRUE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR id_or_submenu, LPCWSTR text) {
    return InsertMenuW(menu, not_found, flags | MF_BYPOSITION, id_or_submenu, text);
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR id_or_submenu, LPCWSTR text) {
    MenuItemRecord item;
    if (menu_record(menu) == nullptr || !item_from_flags(menu, flags, id_or_submenu, text, item)) return FALSE;
    return insert_at(menu, position, (flags & MF_BYPOSITION) != 0, std::move(item)) ? TRUE : FALSE;
}

BOOL InsertMenuItemW(HMENU menu, UINT item, BOOL by_position, LPCMENUITEMINFOW info) {
    if (!info_size_ok(info) || menu_record(menu) == nullptr) return FALSE;
    MenuItemRecord record;
    if (!apply_info(menu, *info, record)) return FALSE;
    return insert_at(menu, item, by_position != FALSE, std::move(record)) ? TRUE : FALSE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    ItemPlace place = find_item(menu, position, (flags & MF_BYPOSITION) != 0);
    if (place.menu == nullptr) return FALSE;
    HMENU sub = place.item()->submenu;
    place.menu->items.erase(place.menu->items.begin() + static_cast<std::ptrdiff_t>(place.index));
    if (sub != nullptr) DestroyMenu(sub);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    ItemPlace place = find_item(menu, position, (flags & MF_BYPOSITION) != 0);
    if (place.menu == nullptr) return FALSE;
    place.menu->items.erase(place.menu->items.begin() + static_cast<std::ptrdiff_t>(place.index));
    return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItemRecord* found = find_item(menu, item, (flags & MF_BYPOSITION) != 0).item();
    if (found == nullptr) return not_found;
    const DWORD previous = found->state & MF_CHECKED;
    found->state = (found->state & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItemRecord* found = find_item(menu, item, (flags & MF_BYPOSITION) != 0).item();
    if (found == nullptr) return static_cast<BOOL>(not_found);
    const UINT previous = found->state & (MF_GRAYED | MF_DISABLED);
    found->state = (found->state & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
}

BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL by_position, LPMENUITEMINFOW info) {
    if (!info_size_ok(info)) return FALSE;
    const MenuItemRecord* found = find_item(menu, item, by_position != FALSE).item();
    if (found == nullptr) return FALSE;
    if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) info->fType = found->type;
    if (info->fMask & MIIM_STATE) info->fState = found->state;
    if (info->fMask & MIIM_ID) info->wID = found->id;
    if (info->fMask & MIIM_SUBMENU) info->hSubMenu = found->submenu;
    if (info->fMask & MIIM_CHECKMARKS) {
        info->hbmpChecked = found->checked_bitmap;
        info->hbmpUnchecked = found->unchecked_bitmap;
    }
    if (info->fMask & MIIM_DATA) info->dwItemData = found->data;
    const bool wants_text = (info->fMask & MIIM_STRING) || ((info->fMask & MIIM_TYPE) && has_text(found->type));
    if (wants_text) {
        // No buffer (or no room): only the length is reported.
        if (info->dwTypeData == nullptr || info->cch == 0) {
            info->cch = static_cast<UINT>(found->text.size());
        } else {
            const std::size_t count = std::min<std::size_t>(found->text.size(), info->cch - 1);
            found->text.copy(info->dwTypeData, count);
            info->dwTypeData[count] = L'\0';
            info->cch = static_cast<UINT>(count);
        }
    } else if (info->fMask & MIIM_TYPE) {
        info->cch = 0;
    }
    return TRUE;
}

BOOL SetMenuItemInfoW(HMENU menu, UINT item, BOOL by_position, LPCMENUITEMINFOW info) {
    if (!info_size_ok(info)) return FALSE;
    MenuItemRecord* found = find_item(menu, item, by_position != FALSE).item();
    if (found == nullptr) return FALSE;
    return apply_info(menu, *info, *found) ? TRUE : FALSE;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    const MenuItemRecord* found = find_item(menu, item, (flags & MF_BYPOSITION) != 0).item();
    if (found == nullptr) return not_found;
    UINT result = found->state | found->type;
    if (const MenuRecord* sub = menu_record(found->submenu))
        result |= MF_POPUP | (static_cast<UINT>(sub->items.size() & 0xFF) << 8);
    return result;
}

HMENU GetSubMenu(HMENU menu, int position) {
    const MenuItemRecord* found = position < 0 ? nullptr : find_item(menu, static_cast<UINT>(position), true).item();
    return found != nullptr && menu_record(found->submenu) != nullptr ? found->submenu : nullptr;
}

int GetMenuItemCount(HMENU menu) {
    const MenuRecord* record = menu_record(menu);
    return record == nullptr ? -1 : static_cast<int>(record->items.size());
}

UINT GetMenuItemID(HMENU menu, int position) {
    const MenuItemRecord* found = position < 0 ? nullptr : find_item(menu, static_cast<UINT>(position), true).item();
    if (found == nullptr || found->submenu != nullptr) return not_found;
    return found->id;
}
