// What a typed text reads as: the number it begins with, a decimal comma taken for the point;
// nothing for a text that is no finite number.
#include "panes/number_reader.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(NumberReader, TypedTextReadsAsTheNumberItBeginsWith) {
    struct Case {
        const wchar_t* typed;
        std::optional<double> read;
    };
    const Case cases[] = {
        {L"12.5", 12.5},   {L"12,5", 12.5},      {L"   7", 7.0},     {L"12abc", 12.0},  {L"-0,75", -0.75},
        {L"1e3", 1000.0},  {L"1234.50", 1234.5}, {L"", std::nullopt}, {L"abc", std::nullopt},
        {L"   ", std::nullopt}, {L"nan", std::nullopt}, {L"inf", std::nullopt}, {L"-inf", std::nullopt},
        {L"1e999", std::nullopt}, {L"\u2014", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(read_number_text(c.typed), c.read) << testing::PrintToString(std::wstring(c.typed));
}

}  // namespace
