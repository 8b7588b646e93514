// The record editor's model: each row a record or what the pages hold, and what the pages show
// or store.
#include "panes/record_form.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CalcDate date(int d, int m, int y) {
    return {static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(y)};
}

// The denominator follows from the kind: 365 for a yearly rate, 30 for a monthly one, 1 for a
// daily one. A test that needs another sets it afterwards.
DebtRecord record(double amount, std::int32_t id_percent, double ymd_percent) {
    DebtRecord r;
    r.date = date(15, 3, 2010);
    r.amount = amount;
    r.id_percent = id_percent;
    r.ymd_percent = ymd_percent;
    r.denom_days = default_denominator(rate_kind_of(id_percent));
    return r;
}

// 13% over 300 days: 1/300 of the key rate a day, as the key-rate filling leaves it.
DebtRecord share_of_key_rate() {
    // Code 2 is a daily rate, which would normally go with a denominator of 1. The 300 is what
    // turns 13 into a share instead of 13 % a day.
    DebtRecord r = record(250000, 2, 13);
    r.denom_days = 300;
    return r;
}

TEST(RecordForm, TheDebtPageShowsTheRecord) {
    struct Case {
        const char* what;
        DebtRecord shown_record;
        const wchar_t* amount;
        bool decrease;
        RateKind kind;
        const wchar_t *per_year, *per_month, *per_day;
    };
    // The rates convert through the year, with 12 months and 365 days: 1.5 a month is 18.00 a year
    // and 18 / 365 = 0.049 a day. The share is 13 / 300 x 365 = 15.82 a year, and its own field
    // shows words instead of a figure. A negative amount appears without its sign, which moves to
    // the decrease flag. Code 5 is none of the three known kinds and is treated as daily.
    const Case cases[] = {
        {"a new record", record(0, 0, 7.75), L"0.00", false, RateKind::PerYear, L"7.75", L"0.65", L"0.021"},
        {"a yearly rate of 12", record(1000, 0, 12), L"1,000.00", false, RateKind::PerYear, L"12.00", L"1.00", L"0.033"},
        {"a decrease", record(-500, 0, 12), L"500.00", true, RateKind::PerYear, L"12.00", L"1.00", L"0.033"},
        {"a daily rate", record(1, 2, 0.05), L"1.00", false, RateKind::PerDay, L"18.25", L"1.52", L"0.050"},
        {"a monthly rate", record(1, 1, 1.5), L"1.00", false, RateKind::PerMonth, L"18.00", L"1.50", L"0.049"},
        {"a kind only a file brings", record(1, 5, 0.1), L"1.00", false, RateKind::PerDay, L"36.50", L"3.04", L"0.100"},
        {"a share of the key rate", share_of_key_rate(), L"250,000.00", false, RateKind::PerDay, L"15.82", L"1.32", L"1/300 of 13%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DebtShown shown = debt_shown(c.shown_record);
        EXPECT_EQ(compare_dates(shown.date, date(15, 3, 2010)), 0);
        EXPECT_EQ(shown.amount, c.amount);
        EXPECT_EQ(shown.decrease, c.decrease);
        EXPECT_EQ(shown.kind, c.kind);
        EXPECT_EQ(shown.rates[RateKind::PerYear], c.per_year);
        EXPECT_EQ(shown.rates[RateKind::PerMonth], c.per_month);
        EXPECT_EQ(shown.rates[RateKind::PerDay], c.per_day);
    }
}

TEST(RecordForm, AKindClickSetsItsFirstDenominator) {
    DebtRecord r = record(1, 0, 12);
    // 366 is a yearly denominator other than the default, so the later click back to the yearly
    // kind shows that 365 is set and the old choice is not restored.
    r.denom_days = 366;
    // The clicks act on one record in turn. Only the first element is spelled as std::tuple; the
    // braced ones after it take their type from it.
    for (const auto& [kind, code, denom] : {std::tuple{RateKind::PerMonth, 1, 30}, {RateKind::PerYear, 0, 365},
                                            {RateKind::PerDay, 2, 1}}) {
        choose_rate_kind(r, kind);
        EXPECT_EQ(r.id_percent, code);
        EXPECT_EQ(r.denom_days, denom);
    }
}

TEST(RecordForm, TheDebtPageIsStoredAsTyped) {
    struct Case {
        const char* what;
        DebtTyped typed;
        bool amount_read, rate_read;
        double amount, rate;
    };
    // The amount and the rate are stored independently, so a fault in one does not hold back the
    // other. An unread field keeps the record's earlier value, 7 or 3 here, and the decrease flag
    // does not turn that kept 7 into -7. The flag negates a typed 500, while a typed -500 stays
    // negative without it.
    const Case cases[] = {
        {"an increase", {date(1, 2, 2011), L"500", false, RateKind::PerYear, L"12"}, true, true, 500, 12},
        {"a decrease", {date(1, 2, 2011), L"500", true, RateKind::PerYear, L"12"}, true, true, -500, 12},
        {"a typed sign is kept", {date(1, 2, 2011), L"-500", false, RateKind::PerYear, L"12"}, true, true, -500, 12},
        {"a decimal comma", {date(1, 2, 2011), L"12,5", false, RateKind::PerMonth, L"1,5"}, true, true, 12.5, 1.5},
        {"letters in the amount", {date(1, 2, 2011), L"abc", true, RateKind::PerYear, L"12"}, false, true, 7, 12},
        {"letters in both", {date(1, 2, 2011), L"abc", false, RateKind::PerDay, L"x"}, false, false, 7, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh record for each row, with values that no row types, so a kept value cannot be
        // mistaken for a stored one.
        DebtRecord r = record(7, 0, 3);
        const DebtApplied applied = apply_debt(r, c.typed);
        EXPECT_EQ(applied.amount_read, c.amount_read);
        EXPECT_EQ(applied.rate_read, c.rate_read);
        EXPECT_EQ(applied.accepted(), c.amount_read && c.rate_read);
        EXPECT_EQ(r.amount, c.amount);
        EXPECT_EQ(r.ymd_percent, c.rate);
        // The date is stored in each row, including those where the amount or the rate could not
        // be read. A page that is not accepted may therefore still have changed the record.
        EXPECT_EQ(compare_dates(r.date, date(1, 2, 2011)), 0);
    }
}

// A share left in words stays whole when the page is applied; a rate typed over it is a daily
// rate over one day.
TEST(RecordForm, AShareLeftInWordsStaysWhole) {
    DebtRecord r = share_of_key_rate();
    // This text is no number, but it is what the page shows for this record, so it counts as an
    // untouched rate: 13 and 300 stay while the amount changes. Without that, changing only the
    // amount would fail on the rate field.
    EXPECT_TRUE(apply_debt(r, {date(1, 2, 2011), L"300000", false, RateKind::PerDay, L"1/300 of 13%"}).accepted());
    EXPECT_EQ(r.amount, 300000.0);
    EXPECT_EQ(r.ymd_percent, 13.0);
    EXPECT_EQ(r.denom_days, 300);
    // The denominator must drop from 300 to 1 together with the new rate, or 0.05 would be taken
    // as a share of 300 days.
    EXPECT_TRUE(apply_debt(r, {date(1, 2, 2011), L"300000", false, RateKind::PerDay, L"0.05"}).accepted());
    EXPECT_EQ(r.ymd_percent, 0.05);
    EXPECT_EQ(r.denom_days, 1);
}

TEST(RecordForm, TheDocumentPageShowsAndStoresTheDocument) {
    const CalcDate today = date(3, 1, 2027);
    DebtRecord r = record(1, 0, 12);
    // The date picker needs some date even when the record has none, so today's is supplied while
    // has_date stays false.
    DocumentShown shown = document_shown(r, today);
    EXPECT_TRUE(shown.name.empty());
    EXPECT_FALSE(shown.has_date);
    EXPECT_EQ(compare_dates(shown.date, today), 0) << "a cleared box beside today's date";

    r.doc_name = L"акт";
    r.doc_date = date(5, 5, 2010);
    shown = document_shown(r, today);
    EXPECT_EQ(shown.name, L"акт");
    EXPECT_TRUE(shown.has_date);
    EXPECT_EQ(compare_dates(shown.date, date(5, 5, 2010)), 0);

    struct Case {
        const char* what;
        std::wstring typed;
        std::size_t kept;
    };
    // The limit is 1023 bytes, not characters, and a character is never split. 511 Cyrillic
    // letters take 1022 bytes and one more would make 1024. In the last row the 1022 ASCII letters
    // leave a single byte, too little for the two-byte letter, which is dropped whole.
    const Case cases[] = {
        {"a short text", L"No. 12", 6},
        {"ASCII to the limit", std::wstring(1023, L'a'), 1023},
        {"ASCII past the limit", std::wstring(1030, L'a'), 1023},
        {"Cyrillic, two bytes a letter", std::wstring(600, L'ж'), 511},
        {"cut between characters", std::wstring(1022, L'a') + L"ж", 1022},
    };
    // The same text goes into all three fields, so each is shown to have the same limit.
    for (const Case& c : cases) {
        apply_document(r, {c.typed, c.typed, c.typed, false, today});
        EXPECT_EQ(r.doc_name, c.typed.substr(0, c.kept)) << c.what;
        EXPECT_EQ(r.doc_number, r.doc_name) << c.what;
        EXPECT_EQ(r.doc_rem, r.doc_name) << c.what;
        // The box is cleared, so the date passed in is ignored and the stored one is emptied, with
        // day 0 as the mark of no date.
        EXPECT_EQ(r.doc_date.day, 0) << c.what;
    }
    // The loop left the record without a date, so the date found here can only come from this
    // call.
    apply_document(r, {L"bill", L"", L"", true, date(9, 9, 2024)});
    EXPECT_EQ(compare_dates(r.doc_date, date(9, 9, 2024)), 0);
}

}  // namespace
