// What the penalty calculation pane shows, decided without a window: debts and payments in one
// dated list with each debt's penalty beside it, the totals, the entry Edit and Delete act on,
// the rule sets to choose from and the breakdown of one debt. The pane's dialog only binds its
// controls to these.
#pragma once

#include "penalty/penalty_calculation.h"
#include "penalty/penalty_rules.h"

#include <optional>
#include <string>
#include <vector>

class PenaltyCalendar;

// The list's columns.
enum class PenaltyColumn { Date, Entry, Amount, Penalty };

class PenaltyPane {
public:
    PenaltyPane(PenaltyCalculation& calc, const PenaltyRules& rules, const PenaltyCalendar& calendar)
        : calc_(calc), rules_(rules), calendar_(calendar) {}

    // Computes the calculation afresh under its rule set.
    void compute();
    const PenaltyResult& result() const { return result_; }
    // Why there are no figures: the rule set is not in the rules file, or a key rate is missing;
    // empty when computed.
    std::wstring problem() const;

    // The line under the pane's title: the chosen set's short title, or the problem.
    std::wstring rules_line() const;
    // What the set's sum is called ("Penalty", "Interest", "Пени") and the two totals; "—" for
    // each while there is a problem.
    std::wstring sum_word() const;
    std::wstring penalty_total() const;
    std::wstring left_total() const;

    // The chosen set's options the settings offer: an optional moratorium (and whether it is
    // on), a percent of the user's own (the percent in force).
    bool has_optional_moratorium() const;
    bool moratorium_on() const;
    bool has_own_percent() const;
    std::optional<PercentE4> percent_in_force() const;
    // The cap in force (the calculation's, else the set's) as the settings' field shows it: "10%",
    // "5000.00", empty for none; and the cap a typed text asks for: empty for none, a percent of
    // the debt with its "%", or an amount; none for a text that is neither (or not above zero).
    std::wstring cap_field_text() const;
    static std::optional<PenaltyCap> typed_cap(std::wstring_view typed);

    // "Debt" or "Payment": the entry editor's kinds, and a list row's entry without a document.
    static std::wstring kind_word(PenaltyEntry::Kind kind);
    // The list's heading of a column; the breakdown's four (from, to, days, charged).
    static std::wstring heading(PenaltyColumn column);
    static std::wstring breakdown_heading(int column);

    std::size_t rows() const { return calc_.entries.size(); }
    std::wstring cell(std::size_t row, PenaltyColumn column) const;
    // "Penalty 56 616,36  Debt left 150 000,00".
    std::wstring totals_text() const;

    // The rule sets by their short titles, in the file's order, and the one chosen (none when the
    // calculation names a set the file does not hold).
    std::vector<std::wstring> rule_titles() const;
    std::optional<std::size_t> chosen_rules() const;
    void choose_rules(std::size_t index);

    void pick_end_date(const CalcDate& day);
    // The entry the editor made, stored in date order and selected.
    void add_entry(const PenaltyEntry& entry);
    std::optional<PenaltyEntry> entry_to_edit() const;
    void replace_entry(const PenaltyEntry& edited);
    bool can_delete() const { return selected_ >= 0; }
    void delete_selected();
    void select(int row) { selected_ = row; }
    int selected() const { return selected_; }

    // An amount as the entry editor's field shows it, and as the user typed it: none for a text
    // that is no number, or for an amount that is not above zero or beyond what is kept to the kopeck.
    static std::wstring amount_field_text(Kopecks amount);
    static std::optional<Kopecks> typed_amount(std::wstring_view typed);
    // A percent as the settings' field shows it, and as typed: none unless a number of zero or more.
    static std::wstring percent_field_text(PercentE4 percent);
    static std::optional<PercentE4> typed_percent(std::wstring_view typed);

    // The stretches of the debt in that row ("..."): none for a payment's row.
    const PenaltyDebtResult* debt_of_row(std::size_t row) const;
    // The debt the breakdown opens on: that of the selected row, else the first; none without debts.
    std::optional<std::size_t> breakdown_start() const;
    // A debt as the breakdown names it: its due date, amount and document.
    static std::wstring debt_line(const PenaltyDebtResult& debt);
    // A stretch's cell in the breakdown's list.
    static std::wstring breakdown_cell(const PenaltyStretch& stretch, int column);
    // A stretch in words: its days, then "P × days × share × rate = penalty" or why it bears nothing.
    static std::wstring stretch_line(const PenaltyStretch& stretch);

private:
    const PenaltyRuleSet* chosen_set() const { return rules_.find(calc_.rules); }

    PenaltyCalculation& calc_;
    const PenaltyRules& rules_;
    const PenaltyCalendar& calendar_;
    PenaltyResult result_;
    bool rules_missing_ = false;
    // The result of each debt row, by the row of the list.
    std::vector<const PenaltyDebtResult*> debt_rows_;
    int selected_ = -1;
};
