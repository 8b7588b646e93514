// ShellExecuteEx on QDesktopServices: the document or link is handed to the desktop as a URL,
// which never passes through a command shell.
#include "platform/services/shell_execute.h"

#include "platform/controls/control_common.h"
#include "platform/services/services_test_hooks.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <optional>
#include <vector>

using platform::controls::to_qstring;

namespace {

// The links the program opens; any other scheme is refused rather than handed to whatever the
// desktop may have registered for it.
bool is_link_scheme(const QString& scheme) {
    return scheme == QLatin1String("mailto") || scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// What ShellExecuteEx is asked to open as a URL, or the SE_ERR_* reason it cannot be opened.
std::optional<QUrl> target_of(const SHELLEXECUTEINFOW& info, int* reason) {
    const QString file = to_qstring(info.lpFile);
    // A scheme has at least two letters, so a drive letter ("C:") is never taken for one.
    static const QRegularExpression scheme_pattern(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch scheme = scheme_pattern.match(file);
    if (scheme.hasMatch() && scheme.captured(1).toLower() != QLatin1String("file")) {
        const QUrl url(file);
        if (!url.isValid() || !is_link_scheme(url.scheme().toLower())) {
            *reason = SE_ERR_NOASSOC;
            return std::nullopt;
        }
        return url;
    }
    QString path = scheme.hasMatch() ? QUrl(file).toLocalFile() : file;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString folder = to_qstring(info.lpDirectory);
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo found(folder.isEmpty() ? QDir::current() : QDir(folder), path);
    if (path.isEmpty() || !found.exists()) {
        *reason = SE_ERR_FNF;
        return std::nullopt;
    }
    return QUrl::fromLocalFile(found.absoluteFilePath());
}

struct Recorder {
    bool on = false;
    bool succeed = true;
    std::vector<test_hooks::ShellExecuteCall> calls;
};

Recorder& recorder() {
    static Recorder hook;
    return hook;
}

HINSTANCE as_instance(int code) { return reinterpret_cast<HINSTANCE>(static_cast<std::intptr_t>(code)); }

}  // namespace

BOOL ShellExecuteEx(SHELLEXECUTEINFOW* info) {
    if (info == nullptr || info->cbSize == 0) return FALSE;
    const QString verb = to_qstring(info->lpVerb);
    int reason = SE_ERR_NOASSOC;
    std::optional<QUrl> target;
    if (verb.isEmpty() || verb.compare(QLatin1String("open"), Qt::CaseInsensitive) == 0) target = target_of(*info, &reason);

    bool opened = false;
    if (recorder().on) {
        recorder().calls.push_back({info->hwnd, verb.toStdWString(), to_qstring(info->lpFile).toStdWString(),
                                    target ? target->toString().toStdWString() : std::wstring(), info->nShow});
        opened = target.has_value() && recorder().succeed;
    } else if (target) {
        opened = QDesktopServices::openUrl(*target);
    }
    if (target && !opened) reason = SE_ERR_ACCESSDENIED;
    info->hInstApp = as_instance(opened ? 42 : reason);
    return opened ? TRUE : FALSE;
}

namespace test_hooks {

void record_shell_execute(bool succeed) {
    recorder().on = true;
    recorder().succeed = succeed;
    recorder().calls.clear();
}

std::vector<ShellExecuteCall> shell_execute_calls() { return recorder().calls; }

void stop_recording_shell_execute() { recorder() = Recorder{}; }

}  // namespace test_hooks
