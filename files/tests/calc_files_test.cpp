// The three kinds of calculation file as the panes save and open them: golden files, the defects a
// hand-edited or damaged file can have, and what a failed read leaves behind.
#include "files/calc_files.h"

#include "calculators/simple_calc.h"
#include "calendar/calcs.h"
#include "files/tests/kbx_test_support.h"
#include "platform/base/test_hooks.h"
#include "platform/base/tests/fixed_clock.h"
#include "platform/base/text_convert.h"
#include "rates/days_calc.h"
#include "rates/rate_tables.h"
#include "summary/complex_calc.h"
#include "summary/summary_calc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// A date as the file writes it, for comparing.
std::string text(const CalcDate& d)
{
    return std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year);
}

CalcDate date(int day, int month, int year)
{
    return CalcDate{std::int16_t(day), std::int16_t(month), std::int16_t(year)};
}

// The lines of a file, each with its line feed, so that a test can change one of them.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t stop = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, stop - start));
        start = stop;
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line;
    return text;
}

// Every test runs on a fixed clock and rate lists of its own, in a folder of its own.
class CalcFiles : public testing::Test {
protected:
    CalcFiles()
    {
        fix_clock_at(2010, 6, 15);
        rates.refinancing_rates = {7.75, 8.0};
        rates.vat_rates = {18.0, 10.0};
    }
    ~CalcFiles() override { test_hooks::clear_system_time(); }

    // A summary calculation holding one record and settings unlike the defaults, so that a
    // reset is seen.
    ComplexCalc filled_summary() const
    {
        ComplexCalc calc;
        calc.settings = CalcSettings{true, 10.0, false, WorkingDays};
        calc.end_date = date(1, 1, 2001);
        DebtRecord record;
        record.date = date(5, 5, 2000);
        record.amount = 1.0;
        calc.records.append(record);
        return calc;
    }

    KbxTempFolder folder;
    RateTables rates;
};

// The two-record calculation as the summary pane holds it: Russian document texts, VAT included,
// working days, an end date, a payment without document.
ComplexCalc two_record_summary()
{
    ComplexCalc calc;
    calc.settings = CalcSettings{true, 18.0, false, WorkingDays};
    calc.end_date = date(31, 12, 2009);
    DebtRecord delivery;
    delivery.date = date(1, 2, 2009);
    delivery.ymd_percent = 13.0;
    delivery.amount = 10000.0;
    delivery.doc_name = L"счет-фактура";
    delivery.doc_number = L"17/2";
    delivery.doc_date = date(28, 1, 2009);
    delivery.doc_rem = L"поставка по договору № 5";
    calc.records.append(delivery);
    DebtRecord payment;
    payment.date = date(15, 3, 2009);
    payment.id_percent = 1;
    payment.ymd_percent = 1.5;
    payment.denom_days = 30;
    payment.amount = -2500.25;
    payment.doc_name = L"quittance";
    calc.records.append(payment);
    return calc;
}

void expect_same_records(const Records& read, const Records& expected)
{
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        EXPECT_EQ(text(read[i].date), text(expected[i].date));
        EXPECT_EQ(read[i].id_percent, expected[i].id_percent);
        EXPECT_EQ(read[i].ymd_percent, expected[i].ymd_percent);
        EXPECT_EQ(read[i].denom_days, expected[i].denom_days);
        EXPECT_EQ(read[i].amount, expected[i].amount);
        EXPECT_EQ(read[i].doc_name, expected[i].doc_name);
        EXPECT_EQ(read[i].doc_number, expected[i].doc_number);
        EXPECT_EQ(text(read[i].doc_date), text(expected[i].doc_date));
        EXPECT_EQ(read[i].doc_rem, expected[i].doc_rem);
    }
}

