// Pens, brushes, fonts, bitmaps, the stock objects and the system colours.
#include "platform/gdi/gdi_objects.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <array>
#include <cstring>
#include <cwchar>
#include <map>
#include <unordered_set>

namespace platform::gdi {
namespace {

std::unordered_set<HGDIOBJ>& live_objects() {
    static std::unordered_set<HGDIOBJ> objects;
    return objects;
}

template <class T>
T* make_stock() {
    auto* object = new T;
    object->stock = true;
    register_object(object);
    return object;
}

// The face of the system font: a sans face that has Cyrillic, as the Russian texts need it.
QString system_face() {
    const QStringList families = QFontDatabase::families();
    for (const char* face : {"DejaVu Sans", "Liberation Sans"}) {
        if (families.contains(QLatin1String(face))) return QLatin1String(face);
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

// The handheld's system font is about 12 pixels high; the keypad's keys are sized for it.
constexpr LONG kSystemFontHeight = -12;

void set_face(LOGFONTW& description, const QString& face) {
    const std::wstring wide = face.left(LF_FACESIZE - 1).toStdWString();
    std::wmemset(description.lfFaceName, 0, LF_FACESIZE);
    std::wmemcpy(description.lfFaceName, wide.c_str(), std::min<std::size_t>(wide.size(), LF_FACESIZE - 1));
}

QFont qfont_for(const LOGFONTW& description) {
    const std::size_t face_length = wcsnlen(description.lfFaceName, LF_FACESIZE);
    QString face = QString::fromWCharArray(description.lfFaceName, static_cast<qsizetype>(face_length));
    if (face.isEmpty()) face = system_face();
    QFont font(face);
    font.setStyleHint(QFont::SansSerif);
    const LONG height = description.lfHeight;
    if (height < 0) {
        font.setPixelSize(static_cast<int>(-height));
    } else if (height > 0) {
        // A positive height is the whole cell: take the largest size whose line fits in it.
        int size = static_cast<int>(height);
        font.setPixelSize(size);
        while (size > 1 && QFontMetrics(font).height() > height) font.setPixelSize(--size);
    } else {
        font.setPixelSize(static_cast<int>(-kSystemFontHeight));
    }
    const LONG weight = description.lfWeight == FW_DONTCARE ? FW_NORMAL : description.lfWeight;
    font.setWeight(static_cast<QFont::Weight>(std::clamp<LONG>(weight, 1, 1000)));
    font.setItalic(description.lfItalic != 0);
    font.setUnderline(description.lfUnderline != 0);
    font.setStrikeOut(description.lfStrikeOut != 0);
    return font;
}

Font* make_font(const LOGFONTW& description) {
    auto* font = new Font;
    font->description = description;
    font->qfont = qfont_for(description);
    return font;
}

struct SystemColourRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Each system colour comes from the desktop palette's colour for the same purpose, so the
// program's own painting matches the Qt widgets around it.
const std::map<int, SystemColourRole>& system_colour_roles() {
    static const std::map<int, SystemColourRole> roles = {
        {COLOR_SCROLLBAR, {QPalette::Active, QPalette::Button}},
        {COLOR_BACKGROUND, {QPalette::Active, QPalette::Dark}},
        {COLOR_ACTIVECAPTION, {QPalette::Active, QPalette::Highlight}},
        {COLOR_INACTIVECAPTION, {QPalette::Active, QPalette::Mid}},
        {COLOR_MENU, {QPalette::Active, QPalette::Window}},
        {COLOR_WINDOW, {QPalette::Active, QPalette::Base}},
        {COLOR_WINDOWFRAME, {QPalette::Active, QPalette::Shadow}},
        {COLOR_MENUTEXT, {QPalette::Active, QPalette::WindowText}},
        {COLOR_WINDOWTEXT, {QPalette::Active, QPalette::Text}},
        {COLOR_CAPTIONTEXT, {QPalette::Active, QPalette::HighlightedText}},
        {COLOR_ACTIVEBORDER, {QPalette::Active, QPalette::Window}},
        {COLOR_INACTIVEBORDER, {QPalette::Active, QPalette::Window}},
        {COLOR_APPWORKSPACE, {QPalette::Active, QPalette::Mid}},
        {COLOR_HIGHLIGHT, {QPalette::Active, QPalette::Highlight}},
        {COLOR_HIGHLIGHTTEXT, {QPalette::Active, QPalette::HighlightedText}},
        {COLOR_BTNFACE, {QPalette::Active, QPalette::Button}},
        {COLOR_BTNSHADOW, {QPalette::Active, QPalette::Dark}},
        {COLOR_GRAYTEXT, {QPalette::Disabled, QPalette::Text}},
        {COLOR_BTNTEXT, {QPalette::Active, QPalette::ButtonText}},
        {COLOR_INACTIVECAPTIONTEXT, {QPalette::Disabled, QPalette::WindowText}},
        {COLOR_BTNHIGHLIGHT, {QPalette::Active, QPalette::Light}},
        {COLOR_3DDKSHADOW, {QPalette::Active, QPalette::Shadow}},
        {COLOR_3DLIGHT, {QPalette::Active, QPalette::Midlight}},
        {COLOR_INFOTEXT, {QPalette::Active, QPalette::ToolTipText}},
        {COLOR_INFOBK, {QPalette::Active, QPalette::ToolTipBase}},
        {COLOR_STATIC, {QPalette::Active, QPalette::Window}},
        {COLOR_STATICTEXT, {QPalette::Active, QPalette::WindowText}},
        {COLOR_GRADIENTACTIVECAPTION, {QPalette::Active, QPalette::Highlight}},
        {COLOR_GRADIENTINACTIVECAPTION, {QPalette::Active, QPalette::Mid}},
    };
    return roles;
}

int system_colour_index(int index) { return index & ~SYS_COLOR_INDEX_FLAG; }

}  // namespace

COLORREF colorref_of(const QColor& colour) {
    return RGB(static_cast<BYTE>(colour.red()), static_cast<BYTE>(colour.green()), static_cast<BYTE>(colour.blue()));
}

QColor to_qcolor(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

QColor Brush::qcolor() const {
    return system_index >= 0 ? to_qcolor(GetSysColor(system_index)) : to_qcolor(colour);
}

void register_object(HGDIOBJ object) { live_objects().insert(object); }

bool is_live(HGDIOBJ handle) { return handle != nullptr && live_objects().count(handle) != 0; }

ObjectState* state_of(HGDIOBJ handle) { return is_live(handle) ? dynamic_cast<ObjectState*>(handle) : nullptr; }

Pen* stock_pen(int which) {
    static const std::array<Pen*, 3> pens = [] {
        std::array<Pen*, 3> made{};
        for (int i = 0; i < 3; ++i) made[i] = make_stock<Pen>();
        made[0]->colour = RGB(255, 255, 255);
        made[1]->colour = RGB(0, 0, 0);
        made[2]->style = PS_NULL;
        return made;
    }();
    return which >= WHITE_PEN && which <= NULL_PEN ? pens[which - WHITE_PEN] : nullptr;
}

Brush* stock_brush(int which) {
    static const std::array<Brush*, 6> brushes = [] {
        static constexpr std::array<COLORREF, 5> colours = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                                            RGB(64, 64, 64), RGB(0, 0, 0)};
        std::array<Brush*, 6> made{};
        for (int i = 0; i < 6; ++i) {
            made[i] = make_stock<Brush>();
            if (i < 5) made[i]->colour = colours[i];
        }
        made[NULL_BRUSH]->hollow = true;
        return made;
    }();
    return which >= WHITE_BRUSH && which <= NULL_BRUSH ? brushes[which] : nullptr;
}

Font* stock_font(int which) {
    if (which != SYSTEM_FONT && which != DEFAULT_GUI_FONT) return nullptr;
    static Font* const font = [] {
        LOGFONTW description{};
        description.lfHeight = kSystemFontHeight;
        description.lfWeight = FW_NORMAL;
        description.lfCharSet = 1;  // DEFAULT_CHARSET
        set_face(description, system_face());
        Font* made = make_font(description);
        made->stock = true;
        register_object(made);
        return made;
    }();
    return font;
}

Bitmap* stock_bitmap() {
    static Bitmap* const bitmap = [] {
        Bitmap* made = make_stock<Bitmap>();
        made->image = QImage(1, 1, QImage::Format_RGB32);
        made->image.fill(Qt::black);
        return made;
    }();
    return bitmap;
}

bool brush_colour(HBRUSH brush, QColor* out) {
    // A window class may name a system colour as its background with the index + 1.
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    if (value >= 1 && value <= static_cast<std::uintptr_t>(COLOR_GRADIENTINACTIVECAPTION) + 1) {
        *out = to_qcolor(GetSysColor(static_cast<int>(value) - 1));
        return true;
    }
    const Brush* record = object_as<Brush>(brush);
    if (record == nullptr || record->hollow) return false;
    *out = record->qcolor();
    return true;
}

QFont to_qfont(HFONT font) {
    const Font* record = object_as<Font>(font);
    return (record != nullptr ? record : stock_font(SYSTEM_FONT))->qfont;
}

HFONT font_from_qfont(const QFont& font) {
    LOGFONTW description{};
    description.lfHeight = -(font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize());
    description.lfWeight = font.weight();
    description.lfItalic = font.italic() ? 1 : 0;
    description.lfUnderline = font.underline() ? 1 : 0;
    description.lfStrikeOut = font.strikeOut() ? 1 : 0;
    description.lfCharSet = 1;
    set_face(description, font.family());
    return CreateFontIndirectW(&description);
}

}  // namespace platform::gdi

using namespace platform::gdi;

HGDIOBJ GetStockObject(int which) {
    if (HGDIOBJ pen = stock_pen(which)) return pen;
    if (HGDIOBJ brush = stock_brush(which)) return brush;
    return stock_font(which);
}

HPEN CreatePen(int style, int width, COLORREF colour) {
    if (style != PS_SOLID && style != PS_DASH && style != PS_NULL) return nullptr;
    auto* pen = new Pen;
    pen->style = style;
    pen->width = std::max(1, width);
    pen->colour = colour;
    register_object(pen);
    return pen;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    auto* brush = new Brush;
    brush->colour = colour;
    register_object(brush);
    return brush;
}

HFONT CreateFontIndirectW(const LOGFONTW* description) {
    if (description == nullptr) return nullptr;
    Font* font = make_font(*description);
    register_object(font);
    return font;
}

BOOL DeleteObject(HGDIOBJ object) {
    ObjectState* state = state_of(object);
    if (state == nullptr || state->stock || state->selections > 0) return FALSE;
    live_objects().erase(object);
    delete object;
    return TRUE;
}

int GetObjectW(HGDIOBJ object, int size, LPVOID out) {
    if (const Font* font = object_as<Font>(object)) {
        constexpr int needed = sizeof(LOGFONTW);
        if (out == nullptr) return needed;
        if (size < needed) return 0;
        std::memcpy(out, &font->description, needed);
        return needed;
    }
    if (const Bitmap* bitmap = object_as<Bitmap>(object)) {
        constexpr int needed = sizeof(BITMAP);
        if (out == nullptr) return needed;
        if (size < needed) return 0;
        BITMAP description{};
        // Its size in the program's points, however many pixels a scaled screen gives each.
        description.bmWidth = static_cast<LONG>(bitmap->image.deviceIndependentSize().width());
        description.bmHeight = static_cast<LONG>(bitmap->image.deviceIndependentSize().height());
        description.bmWidthBytes = static_cast<LONG>(bitmap->image.bytesPerLine());
        description.bmPlanes = 1;
        description.bmBitsPixel = 32;
        std::memcpy(out, &description, needed);
        return needed;
    }
    return 0;
}

DWORD GetSysColor(int index) {
    const auto& roles = system_colour_roles();
    const auto found = roles.find(system_colour_index(index));
    if (found == roles.end()) return 0;
    return colorref_of(QGuiApplication::palette().color(found->second.group, found->second.role));
}

HBRUSH GetSysColorBrush(int index) {
    const int plain = system_colour_index(index);
    if (system_colour_roles().count(plain) == 0) return nullptr;
    static std::array<Brush*, COLOR_GRADIENTINACTIVECAPTION + 1> brushes{};
    Brush*& brush = brushes[static_cast<std::size_t>(plain)];
    if (brush == nullptr) {
        brush = make_stock<Brush>();
        brush->system_index = plain;
    }
    return brush;
}
