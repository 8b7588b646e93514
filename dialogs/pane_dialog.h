// What the calculator panes that also run as modal dialogs (state tax, VAT) share: making the
// pane's window from its template, the start of their dialog procedure in either role, the title,
// and figures that may not be numbers.
#pragma once

#include "dialogs/dialog_object.h"
#include "panes/figure_text.h"
#include "dialogs/key_pad.h"
#include "dialogs/calc_wnd.h"

#include <vector>

// Makes the pane's modeless dialog from its template (an English id; the language is applied
// here) as a child of parent, with the pane as the creation parameter, and shows it; a pane whose
// window already exists is activated instead.
void show_pane_dialog(CalcWnd& pane, int template_id, HWND parent, DLGPROC proc);

// Runs the pane's template as a modal dialog over owner (run_pane_modal); when it ends, the
// field or button that had the focus before has it again.
INT_PTR run_pane_dialog_modal(int template_id, HWND owner, DLGPROC proc, CalcWnd& pane);

// The first steps of WM_INITDIALOG: a modal run becomes a full-screen dialog with the one "OK"
// soft key; a pane fills its parent and comes forward.
void start_pane_dialog(HWND dlg, bool modal, const wchar_t* title);

// WM_PAINT of a pane or its modal dialog: the bold title with the line under it.
void paint_pane_dialog(HWND dlg, const wchar_t* title);
// WM_CLOSE: a modal run ends as cancelled; a pane destroys its window.
void close_pane_dialog(HWND dlg, bool modal);

// The dialog procedure of a pane that also runs modally. Dialog has init_dialog(dlg) (the answer
// to WM_INITDIALOG), command(dlg, id, code), title and modal.
template <class Dialog>
INT_PTR pane_dialog_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    Dialog* self = dialog_object<Dialog>(dlg, msg, lp);
    if (!self) return FALSE;
    switch (msg) {
    case WM_INITDIALOG:
        return self->init_dialog(dlg);
    case WM_COMMAND:
        self->command(dlg, LOWORD(wp), HIWORD(wp));
        return TRUE;
    case WM_PAINT:
        paint_pane_dialog(dlg, self->title());
        return TRUE;
    case WM_CLOSE:
        close_pane_dialog(dlg, self->modal);
        return TRUE;
    }
    return FALSE;
}

// Gives each field the Copy/Paste popup.
void attach_edit_menus(HWND dlg, std::initializer_list<int> ids);

// Shows the figure in the field: money grouped in the running language's form, as written_figure_text
// writes it, any other kind as figure_text does ("—" for one that has no finite value).
void set_item_figure(HWND dlg, int id, double value, FigureKind kind = FigureKind::Money);
// Empties a combo box's list and fills it with the rates, in their order.
void fill_rate_list(HWND combo, const std::vector<double>& rates);

// Brings the keypad up for the number field that has just taken the focus, when the user tapped
// it, leaving the field, the dialog's results and (for a pane) the main soft-key bar in view.
void show_keypad_for_focus(KeyPad& keypad, HWND dlg, bool modal, const std::vector<int>& results);
