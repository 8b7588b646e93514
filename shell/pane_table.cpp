#include "shell/pane_table.h"

#include "resources/resource.h"

#include <algorithm>

const std::array<PaneEntry, kPaneCount> pane_table{{
    {0, IDM_SUMMARY_CALC, true, true, true, true},
    {1, IDM_SIMPLE_CALC, true, true, false, true},
    {2, IDM_STATE_TAX, false, false},
    {3, IDM_DAYS_CALC, false, true},
    {4, IDM_VAT_CALC, false, false},
    {5, IDM_PENALTY_CALC, true, true, false, true},
}};

const PaneEntry* pane_entry(int id) {
    const auto row = std::ranges::find(pane_table, id, &PaneEntry::id);
    return row == pane_table.end() ? nullptr : &*row;
}

const PaneEntry* pane_entry_for_command(int command) {
    const auto row = std::ranges::find(pane_table, command, &PaneEntry::command);
    return row == pane_table.end() ? nullptr : &*row;
}
