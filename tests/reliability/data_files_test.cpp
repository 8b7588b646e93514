// The data files beside the program when they are missing, empty, binary garbage, a folder or
// hundreds of megabytes: the holidays loader says what is wrong and keeps what it read, the rates
// loader falls back silently, and neither holds more than a line of the file in memory.
#include "calendar/calcs.h"
#include "calendar/holidays_file.h"
#include "calendar/tests/data_file_fixture.h"
#include "files/calc_files.h"
#include "files/kbx_reader.h"
#include "rates/rate_tables.h"
#include "texts/localization.h"
#include "summary/complex_calc.h"
#include "tests/reliability/fault_support.h"

#include <cstdio>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHolidays = "ver=1\n[holidays]\n1.1.1990-2100\n8.3.1990-2100\n[workdays]\n10.1.2009-2009\n";

// Bytes without a line feed, a comma or anything a header could begin with: nothing in them
// can be read as a line of either file.
std::string garbage(std::size_t size)
{
    std::string bytes(size, '\0');
    unsigned state = 2024;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(0x80 | (state >> 16));
    }
    return bytes;
}

std::string utf16le(std::string_view ascii)
{
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

enum class Place { File, Folder, Missing };

struct DataFile {
    const char* name;
    Place place;
    std::string bytes;
};

class DataFiles : public DataFileFixture {
protected:
    void SetUp() override
    {
        DataFileFixture::SetUp();
        set_current_language(0);
    }

    void put(const char* file_name, const DataFile& file)
    {
        const fs::path path = folder_ / file_name;
        fs::remove_all(path);
        if (file.place == Place::File) write_file(file_name, file.bytes);
        if (file.place == Place::Folder) fs::create_directory(path);
    }
};

// Each damaged file gives its message, once, and the lists hold what the file gave before its
// fault; a file that cannot be opened leaves the previous load in effect.
TEST_F(DataFiles, HolidaysLoaderNamesTheFaultAndKeepsWhatItRead)
{
    struct Case {
        DataFile file;
        HolidaysFileResult message;
        std::size_t holidays;
        std::size_t working_days;
    };
    const Case cases[] = {
        {{"missing", Place::Missing, ""}, HolidaysCannotOpen, 2, 1},
        {{"a folder in its place", Place::Folder, ""}, HolidaysCannotOpen, 2, 1},
        {{"empty", Place::File, ""}, HolidaysWrongFormat, 0, 0},
        {{"binary garbage", Place::File, garbage(4096)}, HolidaysWrongFormat, 0, 0},
        {{"UTF-16 garbage after the mark", Place::File, "\xFF\xFE" + garbage(4097)}, HolidaysWrongFormat, 0, 0},
        {{"NUL bytes", Place::File, std::string(4096, '\0')}, HolidaysWrongFormat, 0, 0},
        {{"good lines, then garbage", Place::File, "ver=1\n[holidays]\n1.1.1990-2100\n" + garbage(500)},
         HolidaysWrongFormat, 1, 0},
        {{"good lines in UTF-16, cut inside a character", Place::File, utf16le(kHolidays).substr(0, 2 + 2 * 31 + 1)}, HolidaysLoaded, 1, 0},
    };
    for (const Case& c : cases) {
        Calcs calcs;
        write_file("holidays.txt", std::string(kHolidays));
        calcs.load_holidays();
        put("holidays.txt", c.file);
        test_hooks::answer_message_boxes(1);
        EXPECT_EQ(calcs.load_holidays(), c.message) << c.file.name;
        EXPECT_TRUE(messages().empty()) << c.file.name;
        EXPECT_EQ(calcs.holidays().size(), c.holidays) << c.file.name;
        EXPECT_EQ(calcs.working_days().size(), c.working_days) << c.file.name;
    }
}

// The rates loader never says anything: a file it cannot open (a folder cannot be opened either)
// gives the built-in lists, one without sections gives empty lists (whose consumers take the
// built-in first values).
TEST_F(DataFiles, RatesLoaderFallsBackSilently)
{
    using Rates = std::vector<double>;
    struct Case {
        DataFile file;
        Rates cbr, nds;
    };
    const Case cases[] = {
        {{"missing", Place::Missing, ""}, {12.0}, {18.0}},
        {{"a folder in its place", Place::Folder, ""}, {12.0}, {18.0}},
        {{"empty", Place::File, ""}, {}, {}},
        {{"binary garbage", Place::File, garbage(4096)}, {}, {}},
        {{"saved as UTF-16", Place::File, utf16le("[cbr]\n13,12\n[nds]\n18\n")}, {}, {}},
        {{"garbage before the sections", Place::File, garbage(1000) + "\n[cbr]\n13\n[nds]\n18\n"}, {13.0}, {18.0}},
    };
    for (const Case& c : cases) {
        put("rate.txt", c.file);
        test_hooks::answer_message_boxes(1);
        RateTables rates;
        rates.load_rates();
        EXPECT_EQ(rates.refinancing_rates, c.cbr) << c.file.name;
        EXPECT_EQ(rates.vat_rates, c.nds) << c.file.name;
        EXPECT_TRUE(messages().empty()) << c.file.name;
    }
}

// A file of this size read whole into memory would show in the peak at once.
constexpr std::size_t kHugeSize = 256u << 20;
constexpr long kMemoryBoundKiB = 64 * 1024;

// Writes `head`, then `fill` repeated to the huge size, then `tail`, without holding the file.
void write_huge(const fs::path& path, std::string_view head, const std::string& fill, std::string_view tail)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(head.data(), 1, head.size(), out);
    for (std::size_t written = 0; written < kHugeSize; written += fill.size()) std::fwrite(fill.data(), 1, fill.size(), out);
    std::fwrite(tail.data(), 1, tail.size(), out);
    ASSERT_EQ(std::fclose(out), 0);
}

