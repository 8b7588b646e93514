// Starting the layer: the Qt application scaled for the desktop, the fonts, the hooks the other
// areas of the platform call back through, the window classes, the device screen, the language.
#include "platform/platform.h"
#include "platform/input/other_instances.h"
#include "platform/resources/menu_host.h"
#include "platform/resources/resource_image.h"
#include "platform/services/qt_translations.h"
#include "platform/window/device_screen.h"
#include "platform/window/first_frame.h"
#include "platform/window/screen_scale.h"
#include "platform/window/screen_reader_tree.h"
#include "platform/window/screen_settings.h"
#include "platform/window/window_internal.h"
#include "platform/window/window_test_hooks.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFont>
#include <QThreadPool>

#include <clocale>
#include <cstdlib>
#include <filesystem>

namespace platform::window {
namespace {

int current_language = 0;

// The handheld's faces, drawn with desktop fonts that have Cyrillic.
void map_fonts() {
    const QStringList desktop{"Liberation Sans", "DejaVu Sans"};
    for (const char* face : {"Tahoma", "MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif", "System", "Segoe UI"})
        QFont::insertSubstitutions(face, desktop);
    QFont font("Tahoma");
    font.setPixelSize(11);
    QApplication::setFont(font);
}

void install_menu_host() {
    MenuHost host;
    host.to_global = [](HWND, POINT p) {
        QWidget* screen = device_screen_widget();
        return screen ? screen->mapToGlobal(QPoint(p.x, p.y)) : QPoint(p.x, p.y);
    };
    host.widget_of = [](HWND owner) {
        QWidget* widget = widget_of(owner);
        return widget ? widget : device_screen_widget();
    };
    host.post_command = [](HWND owner, UINT command) {
        PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 0), 0);
    };
    host.screen_area = [] {
        QWidget* screen = device_screen_widget();
        return screen ? QRect(screen->mapToGlobal(QPoint(0, 0)), screen->size()) : QRect();
    };
    // The soft keys show only their labels, so a changed menu needs no redraw of the bar.
    host.draw_menu_bar = [](HWND) {};
    set_menu_host(std::move(host));
}

}  // namespace

}  // namespace platform::window

using namespace platform::window;

void platform_initialize(int& argc, char** argv) {
    if (!QApplication::instance()) {
        choose_desktop_scale(argc, argv);
        new QApplication(argc, argv);
    }
    // Qt shares out the filling of a large area to the global pool of threads, one for each core,
    // started for the first paint; the program's screen is small, and one helper does it alike.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // Qt takes the locale from the environment; numbers are always read and written the C way.
    std::setlocale(LC_NUMERIC, "C");
    map_fonts();
    install_message_box_presenter();
    set_active_window_provider(active_window);
    install_menu_host();
    install_screen_reader_tree();
    install_drawn_parts_reader();
    register_shell_classes();
    register_control_classes();
    device_screen_widget();
    platform::input::start_instance_service();
    watch_session_end();
}

void platform_set_settings_key(LPCWSTR subkey) { set_screen_settings_key(subkey ? subkey : L""); }

void platform_set_language(int language) {
    current_language = language == 1 ? 1 : 0;
    // Qt's own dialogs (files) speak the same language as the layer's boxes.
    if (QApplication::instance()) platform::services::use_qt_translations(current_language);
}

int platform_language() { return current_language; }

HINSTANCE platform_instance() { return GetModuleHandleW(nullptr); }

void platform_post_when_shown(HWND window, UINT message) {
    QWidget* widget = widget_of(window);
    QWindow* shown = widget ? widget->window()->windowHandle() : nullptr;
    if (!shown) {
        PostMessageW(window, message, 0, 0);
        return;
    }
    when_first_frame_shown(shown, [window, message] { PostMessageW(window, message, 0, 0); });
}

namespace window_test_hooks {

void run_until_idle() {
    // A round that finds no posted message and no Qt event leaves the loop; deferred deletions
    // are run as well, so destroyed windows' widgets are gone afterwards.
    for (;;) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const bool had_qt_events = QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents();
        const bool had_messages = has_posted_messages();
        dispatch_posted_messages();
        if (!had_qt_events && !had_messages) break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QImage screen_picture() { return platform::window::screen_picture(); }

bool save_screen_png(const std::string& path) { return platform::window::save_screen_png(path); }

std::string pictures_folder(const std::string& fallback) {
    const char* wanted = std::getenv("TALLIMO_SHOTS_DIR");
    if (!wanted || !*wanted) return fallback;
    std::error_code ignored;
    std::filesystem::create_directories(wanted, ignored);
    return wanted;
}

void set_hold_gesture(bool enabled) { set_hold_gesture_enabled(enabled); }

}  // namespace window_test_hooks
