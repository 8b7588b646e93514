#include "shell/main_window.h"

#include "files/atomic_file.h"
#include "platform/base/base_api.h"
#include "settings/law_setting.h"
#include "resources/resource.h"
#include "shell/app_commands.h"
#include "dialogs/app_state.h"
#include "dialogs/dialog_utils.h"
#include "shell/file_commands.h"
#include "shell/handed_file.h"
#include "shell/holidays_notice.h"
#include "texts/localization.h"
#include "shell/menu_state.h"
#include "shell/pane_table.h"
#include "settings/registry_settings.h"
#include "shell/shell_state.h"

namespace {

constexpr UINT kButtonInfoSize = 32;
constexpr int kRecentFilesSubmenu = 6;
constexpr int kNameLength = 100;
// Posted at the end of the start-up: a settings store that failed while the window was made is
// told of once the window is up.
constexpr UINT kTellSettingsNotKept = WM_USER + 2;

// The class name and title come from the string table, as the second start looks for them.
struct WindowNames {
    wchar_t class_name[kNameLength];
    wchar_t title[kNameLength];
};

const WindowNames& window_names() {
    static const WindowNames names = [] {
        WindowNames loaded{};
        LoadStringW(platform_instance(), IDS_WINDOW_CLASS, loaded.class_name, kNameLength);
        LoadStringW(platform_instance(), IDS_APP_TITLE, loaded.title, kNameLength);
        return loaded;
    }();
    return names;
}

HMENU button_menu(HWND menu_bar, int command) {
    TBBUTTONINFO info{};
    info.cbSize = kButtonInfoSize;
    info.dwMask = TBIF_LPARAM;
    SendMessageW(menu_bar, TB_GETBUTTONINFO, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&info));
    return reinterpret_cast<HMENU>(info.lParam);
}

void create_menu_bar(ShellState& shell) {
    shell.menu_bar = create_soft_key_bar(shell.main, IDR_MAIN_MENUBAR);
    if (!shell.menu_bar) MessageBoxW(shell.main, L"SHCreateMenuBar Failed", L"Error", MB_OK);
    RECT rect{};
    if (GetWindowRect(shell.menu_bar, &rect)) set_main_menu_bar_height(rect.bottom - rect.top);
    shell.calculation_menu = button_menu(shell.menu_bar, IDM_CALCULATION_KEY);
    shell.file_menu = button_menu(shell.menu_bar, IDM_MENU_KEY);
}

void fit_to_work_area(HWND hwnd) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    MoveWindow(hwnd, work.left, work.top, work.right - work.left, work.bottom - work.top, FALSE);
}

// The panes were made before the rates file was read; the ones nobody has touched yet start
// again from the file's rates, as New would give them.
void reset_untouched_panes(std::span<CalcWnd* const> panes) {
    for (CalcWnd* pane : panes)
        if (!pane->modified && pane->file_name.empty()) pane->new_calc();
}

bool on_create(HWND hwnd, const CREATESTRUCTW& create) {
    ShellState& shell = shell_state();
    shell = ShellState{};
    shell.store_faults_before = registry_store_faults();
    shell.main = hwnd;
    set_main_window(hwnd);
    shell.panes = *static_cast<const std::span<CalcWnd* const>*>(create.lpCreateParams);
    create_menu_bar(shell);
    shell.recent.attach(GetSubMenu(shell.file_menu, kRecentFilesSubmenu), IDM_RECENT_FIRST);
    fit_to_work_area(hwnd);
    load_holidays_telling_the_user();
    app_rate_tables().load_rates();
    reset_untouched_panes(shell.panes);
    shell.manager = std::make_unique<CalcManager>(shell.panes, hwnd);
    SendMessageW(hwnd, WM_COMMAND, IDM_SUMMARY_CALC, 0);
    shell.recent.load_from_registry(kProgramKey);
    shell.recent.rebuild_menu();
    // Saves killed or crashed in an earlier run left their new files beside the files saved.
    for (const std::wstring& file : shell.recent.entries()) remove_save_leftovers(file);
    check_language_item(shell, read_language());
    check_law_item(shell, reg_get_int(HKEY_CURRENT_USER, kProgramKey, L"RussianLaw", -1));
    update_state_tax_item(shell, state_tax_offered());
    // A second start hands this window the file it was asked to open.
    ChangeWindowMessageFilterEx(hwnd, WM_COPYDATA, MSGFLT_ALLOW, nullptr);
    PostMessageW(hwnd, kTellSettingsNotKept, 0, 0);
    return true;
}

// Every pane in table order may keep its changes; false when the user cancelled, which keeps the
// program (or the desktop session) running.
bool panes_may_end(ShellState& shell) {
    for (CalcWnd* pane : shell.panes)
        if (confirm_save(shell, *pane)) return false;
    return true;
}

void on_close(ShellState& shell) {
    if (panes_may_end(shell)) DestroyWindow(shell.main);
}

void on_destroy(ShellState& shell) {
    shell.recent.save_to_registry(kProgramKey);
    tell_if_settings_not_kept(shell);
    if (shell.manager) shell.manager->destroy_all();
    shell.manager.reset();
    set_main_window(nullptr);
    PostQuitMessage(0);
}

