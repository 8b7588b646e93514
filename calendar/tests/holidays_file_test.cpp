#include "calendar/holidays_file.h"

#include "calendar/tests/data_file_fixture.h"
#include "texts/localization.h"
#include "settings/registry_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::string utf16le(const std::string& ascii, bool with_mark = true) {
    std::string bytes = with_mark ? "\xFF\xFE" : "";
    for (const char c : ascii) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

std::string utf16be(const std::string& ascii) {
    std::string bytes = "\xFE\xFF";
    for (const char c : ascii) {
        bytes.push_back('\0');
        bytes.push_back(c);
    }
    return bytes;
}

std::string entries_text(const std::vector<HolidayEntry>& list) {
    std::string text;
    for (const HolidayEntry& e : list)
        text += std::to_string(e.day) + "." + std::to_string(e.month) + "." + std::to_string(e.first_year) + "-" +
                std::to_string(e.last_year) + " ";
    return text;
}

const std::string kExample = "ver=1\n[holidays]\n1.1.1990-2100\n8.3.1990-2100\n[workdays]\n10.1.2009-2009\n";

class HolidaysFile : public DataFileFixture {
protected:
    void TearDown() override {
        set_current_language(0);
        DataFileFixture::TearDown();
    }

    // The engine shows nothing, whatever the file held: telling the user is the program's part.
    void expect_nothing_shown(const std::string& name) {
        EXPECT_TRUE(test_hooks::message_box_calls().empty()) << name;
    }
};

TEST_F(HolidaysFile, ReadsEveryEncodingAndLineEndAlike) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string crlf;
    for (const char c : kExample)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const Case cases[] = {
        {"8-bit text", kExample},
        {"8-bit text with CR LF", crlf},
        {"UTF-16 with its mark", utf16le(kExample)},
        {"UTF-16 with CR LF", utf16le(crlf)},
        {"no line feed after the last entry", kExample.substr(0, kExample.size() - 1)},
        {"spaces before the numbers, text after the entry",
         "ver= 1\n[holidays] general\n 1. 1. 1990- 2100 New Year\n8.3.1990-2100\n[workdays]\n10.1.2009-2009\n"},
        {"a second workdays line changes nothing",
         "ver=1\n[holidays]\n1.1.1990-2100\n8.3.1990-2100\n[workdays]\n[workdays]\n10.1.2009-2009\n"},
    };
    for (const Case& c : cases) {
        Calcs calcs;
        test_hooks::answer_message_boxes(1);
        EXPECT_EQ(calcs.read_holidays_file(write_file("holidays.txt", c.bytes)), HolidaysLoaded) << c.name;
        EXPECT_EQ(entries_text(calcs.holidays()), "1.1.1990-2100 8.3.1990-2100 ") << c.name;
        EXPECT_EQ(entries_text(calcs.working_days()), "10.1.2009-2009 ") << c.name;
        expect_nothing_shown(c.name);
    }
}

