// The pane table: which menu command selects each pane and which commands the pane makes
// available while it is current.
#pragma once

#include <array>

struct PaneEntry {
    int id;              // the pane's index, 0 to 5
    int command;         // the Calculation menu command that selects the pane
    bool has_settings;   // "Calculation settings..." is enabled while the pane is current
    bool file_commands;  // "New", "Save" and "Save As..." are enabled while the pane is current
    bool has_key_rate = false;  // "Key rate periods..." is enabled while the pane is current
    bool has_report = false;    // "Report..." is enabled while the pane is current
};

inline constexpr int kPaneCount = 6;

// Summary, simple, state tax, days, VAT, penalty: the order in which the panes are made, asked to save
// their changes and offered a file.
extern const std::array<PaneEntry, kPaneCount> pane_table;

// The row of the pane with this id, or of the pane this command selects; null when there is none.
const PaneEntry* pane_entry(int id);
const PaneEntry* pane_entry_for_command(int command);
