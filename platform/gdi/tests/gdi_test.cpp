// Drawing into memory bitmaps and reading the pixels back, the way the keypad and the title
// lines draw.
#include "platform/gdi/gdi.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A memory context with a white bitmap selected, as the keypad's back buffer starts.
class MemoryCanvas : public ::testing::Test {
protected:
    void SetUp() override { make(kWidth, kHeight); }
    void TearDown() override { destroy(); }

    void make(int width, int height) {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, width, height);
        ASSERT_NE(bitmap, nullptr);
        old_bitmap = SelectObject(dc, bitmap);
        const RECT all{0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    void destroy() {
        SelectObject(dc, old_bitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }

    // The bounding box of every pixel that is no longer the background.
    QRect ink(COLORREF background = kWhite) const {
        QRect box;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (GetPixel(dc, x, y) != background) box |= QRect(x, y, 1, 1);
        return box;
    }

    static constexpr int kWidth = 120;
    static constexpr int kHeight = 90;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old_bitmap = nullptr;
};

struct PixelCase {
    const char* name;
    std::function<void(HDC)> draw;
    std::vector<std::pair<POINT, COLORREF>> expected;
};

// Draws with a pen and a brush made for the case, and restores the context afterwards.
void with_pen_and_brush(HDC dc, HPEN pen, HBRUSH brush, const std::function<void()>& draw) {
    HGDIOBJ old_pen = SelectObject(dc, pen);
    HGDIOBJ old_brush = SelectObject(dc, brush);
    draw();
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
}

TEST_F(MemoryCanvas, ShapesCoverTheirPixels) {
    const std::vector<PixelCase> cases = {
        {"FillRect covers left..right-1 and top..bottom-1",
         [](HDC dc) {
             HBRUSH red = CreateSolidBrush(kRed);
             const RECT box{5, 5, 15, 12};
             FillRect(dc, &box, red);
             DeleteObject(red);
         },
         {{{5, 5}, kRed}, {{14, 11}, kRed}, {{15, 11}, kWhite}, {{14, 12}, kWhite}, {{4, 5}, kWhite}}},
        {"Rectangle: pen on the edge, brush inside",
         [](HDC dc) {
             HPEN blue = CreatePen(PS_SOLID, 1, kBlue);
             HBRUSH green = CreateSolidBrush(kGreen);
             with_pen_and_brush(dc, blue, green, [dc] { Rectangle(dc, 20, 5, 40, 20); });
             DeleteObject(blue);
             DeleteObject(green);
         },
         {{{20, 5}, kBlue}, {{39, 19}, kBlue}, {{30, 5}, kBlue}, {{30, 12}, kGreen}, {{40, 12}, kWhite}, {{30, 20}, kWhite}}},
        {"Rounded rectangle leaves its corners",
         [](HDC dc) {
             HBRUSH red = CreateSolidBrush(kRed);
             with_pen_and_brush(dc, static_cast<HPEN>(GetStockObject(BLACK_PEN)), red,
                                [dc] { RoundRect(dc, 50, 5, 80, 25, 10, 10); });
             DeleteObject(red);
         },
         {{{50, 5}, kWhite}, {{65, 5}, kBlack}, {{50, 15}, kBlack}, {{65, 15}, kRed}}},
        {"Line from the current position, up to but not including its end",
         [](HDC dc) {
             MoveToEx(dc, 5, 40, nullptr);
             LineTo(dc, 60, 40);
         },
         {{{5, 40}, kBlack}, {{59, 40}, kBlack}, {{60, 40}, kWhite}, {{30, 41}, kWhite}, {{30, 39}, kWhite}, {{4, 40}, kWhite}}},
        {"Polygon filled with the brush, null pen",
         [](HDC dc) {
             const POINT triangle[] = {{5, 50}, {45, 50}, {25, 80}};
             with_pen_and_brush(dc, static_cast<HPEN>(GetStockObject(NULL_PEN)),
                                static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)),
                                [dc, &triangle] { Polygon(dc, triangle, 3); });
         },
         {{{25, 60}, kBlack}, {{25, 75}, kBlack}, {{6, 75}, kWhite}, {{44, 75}, kWhite}, {{25, 85}, kWhite}}},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.draw(dc);
        for (const auto& [point, colour] : c.expected)
            EXPECT_EQ(GetPixel(dc, point.x, point.y), colour) << "at " << point.x << "," << point.y;
    }
}

