// How single lines of a calculation file read: each key's form with scanf's leniency, the dates
// the calendar allows, texts, long lines, carriage returns and the end of the file.
#include "files/kbx_reader.h"

#include "platform/base/text_convert.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

struct MemoryFile {
    explicit MemoryFile(const std::string& bytes) : bytes_(bytes), file_(fmemopen(bytes_.data(), bytes_.size(), "r")) {}
    ~MemoryFile() { std::fclose(file_); }
    std::FILE* get() const { return file_; }

private:
    std::string bytes_;
    std::FILE* file_;
};

enum class Form { Int, Flag, Real, Date, DateOrNone, Text };

// What a read gave, as a reviewer would write it down; "error N" when it raised code N.
std::string read_as_text(KbxReader& reader, Form form, std::string_view key)
{
    try {
        switch (form) {
        case Form::Int: return std::to_string(reader.read_int(key));
        case Form::Flag: return reader.read_flag(key) ? "true" : "false";
        case Form::Real: {
            char text[64];
            std::snprintf(text, sizeof text, "%.6f", reader.read_real(key));
            return text;
        }
        case Form::Date:
        case Form::DateOrNone: {
            const CalcDate d = reader.read_date(key, form == Form::Date ? KbxReader::DateRule::Required
                                                                         : KbxReader::DateRule::MayBeNone);
            return std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year);
        }
        case Form::Text: return "[" + to_utf8(reader.read_text(key)) + "]";
        }
    } catch (const IO_Error& error) {
        return "error " + std::to_string(error.code());
    }
    return {};
}

struct LineCase {
    const char* name;
    std::string file;
    Form form;
    const char* key;
    const char* expected;
};

class KeyLines : public testing::TestWithParam<LineCase> {};

