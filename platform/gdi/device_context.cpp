// Device contexts: made over a painter, over a paint device or in memory; selection of objects
// and the text attributes.
#include "platform/gdi/device_context.h"

#include <QImage>
#include <QPalette>
#include <QWidget>

#include <unordered_set>

using namespace platform::gdi;

namespace {

std::unordered_set<HDC>& live_dcs() {
    static std::unordered_set<HDC> dcs;
    return dcs;
}

void select_into(ObjectState* previous, ObjectState* next) {
    if (previous != nullptr && !previous->stock) --previous->selections;
    if (next != nullptr && !next->stock) ++next->selections;
}

HDC__* new_dc(HDC__::Kind kind) {
    auto* dc = new HDC__;
    dc->kind = kind;
    dc->pen = stock_pen(BLACK_PEN);
    dc->brush = stock_brush(WHITE_BRUSH);
    dc->font = stock_font(SYSTEM_FONT);
    live_dcs().insert(dc);
    return dc;
}

// A window's context starts with the window's own text and background colours rather than
// black on white, so text the program draws in the default colours sits on the window as the
// Qt widgets around it do.
void take_widget_colours(HDC__* dc, QWidget* widget) {
    dc->widget = widget;
    if (widget == nullptr) return;
    const QPalette& palette = widget->palette();
    dc->text_colour = colorref_of(palette.color(widget->foregroundRole()));
    dc->back_colour = colorref_of(palette.color(widget->backgroundRole()));
}

// Drops the context's hold on what is selected into it, then the context itself.
void destroy_dc(HDC__* dc) {
    dc->end_own_painter();
    select_into(dc->pen, nullptr);
    select_into(dc->brush, nullptr);
    select_into(dc->font, nullptr);
    if (dc->bitmap != nullptr) {
        select_into(dc->bitmap, nullptr);
        if (dc->bitmap->selected_in == dc) dc->bitmap->selected_in = nullptr;
    }
    live_dcs().erase(dc);
    delete dc;
}

template <class T>
T* swap_selection(T*& slot, T* next) {
    T* previous = slot;
    select_into(previous, next);
    slot = next;
    return previous;
}

}  // namespace

QPainter* HDC__::painter() {
    if (kind == Kind::over_painter) return external->isActive() ? external : nullptr;
    if (own && own->isActive()) return own.get();
    QPaintDevice* target = kind == Kind::memory ? static_cast<QPaintDevice*>(&bitmap->image) : device;
    if (target == nullptr) return nullptr;
    own = std::make_unique<QPainter>();
    if (!own->begin(target)) {
        own.reset();
        return nullptr;
    }
    return own.get();
}

const QImage* HDC__::pixels() const {
    if (kind == Kind::memory) return &bitmap->image;
    if (kind == Kind::over_device && device != nullptr && device->devType() == QInternal::Image)
        return static_cast<const QImage*>(device);
    return nullptr;
}

void HDC__::end_own_painter() {
    if (own && own->isActive()) own->end();
    own.reset();
}

namespace platform::gdi {

HDC__* dc_record(HDC dc) { return dc != nullptr && live_dcs().count(dc) != 0 ? dc : nullptr; }

void use_pen_and_brush(QPainter& painter, const HDC__& dc) {
    if (dc.pen->style == PS_NULL) {
        painter.setPen(Qt::NoPen);
    } else {
        // A flat cap leaves out a line's last pixel, as LineTo does, so joined lines meet once.
        QPen pen(to_qcolor(dc.pen->colour), dc.pen->width, dc.pen->style == PS_DASH ? Qt::DashLine : Qt::SolidLine,
                 Qt::FlatCap, Qt::MiterJoin);
        painter.setPen(pen);
    }
    painter.setBrush(dc.brush->hollow ? QBrush(Qt::NoBrush) : QBrush(dc.brush->qcolor()));
    painter.setRenderHint(QPainter::Antialiasing, false);
}

HDC dc_over_painter(QPainter* painter, QWidget* widget) {
    if (painter == nullptr || !painter->isActive()) return nullptr;
    HDC__* dc = new_dc(HDC__::Kind::over_painter);
    dc->external = painter;
    take_widget_colours(dc, widget);
    painter->save();
    return dc;
}

HDC dc_over_device(QPaintDevice* device, QWidget* widget) {
    if (device == nullptr) return nullptr;
    HDC__* dc = new_dc(HDC__::Kind::over_device);
    dc->device = device;
    take_widget_colours(dc, widget);
    return dc;
}

void release_dc(HDC handle) {
    HDC__* dc = dc_record(handle);
    if (dc == nullptr || dc->kind == HDC__::Kind::memory) return;
    if (dc->kind == HDC__::Kind::over_painter && dc->external->isActive()) dc->external->restore();
    destroy_dc(dc);
}

QWidget* widget_of(HDC handle) {
    const HDC__* dc = dc_record(handle);
    return dc != nullptr ? dc->widget : nullptr;
}

}  // namespace platform::gdi

