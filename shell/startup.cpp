#include "shell/startup.h"

#include "platform/base/text_convert.h"
#include "resources/resource.h"
#include "shell/command_line.h"
#include "shell/file_commands.h"
#include "shell/handed_file.h"
#include "texts/localization.h"
#include "shell/main_window.h"
#include "shell/panes.h"
#include "settings/registry_settings.h"
#include "shell/shell_state.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr DWORD kInitCommonControlsSize = 8;

// Another copy that runs already is handed the file to open, if any, and told to come forward.
// A copy that does not take the file (it stopped answering since it was found) leaves this start
// to run on its own and open the file itself, rather than end with the file opened nowhere.
bool bring_other_copy_forward(const std::wstring& startup_path) {
    HWND other = FindWindowW(main_window_class(), main_window_title());
    if (!other) return false;
    if (!startup_path.empty() && !hand_file_to(other, startup_path)) {
        std::fputs("tallimo: the running Tallimo did not take the file; opening it here\n", stderr);
        return false;
    }
    PostMessageW(other, WM_USER, 0, 0);
    return true;
}

// TALLIMO_QUIT_WHEN_SHOWN asks the program to end as soon as its main window's first picture has
// reached the screen, so that a start-up can be measured from outside as a whole process.
bool quit_when_shown() {
    const char* value = std::getenv("TALLIMO_QUIT_WHEN_SHOWN");
    return value && *value;
}

HWND current_pane_window() {
    const ShellState& shell = shell_state();
    CommonWnd* pane = shell.manager ? shell.manager->current() : nullptr;
    return pane ? pane->hwnd : nullptr;
}

std::vector<std::string> arguments_of(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }

int answer(const CommandLine& line) {
    std::fputs(line.out.c_str(), stdout);
    std::fputs(line.err.c_str(), stderr);
    return *line.exit_code;
}

}  // namespace

int run_message_loop(HACCEL accelerators) {
    // The table is named once before the first message, so keys pressed at once already count.
    TranslateAcceleratorW(shell_state().main, accelerators, nullptr);
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        if (TranslateAcceleratorW(shell_state().main, accelerators, &msg)) continue;
        if (HWND pane = current_pane_window(); pane && IsDialogMessageW(pane, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

int run_tallimo(int& argc, char** argv) {
    // The help and the version are answered before any window or display is touched.
    if (const CommandLine asked = read_command_line(arguments_of(argc, argv)); asked.exit_code == 0)
        return answer(asked);
    // Nothing touches Qt before the layer has started it. The device screen keeps its place
    // and the user's scale among the program's settings.
    platform_set_settings_key(kProgramKey);
    platform_initialize(argc, argv);
    platform_set_language(current_language());
    // Qt has taken its own options (-platform, ...) out of the arguments; what is left is ours.
    const CommandLine line = read_command_line(arguments_of(argc, argv));
    if (line.exit_code) return answer(line);
    const std::wstring startup_path = from_utf8(line.file);
    INITCOMMONCONTROLSEX controls{kInitCommonControlsSize, ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
    if (bring_other_copy_forward(startup_path)) return 0;
    HWND main = create_main_window(app_panes());
    if (!main) {
        std::fputs("tallimo: the main window could not be made\n", stderr);
        return 1;
    }
    ShowWindow(main, SW_SHOW);
    UpdateWindow(main);
    open_startup_file(shell_state(), startup_path);
    if (quit_when_shown()) platform_post_when_shown(main, WM_CLOSE);
    return run_message_loop(LoadAcceleratorsW(platform_instance(), MAKEINTRESOURCEW(IDR_ACCELERATORS)));
}
