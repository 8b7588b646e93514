/*
 * Checks how sums and percents are read and written, with sums counted in kopecks and percents in
 * ten-thousandths of a percent, so that 95000 is 9.5.
 */
#include "penalty/kopecks.h"

#include <gtest/gtest.h>

namespace {

TEST(Kopecks, AmountsAsAccountantsWriteThem) {
    struct Case {
        const char* text;
        std::optional<Kopecks> amount;
    };
    // The literal with the no-break space is split after \xA0, because a hex escape takes in every
    // hex digit that follows and would swallow the 234. None stands for a text that must be
    // refused.
    const Case cases[] = {
        {"1234.56", 123456},      {"1234,56", 123456},       {"1 234 567,89", 123456789}, {"1\xC2\xA0" "234,5", 123450},
        {"-250.5", -25050},       {" 42 ", 4200},            {"0,05", 5},                 {"1.005", std::nullopt},
        {"12,3,4", std::nullopt}, {"abc", std::nullopt},     {"", std::nullopt},          {",5", std::nullopt},
        {"1 2,", 1200},           {"12 rub", std::nullopt},  {"1e5", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read_kopecks(c.text), c.amount) << c.text;
}

TEST(Kopecks, TextsAndRounding) {
    EXPECT_EQ(kopecks_text(123456), "1234.56");
    EXPECT_EQ(kopecks_text(-5), "-0.05");
    EXPECT_EQ(percent_text(95000), "9.5");
    EXPECT_EQ(percent_text(1000), "0.1");
    EXPECT_EQ(percent_text(160000), "16");
    EXPECT_EQ(read_percent("0,0333"), 333);
    EXPECT_EQ(percent_from_double(7.75), 77500);
    // Half a kopeck goes away from zero, either sign.
    EXPECT_EQ(mul_div_round(5, 2), 3);
    EXPECT_EQ(mul_div_round(-5, 2), -3);
    EXPECT_EQ(mul_div_round(4, 3), 1);
}

} // namespace
