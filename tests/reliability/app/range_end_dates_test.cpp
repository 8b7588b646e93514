// The first and the last day a date can be, 1.1.1 and 31.12.9999, in every picker of the program,
// set with the picker's own keys and by digits typed, and brought by a calculation file: the
// counts and the interest are the calendar's (figures worked out apart from the program: the
// calendar days by Python's datetime, the 360/30 days by the rule by hand, the days off by a walk
// over every day of the Russian calendar), a file with those dates opens again the same, and the
// command line agrees with the panes.
#include "tests/reliability/app/program_fixture.h"

#include "dialogs/tests/pane_test_support.h"
#include "platform/window/window_system.h"
#include "dialogs/app_state.h"
#include "dialogs/tests/summary_pane_fixture.h"
#include "panes/number_reader.h"

#include <QTest>

#include <array>
#include <cstdio>
#include <string>

namespace {

using reliability_app::ProgramTest;
namespace fs = std::filesystem;

struct Day {
    int day, month, year;
};
constexpr Day kFirst{1, 1, 1};
constexpr Day kLast{31, 12, 9999};

std::string text_of(const Day& d) {
    return std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year);
}

// What a picker holds, as "31.12.9999", or "no date".
std::string picked(HWND picker) {
    SYSTEMTIME st{};
    if (SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID) return "no date";
    return std::to_string(st.wDay) + "." + std::to_string(st.wMonth) + "." + std::to_string(st.wYear);
}

// The user's keys on a picker: the cursor runs round its three fields with Left and Right, and
// stands on the first one when the picker first takes the focus. Each entry ends there again.
class PickerKeys {
public:
    explicit PickerKeys(HWND picker) : widget_(platform::window::widget_of(picker)) {
        SetFocus(picker);
        window_test_hooks::run_until_idle();
    }
    ~PickerKeys() {
        go_to(0);
        window_test_hooks::run_until_idle();
    }
    // The cursor to a field: 'd', 'M' or 'y'.
    void go_to_field(QChar field) { go_to(pane_tests::date_field_position(field)); }
    void press(Qt::Key k) { QTest::keyClick(widget_, k); }
    void type(const QString& digits) { QTest::keyClicks(widget_, digits); }

private:
    void go_to(int position) {
        for (; at_ != position; at_ = (at_ + 1) % 3) QTest::keyClick(widget_, Qt::Key_Right);
    }
    QWidget* widget_;
    int at_ = 0;
};

// The user takes the picker to the first (Home) or the last (End) day of the range with its keys:
// the year first, then the month, then the day.
void pick_range_end(HWND picker, bool last) {
    PickerKeys keys(picker);
    for (QChar field : {u'y', u'M', u'd'}) {
        keys.go_to_field(field);
        keys.press(last ? Qt::Key_End : Qt::Key_Home);
    }
}

// The user types the date into the picker as it is written, day first, the year with its four
// digits: each part moves on to the next by itself, and the cursor is left on the year, from
// where two steps left take it back to the first field.
void type_date(HWND picker, const Day& d) {
    PickerKeys keys(picker);
    keys.type(QString::number(d.day).rightJustified(2, u'0') + QString::number(d.month).rightJustified(2, u'0') +
              QString::number(d.year).rightJustified(4, u'0'));
    keys.press(Qt::Key_Left);
    keys.press(Qt::Key_Left);
}

enum class Entry { Keys, Typed };

void enter_date(HWND picker, const Day& d, Entry entry) {
    if (entry == Entry::Keys) {
        pick_range_end(picker, d.year == kLast.year);
        return;
    }
    // Typed over another date, so that every field is really typed.
    type_date(picker, Day{15, 6, 2024});
    ASSERT_EQ(picked(picker), "15.6.2024");
    type_date(picker, d);
}

// What the command line prints for the arguments: its standard output, and its exit code.
struct CliAnswer {
    std::string out;
    int code = -1;
};
CliAnswer run_cli(const std::string& arguments) {
    CliAnswer answer;
    const std::string command = std::string(TALLIMO_CLI) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return answer;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) answer.out.append(buffer, n);
    const int status = pclose(pipe);
    answer.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return answer;
}

// The number after the label on a line of the command line's text output.
std::string cli_figure(const std::string& out, const std::string& label) {
    const auto at = out.find(label);
    if (at == std::string::npos) return "missing";
    const auto end = out.find('\n', at);
    std::string line = out.substr(at + label.size(), end - at - label.size());
    line.erase(0, line.find_first_not_of(' '));
    return line;
}

