/*
 * Reads the penalty rules text line by line into rule sets and answers which rule covers a day.
 * The reader keeps one set open at a time: a [name] line closes the set before it and opens the
 * next, and the key=value lines that follow fill the set or its latest period or moratorium. A
 * fault is listed and marks the open set as broken, yet reading goes on, so one pass reports the
 * faults of the whole text. A set joins the result only when it is closed, unbroken and the first
 * kept under its name.
 */
#include "penalty/penalty_rules.h"

#include "penalty/penalty_text.h"

#include "platform/base/base_api.h"
#include "platform/base/text_convert.h"
#include "settings/data_files.h"
#include "texts/localization.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <cstdio>

namespace {

using penalty_text::trimmed;
using penalty_text::whole_number;

// D.M.YYYY, a day of the calendar.
std::optional<CalcDate> dotted(std::string_view text) { return penalty_text::calendar_date(text, '.', false); }

// "a..b" with either side empty.
bool split_range(std::string_view text, std::string_view& low, std::string_view& high) {
    // Dates hold single dots, so the first double dot is the divider: "1.1.2020..31.12.2020"
    // splits into its two dates. Both parts are views into the caller's text.
    const std::size_t dots = text.find("..");
    if (dots == std::string_view::npos)
        return false;
    low = trimmed(text.substr(0, dots));
    high = trimmed(text.substr(dots + 2));
    return true;
}

// "1/300", "1", "0", "0.5".
std::optional<RateShare> share_of(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash != std::string_view::npos) {
        const auto num = whole_number(text.substr(0, slash));
        const auto den = whole_number(text.substr(slash + 1));
        // A zero denominator is refused here, so a share can be divided by later without a check.
        if (!num || !den || *num < 0 || *den <= 0)
            return std::nullopt;
        return RateShare{*num, *den};
    }
    const auto scaled = read_percent(text);
    if (!scaled || *scaled < 0)
        return std::nullopt;
    // The decimal comes scaled by 10000 and is reduced to lowest terms: "0.5" is 5000, the common
    // divisor is 5000 and the share is 1/2. For "0" the divisor is 10000, which gives 0/1.
    const std::int64_t common = std::gcd(*scaled, std::int64_t{10000});
    return RateShare{*scaled / common, 10000 / common};
}

// Splits at spaces only, and a run of them counts as one divider. The words are views into the
// text, so they must not outlive it.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        if (i > start)
            found.push_back(text.substr(start, i - start));
    }
    return found;
}

bool before(const CalcDate& a, const CalcDate& b) { return compare_dates(a, b) < 0; }

// Holds the state of one pass over the text. The take_ methods return a message when a value is
// faulty and nothing when it was accepted; read() adds the line number and marks the set.
class RulesReader {
public:
    PenaltyRules read(std::string_view text) {
        int number = 0;
        while (!text.empty()) {
            // The last line may lack a newline: `end` is then npos, the line is the whole rest,
            // and the text is emptied to end the loop.
            const std::size_t end = text.find('\n');
            const std::string_view line = trimmed(text.substr(0, end));
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            // Counted before blank lines and comments are skipped, so the number matches the line
            // in the file.
            ++number;
            if (line.empty() || line.front() == ';' || line.front() == '#')
                continue;
            if (const auto fault = take(line)) {
                rules_.errors.push_back({number, *fault});
                broken_ = true;
            }
        }
        // No header follows the last set, so it has to be closed here or it would be lost.
        finish_set();
        // The result is moved out, so a reader serves for one text only.
        return std::move(rules_);
    }

private:
    enum class Owner { Set, Regime, Moratorium };

    static std::wstring fault(std::wstring_view english, std::wstring_view russian) { return in_language(english, russian); }

