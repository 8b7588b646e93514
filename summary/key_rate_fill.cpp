#include "summary/key_rate_fill.h"

#include "rates/rate_share.h"
#include "texts/localization.h"

#include <algorithm>
#include <cwchar>
#include <string_view>

namespace {

// A record's rate covers the days after its date up to and including the next record's date,
// so a regime that starts on day A opens with a record dated the day before A.
struct Boundary {
    CalcDate date;
    std::wstring note;
};

// "9.5%", with the decimal comma a Russian text writes ("9,5%").
std::wstring percent_words(double percent) {
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%g%%", percent);
    std::wstring words = buffer;
    std::replace(words.begin(), words.end(), L'.', in_language(L".", L",")[0]);
    return words;
}

bool before(const CalcDate& a, const CalcDate& b) { return compare_dates(a, b) < 0; }

bool within(const DateSpan& span, const CalcDate& day) {
    return compare_dates(span.first, day) <= 0 && compare_dates(day, span.last) <= 0;
}

// The rate in force on a day no earlier than the table's first date.
double key_rate_on(const std::vector<DatedRate>& table, const CalcDate& day) {
    const auto after = std::upper_bound(table.begin(), table.end(), day,
                                        [](const CalcDate& d, const DatedRate& rate) { return before(d, rate.from); });
    return std::prev(after)->percent;
}

// Sets the rate fields of a record for the days from first_day on.
void give_rate(DebtRecord& record, const CalcDate& first_day, const std::vector<DatedRate>& table,
               const KeyRateFillOptions& options) {
    const bool paused = options.moratorium && within(*options.moratorium, first_day);
    const double key = paused ? 0.0 : key_rate_on(table, first_day);
    if (options.kind == KeyRateFillOptions::Kind::KeyRate) {
        record.id_percent = 0;
        record.ymd_percent = key;
        record.denom_days = options.denominator_by_year && is_leap_year(first_day.year) ? 366 : 365;
    } else {
        const InterestRate share = daily_share_of(key, options.fraction);
        record.id_percent = share.id_percent;
        record.ymd_percent = share.ymd_percent;
        record.denom_days = share.denom_days;
    }
}

std::vector<Boundary> boundaries(const std::vector<DatedRate>& table, const KeyRateFillOptions& options,
                                 const CalcDate& start, const CalcDate& end) {
    std::vector<Boundary> found;
    for (const DatedRate& rate : table) {
        // A change that takes effect inside the moratorium is felt only when it ends.
        if (options.moratorium && within(*options.moratorium, rate.from) &&
            before(options.moratorium->first, rate.from))
            continue;
        found.push_back({previous_day(rate.from),
                         in_language(L"Key rate ", L"Ключевая ставка ") + percent_words(rate.percent) + in_language(L" from ", L" с ") +
                             dotted_date(rate.from)});
    }
    if (options.kind == KeyRateFillOptions::Kind::KeyRate && options.denominator_by_year) {
        for (int year = start.year; year < end.year; ++year) {
            const int next = year + 1;
            const std::wstring days = std::to_wstring(is_leap_year(next) ? 366 : 365);
            found.push_back({{31, 12, static_cast<std::int16_t>(year)},
                             in_language(L"Year ", L"") + std::to_wstring(next) + in_language(L": ", L" год: ") + days +
                                 in_language(L" days", L" дн.")});
        }
    }
    if (options.moratorium) {
        const DateSpan& span = *options.moratorium;
        found.push_back({previous_day(span.first), in_language(L"Moratorium from ", L"Мораторий с ") + dotted_date(span.first)});
        found.push_back({span.last, in_language(L"Moratorium over, interest again from ", L"Мораторий окончен, проценты снова с ") +
                                        dotted_date(next_day(span.last))});
    }
    // Only what lies strictly inside the span opens a period of its own; one record a date.
    std::erase_if(found, [&](const Boundary& b) { return !before(start, b.date) || !before(b.date, end); });
    std::stable_sort(found.begin(), found.end(), [](const Boundary& a, const Boundary& b) { return before(a.date, b.date); });
    std::vector<Boundary> merged;
    for (Boundary& b : found) {
        if (!merged.empty() && compare_dates(merged.back().date, b.date) == 0)
            merged.back().note += L"; " + b.note;
        else
            merged.push_back(std::move(b));
    }
    return merged;
}

KeyRateFillStatus check(const Records& own, const ComplexCalc& calc, const std::vector<DatedRate>& table) {
    if (own.empty())
        return KeyRateFillStatus::NoRecords;
    if (!calc.has_end_date())
        return KeyRateFillStatus::NoEndDate;
    for (std::size_t i = 1; i < own.size(); ++i)
        if (before(own[i].date, own[i - 1].date))
            return KeyRateFillStatus::NotInDateOrder;
    if (before(calc.end_date, own.last().date))
        return KeyRateFillStatus::EndBeforeLast;
    if (table.empty())
        return KeyRateFillStatus::NoTable;
    if (before(next_day(own[0].date), table.front().from))
        return KeyRateFillStatus::BeforeTable;
    return KeyRateFillStatus::Filled;
}

} // namespace