// That figure as a number: the command line writes money grouped in the language's form, the
// panes' fields as they are typed, and both must be the same figure to the cent.
std::optional<double> cli_money(const std::string& out, const std::string& label) {
    return read_number_text(from_utf8(cli_figure(out, label)));
}

class RangeEndDates : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The shipped Russian calendar, whose holidays run to 9999, as the calendar of the run.
        fs::copy_file(fs::path(TALLIMO_DATA_DIR) / "holidays_ru.txt", program_folder / "holidays.txt",
                      fs::copy_options::overwrite_existing);
        holidays_ = (program_folder / "holidays.txt").string();
        fs::copy_file(program_folder / "holidays.txt", program_folder / "holidays_ru.txt",
                      fs::copy_options::overwrite_existing);
        // Russian law, for the state tax pane; the same calendar either way.
        store_dword(L"RussianLaw", 1);
        forget_calculations();
        saved_calcs_ = app_calcs();
        start_program();
    }
    void TearDown() override {
        forget_calculations();
        ProgramTest::TearDown();
        app_calcs() = saved_calcs_;
    }
    // The program's panes live for the whole run: each test starts them afresh and leaves them so.
    static void forget_calculations() {
        for (CalcWnd* pane : app_panes()) {
            pane->modified = false;
            pane->file_name.clear();
        }
    }
    CalcWnd& pane(int index) const { return *app_panes()[static_cast<std::size_t>(index)]; }
    HWND item(int pane_index, int id) const { return GetDlgItem(pane(pane_index).hwnd, id); }
    std::wstring text(int pane_index, int id) const { return ui_input::text_of(item(pane_index, id)); }
    void tap(HWND control) { pane_tests::click(control); }

    std::string holidays_;
    Calcs saved_calcs_;  // the program's calendar, which the start-up replaced
};

// The days pane's five methods over the whole range and on its two end days, with the first day
// counted or not and one or two days off a week.
struct DaysCase {
    Day start, end;
    bool first_day, two_days_off;
    std::array<int, 5> by_method;  // calendar, 360/30 American, European, days off, working days
};
const DaysCase kDaysCases[] = {
    {kFirst, kLast, false, true, {3652058, 3599640, 3599639, 1155478, 2496580}},
    {kFirst, kLast, false, false, {3652058, 3599640, 3599639, 633790, 3018268}},
    {kFirst, kLast, true, true, {3652059, 3599640, 3599640, 1155478, 2496581}},
    {kFirst, kLast, true, false, {3652059, 3599640, 3599640, 633790, 3018269}},
    // 1.1.1 was a Monday; the first day counted starts the count on 31.12 of the year before.
    {kFirst, kFirst, false, true, {0, 0, 0, 0, 0}},
    {kFirst, kFirst, true, true, {1, 1, 1, 0, 1}},
    // 31.12.9999 is a Friday; from 30.12 the 360/30 day count has nothing to add.
    {kLast, kLast, false, true, {0, 0, 0, 0, 0}},
    {kLast, kLast, true, false, {1, 0, 0, 0, 1}},
};

const int kMethodRadios[] = {IDC_DAYS_CALENDAR, IDC_DAYS_AMERICAN, IDC_DAYS_EUROPEAN, IDC_DAYS_OFF_AND_HOLIDAYS,
                             IDC_DAYS_WORKING};
const char* const kCliMethods[] = {"calendar", "us360", "eu360", "days-off", "working"};

