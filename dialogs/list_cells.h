// A report-style list view as the penalty pane and its breakdown fill it: columns by heading,
// cells by row, and every column as wide as its widest text (at least as wide as it was made),
// the list scrolling sideways when they are wider together than the list.
#pragma once

#include "platform/platform.h"

#include <span>

struct ListColumn {
    const wchar_t* heading;
    int least_width;  // pixels on the handheld
    int format;       // LVCFMT_LEFT or LVCFMT_RIGHT
};

// Full-row selection and the columns; false when a column could not be made.
bool insert_list_columns(HWND list, std::span<const ListColumn> columns);
// Column 0 inserts the row, the others set its cells.
void set_list_cell(HWND list, int row, int column, const wchar_t* text);
void fit_list_columns(HWND list, std::span<const ListColumn> columns);
// Selects and focuses the row and scrolls it into view.
void select_list_row(HWND list, int row);