TEST_F(CalcFiles, TwoRecordSummaryWritesItsGoldenFileAndReadsBackWithTheSameResults)
{
    ComplexCalc saved = two_record_summary();
    const std::wstring path = folder.wide("two.kbx");
    ASSERT_EQ(write_complex_calc(path, saved), IO_Error::Success);
    const std::string written = file_bytes(folder.file("two.kbx"));
    EXPECT_EQ(written, golden("summary_two_records.kbx"));
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 26);

    ComplexCalc opened;
    ASSERT_EQ(read_complex_calc(path, opened, rates), IO_Error::Success);
    EXPECT_TRUE(opened.settings.nds_enable);
    EXPECT_EQ(opened.settings.nds_percent, 18.0);
    EXPECT_FALSE(opened.settings.calc_Saturday);
    EXPECT_EQ(opened.settings.cond, WorkingDays);
    EXPECT_EQ(text(opened.end_date), "31.12.2009");
    expect_same_records(opened.records, saved.records);

    const Calcs calcs;
    auto totals = [&](ComplexCalc& calc) {
        return compute_summary(calc.records, calc.settings.effective_nds_percent(), calc.settings.cond,
                               calc.settings.calc_Saturday, calc.has_end_date(), calc.end_date, calcs);
    };
    const SummaryTotals before = totals(saved);
    const SummaryTotals after = totals(opened);
    EXPECT_EQ(after.total_interest, before.total_interest);
    EXPECT_EQ(after.total_debt, before.total_debt);
}

TEST_F(CalcFiles, ExampleFileOpensAsOnePaymentWithoutEndDate)
{
    const std::wstring path = folder.put("example.kbx", golden("summary_example.kbx"));
    ComplexCalc calc = filled_summary();
    ASSERT_EQ(read_complex_calc(path, calc, rates), IO_Error::Success);
    EXPECT_FALSE(calc.settings.nds_enable);
    EXPECT_EQ(calc.settings.nds_percent, 18.0);
    EXPECT_TRUE(calc.settings.calc_Saturday);
    EXPECT_EQ(calc.settings.cond, CalendarDays);
    EXPECT_FALSE(calc.has_end_date());
    ASSERT_EQ(calc.records.size(), 1u);
    const DebtRecord& r = calc.records[0];
    EXPECT_EQ(text(r.date), "15.3.2009");
    EXPECT_EQ(r.id_percent, 0);
    EXPECT_EQ(r.ymd_percent, 13.0);
    EXPECT_EQ(r.denom_days, 365);
    EXPECT_EQ(r.amount, -250.5);
    EXPECT_EQ(r.doc_name, L"quittance");
    EXPECT_EQ(r.doc_number, L"");
    EXPECT_EQ(text(r.doc_date), "0.0.0");
    EXPECT_EQ(r.doc_rem, L"");

    ASSERT_EQ(write_complex_calc(folder.wide("again.kbx"), calc), IO_Error::Success);
    EXPECT_EQ(file_bytes(folder.file("again.kbx")), golden("summary_example.kbx"));
}