TEST_F(RangeEndDates, TheDaysPaneCountsTheWholeRangeByEveryMethod) {
    constexpr int kDays = 3;
    command(IDM_DAYS_CALC);
    ASSERT_EQ(shell().manager->current(), &pane(kDays));
    for (Entry entry : {Entry::Keys, Entry::Typed}) {
        for (const DaysCase& c : kDaysCases) {
            const std::string what = text_of(c.start) + ".." + text_of(c.end) + (c.first_day ? " first" : "") +
                                     (c.two_days_off ? " week:2" : " week:1") +
                                     (entry == Entry::Keys ? " by keys" : " typed");
            enter_date(item(kDays, IDC_DAYS_START), c.start, entry);
            enter_date(item(kDays, IDC_DAYS_END), c.end, entry);
            ASSERT_EQ(picked(item(kDays, IDC_DAYS_START)), text_of(c.start)) << what;
            ASSERT_EQ(picked(item(kDays, IDC_DAYS_END)), text_of(c.end)) << what;
            if ((SendMessageW(item(kDays, IDC_DAYS_FIRST_DAY), BM_GETCHECK, 0, 0) == BST_CHECKED) != c.first_day)
                tap(item(kDays, IDC_DAYS_FIRST_DAY));
            for (std::size_t m = 0; m < 5; ++m) {
                tap(item(kDays, kMethodRadios[m]));
                if (m == 0) tap(item(kDays, c.two_days_off ? IDC_DAYS_SATURDAY_SUNDAY : IDC_DAYS_SUNDAY));
                tap(item(kDays, IDC_DAYS_CALCULATE));
                EXPECT_EQ(text(kDays, IDC_DAYS_RESULT), std::to_wstring(c.by_method[m])) << what << " " << kCliMethods[m];
                if (entry == Entry::Keys) {
                    const CliAnswer cli = run_cli("days " + text_of(c.start) + " " + text_of(c.end) + " --method " +
                                                  kCliMethods[m] + (c.first_day ? " --first-day" : "") +
                                                  (c.two_days_off ? "" : " --one-day-off") + " --holidays " + holidays_);
                    EXPECT_EQ(cli.code, 0) << what;
                    EXPECT_EQ(cli_figure(cli.out, "Number of days"), std::to_string(c.by_method[m]))
                        << what << " " << kCliMethods[m];
                }
            }
        }
    }
}

// The two ends the wrong way round: the simple calculation and the command line refuse them with
// the same words.
TEST_F(RangeEndDates, TheEndsTheWrongWayRoundAreRefusedByThePaneAndTheCommandLine) {
    constexpr int kSimple = 1;
    command(IDM_SIMPLE_CALC);
    enter_date(item(kSimple, IDC_SIMPLE_START_DATE), kLast, Entry::Keys);
    enter_date(item(kSimple, IDC_SIMPLE_END_DATE), kFirst, Entry::Keys);
    pane_tests::type_over(item(kSimple, IDC_SIMPLE_AMOUNT), QStringLiteral("1000"));
    tap(item(kSimple, IDC_SIMPLE_CALCULATE));
    const std::vector<std::wstring> said = box_texts();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], L"Create debt date greater discharge of debt date");
    EXPECT_EQ(text(kSimple, IDC_SIMPLE_INTEREST), L"");
    const CliAnswer cli = run_cli("simple --amount 1000 --from 31.12.9999 --to 1.1.1 --rate 12");
    EXPECT_EQ(cli.code, 1);
    EXPECT_NE(cli.out.find("Create debt date greater discharge of debt date"), std::string::npos) << cli.out;
}

// A days calculation file over the whole range opens with its count, saves to the same bytes,
// and the command line reads the same count from it.
TEST_F(RangeEndDates, ADaysFileOverTheWholeRangeOpensCountsAndSavesTheSame) {
    constexpr int kDays = 3;
    const std::string bytes =
        "ver=1\nid_calc=DaysCalc\nstart_date=1.1.1\nend_date=31.12.9999\ncalc_first_day=1\ncalc_Saturday=1\ncond=4\n"
        "enabled_calc_first_day=1\n";
    const fs::path file = folder.path() / "whole.kbx";
    put(file, bytes);
    ASSERT_TRUE(open_from_dialog(file).empty());
    ASSERT_EQ(shell().manager->current(), &pane(kDays));
    EXPECT_EQ(picked(item(kDays, IDC_DAYS_START)), text_of(kFirst));
    EXPECT_EQ(picked(item(kDays, IDC_DAYS_END)), text_of(kLast));
    EXPECT_EQ(text(kDays, IDC_DAYS_RESULT), L"2496581");
    const fs::path again = folder.path() / "again.kbx";
    test_hooks::answer_file_dialogs(from_utf8(again.string()));
    command(IDM_SAVE_AS);
    EXPECT_EQ(bytes_of(again), bytes);
    const CliAnswer cli = run_cli("open " + again.string() + " --holidays " + holidays_);
    EXPECT_EQ(cli.code, 0);
    EXPECT_EQ(cli_figure(cli.out, "Number of days"), "2496581");
}

