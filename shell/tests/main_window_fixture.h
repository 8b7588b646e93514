// The main window over six test panes, in a world of its own: a registry file, the program's
// folder with its data files and help, the user's data folder, answered message boxes and file
// dialogs, and a recorded shell.
#pragma once

#include "shell/shell_state.h"
#include "shell/tests/test_pane.h"

#include "platform/base/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class MainWindowTest : public ::testing::Test, protected TestPaneSet {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the main window (the start-up runs inside); the tests set the stage first.
    void start();
    ShellState& shell();
    void command(int id);

    // A file in the test's folder, written as a calculation of that kind.
    std::wstring calc_file(const std::string& name, CalcKind kind);
    std::wstring path_of(const std::string& name) const;
    void put_program_file(const std::string& name, const std::string& text) const;

    // Registry values under the program's key.
    void store_string(const std::wstring& name, const std::wstring& text) const;
    void store_dword(const std::wstring& name, DWORD value) const;
    std::optional<std::wstring> stored_string(const std::wstring& name) const;
    std::optional<DWORD> stored_dword(const std::wstring& name) const;

    // The texts of a menu's items, top to bottom ("-" for a separator, "*" before a checked item).
    static std::vector<std::wstring> item_texts(HMENU menu);
    // The message-box texts shown since the test started answering.
    static std::vector<std::wstring> box_texts();

    TempFolder folder{"main-window"};
    std::filesystem::path program_folder;
    std::filesystem::path user_data;
    HWND main = nullptr;

private:
    std::optional<std::string> saved_xdg_;
};
