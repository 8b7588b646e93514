// Where a screen reader is told things are. The device screen is drawn larger on the desktop (Qt's
// scale, QT_SCALE_FACTOR), but Qt's accessibility bridge reports every place in Qt's own pixels:
// a window drawn 360 x 480 was said to be 240 x 320, so a reader's highlight, magnifier and
// pointer landed at two thirds of where things are. Every object the layer exposes reports its
// place in the desktop's pixels instead, and a point the reader asks about is taken in them too.
#pragma once

#include <QAccessible>
#include <QPoint>
#include <QRect>

class QWindow;

namespace platform::window {

// A place in Qt's global pixels as the desktop's pixels of the screen the window is on, and back.
QRect to_desktop_pixels(const QRect& rect, const QWindow* window);
QPoint from_desktop_pixels(const QPoint& point, const QWindow* window);

// Installs one of the layer's accessible-interface factories: what it makes (like what Qt makes)
// reports its place in the desktop's pixels.
void install_accessible_factory(QAccessible::InterfaceFactory factory);

}  // namespace platform::window