void on_setting_change(ShellState& shell, WPARAM wp) {
    if (wp == SETTINGCHANGE_RESET) fit_to_work_area(shell.main);
}

// A second start asked this one to come forward.
void bring_forward(ShellState& shell) {
    if (shell.manager && shell.manager->current()) shell.manager->current()->activate();
}

struct CommandHandler {
    int command;
    void (*run)(ShellState& shell, WPARAM wp, LPARAM lp);
};

const CommandHandler kCommands[] = {
    {IDM_EXIT, [](ShellState& s, WPARAM, LPARAM) { PostMessageW(s.main, WM_CLOSE, 0, 0); }},
    {IDM_NEW, [](ShellState& s, WPARAM, LPARAM) { new_command(s); }},
    {IDM_SAVE, [](ShellState& s, WPARAM, LPARAM) { save_command(s); }},
    {IDM_SAVE_AS, [](ShellState& s, WPARAM, LPARAM) { save_as_command(s); }},
    {IDM_ABOUT, [](ShellState& s, WPARAM, LPARAM) { about_command(s); }},
    {IDM_HELP, [](ShellState& s, WPARAM, LPARAM) { help_command(s); }},
    {IDM_CALC_SETTINGS, [](ShellState& s, WPARAM, LPARAM) { s.manager->current_calc()->show_settings(); }},
    {IDM_KEY_RATE_PERIODS, [](ShellState& s, WPARAM, LPARAM) { s.manager->current_calc()->fill_key_rate_periods(); }},
    {IDM_REPORT, [](ShellState& s, WPARAM, LPARAM) { s.manager->current_calc()->show_report(); }},
    {IDM_OPEN, [](ShellState& s, WPARAM, LPARAM) { open_command(s); }},
    {IDM_DAY_TRANSFER, [](ShellState& s, WPARAM, LPARAM) { service_file_command(s, true); }},
    {IDM_RATES, [](ShellState& s, WPARAM, LPARAM) { service_file_command(s, false); }},
    {IDM_LANG_ENGLISH, [](ShellState& s, WPARAM, LPARAM) { language_command(s, 0); }},
    {IDM_LANG_RUSSIAN, [](ShellState& s, WPARAM, LPARAM) { language_command(s, 1); }},
    {IDM_RUSSIAN_LAW, [](ShellState& s, WPARAM wp, LPARAM lp) { law_command(s, wp, lp); }},
};

void on_command(ShellState& shell, WPARAM wp, LPARAM lp) {
    const int command = LOWORD(wp);
    if (const PaneEntry* row = pane_entry_for_command(command)) {
        shell.manager->switch_to(row->id);
        update_menu_state(shell);
    } else if (command >= IDM_RECENT_FIRST && command <= IDM_RECENT_LAST) {
        open_recent_command(shell, command);
    } else {
        for (const CommandHandler& handler : kCommands)
            if (handler.command == command) handler.run(shell, wp, lp);
    }
    tell_if_settings_not_kept(shell);
}

}  // namespace

const wchar_t* main_window_class() { return window_names().class_name; }
const wchar_t* main_window_title() { return window_names().title; }

bool register_main_window_class() {
    WNDCLASSW wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = main_window_proc;
    wc.hInstance = platform_instance();
    wc.hIcon = LoadIconW(platform_instance(), MAKEINTRESOURCEW(IDI_APP));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = main_window_class();
    static const bool registered = RegisterClassW(&wc) != 0;
    return registered;
}

HWND create_main_window(std::span<CalcWnd* const> panes) {
    if (!register_main_window_class()) return nullptr;
    return CreateWindowExW(0, main_window_class(), main_window_title(), WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, nullptr, nullptr, platform_instance(), &panes);
}

LRESULT main_window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    ShellState& shell = shell_state();
    switch (msg) {
        case WM_CREATE:
            return on_create(hwnd, *reinterpret_cast<const CREATESTRUCTW*>(lp)) ? 0 : -1;
        case WM_CLOSE:
            on_close(shell);
            return 0;
        case WM_QUERYENDSESSION:
            return panes_may_end(shell) ? TRUE : FALSE;
        case WM_ENDSESSION:
            // The session ends now: the window goes as after Exit, with nothing more to ask.
            if (wp) DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            on_destroy(shell);
            return 0;
        case WM_SETTINGCHANGE:
            on_setting_change(shell, wp);
            return 0;
        case WM_SIZE:
            return 0;
        case WM_COMMAND:
            on_command(shell, wp, lp);
            return 0;
        case WM_USER:
            bring_forward(shell);
            return 0;
        case WM_COPYDATA:
            return take_handed_file(shell, *reinterpret_cast<const COPYDATASTRUCT*>(lp)) ? TRUE : FALSE;
        case WM_ENABLE:
            main_window_enabled(shell, wp != 0);
            return 0;
        case kOpenWaitingFile:
            open_waiting_file(shell);
            return 0;
        case kTellSettingsNotKept:
            tell_if_settings_not_kept(shell);
            return 0;
        default:
            return DefWindowProcW(hwnd, msg, wp, lp);
    }
}
