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

    std::size_t rows() const { return calc_.entries.size(); }
    std::wstring cell(std::size_t row, PenaltyColumn column) const;
    // "Penalty 56 616,36  Debt left 150 000,00".
    std::wstring totals_text() const;

    // The rule sets by their titles, in the file's order, and the one chosen (none when the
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

    // The stretches of the debt in that row ("..."): none for a payment's row.
    const PenaltyDebtResult* debt_of_row(std::size_t row) const;
    // A stretch in words: its days, "P × days × share × rate" or why it bears nothing, its penalty.
    static std::wstring stretch_line(const PenaltyStretch& stretch);

private:
    PenaltyCalculation& calc_;
    const PenaltyRules& rules_;
    const PenaltyCalendar& calendar_;
    PenaltyResult result_;
    bool rules_missing_ = false;
    // The result of each debt row, by the row of the list.
    std::vector<const PenaltyDebtResult*> debt_rows_;
    int selected_ = -1;
};