// The simple calculation over the whole range and on its end days, the method and the first day
// chosen in the days dialog it opens: the days, the interest and the total as the command line
// gives them; saved, the file holds the two dates and opens again to the same screen.
struct SimpleCase {
    Day start, end;
    int method;  // an index of kMethodRadios
    bool first_day;
    const char* amount;
    int kind_radio;
    const char* rate;
    const char* cli_rate;  // the rate as the command line takes it
    const wchar_t *days, *interest, *total;
};
const SimpleCase kSimpleCases[] = {
    {kFirst, kLast, 0, false, "1000", IDC_SIMPLE_PER_YEAR, "12", "--rate 12", L"3652058", L"1,200,676.60", L"1,201,676.60"},
    {kFirst, kLast, 4, true, "1000", IDC_SIMPLE_PER_YEAR, "12", "--rate 12", L"2496581", L"820,793.75", L"821,793.75"},
    {kFirst, kFirst, 0, true, "1000", IDC_SIMPLE_PER_YEAR, "12", "--rate 12", L"1", L"0.33", L"1,000.33"},
    {kFirst, kLast, 1, false, "250000", IDC_SIMPLE_PER_MONTH, "0.5", "--rate 0.5 --per month", L"3599640",
     L"149,985,000.00", L"150,235,000.00"},
};

TEST_F(RangeEndDates, TheSimpleCalculationOverTheWholeRangeAgreesWithTheCommandLineAndOpensAgain) {
    constexpr int kSimple = 1;
    command(IDM_SIMPLE_CALC);
    ASSERT_EQ(shell().manager->current(), &pane(kSimple));
    int saved = 0;
    for (const SimpleCase& c : kSimpleCases) {
        const std::string what = text_of(c.start) + ".." + text_of(c.end) + " " + kCliMethods[c.method] +
                                 (c.first_day ? " first" : "") + " " + c.rate;
        enter_date(item(kSimple, IDC_SIMPLE_START_DATE), c.start, Entry::Keys);
        enter_date(item(kSimple, IDC_SIMPLE_END_DATE), c.end, Entry::Keys);
        rates_ui::when_dialog_is_up([&](HWND dialog) {
            EXPECT_EQ(picked(GetDlgItem(dialog, IDC_DAYS_START)), text_of(c.start)) << what;
            EXPECT_EQ(picked(GetDlgItem(dialog, IDC_DAYS_END)), text_of(c.end)) << what;
            tap(GetDlgItem(dialog, kMethodRadios[c.method]));
            if ((SendDlgItemMessageW(dialog, IDC_DAYS_FIRST_DAY, BM_GETCHECK, 0, 0) == BST_CHECKED) != c.first_day)
                tap(GetDlgItem(dialog, IDC_DAYS_FIRST_DAY));
            rates_ui::tap_soft_key(dialog, 0);
        });
        tap(item(kSimple, IDC_SIMPLE_DAYS_DIALOG));
        EXPECT_EQ(text(kSimple, IDC_SIMPLE_DAYS), c.days) << what;
        tap(item(kSimple, c.kind_radio));
        pane_tests::type_over(item(kSimple, IDC_SIMPLE_AMOUNT), QString::fromLatin1(c.amount));
        pane_tests::type_over(item(kSimple, c.kind_radio == IDC_SIMPLE_PER_YEAR ? IDC_SIMPLE_YEAR_RATE : IDC_SIMPLE_MONTH_RATE),
                              QString::fromLatin1(c.rate));
        tap(item(kSimple, IDC_SIMPLE_CALCULATE));
        // Working days to 9999 run past the shipped calendar's transfers, which is said; nothing else.
        const std::vector<std::wstring> told = box_texts();
        if (kCliMethods[c.method] == std::string("working")) {
            ASSERT_EQ(told.size(), 1u) << what;
            EXPECT_NE(told[0].find(L"Days off after 2027"), std::wstring::npos) << what;
        } else {
            EXPECT_TRUE(told.empty()) << what;
        }
        EXPECT_EQ(text(kSimple, IDC_SIMPLE_DAYS), c.days) << what;
        EXPECT_EQ(text(kSimple, IDC_SIMPLE_INTEREST), c.interest) << what;
        EXPECT_EQ(text(kSimple, IDC_SIMPLE_TOTAL), c.total) << what;

        const CliAnswer cli = run_cli(std::string("simple --amount ") + c.amount + " --from " + text_of(c.start) + " --to " +
                                      text_of(c.end) + " " + c.cli_rate + " --method " + kCliMethods[c.method] +
                                      (c.first_day ? " --first-day" : "") + " --holidays " + holidays_);
        EXPECT_EQ(cli.code, 0) << what;
        EXPECT_EQ(from_utf8(cli_figure(cli.out, "Days")), c.days) << what;
        EXPECT_EQ(cli_money(cli.out, "Total interest"), read_number_text(c.interest)) << what;
        EXPECT_EQ(cli_money(cli.out, "Total debt amount with interest"), read_number_text(c.total)) << what;

        // Saved and opened again, the pane shows the same; the command line reads the same file.
        const fs::path file = folder.path() / ("simple" + std::to_string(saved++) + ".kbx");
        test_hooks::answer_file_dialogs(from_utf8(file.string()));
        command(IDM_SAVE_AS);
        const std::string bytes = bytes_of(file);
        EXPECT_NE(bytes.find("start_date=" + text_of(c.start) + "\n"), std::string::npos) << what << "\n" << bytes;
        EXPECT_NE(bytes.find("end_date=" + text_of(c.end) + "\n"), std::string::npos) << what << "\n" << bytes;
        command(IDM_NEW);
        EXPECT_TRUE(open_from_dialog(file).empty()) << what;
        EXPECT_EQ(picked(item(kSimple, IDC_SIMPLE_START_DATE)), text_of(c.start)) << what;
        EXPECT_EQ(picked(item(kSimple, IDC_SIMPLE_END_DATE)), text_of(c.end)) << what;
        EXPECT_EQ(text(kSimple, IDC_SIMPLE_DAYS), c.days) << what;
        EXPECT_EQ(text(kSimple, IDC_SIMPLE_INTEREST), c.interest) << what;
        EXPECT_EQ(text(kSimple, IDC_SIMPLE_TOTAL), c.total) << what;
        const CliAnswer opened = run_cli("open " + file.string() + " --holidays " + holidays_);
        EXPECT_EQ(opened.code, 0) << what;
        EXPECT_EQ(cli_money(opened.out, "Total interest"), read_number_text(c.interest)) << what;
    }
}

