#include "dialogs/document_page.h"

#include "resources/resource.h"
#include "dialogs/dialog_utils.h"
#include "texts/localization.h"
#include "dialogs/complex_calc_dlg.h"
#include "dialogs/record_page.h"
#include "calendar/calc_date.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The suggested document names: the first is chosen beforehand, the list sorts them.
constexpr Message kFirstSuggestion = Message::DocumentBill;
constexpr Message kOtherSuggestions[] = {Message::DocumentInvoice, Message::DocumentAct, Message::DocumentAccount,
                                         Message::DocumentQuittance};
// A calculation file keeps at most this many bytes of a text in UTF-8.
constexpr std::size_t kFileTextBytes = 1023;
// The fields take no more characters than that, so a text from a file is never cut on sight.
constexpr int kFieldCharacters = static_cast<int>(kFileTextBytes);

std::size_t utf8_length(wchar_t c) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code < 0x80) return 1;
    if (code < 0x800) return 2;
    return code < 0x10000 ? 3 : 4;
}

// The text as far as its UTF-8 form fits what a calculation file keeps, cut between characters,
// so what the editor stores is what the file will give back.
std::wstring fitted_to_file(const std::wstring& text) {
    std::size_t bytes = 0, kept = 0;
    while (kept < text.size() && bytes + utf8_length(text[kept]) <= kFileTextBytes) bytes += utf8_length(text[kept++]);
    return text.substr(0, kept);
}

void fill(HWND page, const DebtRecord& record) {
    for (int id : {IDC_DOC_NAME, IDC_DOC_NUMBER, IDC_DOC_NOTE}) attach_edit_menu(GetDlgItem(page, id));
    HWND names = GetDlgItem(page, IDC_DOC_NAME);
    const LRESULT first = SendMessageW(names, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(message_text(kFirstSuggestion)));
    SendMessageW(names, CB_SETCURSEL, static_cast<WPARAM>(first), 0);
    for (Message message : kOtherSuggestions)
        SendMessageW(names, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(message_text(message)));
    if (!record.doc_name.empty()) SetWindowTextW(names, record.doc_name.c_str());
    SendMessageW(names, CB_LIMITTEXT, static_cast<WPARAM>(kFieldCharacters), 0);
    const bool has_date = record.doc_date.day != 0;
    set_date(page, IDC_DOC_DATE, to_system_time(has_date ? record.doc_date : local_today()), has_date);
    set_item_text(page, IDC_DOC_NUMBER, record.doc_number.c_str(), kFieldCharacters + 1);
    set_item_text(page, IDC_DOC_NOTE, record.doc_rem.c_str(), kFieldCharacters + 1);
}

std::wstring field_text(HWND page, int id) {
    std::wstring text;
    return fitted_to_file(read_item_string(page, id, text));
}

LONG_PTR apply(HWND page, DebtRecord& record) {
    SYSTEMTIME picked{};
    bool has_date = false;
    get_date(page, IDC_DOC_DATE, picked, &has_date);
    record.doc_date = has_date ? from_system_time(picked) : CalcDate{};
    record.doc_name = field_text(page, IDC_DOC_NAME);
    record.doc_number = field_text(page, IDC_DOC_NUMBER);
    record.doc_rem = field_text(page, IDC_DOC_NOTE);
    return PSNRET_NOERROR;
}

// The input panel comes up for the free-text fields while they have the focus.
void on_command(HWND page, int id, int code) {
    if (id != IDC_DOC_NUMBER && id != IDC_DOC_NOTE) return;
    if (code == EN_SETFOCUS) SHSipPreference(page, SIP_UP);
    if (code == EN_KILLFOCUS) SHSipPreference(page, SIP_DOWN);
}

const RecordPage kDocumentPage = {fill, on_command, apply};

}  // namespace

INT_PTR document_page_proc(HWND page, UINT msg, WPARAM wp, LPARAM lp) {
    return record_page_proc(page, msg, wp, lp, kDocumentPage);
}
