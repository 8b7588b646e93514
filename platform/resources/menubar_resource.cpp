#include "platform/resources/menubar_resource.h"

#include "platform/resources/menu.h"
#include "platform/resources/res_reader.h"
#include "platform/resources/resource_image.h"
#include "platform/resources/string_table.h"

namespace {

// The data: menu id, button count, then seven words per button.
constexpr std::size_t words_per_button = 7;

}  // namespace

std::optional<MenuBarResource> load_menu_bar(HINSTANCE instance, UINT id) {
    HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(id), RT_RCDATA);
    if (resource == nullptr) return std::nullopt;
    const ResReader in(resource_bytes(resource));
    if (!in.has(0, 4)) return std::nullopt;
    MenuBarResource bar{in.u16(0), nullptr, {}};
    const std::size_t count = in.u16(2);
    if (!in.has(4, count * words_per_button * 2)) return std::nullopt;
    if (bar.menu_id != 0) bar.menu = LoadMenuW(instance, MAKEINTRESOURCEW(bar.menu_id));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 4 + i * words_per_button * 2;
        MenuBarButton button{};
        button.image = static_cast<SHORT>(in.u16(at));
        button.command = in.u16(at + 2);
        button.state = static_cast<BYTE>(in.u16(at + 4));
        button.style = static_cast<BYTE>(in.u16(at + 6));
        button.string_id = in.u16(at + 8);
        const WORD popup = in.u16(at + 12);
        button.popup_index = popup == NOMENU ? -1 : popup;
        if (button.string_id != 0) {
            const wchar_t* label = nullptr;
            if (const int length = LoadStringW(instance, button.string_id, reinterpret_cast<LPWSTR>(&label), 0); length > 0)
                button.label.assign(label, static_cast<std::size_t>(length));
        }
        if ((button.style & TBSTYLE_DROPDOWN) && button.popup_index >= 0) {
            button.popup = GetSubMenu(bar.menu, button.popup_index);
            if (button.popup == nullptr) {
                DestroyMenu(bar.menu);
                return std::nullopt;
            }
        }
        bar.buttons.push_back(std::move(button));
    }
    return bar;
}