TEST_F(MemoryCanvas, TextIsDrawnInTheTextColourAtItsPlace) {
    SetTextColor(dc, kRed);
    SetBkMode(dc, TRANSPARENT);
    const std::wstring text = L"Ж8";
    ASSERT_TRUE(ExtTextOutW(dc, 30, 20, 0, nullptr, text.c_str(), static_cast<UINT>(text.size()), nullptr));
    SIZE extent{};
    ASSERT_TRUE(GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent));

    const QRect box = ink();
    ASSERT_FALSE(box.isEmpty());
    EXPECT_TRUE(QRect(30, 20, extent.cx, extent.cy).contains(box)) << "ink outside the text's cell";
    bool red_ink = false;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            red_ink |= GetPixel(dc, x, y) == kRed;
    EXPECT_TRUE(red_ink);
}

TEST_F(MemoryCanvas, OpaqueTextFillsItsBoxWithTheBackgroundColour) {
    SetBkColor(dc, kBlue);
    SetBkMode(dc, OPAQUE);
    ExtTextOutW(dc, 10, 10, 0, nullptr, L"1", 1, nullptr);
    EXPECT_EQ(GetPixel(dc, 10, 10), kBlue);
}

struct DrawTextCase {
    const char* name;
    const wchar_t* text;
    RECT rect;
    UINT format;
    QPoint ink_centre;  // (-1, -1): only the line count is checked
    bool several_lines;
};

TEST_F(MemoryCanvas, DrawTextPlacesAndWrapsTheText) {
    const std::vector<DrawTextCase> cases = {
        {"a keypad digit is centred both ways", L"5", {1, 9, 28, 27}, DT_CENTER | DT_VCENTER, {14, 18}, false},
        {"a link text is centred in its label", L"support@example.com", {0, 0, 120, 40}, DT_CENTER | DT_VCENTER,
         {60, 20}, false},
        {"a long text wraps at words", L"Days calculation: Calendar days, first day excluded", {0, 0, 80, 90},
         DT_WORDBREAK, {-1, -1}, true},
        {"a CR LF starts a new line", L"VAT: discard\r\n\r\nDays", {0, 0, 120, 90}, DT_LEFT, {-1, -1}, true},
        {"without word break a long text stays on one line", L"Days calculation: Calendar days", {0, 0, 80, 90},
         DT_LEFT, {-1, -1}, false},
    };
    const QFontMetrics metrics(platform::gdi::to_qfont(nullptr));
    for (const DrawTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        RECT rect = c.rect;
        SetBkMode(dc, TRANSPARENT);
        const int height = DrawTextW(dc, c.text, -1, &rect, c.format);
        const QRect box = ink();
        ASSERT_FALSE(box.isEmpty());
        if (c.ink_centre.x() >= 0) {
            EXPECT_NEAR(box.center().x(), c.ink_centre.x(), 2);
            EXPECT_NEAR(box.center().y(), c.ink_centre.y(), 2);
        }
        EXPECT_EQ(box.height() > metrics.height(), c.several_lines) << "ink height " << box.height();
        EXPECT_EQ(height > metrics.height(), c.several_lines) << "reported height " << height;
    }
}

