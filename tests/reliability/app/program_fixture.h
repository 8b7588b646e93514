// The main window over the program's own panes, in the shell tests' world of its own (registry
// file, program and data folders, answered message boxes and file dialogs), with what the file
// fault tests need: the simple calculation as a file, its pane, and what its fields show.
#pragma once

#include "dialogs/tests/simple_pane_fixture.h"
#include "resources/resource.h"
#include "shell/panes.h"
#include "shell/tests/main_window_fixture.h"
#include "shell/tests/ui_input.h"
#include "tests/reliability/app/hostile_input_support.h"

#include "platform/base/test_hooks.h"
#include "platform/base/text_convert.h"
#include "platform/services/services_test_hooks.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace reliability_app {

namespace fs = std::filesystem;

// What a user saved before: it must survive every failed save over it.
inline std::string saved_simple_file() {
    simple_pane_tests::FileFields fields;
    fields.amount = "2500.000000";
    return simple_pane_tests::simple_file(fields);
}

class ProgramTest : public MainWindowTest {
protected:
    // The main window over the program's panes, the date pickers registered as the start does.
    void start_program() {
        main = ui_input::open_program_main_window();
        ASSERT_TRUE(IsWindow(main));
    }
    CalcWnd& simple_pane() const { return *app_panes()[1]; }
    std::wstring simple_text(int id) const { return ui_input::text_of(GetDlgItem(simple_pane().hwnd, id)); }
    // The texts of every field of the simple pane, to see that a failure changed none.
    std::vector<std::wstring> simple_pane_texts() const {
        std::vector<std::wstring> texts;
        for (HWND child = GetWindow(simple_pane().hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            texts.push_back(ui_input::text_of(child));
        return texts;
    }
    // Opens the file from the Open dialog; the message boxes shown meanwhile.
    std::vector<std::wstring> open_from_dialog(const fs::path& file) {
        test_hooks::answer_message_boxes(IDOK);
        test_hooks::answer_file_dialogs(from_utf8(file.string()));
        command(IDM_OPEN);
        return box_texts();
    }
    static void put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    static std::string bytes_of(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// The texts of the file error box (its first line: a file that cannot be opened or read is named
// below it).
inline bool is_file_error_text(const std::wstring& text) {
    const std::wstring first_line = text.substr(0, text.find(L'\n'));
    for (const wchar_t* known : {L"Can't open file", L"Wrong file format", L"Wrong file version", L"Wrong Calculation ID",
                                 L"IO Error"})
        if (first_line == known) return true;
    return false;
}

}  // namespace reliability_app