    std::optional<std::wstring> take(std::string_view line) {
        if (line.front() == '[') {
            // The previous set is closed before the new header is checked. After a malformed
            // header no set is open, and the lines below it are reported as rules before the first
            // set until a good header comes.
            finish_set();
            if (line.back() != ']' || line.size() < 3)
                return fault(L"a set's name stands in square brackets: [name]", L"название набора пишется в квадратных скобках: [название]");
            current_ = PenaltyRuleSet{};
            current_->name = std::string(trimmed(line.substr(1, line.size() - 2)));
            owner_ = Owner::Set;
            broken_ = false;
            return std::nullopt;
        }
        if (!current_)
            return fault(L"a rule before the first [set]", L"правило до первого [набора]");
        // Only the first equals sign divides the line, so a value may contain others.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return fault(L"a line is key=value", L"строка имеет вид ключ=значение");
        const std::string_view key = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        PenaltyRuleSet& set = *current_;
        const std::wstring words_value = from_utf8(std::string(value));
        if (key == "title")
            set.title = words_value;
        else if (key == "title_ru")
            set.title_ru = words_value;
        else if (key == "short")
            set.short_title = words_value;
        else if (key == "short_ru")
            set.short_title_ru = words_value;
        else if (key == "word")
            set.word = words_value;
        else if (key == "word_ru")
            set.word_ru = words_value;
        else if (key == "act" || key == "act_ru")
            (key == "act" ? act_of_owner() : act_ru_of_owner()) = words_value;
        else if (key == "payment_day") {
            if (value != "counted" && value != "not_counted")
                return fault(L"payment_day is counted or not_counted", L"payment_day: counted или not_counted");
            set.payment_day_counted = value == "counted";
        } else if (key == "cap")
            return take_cap(value);
        else if (key == "period")
            return take_period(value);
        else if (key == "rate" || key == "per" || key == "tier") {
            // The owner check also guarantees that regimes is not empty, which take_rate,
            // take_unit and take_tier rely on when they use its last element. A moratorium line
            // ends the period, so these keys are refused after it until the next period=.
            if (owner_ != Owner::Regime)
                return fault(L"rate, per and tier belong to a period: write period= first",
                             L"rate, per и tier относятся к периоду: сначала period=");
            return key == "rate" ? take_rate(value) : key == "per" ? take_unit(value) : take_tier(value);
        } else if (key == "moratorium")
            return take_moratorium(value);
        else if (key == "moratorium_option" || key == "moratorium_due_before") {
            if (owner_ != Owner::Moratorium)
                return fault(L"write moratorium= first", L"сначала moratorium=");
            PenaltyMoratorium& m = set.moratoria.back();
            if (key == "moratorium_option") {
                if (value != "on" && value != "off")
                    return fault(L"moratorium_option is on or off (its default)", L"moratorium_option: on или off (по умолчанию)");
                // Without this key a moratorium is not optional; either value makes it the user's
                // choice and sets only the default.
                m.optional = true;
                m.on_by_default = value == "on";
            } else {
                m.due_before = dotted(value);
                if (!m.due_before)
                    return fault(L"a date is D.M.YYYY", L"дата пишется Д.М.ГГГГ");
            }
        } else
            return fault(L"unknown key", L"неизвестный ключ");
        return std::nullopt;
    }

    // The owner is Regime or Moratorium only after an element was added to that list, so back()
    // has something to return.
    std::wstring& act_of_owner() {
        return owner_ == Owner::Regime ? current_->regimes.back().act : owner_ == Owner::Moratorium ? current_->moratoria.back().act : current_->act;
    }
    std::wstring& act_ru_of_owner() {
        return owner_ == Owner::Regime     ? current_->regimes.back().act_ru
               : owner_ == Owner::Moratorium ? current_->moratoria.back().act_ru
                                             : current_->act_ru;
    }

    std::optional<std::wstring> take_cap(std::string_view value) {
        PenaltyCap& cap = current_->cap;
        if (value == "none") {
            // A later cap line replaces an earlier one, and "none" puts back the empty cap.
            cap = {};
            return std::nullopt;
        }
        if (!value.empty() && value.back() == '%') {
            const auto percent = read_percent(trimmed(value.substr(0, value.size() - 1)));
            if (!percent || *percent <= 0)
                return fault(L"cap is none, a percent (10%) or an amount", L"cap: none, процент (10%) или сумма");
            // The percent is kept in its scaled form, so "10%" is stored as 100000; the amount
            // stays 0 because the kind says which of the two counts.
            cap = {PenaltyCap::Kind::PercentOfDebt, *percent, 0};
            return std::nullopt;
        }
        const auto amount = read_kopecks(value);
        if (!amount || *amount <= 0)
            return fault(L"cap is none, a percent (10%) or an amount", L"cap: none, процент (10%) или сумма");
        cap = {PenaltyCap::Kind::Amount, 0, *amount};
        return std::nullopt;
    }

