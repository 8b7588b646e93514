// The date picker: the program's dates and "no date" round-trip without a word to the parent;
// the user's changes (keys, the check box, the calendar) each reach it as DTN_DATETIMECHANGE,
// and closing the calendar as DTN_CLOSEUP.
#include "commctrl_fixture.h"

#include "platform/base/test_hooks.h"
#include "platform/platform.h"
#include "platform/services/date_format.h"
#include "platform/services/date_forms.h"
#include "platform/window/window_test_hooks.h"

#include <QCalendarWidget>
#include <QToolButton>
#include <QTableView>

#include <functional>
#include <span>

namespace commctrl_test {
namespace {

struct UserEdit {
    const char* name;
    SYSTEMTIME start;
    QChar field;   // 'd', 'M' or 'y': the field the focus is moved to first
    std::function<void(HWND)> act;
    Notes notes;
    std::string after;
};

class DatePickerTest : public CommctrlFixture {
protected:
    HWND picker(DWORD style = DTS_SHOWNONE | DTS_RIGHTALIGN) {
        return make(DATETIMEPICK_CLASSW, style, "end", QRect(100, 40, 120, 22));
    }
    // Each edit on a picker of its own: the date it starts from, the focus moved to its field,
    // what the user does, then the notifications the parent had and the date the picker holds.
    void run_user_edits(std::span<const UserEdit> cases);
};

std::string got(HWND picker) {
    SYSTEMTIME st{};
    const LRESULT r = SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    return r == GDT_VALID ? "valid " + date_text(st) : r == GDT_NONE ? "none" : "error";
}

BOOL set(HWND picker, const SYSTEMTIME& st) {
    return static_cast<BOOL>(SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st)));
}

std::wstring short_date(const SYSTEMTIME& st) {
    wchar_t buffer[100] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buffer, 100);
    return buffer;
}

struct RoundTrip {
    const char* name;
    SYSTEMTIME date;
    bool accepted;
};

TEST_F(DatePickerTest, TheProgramsDatesRoundTripSilentlyAndBadOnesAreRefused) {
    const RoundTrip cases[] = {
        {"the first day of year 1", date(1, 1, 1), true},
        {"a leap day", date(2024, 2, 29), true},
        {"the last day of year 9999", date(9999, 12, 31), true},
        {"29 February of a common year", date(2023, 2, 29), false},
        {"day 0", date(2020, 1, 0), false},
        {"month 13", date(2020, 13, 1), false},
        {"year 10000", date(10000, 1, 1), false},
        {"year 0", date(0, 12, 31), false},
    };
    HWND p = picker();
    const SYSTEMTIME before = date(2024, 3, 15);
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(set(p, before));
        EXPECT_EQ(set(p, c.date), c.accepted ? TRUE : FALSE);
        const SYSTEMTIME shown = c.accepted ? c.date : before;
        EXPECT_EQ(got(p), "valid " + date_text(shown));
        // The picker shows the date as the rest of the program writes it.
        EXPECT_EQ(window_text(p), short_date(shown));
    }
    EXPECT_TRUE(take_notes().empty());
}

TEST_F(DatePickerTest, NoDateIsKeptOnlyByAPickerWithACheckBox) {
    HWND with_box = picker();
    HWND without = make(DATETIMEPICK_CLASSW, 0, "start", QRect(10, 40, 80, 22));
    for (HWND p : {with_box, without}) ASSERT_TRUE(set(p, date(2024, 5, 1)));

    EXPECT_TRUE(SendMessageW(with_box, DTM_SETSYSTEMTIME, GDT_NONE, 0));
    EXPECT_EQ(got(with_box), "none");
    EXPECT_FALSE(SendMessageW(without, DTM_SETSYSTEMTIME, GDT_NONE, 0));
    EXPECT_EQ(got(without), "valid 2024-05-01");
    // A date given again ticks the box.
    ASSERT_TRUE(set(with_box, date(2024, 6, 2)));
    EXPECT_EQ(got(with_box), "valid 2024-06-02");
    EXPECT_EQ(SendMessageW(with_box, DTM_GETSYSTEMTIME, 0, 0), GDT_ERROR);
    EXPECT_TRUE(take_notes().empty());
}

// Where a field stands among the fields of the picker's short date ("d MMM yyyy", "dd.MM.yyyy").
int field_position(QChar letter) {
    const QString format = platform::services::short_date_format();
    int position = 0;
    for (int i = 0; i < format.size(); ++i) {
        if (format.at(i) == u'\'') {
            i = static_cast<int>(format.indexOf(u'\'', i + 1));
            if (i < 0) break;
            continue;
        }
        const QChar c = format.at(i);
        if (c != u'd' && c != u'M' && c != u'y') continue;
        const bool weekday = c == u'd' && format.mid(i, 3) == QStringLiteral("ddd");
        while (i + 1 < format.size() && format.at(i + 1) == c) ++i;
        if (weekday) continue;
        if (c == letter) return position;
        ++position;
    }
    return -1;
}