// The days just outside the range: in a file of each kind, the file error box and the pane as
// it was; given to the command line, the same refusal.
TEST_F(RangeEndDates, TheDaysJustOutsideTheRangeAreRefused) {
    const auto simple_with = [](const std::string& start, const std::string& end) {
        simple_pane_tests::FileFields fields;
        fields.start = start;
        fields.end = end;
        return simple_pane_tests::simple_file(fields);
    };
    const auto days_with = [](const std::string& start, const std::string& end) {
        return "ver=1\nid_calc=DaysCalc\nstart_date=" + start + "\nend_date=" + end +
               "\ncalc_first_day=1\ncalc_Saturday=1\ncond=0\nenabled_calc_first_day=1\n";
    };
    const auto summary_with = [](const char* end_date, const char* date, const char* doc_date) {
        return std::string("ver=1\nid_calc=ComplexCalc\nnds_enable=0\nnds_percent=18.000000\ncalc_Saturday=1\ncond=0\n") +
               "end_date=" + end_date + "\ncount_recs=1\ndate=" + date +
               "\nid_percent=0\nymd_percent=12.000000\ndenom_days=365\namount=1000.000000\ndoc_name=\ndoc_number=\n"
               "doc_date=" + doc_date + "\ndoc_rem=\n";
    };
    struct Outside {
        const char* name;
        std::string bytes;
    };
    const Outside files[] = {
        {"a simple calculation from the day before 1.1.1", simple_with("31.12.0", "1.1.2000")},
        {"a simple calculation from 31.12.0000", simple_with("31.12.0000", "1.1.2000")},
        {"a simple calculation to the day after 31.12.9999", simple_with("1.1.2000", "1.1.10000")},
        {"a days calculation from the day before 1.1.1", days_with("31.12.0", "1.1.1")},
        {"a days calculation to the day after 31.12.9999", days_with("31.12.9999", "1.1.10000")},
        {"a summary ending the day after 31.12.9999", summary_with("1.1.10000", "1.1.1", "0.0.0")},
        {"a summary record of the day before 1.1.1", summary_with("31.12.9999", "31.12.0", "0.0.0")},
        {"a summary document of the day after 31.12.9999", summary_with("31.12.9999", "1.1.1", "1.1.10000")},
    };
    command(IDM_SIMPLE_CALC);
    for (const Outside& c : files) {
        const fs::path file = folder.path() / "outside.kbx";
        put(file, c.bytes);
        const std::vector<std::wstring> before = simple_pane_texts();
        const std::vector<std::wstring> said = open_from_dialog(file);
        ASSERT_EQ(said.size(), 1u) << c.name;
        EXPECT_EQ(said[0], L"Wrong file format\n" + from_utf8(file.string())) << c.name;
        EXPECT_EQ(shell().manager->current(), &simple_pane()) << c.name;
        EXPECT_EQ(simple_pane_texts(), before) << c.name;
        const CliAnswer cli = run_cli("open " + file.string());
        EXPECT_EQ(cli.code, 1) << c.name;
        EXPECT_NE(cli.out.find("Wrong file format"), std::string::npos) << c.name << ": " << cli.out;
    }
    for (const char* date : {"31.12.0000", "31.12.0", "0000-12-31", "1.1.10000", "10000-01-01"}) {
        const CliAnswer cli = run_cli(std::string("days 1.1.2000 ") + date);
        EXPECT_EQ(cli.code, 1) << date;
        EXPECT_NE(cli.out.find(std::string("not a date for END: ") + date), std::string::npos) << cli.out;
    }
}

