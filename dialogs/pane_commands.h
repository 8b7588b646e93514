// A dialog's commands as a table: the control, the notification and what the dialog does then.
// A dialog procedure hands each WM_COMMAND to run_command, which runs every row that matches;
// a dialog that serves more than one window passes its window on to the rows (Args).
#pragma once

#include <cstddef>

// A row for every notification of the control (menu commands come with 0 or, from an
// accelerator, 1).
inline constexpr int kAnyCode = -1;

template <class Dialog, class... Args>
struct PaneCommand {
    int id;
    int code;
    void (*act)(Dialog&, Args...);
};

template <class Dialog, class... Args, std::size_t N>
void run_command(const PaneCommand<Dialog, Args...> (&table)[N], Dialog& dialog, int id, int code, Args... args) {
    for (const PaneCommand<Dialog, Args...>& row : table)
        if (row.id == id && (row.code == kAnyCode || row.code == code)) row.act(dialog, args...);
}
