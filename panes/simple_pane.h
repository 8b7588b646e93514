// What the simple calculation pane shows, decided without a window: the record in the fields, the
// rate fields that follow a typed rate, what is enabled, the day-count preview, a calculation from
// what the fields hold with the message it tells, and what the dialogs opened from the pane hand
// back. The pane's dialog only binds its controls to these.
#pragma once

#include "calculators/simple_calc.h"
#include "panes/rate_trio.h"

#include <array>
#include <optional>
#include <string>

class Calcs;

// The record as the pane's controls show it.
struct SimpleShown {
    CalcDate start_date, end_date;
    std::wstring amount;        // empty for an amount of 0
    RateKind kind;              // the checked radio
    ShownRates rates;           // the kind's field with the record's rate, the other two derived
};

// What the fields hold when the pane calculates.
struct SimpleTyped {
    std::optional<CalcDate> start_date, end_date; // none for a picker without a date
    std::wstring amount;
    RateKind kind;        // the checked radio
    std::wstring rate;    // the text of the kind's rate field
};

// Who asked for the calculation: the button hears every message; a save or load only those of
// the fields; a refresh after the data files were read nothing.
enum class SimpleAsker { Button, File, Refresh };

// How far a calculation came, and what the user is told.
enum class SimpleOutcome { NoDates, AmountUnread, RateUnread, DatesReversed, Done };
enum class SimpleTell { Nothing, WaitingRealNumber, DatesReversed, TooLargeToCompute };

struct SimpleAnswer {
    SimpleOutcome outcome = SimpleOutcome::NoDates;
    SimpleTell tell = SimpleTell::Nothing;
    // The result fields when the calculation was done: days, interest, total.
    std::wstring days, interest, total;
};

class SimplePane {
public:
    explicit SimplePane(SimpleCalc& calc) : calc_(calc) {}

    SimpleShown shown() const;
    RateEnabling enabling() const { return rate_enabling(kind()); }
    RateKind kind() const { return rate_kind_of(calc_.id_percent); }
    // The check box's text: "VAT 18.0%" with the record's rate.
    std::wstring vat_text() const;

    // The three rate fields while the user types text into the checked kind's field.
    ShownRates rates_typed(const std::wstring& typed) const { return shown_rates(typed, kind()); }
    // The days between the pickers' dates as the pane previews them (reversed dates counted from
    // the pay-off date alone); none while a picker holds no date. The record is not changed.
    std::optional<std::wstring> preview_days(const std::optional<CalcDate>& start, const std::optional<CalcDate>& end,
                                             const Calcs& calcs) const;
    // The fields into the record, then the computation. A field that does not read stops it
    // with the fields read before already in the record.
    SimpleAnswer calculate(const SimpleTyped& typed, SimpleAsker asker, const Calcs& calcs);

    // A click on a kind's radio: true when the record changed (the kind already checked keeps a
    // denominator the formula editor chose).
    bool choose_kind(RateKind kind);
    // The denominator the formula editor chose: true when it changed.
    bool choose_denominator(std::int32_t denom_days);
    // The VAT rate the VAT dialog handed back: true when it changed.
    bool take_vat_rate(double nds_percent);
    // The pickers' dates, as the days dialog is handed them.
    void take_dates(const CalcDate& start, const CalcDate& end);
    // What the days dialog handed back: true when any of it changed.
    bool take_days(const CalcDate& start, const CalcDate& end, bool calc_first_day, bool calc_Saturday, std::int32_t cond);

private:
    SimpleCalc& calc_;
};

// The days field's text for a count of days: the preview's, a calculation's and the one the days
// dialog hands back.
std::wstring days_text(int days);

// A figure field read for a dialog opened from the pane: 0 when it holds no number.
double figure_or_zero(const std::wstring& text);