// The report's header rides after the lines of the calculation's kind: the file without it is
// the file as before, byte for byte, so a reader that reads nothing after the last line it needs
// (the summary's last record block, the simple file's one line after cond) opens it as before.
TEST_F(CalcFiles, TheReportHeaderFollowsTheCalculationWhereOlderReadersStop)
{
    const ReportHeader header{L"Расчет к иску", L"Арбитражный суд города Москвы", L"ООО «Альфа»",
                              std::wstring(400, L'б'), L"№ А40-1/2023", L"Иванов И. И."};
    struct Kind {
        const char* golden_name;
        std::function<IO_Error::ErrorCode(const std::wstring&, ReportHeader&)> round_trip;
    };
    const Kind kinds[] = {
        {"summary_two_records.kbx",
         [&](const std::wstring& path, ReportHeader& read) {
             ComplexCalc calc = two_record_summary();
             calc.report_header = header;
             if (write_complex_calc(path, calc) != IO_Error::Success) return IO_Error::IoError;
             ComplexCalc opened = filled_summary();
             const IO_Error::ErrorCode code = read_complex_calc(path, opened, rates);
             expect_same_records(opened.records, calc.records);
             read = opened.report_header;
             return code;
         }},
        {"simple.kbx",
         [&](const std::wstring& path, ReportHeader& read) {
             SimpleCalc calc;
             if (read_simple_calc(folder.put("plain.kbx", golden("simple.kbx")), calc) != IO_Error::Success)
                 return IO_Error::IoError;
             calc.report_header = header;
             if (write_simple_calc(path, calc) != IO_Error::Success) return IO_Error::IoError;
             SimpleCalc opened;
             const IO_Error::ErrorCode code = read_simple_calc(path, opened);
             EXPECT_EQ(opened.amount, calc.amount);
             read = opened.report_header;
             return code;
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.golden_name);
        const std::wstring path = folder.wide("with_header.kbx");
        ReportHeader read;
        ASSERT_EQ(kind.round_trip(path, read), IO_Error::Success);
        EXPECT_EQ(read, header);
        const std::string written = file_bytes(folder.file("with_header.kbx"));
        const std::string before = golden(kind.golden_name);
        ASSERT_EQ(written.substr(0, before.size()), before) << "the calculation's lines as before";
        EXPECT_TRUE(written.substr(before.size()).starts_with("report_title=Расчет к иску\n")) << "then the header";
        EXPECT_EQ(std::count(written.begin() + static_cast<long>(before.size()), written.end(), '\n'), 6);
    }

    // Lines this reader does not know, a line without an equals sign and a key in another order
    // are passed over; a file without the header clears the one held before.
    std::string edited = golden("summary_two_records.kbx") +
                         "report_court=Суд\nfuture_key=1\nno equals sign\r\nreport_claimant=Истец\r\nreport_court=Суд №2";
    ComplexCalc calc;
    ASSERT_EQ(read_complex_calc(folder.put("edited.kbx", edited), calc, rates), IO_Error::Success);
    EXPECT_EQ(calc.report_header, (ReportHeader{L"", L"Суд №2", L"Истец", L"", L"", L""}));
    ASSERT_EQ(read_complex_calc(folder.put("plain.kbx", golden("summary_two_records.kbx")), calc, rates), IO_Error::Success);
    EXPECT_TRUE(calc.report_header.empty());
    SimpleCalc simple;
    simple.report_header.court = L"Суд";
    ASSERT_EQ(read_simple_calc(folder.put("plain_simple.kbx", golden("simple.kbx")), simple), IO_Error::Success);
    EXPECT_TRUE(simple.report_header.empty());
}

TEST_F(CalcFiles, SimpleAndDaysFilesReadAndWriteBack)
{
    SimpleCalc simple;
    simple.enabled_calc_first_day = false;
    ASSERT_EQ(read_simple_calc(folder.put("simple.kbx", golden("simple.kbx")), simple), IO_Error::Success);
    EXPECT_EQ(text(simple.start_date), "1.2.2009");
    EXPECT_EQ(text(simple.end_date), "3.3.2009");
    EXPECT_EQ(simple.id_percent, 0);
    EXPECT_EQ(simple.ymd_percent, 12.0);
    EXPECT_EQ(simple.denom_days, 365);
    EXPECT_EQ(simple.amount, 1000.0);
    EXPECT_TRUE(simple.nds_enable);
    EXPECT_EQ(simple.nds_percent, 18.0);
    EXPECT_FALSE(simple.calc_first_day);
    EXPECT_TRUE(simple.calc_Saturday);
    EXPECT_EQ(simple.cond, CalendarDays);
    EXPECT_TRUE(simple.enabled_calc_first_day) << "a loaded simple calculation offers the first day";
    ASSERT_EQ(write_simple_calc(folder.wide("simple2.kbx"), simple), IO_Error::Success);
    EXPECT_EQ(file_bytes(folder.file("simple2.kbx")), golden("simple.kbx"));

    DaysCalc days;
    days.result = 77;
    ASSERT_EQ(read_days_calc(folder.put("days.kbx", golden("days.kbx")), days), IO_Error::Success);
    EXPECT_EQ(text(days.start_date), "29.2.2008");
    EXPECT_EQ(text(days.end_date), "1.3.2009");
    EXPECT_TRUE(days.calc_first_day);
    EXPECT_FALSE(days.calc_Saturday);
    EXPECT_EQ(days.cond, WorkingDays);
    EXPECT_FALSE(days.enabled_calc_first_day);
    EXPECT_EQ(days.result, 77) << "the count is the pane's to make again";
    ASSERT_EQ(write_days_calc(folder.wide("days2.kbx"), days), IO_Error::Success);
    EXPECT_EQ(file_bytes(folder.file("days2.kbx")), golden("days.kbx"));
}

// What the simple reader does with the line after `cond`: it reads one and ignores whatever it is.
TEST_F(CalcFiles, SimpleReaderIgnoresTheLineAfterCond)
{
    for (const char* extra : {"", "enabled_calc_first_day=0\n", "anything at all\n"}) {
        SCOPED_TRACE(extra);
        SimpleCalc simple;
        simple.enabled_calc_first_day = false;
        const std::wstring path = folder.put("simple.kbx", golden("simple.kbx") + extra);
        EXPECT_EQ(read_simple_calc(path, simple), IO_Error::Success);
        EXPECT_TRUE(simple.enabled_calc_first_day);
    }
}

// One line of the example summary file changed (or the file cut there), and the code it gives.
struct Defect {
    const char* name;
    int line;                // 1-based line of the example file
    const char* replacement; // the line's new bytes; null cuts the file before the line
    int code;
    std::size_t records;     // records held afterwards
};

class SummaryDefects : public CalcFiles, public testing::WithParamInterface<Defect> {};

// Longer than the summary file's line buffer: its tail becomes a line of its own.
const std::string overlong_name = "doc_name=" + std::string(1300, 'n') + "\n";

TEST_P(SummaryDefects, GiveTheirCode)
{
    const Defect& d = GetParam();
    std::vector<std::string> lines = lines_of(golden("summary_example.kbx"));
    if (d.replacement)
        lines[std::size_t(d.line - 1)] = d.replacement;
    else
        lines.resize(std::size_t(d.line - 1));
    ComplexCalc calc = filled_summary();
    EXPECT_EQ(read_complex_calc(folder.put("calc.kbx", joined(lines)), calc, rates), d.code);
    EXPECT_EQ(calc.records.size(), d.records);
}

INSTANTIATE_TEST_SUITE_P(
    Example, SummaryDefects,
    testing::Values(
        Defect{"Unchanged", 1, "ver=1\n", 0, 1},
        Defect{"NoVersionLine", 1, "version=1\n", 2, 0},
        Defect{"Version2", 1, "ver=2\n", 3, 0},
        Defect{"SimpleCalculationFile", 2, "id_calc=SimpleCalc\n", 5, 0},
        Defect{"IdentificationLowerCase", 2, "id_calc=complexcalc\n", 5, 0},
        Defect{"MisspelledKey", 3, "nds_enabel=0\n", 2, 0},
        Defect{"KeysOutOfOrder", 4, "calc_Saturday=1\n", 2, 0},
        Defect{"VatRateNotANumber", 4, "nds_percent=eighteen\n", 2, 0},
        Defect{"FlagTwoReadsFalse", 5, "calc_Saturday=2\n", 0, 1},
        Defect{"MethodOutOfRangeKept", 6, "cond=9\n", 0, 1},
        Defect{"EndDateMonth13", 7, "end_date=1.13.2009\n", 2, 0},
        Defect{"EndDateRealDate", 7, "end_date=31.12.2009\n", 0, 1},
        Defect{"NoRecords", 8, "count_recs=0\n", 0, 0},
        Defect{"NegativeCountReadsNone", 8, "count_recs=-3\n", 0, 0},
        Defect{"FewerBlocksThanCount", 8, "count_recs=2\n", 2, 1},
        Defect{"HugeCountFewBlocks", 8, "count_recs=2147483647\n", 2, 1},
        Defect{"RecordWithoutDate", 9, "date=0.0.0\n", 2, 0},
        Defect{"RecordDay32", 9, "date=32.3.2009\n", 2, 0},
        Defect{"RecordYear0", 9, "date=15.3.0\n", 2, 0},
        Defect{"DenominatorZero", 12, "denom_days=0\n", 2, 0},
        Defect{"DenominatorNegative", 12, "denom_days=-365\n", 2, 0},
        Defect{"AmountMissing", 13, "doc_name=quittance\n", 2, 0},
        Defect{"DocumentNameOtherKeyIsEmpty", 14, "quittance\n", 0, 1},
        Defect{"DocumentNameLongerThanTheLineBuffer", 14, overlong_name.c_str(), 2, 0},
        Defect{"DocumentDateHalfEmpty", 16, "doc_date=0.3.2009\n", 2, 0},
        Defect{"NoteWithoutPrefixIsEmpty", 17, "paid in cash\n", 0, 1},
        Defect{"NoteStopsAfterEquals", 17, "doc_rem=", 2, 0},
        Defect{"LinesAfterTheLastBlockNotRead", 17, "doc_rem=\nthis is not read\n", 0, 1},
        Defect{"CutBeforeNote", 17, nullptr, 0, 1},
        Defect{"CutBeforeDocumentDate", 16, nullptr, 2, 0},
        Defect{"CutInsideHeader", 6, nullptr, 2, 0},
        Defect{"CutAfterIdentification", 3, nullptr, 2, 0},
        Defect{"EmptyFile", 1, nullptr, 2, 0}),
    [](const testing::TestParamInfo<Defect>& info) { return std::string(info.param.name); });

TEST_F(CalcFiles, MissingFileLeavesTheCalculationsUntouched)
{
    ComplexCalc summary = filled_summary();
    SimpleCalc simple;
    simple.amount = 5.0;
    DaysCalc days;
    days.cond = European360;
    const std::wstring missing = folder.wide("missing.kbx");
    EXPECT_EQ(read_complex_calc(missing, summary, rates), IO_Error::OpenFailed);
    EXPECT_EQ(read_simple_calc(missing, simple), IO_Error::OpenFailed);
    EXPECT_EQ(read_days_calc(missing, days), IO_Error::OpenFailed);
    EXPECT_EQ(read_days_calc(folder.wide(""), days), IO_Error::OpenFailed) << "a folder";
    EXPECT_EQ(summary.records.size(), 1u);
    EXPECT_EQ(text(summary.end_date), "1.1.2001");
    EXPECT_EQ(simple.amount, 5.0);
    EXPECT_EQ(days.cond, European360);
}

// Opening a days file while the summary pane holds records empties it: the summary reader resets
// before it finds the other identification line.
TEST_F(CalcFiles, SummaryReaderResetsEvenForAnotherKind)
{
    ComplexCalc calc = filled_summary();
    EXPECT_EQ(read_complex_calc(folder.put("days.kbx", golden("days.kbx")), calc, rates), IO_Error::WrongCalcId);
    EXPECT_TRUE(calc.records.empty());
    EXPECT_EQ(text(calc.end_date), "15.6.2010");
    EXPECT_FALSE(calc.settings.nds_enable);
    EXPECT_EQ(calc.settings.nds_percent, 18.0);
    EXPECT_TRUE(calc.settings.calc_Saturday);
    EXPECT_EQ(calc.settings.cond, CalendarDays);
}

// Memory running out in the middle of a large file is an IO Error, not a crash. The address-space
// limit stands in for a full memory, in a child process so that nothing else is limited (the
// sanitizers reserve address space of their own, so the case runs only without them).
TEST_F(CalcFiles, ExhaustedMemoryIsAnIoError)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "address space is the sanitizer's";
#else
    const int blocks = 5000;
    std::string file = "ver=1\nid_calc=ComplexCalc\nnds_enable=0\nnds_percent=18.0\ncalc_Saturday=1\ncond=0\n"
                       "end_date=0.0.0\ncount_recs=" + std::to_string(blocks) + "\n";
    const std::string text(1023, 'x');
    for (int i = 0; i < blocks; ++i)
        file += "date=1.1.2009\nid_percent=0\nymd_percent=8.0\ndenom_days=365\namount=1.0\ndoc_name=" + text +
                "\ndoc_number=" + text + "\ndoc_date=0.0.0\ndoc_rem=" + text + "\n";
    const std::wstring path = folder.put("large.kbx", file);
    file.clear();
    file.shrink_to_fit();

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t room = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (16u << 20);
        const rlimit limit{room, room};
        setrlimit(RLIMIT_AS, &limit);
        ComplexCalc calc;
        _exit(read_complex_calc(path, calc, rates));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the reader crashed";
    EXPECT_EQ(WEXITSTATUS(status), IO_Error::IoError);
#endif
}

