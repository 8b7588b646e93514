// The list view in report view, as the summary pane uses it: selection changes reach the parent
// in the platform's order (the old row loses "selected" before the new row gains it), the
// program's own rebuilding of the rows tells nobody, a double tap or Enter activates a row, and
// the context gesture sends WM_CONTEXTMENU on to the parent with the point on the screen.
#include "commctrl_fixture.h"

#include "platform/window/window_test_hooks.h"

#include <QAccessible>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace commctrl_test {
namespace {

// One column as list() inserts it: the width goes into cx and the format into fmt, unchanged.
struct ColumnSpec {
    const wchar_t* heading;
    int width;
    int format;
};

// The widths add up to 54 + 60 + 60 + 60 = 234, just inside the 240 pixels of the list, so no
// sideways bar is needed until a test widens a column. The loops over these columns count to a
// literal 4, so a column added here must be added there too.
const ColumnSpec kColumns[] = {
    {L"Date", 54, LVCFMT_RIGHT}, {L"Amount", 60, LVCFMT_LEFT}, {L"Interest", 60, LVCFMT_LEFT}, {L"Debt", 60, LVCFMT_LEFT}};

class ListViewTest : public CommctrlFixture {
protected:
    // Builds the list that most tests start from: four columns, then three rows put in through
    // fill(). The checks here are EXPECT and not ASSERT, because a fatal assertion returns without
    // a value and cannot stand in a function that returns the handle.
    HWND list(bool full_row = true) {
        HWND l = make(WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, "rows", QRect(0, 30, 240, 140));
        // A mask of 0 in wParam makes lParam replace the extended styles as a whole. Without this
        // style only the first column of a row answers a tap.
        if (full_row) SendMessageW(l, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
        for (int i = 0; i < 4; ++i) {
            LVCOLUMNW c{};
            c.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
            c.pszText = const_cast<LPWSTR>(kColumns[i].heading);
            c.cx = kColumns[i].width;
            c.fmt = kColumns[i].format;
            EXPECT_EQ(SendMessageW(l, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&c)), i);
        }
        fill(l, {{L"01.02.2024", L"1000.00", L"0.00", L"1000.00"},
                 {L"15.03.2024", L"-250.00", L"12.50", L"762.50"},
                 {L"30.04.2024", L"500.00", L"7.40", L"1269.90"}});
        return l;
    }

