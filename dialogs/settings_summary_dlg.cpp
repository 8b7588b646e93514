/*
 * Shows a text summary of a calculator's settings in a full-screen, read-only dialog. The text is
 * composed once before the dialog opens, and the window keeps only a pointer to it, which each
 * repaint uses to draw the text straight onto the dialog below a label.
 */
#include "dialogs/settings_summary_dlg.h"

#include "dialogs/dialog_object.h"
#include "calculators/settings_summary.h"
#include "resources/resource.h"
#include "dialogs/dialog_utils.h"
#include "texts/localization.h"
#include "dialogs/pane_modal.h"

#include <string>

namespace {

const std::wstring& summary_of(HWND dlg) { return *dialog_object<const std::wstring>(dlg); }

// The text wraps in the column of the label, from the label's bottom to the foot of the dialog.
void paint_summary(HWND dlg) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dlg, &ps);
    HWND label = GetDlgItem(dlg, IDC_SETTINGS_SUMMARY_LABEL);
    RECT label_rect{};
    GetWindowRect(label, &label_rect);
    // GetWindowRect answers in screen coordinates, while drawing needs the dialog's own.
    screen_rect_to_client(dlg, label_rect);
    RECT client{};
    GetClientRect(dlg, &client);
    RECT text_rect{label_rect.left, label_rect.bottom, label_rect.right, client.bottom};

    auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0));
    // WM_GETFONT returns null for a control that uses the system font, so that font is selected
    // explicitly.
    HGDIOBJ old_font = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
    const int old_mode = SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, summary_of(dlg).c_str(), -1, &text_rect, DT_WORDBREAK);
    // The mode and font are put back before the title is painted, so it starts from the context's
    // original state.
    SetBkMode(dc, old_mode);
    SelectObject(dc, old_font);

    paint_pane_title(dlg, dc, message_text(Message::CalculationSettings), true);
    EndPaint(dlg, &ps);
}

INT_PTR summary_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_INITDIALOG:
            dialog_object<const std::wstring>(dlg, msg, lp);
            init_fullscreen_dialog(dlg, IDR_MENUBAR_OK);
            return TRUE;
        case WM_PAINT:
            paint_summary(dlg);
            return TRUE;
        case WM_COMMAND:
            // OK, and Escape as on every dialog; there is nothing to keep or throw away.
            if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) EndDialog(dlg, IDOK);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

void show_settings_summary(HWND owner, const SimpleCalc& calc) {
    // This local string must outlive the dialog, which reads it through the pointer on every
    // paint.
    const std::wstring text = settings_summary_text(calc);
    run_pane_modal(IDD_SETTINGS_SUMMARY, owner, summary_proc, dialog_param(text));
}
