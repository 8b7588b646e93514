/*
 * Gives the labels, titles and notes of a penalty calculation in the running language. Fixed words
 * come from penalty_word through in_language, while rule sets, regimes and moratoria carry an
 * English and a Russian text of their own, between which either picks. stretch_words joins these
 * words with the result of penalty_formula.
 */
#include "penalty/penalty_words.h"

#include "platform/base/text_convert.h"
#include "texts/localization.h"

std::wstring penalty_word(PenaltyWord word) {
    switch (word) {
    case PenaltyWord::Account: return in_language(L"Account", L"Лицевой счет");
    case PenaltyWord::Debt: return in_language(L"Debt", L"Долг");
    case PenaltyWord::DueDate: return in_language(L"Due date", L"Срок оплаты");
    case PenaltyWord::Document: return in_language(L"Document", L"Документ");
    case PenaltyWord::Paid: return in_language(L"Paid", L"Оплачено");
    case PenaltyWord::Left: return in_language(L"Debt left", L"Остаток долга");
    case PenaltyWord::Penalty: return in_language(L"Penalty", L"Неустойка");
    case PenaltyWord::Advance: return in_language(L"Paid in advance", L"Переплата");
    case PenaltyWord::From: return in_language(L"From", L"С");
    case PenaltyWord::To: return in_language(L"To", L"По");
    case PenaltyWord::Days: return in_language(L"Days", L"Дней");
    case PenaltyWord::Principal: return in_language(L"Amount", L"Сумма");
    case PenaltyWord::Formula: return in_language(L"Calculation", L"Расчет");
    case PenaltyWord::RuleSet: return in_language(L"Rules", L"Правила");
    case PenaltyWord::EndDate: return in_language(L"End date", L"Дата расчета");
    case PenaltyWord::Moratorium: return in_language(L"moratorium", L"мораторий");
    case PenaltyWord::NoRule: return in_language(L"no rule of the set covers these days", L"для этих дней в наборе нет правила");
    case PenaltyWord::FreeDays: return in_language(L"no penalty for these days of delay", L"за эти дни просрочки неустойки нет");
    case PenaltyWord::CapReached: return in_language(L"cap reached", L"достигнут предел");
    case PenaltyWord::DueMoved: return in_language(L"due date moved off a day off", L"срок перенесен с выходного дня");
    }
    // Reached only by a value that has no case above; a word added to the enumeration without one
    // would show as empty text.
    return {};
}

namespace {

// Returns a reference to one of its arguments, so they must outlive the result, as the members
// passed below do. When both texts are empty the result is empty, and the callers either replace
// it or hand it on.
const std::wstring& either(const std::wstring& english, const std::wstring& russian) {
    const bool want_russian = current_language() == 1;
    if (want_russian)
        return russian.empty() ? english : russian;
    return english.empty() ? russian : english;
}

} // namespace

std::wstring rules_title(const PenaltyRuleSet& rules) {
    const std::wstring& title = either(rules.title, rules.title_ru);
    return title.empty() ? from_utf8(rules.name) : title;
}
std::wstring rules_act(const PenaltyRuleSet& rules) { return either(rules.act, rules.act_ru); }
std::wstring rules_short_title(const PenaltyRuleSet& rules) {
    const std::wstring& title = either(rules.short_title, rules.short_title_ru);
    // The fallback goes in steps: short title, full title, then the set's name. Both languages of
    // a title are tried before the next step, so a short title in the other language wins over a
    // full one in the running language.
    return title.empty() ? rules_title(rules) : title;
}
std::wstring rules_word(const PenaltyRuleSet& rules) {
    const std::wstring& word = either(rules.word, rules.word_ru);
    return word.empty() ? penalty_word(PenaltyWord::Penalty) : word;
}
std::wstring regime_act(const PenaltyRegime& regime) { return either(regime.act, regime.act_ru); }
std::wstring moratorium_act(const PenaltyMoratorium& moratorium) { return either(moratorium.act, moratorium.act_ru); }

std::wstring stretch_words(const PenaltyStretch& stretch) {
    std::wstring words;
    switch (stretch.kind) {
    case PenaltyStretch::Kind::Moratorium: words = penalty_word(PenaltyWord::Moratorium); break;
    case PenaltyStretch::Kind::NoRule: words = penalty_word(PenaltyWord::NoRule); break;
    case PenaltyStretch::Kind::Charged:
        words = stretch.share.numerator == 0 ? penalty_word(PenaltyWord::FreeDays) : from_utf8(penalty_formula(stretch));
        break;
    }
    // The note is added to whatever words were chosen above, so a capped stretch keeps its formula
    // and ends in (cap reached).
    if (stretch.capped)
        words += L" (" + penalty_word(PenaltyWord::CapReached) + L")";
    return words;
}
