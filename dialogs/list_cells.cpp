/*
 * Fills and sizes a report-style list view purely through window messages, keeping no state of its
 * own. The columns have to be inserted first, then each row through its column 0 and its other
 * cells, and the widths are fitted last, since fitting measures the texts already in the list.
 */
#include "dialogs/list_cells.h"

#include <algorithm>
#include <cwchar>

namespace {

// A heading's text stands 2 pixels in from each side of its column.
constexpr int kHeadingPadding = 4;

int text_width(HWND list, const wchar_t* text) {
    HDC dc = GetDC(list);
    // A fresh device context does not carry the list's font, so that font is selected for
    // measuring, and the old one put back before the context is released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text, static_cast<int>(std::wcslen(text)), &size);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    return size.cx;
}

}  // namespace

bool insert_list_columns(HWND list, std::span<const ListColumn> columns) {
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
        column.fmt = columns[c].format;
        column.cx = columns[c].least_width;
        column.pszText = const_cast<LPWSTR>(columns[c].heading);
        // Stops at the first failure; columns inserted before it stay in the list.
        if (SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column)) == -1) return false;
    }
    return true;
}

// Column 0 has to be set first for a new row: setting it again would insert another row instead of
// changing the text.
void set_list_cell(HWND list, int row, int column, const wchar_t* text) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = const_cast<LPWSTR>(text);
    SendMessageW(list, column == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void fit_list_columns(HWND list, std::span<const ListColumn> columns) {
    RECT client{};
    GetClientRect(list, &client);
    int used = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // The heading is never cut either; the last one gives up its padding before the list
        // has to scroll sideways for it.
        const int heading = text_width(list, columns[c].heading);
        const int room = client.right - client.left - used;
        // With 200 of 240 pixels used, a last heading 38 wide gets min(42, max(38, 40)) = 40 and
        // just fits. With 210 used, the room is 30 and it gets 38, so the list scrolls.
        const int padded = c + 1 == columns.size() ? std::min(heading + kHeadingPadding, std::max(heading, room)) : heading + kHeadingPadding;
        const int least = std::max(columns[c].least_width, padded);
        // Autosizing goes by the cells' texts and not the heading, so the result is raised to the
        // least width afterwards.
        SendMessageW(list, LVM_SETCOLUMNWIDTH, c, MAKELPARAM(LVSCW_AUTOSIZE, 0));
        if (SendMessageW(list, LVM_GETCOLUMNWIDTH, c, 0) < least) SendMessageW(list, LVM_SETCOLUMNWIDTH, c, MAKELPARAM(least, 0));
        used += static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, c, 0));
    }
}

void select_list_row(HWND list, int row) {
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
    // FALSE means a partly visible row is not enough: the list scrolls until the whole row shows.
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}
