// What the days pane shows and counts, decided without a window: the method a calculation shows,
// when the week's days off matter, the controls taken into the record, the count shown, and
// whether what the user changed changes the calculation.
#pragma once

#include "rates/days_calc.h"

#include <cstdint>
#include <optional>
#include <string>

class Calcs;

// What the controls hold: the checked method (none when no radio is checked), the two boxes and
// the pickers' dates.
struct DaysChoice {
    std::optional<std::int32_t> cond;
    bool calc_first_day = true;
    bool calc_Saturday = true;
    CalcDate start_date, end_date;
};

// The method a calculation shows: its own, or calendar days for a code no version knows (which
// counts calendar days).
std::int32_t shown_method(std::int32_t cond);
// The week's days off mean nothing to the 360/30 methods, so their radios are off with them.
bool week_kind_applies(const std::optional<std::int32_t>& checked);

class DaysPane {
public:
    explicit DaysPane(DaysCalc& calc) : calc_(calc) {}

    // The controls were filled from the record and hold choice now.
    void filled(const DaysChoice& choice);
    // The controls into the record (the method stays when none is checked), then the count;
    // answers the count's text.
    std::wstring calculate(const DaysChoice& choice, const Calcs& calcs);
    // The count of the record as it is (no window, or the holidays read again).
    void count(const Calcs& calcs);
    std::wstring result_text() const { return std::to_wstring(calc_.result); }
    // The user changed a control: true when the controls now differ from what they showed before.
    bool user_changed(const DaysChoice& choice);

private:
    DaysCalc& calc_;
    // What the controls showed when the program last filled them, counted or saw the user change them.
    DaysCalc shown_;
};
