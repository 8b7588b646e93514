// The penalty calculation: debts with their due dates, payments, an end date and a rule set give,
// for each debt, the stretches of days with their share, rate, days and penalty, and the totals,
// exact to the kopeck.
#pragma once

#include "calendar/calc_date.h"
#include "penalty/kopecks.h"
#include "penalty/penalty_rules.h"

#include <optional>
#include <string>
#include <vector>

class PenaltyCalendar;

struct PenaltyDebt {
    Kopecks amount = 0;
    CalcDate due;  // the last day for payment
    std::wstring document;
};

struct PenaltyPayment {
    Kopecks amount = 0;
    CalcDate date;
    std::wstring document;  // the debt it pays, when it names one
};

struct PenaltyOptions {
    // A due date on a day off moves to the next working day.
    bool move_due_date = true;
    // A payment that names a document goes to that debt first; otherwise to the oldest debt.
    bool pay_named_debt = true;
    // The rule set's optional moratoria, each as its default says unless set here.
    std::optional<bool> optional_moratoria;
    // A percent in place of the rule set's own fixed rates (a contract's).
    std::optional<PercentE4> fixed_percent;
    // A cap in place of the rule set's.
    std::optional<PenaltyCap> cap;
    // The stretches are kept for the breakdown; a batch wants only the totals.
    bool keep_stretches = true;
};

struct PenaltyInput {
    std::vector<PenaltyDebt> debts;
    std::vector<PenaltyPayment> payments;
    CalcDate end_date;  // the day of payment or of the calculation, counted
    PenaltyOptions options;
};

// Consecutive days of one debt (or, where the rate follows the day of payment, of one paid part
// of it) with one principal, one share and one rate.
struct PenaltyStretch {
    enum class Kind {
        Charged,     // penalty runs (the share may still be 0: the tier's free days)
        Moratorium,  // a moratorium's days
        NoRule,      // no rule of the set covers these days
    };
    Kind kind = Kind::Charged;
    CalcDate first;
    CalcDate last;
    int days = 0;
    int first_delay_day = 0;  // the day of delay of `first`, from 1
    Kopecks principal = 0;
    RateShare share;
    PercentE4 rate = 0;  // percent, per day or per year
    int year_days = 0;   // 365 or 366 for a rate per year; 0 for a rate per day
    CalcDate rate_day;   // the day whose key rate applies (a fixed rate: none)
    Kopecks penalty = 0;
    bool capped = false;  // the cap cut this stretch's penalty
    int regime = -1;      // index into the rule set's regimes
    int moratorium = -1;  // index into its moratoria
};

struct PenaltyDebtResult {
    PenaltyDebt debt;
    std::size_t input_index = 0;
    CalcDate due;  // moved off a day off when the option says so
    Kopecks paid = 0;
    Kopecks left = 0;
    Kopecks penalty = 0;
    bool capped = false;
    std::vector<PenaltyStretch> stretches;
};

struct PenaltyResult {
    enum class Status {
        Computed,
        NoKeyRate,  // a rule needs the key rate of a day before the rates file's first one
    };
    Status status = Status::Computed;
    CalcDate missing_rate_day;  // NoKeyRate: the day
    std::vector<PenaltyDebtResult> debts;  // by due date, then input order
    Kopecks total_debt = 0;
    Kopecks paid = 0;
    Kopecks left = 0;
    Kopecks advance = 0;  // paid beyond every debt
    Kopecks penalty = 0;
};

PenaltyResult compute_penalty(const PenaltyRuleSet& rules, const PenaltyInput& input, const PenaltyCalendar& calendar);

// "10000.00 × 31 × 1/300 × 9.5%", "10000.00 × 31 × 16% / 366": how a stretch's penalty is made.
std::string penalty_formula(const PenaltyStretch& stretch);
