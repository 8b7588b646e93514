#include "panes/record_form.h"

#include "panes/figure_text.h"
#include "panes/number_reader.h"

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
    while (kept < text.size() && bytes + utf8_length(text[kept]) <= kDocumentTextBytes)
        bytes += utf8_length(text[kept++]);
    return text.substr(0, kept);
}

}  // namespace

DebtShown debt_shown(const DebtRecord& record) {
    const RateKind kind = rate_kind_of(record.id_percent);
    return {record.date, figure_text(std::fabs(record.amount)), record.amount < 0.0, kind,
            shown_rates(rate_text(record.ymd_percent, kind), kind)};
}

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
    if (const std::optional<double> rate = read_number_text(typed.rate)) {
        record.ymd_percent = *rate;
        applied.rate_read = true;
    }
    return applied;
}

DocumentShown document_shown(const DebtRecord& record, const CalcDate& today) {
    const bool has_date = record.doc_date.day != 0;
    return {record.doc_name, record.doc_number, record.doc_rem, has_date, has_date ? record.doc_date : today};
}

void apply_document(DebtRecord& record, const DocumentTyped& typed) {
    record.doc_date = typed.has_date ? typed.date : CalcDate{};
    record.doc_name = fitted_to_file(typed.name);
    record.doc_number = fitted_to_file(typed.number);
    record.doc_rem = fitted_to_file(typed.note);
}
