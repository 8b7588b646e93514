/*
 * Fills a page with the document details of a debt record and writes the edited fields back. The
 * page procedure passes every message to record_page_proc together with kDocumentPage, a table of
 * the three functions that make this page particular. fill shows what document_shown derives from
 * the record and today's date, apply gathers the same controls for apply_document, and in between
 * the controls alone hold the edits.
 */
#include "dialogs/document_page.h"

#include "resources/resource.h"
#include "dialogs/dialog_utils.h"
#include "texts/localization.h"
#include "dialogs/complex_calc_dlg.h"
#include "dialogs/pane_commands.h"
#include "dialogs/record_page.h"
#include "panes/record_form.h"

#include <string>

namespace {

// The suggested document names: the first is chosen beforehand, the list sorts them.
constexpr Message kFirstSuggestion = Message::DocumentBill;
constexpr Message kOtherSuggestions[] = {Message::DocumentInvoice, Message::DocumentAct, Message::DocumentAccount,
                                         Message::DocumentQuittance};
// The fields take no more characters than a calculation file keeps, so a text from a file is
// never cut on sight.
constexpr int kFieldCharacters = static_cast<int>(kDocumentTextBytes);

void fill(HWND page, const DebtRecord& record) {
    for (int id : {IDC_DOC_NAME, IDC_DOC_NUMBER, IDC_DOC_NOTE}) attach_edit_menu(GetDlgItem(page, id));
    HWND names = GetDlgItem(page, IDC_DOC_NAME);
    // CB_ADDSTRING returns the position the item got. It is selected before the others are added,
    // since in a sorted list a later item could shift that position.
    const LRESULT first = SendMessageW(names, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(message_text(kFirstSuggestion)));
    SendMessageW(names, CB_SETCURSEL, static_cast<WPARAM>(first), 0);
    for (Message message : kOtherSuggestions)
        SendMessageW(names, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(message_text(message)));
    const DocumentShown shown = document_shown(record, local_today());
    // Runs after the selection, so a name from the record replaces the suggestion; an empty one
    // leaves the suggestion standing.
    if (!shown.name.empty()) SetWindowTextW(names, shown.name.c_str());
    SendMessageW(names, CB_LIMITTEXT, static_cast<WPARAM>(kFieldCharacters), 0);
    set_date(page, IDC_DOC_DATE, to_system_time(shown.date), shown.has_date);
    // set_item_text allows limit - 1 characters, hence the + 1; CB_LIMITTEXT above takes the count
    // itself.
    set_item_text(page, IDC_DOC_NUMBER, shown.number.c_str(), kFieldCharacters + 1);
    set_item_text(page, IDC_DOC_NOTE, shown.note.c_str(), kFieldCharacters + 1);
}

std::wstring field_text(HWND page, int id) {
    std::wstring text;
    return read_item_string(page, id, text);
}

LONG_PTR apply(HWND page, DebtRecord& record) {
    SYSTEMTIME picked{};
    bool has_date = false;
    get_date(page, IDC_DOC_DATE, picked, &has_date);
    // has_date goes along with the date because a picker whose box is cleared still yields a
    // SYSTEMTIME to convert.
    apply_document(record, {field_text(page, IDC_DOC_NAME), field_text(page, IDC_DOC_NUMBER),
                            field_text(page, IDC_DOC_NOTE), has_date, from_system_time(picked)});
    return PSNRET_NOERROR;
}

// The input panel comes up for the free-text fields while they have the focus.
const PaneCommand<HWND> kCommands[] = {
    {IDC_DOC_NUMBER, EN_SETFOCUS, [](HWND& page) { SHSipPreference(page, SIP_UP); }},
    {IDC_DOC_NUMBER, EN_KILLFOCUS, [](HWND& page) { SHSipPreference(page, SIP_DOWN); }},
    {IDC_DOC_NOTE, EN_SETFOCUS, [](HWND& page) { SHSipPreference(page, SIP_UP); }},
    {IDC_DOC_NOTE, EN_KILLFOCUS, [](HWND& page) { SHSipPreference(page, SIP_DOWN); }},
};

void on_command(HWND page, int id, int code) { run_command(kCommands, page, id, code); }

const RecordPage kDocumentPage = {fill, on_command, apply};

}  // namespace

INT_PTR document_page_proc(HWND page, UINT msg, WPARAM wp, LPARAM lp) {
    return record_page_proc(page, msg, wp, lp, kDocumentPage);
}
