// The notices of what the shipped data files do not vouch for: said only for a span that runs
// past them, in the running language.
#include "panes/data_notices.h"

#include "calendar/calcs.h"
#include "rates/rate_tables.h"
#include "texts/localization.h"

#include <gtest/gtest.h>

namespace {

// The casts are needed because list initialization refuses to narrow an int to the 16-bit fields.
CalcDate date(int d, int m, int y) {
    return {static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(y)};
}

TEST(DataNotices, TheKeyRatePastItsConfirmedDateIsToldAsTakenOver) {
    RateTables rates;
    rates.read_rates_file(TALLIMO_DATA_DIR L"/rate_ru.txt");
    // Asserted, not just expected: the notices below rest on the confirmed date read from the
    // file. The expected texts repeat its date and rate, so new decisions in the file change them
    // too.
    ASSERT_TRUE(rates.key_rate_confirmed.has_value());
    EXPECT_EQ(key_rate_notice(rates, date(23, 10, 2026)), L"") << "the confirmed day itself is covered";
    for (const int lang : {0, 1}) {
        set_current_language(lang);
        // The first day past the confirmed one, checked in English (0) and Russian (1).
        EXPECT_EQ(key_rate_notice(rates, date(24, 10, 2026)),
                  lang ? L"Ключевая ставка после 23.10.2026 принята равной 14%: внесите более поздние решения Банка России в меню Расчет > Сервис"
                       : L"The key rate after 23.10.2026 is taken as 14%: add the Bank of Russia's later decisions in Calculation > Service");
    }
    // The language is shared by the whole process, so it is put back for the tests that follow.
    set_current_language(0);
    rates.key_rate_confirmed.reset();
    EXPECT_EQ(key_rate_notice(rates, date(1, 1, 2030)), L"") << "a file that confirms no date says nothing";
}

TEST(DataNotices, DaysOffPastTheLastYearOfTransfersAreTold) {
    Calcs russian;
    russian.read_holidays_file(TALLIMO_DATA_DIR L"/holidays_ru.txt");
    // The limit is a whole year: with transfers listed up to 2027, 31.12.2027 is silent and
    // 1.1.2028 is told.
    EXPECT_EQ(last_transfer_year(russian), 2027);
    EXPECT_EQ(holidays_notice(russian, date(31, 12, 2027)), L"");
    EXPECT_EQ(holidays_notice(russian, date(1, 1, 2028)),
              L"Days off after 2027 are counted without transfers, which the holidays file does not list yet: add the "
              L"government's decree in Calculation > Service");
    Calcs general;
    general.read_holidays_file(TALLIMO_DATA_DIR L"/holidays.txt");
    // 0 stands for a file without transfers, which keeps even 2040 silent.
    EXPECT_EQ(last_transfer_year(general), 0);
    EXPECT_EQ(holidays_notice(general, date(1, 1, 2040)), L"") << "fixed holidays need no decree";
}

}  // namespace
