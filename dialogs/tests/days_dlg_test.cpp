// The days pane as the user meets it: inside the main window and as the simple calculation's
// dialog, driven with taps and keys, read back from its controls.
#include "dialogs/days_dlg.h"

#include "calendar/calc_date.h"
#include "platform/base/test_hooks.h"
#include "platform/window/window_system.h"
#include "platform/window/window_test_hooks.h"
#include "dialogs/tests/rates_ui_support.h"
#include "resources/resource.h"
#include "dialogs/app_state.h"
#include "dialogs/dialog_utils.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

namespace rates_ui {
namespace {

// The method radios by the names the descriptions use.
struct MethodName {
    // The control's ID in the dialog; cond is the number the same method has in DaysCalc and in
    // the file's "cond=" line, so the table ties the screen, the record and the saved text
    // together.
    int radio;
    int cond;
    const char* name;
};
const MethodName kMethods[] = {
    {IDC_DAYS_CALENDAR, 0, "calendar"},
    {IDC_DAYS_AMERICAN, 1, "american"},
    {IDC_DAYS_EUROPEAN, 2, "european"},
    {IDC_DAYS_OFF_AND_HOLIDAYS, 3, "days-off"},
    {IDC_DAYS_WORKING, 4, "working"},
};

// What a days dialog shows, in a line: "1.3.2009..31.3.2009 first:on(locked) working week:2 = 22",
// where "(locked)" and "(off)" mark disabled controls and the number is the result field's text.
std::string screen_of(HWND dialog) {
    // Checked methods are joined with "+", so two radios on at once would show as
    // "calendar+working" and fail the comparison instead of hiding behind the first one found.
    // With none checked the line says "none".
    std::string methods;
    for (const MethodName& m : kMethods)
        if (checked(dialog, m.radio)) methods += (methods.empty() ? "" : "+") + std::string(m.name);
    const bool two_days = checked(dialog, IDC_DAYS_SATURDAY_SUNDAY);
    // The two week radios must disagree. If both or neither are checked the two values are equal
    // and the line says "week:?", which matches no expected text.
    std::string week = two_days == checked(dialog, IDC_DAYS_SUNDAY) ? "week:?" : two_days ? "week:2" : "week:1";
    // The mark needs both week radios disabled; with just one of them disabled the line stays
    // unmarked.
    if (!enabled(dialog, IDC_DAYS_SUNDAY) && !enabled(dialog, IDC_DAYS_SATURDAY_SUNDAY)) week += "(off)";
    // The result is taken as the field's text, not as a number, so a period not yet counted ends
    // in "= " with nothing after it. That keeps an empty field apart from a count of 0.
    return picker_date(dialog, IDC_DAYS_START) + ".." + picker_date(dialog, IDC_DAYS_END) +
           (checked(dialog, IDC_DAYS_FIRST_DAY) ? " first:on" : " first:off") +
           (enabled(dialog, IDC_DAYS_FIRST_DAY) ? "" : "(locked)") + " " + (methods.empty() ? "none" : methods) +
           " " + week + " = " + QString::fromStdWString(text_of(GetDlgItem(dialog, IDC_DAYS_RESULT))).toStdString();
}

// The record in the same words.
std::string record_of(const DaysCalc& calc) {
    // A cond that is not in the table reads as "calendar".
    std::string method = "calendar";
    for (const MethodName& m : kMethods)
        if (m.cond == calc.cond) method = m.name;
    // The record has no "(off)" mark, since it holds no such state: with a 360 method the screen
    // says "week:2(off)" where this says "week:2". An uncounted record ends in "= 0" where the
    // screen's field is empty.
    return date_text(to_system_time(calc.start_date)) + ".." + date_text(to_system_time(calc.end_date)) +
           (calc.calc_first_day ? " first:on" : " first:off") + (calc.enabled_calc_first_day ? "" : "(locked)") +
           " " + method + (calc.calc_Saturday ? " week:2" : " week:1") + " = " + std::to_string(calc.result);
}

// March 2009, counted from 1 March with the first day: two days off a week give 22 working
// days, one gives 26 (with an empty holiday calendar).
const char kMarch2009[] =
    "ver=1\nid_calc=DaysCalc\nstart_date=1.3.2009\nend_date=31.3.2009\ncalc_first_day=1\ncalc_Saturday=1\n"
    "cond=4\nenabled_calc_first_day=1\n";

// Tests of the pane inside the main window. They share one DaysDlg per test and go through its
// real controls; screen() reads what the user sees, while pane_.calc is the record behind it,
// which can lag behind the controls until a count or a save.
class DaysPaneTest : public RatesUiTest {
protected:
    // The pane object was made before the test fixed the clock.
    void SetUp() override {
        RatesUiTest::SetUp();
        // Takes the dates again from the fixed clock, which gives the 15.3.2024 that the tests
        // expect of a new pane.
        pane_.new_calc();
    }
    void TearDown() override {
        // The pane's window goes before the base class clears up, because it was made inside
        // main_. This also runs for a test that has not shown pane_, so destroy() has to cope with
        // having no window.
        pane_.destroy();
        RatesUiTest::TearDown();
    }
    HWND shown_pane() {
        pane_.show(main_);
        window_test_hooks::run_until_idle();
        return pane_.hwnd;
    }
    // Looks the control up through the current pane_.hwnd each time, so it still works after the
    // window was closed and made again.
    HWND item(int id) const { return GetDlgItem(pane_.hwnd, id); }
    std::wstring result() const { return text_of(item(IDC_DAYS_RESULT)); }
    std::string screen() const { return screen_of(pane_.hwnd); }
    void calculate() { tap(item(IDC_DAYS_CALCULATE)); }

