#include "shell/handed_file.h"

#include "platform/base/text_convert.h"
#include "shell/file_commands.h"

#include <optional>
#include <utility>

namespace {

std::optional<std::wstring>& waiting_file() {
    static std::optional<std::wstring> path;
    return path;
}

}  // namespace

bool hand_file_to(HWND running, const std::wstring& path) {
    // The running copy has a working folder of its own: the path must not depend on it.
    std::string bytes = to_utf8(path_from_working_folder(path));
    COPYDATASTRUCT block{kHandedFileData, static_cast<DWORD>(bytes.size()), bytes.data()};
    return SendMessageW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block)) != 0;
}

bool take_handed_file(ShellState& shell, const COPYDATASTRUCT& block) {
    if (block.dwData != kHandedFileData || block.cbData == 0 || !block.lpData) return false;
    const std::string_view bytes(static_cast<const char*>(block.lpData), block.cbData);
    if (bytes.find('\0') != std::string_view::npos) return false;
    // A later file replaces one still waiting: the user asked for that one last.
    waiting_file() = from_utf8(bytes);
    open_waiting_file(shell);
    return true;
}

void main_window_enabled(ShellState& shell, bool enabled) {
    // Posted: the modal dialog that enabled the window again is still closing.
    if (enabled && waiting_file()) PostMessageW(shell.main, kOpenWaitingFile, 0, 0);
}

void open_waiting_file(ShellState& shell) {
    if (!waiting_file() || !IsWindowEnabled(shell.main)) return;
    const std::wstring path = *std::exchange(waiting_file(), std::nullopt);
    open_chosen_file(shell, path);
}
