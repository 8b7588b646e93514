/*
 * Turns a penalty calculation into the texts and choices its pane shows, and takes edits back into
 * it. compute() finds the rule set by name, runs the engine and links each debt's result to its
 * list row; the text methods read those stored results. The pane's own edits end in compute(), and
 * any other change to the entries or rules needs it too, because the row results are pointers into
 * the last result. Static helpers convert between typed text and the engine's whole-number units.
 */
#include "panes/penalty_pane.h"

#include "panes/figure_text.h"
#include "panes/number_reader.h"
#include "penalty/penalty_words.h"
#include "reports/penalty_report.h"
#include "platform/base/text_convert.h"
#include "texts/localization.h"

#include <algorithm>
#include <cmath>

namespace {

std::wstring money(Kopecks k) { return written_figure_text(static_cast<double>(k) / 100.0); }

} // namespace

// The row pointers are first reset to one null per entry, so cell() can index by row even when a
// missing rule set ends the work early. They point into result_.debts, so replacing result_
// without refilling them would leave them dangling.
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
    // input_index counts debts alone: for a list of debt, payment, debt, debt_entry is {0, 2}, and
    // input_index 1 lands on row 2. Payment rows stay null.
    for (const PenaltyDebtResult& d : result_.debts)
        debt_rows_[debt_entry[d.input_index]] = &d;
}

// A missing set is told first: no calculation ran then, so result_.status holds just its default.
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
    // A payment's amount has its minus: the document alone names the entry, the kind only without one.
    case PenaltyColumn::Entry:
        return !e.document.empty() ? e.document : kind_word(e.kind);
    case PenaltyColumn::Amount: return money(debt ? e.amount : -e.amount);
    case PenaltyColumn::Penalty: return debt && debt_rows_[row] ? money(debt_rows_[row]->penalty) : L"";
    }
    return {};
}

std::wstring PenaltyPane::totals_text() const {
    if (!problem().empty())
        return problem();
    return sum_word() + L" " + penalty_total() + L"  " + penalty_word(PenaltyWord::Left) + L" " + left_total();
}

std::wstring PenaltyPane::rules_line() const {
    const std::wstring told = problem();
    // An empty problem means compute() found the set, so chosen_set() is not null here as long as
    // compute() has run since calc_.rules last changed.
    return told.empty() ? rules_short_title(*chosen_set()) : told;
}

std::wstring PenaltyPane::sum_word() const {
    const PenaltyRuleSet* set = chosen_set();
    return set ? rules_word(*set) : penalty_word(PenaltyWord::Penalty);
}

std::wstring PenaltyPane::penalty_total() const { return problem().empty() ? money(result_.penalty) : figure_text(std::nan("")); }
std::wstring PenaltyPane::left_total() const { return problem().empty() ? money(result_.left) : figure_text(std::nan("")); }

bool PenaltyPane::has_optional_moratorium() const {
    const PenaltyRuleSet* set = chosen_set();
    return set && std::ranges::any_of(set->moratoria, &PenaltyMoratorium::optional);
}

// A moratorium value of 1 is on and any other from 0 up is off; a negative one leaves the choice
// to the set, where the first optional moratorium's on_by_default decides.
bool PenaltyPane::moratorium_on() const {
    if (calc_.moratorium >= 0)
        return calc_.moratorium == 1;
    const PenaltyRuleSet* set = chosen_set();
    if (!set)
        return false;
    const auto optional = std::ranges::find_if(set->moratoria, &PenaltyMoratorium::optional);
    return optional != set->moratoria.end() && optional->on_by_default;
}

bool PenaltyPane::has_own_percent() const {
    const PenaltyRuleSet* set = chosen_set();
    return set && set->has_fixed_rate();
}

std::optional<PercentE4> PenaltyPane::percent_in_force() const {
    if (calc_.fixed_percent)
        return calc_.fixed_percent;
    const PenaltyRuleSet* set = chosen_set();
    if (!set)
        return std::nullopt;
    for (const PenaltyRegime& regime : set->regimes)
        if (regime.source == RateSource::Fixed)
            return regime.fixed_percent;
    return std::nullopt;
}

// A cap in the calculation replaces the set's even when its kind is None, so a cap the user
// cleared shows as empty and does not fall back to the set's.
std::wstring PenaltyPane::cap_field_text() const {
    const PenaltyRuleSet* set = chosen_set();
    const PenaltyCap cap = calc_.cap ? *calc_.cap : set ? set->cap : PenaltyCap{};
    switch (cap.kind) {
    case PenaltyCap::Kind::None: return {};
    case PenaltyCap::Kind::PercentOfDebt: return percent_field_text(cap.percent) + L"%";
    case PenaltyCap::Kind::Amount: return amount_field_text(cap.amount);
    }
    return {};
}

// PenaltyCap{} answers a blank field, while nullopt means the text was refused. "10%" becomes a
// percent of 100000 ten-thousandths, "5000" an amount of 500000 kopecks; "0%" and "0" are refused.
// Trailing spaces go first so that the percent sign is found at the end.
std::optional<PenaltyCap> PenaltyPane::typed_cap(std::wstring_view typed) {
    while (!typed.empty() && typed.back() == L' ')
        typed.remove_suffix(1);
    if (is_blank(typed))
        return PenaltyCap{};
    if (typed.back() == L'%') {
        const std::optional<PercentE4> percent = typed_percent(typed.substr(0, typed.size() - 1));
        if (percent && *percent > 0)
            return PenaltyCap{PenaltyCap::Kind::PercentOfDebt, *percent, 0};
        return std::nullopt;
    }
    if (const std::optional<Kopecks> amount = typed_amount(typed))
        return PenaltyCap{PenaltyCap::Kind::Amount, 0, *amount};
    return std::nullopt;
}

