// Choosing the device screen's scale before Qt starts: Qt reads its scale only once, when the
// application is made, so the desktop's screen is measured by an application of its own first.
#include "platform/window/screen_scale.h"

#include "platform/window/device_screen.h"
#include "platform/window/screen_settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale_for_screen(measure_main_screen(argc, argv))));
}

}  // namespace platform::window
