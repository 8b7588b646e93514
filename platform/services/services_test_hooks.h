// Test hooks of the shell, the file dialogs and the print dialog: shell-execute is recorded instead of launching,
// and the file dialogs are answered and recorded instead of shown. Off until a test turns them on.
#pragma once

#include "platform/base/win_types.h"

#include <string>
#include <vector>

namespace test_hooks {

// One ShellExecuteEx as the program asked for it, with the URL the desktop would have been
// given (empty when the request was refused).
struct ShellExecuteCall {
    HWND owner;
    std::wstring verb;
    std::wstring file;
    std::wstring target;
    int show;
};

// From now on ShellExecuteEx records instead of opening, and answers as the desktop would when
// `succeed`; a request it refuses (an unknown link, a missing file) fails either way.
void record_shell_execute(bool succeed = true);
std::vector<ShellExecuteCall> shell_execute_calls();
void stop_recording_shell_execute();

// One description and pattern pair of a dialog's filter.
struct FileFilter {
    std::wstring description;
    std::wstring patterns;
    bool operator==(const FileFilter&) const = default;
};

// One Open or Save As dialog as the program asked for it.
struct FileDialogCall {
    bool save;
    HWND owner;
    std::wstring title;
    std::vector<FileFilter> filters;
    DWORD filter_index;
    std::wstring initial_name;
    std::wstring initial_folder;
    std::wstring default_extension;
    DWORD flags;
};

// Every file dialog from now on is recorded and answered as if the user had typed `path` and
// pressed the accept button (the default extension, the flags' checks and the caller's buffer
// apply as with the real dialog); an empty path answers Cancel.
void answer_file_dialogs(const std::wstring& path);
std::vector<FileDialogCall> file_dialog_calls();
void stop_answering_file_dialogs();

// One print dialog as the program asked for it.
struct PrintCall {
    HWND owner;
    std::wstring title;
};

// Every print dialog from now on is recorded and answered as if the user had chosen to print to
// a PDF file at `pdf_path`; an empty path answers Cancel.
void answer_print_dialogs(const std::wstring& pdf_path);
std::vector<PrintCall> print_calls();
void stop_answering_print_dialogs();

}  // namespace test_hooks