void DatePickerTest::run_user_edits(std::span<const UserEdit> cases) {
    for (const UserEdit& c : cases) {
        SCOPED_TRACE(c.name);
        HWND p = picker();
        ASSERT_TRUE(set(p, c.start));
        SetFocus(p);
        ASSERT_GE(field_position(c.field), 0);
        for (int i = 0; i < field_position(c.field); ++i) key(p, Qt::Key_Right);
        take_notes();
        c.act(p);
        EXPECT_EQ(take_notes(), c.notes);
        EXPECT_EQ(got(p), c.after);
        DestroyWindow(p);
    }
}

TEST_F(DatePickerTest, TheUsersEditsNotifyTheParentOncePerChange) {
    const auto keys = [](std::initializer_list<Qt::Key> pressed) {
        return [list = std::vector<Qt::Key>(pressed)](HWND p) {
            for (Qt::Key k : list) key(p, k);
        };
    };
    const auto typed = [](const char* text) { return [text](HWND p) { type(p, QString::fromLatin1(text)); }; };
    const UserEdit cases[] = {
        {"up on the month of 31 January gives the last day of February", date(2024, 1, 31), 'M', keys({Qt::Key_Up}),
         {"end DTN_DATETIMECHANGE valid 2024-02-29"}, "valid 2024-02-29"},
        {"down on the 1st runs round to the month's last day", date(2023, 4, 1), 'd', keys({Qt::Key_Down}),
         {"end DTN_DATETIMECHANGE valid 2023-04-30"}, "valid 2023-04-30"},
        {"up on year 9999 runs round to year 1", date(9999, 12, 31), 'y', keys({Qt::Key_Up}),
         {"end DTN_DATETIMECHANGE valid 0001-12-31"}, "valid 0001-12-31"},
        {"a year typed digit by digit is one change", date(2024, 3, 15), 'y', typed("1999"),
         {"end DTN_DATETIMECHANGE valid 1999-03-15"}, "valid 1999-03-15"},
        {"a day digit that cannot grow is taken at once", date(2024, 3, 15), 'd', typed("7"),
         {"end DTN_DATETIMECHANGE valid 2024-03-07"}, "valid 2024-03-07"},
        {"typing the date it already holds changes nothing", date(2024, 3, 15), 'd', typed("15"), {}, "valid 2024-03-15"},
        {"space clears the box, and ticks it again", date(2024, 3, 15), 'd', keys({Qt::Key_Space, Qt::Key_Space}),
         {"end DTN_DATETIMECHANGE none", "end DTN_DATETIMECHANGE valid 2024-03-15"}, "valid 2024-03-15"},
        {"a cleared picker's fields cannot be edited", date(2024, 3, 15), 'd', keys({Qt::Key_Space, Qt::Key_Up}),
         {"end DTN_DATETIMECHANGE none"}, "none"},
        {"a tap on the box clears it", date(2024, 3, 15), 'd', [](HWND p) { tap(p, QPoint(9, 11)); },
         {"end DTN_DATETIMECHANGE none"}, "none"},
    };
    run_user_edits(cases);
}

// A date is typed as it is written, day first, in either language: each part moves on to the next
// after its two digits or at a separator, and a day the month in view lacks waits for its month.
TEST_F(DatePickerTest, DatesTypedDayFirstAreTakenAsWritten) {
    struct Typing {
        const char* name;
        const char* text;
        std::string after;
    };
    const Typing cases[] = {
        {"all the digits", "31032009", "valid 2009-03-31"},
        {"with points", "31.03.2009", "valid 2009-03-31"},
        {"short parts ended by points", "1.3.2009", "valid 2009-03-01"},
        {"short parts ended by slashes", "7/9/2010", "valid 2010-09-07"},
        {"a leap day before its year", "29022008", "valid 2008-02-29"},
        {"a day digit that cannot grow moves on at once", "4.5.2011", "valid 2011-05-04"},
    };
    for (const int language : {0, 1}) {
        platform_set_language(language);
        for (const Typing& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (language ? " (Russian)" : " (English)"));
            HWND p = picker();
            ASSERT_TRUE(set(p, date(2009, 2, 15)));  // a February is in view
            SetFocus(p);
            type(p, QString::fromLatin1(c.text));
            EXPECT_EQ(got(p), c.after);
            DestroyWindow(p);
        }
    }
    platform_set_language(0);
}

