// Lines, shapes, text and pixel copies through a device context.
#include "platform/gdi/device_context.h"

#include <QFontMetrics>
#include <QPolygon>
#include <QString>

#include <cwchar>
#include <utility>

using namespace platform::gdi;

namespace {

// A shape's rectangle: GDI covers left .. right - 1, which a Qt rectangle outlined with a
// one-pixel pen does when it is one pixel narrower.
QRect shape_rect(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    return QRect(left, top, right - left - 1, bottom - top - 1);
}

QPolygon to_polygon(const POINT* points, int count) {
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i) polygon.setPoint(i, points[i].x, points[i].y);
    return polygon;
}

QString to_text(LPCWSTR text, int length) {
    if (text == nullptr) return {};
    const std::size_t size = length < 0 ? std::wcslen(text) : static_cast<std::size_t>(length);
    return QString::fromWCharArray(text, static_cast<qsizetype>(size));
}

// Lines the program ends with CR LF, or either alone, are one line break for Qt.
QString with_qt_line_breaks(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

int qt_text_flags(UINT format) {
    int flags = 0;
    flags |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    if (format & DT_SINGLELINE) flags |= Qt::TextSingleLine;
    if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
    if (format & DT_NOCLIP) flags |= Qt::TextDontClip;
    if (format & DT_EXPANDTABS) flags |= Qt::TextExpandTabs;
    if (!(format & DT_NOPREFIX)) flags |= Qt::TextShowMnemonic;
    return flags;
}

QRect to_qrect(const RECT& rect) { return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top); }

// Sets the painter up for text; in opaque mode the text's box is filled first.
void prepare_text(QPainter& painter, const HDC__& dc, const QRect& box) {
    painter.setFont(dc.font->qfont);
    if (dc.back_mode == OPAQUE) painter.fillRect(box, to_qcolor(dc.back_colour));
    painter.setPen(to_qcolor(dc.text_colour));
}

// Draws a line or shape with the context's pen and brush; FALSE when the context cannot be painted.
template <class Draw>
BOOL draw_outlined(HDC handle, Draw draw) {
    HDC__* dc = dc_record(handle);
    QPainter* painter = dc != nullptr ? dc->painter() : nullptr;
    if (painter == nullptr) return FALSE;
    use_pen_and_brush(*painter, *dc);
    draw(*painter, *dc);
    return TRUE;
}

}  // namespace

BOOL MoveToEx(HDC handle, int x, int y, POINT* previous) {
    HDC__* dc = dc_record(handle);
    if (dc == nullptr) return FALSE;
    if (previous != nullptr) *previous = POINT{dc->position.x(), dc->position.y()};
    dc->position = QPoint(x, y);
    return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
    return draw_outlined(handle, [x, y](QPainter& painter, HDC__& dc) {
        painter.drawLine(dc.position, QPoint(x, y));
        dc.position = QPoint(x, y);
    });
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
    if (points == nullptr || count < 2) return FALSE;
    return draw_outlined(handle, [&](QPainter& painter, HDC__&) { painter.drawPolyline(to_polygon(points, count)); });
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
    return draw_outlined(handle, [&](QPainter& painter, HDC__&) { painter.drawRect(shape_rect(left, top, right, bottom)); });
}

BOOL RoundRect(HDC handle, int left, int top, int right, int bottom, int corner_width, int corner_height) {
    return draw_outlined(handle, [&](QPainter& painter, HDC__&) {
        painter.drawRoundedRect(shape_rect(left, top, right, bottom), corner_width / 2.0, corner_height / 2.0);
    });
}

BOOL Polygon(HDC handle, const POINT* points, int count) {
    if (points == nullptr || count < 2) return FALSE;
    return draw_outlined(handle, [&](QPainter& painter, HDC__&) {
        painter.drawPolygon(to_polygon(points, count), Qt::OddEvenFill);
    });
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
    HDC__* dc = dc_record(handle);
    QPainter* painter = dc != nullptr ? dc->painter() : nullptr;
    QColor colour;
    if (painter == nullptr || rect == nullptr || !brush_colour(brush, &colour)) return 0;
    painter->fillRect(to_qrect(*rect), colour);
    return 1;
}

