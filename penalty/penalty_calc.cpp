/*
 * Computes the penalty on overdue debts. Debts are put in order of due date and payments are
 * allocated to them; each debt then becomes one or more pieces, which Walk cuts into stretches of
 * days with the same principal, rule and rate. Each stretch is charged and rounded by itself, the
 * cap is applied in day order, and the sums go into the result. A missing key rate stops the whole
 * calculation through the failed flag in Walk. penalty_formula writes a finished stretch as text.
 */
#include "penalty/penalty_calc.h"

#include "penalty/penalty_calendar.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

using Day = DayNumber;

Day day_of(const CalcDate& d) { return day_number_of(d); }
CalcDate date_of(Day day) { return date_of_day_number(day); }

bool before(const CalcDate& a, const CalcDate& b) { return compare_dates(a, b) < 0; }

// A part of a debt paid on a day (or the end date, for what is left).
struct Application {
    CalcDate date;
    Kopecks amount;
};

// What bears penalty over a run of days: the debt's running principal, or one paid part of it
// with the day whose key rate it takes.
struct Piece {
    // Both days belong to the piece; when first lies after last, it yields no stretches.
    Day first = 0;
    Day last = 0;
    Kopecks principal = 0;
    // The principal falls by these amounts from these days on, in day order.
    std::vector<std::pair<Day, Kopecks>> falls;
    // Must be set when the rate follows the payment, because rate_of dereferences it there; a
    // running principal has none.
    std::optional<CalcDate> rate_day;
};

// The rule set's dates as day numbers, once per calculation.
struct Bounds {
    // Open ends become the lowest and highest day number, so the comparisons in Walk need no
    // special case.
    explicit Bounds(const PenaltyRuleSet& rules) {
        for (const PenaltyRegime& r : rules.regimes)
            regimes.push_back({r.from ? day_of(*r.from) : std::numeric_limits<Day>::min(),
                               r.to ? day_of(*r.to) : std::numeric_limits<Day>::max()});
        for (const PenaltyMoratorium& m : rules.moratoria)
            moratoria.push_back({day_of(m.first), day_of(m.last)});
    }
    // Both lists keep the order of the rule set, because Walk uses one index for the rule and its
    // days.
    std::vector<std::pair<Day, Day>> regimes;
    std::vector<std::pair<Day, Day>> moratoria;
};

// Carries the state of one calculation across all its debts. It holds references, so rules, input,
// calendar and result must outlive it. bounds is built from rules and so has to be declared after
// it.
struct Walk {
    const PenaltyRuleSet& rules;
    const PenaltyInput& input;
    const PenaltyCalendar& calendar;
    PenaltyResult& result;
    Bounds bounds{rules};
    bool failed = false;

    // An optional moratorium follows the option if given, else its own default. The limit on the
    // due date is exclusive and looks at the debt's own due date, not at one moved to a working
    // day.
    bool moratorium_applies(const PenaltyMoratorium& m, const PenaltyDebt& debt) const {
        if (m.optional && !input.options.optional_moratoria.value_or(m.on_by_default))
            return false;
        return !m.due_before || before(debt.due, *m.due_before);
    }

    std::optional<PercentE4> key_on(Day day) {
        const auto rate = calendar.key_rate_on(day);
        // The first missing day is the one reported; later ones do not overwrite it.
        if (!rate && !failed) {
            failed = true;
            result.status = PenaltyResult::Status::NoKeyRate;
            result.missing_rate_day = date_of(day);
        }
        return rate;
    }

