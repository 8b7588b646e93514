// The penalty calculation's file: written and read back whole, told apart from the other kinds by
// the Open command's probe, and refused as a wrong format by the readers of those kinds.
#include "files/calc_files.h"

#include "calculators/simple_calc.h"
#include "files/tests/kbx_test_support.h"
#include "penalty/penalty_calculation.h"
#include "rates/days_calc.h"
#include "rates/rate_tables.h"
#include "summary/complex_calc.h"

#include <gtest/gtest.h>

namespace {

CalcDate date(int d, int m, int y) { return CalcDate{std::int16_t(d), std::int16_t(m), std::int16_t(y)}; }

PenaltyCalculation utilities() {
    PenaltyCalculation calc;
    calc.rules = "housing";
    calc.end_date = date(30, 6, 2025);
    calc.move_due_date = false;
    calc.moratorium = 0;
    calc.cap = PenaltyCap{PenaltyCap::Kind::PercentOfDebt, 100000, 0};
    calc.entries = {{PenaltyEntry::Kind::Debt, date(10, 1, 2025), 421537, L"квитанция за декабрь"},
                    {PenaltyEntry::Kind::Payment, date(20, 2, 2025), 300000, L""}};
    calc.report_header.court = L"Мировой судья судебного участка № 5";
    calc.report_header.signed_by = L"Иванов И. И.";
    return calc;
}

constexpr const char* kUtilitiesFile =
    "penalty_ver=1\nid_calc=PenaltyCalc\nrules=housing\nend_date=30.6.2025\nmove_due_date=0\npay_named_debt=1\n"
    "moratorium=0\npercent=\ncap=10%\ncount_recs=2\n"
    "kind=debt\ndate=10.1.2025\namount=4215.37\ndocument=квитанция за декабрь\n"
    "kind=payment\ndate=20.2.2025\namount=3000.00\ndocument=\n"
    "report_court=Мировой судья судебного участка № 5\nreport_signed_by=Иванов И. И.\n";

TEST(PenaltyFile, WrittenAndReadBack) {
    KbxTempFolder folder;
    const std::wstring path = folder.wide("utilities.kbx");
    ASSERT_EQ(write_penalty_calc(path, utilities()), IO_Error::Success);
    EXPECT_EQ(file_bytes(folder.file("utilities.kbx")), kUtilitiesFile);
    PenaltyCalculation read;
    ASSERT_EQ(read_penalty_calc(path, read), IO_Error::Success);
    EXPECT_EQ(read.rules, "housing");
    EXPECT_FALSE(read.move_due_date);
    EXPECT_EQ(read.moratorium, 0);
    ASSERT_TRUE(read.cap.has_value());
    EXPECT_EQ(read.cap->percent, 100000);
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries[0].document, L"квитанция за декабрь");
    EXPECT_EQ(read.entries[1].kind, PenaltyEntry::Kind::Payment);
    EXPECT_EQ(read.entries[1].amount, 300000);
    EXPECT_EQ(read.report_header, utilities().report_header) << "the report's header follows the entries";
}

TEST(PenaltyFile, KindsToldApart) {
    KbxTempFolder folder;
    const std::wstring penalty = folder.put("penalty.kbx", kUtilitiesFile);
    const std::wstring days = folder.put("days.kbx",
                                         "ver=1\nid_calc=DaysCalc\nstart_date=1.3.2009\nend_date=31.3.2009\ncalc_first_day=1\n"
                                         "calc_Saturday=1\ncond=4\nenabled_calc_first_day=1\n");
    const OpenedCalc probed = probe_calc_kind(penalty);
    EXPECT_EQ(probed.code, IO_Error::Success);
    EXPECT_EQ(probed.kind, CalcKind::Penalty);
    EXPECT_EQ(probe_calc_kind(days).kind, CalcKind::Days);

    // The readers of the other kinds refuse it as a wrong format, as a program without the penalty
    // calculation does; the penalty reader sends theirs on to the next kind.
    RateTables rates;
    ComplexCalc summary;
    SimpleCalc simple;
    DaysCalc days_calc;
    EXPECT_EQ(read_complex_calc(penalty, summary, rates), IO_Error::WrongFormat);
    EXPECT_EQ(read_simple_calc(penalty, simple), IO_Error::WrongFormat);
    EXPECT_EQ(read_days_calc(penalty, days_calc), IO_Error::WrongFormat);
    PenaltyCalculation calc;
    EXPECT_EQ(read_penalty_calc(days, calc), IO_Error::WrongCalcId);
}

TEST(PenaltyFile, Defects) {
    KbxTempFolder folder;
    const std::string good = kUtilitiesFile;
    const auto changed = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        const char* name;
        std::string text;
        IO_Error::ErrorCode code;
    } cases[] = {
        {"version 2", changed("penalty_ver=1", "penalty_ver=2"), IO_Error::WrongVersion},
        {"another identification", changed("id_calc=PenaltyCalc", "id_calc=Other"), IO_Error::WrongCalcId},
        {"an amount with three decimals", changed("amount=4215.37", "amount=4215.375"), IO_Error::WrongFormat},
        {"a kind that is neither", changed("kind=payment", "kind=refund"), IO_Error::WrongFormat},
        {"a cap that is no cap", changed("cap=10%", "cap=ten"), IO_Error::WrongFormat},
        {"a moratorium choice of 2", changed("moratorium=0", "moratorium=2"), IO_Error::WrongFormat},
        {"an entry missing", changed("count_recs=2", "count_recs=3"), IO_Error::WrongFormat},
    };
    for (const auto& c : cases) {
        PenaltyCalculation calc;
        EXPECT_EQ(read_penalty_calc(folder.put("bad.kbx", c.text), calc), c.code) << c.name;
    }
}

} // namespace