    DaysDlg pane_;
};

// Follows a pane from its first showing through a count to a second showing. The result stays
// empty until Calculate is tapped, and filling the controls at the start does not count as a
// change by the user.
TEST_F(DaysPaneTest, ANewPaneShowsTodayTheFirstDayTheTwoDayWeekAndCalendarDaysAndCountsOne) {
    HWND pane = shown_pane();
    ASSERT_TRUE(pane);
    RECT pane_rect{}, main_rect{};
    GetWindowRect(pane, &pane_rect);
    GetWindowRect(main_, &main_rect);
    EXPECT_EQ(pane_rect.right - pane_rect.left, main_rect.right - main_rect.left) << "the pane fills its parent";
    EXPECT_EQ(pane_rect.bottom - pane_rect.top, main_rect.bottom - main_rect.top);
    EXPECT_TRUE(IsWindowVisible(pane));

    EXPECT_EQ(screen(), "15.3.2024..15.3.2024 first:on calendar week:2 = ");
    EXPECT_FALSE(pane_.modified);

    // With the start equal to the end, the first day is the whole period, so the count is 1.
    calculate();
    EXPECT_EQ(screen(), "15.3.2024..15.3.2024 first:on calendar week:2 = 1");
    EXPECT_EQ(pane_.calc.result, 1);
    EXPECT_TRUE(pane_.modified) << "Calculation makes the calculation modified";

    // A second show brings the same window forward.
    pane_.hide();
    // The same handle must come back: hiding keeps the window, while closing destroys it.
    EXPECT_EQ(shown_pane(), pane);
    EXPECT_TRUE(IsWindowVisible(pane));
}

TEST_F(DaysPaneTest, TodayIsTheUsersDayNotTheUtcDay) {
    const char* saved = std::getenv("TZ");
    // The value is copied before setenv, because the pointer from getenv may no longer be good
    // once the environment changes.
    const std::string saved_tz = saved ? saved : "";
    // 22:00 UTC on 15 March is already 16 March ten hours east of Greenwich.
    setenv("TZ", "VLAT-10", 1);
    // Makes the C library take up the new TZ. In this notation the sign is reversed: "-10" means
    // ten hours ahead of UTC, so 22:00 on the 15th is 08:00 on the 16th.
    tzset();
    SYSTEMTIME evening = date(2024, 3, 15);
    evening.wHour = 22;
    test_hooks::set_system_time(evening);
    // SetUp already filled the pane with 15 March, so the dates must be taken again under the new
    // clock and zone.
    pane_.new_calc();
    shown_pane();
    EXPECT_EQ(screen(), "16.3.2024..16.3.2024 first:on calendar week:2 = ");
    // The zone belongs to the whole process and would shift the dates of later tests. A TZ that
    // was not set before is removed, which is not the same as setting it to an empty text.
    if (saved)
        setenv("TZ", saved_tz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(DaysPaneTest, The360MethodsTurnTheWeekKindOffAndTheOthersTurnItOn) {
    shown_pane();
    // The order covers moves from a 360 method to a day-by-day one and back, and from one 360
    // method straight to the other, where the week kind must stay off. The last tap leaves
    // American chosen for the checks below.
    const std::pair<int, const char*> taps[] = {
        {IDC_DAYS_AMERICAN, "american week:2(off)"}, {IDC_DAYS_WORKING, "working week:2"},
        {IDC_DAYS_EUROPEAN, "european week:2(off)"}, {IDC_DAYS_CALENDAR, "calendar week:2"},
        {IDC_DAYS_OFF_AND_HOLIDAYS, "days-off week:2"}, {IDC_DAYS_EUROPEAN, "european week:2(off)"},
        {IDC_DAYS_AMERICAN, "american week:2(off)"},
    };
    for (const auto& [radio, shows] : taps) {
        SCOPED_TRACE(shows);
        tap(item(radio));
        EXPECT_EQ(screen(), std::string("15.3.2024..15.3.2024 first:on ") + shows + " = ");
    }
    // Counting carries the chosen radio into the record; New then keeps that method and fills the
    // controls from it.
    calculate();
    EXPECT_EQ(pane_.calc.cond, 1);
    // The record's method shows again, with its rule, when the pane is filled from it.
    pane_.new_calc();
    EXPECT_EQ(screen(), "15.3.2024..15.3.2024 first:on american week:2(off) = ");
}

// One count with the start after the end: the radio to tap, the state the first-day box must have,
// and the text expected in the result.
struct ReversedCase {
    int radio;
    bool first_day;
    const wchar_t* expected;
};

// A reversed period has no days between its dates, so the count must be 0 and not negative.
// Calendar days with the first day on still give 1 for that day; the other methods give 0 even
// with the box on.
TEST_F(DaysPaneTest, AStartAfterTheEndCountsNothingButTheFirstDayOfCalendarDays) {
    HWND pane = shown_pane();
    // The user moves the start on: whichever field of the date the picker starts with, the start
    // then lies after the end.
    SetFocus(item(IDC_DAYS_START));
    key(item(IDC_DAYS_START), Qt::Key_Up);
    SYSTEMTIME start{};
    SendMessageW(item(IDC_DAYS_START), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&start));
    // Stops the test if the key did not move the date, since the counts below would then be for
    // equal dates. Raising the day, the month or the year gives 16.3.2024, 15.4.2024 or 15.3.2025,
    // each after the end.
    ASSERT_GT(compare_dates(from_system_time(start), CalcDate{15, 3, 2024}), 0);
    const ReversedCase cases[] = {
        {IDC_DAYS_CALENDAR, true, L"1"}, {IDC_DAYS_CALENDAR, false, L"0"},
        {IDC_DAYS_AMERICAN, true, L"0"}, {IDC_DAYS_EUROPEAN, false, L"0"},
        {IDC_DAYS_WORKING, true, L"0"},  {IDC_DAYS_OFF_AND_HOLIDAYS, true, L"0"},
    };
    for (const ReversedCase& c : cases) {
        SCOPED_TRACE(c.radio);
        tap(item(c.radio));
        // The box keeps its state from one case to the next, so it is tapped only when it differs:
        // the second case turns it off, the third on, the fourth off, the fifth on, and the sixth
        // finds it right.
        if (checked(pane, IDC_DAYS_FIRST_DAY) != c.first_day) tap(item(IDC_DAYS_FIRST_DAY));
        calculate();
        EXPECT_EQ(result(), c.expected);
    }
}

TEST_F(DaysPaneTest, TheUsersChangesMarkTheCalculationModifiedAndTheProgramsDoNot) {
    struct Step {
        const char* what;
        std::function<void()> act;
        bool modified;
    };
    // The steps run on one pane and build on each other. Each change that sets the flag is
    // followed by a step that must clear it, so the next true comes from its own step and is not
    // left over.
    const Step steps[] = {
        {"a tap on the method already chosen", [this] { tap(item(IDC_DAYS_CALENDAR)); }, false},
        {"a tap on the week kind already chosen", [this] { tap(item(IDC_DAYS_SATURDAY_SUNDAY)); }, false},
        {"another method", [this] { tap(item(IDC_DAYS_WORKING)); }, true},
        {"New", [this] { pane_.new_calc(); }, false},
        {"the first-day box", [this] { tap(item(IDC_DAYS_FIRST_DAY)); }, true},
        {"New again", [this] { pane_.new_calc(); }, false},
        {"the other week kind", [this] { tap(item(IDC_DAYS_SUNDAY)); }, true},
        {"opening a file", [this] { pane_.load(write_file("march.kbx", kMarch2009)); }, false},
        {"a date changed in a picker",
         [this] {
             // The key goes to the date field that has the focus. Down moves the end of the opened
             // March period back.
             SetFocus(item(IDC_DAYS_END));
             key(item(IDC_DAYS_END), Qt::Key_Down);
         },
         true},
        {"saving", [this] { pane_.save(write_file("saved.kbx", "")); }, false},
        {"the data files read again", [this] { pane_.data_files_reloaded(); }, false},
    };
    shown_pane();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(pane_.modified, step.modified);
    }
}

TEST_F(DaysPaneTest, AFileThatLocksTheFirstDayOpensWithTheBoxDisabledAndItsCountShown) {
    shown_pane();
    std::string text = kMarch2009;
    // The 24 characters are the length of the whole "enabled_calc_first_day=1". The search needs
    // the "enabled_" part, because "calc_first_day=1" alone also stands earlier in the text.
    text.replace(text.find("enabled_calc_first_day=1"), 24, "enabled_calc_first_day=0");
    const std::wstring path = write_file("locked.kbx", text);
    ASSERT_EQ(pane_.load(path), 0);
    // The 22 is there without a tap on Calculate: opening a file counts it at once and still
    // leaves the pane unmodified.
    EXPECT_EQ(screen(), "1.3.2009..31.3.2009 first:on(locked) working week:2 = 22");
    EXPECT_EQ(pane_.file_name, path);
    EXPECT_FALSE(pane_.modified);

    // A tap on the disabled box changes nothing; the one-day week does.
    tap(item(IDC_DAYS_FIRST_DAY));
    tap(item(IDC_DAYS_SUNDAY));
    calculate();
    EXPECT_EQ(screen(), "1.3.2009..31.3.2009 first:on(locked) working week:1 = 26");

    // New offers the first-day option again.
    pane_.new_calc();
    // New unlocks the box and brings back the two-day week and today's dates, but keeps the
    // working-day method.
    EXPECT_EQ(screen(), "15.3.2024..15.3.2024 first:on working week:2 = ");
}

TEST_F(DaysPaneTest, WhatTheControlsShowIsSavedAndOpensAgain) {
    shown_pane();
    ASSERT_EQ(pane_.load(write_file("march.kbx", kMarch2009)), 0);
    // The user's choices, not yet counted, go into the file as they show.
    tap(item(IDC_DAYS_OFF_AND_HOLIDAYS));
    tap(item(IDC_DAYS_SUNDAY));
    tap(item(IDC_DAYS_FIRST_DAY));
    const std::wstring path = write_file("saved.kbx", "");
    // Saving first takes the controls into the record, then counts and writes it. The file holds
    // the settings without the count, which is made again on opening.
    ASSERT_EQ(pane_.save(path), 0);
    EXPECT_EQ(read_file(path),
              "ver=1\nid_calc=DaysCalc\nstart_date=1.3.2009\nend_date=31.3.2009\ncalc_first_day=0\n"
              "calc_Saturday=0\ncond=3\nenabled_calc_first_day=1\n");
    // Saving counts what it saves: the Sundays after 1 March.
    EXPECT_EQ(screen(), "1.3.2009..31.3.2009 first:off days-off week:1 = 4");
    EXPECT_EQ(pane_.file_name, path);
    EXPECT_FALSE(pane_.modified);

    // New clears the file name and resets the dates, the first day and the week kind, so the
    // values seen after the next load must have come from the file.
    pane_.new_calc();
    EXPECT_EQ(pane_.file_name, L"");
    EXPECT_EQ(screen(), "15.3.2024..15.3.2024 first:on days-off week:2 = ");
    ASSERT_EQ(pane_.load(path), 0);
    EXPECT_EQ(screen(), "1.3.2009..31.3.2009 first:off days-off week:1 = 4");
    EXPECT_EQ(pane_.file_name, path);
}

// A file that must be refused and the code load() returns for it: 1 for a missing file, 2 for a
// bad value, 3 for another version, 5 for another kind of calculation.
struct FailedLoad {
    const char* name;
    std::string text;  // empty: no such file
    int code;
};

// A failed load must change nothing: neither the controls, the record, the file name nor the
// modified flag. Good lines read before a bad one, such as the 2010 and 2011 dates here, must not
// reach the pane either.
TEST_F(DaysPaneTest, AFileThatDoesNotOpenLeavesThePaneAsItWas) {
    shown_pane();
    const std::wstring path = write_file("march.kbx", kMarch2009);
    ASSERT_EQ(pane_.load(path), 0);
    // Left uncounted on purpose for the checks: the screen now says American while the record
    // still says working, and both must come through the failed loads as they are.
    tap(item(IDC_DAYS_AMERICAN));
    const FailedLoad cases[] = {
        {"no such file", "", 1},
        {"a bad flag after good dates",
         "ver=1\nid_calc=DaysCalc\nstart_date=5.6.2010\nend_date=7.8.2011\ncalc_first_day=x\n", 2},
        {"a day its month lacks", "ver=1\nid_calc=DaysCalc\nstart_date=31.2.2009\n", 2},
        {"version 2", "ver=2\n", 3},
        {"a simple calculation", "ver=1\nid_calc=SimpleCalc\n", 5},
    };
    for (const FailedLoad& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring bad = c.text.empty() ? (registry.folder() / "missing.kbx").wstring() : write_file("bad.kbx", c.text);
        EXPECT_EQ(pane_.load(bad), c.code);
        EXPECT_EQ(screen(), "1.3.2009..31.3.2009 first:on american week:2(off) = 22");
        EXPECT_EQ(record_of(pane_.calc), "1.3.2009..31.3.2009 first:on working week:2 = 22");
        EXPECT_EQ(pane_.file_name, path);
        EXPECT_TRUE(pane_.modified);
    }
    calculate();
    // The first day is counted by starting a day earlier, on 28 February: one month of 30 days
    // plus 31 - 28 gives 33.
    EXPECT_EQ(result(), L"33") << "from 28 February to 31 March by the American method";
}

TEST_F(DaysPaneTest, NewKeepsTheMethodAndEmptiesTheCount) {
    shown_pane();
    ASSERT_EQ(pane_.load(write_file("march.kbx", kMarch2009)), 0);
    tap(item(IDC_DAYS_EUROPEAN));
    // Turns the first day off, so the count runs from 1 March itself; the 31st is taken as the
    // 30th, and 30 - 1 gives 29.
    tap(item(IDC_DAYS_FIRST_DAY));
    calculate();
    EXPECT_EQ(result(), L"29") << "1 to 30 March by the European method";

    pane_.new_calc();
    EXPECT_EQ(screen(), "15.3.2024..15.3.2024 first:on european week:2(off) = ");
    // The record's result is 0 while the field on the screen is empty.
    EXPECT_EQ(record_of(pane_.calc), "15.3.2024..15.3.2024 first:on european week:2 = 0");
    EXPECT_FALSE(pane_.modified);
    EXPECT_EQ(pane_.file_name, L"");
}

TEST_F(DaysPaneTest, NewHolidaysRecountTheShownPeriodWithoutAChange) {
    // A message box would wait for a user; this one is answered with OK by itself.
    test_hooks::answer_message_boxes(IDOK);
    shown_pane();
    ASSERT_EQ(pane_.load(write_file("march.kbx", kMarch2009)), 0);
    EXPECT_EQ(result(), L"22");
    // 9 March 2009 becomes a holiday.
    const std::wstring holidays = write_file("holidays.txt", "ver=1\n[holidays]\n9.3.2009-2009\n[workdays]\n");
    // 9 March 2009 is a Monday, so the holiday takes away one working day and 22 becomes 21. The
    // pane shows this only after data_files_reloaded(), which counts again.
    ASSERT_EQ(app_calcs().read_holidays_file(holidays), 0);
    pane_.data_files_reloaded();
    EXPECT_EQ(result(), L"21");
    EXPECT_FALSE(pane_.modified);
    // A pane with nothing counted yet stays so.
    pane_.new_calc();
    pane_.data_files_reloaded();
    EXPECT_EQ(result(), L"");
    // The holiday calendar is shared by the whole program. It is emptied again because the other
    // March 2009 counts rely on there being no holidays.
    ASSERT_EQ(app_calcs().read_holidays_file(write_file("none.txt", "ver=1\n[holidays]\n[workdays]\n")), 0);
}

// The program's message loop hands the pane's keys to the dialog manager: Enter counts, and
// Escape leaves the pane as it is.
TEST_F(DaysPaneTest, EnterInThePaneCountsAndEscapeDoesNothing) {
    shown_pane();
    ASSERT_EQ(pane_.load(write_file("march.kbx", kMarch2009)), 0);
    // Not counted yet, so the field still shows 22 and the 26 at the end can come only from Enter.
    tap(item(IDC_DAYS_SUNDAY));
    for (const WPARAM pressed : {WPARAM{VK_ESCAPE}, WPARAM{VK_RETURN}}) {
        // The key is handed to IsDialogMessageW directly, the way a message loop does it, so the
        // dialog manager's handling of Enter and Escape is what gets tested.
        MSG msg{};
        msg.hwnd = item(IDC_DAYS_SUNDAY);
        msg.message = WM_KEYDOWN;
        msg.wParam = pressed;
        IsDialogMessageW(pane_.hwnd, &msg);
        window_test_hooks::run_until_idle();
    }
    EXPECT_TRUE(IsWindowVisible(pane_.hwnd));
    EXPECT_EQ(screen(), "1.3.2009..31.3.2009 first:on working week:1 = 26");
}

// The count is copied with the field's tap-and-hold popup; the read-only field offers no Paste.
TEST_F(DaysPaneTest, TheCountCanBeCopiedFromItsPopup) {
    shown_pane();
    ASSERT_EQ(pane_.load(write_file("march.kbx", kMarch2009)), 0);
    HWND field = item(IDC_DAYS_RESULT);
    SetFocus(field);
    // Selects the whole count, so that Copy has something to take.
    QTest::keyClick(platform::window::widget_of(field), Qt::Key_A, Qt::ControlModifier);
    // Starts as true, so the test also fails if the popup does not come up or has no Paste item:
    // the item must be there and disabled.
    bool paste_offered = true;
    // Set up before the right click, so it runs when events are next handled, with the popup
    // already open, even if the click does not return until the popup closes.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "the popup came up";
        for (QAction* action : menu->actions()) {
            if (QString(action->text()).remove(QLatin1Char('&')) == "Paste") paste_offered = action->isEnabled();
            if (QString(action->text()).remove(QLatin1Char('&')) == "Copy")
                QTimer::singleShot(0, [menu, action] {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                });
        }
    });
    QTest::mouseClick(platform::window::widget_of(field), Qt::RightButton, {}, QPoint(5, 5));
    window_test_hooks::run_until_idle();
    EXPECT_FALSE(paste_offered);
    std::wstring copied;
    ASSERT_TRUE(OpenClipboard(field));
    // The text is copied out while the clipboard is open; the block belongs to the clipboard and
    // must not be used after CloseClipboard.
    if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) copied = static_cast<const wchar_t*>(block);
    CloseClipboard();
    EXPECT_EQ(copied, L"22");
}

