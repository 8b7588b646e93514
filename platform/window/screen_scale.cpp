// Choosing the device screen's scale before Qt starts: Qt reads its scale only once, when the
// application is made, so the desktop's screen is measured by an application of its own first.
#include "platform/window/screen_scale.h"

#include "platform/window/device_screen.h"
#include "platform/window/screen_settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtGlobal>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace platform::window {
namespace {

constexpr double wanted_height_mm = 140;
constexpr double mm_per_inch = 25.4;
constexpr double usual_dpi = 96;  // what a monitor that reports no sensible size is taken to have
constexpr double share_of_free_height = 0.9;
constexpr int desktop_frame_height = 40;  // the title bar and border the desktop adds
// A scale the test and picture runs (no real monitor) always use: the pictures stay comparable.
constexpr const char* scale_without_monitor = "2";
constexpr LPCWSTR scale_value = L"ScreenScale";
constexpr LPCWSTR measured_value = L"ScreenScaleMeasured";       // percent
constexpr LPCWSTR measured_for_value = L"ScreenScaleMeasuredFor";  // the screen's stamp
constexpr unsigned lowest_percent = 50, highest_percent = 800;

bool sensible_dpi(double dpi) { return dpi >= 50 && dpi <= 600; }

bool percent_in_range(double percent) { return percent >= lowest_percent && percent <= highest_percent; }

// The program's own arguments stay whole for the application that follows.
ScreenMeasures measure_main_screen(int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    int count = argc;
    QGuiApplication measuring(count, arguments.data());
    ScreenMeasures measures;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        measures.available = screen->availableGeometry().size();
        measures.device_pixel_ratio = screen->devicePixelRatio();
        measures.physical_dpi = screen->physicalDotsPerInch();
    }
    return measures;
}

bool without_monitor() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.startsWith("offscreen") || platform.startsWith("minimal");
}

// Whether Qt will show the windows on an X server: asked for, or Qt's choice outside a Wayland
// session.
bool on_x() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty()) return platform.startsWith("xcb");
    return qEnvironmentVariableIsSet("DISPLAY") && qgetenv("XDG_SESSION_TYPE") != "wayland";
}

// The desktop's X screen as its server describes it on connecting (the size in pixels and in
// millimetres), its font resolution (Xft.dpi, which Qt's pixel ratio follows) and Qt's own
// settings of pixel ratios, as a stamp: what the measurement of the screen depends on, read in a
// round trip to the server instead of the start of a Qt application. None without a server.
std::optional<unsigned> x_screen_stamp() {
    if (!on_x()) return std::nullopt;
    int number = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &number);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection) xcb_disconnect(connection);
        return std::nullopt;
    }
    std::string described;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; screens.rem > 0 && i < number; ++i) xcb_screen_next(&screens);
    if (screens.rem > 0) {
        const xcb_screen_t* screen = screens.data;
        described = std::to_string(number) + " " + std::to_string(screen->width_in_pixels) + "x" +
                    std::to_string(screen->height_in_pixels) + " " + std::to_string(screen->width_in_millimeters) + "x" +
                    std::to_string(screen->height_in_millimeters);
        const xcb_get_property_cookie_t asked =
            xcb_get_property(connection, 0, screen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 16);
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, asked, nullptr)) {
            const std::string resources(static_cast<const char*>(xcb_get_property_value(reply)),
                                        static_cast<std::size_t>(xcb_get_property_value_length(reply)));
            free(reply);
            const std::size_t dpi = resources.find("Xft.dpi:");
            if (dpi != std::string::npos) {
                const std::size_t end = resources.find('\n', dpi);
                described += " " + resources.substr(dpi, end == std::string::npos ? std::string::npos : end - dpi);
            }
        }
    }
    xcb_disconnect(connection);
    if (described.empty()) return std::nullopt;
    for (const char* setting : {"QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI", "QT_FONT_DPI"})
        described += std::string(" ") + setting + "=" + qgetenv(setting).toStdString();
    // FNV-1a: a stamp of the description, kept as a number among the settings.
    unsigned stamp = 2166136261u;
    for (const char c : described) stamp = (stamp ^ static_cast<unsigned char>(c)) * 16777619u;
    return stamp;
}

