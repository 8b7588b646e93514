/*
 * Edits one penalty entry on a single-page property sheet and reports whether it was accepted.
 * run_penalty_entry_editor copies the caller's entry into a Session, fill shows it, and apply
 * reads the controls back into that copy on PSN_APPLY. The caller's entry is overwritten only
 * after the sheet closes with acceptance, so cancelling leaves it unchanged.
 */
#include "dialogs/penalty_entry_editor.h"

#include "dialogs/dialog_object.h"
#include "dialogs/dialog_utils.h"
#include "dialogs/key_pad.h"
#include "dialogs/pane_commands.h"
#include "panes/penalty_pane.h"
#include "resources/resource.h"
#include "texts/localization.h"

#include <string>

namespace {

// The entry being edited and the keypad of its amount.
struct Session {
    // A copy, so that nothing typed reaches the caller before the sheet is accepted.
    PenaltyEntry edited;
    KeyPad keypad;
};

Session& session_of(HWND page) { return *dialog_object<Session>(page); }

// The kind list: item 0 a debt, item 1 a payment.
constexpr int kPaymentItem = 1;

void fill(HWND page, const PenaltyEntry& entry) {
    HWND kind = GetDlgItem(page, IDC_ENTRY_KIND);
    // The order here fixes the item numbers: Debt becomes 0 and Payment 1, which kPaymentItem and
    // apply rely on.
    for (PenaltyEntry::Kind each : {PenaltyEntry::Kind::Debt, PenaltyEntry::Kind::Payment})
        SendMessageW(kind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(PenaltyPane::kind_word(each).c_str()));
    SendMessageW(kind, CB_SETCURSEL, entry.kind == PenaltyEntry::Kind::Payment ? kPaymentItem : 0, 0);
    set_date(page, IDC_ENTRY_DATE, to_system_time(entry.date));
    // A zero amount, as in a new entry, leaves the field blank for typing.
    set_item_text(page, IDC_ENTRY_AMOUNT, entry.amount > 0 ? PenaltyPane::amount_field_text(entry.amount).c_str() : L"");
    set_item_text(page, IDC_ENTRY_DOCUMENT, entry.document.c_str());
    attach_edit_menu(GetDlgItem(page, IDC_ENTRY_AMOUNT));
    attach_edit_menu(GetDlgItem(page, IDC_ENTRY_DOCUMENT));
}

// Over the page, not the sheet: the sheet's tabs below the page stay free to tap.
using Command = PaneCommand<HWND>;
// The keypad follows the amount field's focus, so it is hidden as soon as the user moves to
// another control.
const Command kCommands[] = {
    {IDC_ENTRY_AMOUNT, EN_SETFOCUS, [](HWND& page) { session_of(page).keypad.show_for_field(page, GetFocus(), {}, 0); }},
    {IDC_ENTRY_AMOUNT, EN_KILLFOCUS, [](HWND& page) { session_of(page).keypad.hide(); }},
};

// Takes the page into the entry; an amount that is no sum above zero keeps the sheet open.
LONG_PTR apply(HWND page, PenaltyEntry& entry) {
    std::wstring typed;
    const std::optional<Kopecks> amount = PenaltyPane::typed_amount(read_item_string(page, IDC_ENTRY_AMOUNT, typed));
    // The amount is checked before any field of the entry is written, so a refused page leaves the
    // entry wholly as it was.
    if (!amount) {
        refuse_number(page, IDC_ENTRY_AMOUNT);
        return PSNRET_INVALID;
    }
    SYSTEMTIME picked{};
    get_date(page, IDC_ENTRY_DATE, picked);
    // Whatever is not item 1, including no selection, is taken as a debt.
    entry.kind = get_combo_selection(page, IDC_ENTRY_KIND) == kPaymentItem ? PenaltyEntry::Kind::Payment : PenaltyEntry::Kind::Debt;
    entry.date = from_system_time(picked);
    entry.amount = *amount;
    std::wstring document;
    entry.document = read_item_string(page, IDC_ENTRY_DOCUMENT, document);
    return PSNRET_NOERROR;
}

INT_PTR entry_page_proc(HWND page, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    // A property page gets its PROPSHEETPAGE in lp, not the creation parameter itself, hence
    // page_object here and dialog_object afterwards.
    case WM_INITDIALOG: fill(page, page_object<Session>(page, msg, lp)->edited); return TRUE;
    case WM_COMMAND: run_command(kCommands, page, LOWORD(wp), HIWORD(wp)); return TRUE;
    case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR*>(lp)->code != PSN_APPLY) return FALSE;
        // The sheet reads the verdict from DWL_MSGRESULT: PSNRET_INVALID keeps it open,
        // PSNRET_NOERROR lets it close.
        SetWindowLongW(page, DWL_MSGRESULT, apply(page, session_of(page).edited));
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

bool run_penalty_entry_editor(HWND owner, PenaltyEntry& entry, bool add_mode) {
    HINSTANCE instance = platform_instance();
    // Lives on this stack frame, which is long enough because PropertySheetW returns only once the
    // modal sheet is gone.
    Session session{entry, {}};
    PROPSHEETPAGE page{};
    fill_property_page(instance, localized_id(IDD_PENALTY_ENTRY), entry_page_proc, dialog_param(session), page);
    PROPSHEETHEADER header{};
    header.dwSize = 40;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK | PSH_MAXIMIZE;
    header.hwndParent = owner;
    header.hInstance = instance;
    header.pszCaption = message_text(add_mode ? Message::AddRecord : Message::EditRecord);
    header.nPages = 1;
    header.nStartPage = 0;
    header.ppsp = &page;
    header.pfnCallback = property_sheet_callback;
    // Zero means cancelled and a negative value means the sheet failed; both leave the caller's
    // entry alone.
    if (PropertySheetW(&header) <= 0) return false;
    entry = session.edited;
    return true;
}