TEST_F(MemoryCanvas, CalcRectMeasuresWithoutDrawing) {
    RECT rect{0, 0, 60, 0};
    const int height = DrawTextW(dc, L"one two three four five six", -1, &rect, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_GT(height, 0);
    EXPECT_EQ(rect.bottom, height);
    EXPECT_LE(rect.right, 60);
    EXPECT_TRUE(ink().isEmpty());
}

TEST_F(MemoryCanvas, BitBltCopiesABlockIntoAnotherBitmap) {
    HBRUSH red = CreateSolidBrush(kRed);
    const RECT block{10, 10, 20, 16};
    FillRect(dc, &block, red);
    DeleteObject(red);

    HDC target = CreateCompatibleDC(dc);
    HBITMAP target_bitmap = CreateCompatibleBitmap(dc, 50, 50);
    HGDIOBJ previous = SelectObject(target, target_bitmap);
    const RECT all{0, 0, 50, 50};
    FillRect(target, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    ASSERT_TRUE(BitBlt(target, 30, 5, 12, 8, dc, 9, 9, SRCCOPY));
    EXPECT_EQ(GetPixel(target, 30, 5), kWhite);   // source (9, 9) is outside the red block
    EXPECT_EQ(GetPixel(target, 31, 6), kRed);     // source (10, 10)
    EXPECT_EQ(GetPixel(target, 40, 11), kRed);    // source (19, 15)
    EXPECT_EQ(GetPixel(target, 41, 12), kWhite);  // source (20, 16)
    EXPECT_EQ(GetPixel(target, 29, 6), kWhite);   // left of the copied block

    SelectObject(target, previous);
    DeleteObject(target_bitmap);
    DeleteDC(target);
}

// The device screen is shown at twice its size: through a painter the caller scaled, or on a
// window surface with two pixels per point. Either way a blit covers the scaled area, and
// reading back goes by logical points.
TEST_F(MemoryCanvas, BitBltOntoAScaledScreenScalesTheBlock) {
    HBRUSH blue = CreateSolidBrush(kBlue);
    const RECT block{0, 0, 4, 4};
    FillRect(dc, &block, blue);
    DeleteObject(blue);

    for (const bool through_painter : {true, false}) {
        SCOPED_TRACE(through_painter ? "scaled painter" : "surface with device pixel ratio 2");
        QImage surface(20, 20, QImage::Format_RGB32);
        surface.fill(Qt::white);
        QPainter painter;
        HDC screen = nullptr;
        if (through_painter) {
            painter.begin(&surface);
            painter.scale(2, 2);
            screen = platform::gdi::dc_over_painter(&painter, nullptr);
        } else {
            surface.setDevicePixelRatio(2);
            screen = platform::gdi::dc_over_device(&surface, nullptr);
        }
        ASSERT_TRUE(BitBlt(screen, 1, 1, 4, 4, dc, 0, 0, SRCCOPY));
        if (!through_painter) {
            EXPECT_EQ(GetPixel(screen, 1, 1), kBlue);
            EXPECT_EQ(GetPixel(screen, 5, 5), kWhite);
            // And back: the surface's points, not its pixels, land in the bitmap.
            const RECT all{0, 0, kWidth, kHeight};
            FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            ASSERT_TRUE(BitBlt(dc, 0, 0, 10, 10, screen, 0, 0, SRCCOPY));
            EXPECT_EQ(ink(), QRect(1, 1, 4, 4));
        }
        platform::gdi::release_dc(screen);
        if (painter.isActive()) painter.end();
        EXPECT_EQ(surface.pixelColor(2, 2), QColor(0, 0, 255));
        EXPECT_EQ(surface.pixelColor(9, 9), QColor(0, 0, 255));
        EXPECT_EQ(surface.pixelColor(10, 10), QColor(255, 255, 255));
        EXPECT_EQ(surface.pixelColor(1, 1), QColor(255, 255, 255));
    }
}

TEST(WindowContext, StartsInTheWindowsColoursAndAMemoryContextInBlackOnWhite) {
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(200, 210, 220));
    palette.setColor(QPalette::WindowText, QColor(20, 30, 40));
    window.setPalette(palette);
    QImage surface(40, 20, QImage::Format_RGB32);
    surface.fill(Qt::black);

    HDC window_dc = platform::gdi::dc_over_device(&surface, &window);
    EXPECT_EQ(platform::gdi::widget_of(window_dc), &window);
    EXPECT_EQ(GetTextColor(window_dc), RGB(20, 30, 40));
    ExtTextOutW(window_dc, 0, 0, 0, nullptr, L"1", 1, nullptr);  // opaque: the box takes the background
    EXPECT_EQ(GetPixel(window_dc, 0, 0), RGB(200, 210, 220));
    platform::gdi::release_dc(window_dc);

    HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetTextColor(memory), kBlack);
    EXPECT_EQ(SetBkColor(memory, kRed), kWhite);
    DeleteDC(memory);
}

TEST(GdiObjects, SelectObjectReturnsThePreviousObjectOfTheSameKind) {
    HDC dc = CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HBRUSH brush = CreateSolidBrush(kRed);
    LOGFONTW description{};
    description.lfHeight = -14;
    HFONT font = CreateFontIndirectW(&description);
    const std::vector<std::pair<HGDIOBJ, HGDIOBJ>> cases = {
        {pen, GetStockObject(BLACK_PEN)},
        {brush, GetStockObject(WHITE_BRUSH)},
        {font, GetStockObject(SYSTEM_FONT)},
    };
    for (const auto& [object, initial] : cases) {
        EXPECT_EQ(SelectObject(dc, object), initial);
        EXPECT_FALSE(DeleteObject(object)) << "an object still selected is kept";
        EXPECT_EQ(SelectObject(dc, initial), object);
        EXPECT_TRUE(DeleteObject(object));
        EXPECT_EQ(SelectObject(dc, object), nullptr) << "a deleted object cannot be selected";
    }
    EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_PEN))) << "stock objects stay";
    DeleteDC(dc);
}

