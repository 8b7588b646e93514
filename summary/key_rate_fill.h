// Filling a summary calculation in with the key rate in force on each day: a zero-amount record
// wherever the rate changes, a new year begins (when the denominator follows the year) or a
// moratorium starts and ends, and every record given the rate of the days it covers.
#pragma once

#include "rates/rate_tables.h"
#include "summary/complex_calc.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct KeyRateFillOptions {
    enum class Kind {
        KeyRate,        // the key rate itself, per year
        DailyFraction,  // a penalty of `fraction` of the key rate a day
    };
    Kind kind = Kind::KeyRate;
    double fraction = 1.0 / 300.0;
    // 365 or 366 by the year of each day (split at 1 January), else always 365. A daily rate
    // needs no year.
    bool denominator_by_year = false;
    // Days without interest, both ends included.
    std::optional<DateSpan> moratorium;
};

enum class KeyRateFillStatus {
    Filled,
    NoRecords,       // nothing to fill: the span begins at the first record
    NoEndDate,       // the span ends at the end date
    EndBeforeLast,   // the end date lies before the last record
    NotInDateOrder,  // the records are not sorted by date
    NoTable,         // the rates file has no dated key rates
    BeforeTable,     // the first day charged lies before the table's first rate
};

struct KeyRateFillResult {
    KeyRateFillStatus status = KeyRateFillStatus::Filled;
    std::size_t inserted = 0;
};

// The note that marks a record this filling inserted; such records are replaced, never
// doubled, when the filling runs again.
inline constexpr wchar_t kKeyRateMark[] = L"[key-rate]";
bool is_key_rate_record(const DebtRecord& record);

// Fills calc in as the options say; on any status but Filled calc is left as it was. The notes of
// the inserted records are in the running language.
KeyRateFillResult fill_key_rate_periods(ComplexCalc& calc, const std::vector<DatedRate>& table,
                                        const KeyRateFillOptions& options);

// The message for a status other than Filled, in the running language.
std::wstring key_rate_fill_message(KeyRateFillStatus status);