// Closing the pane's window destroys it; the next show makes it again from the calculation.
TEST_F(DaysPaneTest, AClosedPaneComesBackWithItsCalculation) {
    HWND first = shown_pane();
    ASSERT_EQ(pane_.load(write_file("march.kbx", kMarch2009)), 0);
    SendMessageW(first, WM_CLOSE, 0, 0);
    window_test_hooks::run_until_idle();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(pane_.hwnd, nullptr);
    ASSERT_TRUE(shown_pane());
    // The dates and settings come back from the record, but the count does not: the field is empty
    // until Calculate is tapped.
    EXPECT_EQ(screen(), "1.3.2009..31.3.2009 first:on working week:2 = ");
    calculate();
    EXPECT_EQ(result(), L"22");
}

// The simple calculation's use: its dates and settings handed over, the dialog's taken back.
class DaysDialogTest : public RatesUiTest {
protected:
    // March 2009 by working days, with the first day counted and locked as the simple
    // calculation hands it over.
    static void hand_over_march(DaysDlg& days) {
        // calc_first_day is not set here and keeps its starting value, on; the last line only
        // locks the box.
        days.calc.start_date = CalcDate{1, 3, 2009};
        days.calc.end_date = CalcDate{31, 3, 2009};
        days.calc.cond = 4;
        days.calc.enabled_calc_first_day = false;
    }
};

