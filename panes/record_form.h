// What the record editor's two pages show and take, decided without a window: the Debt page's
// date, amount, direction and the three rate fields, the kind a click chooses, and the record
// made of what the page holds; the Document page's fields and the texts it stores, fitted to
// what a calculation file keeps.
#pragma once

#include "panes/rate_trio.h"
#include "summary/debt_record.h"

#include <cstddef>
#include <string>
#include <string_view>

// The Debt page as it opens for a record.
struct DebtShown {
    CalcDate date;
    std::wstring amount;   // without its sign
    bool decrease;         // the direction list's second item
    RateKind kind;         // the checked radio
    ShownRates rates;      // the kind's field with the record's rate, the other two derived
};
DebtShown debt_shown(const DebtRecord& record);

// The three rate fields for the text in the field of the kind. A share of the key rate
// ("1/300 of 13%") stands in the daily field in words while the user leaves it as it is; the other
// two then show the daily rate it comes to.
bool shows_rate_share(const DebtRecord& record, RateKind kind, std::wstring_view typed);
ShownRates debt_rates_shown(const DebtRecord& record, RateKind kind, std::wstring_view typed);
// The daily rate a share comes to, as the daily field shows a rate typed over the share.
std::wstring share_per_day_text(const DebtRecord& record);

// A click on a kind, the checked one's included: its code and its first denominator (so it also
// resets a denominator the formula editor chose).
void choose_rate_kind(DebtRecord& record, RateKind kind);

// What the Debt page holds when the sheet's OK applies it.
struct DebtTyped {
    CalcDate date;
    std::wstring amount;
    bool decrease;
    RateKind kind;
    std::wstring rate;
};
// Which of the two numbers did not read; the page stays open then, and the user hears of each.
struct DebtApplied {
    bool amount_read, rate_read;
    bool accepted() const { return amount_read && rate_read; }
};
// Takes the page into the record. A typed sign is kept and a decrease turns it around; a number
// that does not read leaves its field of the record as it was. A share left in words stays whole;
// a rate typed over it is a daily rate of its own.
DebtApplied apply_debt(DebtRecord& record, const DebtTyped& typed);

// The Document page as it opens for a record: a name only when the record has one (else the
// first suggestion stays chosen), a date only when it has one (the picker then shows today's
// date beside a cleared box).
struct DocumentShown {
    std::wstring name, number, note;
    bool has_date;
    CalcDate date;
};
DocumentShown document_shown(const DebtRecord& record, const CalcDate& today);

// A calculation file keeps at most this many bytes of a text in UTF-8; the fields take no more
// characters than that, so a text from a file is never cut on sight.
inline constexpr std::size_t kDocumentTextBytes = 1023;

struct DocumentTyped {
    std::wstring name, number, note;
    bool has_date;
    CalcDate date;
};
// Takes the page into the record, each text as far as its UTF-8 form fits what a calculation
// file keeps (cut between characters), so what the editor stores is what the file gives back.
void apply_document(DebtRecord& record, const DocumentTyped& typed);
