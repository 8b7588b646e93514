/*
 * Shared steps for dialogs that run either as a pane inside the main window or modally over an
 * owner. The modal flag has to match how the dialog was made, as it decides the menu bar, the
 * placing, the way of closing and the room kept for the keypad.
 */
#include "dialogs/pane_dialog.h"

#include "dialogs/dialog_object.h"
#include "dialogs/app_state.h"
#include "dialogs/dialog_utils.h"
#include "dialogs/localized_template.h"
#include "dialogs/pane_modal.h"
#include "resources/resource.h"

#include <cmath>

void show_pane_dialog(CalcWnd& pane, int template_id, HWND parent, DLGPROC proc) {
    // A window is made only when the pane could not bring up one it already has. Without a
    // template the handle stays null and nothing is shown.
    if (!pane.activate()) {
        pane.hwnd = create_localized_dialog(template_id, parent, proc, dialog_param(pane));
    }
    // Some pane templates are not visible until shown.
    if (pane.hwnd) ShowWindow(pane.hwnd, SW_SHOW);
}

INT_PTR run_pane_dialog_modal(int template_id, HWND owner, DLGPROC proc, CalcWnd& pane) {
    // Remembered so that the user returns to the same field afterwards; it is checked again
    // because the window may be gone by then.
    HWND focused = GetFocus();
    const INT_PTR result = run_pane_modal(template_id, owner, proc, dialog_param(pane));
    if (focused && IsWindow(focused)) SetFocus(focused);
    return result;
}

void start_pane_dialog(HWND dlg, bool modal, const wchar_t* title) {
    if (modal) {
        init_fullscreen_dialog(dlg, IDR_MENUBAR_OK);
        // The screen's title strip names the dialog in front, as it names every other.
        SetWindowTextW(dlg, title);
        return;
    }
    place_pane_window(dlg);
}

void paint_pane_dialog(HWND dlg, const wchar_t* title) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dlg, &ps);
    paint_pane_title(dlg, dc, title, true);
    EndPaint(dlg, &ps);
}

// A modal dialog has to end its own message loop through EndDialog; a modeless one has no such
// loop and is destroyed directly.
void close_pane_dialog(HWND dlg, bool modal) {
    if (modal)
        EndDialog(dlg, IDCANCEL);
    else
        DestroyWindow(dlg);
}

void attach_edit_menus(HWND dlg, std::initializer_list<int> ids) {
    for (int id : ids) attach_edit_menu(GetDlgItem(dlg, id));
}

void set_item_figure(HWND dlg, int id, double value, FigureKind kind) {
    set_item_text(dlg, id, (kind == FigureKind::Money ? written_figure_text(value) : figure_text(value, kind)).c_str());
}

void fill_rate_list(HWND combo, const std::vector<double>& rates) {
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    std::wstring text;
    for (double rate : rates) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(figure_text(rate, FigureKind::Rate, text)));
}

void show_keypad_for_focus(KeyPad& keypad, HWND dlg, bool modal, const std::vector<int>& results) {
    std::vector<HWND> kept_free;
    for (int id : results) kept_free.push_back(GetDlgItem(dlg, id));
    // Meant to be called while handling a focus notification, when GetFocus gives the field just
    // entered. A pane keeps the main menu bar's height free at the bottom; a modal dialog reserves
    // nothing.
    keypad.show_for_field(dlg, GetFocus(), kept_free, modal ? 0 : main_menu_bar_height());
}
