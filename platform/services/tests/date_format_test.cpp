// The short date of the user's locale, with the size query the date fields make first.
#include "platform/services/date_format.h"

#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DateFormat, SizeQueryThenFormat) {
    const std::vector<SYSTEMTIME> dates = {
        {2024, 2, 4, 29, 0, 0, 0, 0},
        {1999, 12, 5, 31, 0, 0, 0, 0},
        {2009, 1, 4, 1, 0, 0, 0, 0},
    };
    for (const SYSTEMTIME& date : dates) {
        SCOPED_TRACE(date.wYear);
        const std::wstring expected =
            QLocale::system().toString(QDate(date.wYear, date.wMonth, date.wDay), QLocale::ShortFormat).toStdWString();
        const int needed = GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, nullptr, 0);
        ASSERT_EQ(needed, static_cast<int>(expected.size()) + 1);

        std::wstring exact(static_cast<std::size_t>(needed), L'#');
        EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, exact.data(), needed), needed);
        EXPECT_EQ(std::wstring(exact.c_str()), expected);

        std::wstring small(static_cast<std::size_t>(needed), L'#');
        EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, small.data(), needed - 1), 0);
        EXPECT_EQ(small, std::wstring(static_cast<std::size_t>(needed), L'#')) << "a short buffer is left alone";
    }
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
