// Penalty rule sets as data: which share of which rate runs on each day of delay, in which dated
// periods, with which days free of penalty and which cap, and the act each rule comes from. They
// are read from a plain-text file beside the rates file that a user can read and extend.
#pragma once

#include "calendar/calc_date.h"
#include "penalty/kopecks.h"

#include <optional>
#include <string>
#include <vector>

// A share of the rate: 1/300, 1/130, 1 (the rate itself), 0 (no penalty on those days).
struct RateShare {
    std::int64_t numerator = 1;
    std::int64_t denominator = 1;
};

// Where the rate of a day comes from.
enum class RateSource {
    Fixed,             // a percent the rule (or the user) sets
    KeyRateEachDay,    // the key rate in force on the day charged
    KeyRateOnPayment,  // the key rate on the day the debt (or its part) is paid; unpaid: the end date
    KeyRateLeastOf,    // the lesser of the key rate on a fixed date and the key rate on the day of payment
    KeyRateOnDate,     // the key rate in force on a fixed date
};

// A percent per day, or per year spread over the days of the year charged (365 or 366).
enum class RateUnit { PerDay, PerYear };

// The days of delay a share covers, first_day counted from 1 (the day after the due date);
// last_day 0: no end.
struct PenaltyTier {
    int first_day = 1;
    int last_day = 0;
    RateShare share;
};

// One rule: the days charged from `from` to `to` (either open) bear these tiers of this rate.
struct PenaltyRegime {
    std::optional<CalcDate> from;
    std::optional<CalcDate> to;
    RateSource source = RateSource::KeyRateEachDay;
    PercentE4 fixed_percent = 0;  // RateSource::Fixed
    CalcDate rate_date;           // KeyRateLeastOf, KeyRateOnDate
    RateUnit unit = RateUnit::PerDay;
    std::vector<PenaltyTier> tiers;
    std::wstring act;
    std::wstring act_ru;
};

// Days on which no penalty runs, both ends included. An optional one is the user's choice (with
// its default); one with `due_before` covers only the debts due before that date (those that
// arose before it).
struct PenaltyMoratorium {
    CalcDate first;
    CalcDate last;
    bool optional = false;
    bool on_by_default = true;
    std::optional<CalcDate> due_before;
    std::wstring act;
    std::wstring act_ru;
};

// The most a debt's penalty can reach: a percent of the debt or an amount.
struct PenaltyCap {
    enum class Kind { None, PercentOfDebt, Amount };
    Kind kind = Kind::None;
    PercentE4 percent = 0;
    Kopecks amount = 0;
};

struct PenaltyRuleSet {
    std::string name;  // what the command line and the file name it by: "395", "housing"
    std::wstring title;
    std::wstring title_ru;
    // A title short enough for one line of the pane and its list of sets.
    std::wstring short_title;
    std::wstring short_title_ru;
    // What the set's sum is called: "Interest" for art. 395, "Пени" for taxes and housing.
    std::wstring word;
    std::wstring word_ru;
    std::wstring act;
    std::wstring act_ru;
    // The day of payment bears penalty too ("to the day of payment inclusive").
    bool payment_day_counted = true;
    std::vector<PenaltyRegime> regimes;
    std::vector<PenaltyMoratorium> moratoria;
    PenaltyCap cap;

    // The rule for a day charged; null when no rule covers it.
    const PenaltyRegime* regime_on(const CalcDate& day) const;
    // Some rule takes its rate from the day of payment, so each paid part bears its own rate.
    bool rate_follows_payment() const;
    // Some rule has a percent of its own that the user may set instead (a contract's).
    bool has_fixed_rate() const;
};

// A line of the rules file that could not be read: its number (from 1) and what is wrong.
struct PenaltyRulesError {
    int line = 0;
    std::wstring what;
};

struct PenaltyRules {
    std::vector<PenaltyRuleSet> sets;
    std::vector<PenaltyRulesError> errors;
    bool opened = false;

    const PenaltyRuleSet* find(std::string_view name) const;
};

// Reads the rules file's text (UTF-8). A set with a faulty line is left out, the faults listed;
// the other sets are kept.
PenaltyRules parse_penalty_rules(std::string_view text);
// Reads the file at path; `opened` false when it cannot be read.
PenaltyRules read_penalty_rules(const std::wstring& path);

// The rules file: the user's own copy when there is one, else the one shipped beside the executable.
inline constexpr wchar_t kPenaltyRulesFile[] = L"penalty_rules.txt";
std::wstring penalty_rules_file_path();
