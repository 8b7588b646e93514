// Figures round as printf does in the C locale (the program's numeric locale), ties and the widest
// doubles included; a figure with no finite value shows a dash, whatever its kind.
#include "panes/figure_text.h"

#include "platform/base/text_convert.h"
#include "texts/localization.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::wstring printf_text(const wchar_t* format, double value) {
    wchar_t text[400];
    std::swprintf(text, std::size(text), format, value);
    return text;
}

TEST(FigureText, RoundsAsPrintfDoes) {
    const double values[] = {
        0.0, -0.0, 1.0, -250.0, 0.005, 0.015, 0.125, 0.135, 2.675, 1.005, -0.004, -0.005, -0.001, 0.0005,
        1234567.895, 999999999.995, 1e15 + 0.25, 123456789012345678.0, 1e300, -1e300, DBL_MAX, -DBL_MAX,
        DBL_MIN, std::numeric_limits<double>::denorm_min(), 0.1 + 0.2, 1.0 / 3.0, -2.0 / 3.0};
    struct Form {
        FigureKind kind;
        const wchar_t* format;
    };
    const Form forms[] = {{FigureKind::Money, L"%.2f"}, {FigureKind::Rate, L"%.2f"}, {FigureKind::DailyRate, L"%.3f"},
                          {FigureKind::Percent, L"%.6g%%"}, {FigureKind::Days, L"%.6g"}};
    // One buffer used again for every figure, as the list fills, holds each figure alone.
    std::wstring reused;
    for (const Form& form : forms)
        for (double v : values) {
            SCOPED_TRACE(testing::Message() << form.format << " " << v);
            EXPECT_EQ(figure_text(v, form.kind), printf_text(form.format, v));
            EXPECT_EQ(figure_text(v, form.kind, reused), printf_text(form.format, v));
            EXPECT_EQ(reused, printf_text(form.format, v));
        }
    // Money and rates over every size a figure has, with the ties of the last decimal and the
    // numbers just beside them, written as exactly as printf writes them.
    std::mt19937_64 random(20090315);
    std::vector<double> sweep;
    for (int i = 0; i < 20000; ++i) {
        const double magnitude = std::ldexp(1.0, static_cast<int>(random() % 140) - 80);
        sweep.push_back((random() % 2 ? -1.0 : 1.0) * magnitude * (1.0 + static_cast<double>(random() % 1000000) / 1e6));
        const double tie = static_cast<double>(random() % 100000000) / 1000.0 + 0.0005;
        sweep.insert(sweep.end(), {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300), static_cast<double>(random() % 1000000) * 0.005});
    }
    for (double v : {std::ldexp(1.0, 52), std::ldexp(1.0, 52) - 0.5, std::ldexp(1.0, -1022), std::ldexp(1.0, -127), -std::ldexp(1.0, -60)})
        sweep.push_back(v);
    for (double v : sweep) {
        ASSERT_EQ(figure_text(v, FigureKind::Money), printf_text(L"%.2f", v)) << v;
        ASSERT_EQ(figure_text(v, FigureKind::DailyRate), printf_text(L"%.3f", v)) << v;
    }
}

TEST(FigureText, ANumberThatIsNotFiniteShowsADash) {
    std::wstring reused = L"-1234567.89";
    for (FigureKind kind : {FigureKind::Money, FigureKind::Rate, FigureKind::DailyRate, FigureKind::Percent, FigureKind::Days})
        for (double v : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
            EXPECT_FALSE(has_figure(v));
            EXPECT_EQ(figure_text(v, kind), L"\u2014") << v;
            EXPECT_STREQ(figure_text(v, kind, reused), L"\u2014") << v;
        }
}

// A figure that its rounded look would change is written with all its digits.
TEST(FigureText, ExactTextKeepsEveryDigitThatCounts) {
    struct Case {
        double value;
        FigureKind kind;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {1000.0, FigureKind::Money, L"1000.00"},
        {12.5, FigureKind::Rate, L"12.50"},
        {1234.567, FigureKind::Money, L"1234.567"},
        {0.1, FigureKind::Money, L"0.10"},
        {0.125, FigureKind::Rate, L"0.125"},
        {-3.0001, FigureKind::Money, L"-3.0001"},
        {0.0334, FigureKind::DailyRate, L"0.0334"},
        {HUGE_VAL, FigureKind::Money, L"\u2014"},
    };
    for (const Case& c : cases) EXPECT_EQ(exact_figure_text(c.value, c.kind), c.shown) << c.value;
}

// The written form as UTF-8 is the wide one's, character for character, in both languages.
TEST(FigureText, TheWrittenFormAsUtf8IsTheWideOnes) {
    const double values[] = {0.0, -0.0, 1180000, -1234.5, 999.999, 0.004, 1e15 + 0.25, -123456789012.345, 1e300, HUGE_VAL, std::nan("")};
    std::string out = "before ";
    for (const int language : {0, 1}) {
        set_current_language(language);
        for (const FigureKind kind : {FigureKind::Money, FigureKind::Rate, FigureKind::DailyRate, FigureKind::Percent})
            for (const double v : values) {
                const std::wstring wide = written_figure_text(v, kind);
                out.resize(7);
                EXPECT_EQ(append_written_figure_utf8(out, v, kind), wide.size()) << v;
                EXPECT_EQ(out, "before " + to_utf8(wide)) << v;
            }
    }
    set_current_language(0);
}

}  // namespace

// Figures as documents write them, in each language's form; a figure too large for a line is
// still every digit.
TEST(FigureText, TheWrittenFormIsTheLanguages) {
    struct Case {
        double value;
        const wchar_t* english;
        const wchar_t* russian;
    };
    const Case money[] = {{1180000, L"1,180,000.00", L"1\u00A0180\u00A0000,00"},
                          {-1234.5, L"-1,234.50", L"-1\u00A0234,50"},
                          {999.999, L"1,000.00", L"1\u00A0000,00"},
                          {0.004, L"0.00", L"0,00"},
                          {123, L"123.00", L"123,00"},
                          {HUGE_VAL, L"—", L"—"}};
    const Case percents[] = {{16, L"16%", L"16%"}, {7.75, L"7.75%", L"7,75%"}, {13.0 / 300, L"0.0433333%", L"0,0433333%"}};
    for (const int language : {0, 1}) {
        set_current_language(language);
        for (const Case& c : money)
            EXPECT_EQ(written_figure_text(c.value), language ? c.russian : c.english) << c.value;
        for (const Case& c : percents)
            EXPECT_EQ(written_figure_text(c.value, FigureKind::Percent), language ? c.russian : c.english) << c.value;
        EXPECT_EQ(written_figure_text(1234.5, FigureKind::Rate), language ? L"1\u00A0234,50" : L"1,234.50");
    }
    set_current_language(0);
    EXPECT_EQ(written_figure_text(1e300).size(), 301u + 100 + 3) << "every digit, grouped";
}
