#include "rates/rate_tables.h"

#include "calendar/tests/data_file_fixture.h"
#include "settings/registry_settings.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using Rates = std::vector<double>;

class RatesFile : public DataFileFixture {};

TEST_F(RatesFile, ReadsBothListsInFileOrder) {
    struct Case {
        const char* name;
        std::string text;
        Rates cbr, nds;
    };
    const Case cases[] = {
        {"the example file", "[cbr]\n13,12.5,12\n[nds]\n18,10,0\n", {13.0, 12.5, 12.0}, {18.0, 10.0, 0.0}},
        {"remarks and blank lines around the sections", "Refinancing rates:\n\n[cbr]\n13\n\nremark\n[nds]\n18\n\n",
         {13.0}, {18.0}},
        {"an empty value between commas is 0", "[cbr]\n12,,11\n", {12.0, 0.0, 11.0}, {}},
        {"a trailing comma adds a 0", "[cbr]\n12,11,\n", {12.0, 11.0, 0.0}, {}},
        {"the last values line without a line feed loses its last value", "[nds]\n18\n[cbr]\n13,12", {13.0}, {18.0}},
        {"a header on the last line without a line feed is ignored", "[cbr]\n13\n[nds]", {13.0}, {}},
        {"a header repeated appends to its list", "[cbr]\n13\n[cbr]\n12,11\n", {13.0, 12.0, 11.0}, {}},
        {"leading spaces, signs and text that is not a number", "[cbr]\n 7.75, +8,abc,-1\n", {7.75, 8.0, 0.0, -1.0}, {}},
        {"only a refinancing section", "[cbr]\n13\n", {13.0}, {}},
        {"a header as the last line adds nothing", "[cbr]\n", {}, {}},
        {"an empty file", "", {}, {}},
        {"a header followed by more text on its line", "[cbr] refinancing\n13\n", {13.0}, {}},
        {"carriage returns before the line feeds", "[cbr]\r\n13,12.5\r\n[nds]\r\n18,10\r\n", {13.0, 12.5}, {18.0, 10.0}},
        {"a carriage return in the last line without line feed", "[cbr]\r\n13,12\r", {13.0}, {}},
        {"a NUL ends the values line", std::string("[cbr]\n13,12\0,11\n", 16), {13.0}, {}},
        {"rates that are no finite number are text that is not a number", "[cbr]\nnan,inf,-INF,1e999,13\n[nds]\nNAN(1),20\n",
         {0.0, 0.0, 0.0, 0.0, 13.0}, {0.0, 20.0}},
    };
    for (const Case& c : cases) {
        RateTables tables;
        tables.read_rates_file(write_file("rate.txt", c.text));
        EXPECT_EQ(tables.refinancing_rates, c.cbr) << c.name;
        EXPECT_EQ(tables.vat_rates, c.nds) << c.name;
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(RatesFile, MissingFileGivesTheBuiltInLists) {
    RateTables tables;
    tables.refinancing_rates = {1.0, 2.0};
    tables.read_rates_file(path_of("rate.txt"));
    EXPECT_EQ(tables.refinancing_rates, Rates{12.0});
    EXPECT_EQ(tables.vat_rates, Rates{18.0});
    EXPECT_TRUE(messages().empty());
}

// A read takes at most 299 characters: the rest of a longer values line is read as the next line,
// which is no header, so only the values before the cut count.
TEST_F(RatesFile, LongValuesLineIsCutAtTheReadSize) {
    std::string values;
    while (values.size() < 296)
        values += "1,";
    values += "2,3,4\n"; // the read ends right after the "3"
    RateTables tables;
    tables.read_rates_file(write_file("rate.txt", "[cbr]\n" + values + "[nds]\n18\n"));
    Rates expected(148, 1.0);
    expected.push_back(2.0);
    EXPECT_EQ(tables.refinancing_rates, expected);
    EXPECT_EQ(tables.vat_rates, Rates{18.0});
}

TEST_F(RatesFile, BinaryGarbageIsReadWithoutHarm) {
    std::string bytes;
    for (int i = 0; i < 200000; ++i)
        bytes.push_back(static_cast<char>((i * 7919 + i / 13) & 0xFF));
    RateTables tables;
    tables.read_rates_file(write_file("rate.txt", bytes + "\n[nds]\n20\n"));
    EXPECT_EQ(tables.vat_rates.back(), 20.0);
}

TEST_F(RatesFile, LawSettingChoosesTheFileBesideTheExecutable) {
    write_file("rate.txt", "[cbr]\n13\n[nds]\n18\n");
    write_file("rate_ru.txt", "[cbr]\n8.25,7.75\n[nds]\n20\n");
    const struct {
        int law;
        Rates cbr, nds;
    } cases[] = {{1, {8.25, 7.75}, {20.0}}, {0, {13.0}, {18.0}}, {2, {13.0}, {18.0}}, {1, {8.25, 7.75}, {20.0}}};
    RateTables tables;
    for (const auto& c : cases) {
        ASSERT_TRUE(reg_set_dword(HKEY_CURRENT_USER, L"Software\\Brenmar\\Velk", L"RussianLaw", c.law));
        tables.load_rates();
        EXPECT_EQ(tables.refinancing_rates, c.cbr) << "RussianLaw " << c.law;
        EXPECT_EQ(tables.vat_rates, c.nds) << "RussianLaw " << c.law;
    }
    EXPECT_EQ(rates_file_path(true), path_of("rate_ru.txt"));
    EXPECT_EQ(rates_file_path(false), path_of("rate.txt"));
}

} // namespace

namespace {

struct DatedCase {
    const char* name;
    std::string text;
    std::vector<std::pair<std::string, double>> key_rates;  // "D.M.YYYY", percent
    const char* moratorium;                                 // "D.M.YYYY-D.M.YYYY" or null
};

std::string date_text(const CalcDate& d) {
    return std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year);
}

} // namespace

