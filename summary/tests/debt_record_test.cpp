#include "summary/debt_record.h"

#include "platform/base/test_hooks.h"
#include "platform/base/tests/fixed_clock.h"
#include "rates/rate_tables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

CalcDate date(int d, int m, int y)
{
    return {static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(y)};
}

// A record told apart from the others by its amount.
DebtRecord record(CalcDate on, double amount)
{
    DebtRecord r;
    r.date = on;
    r.amount = amount;
    return r;
}

std::vector<double> amounts(const Records& list)
{
    std::vector<double> out;
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(list[i].amount);
    return out;
}

struct InsertCase {
    const char* name;
    std::vector<DebtRecord> inserted;
    std::vector<double> order;
};

TEST(DebtRecords, InsertionKeepsDateOrderAndEntryOrderWithinADay)
{
    const InsertCase cases[] = {
        {"one day entered twice around an earlier one",
         {record(date(10, 3, 2009), 1), record(date(1, 2, 2009), 2), record(date(10, 3, 2009), 3)},
         {2, 1, 3}},
        {"entered newest first",
         {record(date(1, 5, 2009), 1), record(date(1, 4, 2009), 2), record(date(1, 3, 2009), 3),
          record(date(1, 2, 2009), 4), record(date(1, 1, 2009), 5)},
         {5, 4, 3, 2, 1}},
        {"the year decides before month and day",
         {record(date(1, 1, 2009), 1), record(date(31, 12, 2008), 2), record(date(2, 1, 2009), 3)},
         {2, 1, 3}},
        {"a payment between increases of one day goes behind them",
         {record(date(5, 5, 2010), 1), record(date(5, 5, 2010), 2), record(date(1, 5, 2010), 3),
          record(date(5, 5, 2010), -4), record(date(9, 5, 2010), 5), record(date(5, 5, 2010), 6)},
         {3, 1, 2, -4, 6, 5}},
    };
    for (const auto& c : cases) {
        Records list;
        for (const auto& r : c.inserted) {
            const std::size_t at = list.insert_sorted(r);
            EXPECT_EQ(list[at].amount, r.amount) << c.name;
        }
        EXPECT_EQ(amounts(list), c.order) << c.name;
    }
}

struct ReplaceCase {
    const char* name;
    std::vector<DebtRecord> file_order; // appended as the file reader does
    bool sort_first;                    // entered through the editor instead
    std::size_t index;
    DebtRecord edited;
    std::vector<double> order;
    std::size_t now_at; // where the edited record stands afterwards
};

TEST(DebtRecords, EditingMovesARecordOnlyWhenItsDateChanges)
{
    const std::vector<DebtRecord> two = {record(date(1, 2, 2009), 1), record(date(1, 3, 2009), 2)};
    const std::vector<DebtRecord> unsorted = {record(date(1, 3, 2009), 1), record(date(1, 1, 2009), 2),
                                              record(date(1, 2, 2009), 3)};
    const ReplaceCase cases[] = {
        {"second moved before the first", two, true, 1, record(date(1, 1, 2009), 2), {2, 1}, 0},
        {"amount of the second changed", two, true, 1, record(date(1, 3, 2009), 20), {1, 20}, 1},
        {"first moved onto the second's date goes behind it", two, true, 0, record(date(1, 3, 2009), 1), {2, 1}, 1},
        {"file order kept when the date stays", unsorted, false, 0, record(date(1, 3, 2009), 10), {10, 2, 3}, 0},
        {"file record with a new date goes to its sorted place", unsorted, false, 0,
         record(date(15, 1, 2009), 1), {2, 1, 3}, 1},
        {"an index past the end changes nothing", two, true, 2, record(date(1, 1, 2000), 9), {1, 2}, 2},
    };
    for (const auto& c : cases) {
        Records list;
        for (const auto& r : c.file_order) {
            if (c.sort_first)
                list.insert_sorted(r);
            else
                list.append(r);
        }
        EXPECT_EQ(list.replace_at(c.index, c.edited), c.now_at) << c.name;
        EXPECT_EQ(amounts(list), c.order) << c.name;
    }
}

