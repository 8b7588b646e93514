// The state-tax pane's model: each row a claim price, a payer and a filing date, and the scale and
// the fee texts the pane shows.
#include "panes/state_tax_pane.h"

#include "texts/localization.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Dates are given as day, month, year, and each part is cast down to the 16-bit field that holds
// it.
CalcDate date(int d, int m, int y) {
    return {static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(y)};
}

TEST(StateTaxPane, TheFilingDateChoosesTheScaleOfTheFieldsAndTheFigures) {
    struct Case {
        const char* what;
        double price;
        PayerKind payer;
        CalcDate filed;
        bool fees_2024;
        const wchar_t *arbitration_first, *general_appeal, *misprint;
    };
    // 8.9.2024 and 9.9.2024 lie on either side of the change of scale. A price that is not a
    // number shows a dash for the fee that depends on it, while the appeal fee still appears. An
    // infinite price is not treated that way: it gets the top fee of 10,000,000.00. A null
    // misprint means that no note may appear.
    const Case cases[] = {
        {"the earlier scale", 100000, PayerKind::Corporate, date(8, 9, 2024), false, L"4,000.00", L"2,000.00", nullptr},
        {"with the misprint note", 500000, PayerKind::Individual, date(1, 3, 2009), false, L"15,000.00", L"100.00",
         L"* With misprint calculation: 13,000.00"},
        {"the first day of the fees of 2024", 500000, PayerKind::Individual, date(9, 9, 2024), true, L"30,000.00",
         L"3,000.00", nullptr},
        {"a price with no figure", std::nan(""), PayerKind::Corporate, date(1, 1, 2020), false, L"\u2014", L"2,000.00",
         nullptr},
        {"an infinite price pays the highest fees", HUGE_VAL, PayerKind::Corporate, date(1, 1, 2025), true,
         L"10,000,000.00", L"15,000.00", nullptr},
    };
    set_current_language(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StateTaxShown shown = state_tax_shown(c.price, c.payer, c.filed);
        EXPECT_EQ(shown.fees_2024, c.fees_2024);
        // The two scales fill different fields, so the returned flag decides where to look: places
        // 0 and 5 of the list hold the same two fees for the new scale.
        EXPECT_EQ(shown.fees_2024 ? shown.fees_2024_texts[0] : shown.arbitration_first, c.arbitration_first);
        EXPECT_EQ(shown.fees_2024 ? shown.fees_2024_texts[5] : shown.general_appeal, c.general_appeal);
        EXPECT_EQ(shown.misprint_note.has_value(), c.misprint != nullptr);
        // The check above does not stop the test, so this guard keeps a missing note from being
        // dereferenced.
        if (c.misprint && shown.misprint_note) {
            EXPECT_EQ(*shown.misprint_note, c.misprint);
        }
    }
}

TEST(StateTaxPane, EveryFeeOfTheNewScaleHasItsField) {
    const StateTaxShown shown = state_tax_shown(500000, PayerKind::Individual, date(9, 9, 2024));
    // The order matters as much as the figures, since each place belongs to one field. Places 0
    // and 5 repeat the 30,000.00 and 3,000.00 of the row for the same claim in the test above.
    const std::array<std::wstring, 8> expected = {L"30,000.00", L"10,000.00", L"20,000.00", L"15,000.00",
                                                  L"15,000.00", L"3,000.00",  L"5,000.00",  L"7,500.00"};
    EXPECT_EQ(shown.fees_2024_texts, expected);
}

}  // namespace
