// The holidays file reader with its messages, and the day count over whatever calendar it left.
#include "calendar/calcs.h"
#include "calendar/holidays_file.h"
#include "fuzz/fuzz_input.h"
#include "platform/base/test_hooks.h"
#include "texts/localization.h"

namespace {

// The days off and the working days of a period always add up to its calendar days, and neither
// is negative, whatever days the holidays name.
void check_counts(const Calcs& calcs, const CalcDate& start, const CalcDate& end)
{
    for (const bool two_days_off : {false, true}) {
        for (const bool first_day : {false, true}) {
            const int all = calcs.count_days(start, end, CalendarDays, two_days_off, first_day);
            const int off = calcs.count_days(start, end, DaysOffAndHolidays, two_days_off, first_day);
            const int working = calcs.count_days(start, end, WorkingDays, two_days_off, first_day);
            FUZZ_CHECK(off >= 0);
            FUZZ_CHECK(working >= 0);
            FUZZ_CHECK(off + working == all);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzInputFile input;
    static Calcs calcs;
    // The messages are looked up in English, and the language is not looked up in any settings.
    static const bool english = (set_current_language(0), true);
    (void)english;
    const std::wstring& path = input.hold(data, size);

    test_hooks::answer_message_boxes(1);
    const HolidaysFileResult result = calcs.read_holidays_file(path);
    const auto shown = test_hooks::message_box_calls();
    test_hooks::stop_answering_message_boxes();

    // Nothing shown, and a message to tell for every load that did not go through.
    FUZZ_CHECK(shown.empty());
    FUZZ_CHECK(result == HolidaysLoaded || *message_text(holidays_message(result)) != L'\0');
    for (const HolidayEntry& w : calcs.working_days()) FUZZ_CHECK(w.first_year == w.last_year);

    check_counts(calcs, CalcDate{28, 12, 2007}, CalcDate{15, 1, 2011});
    check_counts(calcs, CalcDate{1, 3, 2024}, CalcDate{1, 3, 2024});
    return 0;
}