// The filing date of the state tax at the ends of the range: the earlier scale for 1.1.1, the
// fees since 9 September 2024 for 31.12.9999, each as the command line gives them.
TEST_F(RangeEndDates, TheStateTaxOnTheFirstAndTheLastDay) {
    constexpr int kStateTax = 2;
    struct TaxCase {
        Day filed;
        int field;
        const char* cli_label;
    };
    const TaxCase cases[] = {
        {kFirst, IDC_STATE_TAX_ARBITRATION_FIRST, "First instance"},
        {kLast, IDC_STATE_TAX_2024_ARBITRATION_FIRST, "First instance"},
    };
    command(IDM_STATE_TAX);
    ASSERT_EQ(shell().manager->current(), &pane(kStateTax));
    for (const TaxCase& c : cases) {
        enter_date(item(kStateTax, IDC_STATE_TAX_FILING_DATE), c.filed, Entry::Keys);
        EXPECT_EQ(picked(item(kStateTax, IDC_STATE_TAX_FILING_DATE)), text_of(c.filed));
        pane_tests::type_over(item(kStateTax, IDC_STATE_TAX_PRICE), QStringLiteral("100000"));
        tap(item(kStateTax, IDC_STATE_TAX_CALCULATE));
        EXPECT_TRUE(IsWindowVisible(item(kStateTax, c.field))) << text_of(c.filed);
        const CliAnswer cli = run_cli("state-tax 100000 --date " + text_of(c.filed));
        EXPECT_EQ(cli.code, 0);
        EXPECT_EQ(read_number_text(text(kStateTax, c.field)), cli_money(cli.out, c.cli_label)) << text_of(c.filed);
    }
}

// The summary calculation with records on the two end days and its end date on the last one,
// entered with the record editor and the pane's own picker, under the Russian calendar.
class SummaryRangeEnds : public summary_test::SummaryPaneTest {
protected:
    void SetUp() override {
        saved_calcs_ = app_calcs();
        saved_rates_ = app_rate_tables();
        ASSERT_EQ(app_calcs().read_holidays_file(from_utf8(TALLIMO_DATA_DIR "/holidays_ru.txt")), 0);
    }
    void TearDown() override {
        SummaryPaneTest::TearDown();
        app_calcs() = saved_calcs_;
        app_rate_tables() = saved_rates_;
    }
    // A record typed into the record editor: its date, amount (a payment when negative) and yearly
    // rate, and the document's date when it has one.
    void add_record(const Day& date, const char* amount, const char* rate, const Day* doc_date = nullptr) {
        add([=, this](HWND sheet) {
            HWND debt = summary_test::page_with(sheet, IDC_DEBT_AMOUNT);
            ASSERT_NE(debt, nullptr);
            type_date(GetDlgItem(debt, IDC_DEBT_DATE), date);
            summary_test::retype(GetDlgItem(debt, IDC_DEBT_AMOUNT), QString::fromLatin1(amount).remove(u'-'));
            if (amount[0] == '-') {
                HWND direction = GetDlgItem(debt, IDC_DEBT_DIRECTION);
                SetFocus(direction);
                summary_test::key(direction, Qt::Key_Down);
            }
            summary_test::retype(GetDlgItem(debt, IDC_DEBT_YEARLY_RATE), QString::fromLatin1(rate));
            if (doc_date) {
                summary_test::tap_tab(sheet, 1);
                HWND document = summary_test::page_with(sheet, IDC_DOC_NUMBER);
                // The document's date is ticked first: its box starts cleared.
                summary_test::tap(GetDlgItem(document, IDC_DOC_DATE), QPoint(9, 11));
                pick_range_end(GetDlgItem(document, IDC_DOC_DATE), doc_date->year == kLast.year);
            }
            summary_test::soft_key(language_ ? "ОK" : "OK");
        });
    }
    void choose_method(int radio) {
        summary_test::when_modal([radio](HWND dlg) {
            summary_test::tap(GetDlgItem(dlg, radio));
            summary_test::soft_key("OK");
        });
        summary_test::tap(control(IDC_SUMMARY_SETTINGS));
    }

