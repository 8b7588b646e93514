/*
 * Lets the user choose an output and fill in the report's header, then builds the report and saves
 * or prints it. The dialog works on a session copy, which reaches the caller's header only on OK.
 * The report is made after that, so that it can use the new header, and goes either to the print
 * dialog or through a file prompt to the writer for its format. The output chosen last is kept for
 * the life of the process and offered the next time. Changes to the header are reported separately
 * from whether a file was written.
 */
#include "dialogs/report_dlg.h"

#include "dialogs/dialog_object.h"
#include "calendar/holidays_file.h"
#include "settings/law_setting.h"
#include "dialogs/pane_dialog.h"
#include "files/atomic_file.h"
#include "files/io_error.h"
#include "platform/base/path_parts.h"
#include "reports/report_odt.h"
#include "reports/report_pdf.h"
#include "reports/report_writers.h"
#include "resources/resource.h"
#include "dialogs/dialog_utils.h"
#include "texts/localization.h"
#include "dialogs/pane_modal.h"

#include <climits>
#include <string_view>
#include <vector>

namespace {

// Each way of making the report: its radio, and for a file its filter and extension.
struct OutputRow {
    ReportOutput output;
    int radio;
    std::wstring_view english_filter;  // description NUL pattern NUL NUL
    std::wstring_view russian_filter;
    const wchar_t* extension;
};

using namespace std::string_view_literals;
// The file dialog expects pairs of strings ended by a double NUL; the sv suffix keeps those
// embedded NULs inside the view. The print row has no filter or extension, because printing never
// asks for a path.
const OutputRow kOutputs[] = {
    {ReportOutput::Pdf, IDC_REPORT_PDF, L"PDF document (*.pdf)\0*.pdf\0\0"sv, L"Документ PDF (*.pdf)\0*.pdf\0\0"sv, L"pdf"},
    {ReportOutput::Odt, IDC_REPORT_ODT, L"OpenDocument text (*.odt)\0*.odt\0\0"sv, L"Текст OpenDocument (*.odt)\0*.odt\0\0"sv, L"odt"},
    {ReportOutput::Html, IDC_REPORT_HTML, L"Web page (*.html *.htm)\0*.html;*.htm\0\0"sv, L"Веб-страница (*.html *.htm)\0*.html;*.htm\0\0"sv, L"html"},
    {ReportOutput::Csv, IDC_REPORT_CSV, L"Table (*.csv)\0*.csv\0\0"sv, L"Таблица (*.csv)\0*.csv\0\0"sv, L"csv"},
    {ReportOutput::Print, IDC_REPORT_PRINT, {}, {}, nullptr},
};

const OutputRow& row_of(ReportOutput output) {
    for (const OutputRow& row : kOutputs)
        if (row.output == output) return row;
    // An output without a row falls back to the first one, PDF.
    return kOutputs[0];
}

// The header's fields and the part of the header each one holds.
struct HeaderField {
    int id;
    // A pointer to member, so that filling and reading can loop over one table; a new header field
    // needs only a row in it.
    std::wstring ReportHeader::*part;
};
constexpr HeaderField kHeaderFields[] = {
    {IDC_REPORT_TITLE, &ReportHeader::title},         {IDC_REPORT_COURT, &ReportHeader::court},
    {IDC_REPORT_CLAIMANT, &ReportHeader::claimant},   {IDC_REPORT_RESPONDENT, &ReportHeader::respondent},
    {IDC_REPORT_CASE, &ReportHeader::case_number},    {IDC_REPORT_SIGNED_BY, &ReportHeader::signed_by},
};

struct Session {
    ReportOutput output;
    ReportHeader header;
    std::wstring default_title;
};

// The longest text a field takes: what the calculation file keeps of it.
constexpr int kHeaderFieldLimit = 1000;

// The title is written twice when it is empty: the loop clears the field, then the default goes
// in. The order matters, as the loop would otherwise wipe the default.
void fill(HWND dlg, const Session& s) {
    for (const OutputRow& row : kOutputs) set_check(dlg, row.radio, row.output == s.output);
    for (const HeaderField& field : kHeaderFields) set_item_text(dlg, field.id, (s.header.*field.part).c_str(), kHeaderFieldLimit);
    // The title the report has unless it is typed over.
    if (s.header.title.empty()) set_item_text(dlg, IDC_REPORT_TITLE, s.default_title.c_str(), kHeaderFieldLimit);
}

// If no radio is checked, the output keeps its initial value. A title the user erased ends up
// empty just like one left as offered, so the default is offered again next time.
void read(HWND dlg, Session& s) {
    for (const OutputRow& row : kOutputs)
        if (is_checked(dlg, row.radio)) s.output = row.output;
    // One more than the limit, for the terminating NUL.
    std::vector<wchar_t> text(kHeaderFieldLimit + 1);
    for (const HeaderField& field : kHeaderFields)
        s.header.*field.part = get_item_text(dlg, field.id, text.data(), static_cast<int>(text.size()));
    // The title left as it was offered follows what is computed, should that change.
    if (s.header.title == s.default_title) s.header.title.clear();
}

void on_command(HWND dlg, Session& s, int id) {
    switch (id) {
    case IDOK:
        read(dlg, s);
        EndDialog(dlg, IDOK);
        break;
    case IDCANCEL:
        // Ends without reading the fields, so nothing typed gets into the session.
        EndDialog(dlg, IDCANCEL);
        break;
    }
}

INT_PTR dialog_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    auto* s = dialog_object<Session>(dlg, msg, lp);
    // Windows sends a dialog messages such as WM_SETFONT before WM_INITDIALOG delivers the
    // session; those are left to the default handling.
    if (!s) return FALSE;
    switch (msg) {
    case WM_INITDIALOG:
        init_fullscreen_dialog(dlg, IDR_MENUBAR_OK_CANCEL);
        fill(dlg, *s);
        return TRUE;
    case WM_PAINT:
        paint_pane_dialog(dlg, in_language(L"Report", L"Отчет").c_str());
        return TRUE;
    case WM_COMMAND:
        on_command(dlg, *s, LOWORD(wp));
        return TRUE;
    }
    return FALSE;
}

