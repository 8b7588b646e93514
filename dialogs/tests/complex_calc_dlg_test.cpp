// The summary pane driven as its user drives it: records typed into the editor, the end date
// picked, rows tapped, Delete confirmed, the calculation saved and opened again.
#include "dialogs/tests/summary_pane_fixture.h"
#include "dialogs/app_state.h"

#include "platform/window/window_system.h"
#include "platform/window/window_test_hooks.h"
#include "settings/registry_settings.h"
#include "panes/figure_text.h"

#include <QFontMetrics>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace summary_test {
namespace {

using Calls = std::vector<test_hooks::MessageBoxCall>;

// Adds to the fixture what these tests share: a two-record example, a way to type the end date and
// the text of a list row. The tests work through the controls and then compare both the rows on
// screen and the calculation behind them.
class PaneTest : public SummaryPaneTest {
protected:
    // The first worked example of the computation, typed in by hand.
    void enter_the_payment_example() {
        // In these calls the flag before the rate marks a decrease: the second record lowers the
        // debt from 1,000 to 600.
        add_record(1, 1, 2009, "1000", false, "10");
        add_record(1, 4, 2009, "400", true, "10");
    }
    void pick_end_date(int day, int month, int year) { type_date(control(IDC_SUMMARY_END_DATE), day, month, year); }
    // A row as the list shows it: the date, the running debt, the record's amount, the interest.
    std::wstring row(const std::wstring& date, const wchar_t* amount, const wchar_t* interest, const wchar_t* debt) {
        // The arguments come as amount, interest, debt, but the list puts the debt straight after
        // the date. The second payment record gives its date, then 600.00, -400.00 and 14.96.
        return date + L" | " + debt + L" | " + amount + L" | " + interest;
    }
    // Answers Yes to the question Delete asks. A test that deletes has to call this before its
    // first tap on Delete.
    void confirm_deletes() { test_hooks::answer_message_boxes(IDYES); }
};

// Each language gets a pane of its own, started and stopped inside the loop, so nothing carries
// over. The empty total also shows the decimal mark: 0.00 in English and 0,00 in Russian.
TEST_F(PaneTest, StartsEmptyWithTodayAsEndDateInBothLanguages) {
    const struct {
        int language;
        const wchar_t* headings[4];
        const wchar_t* total;
    } cases[] = {
        {0, {L"Date", L"Debt", L"Amount", L"Interest"}, L"0.00"},
        {1, {L"Дата", L"Долг", L"Сумма", L"Процент"}, L"0,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ComplexCalcDlg& calc = start(c.language);
        EXPECT_TRUE(rows().empty());
        EXPECT_EQ(total(), c.total);
        EXPECT_FALSE(enabled(IDC_RECORD_EDIT));
        EXPECT_FALSE(enabled(IDC_RECORD_DELETE));
        EXPECT_EQ(compare_dates(calc.calculation().end_date, local_today()), 0);
        EXPECT_FALSE(calc.modified);
        stop();
    }
}

TEST_F(PaneTest, TheWorkedExamplesShowOnScreen) {
    ComplexCalcDlg& calc = start();
    enter_the_payment_example();
    pick_end_date(1, 7, 2009);
    // From 1 January to 1 April are 90 days: 1000 * 10% * 90 / 365 = 24.66. From 1 April to 1 July
    // are 91 days on the remaining 600: 600 * 10% * 91 / 365 = 14.96.
    EXPECT_EQ(rows(), (std::vector<std::wstring>{row(short_date(1, 1, 2009), L"1,000.00", L"24.66", L"1,000.00"),
                                                 row(short_date(1, 4, 2009), L"-400.00", L"14.96", L"600.00")}));
    // The total is the last running debt plus the interest of both periods: 600 + 24.66 + 14.96 =
    // 639.62.
    EXPECT_EQ(total(), L"639.62");
    EXPECT_TRUE(calc.modified);

    // Without an end date the last period has no days, and the file keeps no end date.
    const std::string path = file("payment.kbx");
    ASSERT_EQ(calc.save(wide(path)), 0);
    // The tap lands on the tick box at the left edge of the date control and clears it. Since the
    // save has just cleared the modified flag, finding it set again shows that the tap alone
    // counts as a change.
    tap(control(IDC_SUMMARY_END_DATE), QPoint(9, 11));
    EXPECT_FALSE(calc.calculation().has_end_date());
    EXPECT_TRUE(calc.modified);
    EXPECT_EQ(rows().back(), row(short_date(1, 4, 2009), L"-400.00", L"0.00", L"600.00"));
    // Only the first period still earns interest, so the total is 600 + 24.66.
    EXPECT_EQ(total(), L"624.66");
    ASSERT_EQ(calc.save(wide(path)), 0);
    // An absent end date is written as 0.0.0. The line feeds on both sides make sure that the
    // whole line is matched.
    EXPECT_NE(file_bytes(path).find("\nend_date=0.0.0\n"), std::string::npos);
}

// However large, a figure is shown whole: its column grows and the list scrolls sideways; once
// the large figures are gone, it narrows again.
TEST_F(PaneTest, LargeFiguresAreNeverCut) {
    ComplexCalcDlg& calc = start();
    add_record(1, 1, 2009, "123456789.99", false, "10");
    add_record(1, 4, 2009, "100000000", true, "10");
    HWND list = control(IDC_SUMMARY_LIST);
    // Widths are measured with the list's own font, so the check holds whatever font or scale the
    // test runs with. Column 2 is the amount and column 1 the running debt.
    const QFontMetrics metrics = platform::window::widget_of(list)->fontMetrics();
    const int cell_margins = 6;
    EXPECT_GE(SendMessageW(list, LVM_GETCOLUMNWIDTH, 2, 0), metrics.horizontalAdvance("-100,000,000.00") + cell_margins);
    EXPECT_GE(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), metrics.horizontalAdvance("123,456,789.99") + cell_margins);
    // 90 days at 10%: 123,456,789.99 * 0.1 * 90 / 365 = 3,044,140.03.
    EXPECT_EQ(rows().front(), row(short_date(1, 1, 2009), L"123,456,789.99", L"3,044,140.03", L"123,456,789.99"));

    // The large records deleted, the columns narrow again to the figures that are left.
    confirm_deletes();
    // Measured while both large amounts are still there, to have something to compare the narrowed
    // column with.
    const LRESULT wide_amount = SendMessageW(list, LVM_GETCOLUMNWIDTH, 2, 0);
    // Dated after the other two, so it is the last row and is the one left when row 0 has been
    // deleted twice.
    add_record(1, 7, 2009, "12.50", false, "10");
    for (int deleted = 0; deleted < 2; ++deleted) {
        // A delete leaves nothing selected, so the row must be tapped again on each pass. The next
        // record has moved up to row 0 by then.
        tap_row(0);
        tap(control(IDC_RECORD_DELETE));
    }
    ASSERT_EQ(calc.calculation().records.size(), 1u);
    EXPECT_EQ(calc.calculation().records[0].amount, 12.5);
    EXPECT_LT(SendMessageW(list, LVM_GETCOLUMNWIDTH, 2, 0), wide_amount);
    EXPECT_GE(SendMessageW(list, LVM_GETCOLUMNWIDTH, 2, 0), metrics.horizontalAdvance("12.50") + cell_margins);
}

// A file of many records, amounts of every size and sign: every record has its row in order with
// the figures the calculation has for it, and each column is as wide as its widest figure needs.
TEST_F(PaneTest, AFileOfManyRecordsShowsEveryRecordWhole) {
    constexpr int kRecords = 20000;
    std::vector<std::string> dates, amounts;
    for (int i = 0; i < kRecords; ++i) {
        // Days run from 1 to 28, so each date exists in any month, and 28 * 12 = 336 records fill
        // a year. The dates rise from 1.1.1990 to 8.7.2049 for the last index, 19999, and so stay
        // before the file's end date of 1.1.2050.
        dates.push_back(std::to_string(1 + i % 28) + "." + std::to_string(1 + (i / 28) % 12) + "." +
                        std::to_string(1990 + i / 336));
        // Every seventh amount is negative, beginning with the first, -1000.25. The multiplication
        // scatters the sizes between 1,000 and 900,999, and its largest product, about 158
        // million, still fits an int.
        amounts.push_back(std::to_string((i % 7 == 0 ? -1 : 1) * (1000 + (i * 7919) % 900000)) + ".250000");
    }
    std::vector<FileRecord> records;
    // FileRecord is given c_str() pointers, so dates and amounts must stay alive and unchanged
    // until the files are written. That is why both vectors are filled completely before this
    // loop.
    for (int i = 0; i < kRecords; ++i) records.push_back({dates[static_cast<std::size_t>(i)].c_str(), amounts[static_cast<std::size_t>(i)].c_str()});
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        ComplexCalcDlg& calc = start(language);
        const std::string path = file("many.kbx");
        write_file(path, summary_file(false, "18.000000", "1.1.2050", records));
        ASSERT_EQ(calc.load(wide(path)), 0);
        const Records& computed = calc.calculation().records;
        const std::vector<std::wstring> shown = rows();
        ASSERT_EQ(shown.size(), computed.size());
        // The row count is compared for the whole list, the figures for four rows: the first two,
        // the middle one and the last. Expected texts come from the calculation's own values
        // through written_figure_text, so they follow the running language.
        for (std::size_t i : {std::size_t{0}, std::size_t{1}, computed.size() / 2, computed.size() - 1}) {
            const DebtRecord& r = computed[i];
            EXPECT_EQ(shown[i], row(short_date(r.date.day, r.date.month, r.date.year), written_figure_text(r.amount).c_str(),
                                    written_figure_text(r.period_interest).c_str(),
                                    written_figure_text(r.running_debt).c_str()))
                << i;
        }
        HWND list = control(IDC_SUMMARY_LIST);
        const QFontMetrics metrics = platform::window::widget_of(list)->fontMetrics();
        // The widest text of each column is found over all 20,000 rows and not just the four
        // sampled ones, so a wide figure deep in the list counts too.
        int widest[4] = {};
        for (const std::wstring& line : shown) {
            const QStringList cells = QString::fromStdWString(line).split(QStringLiteral(" | "));
            for (int c = 0; c < 4; ++c) widest[c] = std::max(widest[c], metrics.horizontalAdvance(cells[c]));
        }
        const int cell_margins = 6;
        for (int c = 0; c < 4; ++c) EXPECT_GE(SendMessageW(list, LVM_GETCOLUMNWIDTH, c, 0), widest[c] + cell_margins) << c;
        picture("many_records");
        stop();
    }
}