BOOL ExtTextOutW(HDC handle, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const int*) {
    HDC__* dc = dc_record(handle);
    QPainter* painter = dc != nullptr ? dc->painter() : nullptr;
    if (painter == nullptr) return FALSE;
    const QString line = to_text(text, static_cast<int>(count));
    const QFontMetrics metrics(dc->font->qfont);
    painter->save();
    if (rect != nullptr && (options & ETO_OPAQUE)) painter->fillRect(to_qrect(*rect), to_qcolor(dc->back_colour));
    if (rect != nullptr && (options & ETO_CLIPPED)) painter->setClipRect(to_qrect(*rect), Qt::IntersectClip);
    prepare_text(*painter, *dc, QRect(x, y, metrics.horizontalAdvance(line), metrics.height()));
    painter->drawText(QPoint(x, y + metrics.ascent()), line);
    painter->restore();
    return TRUE;
}

int DrawTextW(HDC handle, LPCWSTR text, int length, RECT* rect, UINT format) {
    HDC__* dc = dc_record(handle);
    if (dc == nullptr || rect == nullptr) return 0;
    const QString lines = with_qt_line_breaks(to_text(text, length));
    const int flags = qt_text_flags(format);
    const QFontMetrics metrics(dc->font->qfont);
    const QRect area = to_qrect(*rect);
    const QRect box = metrics.boundingRect(area, flags, lines);
    if (format & DT_CALCRECT) {
        rect->right = rect->left + box.width();
        rect->bottom = rect->top + box.height();
        return box.height();
    }
    QPainter* painter = dc->painter();
    if (painter == nullptr) return 0;
    painter->save();
    prepare_text(*painter, *dc, (format & DT_NOCLIP) ? box : box.intersected(area));
    painter->drawText(area, flags, lines);
    painter->restore();
    return box.height();
}

BOOL GetTextExtentPoint32W(HDC handle, LPCWSTR text, int count, SIZE* size) {
    const HDC__* dc = dc_record(handle);
    if (dc == nullptr || size == nullptr || count < 0) return FALSE;
    const QFontMetrics metrics(dc->font->qfont);
    size->cx = metrics.horizontalAdvance(to_text(text, count));
    size->cy = metrics.height();
    return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int source_x, int source_y, DWORD rop) {
    HDC__* target = dc_record(dest);
    const HDC__* origin = dc_record(source);
    if (target == nullptr || origin == nullptr || rop != SRCCOPY || width < 0 || height < 0) return FALSE;
    const QImage* pixels = origin->pixels();
    if (pixels == nullptr) return FALSE;
    // Copy the block out first: source and destination may be the same bitmap. A window's
    // surface may hold more pixels than logical points (a scaled screen).
    const qreal ratio = pixels->devicePixelRatio();
    QImage block = pixels->copy(QRectF(source_x * ratio, source_y * ratio, width * ratio, height * ratio).toRect());
    block.setDevicePixelRatio(ratio);
    QPainter* painter = target->painter();
    if (painter == nullptr) return FALSE;
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(QPoint(x, y), block);
    painter->restore();
    return TRUE;
}

COLORREF GetPixel(HDC handle, int x, int y) {
    const HDC__* dc = dc_record(handle);
    const QImage* pixels = dc != nullptr ? dc->pixels() : nullptr;
    if (pixels == nullptr) return CLR_INVALID;
    const QPoint at = (QPointF(x, y) * pixels->devicePixelRatio()).toPoint();
    if (!pixels->rect().contains(at)) return CLR_INVALID;
    const QRgb pixel = pixels->pixel(at);
    return RGB(static_cast<BYTE>(qRed(pixel)), static_cast<BYTE>(qGreen(pixel)), static_cast<BYTE>(qBlue(pixel)));
}