TEST(DebtRecords, EditingInPlaceCopiesEveryField)
{
    Records list;
    list.insert_sorted(record(date(1, 2, 2009), 1));
    DebtRecord edited = record(date(1, 2, 2009), 5);
    edited.ymd_percent = 1.5;
    edited.denom_days = 30;
    edited.id_percent = 1;
    edited.doc_name = L"счет-фактура";
    edited.doc_number = L"17/2";
    edited.doc_date = date(28, 1, 2009);
    edited.doc_rem = L"partly paid";
    list.replace_at(0, edited);
    edited.doc_name = L"changed afterwards";

    const DebtRecord& r = list[0];
    EXPECT_EQ(r.amount, 5);
    EXPECT_EQ(r.ymd_percent, 1.5);
    EXPECT_EQ(r.denom_days, 30);
    EXPECT_EQ(r.id_percent, 1);
    EXPECT_EQ(r.doc_name, L"счет-фактура");
    EXPECT_EQ(r.doc_number, L"17/2");
    EXPECT_EQ(compare_dates(r.doc_date, date(28, 1, 2009)), 0);
    EXPECT_EQ(r.doc_rem, L"partly paid");
}

TEST(DebtRecords, RemovingAndClearing)
{
    Records list;
    list.remove_at(0);  // nothing there: nothing happens
    list.insert_sorted(record(date(1, 1, 2009), 1));
    list.remove_at(0);
    EXPECT_TRUE(list.empty()) << "the only record removed";

    for (int i = 1; i <= 3; ++i)
        list.append(record(date(1, i, 2009), i));
    list.remove_at(3);
    list.remove_at(1);
    EXPECT_EQ(amounts(list), (std::vector<double>{1, 3}));
    EXPECT_EQ(list.last().amount, 3);
    list.clear();
    EXPECT_TRUE(list.empty());
}

TEST(DebtRecords, NewRecordStartsTodayAtTheFirstRefinancingRate)
{
    fix_clock_at(2011, 6, 30, 23);

    RateTables rates;
    const struct {
        const char* name;
        std::vector<double> refinancing;
        double rate;
    } cases[] = {{"no refinancing rates", {}, 12.0}, {"rates file", {8.25, 7.75}, 8.25}};
    for (const auto& c : cases) {
        rates.refinancing_rates = c.refinancing;
        const DebtRecord r = new_record(rates);
        EXPECT_EQ(compare_dates(r.date, date(30, 6, 2011)), 0) << c.name;
        EXPECT_EQ(r.amount, 0.0) << c.name;
        EXPECT_EQ(r.id_percent, 0) << c.name;
        EXPECT_EQ(r.ymd_percent, c.rate) << c.name;
        EXPECT_EQ(r.denom_days, 365) << c.name;
        EXPECT_TRUE(r.doc_name.empty() && r.doc_number.empty() && r.doc_rem.empty()) << c.name;
        EXPECT_EQ(r.doc_date.day, 0) << c.name;
    }
    test_hooks::clear_system_time();
}

// The counts of the handles are 32-bit blocks of the small-object allocator: a count that is
// released is the very block the allocator hands out next.
TEST(DebtRecords, ReferenceCountsComeFromTheSmallObjectAllocator)
{
    static_assert(sizeof(SmallRefCounted<DebtRecord*>::Count) == 4);
    Records list;
    list.append(record(date(1, 1, 2009), 1));
    list.append(record(date(1, 2, 2009), 2));
    EXPECT_EQ(list.handle(0).use_count(), 1u) << "the list is the only holder";
    {
        DebtRecordPtr copy = list.handle(1);
        EXPECT_EQ(list.handle(1).use_count(), 2u);
        EXPECT_EQ(copy.use_count(), 2u);
        EXPECT_EQ(copy.count_address(), list.handle(1).count_address());
    }
    EXPECT_EQ(list.handle(1).use_count(), 1u);

    const void* released = list.handle(1).count_address();
    list.remove_at(1);
    void* next = RecordCountAllocator::Instance().Allocate(4, true);
    EXPECT_EQ(next, released);
    RecordCountAllocator::Instance().Deallocate(next, 4);
    EXPECT_FALSE(RecordCountAllocator::IsCorrupted());
}

// A list kept by a static object, empty until the program fills it, is destroyed after the
// allocator's own end was scheduled; its records must still go back to a live allocator. The
// case runs in a fresh process, where no record has been made before the list.
TEST(DebtRecords, AListOfStaticLifetimeEndsBeforeTheAllocatorOfItsCounts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static Records kept;
            for (int i = 0; i < 10; ++i)
                kept.append(record(date(1, 1, 2009), i));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