TEST_F(PaneTest, RecordsOfOneDateAndAnEndDateOnTheLastRecord) {
    start();
    add_record(10, 3, 2009, "500", false, "10");
    add_record(10, 3, 2009, "1000", false, "10");
    pick_end_date(10, 3, 2009);
    // The earlier of the two has an empty period, the last one ends on its own day.
    EXPECT_EQ(rows(), (std::vector<std::wstring>{row(short_date(10, 3, 2009), L"500.00", L"0.00", L"500.00"),
                                                 row(short_date(10, 3, 2009), L"1,000.00", L"0.00", L"1,500.00")}));
    EXPECT_EQ(total(), L"1,500.00");
    // An end date equal to the last record's date passes the check; it need not be later.
    EXPECT_TRUE(pane_->ready_to_save());
}

TEST_F(PaneTest, AnEndDateBeforeTheLastRecordIsToldWhenTheCalendarCloses) {
    ComplexCalcDlg& calc = start();
    add_record(10, 3, 2024, "1000", false, "10");
    test_hooks::answer_message_boxes(IDOK);
    // The calendar is given a day number only, so the expected 5.3.2024 holds only if it opens on
    // March 2024.
    choose_in_calendar(control(IDC_SUMMARY_END_DATE), 5);
    const Calls calls = test_hooks::message_box_calls();
    // ASSERT and not EXPECT, because the lines below read calls[0], which must exist.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, L"Calculation end date must be greater last date of debt");
    EXPECT_EQ(calls[0].caption, L"Error");
    EXPECT_EQ(calls[0].type, static_cast<UINT>(MB_ICONWARNING | MB_OK));
    // The date stays as chosen; the record's period is empty.
    EXPECT_EQ(compare_dates(calc.calculation().end_date, CalcDate{5, 3, 2024}), 0);
    EXPECT_EQ(rows(), (std::vector<std::wstring>{row(short_date(10, 3, 2024), L"1,000.00", L"0.00", L"1,000.00")}));

    // A day on or after the record passes without a word.
    choose_in_calendar(control(IDC_SUMMARY_END_DATE), 20);
    // The count is still the one from the earlier message, so this second choice has added none.
    EXPECT_EQ(test_hooks::message_box_calls().size(), 1u);
}

