#include "shell/file_commands.h"

#include "files/calc_files.h"
#include "files/io_error.h"
#include "platform/base/text_convert.h"
#include "texts/localization.h"
#include "shell/menu_state.h"
#include "settings/registry_settings.h"

#include <climits>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

// The panes that take each kind of file.
struct KindPane {
    CalcKind kind;
    int pane_id;
};
constexpr KindPane kKindPanes[] = {{CalcKind::Summary, 0}, {CalcKind::Simple, 1}, {CalcKind::Days, 3}, {CalcKind::Penalty, 5}};

CalcWnd* pane_for_kind(const ShellState& shell, CalcKind kind) {
    for (const KindPane& row : kKindPanes)
        if (row.kind == kind) return shell.manager->calc_pane(row.pane_id);
    return nullptr;
}

CalcWnd* current_document(const ShellState& shell);

// The folder a file dialog opens in: that of the current calculation's file, else that of the
// file used last; none when there is neither (the dialog then opens in the user's documents).
std::wstring dialog_folder(const ShellState& shell) {
    const CalcWnd* pane = current_document(shell);
    const std::wstring file =
        pane && !pane->file_name.empty() ? pane->file_name : shell.recent.most_recent().value_or(std::wstring());
    const std::size_t slash = file.find_last_of(L"/\\");
    return slash == std::wstring::npos ? std::wstring() : file.substr(0, slash == 0 ? 1 : slash);
}

// The file dialogs' buffer holds any path the platform can open.
constexpr DWORD kPathBuffer = PATH_MAX;
constexpr DWORD kOpenFileNameSize = 76;

// The Open or Save As dialog; none when the user cancelled. A path too long for the buffer is
// reported, not dropped silently.
std::optional<std::wstring> ask_for_path(const ShellState& shell, bool save, const std::wstring& initial) {
    std::vector<wchar_t> buffer(kPathBuffer, L'\0');
    if (initial.size() < buffer.size()) initial.copy(buffer.data(), initial.size());
    const std::wstring_view filter = message_view(Message::CalculationFileFilter);
    const std::wstring folder = dialog_folder(shell);
    OPENFILENAMEW request{};
    request.lStructSize = kOpenFileNameSize;
    request.hwndOwner = shell.main;
    request.lpstrFilter = filter.data();
    request.lpstrFile = buffer.data();
    request.nMaxFile = kPathBuffer;
    request.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    request.lpstrTitle = message_text(save ? Message::SaveCalculation : Message::OpenCalculation);
    request.Flags = save ? OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT : OFN_EXPLORER | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    request.lpstrDefExt = save ? L"kbx" : nullptr;
    if (save ? GetSaveFileNameW(&request) : GetOpenFileNameW(&request)) return std::wstring(buffer.data());
    if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL) show_file_error(shell, IO_Error::OpenFailed);
    return std::nullopt;
}

// The list is written whenever it changes, so a crash later loses nothing of it.
void remember(ShellState& shell, const std::wstring& path) {
    shell.recent.add(path);
    shell.recent.save_to_registry(kProgramKey);
}

void forget(ShellState& shell, const std::wstring& path) {
    shell.recent.remove(path);
    shell.recent.save_to_registry(kProgramKey);
}

struct OpenOutcome {
    bool cancelled;
    int code;
};

// The file's kind is found before any pane is touched; the pane that takes that kind is asked to
// save its changes first and then loads the file.
OpenOutcome open_file(ShellState& shell, const std::wstring& path) {
    if (native_path(path).size() >= PATH_MAX) return {false, IO_Error::OpenFailed};
    const OpenedCalc probed = probe_calc_kind(path);
    if (probed.code != IO_Error::Success) return {false, probed.code};
    CalcWnd* taker = pane_for_kind(shell, probed.kind);
    if (!taker) return {false, IO_Error::WrongCalcId};
    if (confirm_save(shell, *taker)) return {true, IO_Error::Success};
    CommonWnd* before = shell.manager->current();
    const int code = shell.manager->open_in(*taker, path);
    // A file that could not be taken leaves the user before the calculation they had in front of them.
    if (code != IO_Error::Success && before && before != taker) shell.manager->switch_to(before->id);
    return {false, code};
}