TEST_F(DaysDialogTest, OkHandsBackTheCountOfTheHandedOverPeriodWithTheUsersChanges) {
    DaysDlg days;
    hand_over_march(days);
    std::string shown;
    // Registered before the dialog runs, because run_days_dialog() returns only after the dialog
    // is closed. The work inside happens while that call is waiting.
    when_dialog_is_up([&](HWND dialog) {
        ASSERT_EQ(dialog, days.hwnd);
        shown = screen_of(dialog);
        keep_screen_picture("days_dialog_en");
        tap(GetDlgItem(dialog, IDC_DAYS_OFF_AND_HOLIDAYS));
        tap(GetDlgItem(dialog, IDC_DAYS_SUNDAY));
        // Soft key 0 is OK and 1 is Cancel. Calculate is not tapped, so the count in the record
        // must come from OK itself.
        tap_soft_key(dialog, 0);
    });
    EXPECT_EQ(days.run_days_dialog(main_), IDOK);
    EXPECT_EQ(shown, "1.3.2009..31.3.2009 first:on(locked) working week:2 = ");
    // OK counts first: the Sundays of March 2009.
    EXPECT_EQ(record_of(days.calc), "1.3.2009..31.3.2009 first:on(locked) days-off week:1 = 5");
    EXPECT_EQ(days.hwnd, nullptr);
    EXPECT_TRUE(IsWindowEnabled(main_)) << "the owner works again";
}