// A faulty file is answered with its fault; the entries before the faulty line stay.
TEST_F(HolidaysFile, FaultsAreAnsweredWithTheirKind) {
    struct Case {
        const char* name;
        std::string bytes;
        HolidaysFileResult message;
        const char* holidays;
        const char* working_days;
    };
    const std::string head = "ver=1\n[holidays]\n1.1.1990-2100\n";
    const std::string long_line = "2.1.1990-2100" + std::string(100, ' ') + "\n";
    const std::string line_of_98 = "2.1.1990-2100" + std::string(85, ' ');
    const Case cases[] = {
        {"an empty file", "", HolidaysWrongFormat, "", ""},
        {"only the mark of UTF-16", "\xFF\xFE", HolidaysWrongFormat, "", ""},
        {"a UTF-8 mark", "\xEF\xBB\xBF" + kExample, HolidaysWrongFormat, "", ""},
        {"UTF-16 big-endian", utf16be(kExample), HolidaysWrongFormat, "", ""},
        {"UTF-16 without its mark", utf16le(kExample, false), HolidaysWrongFormat, "", ""},
        {"version 2", "ver=2\n[holidays]\n1.1.1990-2100\n", HolidaysWrongVersion, "", ""},
        {"a huge version is not 1", "ver=4294967297\n[holidays]\n", HolidaysWrongVersion, "", ""},
        {"no version line", "[holidays]\n1.1.1990-2100\n", HolidaysWrongFormat, "", ""},
        {"a space before the version", " ver=1\n[holidays]\n", HolidaysWrongFormat, "", ""},
        {"only the version line", "ver=1\n", HolidaysWrongFormat, "", ""},
        {"a wrong section name", "ver=1\n[holiday]\n1.1.1990-2100\n", HolidaysWrongFormat, "", ""},
        {"a blank line at the end", head + "\n", HolidaysWrongFormat, "1.1.1990-2100 ", ""},
        {"a blank CR LF line at the end", head + "\r\n", HolidaysWrongFormat, "1.1.1990-2100 ", ""},
        {"a second holidays line", head + "[holidays]\n", HolidaysWrongFormat, "1.1.1990-2100 ", ""},
        {"a remark", head + "; New Year\n", HolidaysWrongFormat, "1.1.1990-2100 ", ""},
        {"three numbers", head + "8.3.1990\n", HolidaysWrongFormat, "1.1.1990-2100 ", ""},
        {"a space before the hyphen", head + "8.3.1990 -2100\n", HolidaysWrongFormat, "1.1.1990-2100 ", ""},
        {"a slash for a full stop", head + "8/3.1990-2100\n", HolidaysWrongFormat, "1.1.1990-2100 ", ""},
        {"a line longer than a read", head + long_line, HolidaysWrongFormat, "1.1.1990-2100 2.1.1990-2100 ", ""},
        {"a line of 98 characters with CR LF fits one read", head + line_of_98 + "\r\n" + "3.1.1990-2100\n",
         HolidaysLoaded, "1.1.1990-2100 2.1.1990-2100 3.1.1990-2100 ", ""},
        {"a line of 99 characters leaves an empty piece", head + line_of_98 + " \n", HolidaysWrongFormat,
         "1.1.1990-2100 2.1.1990-2100 ", ""},
        {"a working day of two years", head + "[workdays]\n3.1.2009-2009\n10.1.2009-2010\n11.1.2009-2009\n",
         HolidaysWorkdayYears, "1.1.1990-2100 ", "3.1.2009-2009 "},
        {"a NUL inside an entry", head + std::string("8.\0" "3.1990-2100\n", 15), HolidaysWrongFormat,
         "1.1.1990-2100 ", ""},
        {"non-ASCII text", head + "8.3.1990\xE2\x80\x93" "2100\n", HolidaysWrongFormat, "1.1.1990-2100 ", ""},
        {"a lone byte after UTF-16 text", utf16le(head) + "8", HolidaysLoaded, "1.1.1990-2100 ", ""},
        // Odd dates are kept as written; the day count decides what they mark.
        {"odd dates", head + "31.2.2009-2009\n1.13.2009-2009\n-5.0.2009-2008\n+7.1.2009-2009\n", HolidaysLoaded,
         "1.1.1990-2100 31.2.2009-2009 1.13.2009-2009 -5.0.2009-2008 7.1.2009-2009 ", ""},
        {"numbers beyond 16 bits are cut to the range", head + "99999.1.-99999-2009\n", HolidaysLoaded,
         "1.1.1990-2100 32767.1.-32768-2009 ", ""},
    };
    for (const Case& c : cases) {
        Calcs calcs;
        calcs.read_holidays_file(write_file("holidays.txt", kExample));
        test_hooks::answer_message_boxes(1);
        EXPECT_EQ(calcs.read_holidays_file(write_file("holidays.txt", c.bytes)), c.message) << c.name;
        EXPECT_EQ(entries_text(calcs.holidays()), c.holidays) << c.name;
        EXPECT_EQ(entries_text(calcs.working_days()), c.working_days) << c.name;
        expect_nothing_shown(c.name);
    }
}

TEST_F(HolidaysFile, MissingFileKeepsThePreviousCalendar) {
    Calcs calcs;
    calcs.read_holidays_file(write_file("holidays.txt", kExample));
    test_hooks::answer_message_boxes(1);
    EXPECT_EQ(calcs.read_holidays_file(path_of("missing.txt")), HolidaysCannotOpen);
    EXPECT_EQ(entries_text(calcs.holidays()), "1.1.1990-2100 8.3.1990-2100 ");
    EXPECT_EQ(entries_text(calcs.working_days()), "10.1.2009-2009 ");
    expect_nothing_shown("missing");
}