    // The stretches of one piece, each as long as nothing that decides its penalty changes.
    void stretches_of(const Piece& piece, Day delay_start, const PenaltyDebt& debt, std::vector<PenaltyStretch>& out) {
        Kopecks principal = piece.principal;
        std::size_t next_fall = 0;
        for (Day t = piece.first; t <= piece.last && !failed;) {
            // Takes off every fall up to this day, so several payments with the same day lower the
            // principal together.
            while (next_fall < piece.falls.size() && piece.falls[next_fall].first <= t)
                principal -= piece.falls[next_fall++].second;
            if (principal <= 0)
                return;
            const CalcDate day = date_of(t);
            Day last = piece.last;
            // Shortens the stretch to the nearest boundary. Candidates before t are ignored, so
            // last never falls below t and each turn of the loop moves on by at least one day.
            const auto limit = [&](Day candidate) {
                if (candidate >= t)
                    last = std::min(last, candidate);
            };
            // A fall on a day ends the stretch on the day before it.
            if (next_fall < piece.falls.size())
                limit(piece.falls[next_fall].first - 1);

            PenaltyStretch s;
            s.first_delay_day = static_cast<int>(t - delay_start + 1);
            s.principal = principal;
            for (std::size_t i = 0; i < rules.moratoria.size(); ++i) {
                if (!moratorium_applies(rules.moratoria[i], debt))
                    continue;
                const auto [first, end] = bounds.moratoria[i];
                // The first moratorium listed wins where two overlap. With days 1-10 and 5-20, the
                // walk cuts 1-4, 5-10 and 11-20; the first two both belong to the first
                // moratorium, and append joins them again.
                if (first <= t && t <= end && s.moratorium < 0) {
                    s.moratorium = static_cast<int>(i);
                    limit(end);
                } else if (first > t) {
                    limit(first - 1);
                }
            }
            const PenaltyRegime* regime = nullptr;
            // Boundaries of every regime cut the stretch, even of those that do not apply, while
            // the first one listed that covers the day is taken.
            for (std::size_t i = 0; i < rules.regimes.size(); ++i) {
                const auto [from, to] = bounds.regimes[i];
                if (from > t)
                    limit(from - 1);
                if (to >= t)
                    limit(to);
                if (!regime && from <= t && t <= to)
                    regime = &rules.regimes[i];
            }
            // A moratorium comes before any regime, so no rate is looked up for its days.
            if (s.moratorium >= 0) {
                s.kind = PenaltyStretch::Kind::Moratorium;
                s.share = {0, 1};
            } else if (!regime) {
                s.kind = PenaltyStretch::Kind::NoRule;
                s.share = {0, 1};
            } else {
                s.regime = static_cast<int>(regime - rules.regimes.data());
                s.share = {0, 1};  // days no tier covers bear nothing
                bool matched = false;
                for (const PenaltyTier& tier : regime->tiers) {
                    // Tier days count from the first day of delay as day 1: with delay starting on
                    // day number 100, a tier of days 31 to 90 covers 130 to 189. A last day of 0
                    // leaves the tier open to the end of the piece.
                    const Day tier_first = delay_start + tier.first_day - 1;
                    const Day tier_last = tier.last_day ? delay_start + tier.last_day - 1 : piece.last;
                    // The first tier that covers the day wins; a tier still to come only ends the
                    // stretch before it begins.
                    if (!matched && tier_first <= t && t <= tier_last) {
                        matched = true;
                        s.share = tier.share;
                        limit(tier_last);
                    } else if (tier_first > t) {
                        limit(tier_first - 1);
                    }
                }
                // The rate is looked up even for days that no tier covers, so a missing key rate
                // stops the calculation there too.
                if (!rate_of(*regime, piece, t, s, limit))
                    return;
                // A yearly rate is divided by the days of its own year, so a stretch may not cross
                // 31 December.
                if (regime->unit == RateUnit::PerYear) {
                    s.year_days = is_leap_year(day.year) ? 366 : 365;
                    limit(day_of(CalcDate{31, 12, day.year}));
                }
            }
            s.first = day;
            s.last = date_of(last);
            s.days = static_cast<int>(last - t + 1);
            append(out, s);
            t = last + 1;
        }
    }

    // Sets the rate and, where one is used, the day it was taken from. The caller's limit is
    // passed in because a changing key rate also ends the stretch. False means no rate was found.
    template <typename Limit>
    bool rate_of(const PenaltyRegime& regime, const Piece& piece, Day day, PenaltyStretch& s, Limit& limit) {
        std::optional<PercentE4> rate;
        switch (regime.source) {
        case RateSource::Fixed:
            rate = input.options.fixed_percent.value_or(regime.fixed_percent);
            break;
        // The rate of the stretch's first day holds until the day before the next change, so one
        // lookup serves the whole stretch.
        case RateSource::KeyRateEachDay:
            rate = key_on(day);
            if (const auto change = calendar.next_key_change(day))
                limit(*change - 1);
            break;
        case RateSource::KeyRateOnPayment:
            s.rate_day = *piece.rate_day;
            rate = key_on(day_of(s.rate_day));
            break;
        case RateSource::KeyRateLeastOf: {
            // Both rates are looked up before either is used, so the calculation stops if one is
            // missing. Of 9.5 % on the fixed date and 16 % on the payment day, 9.5 % is taken;
            // when they are equal, the fixed date is the one shown.
            const auto fixed = key_on(day_of(regime.rate_date));
            const auto paid = key_on(day_of(*piece.rate_day));
            if (fixed && paid) {
                s.rate_day = *paid < *fixed ? *piece.rate_day : regime.rate_date;
                rate = std::min(*fixed, *paid);
            }
            break;
        }
        case RateSource::KeyRateOnDate:
            s.rate_day = regime.rate_date;
            rate = key_on(day_of(regime.rate_date));
            break;
        }
        if (!rate)
            return false;
        s.rate = *rate;
        return true;
    }

