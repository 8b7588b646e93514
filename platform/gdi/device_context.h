// The record behind a device context: where it draws, what is selected into it and its text
// attributes.
#pragma once

#include "platform/gdi/gdi_objects.h"

#include <QPainter>
#include <QPoint>

#include <memory>

struct HDC__ {
    enum class Kind { over_painter, over_device, memory };

    Kind kind = Kind::memory;
    QPainter* external = nullptr;      // over_painter: the caller's painter
    QPaintDevice* device = nullptr;    // over_device: the device our own painter opens on
    QWidget* widget = nullptr;
    std::unique_ptr<QPainter> own;     // over_device and memory, opened when first drawn with
    platform::gdi::Bitmap* bitmap = nullptr;  // memory: the bitmap drawn into

    platform::gdi::Pen* pen = nullptr;
    platform::gdi::Brush* brush = nullptr;
    platform::gdi::Font* font = nullptr;
    COLORREF text_colour = RGB(0, 0, 0);
    COLORREF back_colour = RGB(255, 255, 255);
    int back_mode = OPAQUE;
    QPoint position;

    // The painter to draw with, or null when the target cannot be painted now.
    QPainter* painter();
    // The pixels behind the context when it has any (a memory bitmap or an image device).
    const QImage* pixels() const;
    // Closes our own painter, e.g. before another bitmap is selected.
    void end_own_painter();
};

namespace platform::gdi {

// The live context behind a handle, or null.
HDC__* dc_record(HDC dc);

// Sets the painter up to outline with the selected pen and fill with the selected brush.
void use_pen_and_brush(QPainter& painter, const HDC__& dc);

}  // namespace platform::gdi
