/*
 * Runs a small modal dialog from a template in the user's language. show_about_box starts it with
 * about_proc, which has init_about fill the controls once, before the dialog appears, and then
 * waits for OK or Cancel. Nothing is kept between showings, so the paths are worked out afresh
 * each time.
 */
#include "dialogs/about_box.h"

#include "resources/resource.h"
#include "settings/data_files.h"
#include "dialogs/dialog_utils.h"
#include "dialogs/localized_template.h"
#include "texts/localization.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr DWORD kAboutDialogFlags = SHIDIF_DONEBUTTON | SHIDIF_SIPDOWN | SHIDIF_FULLSCREENNOMENUBAR;

// The folder whose data files the program reads: the user's own once they have edited one, else
// the program's.
std::wstring data_folder() {
    const std::wstring own = user_data_folder();
    std::error_code ignored;
    // An empty path is ruled out first. The error_code form of is_directory returns false instead
    // of throwing when the check fails, so a missing or unreadable folder falls back to the
    // program's.
    return !own.empty() && std::filesystem::is_directory(native_path(own), ignored) ? own : module_directory();
}

void init_about(HWND dlg) {
    SHINITDLGINFO init{};
    init.dwMask = SHIDIM_FLAGS;
    init.hDlg = dlg;
    init.dwFlags = kAboutDialogFlags;
    SHInitDialog(&init);
    create_soft_key_bar(dlg, IDR_MENUBAR_OK);
    SetDlgItemTextW(dlg, IDC_ABOUT_PRODUCT, L"Tallimo " TALLIMO_VERSION);
    // A link opens the text it shows.
    SetDlgItemTextW(dlg, IDC_ABOUT_MAIL, help_file_path().c_str());
    SetDlgItemTextW(dlg, IDC_ABOUT_WEB, data_folder().c_str());
    make_hyperlink(GetDlgItem(dlg, IDC_ABOUT_MAIL));
    make_hyperlink(GetDlgItem(dlg, IDC_ABOUT_WEB));
}

INT_PTR about_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
    switch (msg) {
        case WM_INITDIALOG:
            init_about(dlg);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wp) != IDOK && LOWORD(wp) != IDCANCEL) return FALSE;
            EndDialog(dlg, LOWORD(wp));
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

void show_about_box(HWND owner) {
    // Without a template no dialog is shown.
    if (LPCDLGTEMPLATEW tmpl = localized_template(IDD_ABOUT))
        DialogBoxIndirectParamW(platform_instance(), tmpl, owner, about_proc, 0);
}