    // A stretch that only continues the one before it (a boundary that changed nothing) joins it.
    static void append(std::vector<PenaltyStretch>& out, const PenaltyStretch& s) {
        // Joining matters for the sum as well as the display, since each stretch is rounded once.
        // The joined stretch keeps its first day and its number of delay days at the start.
        if (!out.empty()) {
            PenaltyStretch& p = out.back();
            const bool same = p.kind == s.kind && p.principal == s.principal && p.share.numerator == s.share.numerator &&
                              p.share.denominator == s.share.denominator && p.rate == s.rate && p.year_days == s.year_days &&
                              compare_dates(p.rate_day, s.rate_day) == 0 && p.regime == s.regime && p.moratorium == s.moratorium &&
                              compare_dates(next_day(p.last), s.first) == 0;
            if (same) {
                p.last = s.last;
                p.days += s.days;
                return;
            }
        }
        out.push_back(s);
    }
};

Kopecks stretch_penalty(const PenaltyStretch& s) {
    if (s.kind != PenaltyStretch::Kind::Charged || s.share.numerator == 0)
        return 0;
    // principal (kopecks) x days x share x rate (ten-thousandths of a percent) / year's days
    const __int128 numerator = static_cast<__int128>(s.principal) * s.days * s.share.numerator * s.rate;
    // The 1000000 is 100 for the percent times 10000 for its scale. A rate per day has no year's
    // days and divides by 1.
    const __int128 denominator = static_cast<__int128>(s.share.denominator) * 1000000 * (s.year_days ? s.year_days : 1);
    return mul_div_round(numerator, denominator);
}

std::optional<Kopecks> cap_of(const PenaltyCap& cap, Kopecks debt) {
    switch (cap.kind) {
    case PenaltyCap::Kind::None:
        return std::nullopt;
    case PenaltyCap::Kind::PercentOfDebt:
        // A cap of 100 % is held as 1000000 and so gives the debt itself.
        return mul_div_round(static_cast<__int128>(debt) * cap.percent, 1000000);
    case PenaltyCap::Kind::Amount:
        return cap.amount;
    }
    return std::nullopt;
}

// Payments in date order: a named debt first when the option says so, then the debts already due,
// oldest first; what is left waits as an advance and pays each later debt on its due date.
std::vector<std::vector<Application>> allocate(const PenaltyInput& input, const std::vector<std::size_t>& order,
                                               Kopecks& advance) {
    // Both lists are indexed by place in order, not by the debt's index in the input.
    std::vector<std::vector<Application>> applied(order.size());
    std::vector<Kopecks> open(order.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        open[k] = input.debts[order[k]].amount;
    std::vector<std::size_t> payments(input.payments.size());
    std::iota(payments.begin(), payments.end(), 0);
    // The stable sort keeps payments of one day in the order they were given.
    std::stable_sort(payments.begin(), payments.end(), [&](std::size_t a, std::size_t b) {
        return before(input.payments[a].date, input.payments[b].date);
    });
    advance = 0;
    std::size_t due = 0;  // debts [0, due) have fallen due
    // Pays as much as both the amount and the open debt allow and lowers both. A debt already paid
    // or an amount used up gives no entry.
    const auto pay = [&](std::size_t k, Kopecks& amount, const CalcDate& date) {
        const Kopecks part = std::min(amount, open[k]);
        if (part <= 0)
            return;
        open[k] -= part;
        amount -= part;
        applied[k].push_back({date, part});
    };
    // Moves the border of due debts forward and lets the advance pay each one on its own due date.
    // A debt due on the given day counts as due; a null day takes in all the rest.
    const auto fall_due_until = [&](const CalcDate* day) {
        for (; due < order.size() && (!day || !before(*day, input.debts[order[due]].due)); ++due)
            pay(due, advance, input.debts[order[due]].due);
    };
    for (const std::size_t p : payments) {
        const PenaltyPayment& payment = input.payments[p];
        // The payments are sorted, so all later ones lie past the end date too.
        if (before(input.end_date, payment.date))
            break;  // not yet made on the end date
        // Comes before the new payment is spent, so an older advance is used first and debts due
        // by today are open to the payment.
        fall_due_until(&payment.date);
        Kopecks amount = payment.amount;
        // A named debt is paid even before it falls due. If several debts carry the document, they
        // are paid in order of due date.
        if (input.options.pay_named_debt && !payment.document.empty())
            for (std::size_t k = 0; k < order.size() && amount > 0; ++k)
                if (input.debts[order[k]].document == payment.document)
                    pay(k, amount, payment.date);
        for (std::size_t k = 0; k < due && amount > 0; ++k)
            pay(k, amount, payment.date);
        // With debts of 300 due in January and 400 due in March, 500 paid in February covers the
        // 300 and leaves 200 here, which goes to the second debt on its due date in March.
        advance += amount;
    }
    fall_due_until(nullptr);
    return applied;
}

} // namespace