    Calcs saved_calcs_;
    RateTables saved_rates_;
};

std::wstring list_date(const Day& d) { return summary_test::short_date(d.day, d.month, d.year); }

TEST_F(SummaryRangeEnds, RecordsOnTheEndDaysAreCountedSavedAndOpenedAgain) {
    struct MethodCase {
        int radio;
        const char* name;
        const wchar_t* interest;  // of the first period, 1.1.1 to 31.12.9999, 1000 at 12 % a year
    };
    const MethodCase cases[] = {
        {IDC_SETTINGS_CALENDAR_DAYS, "calendar", L"1,200,676.60"},
        {IDC_SETTINGS_AMERICAN_360, "us360", L"1,183,443.29"},
        {IDC_SETTINGS_WORKING_DAYS, "working", L"820,793.42"},
    };
    ComplexCalcDlg& calc = start();
    add_record(kFirst, "1000", "12", &kFirst);
    add_record(kLast, "-1000", "12");
    pick_range_end(control(IDC_SUMMARY_END_DATE), true);
    EXPECT_EQ(picked(control(IDC_SUMMARY_END_DATE)), text_of(kLast));
    // The working days to 9999 run past the shipped calendar's transfers: said once.
    test_hooks::answer_message_boxes(IDOK);
    for (const MethodCase& c : cases) {
        choose_method(c.radio);
        EXPECT_EQ(rows(), (std::vector<std::wstring>{list_date(kFirst) + L" | 1,000.00 | 1,000.00 | " + c.interest,
                                                     list_date(kLast) + L" | 0.00 | -1,000.00 | 0.00"}))
            << c.name;
        EXPECT_EQ(total(), c.interest) << c.name;

        const std::string path = file("ends.kbx");
        ASSERT_EQ(calc.save(summary_test::wide(path)), 0) << c.name;
        const std::string bytes = summary_test::file_bytes(path);
        for (const char* line : {"\nend_date=31.12.9999\n", "\ndate=1.1.1\n", "\ndoc_date=1.1.1\n", "\ndate=31.12.9999\n"})
            EXPECT_NE(bytes.find(line), std::string::npos) << c.name << ": " << line << " in\n" << bytes;
        const std::vector<std::wstring> shown = rows();
        ASSERT_EQ(calc.load(summary_test::wide(path)), 0) << c.name;
        EXPECT_EQ(rows(), shown) << c.name;
        EXPECT_EQ(picked(control(IDC_SUMMARY_END_DATE)), text_of(kLast)) << c.name;
        EXPECT_EQ(summary_test::file_bytes(path), bytes) << c.name;
        ASSERT_EQ(calc.save(summary_test::wide(path)), 0) << c.name;
        EXPECT_EQ(summary_test::file_bytes(path), bytes) << c.name << ": saved again the same";

        const CliAnswer cli = run_cli("open " + path + " --holidays " TALLIMO_DATA_DIR "/holidays_ru.txt");
        EXPECT_EQ(cli.code, 0) << c.name;
        EXPECT_EQ(cli_money(cli.out, "Debt amount with interest"), read_number_text(c.interest)) << c.name << cli.out;
    }
    const std::vector<test_hooks::MessageBoxCall> told = test_hooks::message_box_calls();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].text.find(L"Days off after 2027"), std::wstring::npos) << told[0].text;
    test_hooks::stop_answering_message_boxes();
}