// The program never writes a number that is not finite, so a file holding one is damaged: the
// panes never show "inf" or "nan" from a file.
TEST_F(CalcFiles, NumbersThatAreNotFiniteAreAWrongFormat)
{
    for (const char* number : {"inf", "-inf", "nan", "1e999", "-1e400", "INFINITY"}) {
        std::vector<std::string> simple_lines = lines_of(golden("simple.kbx"));
        simple_lines[7] = std::string("amount=") + number + "\n";
        SimpleCalc simple;
        EXPECT_EQ(read_simple_calc(folder.put("simple.kbx", joined(simple_lines)), simple), IO_Error::WrongFormat) << number;
        std::vector<std::string> summary_lines = lines_of(golden("summary_two_records.kbx"));
        summary_lines[10] = std::string("ymd_percent=") + number + "\n"; // the first record's rate
        ComplexCalc summary;
        EXPECT_EQ(read_complex_calc(folder.put("summary.kbx", joined(summary_lines)), summary, rates), IO_Error::WrongFormat)
            << number;
    }
}

// A read that fails keeps what came before the faulty line.
TEST_F(CalcFiles, FailedReadKeepsWhatWasReadBeforeTheFault)
{
    std::vector<std::string> summary_lines = lines_of(golden("summary_two_records.kbx"));
    summary_lines[21] = "amount=a lot\n"; // the second record's amount
    ComplexCalc summary;
    EXPECT_EQ(read_complex_calc(folder.put("summary.kbx", joined(summary_lines)), summary, rates),
              IO_Error::WrongFormat);
    EXPECT_TRUE(summary.settings.nds_enable);
    EXPECT_EQ(text(summary.end_date), "31.12.2009");
    ASSERT_EQ(summary.records.size(), 1u);
    EXPECT_EQ(summary.records[0].doc_rem, L"поставка по договору № 5");

    std::vector<std::string> simple_lines = lines_of(golden("simple.kbx"));
    simple_lines[7] = "amount=\n";
    SimpleCalc simple;
    simple.amount = 5.0;
    simple.nds_enable = false;
    EXPECT_EQ(read_simple_calc(folder.put("simple.kbx", joined(simple_lines)), simple), IO_Error::WrongFormat);
    EXPECT_EQ(text(simple.start_date), "1.2.2009");
    EXPECT_EQ(simple.denom_days, 365);
    EXPECT_EQ(simple.amount, 5.0);
    EXPECT_FALSE(simple.nds_enable);

    std::vector<std::string> days_lines = lines_of(golden("days.kbx"));
    days_lines[6] = "method=4\n";
    DaysCalc days;
    days.cond = American360;
    EXPECT_EQ(read_days_calc(folder.put("days.kbx", joined(days_lines)), days), IO_Error::WrongFormat);
    EXPECT_EQ(text(days.end_date), "1.3.2009");
    EXPECT_FALSE(days.calc_Saturday);
    EXPECT_EQ(days.cond, American360);
}