// An end date past the last year whose transfers the holidays file lists, under a count of
// working days, is told once in the running language; the figures stand.
TEST_F(PaneTest, AWorkingDayCountPastTheHolidaysFileIsToldOnce) {
    // The one entry ends with the year 2027, which makes 2027 the last year the file covers.
    write_file(file("holidays.txt"), "ver=1\n[holidays]\n22.2.2027-2027\n[workdays]\n");
    ASSERT_EQ(app_calcs().read_holidays_file(wide(file("holidays.txt"))), 0);
    for (const int language : {0, 1}) {
        ComplexCalcDlg& calc = start(language);
        std::string text = summary_file(false, "18.000000", "31.12.2027", {{"1.12.2027", "1000.000000"}});
        // Switches the written file from its default count to the one of working days. The
        // replacement is as long as the text it replaces, and if summary_file stopped writing
        // cond=0, replace would throw instead of leaving the test to pass by chance.
        text.replace(text.find("cond=0"), 6, "cond=4");
        write_file(file("working.kbx"), text);
        // The end date in the file is still within 2027. The move to January 2028 below is what
        // goes past the covered years.
        ASSERT_EQ(calc.load(wide(file("working.kbx"))), 0);
        test_hooks::answer_message_boxes(IDOK);
        pick_end_date(31, 1, 2028);
        EXPECT_EQ(compare_dates(calc.calculation().end_date, CalcDate{31, 1, 2028}), 0);
        // A second move within the uncovered year: a notice repeated for each change would make
        // the count two.
        choose_in_calendar(control(IDC_SUMMARY_END_DATE), 29);
        const Calls calls = test_hooks::message_box_calls();
        ASSERT_EQ(calls.size(), 1u) << "told once, however often the end date moves";
        EXPECT_NE(calls[0].text.find(language == 0 ? L"Days off after 2027" : L"Выходные дни после 2027 года"),
                  std::wstring::npos) << calls[0].text;
        EXPECT_EQ(calls[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
        EXPECT_EQ(compare_dates(calc.calculation().end_date, CalcDate{29, 1, 2028}), 0);
        test_hooks::stop_answering_message_boxes();
        stop();
    }
    // app_calcs() is shared by the whole program, so the holidays read above would reach later
    // tests. Reading a file with empty sections takes them out again.
    write_file(file("none.txt"), "ver=1\n[holidays]\n[workdays]\n");
    ASSERT_EQ(app_calcs().read_holidays_file(wide(file("none.txt"))), 0);
}

TEST_F(PaneTest, AFileInReverseDateOrderIsComputedInItsOwnOrder) {
    ComplexCalcDlg& calc = start();
    const std::string path = file("reverse.kbx");
    write_file(path, summary_file(false, "18.000000", "1.7.2009", {{"1.4.2009", "1000.000000"}, {"1.1.2009", "-400.000000"}}));
    ASSERT_EQ(calc.load(wide(path)), 0);
    // The first record's period runs backwards and has no days; the last one runs to the end date.
    EXPECT_EQ(rows(), (std::vector<std::wstring>{row(short_date(1, 4, 2009), L"1,000.00", L"0.00", L"1,000.00"),
                                                 row(short_date(1, 1, 2009), L"-400.00", L"29.75", L"600.00")}));
    EXPECT_FALSE(calc.modified);
    EXPECT_EQ(calc.file_name, wide(path));
    // The end date lies after the last record in list order, so the check passes.
    EXPECT_TRUE(calc.ready_to_save());
}

TEST_F(PaneTest, VatIncludedWithADecrease) {
    ComplexCalcDlg& calc = start();
    add_record(1, 1, 2009, "1180", false, "10");
    add_record(1, 4, 2009, "118", true, "10");
    pick_end_date(1, 7, 2009);
    // Prepared before the tap on Settings, because the dialog is modal and the tap does not return
    // until it closes. OK has to be pressed in here for the test to go on.
    when_modal([](HWND dlg) {
        tap(GetDlgItem(dlg, IDC_SETTINGS_VAT_INCLUDED));
        soft_key("OK");
    });
    tap(control(IDC_SUMMARY_SETTINGS));
    EXPECT_TRUE(calc.calculation().settings.nds_enable);
    // Net of VAT the principal is 1000, then 900: 24.66 and 22.44 of interest; the debt keeps its VAT.
    EXPECT_EQ(rows(), (std::vector<std::wstring>{row(short_date(1, 1, 2009), L"1,180.00", L"24.66", L"1,180.00"),
                                                 row(short_date(1, 4, 2009), L"-118.00", L"22.44", L"1,062.00")}));
    EXPECT_EQ(total(), L"1,109.10");
}

TEST_F(PaneTest, ARecordNeverOpenedOnItsDocumentPageKeepsNoDocument) {
    const struct {
        int language;
        bool open_document;
        const wchar_t* doc_name;
    } cases[] = {
        {0, false, L""},
        {0, true, L"bill"},
        {1, true, L"накладная"},
    };
    // The first two cases differ only in a visit to the document page. That visit is what puts the
    // default document name into the record, in the running language; pressing OK without it
    // leaves the name empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.language) + (c.open_document ? " opened" : " not opened"));
        ComplexCalcDlg& calc = start(c.language);
        // The Russian caption begins with a Cyrillic letter that only looks like the Latin one, so
        // the two strings differ and the right one must be looked up for each language.
        const char* ok = c.language ? "ОK" : "OK";
        add([&](HWND sheet) {
            EXPECT_EQ(text_of(sheet), c.language ? L"Добавить запись" : L"Add record");
            if (c.open_document) tap_tab(sheet, 1);
            soft_key(ok);
        });
        ASSERT_EQ(calc.calculation().records.size(), 1u);
        const DebtRecord& stored = calc.calculation().records[0];
        EXPECT_EQ(stored.doc_name, c.doc_name);
        // Day 0 stands for no date: the document's date stays unset even when its page was opened.
        EXPECT_EQ(stored.doc_date.day, 0);
        // Added at once: today, nothing owed, the first refinancing rate a year.
        EXPECT_EQ(compare_dates(stored.date, local_today()), 0);
        EXPECT_EQ(stored.amount, 0.0);
        EXPECT_EQ(stored.ymd_percent, 13.0);
        EXPECT_EQ(stored.denom_days, 365);
        stop();
    }
}

TEST_F(PaneTest, LettersInAmountAndRateGiveTwoMessagesAndKeepTheSheetOpen) {
    ComplexCalcDlg& calc = start();
    test_hooks::answer_message_boxes(IDOK);
    bool still_open = false;
    add([&](HWND sheet) {
        // The sheet keeps its fields on separate pages, so the page that holds a control has to be
        // found before the control can be.
        HWND page = page_with(sheet, IDC_DEBT_AMOUNT);
        retype(GetDlgItem(page, IDC_DEBT_AMOUNT), QStringLiteral("abc"));
        retype(GetDlgItem(page, IDC_DEBT_YEARLY_RATE), QStringLiteral("x"));
        soft_key("OK");
        // Looked up while the sheet is still there; Cancel below closes it. Without that Cancel
        // the refused sheet would stay open and the tap that opened it would not return.
        still_open = IsWindow(sheet) && IsWindowVisible(sheet);
        soft_key("Cancel");
    });
    EXPECT_TRUE(still_open);
    const Calls calls = test_hooks::message_box_calls();
    // Both fields are checked on one OK: the bad amount does not hide the bad rate.
    ASSERT_EQ(calls.size(), 2u);
    for (const auto& call : calls) {
        EXPECT_EQ(call.text, L"Waiting real number");
        EXPECT_EQ(call.caption, L"Error");
    }
    EXPECT_TRUE(calc.calculation().records.empty());
    EXPECT_FALSE(calc.modified);
}

TEST_F(PaneTest, TheSelectionFollowsItsRecordThroughAddEditAndDelete) {
    ComplexCalcDlg& calc = start();
    confirm_deletes();
    add_record(1, 3, 2009, "300", false, "10");
    add_record(1, 1, 2009, "100", false, "10");
    // The record just added is the one selected, though it went before the other.
    EXPECT_EQ(calc.selected_index(), 0);
    EXPECT_TRUE(enabled(IDC_RECORD_DELETE));
    add_record(1, 2, 2009, "200", false, "10");
    EXPECT_EQ(calc.selected_index(), 1);
    tap(control(IDC_RECORD_DELETE));
    ASSERT_EQ(calc.calculation().records.size(), 2u);
    EXPECT_EQ(calc.calculation().records[0].amount, 100.0);
    EXPECT_EQ(calc.calculation().records[1].amount, 300.0);
    // After a delete nothing is selected, and a second Delete removes nothing.
    EXPECT_EQ(calc.selected_index(), -1);
    EXPECT_FALSE(enabled(IDC_RECORD_DELETE));
    // The button is disabled by now. That this tap asked nothing is confirmed further down, where
    // two message boxes are counted for the two real deletes.
    tap(control(IDC_RECORD_DELETE));
    EXPECT_EQ(calc.calculation().records.size(), 2u);

    // An edit that moves the first record behind the other: the moved record stays selected.
    tap_row(0);
    when_modal([](HWND sheet) {
        type_date(GetDlgItem(page_with(sheet, IDC_DEBT_DATE), IDC_DEBT_DATE), 1, 4, 2009);
        soft_key("OK");
    });
    tap(control(IDC_RECORD_EDIT));
    // Moved from 1 January to 1 April, the record of 100 now stands behind the one of 1 March.
    // Deleting the selection must therefore leave the 300.
    EXPECT_EQ(calc.selected_index(), 1);
    tap(control(IDC_RECORD_DELETE));
    ASSERT_EQ(calc.calculation().records.size(), 1u);
    EXPECT_EQ(calc.calculation().records[0].amount, 300.0);
    EXPECT_EQ(test_hooks::message_box_calls().size(), 2u);
    EXPECT_EQ(test_hooks::message_box_calls()[0].text, L"Delete record?");
    EXPECT_EQ(test_hooks::message_box_calls()[0].caption, L"Confirm");

    // The last record gone, the list is empty and owes nothing.
    tap_row(0);
    tap(control(IDC_RECORD_DELETE));
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(total(), L"0.00");
}

TEST_F(PaneTest, AChangedEndDateKeepsTheSelectedRowAndTheContextMenuFollowsIt) {
    ComplexCalcDlg& calc = start();
    enter_the_payment_example();
    // The end date change recalculates the list; the row is selected first to see that the
    // selection outlives it.
    tap_row(0);
    pick_end_date(1, 7, 2009);
    EXPECT_EQ(calc.selected_index(), 0);
    EXPECT_TRUE(enabled(IDC_RECORD_EDIT));

    // Delete from the menu, then the menu greys Edit and Delete.
    confirm_deletes();
    std::vector<std::string> seen;
    // Queued before the click so that it can run while the menu is open. It notes the entries with
    // their state, plus for enabled and minus for greyed, and then picks Delete.
    QTimer::singleShot(0, [&] { choose_in_menu(QStringLiteral("Delete"), &seen); });
    QTest::mouseClick(widget(control(IDC_SUMMARY_LIST)), Qt::RightButton, Qt::NoModifier, row_point(0));
    window_test_hooks::run_until_idle();
    // Noted before the choice takes effect, when the right click had selected row 0, so Edit and
    // Delete are still enabled.
    EXPECT_EQ(seen, (std::vector<std::string>{"Add+", "Edit+", "Delete+", "+", "Key rate periods...+"}));
    ASSERT_EQ(calc.calculation().records.size(), 1u);
    EXPECT_EQ(calc.calculation().records[0].amount, -400.0);

    seen.clear();
    // Below the one row left: nothing is selected.
    QTimer::singleShot(0, [&] { choose_in_menu(QStringLiteral("Edit"), &seen); });
    // Row 3 lies below the single row left, so the click hits no record. Edit is asked for all the
    // same, but it is greyed.
    QTest::mouseClick(widget(control(IDC_SUMMARY_LIST)), Qt::RightButton, Qt::NoModifier, row_point(3));
    window_test_hooks::run_until_idle();
    EXPECT_EQ(seen, (std::vector<std::string>{"Add+", "Edit-", "Delete-", "+", "Key rate periods...+"}));
}

TEST_F(PaneTest, EditingADecreaseShowsItWithoutItsSign) {
    ComplexCalcDlg& calc = start();
    add_record(1, 2, 2009, "500", true, "12");
    tap_row(0);
    std::wstring shown_amount;
    LRESULT shown_direction = -1;
    std::wstring rates[3];
    when_modal([&](HWND sheet) {
        EXPECT_EQ(text_of(sheet), L"Edit record");
        HWND page = page_with(sheet, IDC_DEBT_AMOUNT);
        shown_amount = item_text(page, IDC_DEBT_AMOUNT);
        // Index 1 of the list is the decrease and index 0 the increase. The sign is shown by this
        // list, so the amount field reads 500.00 although the record holds -500.
        shown_direction = SendDlgItemMessageW(page, IDC_DEBT_DIRECTION, CB_GETCURSEL, 0, 0);
        rates[0] = item_text(page, IDC_DEBT_YEARLY_RATE);
        rates[1] = item_text(page, IDC_DEBT_MONTHLY_RATE);
        rates[2] = item_text(page, IDC_DEBT_DAILY_RATE);
        HWND direction = GetDlgItem(page, IDC_DEBT_DIRECTION);
        SetFocus(direction);
        // One step up moves from decrease to increase, so OK stores the unchanged 500.00 as a
        // positive amount.
        key(direction, Qt::Key_Up);
        soft_key("OK");
    });
    tap(control(IDC_RECORD_EDIT));
    EXPECT_EQ(shown_amount, L"500.00");
    EXPECT_EQ(shown_direction, 1);
    // 12% a year is 12 / 12 = 1.00 a month and 12 / 365 = 0.033 a day, the daily rate being shown
    // with three decimals.
    EXPECT_EQ(rates[0], L"12.00");
    EXPECT_EQ(rates[1], L"1.00");
    EXPECT_EQ(rates[2], L"0.033");
    EXPECT_EQ(calc.calculation().records[0].amount, 500.0);

    // A sign typed with the increase chosen is kept.
    when_modal([](HWND sheet) {
        retype(GetDlgItem(page_with(sheet, IDC_DEBT_AMOUNT), IDC_DEBT_AMOUNT), QStringLiteral("-250"));
        soft_key("OK");
    });
    // The row is not tapped again: the edited record is still selected after the first OK.
    tap(control(IDC_RECORD_EDIT));
    EXPECT_EQ(calc.calculation().records[0].amount, -250.0);
}

TEST_F(PaneTest, TheRateFieldsKeepInStepAndTheKindSetsTheDenominator) {
    ComplexCalcDlg& calc = start();
    std::wstring after_daily[2];
    add([&](HWND sheet) {
        HWND page = page_with(sheet, IDC_DEBT_AMOUNT);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_DEBT_DAILY_RATE)));
        tap(GetDlgItem(page, IDC_DEBT_PER_MONTH));
        // The edit buffer follows a click on the kind at once, before OK: 30 days for a monthly
        // rate, 1 for a daily one. With a denominator of 1 the formula button has nothing to offer
        // and is disabled.
        EXPECT_EQ(calc.edit_buffer().denom_days, 30);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_DEBT_FORMULA)));
        tap(GetDlgItem(page, IDC_DEBT_PER_DAY));
        EXPECT_EQ(calc.edit_buffer().denom_days, 1);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_DEBT_FORMULA)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_DEBT_YEARLY_RATE)));
        retype(GetDlgItem(page, IDC_DEBT_DAILY_RATE), QStringLiteral("0.05"));
        after_daily[0] = item_text(page, IDC_DEBT_YEARLY_RATE);
        after_daily[1] = item_text(page, IDC_DEBT_MONTHLY_RATE);
        soft_key("OK");
    });
    // 0.05% a day is 0.05 * 365 = 18.25% a year, and 18.25 / 12 = 1.52% a month.
    EXPECT_EQ(after_daily[0], L"18.25");
    EXPECT_EQ(after_daily[1], L"1.52");
    ASSERT_EQ(calc.calculation().records.size(), 1u);
    EXPECT_EQ(calc.calculation().records[0].id_percent, 2);
    // The record keeps the rate as typed and in its own kind, not one of the rounded figures
    // derived from it.
    EXPECT_EQ(calc.calculation().records[0].ymd_percent, 0.05);
    EXPECT_EQ(calc.calculation().records[0].denom_days, 1);
}

