// The end of the desktop session, as the program hears of it: the session manager's request to
// save becomes WM_QUERYENDSESSION to every top-level window, and a window that refuses cancels
// the end where the session manager allows it. The end itself, the session manager's order to
// quit or a SIGTERM or SIGHUP (a logout, a shutdown, a closed terminal), tells every top-level
// window WM_ENDSESSION and ends the program with exit code 0, as the handheld's shell ends a
// program when it shuts down.
#include "platform/window/window_internal.h"
#include "platform/window/window_system.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace platform::window {
namespace {

// The signal handler's only work: a byte into the pipe that the event loop watches.
int g_signal_pipe[2] = {-1, -1};

void on_end_signal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signal_pipe[1], &byte, 1);
}

// The session manager's "die" arrives as the application's quit event.
class QuitWatch : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Quit || object != QCoreApplication::instance()) return false;
        end_session();
        return true;  // the windows are the program's to close, not Qt's
    }
};

void watch_end_signals() {
    if (::pipe2(g_signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(g_signal_pipe[0], QSocketNotifier::Read, qGuiApp);
    QObject::connect(notifier, &QSocketNotifier::activated, [] { end_session(); });
    struct sigaction action {};
    action.sa_handler = on_end_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

}  // namespace

bool ask_windows_to_end_session() {
    for (HWND top : top_level_windows())
        if (IsWindow(top) && !SendMessageW(top, WM_QUERYENDSESSION, 0, 0)) return false;
    return true;
}

void end_session() {
    for (HWND top : top_level_windows())
        if (IsWindow(top)) SendMessageW(top, WM_ENDSESSION, TRUE, 0);
    // A program whose windows went and whose main loop is the one that waits ends as after Exit,
    // by its own return from main. Otherwise (a modal window was up, which no loop unwinds now)
    // the process ends at once: nothing of it remains to be saved or destroyed in order.
    if (main_loop_ends()) return;
    std::fflush(nullptr);
    std::_Exit(0);
}

void watch_session_end() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, qGuiApp, [](QSessionManager& manager) {
        // Without the right to talk to the user nothing can be asked; what is saved stays saved.
        if (!manager.allowsInteraction()) return;
        const bool agreed = ask_windows_to_end_session();
        manager.release();
        if (!agreed) manager.cancel();
    });
    qGuiApp->installEventFilter(new QuitWatch);
    watch_end_signals();
}

}  // namespace platform::window