// Files edited on another system: Windows line ends and a byte-order mark read as the plain file.
TEST_F(CalcFiles, WindowsLineEndsAndByteOrderMarkRead)
{
    std::string crlf;
    for (const std::string& line : lines_of(golden("summary_two_records.kbx")))
        crlf += line.substr(0, line.size() - 1) + "\r\n";
    ComplexCalc calc;
    ASSERT_EQ(read_complex_calc(folder.put("crlf.kbx", "\xEF\xBB\xBF" + crlf), calc, rates), IO_Error::Success);
    expect_same_records(calc.records, two_record_summary().records);
}

// Records not in date order open in file order.
TEST_F(CalcFiles, RecordsKeepFileOrder)
{
    ComplexCalc saved = two_record_summary();
    Records reversed;
    reversed.append(saved.records[1]);
    reversed.append(saved.records[0]);
    saved.records = reversed;
    ASSERT_EQ(write_complex_calc(folder.wide("reversed.kbx"), saved), IO_Error::Success);
    ComplexCalc opened;
    ASSERT_EQ(read_complex_calc(folder.wide("reversed.kbx"), opened, rates), IO_Error::Success);
    expect_same_records(opened.records, reversed);
}

// The writer never writes what its reader cannot take back: texts longer than 1023 bytes are cut
// between characters, line breaks inside a text become spaces, and an enormous amount still fits
// its line.
TEST_F(CalcFiles, WriterKeepsEveryLineReadable)
{
    struct TextCase {
        std::wstring written;
        std::wstring read;
    };
    const TextCase texts[] = {
        {std::wstring(600, L'ж'), std::wstring(511, L'ж')}, // 2 bytes each: 1022 bytes kept
        {std::wstring(1100, L'x'), std::wstring(1023, L'x')},
        {L"line one\r\nline two\nthree", L"line one  line two three"},
        {std::wstring(L"a\0b", 3), L"a b"},
    };
    ComplexCalc saved;
    for (const TextCase& t : texts) {
        DebtRecord record;
        record.date = date(1, 1, 2009);
        record.doc_name = t.written;
        record.doc_number = t.written;
        record.doc_rem = t.written;
        saved.records.append(record);
    }
    ASSERT_EQ(write_complex_calc(folder.wide("texts.kbx"), saved), IO_Error::Success);
    ComplexCalc opened;
    ASSERT_EQ(read_complex_calc(folder.wide("texts.kbx"), opened, rates), IO_Error::Success);
    ASSERT_EQ(opened.records.size(), std::size(texts));
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(opened.records[i].doc_name, texts[i].read) << i;
        EXPECT_EQ(opened.records[i].doc_number, texts[i].read) << i;
        EXPECT_EQ(opened.records[i].doc_rem, texts[i].read) << i;
    }

    SimpleCalc huge;
    huge.start_date = huge.end_date = date(1, 1, 2009);
    huge.amount = 1e200;
    huge.ymd_percent = -1e300;
    ASSERT_EQ(write_simple_calc(folder.wide("huge.kbx"), huge), IO_Error::Success);
    SimpleCalc back;
    ASSERT_EQ(read_simple_calc(folder.wide("huge.kbx"), back), IO_Error::Success);
    EXPECT_EQ(back.amount, 1e200);
    EXPECT_EQ(back.ymd_percent, -1e300);
}