TEST_P(KeyLines, ReadAsScanfWould)
{
    const LineCase& c = GetParam();
    MemoryFile file(c.file);
    KbxReader reader(file.get(), KbxReader::summary_buffer);
    EXPECT_EQ(read_as_text(reader, c.form, c.key), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, KeyLines,
    testing::Values(
        LineCase{"IntPlain", "cond=3\n", Form::Int, "cond", "3"},
        LineCase{"IntNegative", "count_recs=-2\n", Form::Int, "count_recs", "-2"},
        LineCase{"IntPlusSignAndBlanks", "cond= +4\n", Form::Int, "cond", "4"},
        LineCase{"IntTrailingJunkIgnored", "cond=3xyz\n", Form::Int, "cond", "3"},
        LineCase{"IntNoLineFeedAtEnd", "cond=2", Form::Int, "cond", "2"},
        LineCase{"IntLimits", "cond=-2147483648\n", Form::Int, "cond", "-2147483648"},
        LineCase{"IntBeyond32Bits", "count_recs=4294967297\n", Form::Int, "count_recs", "error 2"},
        LineCase{"IntEmptyValue", "cond=\n", Form::Int, "cond", "error 2"},
        LineCase{"IntLetters", "cond=abc\n", Form::Int, "cond", "error 2"},
        LineCase{"KeyIsCaseSensitive", "Cond=3\n", Form::Int, "cond", "error 2"},
        LineCase{"BlankBeforeEquals", "cond =3\n", Form::Int, "cond", "error 2"},
        LineCase{"AnotherKey", "count_recs=3\n", Form::Int, "cond", "error 2"},
        LineCase{"EmptyFile", "", Form::Int, "cond", "error 2"},
        LineCase{"FlagOne", "nds_enable=1\n", Form::Flag, "nds_enable", "true"},
        LineCase{"FlagTwoIsFalse", "nds_enable=2\n", Form::Flag, "nds_enable", "false"},
        LineCase{"FlagMinusOneIsFalse", "nds_enable=-1\n", Form::Flag, "nds_enable", "false"},
        LineCase{"FlagNotANumber", "nds_enable=yes\n", Form::Flag, "nds_enable", "error 2"},
        LineCase{"RealAsWritten", "amount=-250.500000\n", Form::Real, "amount", "-250.500000"},
        LineCase{"RealWithoutPoint", "amount=18\n", Form::Real, "amount", "18.000000"},
        LineCase{"RealExponent", "amount=1.5e3\n", Form::Real, "amount", "1500.000000"},
        LineCase{"RealCommaStopsTheNumber", "amount=18,5\n", Form::Real, "amount", "18.000000"},
        LineCase{"RealStartingWithComma", "amount=,5\n", Form::Real, "amount", "error 2"},
        LineCase{"DatePlain", "date=15.3.2009\n", Form::Date, "date", "15.3.2009"},
        LineCase{"DateLeadingZeros", "date=05.03.2009\n", Form::Date, "date", "5.3.2009"},
        LineCase{"DateLastOfAll", "date=31.12.9999", Form::Date, "date", "31.12.9999"},
        LineCase{"DateNoneWhereRequired", "date=0.0.0\n", Form::Date, "date", "error 2"},
        LineCase{"DateNoneWhereAllowed", "doc_date=0.0.0\n", Form::DateOrNone, "doc_date", "0.0.0"},
        LineCase{"DateDayZeroOnly", "doc_date=0.3.2009\n", Form::DateOrNone, "doc_date", "error 2"},
        LineCase{"DateDay32", "date=32.1.2009\n", Form::Date, "date", "error 2"},
        LineCase{"DateMonth13", "end_date=1.13.2009\n", Form::DateOrNone, "end_date", "error 2"},
        LineCase{"DateYearZero", "date=1.1.0\n", Form::Date, "date", "error 2"},
        LineCase{"DateYear10000", "date=1.1.10000\n", Form::Date, "date", "error 2"},
        LineCase{"DateNegativeDay", "date=-1.1.2009\n", Form::Date, "date", "error 2"},
        LineCase{"DateWithSlashes", "date=15/3/2009\n", Form::Date, "date", "error 2"},
        LineCase{"DateWithoutYear", "date=15.3\n", Form::Date, "date", "error 2"},
        LineCase{"TextPlain", "doc_name=quittance\n", Form::Text, "doc_name", "[quittance]"},
        LineCase{"TextBlanksKept", "doc_rem= two  words \n", Form::Text, "doc_rem", "[ two  words ]"},
        LineCase{"TextRussian", "doc_name=счет-фактура\n", Form::Text, "doc_name", "[счет-фактура]"},
        LineCase{"TextEmpty", "doc_rem=\n", Form::Text, "doc_rem", "[]"},
        LineCase{"TextOtherKeyIsEmpty", "note\n", Form::Text, "doc_rem", "[]"},
        LineCase{"TextAtEndWithoutLineFeed", "doc_rem=paid", Form::Text, "doc_rem", "[paid]"},
        LineCase{"TextStopsAfterEquals", "doc_rem=", Form::Text, "doc_rem", "error 2"},
        LineCase{"TextStopsInsideKey", "doc_r", Form::Text, "doc_rem", "error 2"},
        LineCase{"TextEmptyFile", "", Form::Text, "doc_rem", "error 2"},
        LineCase{"CarriageReturnBeforeLineFeed", "cond=3\r\n", Form::Int, "cond", "3"},
        LineCase{"CarriageReturnEndsText", "doc_name=act\r\n", Form::Text, "doc_name", "[act]"},
        LineCase{"CarriageReturnAtEndOfFile", "doc_name=act\r", Form::Text, "doc_name", "[act]"},
        LineCase{"CarriageReturnInsideTextKept", "doc_name=a\rb\n", Form::Text, "doc_name", "[a\rb]"}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

struct HeaderCase {
    const char* name;
    std::string file;
    int expected;
};

class Header : public testing::TestWithParam<HeaderCase> {};

TEST_P(Header, VersionThenIdentification)
{
    const HeaderCase& c = GetParam();
    MemoryFile file(c.file);
    KbxReader reader(file.get(), KbxReader::small_buffer);
    int code = 0;
    try {
        reader.read_version();
        reader.read_id("id_calc=DaysCalc");
    } catch (const IO_Error& error) {
        code = error.code();
    }
    EXPECT_EQ(code, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Header,
    testing::Values(HeaderCase{"Plain", "ver=1\nid_calc=DaysCalc\n", 0},
                    HeaderCase{"WindowsLineEnds", "ver=1\r\nid_calc=DaysCalc\r\n", 0},
                    HeaderCase{"ByteOrderMark", "\xEF\xBB\xBFver=1\nid_calc=DaysCalc\n", 0},
                    HeaderCase{"Version2", "ver=2\nid_calc=DaysCalc\n", 3},
                    HeaderCase{"Version0", "ver=0\n", 3},
                    HeaderCase{"VersionNotANumber", "ver=one\nid_calc=DaysCalc\n", 2},
                    HeaderCase{"NoVersionLine", "id_calc=DaysCalc\n", 2},
                    HeaderCase{"EmptyFile", "", 2},
                    HeaderCase{"OtherKind", "ver=1\nid_calc=SimpleCalc\n", 5},
                    HeaderCase{"IdentificationWithoutLineFeed", "ver=1\nid_calc=DaysCalc", 5},
                    HeaderCase{"IdentificationWithBlank", "ver=1\nid_calc=DaysCalc \n", 5},
                    HeaderCase{"OnlyVersion", "ver=1\n", 5}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

// At the end of the file no new line comes: the last one is matched again, so a text key after
// it reads empty and a second number key reads the same number.
TEST(KbxReaderEnd, LastLineIsMatchedAgain)
{
    MemoryFile file("cond=3");
    KbxReader reader(file.get(), KbxReader::small_buffer);
    EXPECT_EQ(reader.read_int("cond"), 3);
    EXPECT_EQ(reader.read_int("cond"), 3);
    EXPECT_EQ(reader.read_text("doc_rem"), L"");
    EXPECT_THROW(reader.read_int("denom_days"), IO_Error);
}

// A line longer than the buffer is split: its remainder is read as the next line. A text keeps at
// most 1023 bytes even when the line holds more.
TEST(KbxReaderLongLines, SplitAtTheBufferAndTextCut)
{
    const std::string long_value(300, 'a');
    MemoryFile small_file("doc_name=" + long_value + "\ncond=1\n");
    KbxReader small(small_file.get(), KbxReader::small_buffer);
    EXPECT_EQ(small.read_text("doc_name"), std::wstring(KbxReader::small_buffer - 1 - 9, L'a'));
    EXPECT_THROW(small.read_int("cond"), IO_Error) << "the rest of the long line comes next";

    const std::string longer_value(1100, 'b');
    MemoryFile summary_file("doc_name=" + longer_value + "\ncond=1\n");
    KbxReader summary(summary_file.get(), KbxReader::summary_buffer);
    EXPECT_EQ(summary.read_text("doc_name"), std::wstring(KbxReader::max_text_bytes, L'b'));
    EXPECT_EQ(summary.read_int("cond"), 1);
}

} // namespace

namespace {

// The file is read a block of 64 KiB at a time. Lines of every length, with line feeds, carriage
// returns before them and alone, and a line longer than the buffer, are shifted across a block's
// end one byte at a time; every line must read as if the file were read a character at a time.
TEST(KbxReaderBlocks, LinesAcrossTheBlockEndReadWhole)
{
    constexpr std::size_t kBlock = 64 * 1024;
    const std::string tail = "doc_rem=a\r\r\ndoc_rem=b\rc\ndoc_rem=" + std::string(250, 'd') + "\r\ndoc_rem=e\r";
    for (std::size_t shift = 0; shift < 40; ++shift) {
        std::string bytes = "doc_rem=" + std::string(kBlock - 20 + shift, 'x') + "\n" + tail;
        MemoryFile file(bytes);
        KbxReader reader(file.get(), KbxReader::small_buffer);
        reader.skip_line(); // the first 199 bytes of the long line
        for (std::size_t rest = kBlock - 20 + shift + 9 - 199; rest > 199; rest -= 199) reader.skip_line();
        reader.skip_line(); // what is left of it, with its line feed
        EXPECT_EQ(reader.read_text("doc_rem"), L"a\r") << "shift " << shift;
        EXPECT_EQ(reader.read_text("doc_rem"), L"b\rc") << "shift " << shift;
        EXPECT_EQ(reader.read_text("doc_rem"), std::wstring(199 - 8, L'd')) << "shift " << shift;
        reader.skip_line(); // the rest of the d's and the line's end
        EXPECT_EQ(reader.read_text("doc_rem"), L"e") << "a carriage return at the file's end ends the line";
    }
}

} // namespace