    // Inserts each row at its own index counted from 0, so a list that already has rows gets the
    // new ones in front of them: 60 rows filled into list() give 63, with the first three now
    // last. Each row needs at least one cell, since the first is read unchecked. A failed
    // assertion leaves only this function, and the caller carries on.
    static void fill(HWND l, std::vector<std::vector<const wchar_t*>> rows) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(r);
            item.pszText = const_cast<LPWSTR>(rows[r][0]);
            ASSERT_EQ(SendMessageW(l, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), static_cast<LRESULT>(r));
            for (std::size_t c = 1; c < rows[r].size(); ++c) {
                // For LVM_SETITEMTEXTW the row travels in wParam and the column in iSubItem, so
                // one structure serves the whole row after its first cell has created it.
                item.iSubItem = static_cast<int>(c);
                item.pszText = const_cast<LPWSTR>(rows[r][c]);
                ASSERT_TRUE(SendMessageW(l, LVM_SETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item)));
            }
            item.iSubItem = 0;
        }
    }

    // An owner-data list of the same columns and the count of rows, whose texts the fixture answers.
    HWND owner_list(int rows) {
        HWND l = make(WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDATA, "rows",
                      QRect(0, 30, 240, 140));
        SendMessageW(l, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
        for (int i = 0; i < 4; ++i) {
            LVCOLUMNW c{};
            c.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
            c.pszText = const_cast<LPWSTR>(kColumns[i].heading);
            c.cx = kColumns[i].width;
            c.fmt = kColumns[i].format;
            EXPECT_EQ(SendMessageW(l, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&c)), i);
        }
        EXPECT_TRUE(SendMessageW(l, LVM_SETITEMCOUNT, static_cast<WPARAM>(rows), 0));
        return l;
    }

    // A list of one column holding the cells, one a row.
    HWND one_column_list(const std::vector<const wchar_t*>& cells) {
        // The column starts at 20 pixels, so a fit that did nothing would leave 20 behind and show
        // up against the expected width. Unlike list(), this one has no LVS_SINGLESEL, as its
        // tests never select.
        HWND l = make(WC_LISTVIEWW, LVS_REPORT, "rows", QRect(0, 30, 240, 140));
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH;
        column.cx = 20;
        EXPECT_EQ(SendMessageW(l, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column)), 0);
        for (const wchar_t* cell : cells) insert_row(l, cell);
        return l;
    }
    static void insert_row(HWND l, const wchar_t* text) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        // An index past the end appends, so callers need not know how many rows there are.
        item.iItem = INT_MAX;
        item.pszText = const_cast<LPWSTR>(text);
        SendMessageW(l, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    // The first column fitted to its cells: its width then.
    static LRESULT fitted_width(HWND l) {
        // The width is passed in the low word. LVSCW_AUTOSIZE is -1, which arrives there as 0xFFFF
        // and has to be read back as a signed 16-bit number.
        EXPECT_TRUE(SendMessageW(l, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(LVSCW_AUTOSIZE, 0)));
        return SendMessageW(l, LVM_GETCOLUMNWIDTH, 0, 0);
    }

    // The middle of a row's cell in a column.
    static QPoint cell(HWND l, int row, int column) {
        // Adds up the widths of the columns to the left, then goes ten pixels into the cell:
        // column 2 of the usual list gives 54 + 60 + 10 = 124. Scrolling is not taken into
        // account, so on a scrolled list the point is a place in the window and not necessarily
        // that row or column.
        int x = 0;
        for (int c = 0; c < column; ++c) x += static_cast<int>(SendMessageW(l, LVM_GETCOLUMNWIDTH, c, 0));
        const int line = widget(l)->fontMetrics().height();
        // These heights repeat the control's own layout and must change with it. With a font 16
        // pixels high the header is 22 and a row 20, so the middle of row 1 is at 22 + 20 + 10 =
        // 52.
        const int header = line + 6, row_height = line + 4;
        return QPoint(x + 10, header + row * row_height + row_height / 2);
    }
    static int selected_count(HWND l) { return static_cast<int>(SendMessageW(l, LVM_GETSELECTEDCOUNT, 0, 0)); }
    static std::wstring text(HWND l, int row, int column) {
        // The buffer starts zeroed, so a message that writes nothing yields an empty string. It
        // holds 63 characters and the terminator; longer cells would come back cut short.
        wchar_t buffer[64] = {};
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = buffer;
        item.cchTextMax = 64;
        SendMessageW(l, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return buffer;
    }
};

TEST_F(ListViewTest, RowsHoldTheirCellsInColumnOrder) {
    HWND l = list();
    EXPECT_EQ(SendMessageW(l, LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(text(l, 1, 0), L"15.03.2024");
    EXPECT_EQ(text(l, 1, 1), L"-250.00");
    EXPECT_EQ(text(l, 2, 3), L"1269.90");
    EXPECT_EQ(SendMessageW(l, LVM_GETCOLUMNWIDTH, 0, 0), 54);
    EXPECT_EQ(SendMessageW(l, LVM_GETCOLUMNWIDTH, 3, 0), 60);
    // A row inserted past the end goes last; a subitem cannot be inserted as a row.
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    // The list has three rows, so asking for index 40 must answer with 3, the index really used.
    item.iItem = 40;
    item.pszText = const_cast<LPWSTR>(L"31.05.2024");
    EXPECT_EQ(SendMessageW(l, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), 3);
    item.iSubItem = 1;
    // Only iSubItem differs from the insertion that just succeeded, so it alone causes the
    // refusal. The reads that follow show that row 3 is untouched and that a cell never set reads
    // as empty.
    EXPECT_EQ(SendMessageW(l, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), -1);
    EXPECT_EQ(text(l, 3, 0), L"31.05.2024");
    EXPECT_EQ(text(l, 3, 2), L"");
}

struct SelectionCase {
    const char* name;
    bool full_row;
    std::vector<std::pair<int, int>> taps;  // row and column; row -1 is the empty space below the rows
    // The notes expected, in order, each with the state before and after the change; a dash stands
    // for no state at all.
    Notes notes;
    int selected;          // the pane's bookkeeping afterwards
    // Asked of the control itself, so that it is checked apart from what the parent worked out
    // from the notifications.
    int selected_rows;
};

TEST_F(ListViewTest, TapsChangeTheSelectionLosingBeforeGaining) {
    const SelectionCase cases[] = {
        {"a first tap selects the row", true, {{0, 0}}, {"rows 0: - -> selected|focused"}, 0, 1},
        {"a tap on another row: the old row is told first", true, {{0, 0}, {2, 3}},
         {"rows 0: - -> selected|focused", "rows 0: selected|focused -> -", "rows 2: - -> selected|focused"}, 2, 1},
        {"a second tap on the selected row changes nothing", true, {{1, 1}, {1, 2}},
         {"rows 1: - -> selected|focused"}, 1, 1},
        {"a tap below the rows clears the selection, the focus stays", true, {{1, 0}, {-1, 0}},
         {"rows 1: - -> selected|focused", "rows 1: selected|focused -> focused"}, -1, 0},
        {"without full-row selection only the first column takes a tap", false, {{1, 2}, {1, 0}},
         {"rows 1: - -> selected|focused"}, 1, 1},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        HWND l = list(c.full_row);
        // Throws away whatever building the list has noted, so that the comparison below sees the
        // taps alone.
        take_notes();
        // This member belongs to the fixture and outlives each list. Without the reset a case
        // would start from the row the previous one left, such as 2 after the second case.
        selected_index_ = -1;
        // The empty space is taken five pixels above the bottom edge, which relies on three rows
        // being too few to fill the 140 pixels of height.
        for (auto [row, column] : c.taps) tap(l, row < 0 ? QPoint(20, widget(l)->height() - 5) : cell(l, row, column));
        EXPECT_EQ(take_notes(), c.notes);
        EXPECT_EQ(selected_index_, c.selected);
        EXPECT_EQ(selected_count(l), c.selected_rows);
        DestroyWindow(l);
    }
}

struct ProgramCase {
    const char* name;
    // Runs on a list whose row 1 is already selected and focused, which is why the expected notes
    // begin with that row losing its state.
    std::function<void(HWND)> change;
    Notes notes;
    int selected_rows;
};

TEST_F(ListViewTest, RebuildingTheRowsIsSilentButSettingAStateIsTold) {
    // Makes a change that sets the selected and focused bits of a row to exactly the given state.
    // The mask names both bits, so a state of 0 clears both, and row -1 addresses all rows at
    // once.
    const auto set_state = [](int row, UINT state) {
        return [row, state](HWND l) {
            LVITEMW item{};
            item.state = state;
            item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageW(l, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        };
    };
    const ProgramCase cases[] = {
        {"deleting all rows drops the selection silently", [](HWND l) { SendMessageW(l, LVM_DELETEALLITEMS, 0, 0); },
         {}, 0},
        {"a row inserted selected takes the selection silently",
         [](HWND l) {
             LVITEMW item{};
             item.mask = LVIF_TEXT | LVIF_STATE;
             // Inserting at 0 pushes the selected row from 1 to 2. The list allows a single
             // selection, so the old row must give it up: the count stays 1 and does not become 2.
             item.iItem = 0;
             item.state = item.stateMask = LVIS_SELECTED;
             item.pszText = const_cast<LPWSTR>(L"01.01.2024");
             SendMessageW(l, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
         },
         {}, 1},
        {"deleting the selected row is silent", [](HWND l) { SendMessageW(l, LVM_DELETEITEM, 1, 0); }, {}, 0},
        {"the program selecting another row is told like a tap", set_state(2, LVIS_SELECTED | LVIS_FOCUSED),
         {"rows 1: selected|focused -> -", "rows 2: - -> selected|focused"}, 1},
        {"the program clearing every row", set_state(-1, 0), {"rows 1: selected|focused -> -"}, 0},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.name);
        HWND l = list();
        // Selects row 1 through the same path as a user would, and the next line drops the notes
        // of that tap so that only the program's change is compared.
        tap(l, cell(l, 1, 0));
        take_notes();
        c.change(l);
        EXPECT_EQ(take_notes(), c.notes);
        EXPECT_EQ(selected_count(l), c.selected_rows);
        DestroyWindow(l);
    }
}

struct ActivationCase {
    const char* name;
    std::function<void(HWND)> act;
    Notes notes;
};

// Each case runs on a fresh list with nothing selected. A double tap yields one selection note,
// because its second press meets a row already selected, and then the activation. Each arrow step
// yields the same lose-then-gain pair as a tap on another row.
TEST_F(ListViewTest, DoubleTapAndEnterActivateARowAndTheArrowsMoveTheSelection) {
    const ActivationCase cases[] = {
        {"a double tap", [](HWND l) { double_tap(l, cell(l, 2, 1)); },
         {"rows 2: - -> selected|focused", "rows LVN_ITEMACTIVATE 2"}},
        {"a double tap below the rows activates nothing", [](HWND l) { double_tap(l, QPoint(20, widget(l)->height() - 5)); },
         {}},
        {"down twice, then Enter",
         [](HWND l) {
             tap(l, cell(l, 0, 0));
             key(l, Qt::Key_Down);
             key(l, Qt::Key_Down);
             key(l, Qt::Key_Return);
         },
         {"rows 0: - -> selected|focused", "rows 0: selected|focused -> -", "rows 1: - -> selected|focused",
          "rows 1: selected|focused -> -", "rows 2: - -> selected|focused", "rows LVN_ITEMACTIVATE 2"}},
        {"down on the last row stays there", [](HWND l) {
             // Row 2 is the last of three, so the arrow has nowhere to go; a list that deselected
             // and selected the same row again would add two notes and fail.
             tap(l, cell(l, 2, 0));
             key(l, Qt::Key_Down);
         },
         {"rows 2: - -> selected|focused"}},
    };
    for (const ActivationCase& c : cases) {
        SCOPED_TRACE(c.name);
        HWND l = list();
        take_notes();
        c.act(l);
        EXPECT_EQ(take_notes(), c.notes);
        DestroyWindow(l);
    }
}

// Writes a point of the list as the "x,y" text that ends a WM_CONTEXTMENU note. ClientToScreen
// converts in place, so the result depends on where the window is at the moment of the call.
std::string at_screen(HWND l, QPoint p) {
    POINT s{p.x(), p.y()};
    ClientToScreen(l, &s);
    return std::to_string(s.x) + "," + std::to_string(s.y);
}

TEST_F(ListViewTest, TheContextGestureSelectsTheRowAndAsksTheParentForItsMenu) {
    HWND l = list();
    const QPoint on_row = cell(l, 1, 2);
    // The selection note must come before the menu note: by the time the parent is asked for a
    // menu, the row it concerns is already selected.
    tap(l, on_row, Qt::RightButton);
    EXPECT_EQ(take_notes(), (Notes{"rows 1: - -> selected|focused", "WM_CONTEXTMENU rows at " + at_screen(l, on_row)}));
    EXPECT_EQ(selected_index_, 1);

    // Holding the pen down: the press alone, held until the gesture is recognised.
    window_test_hooks::set_hold_gesture(true);
    const QPoint held = cell(l, 2, 0);
    QTest::mousePress(widget(l), Qt::LeftButton, Qt::NoModifier, held);
    QTest::mouseRelease(widget(l), Qt::LeftButton, Qt::NoModifier, held);
    // Lets pending work finish before the notes are read. Row 1 is still selected from the right
    // tap, so three notes are due: its loss, the gain of row 2 and the menu request.
    window_test_hooks::run_until_idle();
    window_test_hooks::set_hold_gesture(false);
    EXPECT_EQ(take_notes(), (Notes{"rows 1: selected|focused -> -", "rows 2: - -> selected|focused",
                                   "WM_CONTEXTMENU rows at " + at_screen(l, held)}));
}


// Columns wider together than the list: the list scrolls sideways, and a tap finds the row under
// the pen wherever the columns have been scrolled to.
TEST_F(ListViewTest, ColumnsWiderThanTheListScrollSideways) {
    HWND l = list();
    QScrollBar* sideways = nullptr;
    for (QScrollBar* bar : widget(l)->findChildren<QScrollBar*>())
        if (bar->orientation() == Qt::Horizontal) sideways = bar;
    ASSERT_NE(sideways, nullptr);
    EXPECT_FALSE(sideways->isVisible()) << "234 pixels of columns fit the 240 of the list";

    EXPECT_TRUE(SendMessageW(l, LVM_SETCOLUMNWIDTH, 3, MAKELPARAM(150, 0)));
    EXPECT_EQ(SendMessageW(l, LVM_GETCOLUMNWIDTH, 3, 0), 150);
    EXPECT_FALSE(SendMessageW(l, LVM_SETCOLUMNWIDTH, 9, MAKELPARAM(150, 0))) << "no such column";
    EXPECT_TRUE(sideways->isVisible());
    // The furthest scroll is the total width less the visible width: 324 - 240 = 84.
    EXPECT_EQ(sideways->maximum(), 54 + 60 + 60 + 150 - 240);

    sideways->setValue(sideways->maximum());
    take_notes();
    // The last column's cell, seen at the list's right edge now.
    tap(l, QPoint(230, cell(l, 2, 0).y()));
    EXPECT_EQ(take_notes(), Notes{"rows 2: - -> selected|focused"});
    DestroyWindow(l);
}

// LVSCW_AUTOSIZE: a column as wide as its widest cell with the margins either side (and the pixel
// that rounding may take), whatever the cells hold: figures alike but for their digits, letters of
// different widths, no rows at all.
TEST_F(ListViewTest, AnAutosizedColumnIsAsWideAsItsWidestCell) {
    struct AutosizeCase {
        const char* name;
        std::vector<const wchar_t*> cells;
    };
    // The cases keep simple shortcuts from passing. In the second, for instance, the text with the
    // most characters is nine narrow letters and the one with the fewest is six wide ones, so
    // counting characters does not find the widest cell.
    const AutosizeCase cases[] = {
        {"figures that differ in their digits", {L"1111.11", L"-250.00", L"9999.99", L"0.00", L"8080.08"}},
        {"a shorter text of wider letters", {L"1234567", L"WWWWWW", L"iiiiiiiii"}},
        {"a dash for a figure with no value", {L"\u2014", L"-1.00"}},
        {"beside a great many different characters",
         {L"abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ .,;:!?()", L"1111111111111111111111111111111111111111111111111111111111111111",
          L"9999999999999999999999999999999999999999999999999999999999999999"}},
        {"characters beyond the basic plane", {L"\U0001D7D8\U0001D7D9\U0001D7DA", L"12", L"a\U0001F600b"}},
        {"no rows", {}},
    };
    for (const AutosizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        HWND l = one_column_list(c.cells);
        // Starting from 0 makes the case without rows expect 0 + 7, the margins and the rounding
        // pixel alone.
        int widest = 0;
        for (const wchar_t* cell : c.cells)
            widest = std::max(widest, widget(l)->fontMetrics().horizontalAdvance(QString::fromWCharArray(cell)));
        EXPECT_EQ(fitted_width(l), widest + 7);
        DestroyWindow(l);
    }
}

// Once fitted, a column follows its cells: fitted again after rows come, go or change, or after
// the font changes, it is as wide as its widest cell is then.
TEST_F(ListViewTest, AFittedColumnFitsItsCellsAgainAfterTheyChange) {
    // The structure's iSubItem stays 0, so the text goes into the only column.
    const auto set_text = [](int row, const wchar_t* text) {
        return [row, text](HWND l) {
            LVITEMW item{};
            item.pszText = const_cast<LPWSTR>(text);
            SendMessageW(l, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        };
    };
    const auto remove = [](int row) { return [row](HWND l) { SendMessageW(l, LVM_DELETEITEM, static_cast<WPARAM>(row), 0); }; };
    const auto remove_all = [](HWND l) { SendMessageW(l, LVM_DELETEALLITEMS, 0, 0); };
    LOGFONTW large{};
    // A negative height asks for the height of the characters themselves, without the internal
    // leading.
    large.lfHeight = -22;
    HFONT large_font = CreateFontIndirectW(&large);
    struct ChangeCase {
        const char* name;
        std::function<void(HWND)> change;
    };
    const ChangeCase cases[] = {
        {"a wider row inserted", [](HWND l) { insert_row(l, L"-99999999.99"); }},
        {"a narrower row inserted", [](HWND l) { insert_row(l, L"1.00"); }},
        {"the widest cell given a narrower text", set_text(2, L"1.00")},
        {"the widest cell given its own text again", set_text(2, L"99999.99")},
        {"a narrower cell given a wider text", set_text(3, L"12345678.90")},
        {"the widest row deleted", remove(2)},
        {"a narrower row deleted", remove(3)},
        {"every row deleted", remove_all},
        {"every row deleted and narrower rows inserted",
         [remove_all](HWND l) {
             // The new rows are narrower than the old widest one, so a width remembered from
             // before the deletion would show as a column too wide.
             remove_all(l);
             insert_row(l, L"1.11");
             insert_row(l, L"22.2");
         }},
        {"a larger font", [large_font](HWND l) { SendMessageW(l, WM_SETFONT, reinterpret_cast<WPARAM>(large_font), TRUE); }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 2 holds the widest text and row 3 the narrowest; the cases above pick their rows by
        // these indexes, so the order must not change.
        HWND l = one_column_list({L"1111.11", L"-250.00", L"99999.99", L"0.00", L"8080.08"});
        // This first fit is the point of the test: the second one below then runs on a column that
        // has been fitted before, where a stale measurement could survive.
        fitted_width(l);
        c.change(l);
        int widest = 0;
        // The rows are read back from the control and measured with the font it has now, so the
        // expected width follows both changed cells and the larger font.
        for (int r = 0; r < SendMessageW(l, LVM_GETITEMCOUNT, 0, 0); ++r)
            widest = std::max(widest, widget(l)->fontMetrics().horizontalAdvance(QString::fromStdWString(text(l, r, 0))));
        EXPECT_EQ(fitted_width(l), widest + 7);
        DestroyWindow(l);
    }
    // Deleted only after the loop, when the list that was given this font has been destroyed.
    DeleteObject(large_font);
}

// Rows that outgrow the list both ways: the square where the two bars meet shows the list's
// background, never a piece of the row cut off at the bottom.
TEST_F(ListViewTest, TheCornerBetweenTheBarsShowsNoRow) {
    HWND l = list();
    std::vector<std::wstring> texts;
    for (int r = 0; r < 40; ++r) texts.push_back(std::to_wstring(r) + L"888888888888.88");
    // The pointers stay valid because texts is complete before any is taken. Each call inserts its
    // single row at index 0, so the rows end up in reverse order, above the three from list().
    for (const std::wstring& t : texts) fill(l, {{t.c_str(), t.c_str(), t.c_str(), t.c_str()}});
    for (int c = 0; c < 4; ++c) SendMessageW(l, LVM_SETCOLUMNWIDTH, c, MAKELPARAM(LVSCW_AUTOSIZE, 0));
    window_test_hooks::run_until_idle();
    QRect corner;
    for (QScrollBar* bar : widget(l)->findChildren<QScrollBar*>()) {
        ASSERT_TRUE(bar->isVisible());
        // The corner takes its horizontal extent from the upright bar and its vertical extent from
        // the other one. If either bar were missing, that side would keep the empty default and
        // the isEmpty() check below would stop the test.
        if (bar->orientation() == Qt::Vertical) corner.setLeft(bar->x()), corner.setRight(bar->geometry().right());
        else corner.setTop(bar->y()), corner.setBottom(bar->geometry().bottom());
    }
    ASSERT_FALSE(corner.isEmpty());
    const QImage picture = widget(l)->grab().toImage();
    // The picture is drawn at the screen's scale.
    const qreal scale = picture.devicePixelRatio();
    // QRect's right and bottom are the last pixels inside, so the edge is scaled one past them and
    // then stepped back. At a scale of 1.5, columns 226 to 239 become 339 to 359: 14 pixels turn
    // into 21.
    const QRect drawn(QPoint(qRound(corner.left() * scale), qRound(corner.top() * scale)),
                      QPoint(qRound((corner.right() + 1) * scale) - 1, qRound((corner.bottom() + 1) * scale) - 1));
    const QColor background = widget(l)->palette().color(QPalette::Base);
    for (int y = drawn.top(); y <= drawn.bottom(); ++y)
        for (int x = drawn.left(); x <= drawn.right(); ++x)
            ASSERT_EQ(picture.pixelColor(x, y), background) << x << "," << y;
    DestroyWindow(l);
}

// A list filled with its redraw turned off, room made for its rows beforehand and a row brought
// into view meanwhile, ends as the same list filled row by row with redraw on: the same rows, the
// same column widths and bars, the same picture, and a tap finds the same row. While redraw is
// off it does not lay itself out.
TEST_F(ListViewTest, RowsFilledWithRedrawOffEndAsRowsFilledWithItOn) {
    // Gives either list the same rows and the same calls; only the batched one has redraw off and
    // room reserved. The products stay within an int, the largest being 59 * 7777777 = 458888843.
    const auto fill_and_fit = [](HWND l, bool batched) {
        constexpr int kRows = 60;
        if (batched) {
            SendMessageW(l, WM_SETREDRAW, FALSE, 0);
            // This only reserves room and must not create rows: the item counts of both lists are
            // compared later, and the plain list never gets this message.
            EXPECT_TRUE(SendMessageW(l, LVM_SETITEMCOUNT, kRows, 0));
        }
        std::vector<std::vector<std::wstring>> rows;
        for (int r = 0; r < kRows; ++r)
            rows.push_back({std::to_wstring(r + 1) + L".03.2024", std::to_wstring(r * 1000003) + L".25", L"0.00",
                            L"-" + std::to_wstring(r * 7777777) + L".50"});
        std::vector<std::vector<const wchar_t*>> texts;
        // The pointers are taken once rows is complete, because growing it could move the short
        // strings they point into.
        for (const auto& row : rows) texts.push_back({row[0].c_str(), row[1].c_str(), row[2].c_str(), row[3].c_str()});
        fill(l, texts);
        for (int c = 0; c < 4; ++c) SendMessageW(l, LVM_SETCOLUMNWIDTH, c, MAKELPARAM(LVSCW_AUTOSIZE, 0));
        if (batched) {
            for (QScrollBar* bar : widget(l)->findChildren<QScrollBar*>())
                EXPECT_FALSE(bar->isVisible()) << "laid out while redraw is off";
        }
        // Sent while the batched list still has redraw off, so the request has to survive until
        // the layout is done; the bars' values are compared for that. FALSE asks for the whole row
        // to be in view, not just a part.
        EXPECT_TRUE(SendMessageW(l, LVM_ENSUREVISIBLE, 40, FALSE));
        if (batched) SendMessageW(l, WM_SETREDRAW, TRUE, 0);
        window_test_hooks::run_until_idle();
    };
    // Both lists have the same name, place and size, so their notes and pictures can be compared
    // directly.
    HWND plain = list();
    HWND batched = list();
    fill_and_fit(plain, false);
    fill_and_fit(batched, true);
    // As an unsigned count, -1 is the largest there is. The message must report failure and leave
    // the rows as they were, since the comparisons below use this same list.
    EXPECT_FALSE(SendMessageW(batched, LVM_SETITEMCOUNT, static_cast<WPARAM>(-1), 0)) << "no room for that many";

    ASSERT_EQ(SendMessageW(batched, LVM_GETITEMCOUNT, 0, 0), SendMessageW(plain, LVM_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < SendMessageW(plain, LVM_GETITEMCOUNT, 0, 0); ++r)
        for (int c = 0; c < 4; ++c) ASSERT_EQ(text(batched, r, c), text(plain, r, c)) << r << " " << c;
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(SendMessageW(batched, LVM_GETCOLUMNWIDTH, c, 0), SendMessageW(plain, LVM_GETCOLUMNWIDTH, c, 0)) << c;
    const auto bars = [](HWND l) {
        std::vector<std::tuple<bool, int, int>> shown;
        for (QScrollBar* bar : widget(l)->findChildren<QScrollBar*>())
            shown.emplace_back(bar->isVisible(), bar->maximum(), bar->value());
        return shown;
    };
    EXPECT_EQ(bars(batched), bars(plain));
    // Equality alone would also hold for two lists that both failed to show their bars, so the
    // plain list is checked by itself.
    for (const auto& [visible, maximum, value] : bars(plain)) {
        EXPECT_TRUE(visible) << "the rows outgrow the list and the columns its width";
        EXPECT_GT(maximum, 0);
    }
    EXPECT_EQ(widget(batched)->grab().toImage(), widget(plain)->grab().toImage());

    take_notes();
    // The lists are scrolled by now, so this taps the third row in view and not row 2. Which row
    // that is does not matter, only that both lists name the same one.
    tap(plain, cell(plain, 2, 0));
    tap(batched, cell(batched, 2, 0));
    const Notes notes = take_notes();
    // One note from each list. This has to be fatal, as the next line reads both entries.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0], notes[1]);
    DestroyWindow(plain);
    DestroyWindow(batched);
}

// An owner-data list holds its rows' count and states only and asks its parent for the texts of
// the rows it shows: of 100,000 rows only those in view, wherever the list is scrolled to, and
// the one a program or a screen reader reads.
TEST_F(ListViewTest, AnOwnerDataListAsksForTheRowsInViewOnly) {
    HWND l = owner_list(100000);
    EXPECT_EQ(SendMessageW(l, LVM_GETITEMCOUNT, 0, 0), 100000);
    const auto asked_in_view = [this, l](int first) {
        asked_rows_.clear();
        (void)widget(l)->grab();
        EXPECT_FALSE(asked_rows_.empty());
        for (int row : asked_rows_) EXPECT_TRUE(row >= first && row < first + 12) << row;
    };
    asked_in_view(0);
    EXPECT_EQ(text(l, 77777, 1), L"r77777c1");
    EXPECT_EQ(text(l, 5, 2), L"r5c2");

    tap(l, cell(l, 1, 0));
    key(l, Qt::Key_End);
    EXPECT_EQ(take_notes(), (Notes{"rows 1: - -> selected|focused", "rows 1: selected|focused -> -",
                                   "rows 99999: - -> selected|focused"}));
    EXPECT_EQ(SendMessageW(l, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 99999);
    EXPECT_EQ(selected_count(l), 1);
    const int top = 100000 - (static_cast<int>(widget(l)->height()) - cell(l, 0, 0).y()) / (cell(l, 1, 0).y() - cell(l, 0, 0).y()) - 2;
    asked_in_view(top);
    asked_rows_.clear();
    EXPECT_TRUE(SendMessageW(l, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(LVSCW_AUTOSIZE, 0)));
    for (int row : asked_rows_) EXPECT_GE(row, top) << "fitted to the rows in view";

    QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(widget(l));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->childCount(), 100000);
    EXPECT_EQ(rows->child(99999)->text(QAccessible::Name), QStringLiteral("Date: r99999c0, Amount: r99999c1, Interest: r99999c2, Debt: r99999c3"));
    EXPECT_TRUE(rows->child(99999)->state().selected);

    // The rows are the owner's: none is inserted nor given a text.
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.pszText = const_cast<LPWSTR>(L"01.01.2024");
    EXPECT_EQ(SendMessageW(l, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), -1);
    EXPECT_FALSE(SendMessageW(l, LVM_SETITEMTEXTW, 3, reinterpret_cast<LPARAM>(&item)));
    // A smaller count takes the rows past it with their states, silently; the rows before keep theirs.
    tap(l, cell(l, 0, 0));
    const int kept = static_cast<int>(SendMessageW(l, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    take_notes();
    EXPECT_TRUE(SendMessageW(l, LVM_SETITEMCOUNT, static_cast<WPARAM>(kept + 1), LVSICF_NOSCROLL));
    EXPECT_EQ(SendMessageW(l, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), kept);
    EXPECT_TRUE(SendMessageW(l, LVM_SETITEMCOUNT, static_cast<WPARAM>(kept), LVSICF_NOSCROLL));
    EXPECT_EQ(selected_count(l), 0);
    EXPECT_EQ(take_notes(), Notes{});
    DestroyWindow(l);
}

// What the user sees and does on an owner-data list is what a list holding the same texts shows
// and tells: the same picture, the same bars, the same notes for taps and keys.
TEST_F(ListViewTest, AnOwnerDataListLooksAndAnswersAsAListHoldingItsTexts) {
    constexpr int kRows = 60;
    HWND held = list();
    SendMessageW(held, LVM_DELETEALLITEMS, 0, 0);
    std::vector<std::vector<std::wstring>> rows;
    for (int r = 0; r < kRows; ++r) {
        rows.emplace_back();
        for (int c = 0; c < 4; ++c) rows.back().push_back(L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c));
    }
    std::vector<std::vector<const wchar_t*>> texts;
    for (const auto& row : rows) texts.push_back({row[0].c_str(), row[1].c_str(), row[2].c_str(), row[3].c_str()});
    fill(held, texts);
    HWND owned = owner_list(kRows);
    for (HWND l : {held, owned}) {
        tap(l, cell(l, 2, 0));
        key(l, Qt::Key_Down);
        key(l, Qt::Key_PageDown);
        key(l, Qt::Key_Return);
        EXPECT_TRUE(SendMessageW(l, LVM_ENSUREVISIBLE, 40, FALSE));
        window_test_hooks::run_until_idle();
    }
    const Notes notes = take_notes();
    ASSERT_EQ(notes.size() % 2, 0u);
    const std::size_t half = notes.size() / 2;
    EXPECT_EQ(Notes(notes.begin(), notes.begin() + static_cast<std::ptrdiff_t>(half)),
              Notes(notes.begin() + static_cast<std::ptrdiff_t>(half), notes.end()));
    EXPECT_EQ(SendMessageW(owned, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED),
              SendMessageW(held, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    EXPECT_EQ(widget(owned)->grab().toImage(), widget(held)->grab().toImage());
    DestroyWindow(held);
    DestroyWindow(owned);
}

}  // namespace
}  // namespace commctrl_test