TEST_F(PaneTest, CancelChangesNothing) {
    ComplexCalcDlg& calc = start();
    add_record(1, 2, 2009, "500", false, "12");
    const bool modified_before = calc.modified;
    // Adding the record has set the flag, so it is cleared by hand; otherwise the check after
    // Cancel could not tell whether Cancel set it.
    calc.modified = false;
    tap_row(0);
    when_modal([](HWND sheet) {
        retype(GetDlgItem(page_with(sheet, IDC_DEBT_AMOUNT), IDC_DEBT_AMOUNT), QStringLiteral("900"));
        soft_key("Cancel");
    });
    tap(control(IDC_RECORD_EDIT));
    EXPECT_TRUE(modified_before);
    EXPECT_FALSE(calc.modified);
    EXPECT_EQ(calc.calculation().records[0].amount, 500.0);
}

TEST_F(PaneTest, ASummaryEnteredByHandIsSavedAndOpensAgainTheSame) {
    // Run in Russian, so that the file is shown to be independent of the language: the screen
    // writes a decimal comma, the file a point with six decimals.
    ComplexCalcDlg& calc = start(1);
    add_record(1, 1, 2009, "1000", false, "10");
    add([](HWND sheet) {
        HWND debt = page_with(sheet, IDC_DEBT_AMOUNT);
        type_date(GetDlgItem(debt, IDC_DEBT_DATE), 15, 3, 2009);
        retype(GetDlgItem(debt, IDC_DEBT_AMOUNT), QStringLiteral("250.5"));
        HWND direction = GetDlgItem(debt, IDC_DEBT_DIRECTION);
        SetFocus(direction);
        // One step down chooses the decrease, which is why the typed 250.5 appears in the file as
        // -250.500000.
        key(direction, Qt::Key_Down);
        retype(GetDlgItem(debt, IDC_DEBT_YEARLY_RATE), QStringLiteral("13"));
        tap_tab(sheet, 1);
        HWND document = page_with(sheet, IDC_DOC_NUMBER);
        retype(GetDlgItem(document, IDC_DOC_NAME), QStringLiteral("расписка"));
        retype(GetDlgItem(document, IDC_DOC_NUMBER), QStringLiteral("17/2"));
        // The document's date is ticked first: its box starts cleared.
        tap(GetDlgItem(document, IDC_DOC_DATE), QPoint(9, 11));
        type_date(GetDlgItem(document, IDC_DOC_DATE), 14, 3, 2009);
        retype(GetDlgItem(document, IDC_DOC_NOTE), QStringLiteral("частично"));
        soft_key("ОK");
    });
    pick_end_date(1, 7, 2009);
    const std::vector<std::wstring> shown = rows();
    const std::wstring shown_total = total();
    const std::string path = file("hand.kbx");
    ASSERT_EQ(calc.save(wide(path)), 0);
    EXPECT_FALSE(calc.modified);
    // The file is compared whole, so the order of the keys, the number of decimals and the empty
    // document fields of the first record are all fixed here. A change to any of them breaks this
    // test.
    EXPECT_EQ(file_bytes(path),
              "ver=1\nid_calc=ComplexCalc\nnds_enable=0\nnds_percent=18.000000\ncalc_Saturday=1\ncond=0\n"
              "end_date=1.7.2009\ncount_recs=2\n"
              "date=1.1.2009\nid_percent=0\nymd_percent=10.000000\ndenom_days=365\namount=1000.000000\n"
              "doc_name=\ndoc_number=\ndoc_date=0.0.0\ndoc_rem=\n"
              "date=15.3.2009\nid_percent=0\nymd_percent=13.000000\ndenom_days=365\namount=-250.500000\n"
              "doc_name=расписка\ndoc_number=17/2\ndoc_date=14.3.2009\ndoc_rem=частично\n");
    stop();

    // A new pane is started for reading, so the rows can only come from the file and not from what
    // was typed before.
    ComplexCalcDlg& reopened = start(1);
    ASSERT_EQ(reopened.load(wide(path)), 0);
    EXPECT_EQ(rows(), shown);
    EXPECT_EQ(total(), shown_total);
    EXPECT_FALSE(reopened.modified);
    EXPECT_EQ(reopened.calculation().records[1].doc_rem, L"частично");
}