std::vector<std::wstring> PenaltyPane::rule_titles() const {
    std::vector<std::wstring> titles;
    for (const PenaltyRuleSet& set : rules_.sets)
        titles.push_back(rules_short_title(set));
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

// select() stores whatever row it is given, so the bounds are checked here and again in
// replace_entry() and delete_selected().
std::optional<PenaltyEntry> PenaltyPane::entry_to_edit() const {
    if (selected_ < 0 || static_cast<std::size_t>(selected_) >= calc_.entries.size())
        return std::nullopt;
    return calc_.entries[selected_];
}

void PenaltyPane::replace_entry(const PenaltyEntry& edited) {
    if (selected_ < 0 || static_cast<std::size_t>(selected_) >= calc_.entries.size())
        return;
    // With the date unchanged the entry keeps its row, and so its place among entries of the same
    // day. A new date takes it out and inserts it again to keep the date order; add_entry() then
    // moves the selection along and recomputes.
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
    // The old index would now name the entry that followed, so the selection is dropped and a
    // repeated delete does nothing until a row is chosen.
    selected_ = -1;
    compute();
}

std::wstring PenaltyPane::amount_field_text(Kopecks amount) { return figure_text(static_cast<double>(amount) / 100.0); }

// Rounds to whole kopecks: "1 234,56" gives 123456. The last check refuses what rounds away, such
// as 0.004, which is above zero but comes to 0 kopecks.
std::optional<Kopecks> PenaltyPane::typed_amount(std::wstring_view typed) {
    const std::optional<double> value = read_number_text(typed);
    // A trillion roubles is kept to the kopeck in a double and in the engine's sums alike.
    if (!value || !(*value > 0) || *value > 1e12)
        return std::nullopt;
    const Kopecks kopecks = std::llround(*value * 100.0);
    return kopecks > 0 ? std::optional<Kopecks>(kopecks) : std::nullopt;
}

std::wstring PenaltyPane::percent_field_text(PercentE4 percent) { return from_utf8(percent_text(percent)); }

// The result is in ten-thousandths of a percent: "13,5" gives 135000. Zero passes here, unlike in
// typed_amount(), so typed_cap() has its own check against it.
std::optional<PercentE4> PenaltyPane::typed_percent(std::wstring_view typed) {
    const std::optional<double> value = read_number_text(typed);
    if (!value || !(*value >= 0) || *value > 1e6)
        return std::nullopt;
    return std::llround(*value * 10000.0);
}

const PenaltyDebtResult* PenaltyPane::debt_of_row(std::size_t row) const {
    return row < debt_rows_.size() ? debt_rows_[row] : nullptr;
}

std::wstring PenaltyPane::kind_word(PenaltyEntry::Kind kind) {
    return kind == PenaltyEntry::Kind::Debt ? penalty_word(PenaltyWord::Debt) : in_language(L"Payment", L"Оплата");
}

std::wstring PenaltyPane::heading(PenaltyColumn column) {
    switch (column) {
    case PenaltyColumn::Date: return in_language(L"Date", L"Дата");
    case PenaltyColumn::Entry: return penalty_word(PenaltyWord::Document);
    case PenaltyColumn::Amount: return in_language(L"Amount", L"Сумма");
    case PenaltyColumn::Penalty: return in_language(L"Charged", L"Начислено");
    }
    return {};
}

// The column numbers must stay in step with breakdown_cell(); in both, a number other than 0, 1 or
// 2 means the charged sum.
std::wstring PenaltyPane::breakdown_heading(int column) {
    switch (column) {
    case 0: return penalty_word(PenaltyWord::From);
    case 1: return penalty_word(PenaltyWord::To);
    case 2: return penalty_word(PenaltyWord::Days);
    default: return heading(PenaltyColumn::Penalty);
    }
}

std::optional<std::size_t> PenaltyPane::breakdown_start() const {
    if (result_.debts.empty())
        return std::nullopt;
    const PenaltyDebtResult* chosen = selected_ >= 0 ? debt_of_row(static_cast<std::size_t>(selected_)) : nullptr;
    // The pointer leads into result_.debts, so subtracting the array's start gives the debt's
    // index there, which differs from its list row once a payment stands before it. A payment's
    // row, or no selection, gives 0.
    return chosen ? static_cast<std::size_t>(chosen - result_.debts.data()) : 0;
}

std::wstring PenaltyPane::debt_line(const PenaltyDebtResult& d) {
    std::wstring line = dotted_date(d.due) + L"  " + money(d.debt.amount);
    return d.debt.document.empty() ? line : line + L"  " + d.debt.document;
}

std::wstring PenaltyPane::breakdown_cell(const PenaltyStretch& s, int column) {
    switch (column) {
    case 0: return dotted_date(s.first);
    case 1: return dotted_date(s.last);
    case 2: return std::to_wstring(s.days);
    default: return money(s.penalty);
    }
}

std::wstring PenaltyPane::stretch_line(const PenaltyStretch& s) {
    return dotted_date(s.first) + L" – " + dotted_date(s.last) + L": " + penalty_formula_words(s);
}