// Saving into a place that cannot hold the file gives OpenFailed and changes nothing.
TEST_F(CalcFiles, WritersReportAFileThatCannotBeCreated)
{
    const std::wstring nowhere = folder.wide("missing/calc.kbx");
    SimpleCalc simple;
    simple.start_date = simple.end_date = date(1, 1, 2009);
    DaysCalc days;
    days.start_date = days.end_date = date(1, 1, 2009);
    EXPECT_EQ(write_complex_calc(nowhere, two_record_summary()), IO_Error::OpenFailed);
    EXPECT_EQ(write_simple_calc(nowhere, simple), IO_Error::OpenFailed);
    EXPECT_EQ(write_days_calc(nowhere, days), IO_Error::OpenFailed);
}

// No writer writes a file its own reader would refuse: the save fails and the file saved before
// stays as it was.
TEST_F(CalcFiles, WritersRefuseWhatTheirReaderWouldRefuse)
{
    const std::wstring path = folder.put("calc.kbx", "saved before");
    ComplexCalc summary = two_record_summary();
    summary.records[1].ymd_percent = std::nan("");
    ComplexCalc one_day_year = two_record_summary();
    one_day_year.records[0].denom_days = 0;
    SimpleCalc infinite;
    infinite.start_date = infinite.end_date = date(1, 1, 2009);
    infinite.amount = INFINITY;
    SimpleCalc undated;
    DaysCalc days;
    EXPECT_EQ(write_complex_calc(path, summary), IO_Error::WrongFormat);
    EXPECT_EQ(write_complex_calc(path, one_day_year), IO_Error::WrongFormat);
    EXPECT_EQ(write_simple_calc(path, infinite), IO_Error::WrongFormat);
    EXPECT_EQ(write_simple_calc(path, undated), IO_Error::WrongFormat);
    EXPECT_EQ(write_days_calc(path, days), IO_Error::WrongFormat);
    EXPECT_EQ(file_bytes(folder.file("calc.kbx")), "saved before");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()), 1)
        << "nothing is left beside it";
}

