/*
 * Gives each main-window test surroundings of its own and short ways to drive the window and read
 * back what it left. SetUp lays out the data files and installs the hooks but makes no window, so
 * a test can still store registry values or replace files before it calls start(). From then on
 * command() drives the window, and the readers turn registry values and menus into plain values to
 * compare. TearDown closes the window while the hooks still stand, then undoes them, since the
 * environment and the language outlive a single test.
 */
#include "shell/tests/main_window_fixture.h"

#include "platform/base/test_hooks.h"
#include "platform/base/text_convert.h"
#include "platform/services/services_test_hooks.h"
#include "platform/window/window_test_hooks.h"
#include "texts/localization.h"
#include "shell/main_window.h"
#include "settings/registry_settings.h"
#include "shell/tests/ui_input.h"

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

void MainWindowTest::SetUp() {
    test_hooks::set_registry_file((folder.path() / "registry.reg").string());
    set_current_language(0);
    program_folder = folder.path() / "program";
    user_data = folder.path() / "data";
    fs::create_directories(program_folder / "help");
    test_hooks::set_module_path(from_utf8((program_folder / "tallimo").string()));
    // The two sets differ so that a test can tell which law's files were read: one holiday against
    // two, and rates 8.25 and 7.75 against 16 and 21.
    put_program_file("holidays.txt", "ver=1\n[holidays]\n1.1.1990-2100\n");
    put_program_file("holidays_ru.txt", "ver=1\n[holidays]\n1.1.1990-2100\n7.1.1990-2100\n");
    put_program_file("rate.txt", "[cbr]\n8.25,7.75\n[nds]\n20\n");
    put_program_file("rate_ru.txt", "[cbr]\n16,21\n[nds]\n20,10\n");
    put_program_file("help/help.htm", "<html></html>\n");
    put_program_file("help/help_ru.htm", "<html></html>\n");
    // Stays empty when the variable was not set, which tells TearDown to unset it again rather
    // than to restore a value.
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) saved_xdg_ = xdg;
    setenv("XDG_DATA_HOME", user_data.c_str(), 1);
    test_hooks::answer_message_boxes(IDOK);
    test_hooks::answer_file_dialogs(L"");
    test_hooks::record_shell_execute(true);
}

void MainWindowTest::TearDown() {
    ui_input::close_main_window(main);
    test_hooks::stop_recording_shell_execute();
    test_hooks::stop_answering_file_dialogs();
    test_hooks::stop_answering_message_boxes();
    saved_xdg_ ? setenv("XDG_DATA_HOME", saved_xdg_->c_str(), 1) : unsetenv("XDG_DATA_HOME");
    test_hooks::set_module_path(L"");
    test_hooks::set_registry_file("");
    set_current_language(0);
}

// A failed assertion here leaves only start(), not the test that called it.
void MainWindowTest::start() {
    main = create_main_window(panes);
    ASSERT_TRUE(IsWindow(main));
    window_test_hooks::run_until_idle();
}

ShellState& MainWindowTest::shell() { return shell_state(); }

// The command's handler has run when SendMessageW returns; the idle run then lets through what it
// posted.
void MainWindowTest::command(int id) {
    SendMessageW(main, WM_COMMAND, static_cast<WPARAM>(id), 0);
    window_test_hooks::run_until_idle();
}

std::wstring MainWindowTest::calc_file(const std::string& name, CalcKind kind) {
    const std::wstring path = path_of(name);
    EXPECT_TRUE(write_test_calc_file(path, kind));
    return path;
}

std::wstring MainWindowTest::path_of(const std::string& name) const { return from_utf8((folder.path() / name).string()); }

void MainWindowTest::put_program_file(const std::string& name, const std::string& text) const {
    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // program reads it.
    std::ofstream(program_folder / name, std::ios::binary) << text;
}

void MainWindowTest::store_string(const std::wstring& name, const std::wstring& text) const {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kProgramKey, 0, nullptr, 0, 0, nullptr, &key, nullptr), ERROR_SUCCESS);
    // The size is in bytes and counts the closing null: "abc" is stored as 4 * sizeof(wchar_t)
    // bytes.
    RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

void MainWindowTest::store_dword(const std::wstring& name, DWORD value) const {
    ASSERT_TRUE(reg_set_dword(HKEY_CURRENT_USER, kProgramKey, name.c_str(), value));
}

std::optional<std::wstring> MainWindowTest::stored_string(const std::wstring& name) const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kProgramKey, 0, 0, &key) != ERROR_SUCCESS) return std::nullopt;
    DWORD type = 0, size = 0;
    std::optional<std::wstring> text;
    // The first query asks only for type and size; a value that is not a string gives nullopt.
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
        // One zeroed character more than the stored size keeps the text ended even if it was
        // stored without a null.
        std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
        if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) ==
            ERROR_SUCCESS)
            text = buffer.data();
    }
    RegCloseKey(key);
    return text;
}

std::optional<DWORD> MainWindowTest::stored_dword(const std::wstring& name) const {
    // Stands for "no such value", so a test must not store this number itself.
    const int missing = -12345;
    const int value = reg_get_int(HKEY_CURRENT_USER, kProgramKey, name.c_str(), missing);
    if (value == missing) return std::nullopt;
    return static_cast<DWORD>(value);
}

std::vector<std::wstring> MainWindowTest::item_texts(HMENU menu) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if (state & MF_SEPARATOR) {
            texts.push_back(L"-");
            continue;
        }
        wchar_t buffer[512]{};
        // Filled afresh for each item, because the call writes the text's length back into cch.
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING;
        info.dwTypeData = buffer;
        info.cch = 512;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        texts.push_back(std::wstring(state & MF_CHECKED ? L"*" : L"") + buffer);
    }
    return texts;
}

std::vector<std::wstring> MainWindowTest::box_texts() {
    return ui_input::message_box_texts();
}