// A scale measured before, kept with the stamp of the screen it was measured on, holds for a
// screen of the same stamp only.
std::optional<double> kept_measure(std::optional<DWORD> kept_for, std::optional<DWORD> kept_percent, unsigned screen) {
    if (!kept_for || *kept_for != screen || !kept_percent || !percent_in_range(*kept_percent)) return std::nullopt;
    return *kept_percent / 100.0;
}

// The scale for the desktop's screen: the one kept for this very screen, else measured (and, on
// X, kept with the screen's stamp). Measuring starts a Qt application of its own, which on an X
// server costs about as much as the rest of the start.
double measured_scale(int argc, char** argv) {
    const std::optional<unsigned> screen = x_screen_stamp();
    if (screen) {
        if (const std::optional<double> kept =
                kept_measure(read_screen_setting(measured_for_value), read_screen_setting(measured_value), *screen))
            return *kept;
    }
    const double scale = scale_for_screen(measure_main_screen(argc, argv));
    if (screen) {
        write_screen_setting(measured_value, static_cast<DWORD>(std::lround(scale * 100)));
        write_screen_setting(measured_for_value, *screen);
    }
    return scale;
}

}  // namespace

double scale_for_screen(const ScreenMeasures& screen) {
    const double ratio = screen.device_pixel_ratio > 0 ? screen.device_pixel_ratio : 1;
    const double dpi = sensible_dpi(screen.physical_dpi) ? screen.physical_dpi : usual_dpi * ratio;
    const double by_density = wanted_height_mm / mm_per_inch * dpi / ratio / kScreenHeight;
    const double by_room = screen.available.height() > 0
                               ? share_of_free_height * screen.available.height() / (kScreenHeight + desktop_frame_height)
                               : by_density;
    return std::max(1.0, std::floor(std::min(by_density, by_room) * 4) / 4);
}

ScaleChoice users_scale(const char* qt_scale_factor, std::optional<unsigned> remembered_percent) {
    ScaleChoice choice;
    if (qt_scale_factor) {
        if (*qt_scale_factor == '\0') {
            choice.forget = true;
            return choice;
        }
        char* end = nullptr;
        const double scale = std::strtod(qt_scale_factor, &end);
        if (end != qt_scale_factor && *end == '\0' && percent_in_range(scale * 100)) {
            choice.scale = scale;
            choice.remember = true;
        }
        return choice;  // a value Qt will judge itself, but not one to keep
    }
    if (remembered_percent && percent_in_range(*remembered_percent)) choice.scale = *remembered_percent / 100.0;
    return choice;
}

void choose_desktop_scale(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS")) return;  // the user's, per screen
    const QByteArray given = qgetenv("QT_SCALE_FACTOR");
    const bool has_given = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
    const ScaleChoice choice = users_scale(has_given ? given.constData() : nullptr, read_screen_setting(scale_value));
    if (choice.forget) {
        remove_screen_setting(scale_value);
        qunsetenv("QT_SCALE_FACTOR");
    }
    if (choice.remember) write_screen_setting(scale_value, static_cast<DWORD>(std::lround(*choice.scale * 100)));
    if (has_given && !choice.forget) return;  // Qt reads it itself
    if (choice.scale) {
        qputenv("QT_SCALE_FACTOR", QByteArray::number(*choice.scale));
        return;
    }
    if (without_monitor()) {
        qputenv("QT_SCALE_FACTOR", scale_without_monitor);
        return;
    }
    qputenv("QT_SCALE_FACTOR", QByteArray::number(measured_scale(argc, argv)));
}

}  // namespace platform::window