// What the user sees once a file was offered: nothing more when they cancelled; the error box for
// a failure, and a file the program named itself (a recent or start-up file) leaves the list;
// otherwise the file goes to the top of the list. The menu follows the pane now current.
void finish_open(ShellState& shell, const std::wstring& path, const OpenOutcome& outcome, bool named_by_program) {
    if (!outcome.cancelled && outcome.code == IO_Error::Success) {
        remember(shell, path);
    } else if (!outcome.cancelled) {
        show_file_error(shell, outcome.code, path);
        if (named_by_program) forget(shell, path);
    }
    update_menu_state(shell);
}

void open_listed_file(ShellState& shell, const std::wstring& path) { finish_open(shell, path, open_file(shell, path), true); }

bool save_to(ShellState& shell, CalcWnd& pane, const std::wstring& path) {
    const int code = pane.save(path);
    if (code != IO_Error::Success) {
        show_file_error(shell, code, path);
        return false;
    }
    remember(shell, path);
    update_menu_state(shell);
    return true;
}

CalcWnd* current_document(const ShellState& shell) {
    CalcWnd* pane = shell.manager ? shell.manager->current_calc() : nullptr;
    return pane && pane->is_document() ? pane : nullptr;
}

}  // namespace

void show_file_error(const ShellState& shell, int code, const std::wstring& path) {
    // A file that cannot be opened or read is named below the message, so the user knows which.
    std::wstring text = file_error_text(code);
    if (!path.empty() && (code == IO_Error::OpenFailed || code == IO_Error::WrongFormat)) text += L"\n" + path;
    MessageBoxW(shell.main, text.c_str(), message_text(Message::Error), MB_OK | MB_ICONERROR);
}

bool confirm_save(ShellState& shell, CalcWnd& pane) {
    if (!pane.modified) return false;
    shell.manager->switch_to(pane.id);
    update_menu_state(shell);
    switch (MessageBoxW(shell.main, message_text(Message::SaveChanges), pane.title(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            return !pane.ready_to_save() || !save_command(shell);
        case IDNO:
            return false;
        default:
            return true;
    }
}

void new_command(ShellState& shell) {
    CalcWnd* pane = current_document(shell);
    if (!pane || confirm_save(shell, *pane)) return;
    pane->new_calc();
    update_menu_state(shell);
}

bool save_command(ShellState& shell) {
    CalcWnd* pane = current_document(shell);
    if (!pane || !pane->fields_read()) return false;
    if (pane->file_name.empty()) return save_as_command(shell);
    const std::wstring path = pane->file_name;
    return save_to(shell, *pane, path);
}

bool save_as_command(ShellState& shell) {
    CalcWnd* pane = current_document(shell);
    if (!pane || !pane->fields_read()) return false;
    const std::optional<std::wstring> path = ask_for_path(shell, true, pane->file_name);
    return path && save_to(shell, *pane, *path);
}

void open_command(ShellState& shell) {
    if (const std::optional<std::wstring> path = ask_for_path(shell, false, L"")) open_chosen_file(shell, *path);
}

void open_chosen_file(ShellState& shell, const std::wstring& path) { finish_open(shell, path, open_file(shell, path), false); }

void open_recent_command(ShellState& shell, int command) {
    if (const std::optional<std::wstring> path = shell.recent.entry_for_command(command)) open_listed_file(shell, *path);
}

void open_startup_file(ShellState& shell, const std::wstring& path) {
    if (path.empty()) {
        if (const std::optional<std::wstring> newest = shell.recent.most_recent()) open_listed_file(shell, *newest);
        return;
    }
    open_listed_file(shell, path_from_working_folder(path));
}

std::wstring path_from_working_folder(const std::wstring& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(native_path(path), error);
    return error ? path : from_utf8(absolute.string());
}
