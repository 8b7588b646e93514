// The records behind pens, brushes, fonts and bitmaps, and the table of live handles that lets
// every call refuse a handle that was never made or was deleted already.
#pragma once

#include "platform/gdi/gdi.h"

#include <QColor>
#include <QFont>
#include <QImage>

namespace platform::gdi {

// What every object kind shares: stock objects live for the whole run, and an object that is
// selected into a context cannot be deleted.
struct ObjectState {
    bool stock = false;
    int selections = 0;
};

struct Pen final : HPEN__, ObjectState {
    int style = PS_SOLID;
    int width = 1;
    COLORREF colour = 0;
};

struct Brush final : HBRUSH__, ObjectState {
    bool hollow = false;
    int system_index = -1;  // a system-colour brush follows the desktop's palette
    COLORREF colour = 0;
    QColor qcolor() const;
};

struct Font final : HFONT__, ObjectState {
    LOGFONTW description{};
    QFont qfont;
};

struct Bitmap final : HBITMAP__, ObjectState {
    QImage image;
    HDC selected_in = nullptr;  // a bitmap is selected into one memory context at a time
};

// Records a new object as live; the table owns it until DeleteObject.
void register_object(HGDIOBJ object);

// The live object behind a handle as the kind asked for, or null.
template <class T>
T* object_as(HGDIOBJ handle);

bool is_live(HGDIOBJ handle);
ObjectState* state_of(HGDIOBJ handle);

Pen* stock_pen(int which);
Brush* stock_brush(int which);
Font* stock_font(int which);
Bitmap* stock_bitmap();  // the 1 x 1 bitmap a new memory context starts with

COLORREF colorref_of(const QColor& colour);

template <class T>
T* object_as(HGDIOBJ handle) {
    return is_live(handle) ? dynamic_cast<T*>(handle) : nullptr;
}

}  // namespace platform::gdi
