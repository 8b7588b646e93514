/*
 * Lets the user pick the denominator of an interest formula from a list. show_formula_editor keeps
 * a FormulaEditor on its stack and hands it to the modal dialog, whose handlers work on that one
 * object. OK writes the choice into it and Escape leaves it alone, so the result is read from the
 * object once the dialog has closed.
 */
#include "dialogs/formula_editor.h"

#include "dialogs/dialog_object.h"
#include "resources/resource.h"
#include "dialogs/dialog_utils.h"
#include "texts/localization.h"
#include "dialogs/pane_modal.h"
#include "panes/formula_choice.h"

#include <string>

namespace {

struct FormulaEditor {
    bool per_year;
    const wchar_t* title;
    int denom_days;  // the given denominator, then the chosen one
};

FormulaEditor& editor_of(HWND dialog) { return *dialog_object<FormulaEditor>(dialog); }

BOOL init_editor(HWND dialog, FormulaEditor& editor) {
    init_fullscreen_dialog(dialog, IDR_MENUBAR_OK);
    // Items are added before one is selected, and in the order of formula_items, because
    // formula_position and formula_denominator convert between a denominator and its place in that
    // list.
    for (const std::wstring& item : formula_items(editor.per_year))
        SendDlgItemMessageW(dialog, IDC_FORMULA_DENOMINATOR, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    SendDlgItemMessageW(dialog, IDC_FORMULA_DENOMINATOR, CB_SETCURSEL,
                        static_cast<WPARAM>(formula_position(editor.per_year, editor.denom_days)), 0);
    return TRUE;
}

void paint_editor(HWND dialog) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    paint_pane_title(dialog, dc, editor_of(dialog).title, true);
    EndPaint(dialog, &ps);
}

void take_choice(HWND dialog) {
    FormulaEditor& editor = editor_of(dialog);
    editor.denom_days = formula_denominator(editor.per_year, get_combo_selection(dialog, IDC_FORMULA_DENOMINATOR));
    EndDialog(dialog, IDOK);
}

INT_PTR formula_editor_proc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_INITDIALOG:
        // Here lp carries the editor given to run_pane_modal; later messages reach the same object
        // through editor_of.
        return init_editor(dialog, *dialog_object<FormulaEditor>(dialog, msg, lp));
    case WM_PAINT:
        paint_editor(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK:
            take_choice(dialog);
            return TRUE;
        case IDCANCEL:
            // Escape leaves the denominator as it was given.
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

}  // namespace

int show_formula_editor(HWND owner, int denom_days, bool per_year) {
    FormulaEditor editor{per_year, message_text(per_year ? Message::FormulaEditorPerYear : Message::FormulaEditorPerMonth),
                         denom_days};
    // The dialog's result is not needed: unless take_choice ran, denom_days still holds the
    // caller's value.
    run_pane_modal(IDD_FORMULA_EDITOR, owner, formula_editor_proc, dialog_param(editor));
    return editor.denom_days;
}
