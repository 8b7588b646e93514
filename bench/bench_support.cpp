#include "bench/bench_support.h"

#include "calendar/holidays_file.h"

#include <algorithm>
#include <random>

const Calcs* russian_calendar()
{
    // The file the program itself reads under Russian law, from beside the executable.
    static const Calcs* const calcs = [] {
        static Calcs loaded;
        return loaded.read_holidays_file(holidays_file_path(true)) == HolidaysLoaded ? &loaded : nullptr;
    }();
    return calcs;
}

CalcDate years_after(const CalcDate& d, int years)
{
    return {d.day, d.month, static_cast<std::int16_t>(d.year + years)};
}

std::vector<DebtRecord> debt_history(std::size_t count)
{
    static const wchar_t* const kDocuments[] = {L"invoice", L"bill", L"act"};
    std::mt19937 random(20090315);
    std::vector<DebtRecord> records;
    records.reserve(count);
    CalcDate date{10, 1, 2000};
    for (std::size_t i = 0; i < count; ++i) {
        DebtRecord r;
        r.date = date;
        const bool payment = i % 3 == 2;
        r.amount = payment ? -12500.0 - double(random() % 500) : 25000.0 + double(random() % 100000) / 4.0;
        if (i % 10 == 9) {
            r.id_percent = 1;
            r.ymd_percent = 1.0;
            r.denom_days = days_in_month(date.year, date.month);
        } else {
            r.id_percent = 0;
            r.ymd_percent = 7.75;
            r.denom_days = 365;
        }
        r.doc_name = payment ? L"quittance" : kDocuments[i % 3];
        r.doc_number = std::to_wstring(1000 + i);
        r.doc_date = date;
        if (i % 7 == 0)
            r.doc_rem = L"under the supply contract of 1.12.1999";
        records.push_back(std::move(r));
        // The next change one to seven days later; now and then two on the same day.
        const unsigned gap = random() % 8;
        for (unsigned d = 0; d < gap; ++d)
            date = next_day(date);
    }
    return records;
}

std::vector<DebtRecord> shuffled(std::vector<DebtRecord> records)
{
    std::shuffle(records.begin(), records.end(), std::mt19937(19990101));
    return records;
}
