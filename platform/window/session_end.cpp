// The end of the desktop session, as the program hears of it: the session manager's request to
// save becomes WM_QUERYENDSESSION to every top-level window, and a window that refuses cancels
// the end where the session manager allows it.
#include "platform/window/window_internal.h"
#include "platform/window/window_system.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace platform::window {

bool ask_windows_to_end_session() {
    for (HWND top : top_level_windows())
        if (IsWindow(top) && !SendMessageW(top, WM_QUERYENDSESSION, 0, 0)) return false;
    return true;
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
}

}  // namespace platform::window
