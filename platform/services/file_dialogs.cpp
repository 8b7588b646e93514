// GetOpenFileNameW and GetSaveFileNameW on QFileDialog. The layer's own dialog is used rather
// than the desktop's native one, so its texts follow the program's language, not the desktop's.
#include "platform/services/file_dialogs.h"

#include "platform/controls/control_common.h"
#include "platform/services/date_forms.h"
#include "platform/services/services_test_hooks.h"
#include "platform/window/window_system.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

using platform::controls::to_qstring;
using test_hooks::FileDialogCall;
using test_hooks::FileFilter;

namespace {

DWORD& last_error() {
    static DWORD reason = 0;
    return reason;
}

struct Responder {
    bool on = false;
    std::wstring answer;
    std::vector<FileDialogCall> calls;
};

Responder& responder() {
    static Responder hook;
    return hook;
}


// The program builds paths with backslashes; here they are the platform's separator.
std::wstring as_path(QString text) { return text.replace(QLatin1Char('\\'), QLatin1Char('/')).toStdWString(); }

// The description and pattern pairs of a NUL-separated filter list; the list ends at an empty
// description (a pair without its patterns ends it too).
std::vector<FileFilter> parse_filter(LPCWSTR filter) {
    std::vector<FileFilter> pairs;
    if (filter == nullptr) return pairs;
    for (const wchar_t* at = filter; *at != L'\0';) {
        std::wstring description = at;
        at += description.size() + 1;
        if (*at == L'\0') break;
        std::wstring patterns = at;
        at += patterns.size() + 1;
        pairs.push_back({std::move(description), std::move(patterns)});
    }
    return pairs;
}

// Qt takes the patterns of a name filter from the parentheses that end it. A description that
// already ends with its own patterns ("Calculation (*.kbx)") is used as it is; otherwise the
// patterns are added, so the pair's patterns are what filters the list.
QString qt_name_filter(const FileFilter& pair) {
    const QString description = QString::fromStdWString(pair.description);
    const QStringList patterns = QString::fromStdWString(pair.patterns).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QString joined = patterns.join(QLatin1Char(' '));
    if (description.endsWith(QLatin1Char('(') + joined + QLatin1Char(')'), Qt::CaseInsensitive)) return description;
    return description + QStringLiteral(" (") + joined + QLatin1Char(')');
}

// A name typed without extension gets the default one.
QString with_default_extension(const QString& path, const QString& extension) {
    if (extension.isEmpty() || path.isEmpty()) return path;
    const QFileInfo file(path);
    return file.fileName().contains(QLatin1Char('.')) ? path : path + QLatin1Char('.') + extension;
}

QString dialog_text(const char* source, const QString& path) {
    return QCoreApplication::translate("QFileDialog", source).arg(path);
}

// The reason the path breaks one of the flags' rules, in the running language, or empty.
QString rule_broken(const QString& path, DWORD flags) {
    const QFileInfo file(path);
    if ((flags & OFN_FILEMUSTEXIST) && !file.exists())
        return dialog_text("%1\nFile not found.\nPlease verify the correct file name was given.", file.fileName());
    if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !file.absoluteDir().exists())
        return dialog_text("%1\nDirectory not found.\nPlease verify the correct directory name was given.",
                           file.absolutePath());
    return {};
}

// Where a dialog opens that the caller gave no folder: the user's documents, not the folder the
// program happened to be started from.
std::wstring documents_folder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return as_path(!documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath());
}

// A folder of the caller's own, in the initial folder or in the path the buffer starts with.
bool names_a_folder(const FileDialogCall& call) {
    return !call.initial_folder.empty() || QFileInfo(QString::fromStdWString(call.initial_name)).isAbsolute();
}

// The dialog's own size, made smaller where the monitor is smaller, and all of it on the monitor.
void fit_to_monitor(QFileDialog& dialog, const QWidget* owner) {
    const QScreen* monitor = owner ? owner->screen() : dialog.screen();
    if (!monitor) return;
    const QRect area = monitor->availableGeometry();
    const QSize room = area.size() - QSize(40, 60);  // room for the desktop's frame around it
    dialog.resize(dialog.sizeHint().expandedTo(QSize(640, 420)).boundedTo(room));
    QRect place(QPoint(0, 0), dialog.size());
    place.moveCenter(owner ? owner->mapToGlobal(owner->rect().center()) : area.center());
    place.moveLeft(std::clamp(place.left(), area.left(), std::max(area.left(), area.right() + 1 - place.width() - 20)));
    place.moveTop(std::clamp(place.top(), area.top(), std::max(area.top(), area.bottom() + 1 - place.height() - 40)));
    dialog.move(place.topLeft());
}

