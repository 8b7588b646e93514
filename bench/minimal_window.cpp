// The baseline of the start-up benchmark: the least a Qt Widgets program does to show one window
// of the device screen's size, paint it once and end through its event loop.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(240, 320);
    window.show();
    window.repaint();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
