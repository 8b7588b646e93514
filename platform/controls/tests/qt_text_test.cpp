// The controls' texts reach Qt as the program wrote them: every wide character, in the basic
// plane or beyond it, and those that are no character at all, read as Qt's own conversion reads
// them, and back again.
#include "platform/controls/control_common.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase {
    std::wstring text;
    bool characters;  // every unit a character, so the text comes back as it went
};

TEST(ControlText, EveryWideCharacterReachesQtAsQtReadsIt) {
    const TextCase cases[] = {
        {L"", true},
        {L"1 234.56", true},
        {L"Ставка 8,25 %", true},
        {L"\u2014 \uFFFD \uE000 \uFFFF", true},
        {L"beyond the plane \U0001F600 and \U0010FFFF", true},
        {std::wstring(L"a") + static_cast<wchar_t>(0xD800) + L"b", false},
        {std::wstring(L"a") + static_cast<wchar_t>(0xDFFF), false},
        {std::wstring(L"past unicode ") + static_cast<wchar_t>(0x110000), false},
        {std::wstring(L"negative ") + static_cast<wchar_t>(-1), false},
    };
    for (const TextCase& c : cases) {
        const QString converted = platform::controls::to_qstring(c.text.c_str());
        EXPECT_EQ(converted, QString::fromWCharArray(c.text.c_str(), static_cast<qsizetype>(c.text.size())))
            << converted.toStdString();
        if (c.characters) {
            EXPECT_EQ(platform::controls::to_wide(converted), c.text);
        }
    }
    EXPECT_TRUE(platform::controls::to_qstring(nullptr).isNull());
}

}  // namespace
