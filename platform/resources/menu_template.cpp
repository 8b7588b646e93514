// LoadMenuW and LoadMenuIndirectW: menu templates in the standard layout (version 0) and the
// extended one (version 1).
#include "platform/resources/menu.h"

#include "platform/base/text_convert.h"
#include "platform/resources/menu_model.h"
#include "platform/resources/res_reader.h"
#include "platform/resources/resource_image.h"

namespace {

constexpr WORD extended_popup = 0x0001;
constexpr WORD extended_end = 0x0080;
// Levels deeper than this are taken as damaged bytes rather than a menu.
constexpr int deepest_level = 16;

class TemplateParser {
public:
    explicit TemplateParser(std::span<const std::byte> bytes) : in_(bytes) {}

    HMENU parse() {
        if (!in_.has(0, 4)) return nullptr;
        const WORD version = in_.u16(0);
        HMENU menu = new_menu(false);
        bool ok = false;
        if (version == 0) {
            std::size_t at = 4 + in_.u16(2);
            ok = standard_level(menu, at, 0);
        } else if (version == 1) {
            std::size_t at = 4 + in_.u16(2);
            ok = extended_level(menu, at, 0);
        }
        if (!ok) {
            DestroyMenu(menu);
            return nullptr;
        }
        return menu;
    }

private:
    bool text(std::size_t& at, std::wstring& out) const {
        std::u16string units;
        if (!in_.string16(at, in_.size(), units)) return false;
        out = from_utf16(units);
        return true;
    }

    // Each item: flags; the command unless it opens a submenu; the text. The last item of a
    // level carries the end flag.
    bool standard_level(HMENU menu, std::size_t& at, int depth) {
        if (depth > deepest_level) return false;
        for (;;) {
            if (!in_.has(at, 2)) return false;
            const WORD flags = in_.u16(at);
            at += 2;
            MenuItemRecord item;
            if (!(flags & MF_POPUP)) {
                if (!in_.has(at, 2)) return false;
                item.id = in_.u16(at);
                at += 2;
            }
            if (!text(at, item.text)) return false;
            // The end flag shares its bit with MF_HILITE; in a template it only ends the level.
            item.state = flags & kItemStateFlags & ~MF_END;
            item.type = flags & kItemTypeFlags;
            // "MENUITEM SEPARATOR" is written as an item with no flags, no command and no text.
            if (!(flags & MF_POPUP) && (flags & ~MF_END) == 0 && item.id == 0 && item.text.empty())
                item.type |= MFT_SEPARATOR;
            if (flags & MF_POPUP) {
                item.submenu = new_menu(true);
                menu_record(menu)->items.push_back(item);
                if (!standard_level(item.submenu, at, depth + 1)) return false;
            } else {
                menu_record(menu)->items.push_back(item);
            }
            if (flags & MF_END) return true;
        }
    }

    // Each item: type, state, id (32 bits each), a word of flags, the text, padding to 32 bits;
    // an item that opens a submenu has a help id and then the submenu's items.
    bool extended_level(HMENU menu, std::size_t& at, int depth) {
        if (depth > deepest_level) return false;
        for (;;) {
            at = align4(at);
            if (!in_.has(at, 14)) return false;
            MenuItemRecord item;
            item.type = in_.u32(at);
            item.state = in_.u32(at + 4);
            item.id = in_.u32(at + 8);
            const WORD flags = in_.u16(at + 12);
            at += 14;
            if (!text(at, item.text)) return false;
            if (item.type & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW)) item.text.clear();
            if (flags & extended_popup) {
                at = align4(at) + 4;  // help id
                item.submenu = new_menu(true);
                menu_record(menu)->items.push_back(item);
                if (!extended_level(item.submenu, at, depth + 1)) return false;
            } else {
                menu_record(menu)->items.push_back(item);
            }
            if (flags & extended_end) return true;
        }
    }

    ResReader in_;
};

}  // namespace

HMENU LoadMenuW(HINSTANCE instance, LPCWSTR id) {
    HRSRC resource = FindResourceW(instance, id, RT_MENU);
    if (resource == nullptr) return nullptr;
    return TemplateParser(resource_bytes(resource)).parse();
}

HMENU LoadMenuIndirectW(const void* menu_template) {
    if (menu_template == nullptr) return nullptr;
    // A well-formed template ends at its last end flag, so the parser never reads past it; the
    // bound only stops it on damaged bytes. Menu templates are far smaller than this.
    constexpr std::size_t largest_template = 64 * 1024;
    return TemplateParser(std::span(static_cast<const std::byte*>(menu_template), largest_template)).parse();
}