// A date that still does not exist when the user leaves the picker is refused with a message; the
// picker keeps the last date that existed and takes the focus back.
TEST_F(DatePickerTest, ADateThatDoesNotExistIsRefusedOnLeaving) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        platform_set_language(language);
        test_hooks::answer_message_boxes(IDOK);
        HWND p = picker();
        ASSERT_TRUE(set(p, date(2009, 2, 15)));
        SetFocus(p);
        take_notes();
        type(p, QStringLiteral("3104"));  // 31 April
        EXPECT_EQ(got(p), "valid 2009-02-15") << "nothing taken yet";
        SetFocus(GetParent(p));
        window_test_hooks::run_until_idle();
        const auto boxes = test_hooks::message_box_calls();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, language ? L"Такой даты нет: 31.04.2009" : L"There is no such date: 31 Apr 2009");
        EXPECT_EQ(got(p), "valid 2009-02-15");
        EXPECT_EQ(window_text(p), short_date(date(2009, 2, 15)));
        EXPECT_EQ(GetFocus(), p);
        EXPECT_TRUE(take_notes().empty()) << "the parent heard of no date";
        test_hooks::stop_answering_message_boxes();
        DestroyWindow(p);
    }
    platform_set_language(0);
}

// At the first and the last day of the range every way the user moves the date stays inside it:
// the calendar's keys stop there, and a year typed outside it is not taken.
TEST_F(DatePickerTest, AtTheEndsOfTheRangeTheUsersMovesStayInside) {
    const auto in_calendar = [](std::initializer_list<Qt::Key> pressed) {
        return [list = std::vector<Qt::Key>(pressed)](HWND p) {
            key(p, Qt::Key_F4);
            for (Qt::Key k : list) key(p, k);
        };
    };
    const auto typed_year = [](const char* digits) {
        return [digits](HWND p) {
            type(p, QString::fromLatin1(digits));
            // Leaving the picker takes what was typed.
            SetFocus(GetParent(p));
        };
    };
    const UserEdit cases[] = {
        {"the calendar stops at the first day going back a day, a week and a month", date(1, 1, 1), 'd',
         in_calendar({Qt::Key_Left, Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Return}),
         {"end DTN_DROPDOWN", "end DTN_CLOSEUP"}, "valid 0001-01-01"},
        {"the calendar stops at the last day going on", date(9999, 12, 31), 'd',
         in_calendar({Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Return}),
         {"end DTN_DROPDOWN", "end DTN_CLOSEUP"},
         "valid 9999-12-31"},
        {"the calendar comes back from the first day", date(1, 1, 1), 'd', in_calendar({Qt::Key_Right, Qt::Key_Return}),
         {"end DTN_DROPDOWN", "end DTN_DATETIMECHANGE valid 0001-01-02", "end DTN_CLOSEUP"}, "valid 0001-01-02"},
        {"year 0 typed is not taken", date(1, 12, 31), 'y', typed_year("0000"), {}, "valid 0001-12-31"},
        {"year 1 typed with its four digits is taken", date(2024, 1, 1), 'y', typed_year("0001"),
         {"end DTN_DATETIMECHANGE valid 0001-01-01"}, "valid 0001-01-01"},
        {"a fifth digit of the year starts the year again and is not taken alone", date(2024, 1, 1), 'y',
         typed_year("10000"), {"end DTN_DATETIMECHANGE valid 1000-01-01"}, "valid 1000-01-01"},
        {"down on the year of 1.1.1 runs round to 9999", date(1, 1, 1), 'y', [](HWND p) { key(p, Qt::Key_Down); },
         {"end DTN_DATETIMECHANGE valid 9999-01-01"}, "valid 9999-01-01"},
    };
    run_user_edits(cases);
}

// The first and the last year of the range are shown whole: year 1 is no 2001, 9999 no 1999.
TEST_F(DatePickerTest, TheYearsAtTheEndsOfTheRangeAreShownWhole) {
    HWND p = picker();
    for (const SYSTEMTIME& d : {date(1, 1, 1), date(9999, 12, 31)}) {
        ASSERT_TRUE(set(p, d));
        const QString shown = QString::fromStdWString(window_text(p));
        EXPECT_TRUE(shown.contains(QString::number(d.wYear).rightJustified(4, u'0'))) << shown.toStdString();
    }
}

QCalendarWidget* calendar_of(HWND picker) {
    return widget(picker)->window()->findChild<QCalendarWidget*>(QStringLiteral("date_picker_calendar"));
}

// Taps a day of the month the calendar shows.
void tap_day(QCalendarWidget* calendar, int day) {
    auto* view = calendar->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* model = view->model();
    for (int r = 1; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex index = model->index(r, c);
            if (model->data(index).toInt() != day) continue;
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
            window_test_hooks::run_until_idle();
            return;
        }
    FAIL() << "no day " << day << " in the calendar";
}

