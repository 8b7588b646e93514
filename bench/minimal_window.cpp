// The baseline of the start-up benchmark: the least a Qt Widgets program does to show one window
// of the device screen's size, paint it once and end through its event loop once that first
// picture has reached the screen, as the program measured against it ends.
#include "platform/window/first_frame.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(240, 320);
    window.show();
    window.repaint();
    platform::window::when_first_frame_shown(window.windowHandle(), [] { QApplication::quit(); });
    return app.exec();
}