// The file dialogs' buffer holds any path the platform can open.
constexpr DWORD kPathBuffer = PATH_MAX;
constexpr DWORD kOpenFileNameSize = 76;

// The calculation's own name with the report's extension; "report" for a calculation never saved.
std::wstring offered_name(const std::wstring& calculation_file, const wchar_t* extension) {
    const std::wstring stem = calculation_file.empty() ? in_language(L"report", L"отчет") : file_stem_of(calculation_file);
    // The table's extensions have no dot, as lpstrDefExt requires, so it is added here: the stem
    // "claim" with "pdf" gives "claim.pdf".
    return stem + L"." + extension;
}

// The Save As dialog for the report; empty when the user cancelled.
std::wstring ask_for_path(HWND owner, const OutputRow& row, const std::wstring& calculation_file) {
    std::vector<wchar_t> buffer(kPathBuffer, L'\0');
    const std::wstring initial = offered_name(calculation_file, row.extension);
    // The strict comparison leaves at least one of the buffer's zeros as the terminator. A name
    // that is too long is not offered at all, and the dialog opens with an empty name.
    if (initial.size() < buffer.size()) initial.copy(buffer.data(), initial.size());
    const std::wstring_view filter = current_language() == 1 ? row.russian_filter : row.english_filter;
    const std::wstring title = in_language(L"Save report", L"Сохранить отчет");
    OPENFILENAMEW request{};
    request.lStructSize = kOpenFileNameSize;
    request.hwndOwner = owner;
    request.lpstrFilter = filter.data();
    request.lpstrFile = buffer.data();
    request.nMaxFile = kPathBuffer;
    request.lpstrTitle = title.c_str();
    request.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    request.lpstrDefExt = row.extension;
    if (GetSaveFileNameW(&request)) return std::wstring(buffer.data());
    // GetSaveFileNameW returns zero for Cancel and for errors alike, and this call tells them
    // apart. Only a path too long for the buffer gets a message; every other case just returns the
    // empty path.
    if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
        MessageBoxW(owner, file_error_text(IO_Error::OpenFailed), message_text(Message::Error), MB_OK | MB_ICONERROR);
    return {};
}

// Writes the report as the output says; the file error code.
int write_report(const Report& report, ReportOutput output, const std::wstring& path) {
    // The PDF and ODT writers only tell success from failure, so any failure of theirs becomes
    // IoError, while HTML and CSV pass on the code from replace_file. Print writes no file and
    // would end as IoError, which is why make_report handles it beforehand.
    switch (output) {
    case ReportOutput::Pdf:
        return write_report_pdf(report, path) ? IO_Error::Success : IO_Error::IoError;
    case ReportOutput::Odt:
        return write_report_odt(report, path) ? IO_Error::Success : IO_Error::IoError;
    case ReportOutput::Html:
        return replace_file(path, report_html(report));
    case ReportOutput::Csv:
        return replace_file(path, report_csv(report));
    case ReportOutput::Print:
        break;
    }
    return IO_Error::IoError;
}

ReportOutput& last_output() {
    // A function-local static: PDF at first, then whatever report_command stores, until the
    // program ends.
    static ReportOutput chosen = ReportOutput::Pdf;
    return chosen;
}

}  // namespace

std::optional<ReportOutput> run_report_dialog(HWND owner, ReportOutput initial, ReportHeader& header,
                                              const std::wstring& default_title) {
    // The header is copied here and copied back only after IDOK, so any other result, including a
    // dialog that did not open, leaves the caller's header alone.
    Session session{initial, header, default_title};
    if (run_pane_modal(IDD_REPORT, owner, dialog_proc, dialog_param(session)) != IDOK) return std::nullopt;
    header = session.header;
    return session.output;
}

bool make_report(HWND owner, const Report& report, ReportOutput output, const std::wstring& calculation_file) {
    // Printing has to leave before row_of and ask_for_path, because its row has a null extension.
    if (output == ReportOutput::Print)
        return print_with_dialog(owner, report.title.c_str(),
                                 [&report](QPagedPaintDevice& printer) { return draw_report(report, printer); });
    const std::wstring path = ask_for_path(owner, row_of(output), calculation_file);
    // Any message about the path has been shown by ask_for_path, so this returns quietly.
    if (path.empty()) return false;
    const int code = write_report(report, output, path);
    if (code != IO_Error::Success) {
        MessageBoxW(owner, file_error_text(code), message_text(Message::Error), MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

bool report_command(HWND owner, ReportHeader& header, const std::wstring& default_title, const std::function<Report()>& made,
                    const std::wstring& calculation_file) {
    // Kept to detect a change by comparison, since the dialog writes the header even when the user
    // altered nothing.
    const ReportHeader before = header;
    const std::optional<ReportOutput> output = run_report_dialog(owner, last_output(), header, default_title);
    if (!output) return false;
    // Stored before the report is made, so the choice is remembered even if the user then cancels
    // the file prompt.
    last_output() = *output;
    // made() is called only now, when the header already holds the user's text. The result of
    // make_report is not used: a header edited before a cancelled save still counts as changed.
    make_report(owner, made(), *output, calculation_file);
    return header != before;
}

// The law setting is read on each call, so the path follows a change of law.
std::wstring holidays_path_in_use() { return holidays_file_path(russian_law_selected()); }