// A file that opens but cannot be read gives the read error, not a format error; a folder where
// the file should be cannot be opened at all.
TEST_F(HolidaysFile, ReadErrorIsReported) {
    // The process's own memory opens as a file, but reading it from its start fails.
    Calcs calcs;
    EXPECT_EQ(calcs.read_holidays_file(L"/proc/self/mem"), HolidaysReadError);
    expect_nothing_shown("unreadable file");
}

TEST_F(HolidaysFile, FolderInItsPlaceCannotBeOpened) {
    write_file("holidays.txt", "ver=1\n[holidays]\n1.1.1990-2100\n");
    Calcs calcs;
    calcs.load_holidays();
    std::filesystem::remove(folder_ / "holidays.txt");
    std::filesystem::create_directory(folder_ / "holidays.txt");
    EXPECT_EQ(calcs.read_holidays_file(path_of("holidays.txt")), HolidaysCannotOpen);
    expect_nothing_shown("folder");
    EXPECT_EQ(calcs.holidays().size(), 1u) << "the previous load stays in effect";
}

// Each fault names the message that tells it, in the running language.
TEST_F(HolidaysFile, EachFaultNamesItsMessage) {
    const struct {
        HolidaysFileResult result;
        const wchar_t* english;
    } cases[] = {
        {HolidaysCannotOpen, L"Can't open holidays file"},
        {HolidaysWrongFormat, L"Holidays file has wrong format"},
        {HolidaysWrongVersion, L"Wrong version holidays file format"},
        {HolidaysReadError, L"Can't read holidays file"},
        {HolidaysWorkdayYears, L"In section 'workdays' every work day mast have only one year"},
        {HolidaysLoadError, L"Calcs::load_holidays error"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(message_text(holidays_message(c.result)), c.english) << c.english;
    set_current_language(1);
    Calcs calcs;
    const HolidaysFileResult missing = calcs.read_holidays_file(path_of("missing.txt"));
    EXPECT_STREQ(message_text(holidays_message(missing)), L"Не могу открыть файл праздников");
    EXPECT_STREQ(message_text(Message::Error), L"Ошибка");
}

// The law setting chooses the file beside the executable; switching back and forth leaves no entry
// of the other file behind.
TEST_F(HolidaysFile, LawSettingChoosesTheFile) {
    write_file("holidays.txt", "ver=1\n[holidays]\n1.1.1990-2100\n");
    write_file("holidays_ru.txt", "ver=1\n[holidays]\n1.1.1990-2100\n7.1.1990-2100\n[workdays]\n10.1.2009-2009\n");
    const struct {
        int law;
        const char* holidays;
        const char* working_days;
    } cases[] = {
        {1, "1.1.1990-2100 7.1.1990-2100 ", "10.1.2009-2009 "},
        {0, "1.1.1990-2100 ", ""},
        {1, "1.1.1990-2100 7.1.1990-2100 ", "10.1.2009-2009 "},
        {3, "1.1.1990-2100 ", ""},
    };
    Calcs calcs;
    for (const auto& c : cases) {
        ASSERT_TRUE(reg_set_dword(HKEY_CURRENT_USER, L"Software\\Brenmar\\Velk", L"RussianLaw", c.law));
        calcs.load_holidays();
        EXPECT_EQ(entries_text(calcs.holidays()), c.holidays) << "RussianLaw " << c.law;
        EXPECT_EQ(entries_text(calcs.working_days()), c.working_days) << "RussianLaw " << c.law;
    }
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(holidays_file_path(true), path_of("holidays_ru.txt"));
    EXPECT_EQ(holidays_file_path(false), path_of("holidays.txt"));
}

TEST_F(HolidaysFile, NoLawSettingMeansTheGeneralFile) {
    write_file("holidays.txt", "ver=1\n[holidays]\n1.1.1990-2100\n");
    Calcs calcs;
    calcs.load_holidays();
    EXPECT_EQ(entries_text(calcs.holidays()), "1.1.1990-2100 ");
    EXPECT_TRUE(messages().empty());
}

} // namespace
