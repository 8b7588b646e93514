// Drawing: device contexts (for a window being painted, over any paint device, and in memory),
// pens, brushes, fonts, stock objects, system colours, text, lines, shapes, memory bitmaps and
// BitBlt. Coordinates are logical pixels of the window or bitmap; a device context made over a
// painter keeps the painter's transform, so a scaled screen scales everything drawn through it.
#pragma once

#include "platform/base/win_types.h"

class QPainter;
class QPaintDevice;
class QWidget;
class QColor;
class QFont;

// Every GDI object is an HGDIOBJ, so pens, brushes, fonts and bitmaps pass to SelectObject and
// DeleteObject as they are, and the result of SelectObject or GetStockObject is cast back to the
// kind the caller knows it to be. The records behind the handles are the layer's own.
struct HGDIOBJ__ {
    virtual ~HGDIOBJ__() = default;

protected:
    HGDIOBJ__() = default;
};
struct HPEN__ : HGDIOBJ__ {};
struct HBRUSH__ : HGDIOBJ__ {};
struct HFONT__ : HGDIOBJ__ {};
struct HBITMAP__ : HGDIOBJ__ {};
using HGDIOBJ = HGDIOBJ__*;
using HPEN = HPEN__*;
using HBRUSH = HBRUSH__*;
using HFONT = HFONT__*;
using HBITMAP = HBITMAP__*;

struct HDC__;
using HDC = HDC__*;

using COLORREF = DWORD;
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) { return r | (g << 8) | (static_cast<DWORD>(b) << 16); }
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Font description.
constexpr int LF_FACESIZE = 32;
struct LOGFONTW {
    LONG lfHeight;  // < 0: character height in pixels; > 0: cell height; 0: the default size
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
};
using LOGFONT = LOGFONTW;
constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;

// The description GetObjectW gives of a bitmap.
struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_NULL = 5;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// ExtTextOutW options.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// DrawTextW formats.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// Raster operation of BitBlt.
constexpr DWORD SRCCOPY = 0x00CC0020;

// System colour indexes; Windows CE code passes them with SYS_COLOR_INDEX_FLAG set.
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;
constexpr int COLOR_STATIC = 25;
constexpr int COLOR_STATICTEXT = 26;
constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
constexpr int SYS_COLOR_INDEX_FLAG = 0x40000000;

// Device contexts. A memory context starts with a 1 x 1 bitmap selected; drawing goes into the
// bitmap selected last.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);

// Objects. SelectObject returns the object of the same kind that was selected before (null when
// the object cannot be selected); DeleteObject refuses stock objects and objects still selected.
HGDIOBJ GetStockObject(int which);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
int GetObjectW(HGDIOBJ object, int size, LPVOID out);
HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
HFONT CreateFontIndirectW(const LOGFONTW* description);

// System colours, from the desktop's palette. The brushes are shared and never deleted.
DWORD GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);

// Text attributes. Each returns the previous value.
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
int SetBkMode(HDC dc, int mode);

// Lines and shapes: outlines with the selected pen, interiors with the selected brush. A line
// leaves out its last point; shapes cover left .. right - 1 and top .. bottom - 1.
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int corner_width, int corner_height);
BOOL Polygon(HDC dc, const POINT* points, int count);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

// Text with the selected font. ExtTextOutW places the top left of the text at (x, y).
// DrawTextW takes length -1 for a terminated text and returns the height of the text drawn;
// DT_VCENTER centres the lines as a block.
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const int* dx);
int DrawTextW(HDC dc, LPCWSTR text, int length, RECT* rect, UINT format);
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size);

// Copies pixels from a memory context (or a context over an image) into another context.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int source_x, int source_y, DWORD rop);
COLORREF GetPixel(HDC dc, int x, int y);

namespace platform::gdi {

// A context drawing through a painter that the caller owns and keeps active until release_dc
// (the window layer's BeginPaint inside a paint event). The painter's state is restored on release.
HDC dc_over_painter(QPainter* painter, QWidget* widget);

// A context with its own painter on a paint device (a widget inside its paint event, or a
// QImage / QPixmap that stands for a window's surface); widget may be null for a plain device.
// A context for a widget starts with the widget's text and background colours.
HDC dc_over_device(QPaintDevice* device, QWidget* widget);

// Ends a context made by either call above (EndPaint, ReleaseDC).
void release_dc(HDC dc);

// The widget a context paints, or null.
QWidget* widget_of(HDC dc);

// Conversions for the other areas of the layer (controls, window backgrounds).
QColor to_qcolor(COLORREF colour);
QFont to_qfont(HFONT font);  // the stock system font for a null or unknown handle
HFONT font_from_qfont(const QFont& font);  // a new font object, deleted by the caller
// The colour a brush fills with: a brush object, or a system colour index + 1 as a window class
// may give; false for the null brush or an unknown handle.
bool brush_colour(HBRUSH brush, QColor* out);

}  // namespace platform::gdi
