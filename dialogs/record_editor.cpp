/*
 * Builds the two-page sheet for one record and runs it modally, with both pages sharing one object
 * on the stack.
 */
#include "dialogs/record_editor.h"

#include "dialogs/dialog_object.h"
#include "resources/resource.h"
#include "dialogs/dialog_utils.h"
#include "texts/localization.h"
#include "dialogs/complex_calc_dlg.h"
#include "dialogs/debt_page.h"
#include "dialogs/document_page.h"
#include "dialogs/record_page.h"

bool run_record_editor(ComplexCalcDlg& pane, bool add_mode) {
    HINSTANCE instance = platform_instance();
    RecordSheet sheet{pane, {}};
    const LPARAM object = dialog_param(sheet);
    PROPSHEETPAGE pages[2] = {};
    fill_property_page(instance, localized_id(IDD_RECORD_PAGE_1), debt_page_proc, object, pages[0]);
    fill_property_page(instance, localized_id(IDD_RECORD_PAGE_2), document_page_proc, object, pages[1]);
    PROPSHEETHEADER header{};
    header.dwSize = 40;
    // PSH_PROPSHEETPAGE makes the sheet read ppsp as an array of page structures, and without
    // PSH_USECALLBACK the callback set below would be ignored.
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK | PSH_MAXIMIZE;
    header.hwndParent = pane.hwnd;
    header.hInstance = instance;
    header.pszCaption = message_text(add_mode ? Message::AddRecord : Message::EditRecord);
    header.nPages = 2;
    header.nStartPage = 0;
    header.ppsp = pages;
    header.pfnCallback = property_sheet_callback;
    // PropertySheetW gives 0 on Cancel and -1 on failure, so both count as not confirmed.
    return PropertySheetW(&header) > 0;
}
