// The words of a penalty calculation that the command line, the report and the pane share, in
// the running language: column labels, totals and the notes of a stretch.
#pragma once

#include "penalty/penalty_calc.h"

#include <string>

enum class PenaltyWord {
    Account,
    Debt,
    DueDate,
    Document,
    Paid,
    Left,
    Penalty,
    Advance,
    From,
    To,
    Days,
    Principal,
    Formula,
    RuleSet,
    EndDate,
    Moratorium,
    NoRule,
    FreeDays,
    CapReached,
    DueMoved,
};

std::wstring penalty_word(PenaltyWord word);

// The title and act of a rule set in the running language (the English ones when a Russian one
// is missing, and the other way round).
std::wstring rules_title(const PenaltyRuleSet& rules);
std::wstring rules_act(const PenaltyRuleSet& rules);
// The short title (the full one when the set has none) and what the set's sum is called (the
// word Penalty when the set names none).
std::wstring rules_short_title(const PenaltyRuleSet& rules);
std::wstring rules_word(const PenaltyRuleSet& rules);
std::wstring regime_act(const PenaltyRegime& regime);
std::wstring moratorium_act(const PenaltyMoratorium& moratorium);

// What a stretch is, in words: the formula of its penalty, or why it bears none ("Moratorium",
// the days a rule leaves free), and a cut by the cap.
std::wstring stretch_words(const PenaltyStretch& stretch);