struct OpenCase {
    const char* name;
    std::string file;
    IO_Error::ErrorCode code;
    CalcKind kind;
};

class OpenAnyKind : public CalcFiles, public testing::WithParamInterface<OpenCase> {};

TEST_P(OpenAnyKind, OffersTheFileInTurn)
{
    const OpenCase& c = GetParam();
    const std::wstring path = c.file.empty() ? folder.wide("missing.kbx") : folder.put("calc.kbx", c.file);
    ComplexCalc summary;
    SimpleCalc simple;
    DaysCalc days;
    const OpenedCalc opened = open_calc_file(path, summary, simple, days, rates);
    EXPECT_EQ(opened.code, c.code);
    EXPECT_EQ(opened.kind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OpenAnyKind,
    testing::Values(OpenCase{"Summary", golden("summary_example.kbx"), IO_Error::Success, CalcKind::Summary},
                    OpenCase{"Simple", golden("simple.kbx"), IO_Error::Success, CalcKind::Simple},
                    OpenCase{"Days", golden("days.kbx"), IO_Error::Success, CalcKind::Days},
                    OpenCase{"UnknownKind", "ver=1\nid_calc=VatCalc\n", IO_Error::WrongCalcId, CalcKind::Days},
                    OpenCase{"Version2", "ver=2\nid_calc=DaysCalc\n", IO_Error::WrongVersion, CalcKind::Summary},
                    OpenCase{"BrokenDaysFile", "ver=1\nid_calc=DaysCalc\nstart_date=x\n", IO_Error::WrongFormat,
                             CalcKind::Days},
                    OpenCase{"IdLineWithAnExtraLetterAtTheEnd", "ver=1\nid_calc=DaysCalcX", IO_Error::WrongCalcId,
                             CalcKind::Days},
                    OpenCase{"IdLineCutAtTheEnd", "ver=1\nid_calc=DaysCalc", IO_Error::WrongCalcId, CalcKind::Days},
                    OpenCase{"Missing", "", IO_Error::OpenFailed, CalcKind::Summary}),
    [](const testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// The kind is told from the first two lines alone: a file broken further down still names its
// kind, and nothing is read into a calculation.
class ProbeKind : public CalcFiles, public testing::WithParamInterface<OpenCase> {};

TEST_P(ProbeKind, TellsTheKindFromTheFirstLines)
{
    const OpenCase& c = GetParam();
    const std::wstring path = c.file.empty() ? folder.wide("missing.kbx") : folder.put("calc.kbx", c.file);
    const OpenedCalc probed = probe_calc_kind(path);
    EXPECT_EQ(probed.code, c.code);
    EXPECT_EQ(probed.kind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ProbeKind,
    testing::Values(OpenCase{"Summary", golden("summary_example.kbx"), IO_Error::Success, CalcKind::Summary},
                    OpenCase{"Simple", golden("simple.kbx"), IO_Error::Success, CalcKind::Simple},
                    OpenCase{"Days", golden("days.kbx"), IO_Error::Success, CalcKind::Days},
                    OpenCase{"BrokenDaysFile", "ver=1\nid_calc=DaysCalc\nstart_date=x\n", IO_Error::Success,
                             CalcKind::Days},
                    OpenCase{"UnknownKind", "ver=1\nid_calc=VatCalc\n", IO_Error::WrongCalcId, CalcKind::Days},
                    OpenCase{"NoIdLine", "ver=1\n", IO_Error::WrongCalcId, CalcKind::Days},
                    // An identification line is the kind's name and its line feed, nothing else,
                    // also as the file's last line.
                    OpenCase{"IdLineWithAnExtraLetterAtTheEnd", "ver=1\nid_calc=DaysCalcX", IO_Error::WrongCalcId,
                             CalcKind::Days},
                    OpenCase{"IdLineCutAtTheEnd", "ver=1\nid_calc=DaysCalc", IO_Error::WrongCalcId, CalcKind::Days},
                    OpenCase{"SummaryIdLineWithAnExtraLetterAtTheEnd", "ver=1\nid_calc=ComplexCalcX",
                             IO_Error::WrongCalcId, CalcKind::Days},
                    OpenCase{"Version2", "ver=2\nid_calc=DaysCalc\n", IO_Error::WrongVersion, CalcKind::Summary},
                    OpenCase{"NoVersion", "id_calc=DaysCalc\n", IO_Error::WrongFormat, CalcKind::Summary},
                    OpenCase{"Missing", "", IO_Error::OpenFailed, CalcKind::Summary}),
    [](const testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

} // namespace
