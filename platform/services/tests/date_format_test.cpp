// Dates as text in the program's language.
#include "platform/services/date_format.h"

#include "platform/platform.h"
#include "platform/services/date_forms.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The short date in the program's language whatever the desktop's locale, with the whole year,
// after the size query the date fields make first.
TEST(DateFormat, SizeQueryThenFormatInTheProgramsLanguage) {
    struct Case {
        int language;
        SYSTEMTIME date;
        const wchar_t* text;
    };
    const std::vector<Case> cases = {
        {0, {2024, 2, 4, 29, 0, 0, 0, 0}, L"29 Feb 2024"},
        {0, {1, 1, 1, 1, 0, 0, 0, 0}, L"1 Jan 0001"},
        {0, {9999, 12, 5, 31, 0, 0, 0, 0}, L"31 Dec 9999"},
        {1, {2024, 2, 4, 29, 0, 0, 0, 0}, L"29.02.2024"},
        {1, {1, 1, 1, 1, 0, 0, 0, 0}, L"01.01.0001"},
        {1, {9999, 12, 5, 31, 0, 0, 0, 0}, L"31.12.9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromWCharArray(c.text).toStdString());
        platform_set_language(c.language);
        for (const LCID locale : {LOCALE_USER_DEFAULT, LOCALE_SYSTEM_DEFAULT}) {
            const std::wstring expected = c.text;
            const int needed = GetDateFormatW(locale, DATE_SHORTDATE, &c.date, nullptr, nullptr, 0);
            ASSERT_EQ(needed, static_cast<int>(expected.size()) + 1);

            std::wstring exact(static_cast<std::size_t>(needed), L'#');
            EXPECT_EQ(GetDateFormatW(locale, DATE_SHORTDATE, &c.date, nullptr, exact.data(), needed), needed);
            EXPECT_EQ(std::wstring(exact.c_str()), expected);

            std::wstring small(static_cast<std::size_t>(needed), L'#');
            EXPECT_EQ(GetDateFormatW(locale, DATE_SHORTDATE, &c.date, nullptr, small.data(), needed - 1), 0);
            EXPECT_EQ(small, std::wstring(static_cast<std::size_t>(needed), L'#')) << "a short buffer is left alone";
        }
    }
    platform_set_language(0);
}

// The long form names the month in the running language.
TEST(DateFormat, TheLongFormNamesTheMonthInTheProgramsLanguage) {
    const SYSTEMTIME date{2009, 3, 0, 8, 0, 0, 0, 0};
    for (const int language : {0, 1}) {
        platform_set_language(language);
        wchar_t text[64] = {};
        ASSERT_GT(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &date, nullptr, text, 64), 0);
        const QString shown = QString::fromWCharArray(text);
        EXPECT_TRUE(shown.contains(language ? QStringLiteral("марта") : QStringLiteral("March"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("2009"))) << shown.toStdString();
    }
    platform_set_language(0);
}

// The short form, written from its pieces read once, is the text the locale writes for the same
// form: every day of years from the first to the last, in both languages.
TEST(DateFormat, TheShortFormIsTheLocalesTextForEveryDay) {
    for (const int language : {0, 1}) {
        platform_set_language(language);
        const QLocale locale = platform::services::date_locale();
        const QString form = platform::services::short_date_format();
        for (const int year : {1, 99, 1999, 2000, 2024, 9999}) {
            for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1)) {
                const SYSTEMTIME date{static_cast<WORD>(year), static_cast<WORD>(day.month()), 0,
                                      static_cast<WORD>(day.day()), 0, 0, 0, 0};
                wchar_t text[64] = {};
                ASSERT_GT(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, text, 64), 0);
                ASSERT_EQ(QString::fromWCharArray(text), locale.toString(day, form)) << day.toString(Qt::ISODate).toStdString();
            }
        }
    }
    platform_set_language(0);
}

TEST(DateFormat, InvalidDatesGiveNothing) {
    const std::vector<SYSTEMTIME> dates = {
        {2023, 2, 0, 29, 0, 0, 0, 0},
        {2024, 13, 0, 1, 0, 0, 0, 0},
        {2024, 4, 0, 0, 0, 0, 0, 0},
    };
    for (const SYSTEMTIME& date : dates) EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, nullptr, 0), 0);
}

TEST(DateFormat, APictureIsFollowed) {
    const SYSTEMTIME date{2024, 3, 5, 8, 0, 0, 0, 0};
    wchar_t text[20];
    ASSERT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, 0, &date, L"dd.MM.yyyy", text, 20), 11);
    EXPECT_STREQ(text, L"08.03.2024");
}

}  // namespace
