#include "panes/summary_pane.h"

#include "panes/figure_text.h"
#include "summary/key_rate_fill.h"

namespace {

bool computable(const SummaryTotals& totals) {
    return has_figure(totals.total_interest) && has_figure(totals.debt_with_interest());
}

}  // namespace

namespace {

double figure_of(const DebtRecord& record, SummaryColumn column) {
    switch (column) {
    case SummaryColumn::Amount: return record.amount;
    case SummaryColumn::Interest: return record.period_interest;
    case SummaryColumn::Debt: break;
    }
    return record.running_debt;
}

}  // namespace

const wchar_t* summary_cell_text(const DebtRecord& record, SummaryColumn column, std::wstring& out) {
    return written_figure_text(figure_of(record, column), FigureKind::Money, out);
}

std::vector<std::wstring> summary_widest_texts(const Records& records, SummaryColumn column) {
    const DebtRecord* largest = nullptr;
    const DebtRecord* lowest = nullptr;
    bool none = false;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const double figure = figure_of(records[i], column);
        if (!has_figure(figure)) {
            none = true;
            continue;
        }
        if (!largest || figure > figure_of(*largest, column)) largest = &records[i];
        if (!lowest || figure < figure_of(*lowest, column)) lowest = &records[i];
    }
    std::vector<std::wstring> texts;
    std::wstring text;
    for (const DebtRecord* record : {largest, lowest})
        if (record) texts.emplace_back(summary_cell_text(*record, column, text));
    if (none) texts.emplace_back(kNoFigure);
    return texts;
}

void SummaryPane::compute(const Calcs& calcs) { totals_ = compute_summary(calc_, calcs); }

std::wstring SummaryPane::total_text() const { return written_figure_text(totals_.debt_with_interest()); }

// A record the user stored that makes the interest too large for a number: the figures show "—",
// and the user is told why.
SummaryTell SummaryPane::told_if_too_large() const {
    return computable(totals_) ? SummaryTell::Nothing : SummaryTell::TooLargeToCompute;
}

// The same for an end date or settings that lengthen the periods past a number: told as the
// figures turn to "—", not again at each further step of the picker.
SummaryTell SummaryPane::told_if_turned_too_large(const SummaryTotals& before) const {
    return computable(before) ? told_if_too_large() : SummaryTell::Nothing;
}

SummaryTell SummaryPane::pick_end_date(const std::optional<CalcDate>& picked, const Calcs& calcs) {
    const SummaryTotals before = totals_;
    calc_.end_date = picked.value_or(CalcDate{});
    compute(calcs);
    return told_if_turned_too_large(before);
}

SummaryTell SummaryPane::settings_edited(const Calcs& calcs) {
    const SummaryTotals before = totals_;
    compute(calcs);
    return told_if_turned_too_large(before);
}

SummaryTell SummaryPane::add_record(const DebtRecord& record, const Calcs& calcs) {
    selected_ = static_cast<int>(calc_.records.insert_sorted(record));
    compute(calcs);
    return told_if_too_large();
}

std::optional<DebtRecord> SummaryPane::record_to_edit() const {
    if (!selected_in_list()) return std::nullopt;
    return calc_.records[static_cast<std::size_t>(selected_)];
}

SummaryTell SummaryPane::replace_record(const DebtRecord& edited, const Calcs& calcs) {
    selected_ = static_cast<int>(calc_.records.replace_at(static_cast<std::size_t>(selected_), edited));
    compute(calcs);
    return told_if_too_large();
}

bool SummaryPane::delete_selected(const Calcs& calcs) {
    if (!selected_in_list()) return false;
    calc_.records.remove_at(static_cast<std::size_t>(selected_));
    selected_ = -1;
    compute(calcs);
    return true;
}

void SummaryPane::item_changed(int item, bool now_selected) { selected_ = now_selected ? item : -1; }

// How many of the user's own records (not filled in with the key rate) stand before the selected
// one; -1 for an inserted record, which filling in again replaces.
int SummaryPane::selected_own_rank() const {
    if (!selected_in_list()) return -1;
    if (is_key_rate_record(calc_.records[static_cast<std::size_t>(selected_)])) return -1;
    int rank = 0;
    for (int i = 0; i < selected_; ++i) rank += is_key_rate_record(calc_.records[static_cast<std::size_t>(i)]) ? 0 : 1;
    return rank;
}

void SummaryPane::select_own(int rank) {
    selected_ = -1;
    for (std::size_t i = 0; rank >= 0 && i < calc_.records.size(); ++i)
        if (!is_key_rate_record(calc_.records[i]) && rank-- == 0) {
            selected_ = static_cast<int>(i);
            return;
        }
}
