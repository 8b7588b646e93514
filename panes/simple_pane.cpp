/*
 * Carries values between one simple calculation record and the texts and choices of its pane. The
 * methods share a single SimpleCalc held by reference, so what calculate and the choose_ and take_
 * methods write is what shown, vat_text and preview_days read next. calculate parses the typed
 * texts into the record and then runs the computation on it. The choose_ and take_ methods only
 * store values, so a new result needs a further call to calculate.
 */
#include "panes/simple_pane.h"

#include "calendar/calcs.h"
#include "panes/figure_text.h"
#include "panes/number_reader.h"
#include "texts/localization.h"

SimpleShown SimplePane::shown() const {
    // An amount of 0 becomes an empty field, and calculate reads an empty amount back as 0, so the
    // two agree.
    return {calc_.start_date, calc_.end_date, calc_.amount != 0.0 ? exact_written_figure_text(calc_.amount) : std::wstring(),
            kind(), shown_rates(exact_figure_text(calc_.ymd_percent, FigureKind::Rate), kind())};
}

std::wstring SimplePane::vat_text() const { return format_figure(message_text(Message::VatPercent), calc_.nds_percent); }

std::optional<std::wstring> SimplePane::preview_days(const std::optional<CalcDate>& start,
                                                     const std::optional<CalcDate>& end, const Calcs& calcs) const {
    if (!start || !end) return std::nullopt;
    // With a start of 5 March and an end of 1 March, from becomes 1 March and the count runs from
    // 1 March to 1 March.
    const CalcDate from = compare_dates(*start, *end) > 0 ? *end : *start;
    return days_text(calcs.count_days(from, *end, calc_.cond, calc_.calc_Saturday, calc_.calc_first_day));
}

SimpleAnswer SimplePane::calculate(const SimpleTyped& typed, SimpleAsker asker, const Calcs& calcs) {
    SimpleAnswer answer;
    // Without both dates the default answer goes back: NoDates, nothing told even to the button,
    // and the record untouched.
    if (!typed.start_date || !typed.end_date) return answer;
    calc_.start_date = *typed.start_date;
    calc_.end_date = *typed.end_date;
    // A read no one asked for tells nothing.
    const SimpleTell unread = asker == SimpleAsker::Refresh ? SimpleTell::Nothing : SimpleTell::WaitingRealNumber;

    if (typed.amount.empty()) {
        calc_.amount = 0.0;
    } else if (const std::optional<double> amount = read_number_text(typed.amount)) {
        calc_.amount = *amount;
    } else {
        answer.outcome = SimpleOutcome::AmountUnread;
        answer.tell = unread;
        return answer;
    }

    // The rate is cleared before it is read, so a rate that does not read leaves 0 under the new
    // kind, while an unread amount leaves the previous one. id_percent is assigned directly and
    // not through set_kind, so denom_days is not written here.
    calc_.ymd_percent = 0.0;
    calc_.id_percent = kind_code(typed.kind);
    const std::optional<double> rate = read_number_text(typed.rate);
    if (!rate) {
        answer.outcome = SimpleOutcome::RateUnread;
        answer.tell = unread;
        return answer;
    }
    calc_.ymd_percent = *rate;

    const SimpleCalcResult result = calc_.compute(calcs);
    if (result.status == SimpleCalcStatus::DatesReversed) {
        answer.outcome = SimpleOutcome::DatesReversed;
        if (asker == SimpleAsker::Button) answer.tell = SimpleTell::DatesReversed;
        return answer;
    }
    // Done also covers a result that overflowed: its texts then hold the dash, and only the button
    // is told.
    answer.outcome = SimpleOutcome::Done;
    answer.days = days_text(result.days);
    answer.interest = written_figure_text(result.interest);
    answer.total = written_figure_text(result.total);
    // An amount and a rate whose interest overflows give no figure; the user is told why.
    if (asker == SimpleAsker::Button && !(has_figure(result.interest) && has_figure(result.total)))
        answer.tell = SimpleTell::TooLargeToCompute;
    return answer;
}

bool SimplePane::choose_kind(RateKind kind) {
    if (kind_code(kind) == calc_.id_percent) return false;
    calc_.set_kind(kind_code(kind));
    return true;
}

bool SimplePane::choose_denominator(std::int32_t denom_days) {
    if (denom_days == calc_.denom_days) return false;
    calc_.denom_days = denom_days;
    return true;
}

bool SimplePane::take_vat_rate(double nds_percent) {
    // Compared before the assignment, which would make the two equal.
    const bool changed = nds_percent != calc_.nds_percent;
    calc_.nds_percent = nds_percent;
    return changed;
}

void SimplePane::take_dates(const CalcDate& start, const CalcDate& end) {
    calc_.start_date = start;
    calc_.end_date = end;
}

bool SimplePane::take_days(const CalcDate& start, const CalcDate& end, bool calc_first_day, bool calc_Saturday,
                           std::int32_t cond) {
    // All the comparisons must come before the writes below, or nothing would ever count as
    // changed.
    const bool changed = compare_dates(start, calc_.start_date) != 0 || compare_dates(end, calc_.end_date) != 0 ||
                         calc_first_day != calc_.calc_first_day || calc_Saturday != calc_.calc_Saturday ||
                         cond != calc_.cond;
    calc_.start_date = start;
    calc_.end_date = end;
    calc_.calc_first_day = calc_first_day;
    calc_.calc_Saturday = calc_Saturday;
    calc_.cond = cond;
    return changed;
}

// Text that does not read and a typed 0 give the same result, so a caller cannot tell them apart.
double figure_or_zero(const std::wstring& text) { return read_number_text(text).value_or(0.0); }

// Plain digits without grouping: 1234 days give "1234".
std::wstring days_text(int days) { return std::to_wstring(days); }