TEST_F(PaneTest, AFileThatFailsLeavesThePaneAsItWas) {
    ComplexCalcDlg& calc = start();
    enter_the_payment_example();
    const std::vector<std::wstring> before = rows();
    const std::string days = file("days.kbx");
    write_file(days, "ver=1\nid_calc=DaysCalc\nstart_date=1.1.2009\n");
    const std::string broken = file("broken.kbx");
    write_file(broken, "ver=1\nid_calc=ComplexCalc\nnds_enable=0\nnds_percent=x\n");
    // Each failure has its own code: 5 for a file of another calculation, 2 for a value that does
    // not read, 1 for a file that is not there. The broken file fails after some of its keys have
    // been read, which tests that a half-read record is not kept.
    EXPECT_EQ(calc.load(wide(days)), 5);
    EXPECT_EQ(calc.load(wide(broken)), 2);
    EXPECT_EQ(calc.load(wide(file("missing.kbx"))), 1);
    EXPECT_EQ(rows(), before);
    // The flag is still set from the two records typed in, and no path was taken over from the
    // failed files.
    EXPECT_TRUE(calc.modified);
    EXPECT_TRUE(calc.file_name.empty());

    calc.new_calc();
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(total(), L"0.00");
    EXPECT_FALSE(calc.modified);
}

