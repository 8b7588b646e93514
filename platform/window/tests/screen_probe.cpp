// A start of the layer as the program makes it, for the device-screen scale and place tests:
// names the settings key given, starts the layer and prints the screen's scale and place.
//   screen_probe <settings key>
// Prints "<device pixel ratio> <left> <top>"; the registry file comes from TALLIMO_REGISTRY_FILE.
#include "platform/platform.h"
#include "platform/window/device_screen.h"

#include <QString>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
    static int qt_argc = 1;
    if (argc != 2) return 2;
    const std::wstring key = QString::fromUtf8(argv[1]).toStdWString();
    platform_set_settings_key(key.c_str());
    platform_initialize(qt_argc, argv);
    const QWidget* screen = platform::window::device_screen_widget();
    std::printf("%g %d %d\n", screen->devicePixelRatioF(), screen->pos().x(), screen->pos().y());
    return 0;
}