HDC CreateCompatibleDC(HDC dc) {
    if (dc != nullptr && dc_record(dc) == nullptr) return nullptr;
    HDC__* memory = new_dc(HDC__::Kind::memory);
    memory->bitmap = stock_bitmap();
    return memory;
}

BOOL DeleteDC(HDC handle) {
    HDC__* dc = dc_record(handle);
    if (dc == nullptr || dc->kind != HDC__::Kind::memory) return FALSE;
    destroy_dc(dc);
    return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    const HDC__* record = dc_record(dc);
    if (record == nullptr || width <= 0 || height <= 0) return nullptr;
    // As dense as the context's own pixels: what is drawn into it off screen and copied to a
    // window of a scaled screen is as sharp as what is drawn there directly.
    const QImage* own = record->pixels();
    const qreal ratio = own ? own->devicePixelRatio() : record->widget ? record->widget->devicePixelRatioF() : 1.0;
    QImage image(QSize(width, height) * ratio, QImage::Format_RGB32);
    if (image.isNull()) return nullptr;
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    auto* bitmap = new Bitmap;
    bitmap->image = std::move(image);
    register_object(bitmap);
    return bitmap;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    HDC__* dc = dc_record(handle);
    if (dc == nullptr) return nullptr;
    if (auto* pen = object_as<Pen>(object)) return swap_selection(dc->pen, pen);
    if (auto* brush = object_as<Brush>(object)) return swap_selection(dc->brush, brush);
    if (auto* font = object_as<Font>(object)) return swap_selection(dc->font, font);
    if (auto* bitmap = object_as<Bitmap>(object)) {
        if (dc->kind != HDC__::Kind::memory) return nullptr;
        if (bitmap == dc->bitmap) return bitmap;
        if (!bitmap->stock && bitmap->selected_in != nullptr) return nullptr;
        dc->end_own_painter();
        Bitmap* previous = swap_selection(dc->bitmap, bitmap);
        if (previous->selected_in == dc) previous->selected_in = nullptr;
        if (!bitmap->stock) bitmap->selected_in = dc;
        return previous;
    }
    return nullptr;
}

COLORREF SetTextColor(HDC handle, COLORREF colour) {
    HDC__* dc = dc_record(handle);
    if (dc == nullptr) return CLR_INVALID;
    const COLORREF previous = dc->text_colour;
    dc->text_colour = colour;
    return previous;
}

COLORREF GetTextColor(HDC handle) {
    const HDC__* dc = dc_record(handle);
    return dc != nullptr ? dc->text_colour : CLR_INVALID;
}

COLORREF SetBkColor(HDC handle, COLORREF colour) {
    HDC__* dc = dc_record(handle);
    if (dc == nullptr) return CLR_INVALID;
    const COLORREF previous = dc->back_colour;
    dc->back_colour = colour;
    return previous;
}

int SetBkMode(HDC handle, int mode) {
    HDC__* dc = dc_record(handle);
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int previous = dc->back_mode;
    dc->back_mode = mode;
    return previous;
}
