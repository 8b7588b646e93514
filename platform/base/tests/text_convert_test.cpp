#include "platform/base/text_convert.h"

#include <gtest/gtest.h>

namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::wstring text;
};

// Valid text of every encoded length, and broken input that must still decode in full.
TEST(TextConvert, Utf8DecodesValidAndReplacesInvalid) {
    const Utf8Case cases[] = {
        {"ascii", "Lang", L"Lang"},
        {"cyrillic", "\xD0\x9E\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0", L"Ошибка"},
        {"rouble sign, three bytes", "\xE2\x82\xBD", L"\u20BD"},
        {"outside the basic plane", "\xF0\x9F\x98\x80", L"\U0001F600"},
        {"stray continuation byte", "a\x80z", L"a\uFFFDz"},
        {"truncated sequence at the end", "ab\xD0", L"ab\uFFFD"},
        {"truncated sequence before ascii", "\xE2\x82z", L"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", L"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
        {"beyond unicode", "\xF5\x80\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"embedded nul kept", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const auto& c : cases) EXPECT_EQ(from_utf8(c.bytes), c.text) << c.name;
}

TEST(TextConvert, RoundTripsThroughUtf8AndUtf16) {
    const std::wstring texts[] = {L"", L"Software\\Brenmar\\Velk", L"Ставка 8,25 %", L"\U0001F600 x"};
    for (const auto& t : texts) {
        EXPECT_EQ(from_utf8(to_utf8(t)), t);
        EXPECT_EQ(from_utf16(to_utf16(t)), t);
    }
    EXPECT_EQ(to_utf16(L"\U0001F600"), std::u16string(u"\xD83D\xDE00"));
}

TEST(TextConvert, InvalidWideAndUtf16UnitsBecomeReplacement) {
    EXPECT_EQ(to_utf8(std::wstring(1, static_cast<wchar_t>(0x110000))), "\xEF\xBF\xBD");
    EXPECT_EQ(to_utf8(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(from_utf16(u"a\xD800"), L"a\uFFFD");
    EXPECT_EQ(from_utf16(u"\xDC00z"), L"\uFFFDz");
}

}  // namespace