// Leaving either way must keep the record as it was handed over, even after the user has changed
// the method and counted in the dialog.
TEST_F(DaysDialogTest, CancelAndEscapeHandNothingBack) {
    struct Leave {
        const char* how;
        std::function<void(HWND dialog)> act;
    };
    const Leave ways[] = {
        {"the Cancel soft key", [](HWND dialog) { tap_soft_key(dialog, 1); }},
        {"Escape", [](HWND dialog) { key(GetDlgItem(dialog, IDC_DAYS_CALENDAR), Qt::Key_Escape); }},
    };
    for (const Leave& way : ways) {
        SCOPED_TRACE(way.how);
        DaysDlg days;
        hand_over_march(days);
        // A mark that no count in this test gives: the dialog shows 31 for calendar days, so a 7
        // afterwards proves the record was not written.
        days.calc.result = 7;
        when_dialog_is_up([&](HWND dialog) {
            tap(GetDlgItem(dialog, IDC_DAYS_CALENDAR));
            tap(GetDlgItem(dialog, IDC_DAYS_CALCULATE));
            EXPECT_EQ(screen_of(dialog), "1.3.2009..31.3.2009 first:on(locked) calendar week:2 = 31");
            way.act(dialog);
        });
        EXPECT_EQ(days.run_days_dialog(main_), IDCANCEL);
        EXPECT_EQ(record_of(days.calc), "1.3.2009..31.3.2009 first:on(locked) working week:2 = 7");
    }
}

