// print_with_dialog on QPrintDialog and QPrinter. A test may answer the dialog itself: the job is
// then printed to a PDF file the test reads back.
#include "platform/services/print_dialog.h"

#include "platform/services/services_test_hooks.h"
#include "platform/window/window_system.h"

#include <QPrintDialog>
#include <QPrinter>

#include <optional>
#include <string>
#include <vector>

namespace {

struct PrintResponder {
    bool on = false;
    std::wstring pdf_path;  // empty: the user cancels
    std::vector<test_hooks::PrintCall> calls;
};

PrintResponder& responder() {
    static PrintResponder hook;
    return hook;
}

// True when the user asked to print; the printer then holds what the user chose.
bool ask_user(HWND owner, QPrinter& printer) {
    PrintResponder& hook = responder();
    if (hook.on) {
        if (hook.pdf_path.empty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdWString(hook.pdf_path));
        return true;
    }
    // Like every modal window, the dialog keeps its owner from the user until it ends.
    const platform::window::OwnerDisabled disabled(owner);
    QPrintDialog dialog(&printer, platform::window::dialog_parent_of(owner));
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

bool print_with_dialog(HWND owner, const wchar_t* title, const std::function<bool(QPagedPaintDevice&)>& draw) {
    const std::wstring job = title != nullptr ? title : L"";
    if (responder().on) responder().calls.push_back({owner, job});
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdWString(job));
    if (!ask_user(owner, printer)) return false;
    return draw(printer);
}

namespace test_hooks {

void answer_print_dialogs(const std::wstring& pdf_path) {
    responder().on = true;
    responder().pdf_path = pdf_path;
    responder().calls.clear();
}

std::vector<PrintCall> print_calls() { return responder().calls; }

void stop_answering_print_dialogs() { responder() = PrintResponder{}; }

}  // namespace test_hooks