    std::optional<std::wstring> take_period(std::string_view value) {
        std::string_view low, high;
        if (!split_range(value, low, high))
            return fault(L"period is FIRST..LAST (either may be left out)", L"period: ПЕРВЫЙ..ПОСЛЕДНИЙ (любой можно опустить)");
        PenaltyRegime regime;
        // An empty side stays unset and leaves the period open there, so ".." covers every day. A
        // side that is written must be a real date.
        if (!low.empty() && !(regime.from = dotted(low)))
            return fault(L"a date is D.M.YYYY", L"дата пишется Д.М.ГГГГ");
        if (!high.empty() && !(regime.to = dotted(high)))
            return fault(L"a date is D.M.YYYY", L"дата пишется Д.М.ГГГГ");
        if (regime.from && regime.to && before(*regime.to, *regime.from))
            return fault(L"the period ends before it begins", L"период кончается раньше, чем начинается");
        // Must run before the push: it looks at the last period in the list, which is still the
        // previous one here.
        check_regime();
        current_->regimes.push_back(std::move(regime));
        owner_ = Owner::Regime;
        // Each period has to state its own rate; nothing carries over from the one before.
        rate_given_ = false;
        return std::nullopt;
    }

    std::optional<std::wstring> take_rate(std::string_view value) {
        PenaltyRegime& regime = current_->regimes.back();
        const std::vector<std::string_view> parts = words(value);
        const auto bad = [] {
            return fault(L"rate is: percent P | key each_day | key on_payment | key least D.M.YYYY | key on_date D.M.YYYY",
                         L"rate: percent P | key each_day | key on_payment | key least Д.М.ГГГГ | key on_date Д.М.ГГГГ");
        };
        if (parts.size() == 2 && parts[0] == "percent") {
            const auto percent = read_percent(parts[1]);
            if (!percent || *percent < 0)
                return bad();
            regime.source = RateSource::Fixed;
            // Zero passes as a fixed percent; only a negative or unreadable one is refused.
            regime.fixed_percent = *percent;
        } else if (parts.size() == 2 && parts[0] == "key" && (parts[1] == "each_day" || parts[1] == "on_payment")) {
            regime.source = parts[1] == "each_day" ? RateSource::KeyRateEachDay : RateSource::KeyRateOnPayment;
        } else if (parts.size() == 3 && parts[0] == "key" && (parts[1] == "least" || parts[1] == "on_date")) {
            const auto date = dotted(parts[2]);
            if (!date)
                return bad();
            // These two sources need the date written in the line, while each_day and on_payment
            // accept none.
            regime.source = parts[1] == "least" ? RateSource::KeyRateLeastOf : RateSource::KeyRateOnDate;
            regime.rate_date = *date;
        } else {
            return bad();
        }
        rate_given_ = true;
        return std::nullopt;
    }

    std::optional<std::wstring> take_unit(std::string_view value) {
        if (value != "day" && value != "year")
            return fault(L"per is day or year", L"per: day или year");
        current_->regimes.back().unit = value == "day" ? RateUnit::PerDay : RateUnit::PerYear;
        return std::nullopt;
    }

    std::optional<std::wstring> take_tier(std::string_view value) {
        const std::vector<std::string_view> parts = words(value);
        std::string_view low, high;
        const auto bad = [] {
            return fault(L"tier is FIRST..LAST SHARE, the days of delay (LAST may be left out) and a share such as 1/300",
                         L"tier: ПЕРВЫЙ..ПОСЛЕДНИЙ ДОЛЯ, дни просрочки (ПОСЛЕДНИЙ можно опустить) и доля, например 1/300");
        };
        // Exactly two words are expected, so a share is written without spaces: "31..90 1/300" is
        // read, "31..90 1 / 300" is refused.
        if (parts.size() != 2 || !split_range(parts[0], low, high))
            return bad();
        const auto first = whole_number(low);
        // An empty end becomes 0, the mark for no end: "91.. 1/130" gives first 91, last 0. The
        // order check below leaves 0 out for that reason, or each open tier would seem to end
        // before it begins.
        const auto last = high.empty() ? std::optional<int>(0) : whole_number(high);
        const auto share = share_of(parts[1]);
        if (!first || !last || !share || *first < 1 || (*last != 0 && *last < *first))
            return bad();
        current_->regimes.back().tiers.push_back({*first, *last, *share});
        return std::nullopt;
    }