bool is_key_rate_record(const DebtRecord& record) {
    return std::wstring_view(record.doc_rem).starts_with(kKeyRateMark);
}

KeyRateFillResult fill_key_rate_periods(ComplexCalc& calc, const std::vector<DatedRate>& table,
                                        const KeyRateFillOptions& options) {
    // The user's own records; what an earlier filling inserted is made anew.
    Records own;
    for (std::size_t i = 0; i < calc.records.size(); ++i)
        if (!is_key_rate_record(calc.records[i]))
            own.append(calc.records[i]);
    const KeyRateFillStatus status = check(own, calc, table);
    if (status != KeyRateFillStatus::Filled)
        return {status, 0};

    Records filled;
    std::size_t inserted = 0;
    std::size_t next_own = 0;
    const auto take_own_until = [&](const CalcDate* limit) {
        while (next_own < own.size() && (!limit || !before(*limit, own[next_own].date)))
            filled.append(own[next_own++]);
    };
    for (const Boundary& b : boundaries(table, options, own[0].date, calc.end_date)) {
        take_own_until(&b.date);
        // A record of the user's on that date opens the new period itself.
        if (compare_dates(filled.last().date, b.date) == 0)
            continue;
        DebtRecord record;
        record.date = b.date;
        record.doc_rem = std::wstring(kKeyRateMark) + L" " + b.note;
        filled.append(record);
        ++inserted;
    }
    take_own_until(nullptr);
    for (std::size_t i = 0; i < filled.size(); ++i)
        give_rate(filled[i], next_day(filled[i].date), table, options);
    calc.records = std::move(filled);
    return {KeyRateFillStatus::Filled, inserted};
}

std::wstring key_rate_fill_message(KeyRateFillStatus status) {
    switch (status) {
    case KeyRateFillStatus::Filled:
        return L"";
    case KeyRateFillStatus::NoRecords:
        return in_language(L"Add the debt's records first: the key rate periods run from the first record to the end date.",
                    L"Сначала добавьте записи долга: периоды ключевой ставки идут от первой записи до даты окончания расчета.");
    case KeyRateFillStatus::NoEndDate:
        return in_language(L"Set the calculation end date first.", L"Сначала укажите дату окончания расчета.");
    case KeyRateFillStatus::EndBeforeLast:
        return in_language(L"The calculation end date lies before the last record.",
                    L"Дата окончания расчета раньше последней записи.");
    case KeyRateFillStatus::NotInDateOrder:
        return in_language(L"The records are not in date order.", L"Записи расположены не в порядке дат.");
    case KeyRateFillStatus::NoTable:
        return in_language(L"The rates file lists no key rates by date (its [key_rate] section).",
                    L"В файле ставок нет ключевых ставок по датам (раздел [key_rate]).");
    case KeyRateFillStatus::BeforeTable:
        return in_language(L"The calculation starts before the first key rate of the rates file.",
                    L"Расчет начинается раньше первой ключевой ставки в файле ставок.");
    }
    return L"";
}
