// A read that fails part way through a data file or a calculation file (a removed card, a bad
// sector) is reported as the read error it is: never as a file loaded whole, never as a file of
// the wrong format. The reads fail on purpose, at every byte after the first line.
#include "calendar/calcs.h"
#include "calendar/holidays_file.h"
#include "calculators/simple_calc.h"
#include "files/calc_files.h"
#include "platform/base/test_hooks.h"
#include "rates/days_calc.h"
#include "rates/rate_tables.h"
#include "texts/localization.h"
#include "summary/complex_calc.h"
#include "tests/reliability/fault_support.h"
#include "tests/reliability/io_fault_hooks.h"

#include <functional>

namespace {

using reliability::TempFolder;

class ReadFaults : public testing::Test {
protected:
    void SetUp() override
    {
        test_hooks::set_registry_file((folder_ / "registry.reg").string());
        set_current_language(0);
    }
    void TearDown() override
    {
        io_faults::stop_failing_reads();
        test_hooks::stop_answering_message_boxes();
        test_hooks::set_registry_file("");
    }

    // The file's bytes, written into the folder; the byte after its first line feed.
    std::string put(const std::string& name, const std::string& bytes)
    {
        const std::string path = (folder_ / name).string();
        reliability::put_file(path, bytes);
        return path;
    }
    static std::size_t after_first_line(const std::string& bytes) { return bytes.find('\n') + 1; }

    TempFolder folder_;
};

constexpr std::string_view kHolidays = "ver=1\n[holidays]\n1.1.1990-2100\n7.1.1990-2100\n[workdays]\n10.1.2009-2009\n";

TEST_F(ReadFaults, AHolidaysFileThatFailsAfterItsFirstLineCannotBeRead)
{
    const std::string bytes(kHolidays);
    const std::string path = put("holidays.txt", bytes);
    for (std::size_t good = after_first_line(bytes); good < bytes.size(); ++good) {
        SCOPED_TRACE("reads fail after byte " + std::to_string(good));
        io_faults::fail_reads_after(path, good);
        test_hooks::answer_message_boxes(1);
        Calcs calcs;

        EXPECT_EQ(calcs.read_holidays_file(std::wstring(path.begin(), path.end())), HolidaysReadError);
        EXPECT_TRUE(test_hooks::message_box_calls().empty());
        test_hooks::stop_answering_message_boxes();
    }
    io_faults::stop_failing_reads();
    Calcs calcs;
    EXPECT_EQ(calcs.read_holidays_file(std::wstring(path.begin(), path.end())), HolidaysLoaded) << "the file itself is sound";
}

std::string golden(const char* name) { return reliability::file_bytes(std::filesystem::path(TALLIMO_FILES_TEST_DATA) / name); }

struct ReaderCase {
    const char* name;
    const char* file;
    std::function<IO_Error::ErrorCode(const std::wstring& path)> read;
};

TEST_F(ReadFaults, EveryCalculationReaderReportsAFailedReadAsAnIoError)
{
    const RateTables rates;
    const ReaderCase cases[] = {
        {"summary", "summary_two_records.kbx",
         [&rates](const std::wstring& path) {
             ComplexCalc calc;
             return read_complex_calc(path, calc, rates);
         }},
        {"simple", "simple.kbx",
         [](const std::wstring& path) {
             SimpleCalc calc;
             return read_simple_calc(path, calc);
         }},
        {"days", "days.kbx",
         [](const std::wstring& path) {
             DaysCalc calc;
             return read_days_calc(path, calc);
         }},
        {"open, offered to each reader", "days.kbx",
         [&rates](const std::wstring& path) {
             ComplexCalc summary;
             SimpleCalc simple;
             DaysCalc days;
             return open_calc_file(path, summary, simple, days, rates).code;
         }},
    };
    for (const ReaderCase& c : cases) {
        const std::string bytes = golden(c.file);
        const std::string path = put("calc.kbx", bytes);
        const std::wstring wide(path.begin(), path.end());
        io_faults::stop_failing_reads();
        ASSERT_EQ(c.read(wide), IO_Error::Success) << c.name << ": the file itself is sound";
        for (std::size_t good = after_first_line(bytes); good < bytes.size(); ++good) {
            io_faults::fail_reads_after(path, good);
            EXPECT_EQ(c.read(wide), IO_Error::IoError) << c.name << ", reads failing after byte " << good;
        }
    }
}

} // namespace