// The picker writes its date, and its calendar names its month, in the program's language
// whatever the desktop's locale, with the year whole; GetDateFormatW writes the same text, so a
// list beside a picker shows the date alike.
TEST_F(DatePickerTest, ThePickerSpeaksTheProgramsLanguage) {
    struct Shown {
        int language;
        SYSTEMTIME date;
        const wchar_t* text;
        const char* month;  // as the calendar's heading names it
    };
    const Shown cases[] = {
        {0, date(2024, 3, 15), L"15 Mar 2024", "march"},
        {0, date(1, 1, 1), L"1 Jan 0001", "january"},
        {0, date(9999, 12, 31), L"31 Dec 9999", "december"},
        {1, date(2024, 3, 15), L"15.03.2024", "март"},
        {1, date(1, 1, 1), L"01.01.0001", "январь"},
        {1, date(9999, 12, 31), L"31.12.9999", "декабрь"},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(QString::fromWCharArray(c.text).toStdString());
        platform_set_language(c.language);
        HWND p = picker();
        ASSERT_TRUE(set(p, c.date));
        EXPECT_EQ(window_text(p), c.text);
        EXPECT_EQ(short_date(c.date), c.text);
        key(p, Qt::Key_F4);
        QCalendarWidget* calendar = calendar_of(p);
        ASSERT_NE(calendar, nullptr);
        auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        ASSERT_NE(month, nullptr);
        EXPECT_EQ(month->text().toLower().toStdString(), c.month);
        key(p, Qt::Key_Escape);
        DestroyWindow(p);
    }
    platform_set_language(0);
}

struct CalendarCase {
    const char* name;
    bool checked;
    std::function<void(HWND picker, QCalendarWidget*)> close;
    Notes notes;
    std::string after;
};

TEST_F(DatePickerTest, TheCalendarChoosesADayAndTellsItClosed) {
    const CalendarCase cases[] = {
        {"a tapped day becomes the date", true, [](HWND, QCalendarWidget* c) { tap_day(c, 20); },
         {"end DTN_DATETIMECHANGE valid 2024-03-20", "end DTN_CLOSEUP"}, "valid 2024-03-20"},
        {"a day chosen on a cleared picker ticks its box", false, [](HWND, QCalendarWidget* c) { tap_day(c, 20); },
         {"end DTN_DATETIMECHANGE valid 2024-03-20", "end DTN_CLOSEUP"}, "valid 2024-03-20"},
        {"the arrow keys and Enter choose the next week's day", true,
         [](HWND p, QCalendarWidget*) {
             key(p, Qt::Key_Down);
             key(p, Qt::Key_Return);
         },
         {"end DTN_DATETIMECHANGE valid 2024-03-22", "end DTN_CLOSEUP"}, "valid 2024-03-22"},
        {"Escape closes without a change", true, [](HWND p, QCalendarWidget*) { key(p, Qt::Key_Escape); },
         {"end DTN_CLOSEUP"}, "valid 2024-03-15"},
        {"a tap beside the calendar closes it", true,
         [](HWND p, QCalendarWidget*) { tap(GetParent(p), QPoint(5, 5)); }, {"end DTN_CLOSEUP"}, "valid 2024-03-15"},
        {"the same day tapped again only closes", true, [](HWND, QCalendarWidget* c) { tap_day(c, 15); },
         {"end DTN_CLOSEUP"}, "valid 2024-03-15"},
    };
    for (const CalendarCase& c : cases) {
        SCOPED_TRACE(c.name);
        HWND p = picker();
        ASSERT_TRUE(set(p, date(2024, 3, 15)));
        if (!c.checked) SendMessageW(p, DTM_SETSYSTEMTIME, GDT_NONE, 0);
        // The drop-down button is at the picker's right end.
        tap(p, QPoint(widget(p)->width() - 6, widget(p)->height() / 2));
        QCalendarWidget* calendar = calendar_of(p);
        ASSERT_NE(calendar, nullptr);
        ASSERT_TRUE(calendar->isVisible());
        EXPECT_EQ(take_notes(), Notes{"end DTN_DROPDOWN"});
        // Right-aligned: the calendar's right edge is the picker's.
        const QWidget* top = widget(p)->window();
        EXPECT_EQ(calendar->geometry().right(), widget(p)->mapTo(top, QPoint(widget(p)->width() - 1, 0)).x());
        c.close(p, calendar);
        EXPECT_EQ(take_notes(), c.notes);
        EXPECT_FALSE(calendar->isVisible());
        EXPECT_EQ(got(p), c.after);
        DestroyWindow(p);
    }
}

}  // namespace
}  // namespace commctrl_test
