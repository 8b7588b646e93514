// The small set of utilities every pane and dialog is built from: reading and writing fields,
// the number check with its message, the title line, the Copy/Paste popup of edit fields, the
// link label, a bold font, property-sheet helpers and the full-screen dialog set-up.
#pragma once

#include "calendar/calc_date.h"
#include "panes/figure_text.h"
#include "platform/platform.h"

#include <optional>
#include <string>

// Fields of a dialog. A number is formatted in a buffer of the size it needs: never cut, never
// overflowing.
void set_item_int(HWND dlg, int id, int value, const wchar_t* format = L"%i");
void set_item_real(HWND dlg, int id, double value, const wchar_t* format = L"%.2lf");
// Sets the text; a limit other than 0 also limits the field to limit - 1 characters.
void set_item_text(HWND dlg, int id, const wchar_t* text, int limit = 0);
wchar_t* get_item_text(HWND dlg, int id, wchar_t* buffer, int size);
// The field's whole text, of any length.
std::wstring& read_item_string(HWND dlg, int id, std::wstring& out);
// Reads the field's number as read_number_text does. True when one was read. Otherwise the field
// gets the focus and, when show_message is set, "Waiting real number" is shown; out keeps its value.
bool read_number(HWND dlg, int id, double& out, bool show_message = true);
// The same without a word to the user: a read no one asked for leaves the focus where it was.
bool read_number_quietly(HWND dlg, int id, double& out);
// Refuses the number in the field: the field gets the focus and "Waiting real number" is shown.
void refuse_number(HWND dlg, int id);
void set_check(HWND dlg, int id, bool flag);
bool is_checked(HWND dlg, int id);
void enable_item(HWND dlg, int id, bool flag);
// CB_GETCURSEL: -1 when nothing is selected.
int get_combo_selection(HWND dlg, int id);
// The picker's date; *valid (when given) is false for a picker whose "no date" box is cleared.
void get_date(HWND dlg, int id, SYSTEMTIME& out, bool* valid = nullptr);
// The date a picker's DTN_DATETIMECHANGE notification carries: none when its box was cleared.
std::optional<CalcDate> notified_date(const NMHDR& note);
// Sets the picker's date; has_date false then clears its check box ("no date").
void set_date(HWND dlg, int id, const SYSTEMTIME& date, bool has_date = true);
// The short date of the user's locale; returns out's text.
const wchar_t* format_short_date(const SYSTEMTIME& date, std::wstring& out);

// The bold title line of a pane or dialog, drawn between BeginPaint and EndPaint; with_line adds
// the rule below it.
void paint_pane_title(HWND wnd, HDC dc, const wchar_t* text, bool with_line);
// Gives an edit field (or a combo box's edit part) the tap-and-hold Copy/Paste popup.
void attach_edit_menu(HWND control);
// Turns a static label into a link that opens its text ("mailto:" shown without the prefix).
void make_hyperlink(HWND control);
// Opens the file or address with the desktop's program for it (the "open" verb), its window shown
// with show; false when nothing could open it.
bool shell_open(HWND owner, const std::wstring& target, int show);
// A new bold copy of the system font; the caller deletes it.
HFONT bold_system_font();
// Converts both corners from screen to the window's client coordinates.
bool screen_rect_to_client(HWND wnd, RECT& rect);
// Describes a property page: its template, procedure and the object it receives.
void fill_property_page(HINSTANCE instance, int template_id, DLGPROC proc, LPARAM object, PROPSHEETPAGE& page);
// The callback of the program's property sheets: the Pocket PC look, full screen, "OK" and
// "Cancel" soft keys, the caption kept for the title request.
int property_sheet_callback(HWND sheet, UINT code, LPARAM lp);
// A full-screen Pocket PC dialog (Done button, input panel down) with the soft-key bar menubar_id
// (an English id: 2200 "OK" or 2201 "OK" and "Cancel"; the language is applied here).
void init_fullscreen_dialog(HWND dlg, int menubar_id);
// A pane's window as it is made: over the whole of its parent, the main window, with the program
// brought forward (the platform raises the window's top-level window).
void place_pane_window(HWND window);
// The soft-key bar menubar_id (an English id; the language is applied here) of parent; null when
// it could not be made.
HWND create_soft_key_bar(HWND parent, int menubar_id);
