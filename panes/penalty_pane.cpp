#include "panes/penalty_pane.h"

#include "panes/figure_text.h"
#include "penalty/penalty_words.h"
#include "platform/base/text_convert.h"
#include "texts/localization.h"

namespace {

std::wstring money(Kopecks k) { return written_figure_text(static_cast<double>(k) / 100.0); }

} // namespace

void PenaltyPane::compute() {
    debt_rows_.assign(calc_.entries.size(), nullptr);
    const PenaltyRuleSet* set = rules_.find(calc_.rules);
    rules_missing_ = !set;
    result_ = {};
    if (!set)
        return;
    result_ = compute_penalty(*set, calc_.input(), calendar_);
    // The input's debts are the debt entries in list order; the result names each by that index.
    std::vector<std::size_t> debt_entry;
    for (std::size_t i = 0; i < calc_.entries.size(); ++i)
        if (calc_.entries[i].kind == PenaltyEntry::Kind::Debt)
            debt_entry.push_back(i);
    for (const PenaltyDebtResult& d : result_.debts)
        debt_rows_[debt_entry[d.input_index]] = &d;
}

std::wstring PenaltyPane::problem() const {
    if (rules_missing_)
        return in_language(L"The rules file has no rule set ", L"В файле правил нет набора ") + from_utf8(calc_.rules);
    if (result_.status == PenaltyResult::Status::NoKeyRate)
        return in_language(L"The rates file has no key rate for ", L"В файле ставок нет ключевой ставки на ") +
               dotted_date(result_.missing_rate_day);
    return {};
}

std::wstring PenaltyPane::cell(std::size_t row, PenaltyColumn column) const {
    const PenaltyEntry& e = calc_.entries[row];
    const bool debt = e.kind == PenaltyEntry::Kind::Debt;
    switch (column) {
    case PenaltyColumn::Date: return dotted_date(e.date);
    case PenaltyColumn::Entry: {
        const std::wstring kind = debt ? penalty_word(PenaltyWord::Debt) : penalty_word(PenaltyWord::Paid);
        return e.document.empty() ? kind : kind + L": " + e.document;
    }
    case PenaltyColumn::Amount: return money(debt ? e.amount : -e.amount);
    case PenaltyColumn::Penalty: return debt && debt_rows_[row] ? money(debt_rows_[row]->penalty) : L"";
    }
    return {};
}

std::wstring PenaltyPane::totals_text() const {
    if (!problem().empty())
        return problem();
    return penalty_word(PenaltyWord::Penalty) + L" " + money(result_.penalty) + L"  " + penalty_word(PenaltyWord::Left) + L" " +
           money(result_.left);
}

std::vector<std::wstring> PenaltyPane::rule_titles() const {
    std::vector<std::wstring> titles;
    for (const PenaltyRuleSet& set : rules_.sets)
        titles.push_back(rules_title(set));
    return titles;
}

std::optional<std::size_t> PenaltyPane::chosen_rules() const {
    for (std::size_t i = 0; i < rules_.sets.size(); ++i)
        if (rules_.sets[i].name == calc_.rules)
            return i;
    return std::nullopt;
}

void PenaltyPane::choose_rules(std::size_t index) {
    if (index < rules_.sets.size())
        calc_.rules = rules_.sets[index].name;
    compute();
}

void PenaltyPane::pick_end_date(const CalcDate& day) {
    calc_.end_date = day;
    compute();
}

void PenaltyPane::add_entry(const PenaltyEntry& entry) {
    selected_ = static_cast<int>(calc_.insert_sorted(entry));
    compute();
}

std::optional<PenaltyEntry> PenaltyPane::entry_to_edit() const {
    if (selected_ < 0 || static_cast<std::size_t>(selected_) >= calc_.entries.size())
        return std::nullopt;
    return calc_.entries[selected_];
}

void PenaltyPane::replace_entry(const PenaltyEntry& edited) {
    if (selected_ < 0 || static_cast<std::size_t>(selected_) >= calc_.entries.size())
        return;
    if (compare_dates(calc_.entries[selected_].date, edited.date) == 0) {
        calc_.entries[selected_] = edited;
        compute();
        return;
    }
    calc_.entries.erase(calc_.entries.begin() + selected_);
    add_entry(edited);
}

void PenaltyPane::delete_selected() {
    if (selected_ < 0 || static_cast<std::size_t>(selected_) >= calc_.entries.size())
        return;
    calc_.entries.erase(calc_.entries.begin() + selected_);
    selected_ = -1;
    compute();
}

const PenaltyDebtResult* PenaltyPane::debt_of_row(std::size_t row) const {
    return row < debt_rows_.size() ? debt_rows_[row] : nullptr;
}

std::wstring PenaltyPane::stretch_line(const PenaltyStretch& s) {
    return dotted_date(s.first) + L" – " + dotted_date(s.last) + L": " + stretch_words(s) + L" = " + money(s.penalty);
}
