// A dialog's commands as a table: the control, the notification and what the dialog does then.
// A dialog procedure hands each WM_COMMAND to run_command, which runs every row that matches.
#pragma once

#include <cstddef>

// A row for every notification of the control (menu commands come with 0 or, from an
// accelerator, 1).
inline constexpr int kAnyCode = -1;

template <class Dialog>
struct PaneCommand {
    int id;
    int code;
    void (*act)(Dialog&);
};

template <class Dialog, std::size_t N>
void run_command(const PaneCommand<Dialog> (&table)[N], Dialog& dialog, int id, int code) {
    for (const PaneCommand<Dialog>& row : table)
        if (row.id == id && (row.code == kAnyCode || row.code == code)) row.act(dialog);
}