// Shows the dialog until the user cancels or chooses a path that keeps the flags' rules.
std::optional<QString> ask_user(const FileDialogCall& call, const std::vector<QString>& name_filters, DWORD* chosen) {
    // Like every modal window, the dialog keeps its owner from the user (and from a file another
    // copy hands over, which waits) until it ends.
    const platform::window::OwnerDisabled disabled(call.owner);
    QWidget* owner = platform::window::dialog_parent_of(call.owner);
    QFileDialog dialog(owner, QString::fromStdWString(call.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Its dates and sizes are written as the program writes them, not as the desktop would.
    dialog.setLocale(platform::services::date_locale());
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAcceptMode(call.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!call.save && (call.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!(call.flags & OFN_OVERWRITEPROMPT)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(QString::fromStdWString(call.default_extension));
    const QStringList filters(name_filters.begin(), name_filters.end());
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(static_cast<qsizetype>(call.filter_index) - 1, filters.first()));
    }
    if (!call.initial_folder.empty()) dialog.setDirectory(QString::fromStdWString(call.initial_folder));
    if (!call.initial_name.empty()) dialog.selectFile(QString::fromStdWString(call.initial_name));
    fit_to_monitor(dialog, owner ? owner->window() : nullptr);
    while (dialog.exec() == QDialog::Accepted) {
        const QString path = dialog.selectedFiles().value(0);
        const QString problem = rule_broken(path, call.flags);
        if (problem.isEmpty()) {
            *chosen = static_cast<DWORD>(filters.indexOf(dialog.selectedNameFilter()) + 1);
            return path;
        }
        QMessageBox::warning(&dialog, dialog.windowTitle(), problem);
    }
    return std::nullopt;
}

// Writes the chosen path and its parts into the caller's fields, within their sizes.
BOOL deliver(OPENFILENAMEW* request, const QString& path) {
    const std::wstring chosen = QDir::toNativeSeparators(path).toStdWString();
    const std::size_t needed = chosen.size() + 1;
    if (needed > request->nMaxFile) {
        request->lpstrFile[0] = static_cast<wchar_t>(needed);
        last_error() = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    std::wmemcpy(request->lpstrFile, chosen.c_str(), needed);
    const std::size_t slash = chosen.find_last_of(L'/');
    const std::size_t name_start = slash == std::wstring::npos ? 0 : slash + 1;
    const std::wstring name = chosen.substr(name_start);
    const std::size_t dot = name.find_last_of(L'.');
    request->nFileOffset = static_cast<WORD>(name_start);
    request->nFileExtension = static_cast<WORD>(dot == std::wstring::npos ? chosen.size() : name_start + dot + 1);
    if (request->lpstrFileTitle != nullptr && request->nMaxFileTitle > 0) {
        const bool fits = name.size() < request->nMaxFileTitle;
        std::wmemcpy(request->lpstrFileTitle, fits ? name.c_str() : L"", fits ? name.size() + 1 : 1);
    }
    return TRUE;
}

BOOL run_file_dialog(OPENFILENAMEW* request, bool save) {
    last_error() = 0;
    if (request == nullptr || request->lpstrFile == nullptr || request->nMaxFile == 0) {
        last_error() = CDERR_INITIALIZATION;
        return FALSE;
    }
    FileDialogCall call{save,
                        request->hwndOwner,
                        to_qstring(request->lpstrTitle).toStdWString(),
                        parse_filter(request->lpstrFilter),
                        request->nFilterIndex,
                        as_path(QString::fromWCharArray(request->lpstrFile,
                                                        static_cast<qsizetype>(wcsnlen(request->lpstrFile, request->nMaxFile)))),
                        as_path(to_qstring(request->lpstrInitialDir)),
                        to_qstring(request->lpstrDefExt).toStdWString(),
                        request->Flags};
    if (!names_a_folder(call)) call.initial_folder = documents_folder();

    std::optional<QString> path;
    DWORD chosen_filter = request->nFilterIndex;
    if (responder().on) {
        responder().calls.push_back(call);
        if (!responder().answer.empty()) path = QString::fromStdWString(responder().answer);
    } else {
        std::vector<QString> name_filters;
        for (const FileFilter& pair : call.filters) name_filters.push_back(qt_name_filter(pair));
        path = ask_user(call, name_filters, &chosen_filter);
    }
    if (!path) return FALSE;
    const QString complete = with_default_extension(*path, QString::fromStdWString(call.default_extension));
    if (!rule_broken(complete, call.flags).isEmpty()) {
        last_error() = FNERR_INVALIDFILENAME;
        return FALSE;
    }
    request->nFilterIndex = chosen_filter;
    return deliver(request, complete);
}

}  // namespace

BOOL GetOpenFileNameW(OPENFILENAMEW* request) { return run_file_dialog(request, false); }

BOOL GetSaveFileNameW(OPENFILENAMEW* request) { return run_file_dialog(request, true); }

DWORD CommDlgExtendedError() { return last_error(); }

namespace test_hooks {

void answer_file_dialogs(const std::wstring& path) {
    responder().on = true;
    responder().answer = path;
    responder().calls.clear();
}

std::vector<FileDialogCall> file_dialog_calls() { return responder().calls; }

void stop_answering_file_dialogs() { responder() = Responder{}; }

}  // namespace test_hooks
