// What a typed text reads as: the whole text as a number written the Russian or the English way,
// or nothing.
#include "panes/number_reader.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(NumberReader, TheWholeTextIsReadAsANumberOrNotAtAll) {
    struct Case {
        const wchar_t* typed;
        std::optional<double> read;
    };
    const Case cases[] = {
        {L"12.5", 12.5},
        {L"12,5", 12.5},
        {L"   7", 7.0},
        {L"7  ", 7.0},
        {L"-0,75", -0.75},
        {L"+3", 3.0},
        {L"1e3", 1000.0},
        {L"1234.50", 1234.5},
        {L",5", 0.5},
        {L"5.", 5.0},
        // Groups of three, as the program writes money and as a Russian user types it.
        {L"1 234 567,89", 1234567.89},
        {L"1234567,89", 1234567.89},
        {L"1 234 567.89", 1234567.89},
        {L"1\u00A0234\u00A0567,89", 1234567.89},
        {L"1\u202F234,5", 1234.5},
        {L"-12 345", -12345.0},
        {L"9 999 999 999,99", 9999999999.99},
        // The English written form, commas between the groups and a decimal point.
        {L"1,180,000.00", 1180000.0},
        {L"1,234.5", 1234.5},
        {L"1,234,567", 1234567.0},
        {L"1,234", 1.234},
        {L"1,23,456.00", std::nullopt},
        {L"1,234,5", std::nullopt},
        // Text after or inside the number is no number.
        {L"12abc", std::nullopt},
        {L"1,2,3", std::nullopt},
        {L"1.2.3", std::nullopt},
        {L"12 34", std::nullopt},
        {L"1234 567", std::nullopt},
        {L"1  234", std::nullopt},
        {L"1 2345", std::nullopt},
        {L"- 5", std::nullopt},
        {L"1e", std::nullopt},
        {L".", std::nullopt},
        {L"", std::nullopt},
        {L"abc", std::nullopt},
        {L"   ", std::nullopt},
        {L"nan", std::nullopt},
        {L"inf", std::nullopt},
        {L"-inf", std::nullopt},
        {L"1e999", std::nullopt},
        {L"\u2014", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(read_number_text(c.typed), c.read) << testing::PrintToString(std::wstring(c.typed));
}

}  // namespace
