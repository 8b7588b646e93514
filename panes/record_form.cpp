/*
 * Moves a debt record's values into the editor's fields and back. A rate share is the special
 * case: it is shown in words, recognised by comparing the field with those same words, and kept
 * whole until the user types over it. Document texts are cut to the file's byte limit on the way
 * in.
 */
#include "panes/record_form.h"

#include "panes/figure_text.h"
#include "panes/number_reader.h"
#include "rates/rate_share.h"

#include <cmath>
#include <cstdint>

namespace {

std::size_t utf8_length(wchar_t c) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code < 0x80) return 1;
    if (code < 0x800) return 2;
    return code < 0x10000 ? 3 : 4;
}

std::wstring fitted_to_file(const std::wstring& text) {
    std::size_t bytes = 0, kept = 0;
    // Stops before the first character that would pass the limit: with 1022 bytes taken, a
    // two-byte Cyrillic letter would make 1024 and is left out.
    while (kept < text.size() && bytes + utf8_length(text[kept]) <= kDocumentTextBytes)
        bytes += utf8_length(text[kept++]);
    return text.substr(0, kept);
}

}  // namespace

bool shows_rate_share(const DebtRecord& record, RateKind kind, std::wstring_view typed) {
    return kind == RateKind::PerDay && is_rate_share(record.rate()) && typed == rate_share_text(record.rate());
}

ShownRates debt_rates_shown(const DebtRecord& record, RateKind kind, std::wstring_view typed) {
    if (!shows_rate_share(record, kind, typed)) return shown_rates(typed, kind);
    // The words are no number to shown_rates(), so it gets the daily rate the share comes to, in
    // digits; the words then go back into their own field.
    ShownRates shown = shown_rates(exact_figure_text(record.ymd_percent / record.denom_days, FigureKind::DailyRate), kind);
    shown.texts[kind_index(kind)] = std::wstring(typed);
    return shown;
}

std::wstring share_per_day_text(const DebtRecord& record) {
    return rate_text(record.ymd_percent / record.denom_days, RateKind::PerDay);
}

DebtShown debt_shown(const DebtRecord& record) {
    const RateKind kind = rate_kind_of(record.id_percent);
    const std::wstring rate = is_rate_share(record.rate()) ? rate_share_text(record.rate()) : rate_text(record.ymd_percent, kind);
    return {record.date, exact_written_figure_text(std::fabs(record.amount)), record.amount < 0.0, kind, debt_rates_shown(record, kind, rate)};
}

// The percent itself is left alone: 13 a year switched to monthly stands as 13 a month until
// apply_debt() stores another rate.
void choose_rate_kind(DebtRecord& record, RateKind kind) {
    record.id_percent = kind_code(kind);
    record.denom_days = default_denominator(kind);
}

DebtApplied apply_debt(DebtRecord& record, const DebtTyped& typed) {
    record.date = typed.date;
    DebtApplied applied{false, false};
    if (const std::optional<double> amount = read_number_text(typed.amount)) {
        record.amount = typed.decrease ? -*amount : *amount;
        applied.amount_read = true;
    }
    // The words must be tested before the number reader, which would refuse "1/300 of 13%" and
    // keep the page open.
    if (shows_rate_share(record, typed.kind, typed.rate)) {
        applied.rate_read = true;
    } else if (const std::optional<double> rate = read_number_text(typed.rate)) {
        record.ymd_percent = *rate;
        // Without this reset a daily 0.05 typed over a 1/300 share would still be divided by 300.
        if (is_rate_share(record.rate())) record.denom_days = default_denominator(RateKind::PerDay);
        applied.rate_read = true;
    }
    return applied;
}

DocumentShown document_shown(const DebtRecord& record, const CalcDate& today) {
    // A day of 0 marks a record without a document date.
    const bool has_date = record.doc_date.day != 0;
    return {record.doc_name, record.doc_number, record.doc_rem, has_date, has_date ? record.doc_date : today};
}

void apply_document(DebtRecord& record, const DocumentTyped& typed) {
    record.doc_date = typed.has_date ? typed.date : CalcDate{};
    record.doc_name = fitted_to_file(typed.name);
    record.doc_number = fitted_to_file(typed.number);
    record.doc_rem = fitted_to_file(typed.note);
}