long peak_kib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct HugeCase {
    const char* name;
    const char* file_name;
    std::string head;
    std::string fill;
    std::string tail;
    // Loads the file in the child and answers whether the outcome was the expected one.
    std::function<bool(const std::wstring& path)> load;
};

// The holidays loader finds its file beside the executable, as the program does.
bool holidays_outcome(std::size_t entries)
{
    Calcs calcs;
    test_hooks::answer_message_boxes(1);
    return calcs.load_holidays() == HolidaysWrongFormat && test_hooks::message_box_calls().empty() &&
           calcs.holidays().size() == entries;
}

const std::string kMiB = garbage(1 << 20);

const HugeCase kHuge[] = {
    {"holidays_file_of_garbage", "holidays.txt", "", kMiB, "", [](const std::wstring&) { return holidays_outcome(0); }},
    {"holidays_file_with_a_huge_line", "holidays.txt", "ver=1\n[holidays]\n1.1.1990-2100\n8.3.1990-2100\n",
     std::string(1 << 20, '7'), "\n", [](const std::wstring&) { return holidays_outcome(2); }},
    {"rates_file_of_garbage_lines", "rate.txt", "", kMiB.substr(0, (1 << 20) - 1) + "\n", "[cbr]\n13\n",
     [](const std::wstring&) {
         RateTables rates;
         rates.load_rates();
         return rates.refinancing_rates == std::vector<double>{13.0} && rates.vat_rates.empty();
     }},
    {"rates_values_line_without_a_line_feed", "rate.txt", "[nds]\n18\n[cbr]\n", std::string(1 << 20, '1') + ",", "",
     [](const std::wstring&) {
         RateTables rates;
         rates.load_rates();
         // Only the first piece of the line is a values line; the rest are lines of no section.
         return rates.refinancing_rates.empty() && rates.vat_rates == std::vector<double>{18.0};
     }},
    {"summary_file_with_a_huge_note", "debt.kbx",
     "ver=1\nid_calc=ComplexCalc\nnds_enable=0\nnds_percent=18.000000\ncalc_Saturday=1\ncond=0\nend_date=0.0.0\n"
     "count_recs=2\ndate=15.3.2009\nid_percent=0\nymd_percent=13.000000\ndenom_days=365\namount=100.000000\n"
     "doc_name=\ndoc_number=\ndoc_date=0.0.0\ndoc_rem=\ndate=16.3.2009\nid_percent=0\nymd_percent=13.000000\n"
     "denom_days=365\namount=100.000000\ndoc_name=\ndoc_number=\ndoc_date=0.0.0\ndoc_rem=",
     std::string(1 << 20, 'x'), "\n", [](const std::wstring& path) {
         ComplexCalc calc;
         const RateTables rates;
         // The note is the last line the reader needs: the calculation opens with the note cut.
         return read_complex_calc(path, calc, rates) == IO_Error::Success && calc.records.size() == 2 &&
                calc.records[1].doc_rem.size() == KbxReader::max_text_bytes;
     }},
};

void PrintTo(const HugeCase& c, std::ostream* out) { *out << c.name; }

class HugeDataFiles : public DataFiles, public ::testing::WithParamInterface<HugeCase> {};

// Memory is bounded by the peak a child process reaches while it loads, not by time.
TEST_P(HugeDataFiles, LoadsInBoundedMemory)
{
    const HugeCase& c = GetParam();
    const fs::path path = folder_ / c.file_name;
    write_huge(path, c.head, c.fill, c.tail);
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    const int outcome = reliability::run_in_child({}, [&] {
        const long before = peak_kib();
        const bool as_expected = c.load(path.wstring());
        const long growth = peak_kib() - before;
        (void)!write(pipe_ends[1], &growth, sizeof growth);
        return as_expected ? 0 : 1;
    });
    long growth = -1;
    close(pipe_ends[1]);
    (void)!read(pipe_ends[0], &growth, sizeof growth);
    close(pipe_ends[0]);
    fs::remove(path);
    RecordProperty("peak_growth_kib", static_cast<int>(growth));

    EXPECT_EQ(outcome, 0) << "the load did not end as expected";
    EXPECT_GE(growth, 0);
    EXPECT_LT(growth, kMemoryBoundKiB) << "peak memory grew by " << growth << " KiB over a " << (kHugeSize >> 20)
                                       << " MiB file";
}

INSTANTIATE_TEST_SUITE_P(Files, HugeDataFiles, ::testing::ValuesIn(kHuge), [](const auto& info) { return info.param.name; });

} // namespace
