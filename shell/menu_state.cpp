#include "shell/menu_state.h"

#include "platform/window/device_screen.h"

#include "resources/resource.h"
#include "texts/localization.h"
#include "shell/pane_table.h"

#include <iterator>
#include <string>

namespace {

// Where code finds the submenus and the state-tax item; the menu resource keeps these places.
constexpr int kLanguageSubmenu = 8;
constexpr int kLawSubmenu = 10;
constexpr int kStateTaxPosition = 2;

UINT checked(bool on) { return MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED); }
UINT enabled(bool on) { return MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED); }

// The command of the item at a position; -1 for a submenu or a missing item.
int command_at(HMENU menu, int position) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_SUBMENU;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info) || info.hSubMenu) return -1;
    return static_cast<int>(info.wID);
}

// The "State tax" item's text as the menu resource has it, with its key letter; the message
// table's title when the resource has no such item.
std::wstring state_tax_text() {
    std::wstring text = message_text(Message::StateTax);
    HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(localized_id(IDR_MAIN_MENU)));
    wchar_t buffer[100] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = buffer;
    info.cch = std::size(buffer);
    if (GetMenuItemInfoW(menu, IDM_STATE_TAX, FALSE, &info) && buffer[0]) text = buffer;
    DestroyMenu(menu);
    return text;
}

}  // namespace

void update_menu_state(const ShellState& shell) {
    if (!shell.manager) return;
    const PaneEntry* current = pane_entry(shell.manager->current_id());
    if (!current) return;
    for (const PaneEntry& row : pane_table)
        CheckMenuItem(shell.calculation_menu, static_cast<UINT>(row.command), checked(&row == current));
    EnableMenuItem(shell.calculation_menu, IDM_CALC_SETTINGS, enabled(current->has_settings));
    EnableMenuItem(shell.calculation_menu, IDM_KEY_RATE_PERIODS, enabled(current->has_key_rate));
    EnableMenuItem(shell.calculation_menu, IDM_REPORT, enabled(current->has_report));
    for (int command : {IDM_NEW, IDM_SAVE, IDM_SAVE_AS})
        EnableMenuItem(shell.file_menu, static_cast<UINT>(command), enabled(current->file_commands));
    // The desktop's title of the window names the file of the calculation in front.
    const CalcWnd* pane = shell.manager->current_calc();
    const std::wstring& path = pane && pane->is_document() ? pane->file_name : std::wstring();
    platform::window::set_document_title(path.substr(path.find_last_of(L"/\\") + 1));
}

void check_language_item(const ShellState& shell, int language) {
    HMENU submenu = GetSubMenu(shell.file_menu, kLanguageSubmenu);
    CheckMenuItem(submenu, IDM_LANG_ENGLISH, checked(language == 0));
    CheckMenuItem(submenu, IDM_LANG_RUSSIAN, checked(language == 1));
}

void check_law_item(const ShellState& shell, int setting) {
    CheckMenuItem(GetSubMenu(shell.file_menu, kLawSubmenu), IDM_RUSSIAN_LAW, checked(setting == 1));
}

void update_state_tax_item(const ShellState& shell, bool russian_law) {
    const bool present = command_at(shell.calculation_menu, kStateTaxPosition) == IDM_STATE_TAX;
    if (russian_law && !present)
        InsertMenuW(shell.calculation_menu, kStateTaxPosition, MF_BYPOSITION | MF_STRING, IDM_STATE_TAX,
                    state_tax_text().c_str());
    else if (!russian_law && present)
        DeleteMenu(shell.calculation_menu, kStateTaxPosition, MF_BYPOSITION);
    else
        return;
    DrawMenuBar(shell.main);
}