TEST_F(PaneTest, AVatRateThatSpoilsTheFiguresShowsADash) {
    ComplexCalcDlg& calc = start();
    const std::string path = file("spoilt.kbx");
    write_file(path, summary_file(true, "-100.000000", "1.7.2009", {{"1.4.2009", "1000.000000"}}));
    ASSERT_EQ(calc.load(wide(path)), 0);
    // A VAT rate of -100% makes the divisor 1 + (-100 / 100) = 0, so the interest is no finite
    // number. The amount and the debt do not depend on it and stay as they are.
    EXPECT_EQ(rows(), (std::vector<std::wstring>{row(short_date(1, 4, 2009), L"1,000.00", L"\u2014", L"1,000.00")}));
    EXPECT_EQ(total(), L"\u2014");
}

}  // namespace

// With ten-digit amounts, the selected row reads at a contrast of 4.5:1 at least.
TEST_F(PaneTest, TheSelectedRowIsReadable) {
    start();
    add_record(1, 1, 2009, "1234567890.12", false, "10");
    add_record(1, 4, 2009, "-123456789.01", true, "10");
    HWND list = control(IDC_SUMMARY_LIST);
    tap_row(0);
    QWidget* view = platform::window::widget_of(list);
    const QImage shot = view->grab().toImage();
    // Row positions are in logical units while the image is in device pixels; on a screen at
    // double scale y = 40 becomes pixel row 80.
    const qreal ratio = shot.devicePixelRatio();
    const int y = static_cast<int>(row_point(0).y() * ratio);
    // Two units from the left edge, taken as the background of the selected row, against which the
    // other pixels are measured.
    const QColor band = shot.pixelColor(static_cast<int>(2 * ratio), y);
    // Relative luminance: each channel is made linear, then weighted for the eye, with green
    // counting most. Black gives 0 and white 1.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    double best = 1;
    for (int x = 0; x < shot.width(); ++x) {
        const double a = luminance(band), b = luminance(shot.pixelColor(x, y));
        // Contrast is (lighter + 0.05) / (darker + 0.05), from 1 for equal colours to 21 for black
        // on white. The best pixel of the line is kept because the smoothed edges of letters are
        // paler than their strokes.
        best = std::max(best, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
    }
    EXPECT_GE(best, 4.5);
}

}  // namespace summary_test
