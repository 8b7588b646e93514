#include "penalty/penalty_rules.h"

#include "texts/localization.h"

#include <gtest/gtest.h>

namespace {

CalcDate date(int d, int m, int y) {
    return {static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(y)};
}

TEST(PenaltyRules, TheShippedFileHoldsEverySetWithItsActs) {
    const PenaltyRules rules = read_penalty_rules(TALLIMO_DATA_DIR L"/penalty_rules.txt");
    ASSERT_TRUE(rules.opened);
    EXPECT_TRUE(rules.errors.empty());
    std::vector<std::string> names;
    for (const PenaltyRuleSet& set : rules.sets) {
        names.push_back(set.name);
        EXPECT_FALSE(set.title.empty() || set.title_ru.empty() || set.act.empty() || set.act_ru.empty()) << set.name;
        for (const PenaltyRegime& regime : set.regimes)
            EXPECT_FALSE(regime.act.empty() || regime.act_ru.empty()) << set.name;
        for (const PenaltyMoratorium& m : set.moratoria)
            EXPECT_FALSE(m.act.empty() || m.act_ru.empty()) << set.name;
    }
    const std::vector<std::string> expected = {"395",     "contract",       "contract-1/300",  "contract-1/150",
                                               "housing", "tax-individual", "tax-organisation"};
    EXPECT_EQ(names, expected);
    // The dated rules of utility charges: which rule charges which day.
    const PenaltyRuleSet& housing = *rules.find("housing");
    EXPECT_EQ(housing.regime_on(date(27, 2, 2022))->source, RateSource::KeyRateOnPayment);
    EXPECT_EQ(housing.regime_on(date(28, 2, 2022))->source, RateSource::KeyRateLeastOf);
    EXPECT_EQ(housing.regime_on(date(31, 12, 2024))->source, RateSource::KeyRateLeastOf);
    EXPECT_EQ(housing.regime_on(date(1, 1, 2025))->source, RateSource::KeyRateOnPayment);
    EXPECT_EQ(housing.regime_on(date(31, 12, 2015)), nullptr);
}

TEST(PenaltyRules, ASetOfTheUsersOwn) {
    const PenaltyRules rules = parse_penalty_rules(
        "; a note\n"
        "[lease]\r\n"
        "title=Lease penalty\n"
        "payment_day=not_counted\n"
        "cap=5 000,50\n"
        "period=..31.12.2024\n"
        "rate=percent 0,2\n"
        "per=day\n"
        "tier=1..10 0\n"
        "tier=11.. 1\n"
        "act=the lease of 1.2.2024\n"
        "period=1.1.2025..\n"
        "rate=key on_date 1.1.2025\n"
        "per=year\n"
        "tier=1.. 2\n"
        "moratorium=1.5.2025..10.5.2025\n"
        "moratorium_option=off\n");
    ASSERT_TRUE(rules.errors.empty()) << (rules.errors.empty() ? "" : std::string(rules.errors[0].what.begin(), rules.errors[0].what.end()));
    ASSERT_EQ(rules.sets.size(), 1u);
    const PenaltyRuleSet& set = rules.sets[0];
    EXPECT_FALSE(set.payment_day_counted);
    EXPECT_EQ(set.cap.kind, PenaltyCap::Kind::Amount);
    EXPECT_EQ(set.cap.amount, 500050);
    ASSERT_EQ(set.regimes.size(), 2u);
    EXPECT_EQ(set.regimes[0].fixed_percent, 2000);
    EXPECT_EQ(set.regimes[0].tiers[1].first_day, 11);
    EXPECT_EQ(set.regimes[0].act, L"the lease of 1.2.2024");
    EXPECT_EQ(set.regimes[1].unit, RateUnit::PerYear);
    EXPECT_EQ(set.regimes[1].tiers[0].share.numerator, 2);
    EXPECT_EQ(set.regimes[1].tiers[0].share.denominator, 1);
    ASSERT_EQ(set.moratoria.size(), 1u);
    EXPECT_TRUE(set.moratoria[0].optional);
    EXPECT_FALSE(set.moratoria[0].on_by_default);
}

// A faulty line names its number; its set is left out and the others kept.
TEST(PenaltyRules, FaultsNameTheirLine) {
    set_current_language(0);
    struct Case {
        const char* line;
        const wchar_t* what;
    };
    const Case cases[] = {
        {"rate=percent", L"rate is: percent P"},
        {"tier=31..20 1/300", L"tier is FIRST..LAST SHARE"},
        {"tier=1.. 1/0", L"tier is FIRST..LAST SHARE"},
        {"period=1.1.2025..1.1.2024", L"the period ends before it begins"},
        {"per=month", L"per is day or year"},
        {"colour=blue", L"unknown key"},
        {"moratorium=31.2.2022..1.3.2022", L"moratorium is FIRST..LAST"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("[bad]\nperiod=..\nrate=percent 1\nper=day\ntier=1.. 1\n") + c.line +
                                 "\n[good]\nperiod=..\nrate=key each_day\nper=year\ntier=1.. 1\n";
        const PenaltyRules rules = parse_penalty_rules(text);
        ASSERT_EQ(rules.errors.size(), 1u) << c.line;
        EXPECT_EQ(rules.errors[0].line, 6) << c.line;
        EXPECT_TRUE(rules.errors[0].what.starts_with(c.what)) << c.line;
        ASSERT_EQ(rules.sets.size(), 1u) << c.line;
        EXPECT_EQ(rules.sets[0].name, "good") << c.line;
    }
}

} // namespace
