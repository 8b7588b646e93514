/*
 * Builds the calculations whose figures the report tests spell out. The claim is four dated
 * changes of one debt, and the penalty is that claim passed through the key rate filling, so a
 * change to an amount, date or rate here alters the expected figures of both.
 */
#include "reports/tests/worked_example.h"

#include "summary/key_rate_fill.h"

#include <stdexcept>

namespace report_example {

namespace {

CalcDate date(int d, int m, int y) {
    return {static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(y)};
}

// The document's date is the record's own date, so a test that needs another must set it
// afterwards.
DebtRecord record(const CalcDate& on, double amount, double percent, const wchar_t* name, const wchar_t* number,
                  const wchar_t* remark = L"") {
    DebtRecord r;
    r.date = on;
    r.amount = amount;
    r.ymd_percent = percent;
    r.doc_name = name;
    r.doc_number = number;
    r.doc_date = on;
    r.doc_rem = remark;
    return r;
}

}  // namespace

ComplexCalc claim() {
    ComplexCalc calc;
    calc.settings.nds_enable = true;
    calc.settings.nds_percent = 20.0;
    calc.end_date = date(31, 1, 2023);
    calc.records.append(record(date(10, 1, 2022), 600000, 16, L"счет-фактура", L"№ 0042", L"поставка по договору"));
    calc.records.append(record(date(15, 2, 2022), -120000, 16, L"платежное поручение", L"17"));
    calc.records.append(record(date(20, 3, 2022), 240000, 7.5, L"акт", L"3"));
    calc.records.append(record(date(10, 11, 2022), -180000, 7.5, L"платежное поручение", L"88"));
    return calc;
}

ComplexCalc penalty() {
    ComplexCalc calc = claim();
    const std::vector<DatedRate> key_rates = {{date(20, 12, 2021), 8.5}, {date(14, 2, 2022), 9.5},
                                              {date(28, 2, 2022), 20.0}, {date(19, 9, 2022), 7.5}};
    KeyRateFillOptions options;
    options.kind = KeyRateFillOptions::Kind::DailyFraction;
    options.moratorium = DateSpan{date(1, 4, 2022), date(1, 10, 2022)};
    // A filling that fails throws, so that no test goes on with a claim that is not filled in.
    if (fill_key_rate_periods(calc, key_rates, options).status != KeyRateFillStatus::Filled)
        throw std::logic_error("the worked example fills in");
    return calc;
}

std::string plain_spaces(std::string text) {
    // Looks for the two UTF-8 bytes of U+00A0 and puts one space in their place.
    for (std::size_t at = text.find("\xC2\xA0"); at != std::string::npos; at = text.find("\xC2\xA0", at))
        text.replace(at, 2, " ");
    return text;
}

}  // namespace report_example
