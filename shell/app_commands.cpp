#include "shell/app_commands.h"

#include "settings/law_setting.h"
#include "platform/base/base_api.h"
#include "resources/resource.h"
#include "dialogs/about_box.h"
#include "dialogs/app_state.h"
#include "shell/holidays_notice.h"
#include "settings/data_files.h"
#include "dialogs/dialog_utils.h"
#include "texts/localization.h"
#include "shell/menu_state.h"
#include "settings/registry_settings.h"

namespace {

constexpr int kStateTaxPane = 2;
constexpr int kSummaryPane = 0;

// Data files were read again: every pane refills its lists and recomputes what it shows.
void refresh_panes(const ShellState& shell) {
    for (CalcWnd* pane : shell.panes) pane->data_files_reloaded();
}

}  // namespace

void show_restart_notice(const ShellState& shell) {
    MessageBoxW(shell.main, message_text(Message::RestartToApply), L"Tallimo", MB_OK | MB_ICONINFORMATION);
}

void tell_if_settings_not_kept(ShellState& shell) {
    if (shell.told_settings_not_kept || registry_store_faults() == shell.store_faults_before) return;
    shell.told_settings_not_kept = true;
    MessageBoxW(shell.main, message_text(Message::SettingsNotKept), L"Tallimo", MB_OK | MB_ICONWARNING);
}

void language_command(ShellState& shell, int language) {
    if (language == read_language()) return;
    write_language(static_cast<unsigned>(language));
    // A choice the store did not take applies at no start, so no restart is asked for.
    const int stored = read_language();
    check_language_item(shell, stored);
    if (stored == language && language != current_language()) show_restart_notice(shell);
}

void law_command(ShellState& shell, WPARAM wp, LPARAM lp) {
    const int setting = reg_get_int(HKEY_CURRENT_USER, kProgramKey, L"RussianLaw", -1) == 1 ? 0 : 1;
    if (reg_set_dword(HKEY_CURRENT_USER, kProgramKey, L"RussianLaw", static_cast<DWORD>(setting))) {
        check_law_item(shell, setting);
        update_state_tax_item(shell, setting == 1);
        load_holidays_telling_the_user();
        app_rate_tables().load_rates();
        refresh_panes(shell);
        // The state-tax pane goes with the law: its menu item is gone, so the summary pane takes its place.
        if (setting == 0 && shell.manager->current_id() == kStateTaxPane) shell.manager->switch_to(kSummaryPane);
        update_menu_state(shell);
    }
    if (CommonWnd* pane = shell.manager->current(); pane && pane->hwnd) SendMessageW(pane->hwnd, WM_COMMAND, wp, lp);
}

void open_with_desktop(const ShellState& shell, const std::wstring& path) {
    if (path.empty() || !shell_open(shell.main, path, SW_SHOWNORMAL))
        MessageBoxW(shell.main, message_text(Message::FileCannotOpen), message_text(Message::Error), MB_OK | MB_ICONERROR);
}

void help_command(const ShellState& shell) { open_with_desktop(shell, help_file_path()); }

void service_file_command(const ShellState& shell, bool holidays) {
    const bool russian = russian_law_selected();
    const wchar_t* name = holidays ? (russian ? L"holidays_ru.txt" : L"holidays.txt") : (russian ? L"rate_ru.txt" : L"rate.txt");
    open_with_desktop(shell, ensure_user_data_file(name));
    show_restart_notice(shell);
}

void about_command(const ShellState& shell) { show_about_box(shell.main); }