// An amount whose interest is a number up to today but too large for one up to 31.12.9999 (the
// days times the amount times the rate pass the largest number): the
// end date picked there shows "—" and says why, once; picked back, the figures return.
TEST_F(SummaryRangeEnds, AnEndDateThatMakesTheInterestTooLargeSaysSo) {
    const wchar_t* const kTooLarge[] = {L"The result is too large to be computed",
                                        L"Результат слишком велик, чтобы его вычислить"};
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        start(language);
        test_hooks::answer_message_boxes(IDOK);
        add_record(kFirst, "1e301", "12");
        ASSERT_TRUE(test_hooks::message_box_calls().empty());
        const std::wstring today_total = total();
        EXPECT_NE(today_total, L"\u2014");
        pick_range_end(control(IDC_SUMMARY_END_DATE), true);
        EXPECT_EQ(total(), L"\u2014");
        ASSERT_EQ(rows().size(), 1u);
        EXPECT_TRUE(rows()[0].ends_with(L" | \u2014")) << "the period's interest";
        ASSERT_EQ(test_hooks::message_box_calls().size(), 1u);
        EXPECT_EQ(test_hooks::message_box_calls()[0].text, kTooLarge[language]);
        summary_test::type_date(control(IDC_SUMMARY_END_DATE), 15, 3, 2024);
        EXPECT_EQ(total(), today_total);
        EXPECT_EQ(test_hooks::message_box_calls().size(), 1u);
        stop();
        test_hooks::stop_answering_message_boxes();
    }
}

// The key rate filled in from a debt of 31.12.2013 to 31.12.9999, each year over its own days:
// every year's interest on 1000 at 10 % is 100, so 7986 years give 798600; a moratorium picked
// from the first to the last day leaves none.
TEST_F(SummaryRangeEnds, TheKeyRateFilledInToTheLastDayWithAMoratoriumOverTheWholeRange) {
    app_rate_tables().key_rates = {{{1, 1, 2014}, 10.0}};
    app_rate_tables().moratorium.reset();
    struct FillCase {
        bool moratorium;
        const wchar_t* total;
    };
    const FillCase cases[] = {{false, L"799,600.00"}, {true, L"1,000.00"}};
    for (const FillCase& c : cases) {
        ComplexCalcDlg& calc = start();
        const std::string path = file("debt.kbx");
        summary_test::write_file(path, summary_test::summary_file(false, "18.000000", "31.12.9999",
                                                                  {{"31.12.2013", "1000.000000"}}));
        ASSERT_EQ(calc.load(summary_test::wide(path)), 0);
        summary_test::when_modal([&](HWND dialog) {
            summary_test::tap(GetDlgItem(dialog, IDC_KEY_RATE_DENOM_YEAR));
            if (c.moratorium) {
                summary_test::tap(GetDlgItem(dialog, IDC_KEY_RATE_MORATORIUM));
                pick_range_end(GetDlgItem(dialog, IDC_KEY_RATE_MORATORIUM_FROM), false);
                pick_range_end(GetDlgItem(dialog, IDC_KEY_RATE_MORATORIUM_TO), true);
                EXPECT_EQ(picked(GetDlgItem(dialog, IDC_KEY_RATE_MORATORIUM_FROM)), text_of(kFirst));
                EXPECT_EQ(picked(GetDlgItem(dialog, IDC_KEY_RATE_MORATORIUM_TO)), text_of(kLast));
            }
            rates_ui::tap_soft_key(dialog, 0);
        });
        calc.fill_key_rate_periods();
        window_test_hooks::run_until_idle();
        EXPECT_EQ(rows().size(), 7986u) << c.moratorium;
        EXPECT_EQ(total(), c.total) << c.moratorium;

        // The command line fills the same file in the same way, to the byte.
        const std::string filled = file("filled.kbx"), by_cli = file("by_cli.kbx"), rates = file("rates.txt");
        ASSERT_EQ(calc.save(summary_test::wide(filled)), 0);
        summary_test::write_file(rates, "[cbr]\n10\n[nds]\n20\n[key_rate]\n1.1.2014 10\n");
        const CliAnswer cli = run_cli("fill-key-rate " + path + " --output " + by_cli + " --denom year " +
                                      (c.moratorium ? "--moratorium 1.1.1 31.12.9999" : "--no-moratorium") +
                                      " --rates " + rates);
        EXPECT_EQ(cli.code, 0) << cli.out;
        EXPECT_TRUE(summary_test::file_bytes(by_cli) == summary_test::file_bytes(filled)) << c.moratorium;
        stop();
    }
}

}  // namespace