    std::optional<std::wstring> take_moratorium(std::string_view value) {
        std::string_view low, high;
        std::optional<CalcDate> first, last;
        // The order of the tests matters: the dates are compared only once both have been read.
        // Equal dates pass and make a moratorium of one day.
        if (!split_range(value, low, high) || !(first = dotted(low)) || !(last = dotted(high)) || before(*last, *first))
            return fault(L"moratorium is FIRST..LAST, both days free of penalty", L"moratorium: ПЕРВЫЙ..ПОСЛЕДНИЙ, оба дня без пени");
        // Closes the period before the owner changes; afterwards its missing rate or tier would go
        // unnoticed.
        check_regime();
        PenaltyMoratorium moratorium;
        moratorium.first = *first;
        moratorium.last = *last;
        current_->moratoria.push_back(std::move(moratorium));
        owner_ = Owner::Moratorium;
        return std::nullopt;
    }

    // A period must say its rate and have a tier by the time the next one starts.
    void check_regime() {
        if (owner_ == Owner::Regime && (!rate_given_ || current_->regimes.back().tiers.empty())) {
            rules_.errors.push_back({0, fault(L"set [" + from_utf8(current_->name) + L"]: a period without rate= or tier=",
                                              L"набор [" + from_utf8(current_->name) + L"]: период без rate= или tier=")});
            broken_ = true;
        }
        // With the owner back at Set, a second call does not report the same period again.
        owner_ = Owner::Set;
    }

    // Closes the open set, if there is one: checks its last period, requires at least one period,
    // and keeps or drops the set.
    void finish_set() {
        if (!current_)
            return;
        check_regime();
        if (current_->regimes.empty()) {
            rules_.errors.push_back({0, fault(L"set [" + from_utf8(current_->name) + L"] has no period",
                                              L"в наборе [" + from_utf8(current_->name) + L"] нет периода")});
            broken_ = true;
        }
        // The first good set of a name wins and a later one is dropped without an error. A broken
        // set does not take up its name, so a sound set further down may still use it.
        if (!broken_ && !rules_.find(current_->name))
            rules_.sets.push_back(std::move(*current_));
        // Moving from the set leaves the optional filled, so it has to be emptied for the next
        // call to see that no set is open.
        current_.reset();
    }

    PenaltyRules rules_;
    // Empty before the first header and after a set is closed.
    std::optional<PenaltyRuleSet> current_;
    Owner owner_ = Owner::Set;
    bool rate_given_ = false;
    // Concerns the open set only: a good header clears it, so a fault in one set does not cost the
    // next.
    bool broken_ = false;
};

// Both ends belong to the period, and an end that is not set puts no limit on that side.
bool within(const PenaltyRegime& regime, const CalcDate& day) {
    return (!regime.from || !before(day, *regime.from)) && (!regime.to || !before(*regime.to, day));
}

} // namespace

const PenaltyRegime* PenaltyRuleSet::regime_on(const CalcDate& day) const {
    // Where periods overlap, the one written first in the file applies. The pointer leads into
    // regimes and holds only while that list is unchanged.
    for (const PenaltyRegime& regime : regimes)
        if (within(regime, day))
            return &regime;
    return nullptr;
}

bool PenaltyRuleSet::rate_follows_payment() const {
    return std::any_of(regimes.begin(), regimes.end(), [](const PenaltyRegime& r) {
        // A key rate on a fixed date is left out, since the day of payment does not alter it.
        return r.source == RateSource::KeyRateOnPayment || r.source == RateSource::KeyRateLeastOf;
    });
}

bool PenaltyRuleSet::has_fixed_rate() const {
    return std::any_of(regimes.begin(), regimes.end(), [](const PenaltyRegime& r) { return r.source == RateSource::Fixed; });
}

const PenaltyRuleSet* PenaltyRules::find(std::string_view name) const {
    // Names must match exactly, case included. The result points into sets, so adding a set can
    // invalidate it.
    for (const PenaltyRuleSet& set : sets)
        if (set.name == name)
            return &set;
    return nullptr;
}

PenaltyRules parse_penalty_rules(std::string_view text) {
    // Drops the UTF-8 byte order mark; left in place, it would stand before the first character,
    // and a header on the first line would not be recognised.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    PenaltyRules rules = RulesReader().read(text);
    // Set even when the text has faults or holds no sets, so callers look at errors and sets as
    // well.
    rules.opened = true;
    return rules;
}

PenaltyRules read_penalty_rules(const std::wstring& path) {
    std::FILE* file = _wfopen(path.c_str(), L"rb");
    // The default result has `opened` false and no errors, which tells an unopened file from an
    // empty one.
    if (!file)
        return {};
    std::string text;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    std::fclose(file);
    return parse_penalty_rules(text);
}

std::wstring penalty_rules_file_path() { return data_file_path(kPenaltyRulesFile); }