TEST(GdiObjects, ABitmapIsSelectedIntoOneMemoryContextAtATime) {
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(first, 8, 8);
    HGDIOBJ initial = SelectObject(first, bitmap);
    EXPECT_NE(initial, nullptr);
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    EXPECT_EQ(SelectObject(first, initial), bitmap);
    EXPECT_NE(SelectObject(second, bitmap), nullptr);
    DeleteDC(second);  // deleting the context lets the bitmap go
    EXPECT_TRUE(DeleteObject(bitmap));
    DeleteDC(first);
}

TEST(GdiObjects, GetObjectDescribesAFontAndABoldCopyIsBold) {
    LOGFONTW system{};
    EXPECT_EQ(GetObjectW(GetStockObject(SYSTEM_FONT), 0, nullptr), static_cast<int>(sizeof(LOGFONTW)));
    ASSERT_EQ(GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(system), &system), static_cast<int>(sizeof(LOGFONTW)));
    EXPECT_LT(system.lfHeight, 0);
    EXPECT_EQ(system.lfWeight, FW_NORMAL);
    const QFont system_qfont = platform::gdi::to_qfont(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    EXPECT_FALSE(system_qfont.bold());
    EXPECT_TRUE(QFontMetrics(system_qfont).inFont(QChar(0x0416))) << "the system font has Cyrillic";

    LOGFONTW bold = system;
    bold.lfWeight = FW_BOLD;
    HFONT font = CreateFontIndirectW(&bold);
    LOGFONTW read_back{};
    ASSERT_EQ(GetObjectW(font, sizeof(read_back), &read_back), static_cast<int>(sizeof(LOGFONTW)));
    EXPECT_EQ(std::memcmp(&read_back, &bold, sizeof(LOGFONTW)), 0);
    EXPECT_TRUE(platform::gdi::to_qfont(font).bold());
    EXPECT_EQ(platform::gdi::to_qfont(font).pixelSize(), -system.lfHeight);
    EXPECT_EQ(GetObjectW(font, sizeof(read_back) - 1, &read_back), 0) << "a short buffer gets nothing";
    DeleteObject(font);
}

TEST(GdiObjects, AControlsQtFontBecomesAFontObjectAndBack) {
    QFont dialog_font(QStringLiteral("DejaVu Sans"));
    dialog_font.setPixelSize(15);
    dialog_font.setBold(true);
    dialog_font.setItalic(true);
    HFONT font = platform::gdi::font_from_qfont(dialog_font);
    LOGFONTW description{};
    ASSERT_EQ(GetObjectW(font, sizeof(description), &description), static_cast<int>(sizeof(LOGFONTW)));
    EXPECT_EQ(description.lfHeight, -15);
    EXPECT_EQ(description.lfWeight, FW_BOLD);
    EXPECT_EQ(description.lfItalic, 1);
    EXPECT_EQ(std::wstring(description.lfFaceName), L"DejaVu Sans");
    const QFont back = platform::gdi::to_qfont(font);
    EXPECT_EQ(back.family(), dialog_font.family());
    EXPECT_EQ(back.pixelSize(), 15);
    EXPECT_TRUE(back.bold());
    EXPECT_TRUE(back.italic());
    DeleteObject(font);
}

TEST(GdiObjects, SystemColoursFollowThePaletteWithOrWithoutTheFlag) {
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Highlight, QColor(10, 20, 200));
    palette.setColor(QPalette::Window, QColor(230, 225, 210));
    palette.setColor(QPalette::Text, QColor(5, 6, 7));
    QApplication::setPalette(palette);

    struct Case {
        int index;
        COLORREF expected;
    };
    const std::vector<Case> cases = {
        {COLOR_HIGHLIGHT, RGB(10, 20, 200)},
        {COLOR_STATIC, RGB(230, 225, 210)},
        {COLOR_WINDOWTEXT, RGB(5, 6, 7)},
    };
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    const RECT all{0, 0, 4, 4};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(GetSysColor(c.index), c.expected);
        EXPECT_EQ(GetSysColor(c.index | SYS_COLOR_INDEX_FLAG), c.expected);
        FillRect(dc, &all, GetSysColorBrush(c.index | SYS_COLOR_INDEX_FLAG));
        EXPECT_EQ(GetPixel(dc, 1, 1), c.expected);
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        FillRect(dc, &all, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(c.index + 1)));
        EXPECT_EQ(GetPixel(dc, 1, 1), c.expected) << "a class background given as index + 1";
    }
    EXPECT_FALSE(DeleteObject(GetSysColorBrush(COLOR_HIGHLIGHT)));
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    QApplication::setPalette(saved);
}

}  // namespace