TEST_F(DaysDialogTest, TheRussianDialogHasItsTextsAndBothSoftKeys) {
    // Set before the dialog is made, so its texts are loaded in Russian.
    use_language(1);
    DaysDlg days;
    std::wstring calculate, first_day;
    int soft_keys = 0;
    when_dialog_is_up([&](HWND dialog) {
        calculate = text_of(GetDlgItem(dialog, IDC_DAYS_CALCULATE));
        first_day = text_of(GetDlgItem(dialog, IDC_DAYS_FIRST_DAY));
        soft_keys = static_cast<int>(
            platform::window::widget_of(soft_key_bar(dialog))->findChildren<QPushButton*>().size());
        keep_screen_picture("days_dialog_ru");
        tap_soft_key(dialog, 0);
    });
    EXPECT_EQ(days.run_days_dialog(main_), IDOK);
    EXPECT_EQ(calculate, L"Считать");
    EXPECT_EQ(first_day, L"Включать первый день периода");
    EXPECT_EQ(soft_keys, 2);
    // Nothing was handed over, so OK counts the starting period, today to today with the first
    // day, which is 1.
    EXPECT_EQ(days.calc.result, 1);
}

struct PanePicture {
    int language;
    const char* name;
    const wchar_t* calculate;
    const wchar_t *first_day, *last_day;  // 1.1.1 and 31.12.9999 as the pickers show them
};

