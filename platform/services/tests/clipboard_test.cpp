// The clipboard round trip the Copy and Paste menu of the edit fields makes.
#include "platform/services/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

// Puts text on the clipboard the way the Copy command does: a LocalAlloc block handed over.
bool copy_text(const std::wstring& text) {
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    HLOCAL block = LocalAlloc(LMEM_FIXED, (text.size() + 1) * sizeof(wchar_t));
    std::wmemcpy(static_cast<wchar_t*>(block), text.c_str(), text.size() + 1);
    const bool set = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    CloseClipboard();
    return set;
}

// Reads the clipboard's text the way the Paste command does; nullopt-like empty when none.
bool paste_text(std::wstring* text) {
    if (!OpenClipboard(nullptr)) return false;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (data != nullptr) *text = static_cast<const wchar_t*>(data);
    CloseClipboard();
    return data != nullptr;
}

TEST(Clipboard, TextRoundTripsThroughTheDesktopClipboard) {
    struct Case {
        const char* name;
        std::wstring copied;
        QString on_desktop;
    };
    const std::vector<Case> cases = {
        {"an amount", L"12500.75", QStringLiteral("12500.75")},
        {"Cyrillic", L"Расчет процентов", QStringLiteral("Расчет процентов")},
        {"two lines keep CR LF for the program and LF on the desktop", L"первая\r\nsecond",
         QStringLiteral("первая\nsecond")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(copy_text(c.copied));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.on_desktop);
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
        std::wstring pasted;
        ASSERT_TRUE(paste_text(&pasted));
        EXPECT_EQ(pasted, c.copied);
    }
}

TEST(Clipboard, TextCopiedByAnotherProgramArrivesWithCrLf) {
    QGuiApplication::clipboard()->setText(QStringLiteral("line one\nline two"));
    std::wstring pasted;
    ASSERT_TRUE(paste_text(&pasted));
    EXPECT_EQ(pasted, L"line one\r\nline two");
}

TEST(Clipboard, AnEmptiedClipboardHasNoText) {
    ASSERT_TRUE(copy_text(L"x"));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    std::wstring pasted = L"unchanged";
    EXPECT_FALSE(paste_text(&pasted));
    EXPECT_EQ(pasted, L"unchanged");
}

TEST(Clipboard, OnlyTheWindowThatOpenedItUsesIt) {
    HWND first = reinterpret_cast<HWND>(std::uintptr_t{0x1000});
    HWND second = reinterpret_cast<HWND>(std::uintptr_t{0x2000});
    ASSERT_TRUE(OpenClipboard(first));
    EXPECT_TRUE(OpenClipboard(first));
    EXPECT_FALSE(OpenClipboard(second));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_FALSE(EmptyClipboard()) << "a closed clipboard cannot be emptied";
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr) << "nor read";
    EXPECT_TRUE(OpenClipboard(second));
    CloseClipboard();
}

TEST(Clipboard, AnUnterminatedBlockIsReadOnlyToItsEnd) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HLOCAL block = LocalAlloc(LMEM_FIXED, 3 * sizeof(wchar_t));
    std::wmemcpy(static_cast<wchar_t*>(block), L"abc", 3);  // no terminator
    EXPECT_NE(SetClipboardData(CF_UNICODETEXT, block), nullptr);
    CloseClipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));
}

TEST(LocalMemory, BlocksKnowTheirSizeAndAreFreedOnce) {
    HLOCAL block = LocalAlloc(LPTR, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(LocalSize(block), 16u);
    EXPECT_EQ(static_cast<const unsigned char*>(block)[15], 0) << "LPTR zeroes the block";
    EXPECT_EQ(LocalFree(block), nullptr);
    EXPECT_EQ(LocalFree(block), block) << "a second free is refused";
    EXPECT_EQ(LocalSize(block), 0u);
}

}  // namespace