PenaltyResult compute_penalty(const PenaltyRuleSet& rules, const PenaltyInput& input, const PenaltyCalendar& calendar) {
    PenaltyResult result;
    std::vector<std::size_t> order(input.debts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return before(input.debts[a].due, input.debts[b].due); });
    const std::vector<std::vector<Application>> applied = allocate(input, order, result.advance);
    // A cap in the options replaces that of the rule set entirely.
    const PenaltyCap& cap = input.options.cap ? *input.options.cap : rules.cap;
    const bool parts_apart = rules.rate_follows_payment();
    const Day end = day_of(input.end_date);
    Walk walk{rules, input, calendar, result};
    std::vector<PenaltyStretch> stretches;

    result.debts.reserve(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        const PenaltyDebt& debt = input.debts[order[k]];
        PenaltyDebtResult r;
        r.debt = debt;
        r.input_index = order[k];
        // The move to a working day affects the delay alone; payments were allocated by the
        // original due date.
        r.due = input.options.move_due_date ? calendar.working_day_from(debt.due) : debt.due;
        for (const Application& a : applied[k])
            r.paid += a.amount;
        r.left = debt.amount - r.paid;

        const Day delay_start = day_of(r.due) + 1;
        // The day of payment bears penalty when counted; the principal falls the day after it.
        const Day paid_shift = rules.payment_day_counted ? 1 : 0;
        stretches.clear();
        if (parts_apart) {
            for (const Application& a : applied[k]) {
                // With delay from the 11th and payment on the 15th, the part bears penalty through
                // the 15th when the payment day counts, else through the 14th. A part paid before
                // the delay began ends before it starts and bears nothing.
                const Piece piece{delay_start, std::min(end, day_of(a.date) + paid_shift - 1), a.amount, {}, a.date};
                walk.stretches_of(piece, delay_start, debt, stretches);
            }
            if (r.left > 0)
                walk.stretches_of(Piece{delay_start, end, r.left, {}, input.end_date}, delay_start, debt, stretches);
        } else {
            // Here the whole debt is one piece that shrinks with each payment. A payment made
            // before the delay counts from its first day, hence the max below.
            Piece piece{delay_start, end, debt.amount, {}, std::nullopt};
            for (const Application& a : applied[k])
                piece.falls.push_back({std::max(delay_start, day_of(a.date) + paid_shift), a.amount});
            walk.stretches_of(piece, delay_start, debt, stretches);
        }
        // The debts done so far are dropped; the status and the missing day are already in the
        // result.
        if (walk.failed) {
            result.debts.clear();
            return result;
        }
        const std::optional<Kopecks> most = cap_of(cap, debt.amount);
        for (PenaltyStretch& s : stretches) {
            s.penalty = stretch_penalty(s);
            // With a cap of 100 and 80 already charged, a stretch of 30 is cut to 20 and those
            // after it to 0, each marked as capped.
            if (most && r.penalty + s.penalty > *most) {
                s.penalty = std::max<Kopecks>(*most - r.penalty, 0);
                s.capped = true;
                r.capped = true;
            }
            r.penalty += s.penalty;
        }
        // Copied, not moved, because the list is used again for the next debt.
        if (input.options.keep_stretches)
            r.stretches = stretches;
        result.total_debt += debt.amount;
        result.paid += r.paid;
        result.left += r.left;
        result.penalty += r.penalty;
        // Results stand in order of due date; input_index leads back to the debt's place in the
        // input.
        result.debts.push_back(std::move(r));
    }
    return result;
}

std::string penalty_formula(const PenaltyStretch& s) {
    std::string text = kopecks_text(s.principal) + " × " + std::to_string(s.days);
    // Matches the cases in which stretch_penalty gives 0 without looking at the rate.
    if (s.kind != PenaltyStretch::Kind::Charged || s.share.numerator == 0)
        return text + " × 0";
    // The share is shown in lowest terms and left out when it is 1: 2/600 gives "1000.00 × 30 ×
    // 1/300 × 9.5%". The numerator is not 0 here.
    const std::int64_t divisor = std::gcd(s.share.numerator, s.share.denominator);
    const std::int64_t num = s.share.numerator / divisor, den = s.share.denominator / divisor;
    if (num != den)
        text += " × " + std::to_string(num) + (den == 1 ? "" : "/" + std::to_string(den));
    text += " × " + percent_text(s.rate) + "%";
    if (s.year_days)
        text += " / " + std::to_string(s.year_days);
    return text;
}