class DaysPanePictureTest : public RatesUiTest, public ::testing::WithParamInterface<PanePicture> {};

// Checks the layout at 240 by 320 with the longest texts and values: each control must stay within
// the pane's width and end at 294 or higher on the screen, and the widest dates and count must
// show whole.
TEST_P(DaysPanePictureTest, EveryControlFitsTheScreenInTheRunningLanguage) {
    use_language(GetParam().language);
    // The main window's soft keys, as the program shows them under its panes.
    ASSERT_TRUE(create_soft_key_bar(main_, IDR_MAIN_MENUBAR));
    // The pane takes its title in the language of the run, so it is made after the language is set.
    DaysDlg days;
    days.show(main_);
    ASSERT_EQ(days.load(write_file("march.kbx", kMarch2009)), 0);
    EXPECT_EQ(text_of(GetDlgItem(days.hwnd, IDC_DAYS_CALCULATE)), GetParam().calculate);
    RECT area{};
    GetWindowRect(days.hwnd, &area);
    // Walks the pane's direct children, labels included, so a control added to the dialog is
    // checked as well.
    for (HWND c = GetWindow(days.hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(c, &r);
        SCOPED_TRACE(QString::fromStdWString(text_of(c)).toStdString());
        EXPECT_GE(r.left, area.left);
        EXPECT_LE(r.right, area.left + 240);
        EXPECT_LE(r.bottom, 320 - 26) << "above the soft keys";
    }
    keep_screen_picture(std::string("days_pane_") + GetParam().name);

    // The widest period there is: the pickers write its dates in the language of the run, the
    // year whole, and the count fits its field.
    ASSERT_EQ(days.load(write_file("whole.kbx", "ver=1\nid_calc=DaysCalc\nstart_date=1.1.1\nend_date=31.12.9999\n"
                                                "calc_first_day=1\ncalc_Saturday=1\ncond=0\nenabled_calc_first_day=1\n")),
              0);
    EXPECT_EQ(text_of(GetDlgItem(days.hwnd, IDC_DAYS_START)), GetParam().first_day);
    EXPECT_EQ(text_of(GetDlgItem(days.hwnd, IDC_DAYS_END)), GetParam().last_day);
    // Both ends count: 3652058 days lie between the two dates, and the first day makes 3652059.
    EXPECT_EQ(text_of(GetDlgItem(days.hwnd, IDC_DAYS_RESULT)), L"3652059");
    keep_screen_picture(std::string("days_pane_range_ends_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Languages, DaysPanePictureTest,
                         ::testing::Values(PanePicture{0, "en", L"Calculation", L"1 Jan 0001", L"31 Dec 9999"},
                                           PanePicture{1, "ru", L"Считать", L"01.01.0001", L"31.12.9999"}),
                         [](const auto& info) { return std::string(info.param.name); });


// A working-day count past the last year whose transfers the holidays file lists is told once,
// in the running language, and the count stands; a count the file covers says nothing.
TEST_F(DaysPaneTest, ACountPastTheHolidaysFileIsToldOnceInTheRunningLanguage) {
    // The one holiday is there to give the file a last year, 2027. It lies in February, outside
    // the counted periods, so it does not change the counts.
    ASSERT_EQ(app_calcs().read_holidays_file(write_file("holidays.txt", "ver=1\n[holidays]\n22.2.2027-2027\n[workdays]\n")), 0);
    for (const int language : {0, 1}) {
        use_language(language);
        // A new pane for each language: the notice was already given in the first round and must
        // come again in the second, in the other language.
        DaysDlg pane;
        const auto count_to = [&](const char* end) {
            const std::string file = std::string("ver=1\nid_calc=DaysCalc\nstart_date=1.12.2027\nend_date=") + end +
                                     "\ncalc_first_day=1\ncalc_Saturday=1\ncond=4\nenabled_calc_first_day=1\n";
            // Loading counts once and the tap counts again, so the two periods that reach into
            // 2028 are counted four times in all, and still one notice is expected.
            ASSERT_EQ(pane.load(write_file("count.kbx", file)), 0);
            tap(GetDlgItem(pane.hwnd, IDC_DAYS_CALCULATE));
        };
        pane.show(main_);
        window_test_hooks::run_until_idle();
        test_hooks::answer_message_boxes(IDOK);
        count_to("31.12.2027");
        EXPECT_TRUE(ui_input::message_box_texts().empty()) << "the file covers 2027";
        count_to("31.1.2028");
        // 23 weekdays in December 2027 and 21 in January 2028, which the file lists nothing for.
        EXPECT_EQ(text_of(GetDlgItem(pane.hwnd, IDC_DAYS_RESULT)), L"44");
        count_to("29.2.2028");
        const std::vector<std::wstring> told = ui_input::message_box_texts();
        ASSERT_EQ(told.size(), 1u) << "told once, however often the count is made";
        EXPECT_NE(told[0].find(language == 0 ? L"Days off after 2027" : L"Выходные дни после 2027 года"), std::wstring::npos)
            << told[0];
        test_hooks::stop_answering_message_boxes();
        pane.destroy();
    }
    // Empties the shared holiday calendar again for the tests that follow.
    ASSERT_EQ(app_calcs().read_holidays_file(write_file("none.txt", "ver=1\n[holidays]\n[workdays]\n")), 0);
}

}  // namespace
}  // namespace rates_ui