TEST_F(RatesFile, ReadsTheDatedKeyRatesAndTheMoratorium) {
    const DatedCase cases[] = {
        {"no dated section", "[cbr]\n13\n", {}, nullptr},
        {"changes in any order, kept in date order",
         "[key_rate]\n22.12.2025 16\n13.09.2013 5.5\n27.10.2025 16.5\n", {{"13.9.2013", 5.5}, {"27.10.2025", 16.5}, {"22.12.2025", 16}}, nullptr},
        {"remarks, blank lines and impossible dates pass unread",
         "[key_rate]\nfrom 2013:\n\n31.2.2020 7\n1.1.2020 x\n1.1.2020 6.25\n", {{"1.1.2020", 6.25}}, nullptr},
        {"the section ends at the next header, whose values line stays its own",
         "[key_rate]\n1.1.2020 6\n[cbr]\n1.2.2020 7\n", {{"1.1.2020", 6}}, nullptr},
        {"a later line for the same date wins", "[key_rate]\n1.1.2020 6\n1.1.2020 6.5\n", {{"1.1.2020", 6.5}}, nullptr},
        {"a rate that is no finite number is no key-rate line",
         "[key_rate]\n1.1.2020 6\n1.2.2020 nan\n1.3.2020 inf\n1.4.2020 -infinity\n1.5.2020 1e999\n", {{"1.1.2020", 6}}, nullptr},
        {"the moratorium's first valid line counts",
         "[moratorium]\n1.10.2022 1.4.2022\n1.4.2022 1.10.2022\n1.1.2023 1.2.2023\n", {}, "1.4.2022-1.10.2022"},
        {"carriage returns", "[key_rate]\r\n1.1.2020 6\r\n[moratorium]\r\n2.1.2020 3.1.2020\r\n", {{"1.1.2020", 6}}, "2.1.2020-3.1.2020"},
    };
    for (const DatedCase& c : cases) {
        RateTables tables;
        tables.read_rates_file(write_file("rate.txt", c.text));
        std::vector<std::pair<std::string, double>> read;
        for (const DatedRate& rate : tables.key_rates)
            read.emplace_back(date_text(rate.from), rate.percent);
        EXPECT_EQ(read, c.key_rates) << c.name;
        const std::string moratorium =
            tables.moratorium ? date_text(tables.moratorium->first) + "-" + date_text(tables.moratorium->last) : "";
        EXPECT_EQ(moratorium, c.moratorium ? c.moratorium : "") << c.name;
    }
}

// The dated sections are lines that the lists' reading passes over, so a file with them gives the
// same lists as without them, and reading again forgets what an earlier file held.
TEST_F(RatesFile, DatedSectionsLeaveTheListsAsTheyWere) {
    const std::string lists = "[cbr]\n16,15\n[nds]\n20\n";
    RateTables tables;
    tables.read_rates_file(write_file("rate.txt", "[key_rate]\n1.1.2020 6\n" + lists + "[moratorium]\n1.4.2022 1.10.2022\n"));
    EXPECT_EQ(tables.refinancing_rates, (Rates{16, 15}));
    EXPECT_EQ(tables.vat_rates, Rates{20});
    tables.read_rates_file(write_file("rate.txt", lists));
    EXPECT_TRUE(tables.key_rates.empty());
    EXPECT_FALSE(tables.moratorium);
}
