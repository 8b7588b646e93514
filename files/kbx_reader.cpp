#include "files/kbx_reader.h"

#include "platform/base/text_convert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>

namespace {

// Numbers are read in the "C" convention whatever the user's regional settings.
locale_t c_locale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

bool is_c_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The two ways a scanf match stops short: the input ran out (scanf answers EOF) or a character
// did not fit the format (scanf answers the count so far).
enum class Match { Ok, InputEnded, Mismatch };

// A position in the line, which ends at its first NUL as a C string does, and the end of the
// buffer that holds it.
struct Cursor {
    const char* p;
    const char* room_end;

    // The key and its equals sign, character by character.
    Match key(std::string_view key_text)
    {
        for (char c : key_text) {
            if (*p == '\0') return Match::InputEnded;
            if (*p != c) return Match::Mismatch;
            ++p;
        }
        if (*p == '\0') return Match::InputEnded;
        if (*p != '=') return Match::Mismatch;
        ++p;
        return Match::Ok;
    }

    // A character of the format that must stand here, as the dots between a date's numbers.
    bool literal(char c)
    {
        if (*p != c) return false;
        ++p;
        return true;
    }

    void skip_space()
    {
        while (is_c_space(*p)) ++p;
    }

    // "%d": blanks, an optional sign and at least one digit. A number outside 32 bits does not
    // read (scanf leaves that undefined).
    bool integer(std::int32_t& out)
    {
        skip_space();
        bool negative = false;
        if (*p == '+' || *p == '-') {
            negative = *p == '-';
            ++p;
        }
        if (!is_digit(*p)) return false;
        while (*p == '0') ++p;
        // Past its leading zeros a number of 32 bits has at most ten digits, so eleven cannot
        // overflow the 64 bits they are gathered in.
        const char* const first = p;
        std::uint64_t value = 0;
        for (; is_digit(*p) && p - first < 11; ++p) value = value * 10 + std::uint64_t(*p - '0');
        const bool too_big = is_digit(*p) || value > std::uint64_t(std::numeric_limits<std::int32_t>::max()) + (negative ? 1 : 0);
        while (is_digit(*p)) ++p;
        if (too_big) return false;
        out = static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value));
        return true;
    }

    // "%lf": blanks, then a number as strtod reads it. The program never writes a number that is
    // not finite ("inf", "nan", "1e999"), so a file holding one is damaged.
    bool real(double& out)
    {
        skip_space();
        if (*p == '\0') return false;
        if (const char* end = plain_decimal(out)) {
            p = end;
            return true;
        }
        char* end = nullptr;
        out = strtod_l(p, &end, c_locale());
        if (end == p || !std::isfinite(out)) return false;
        p = end;
        return true;
    }

    // The numbers the program writes, a sign and decimal digits, are read by from_chars, which
    // rounds as strtod does at a fraction of its cost; where the number ends, or null for any
    // other form (hexadecimal, "inf", a value out of range), which strtod then reads.
    const char* plain_decimal(double& out) const
    {
        const bool negative = *p == '-';
        const char* const digits = p + (*p == '-' || *p == '+');
        if (!is_digit(*digits) && *digits != '.') return nullptr;
        if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return nullptr;
        double value = 0.0;
        // The number stops at the line's NUL at the latest, so the buffer's end bounds it without
        // measuring the line.
        const auto [end, error] = std::from_chars(digits, room_end, value);
        if (error != std::errc() || !std::isfinite(value)) return nullptr;
        out = negative ? -value : value;
        return end;
    }
};

bool in_range(int value, int low, int high) { return value >= low && value <= high; }

[[noreturn]] void wrong_format() { throw IO_Error(IO_Error::WrongFormat); }

} // namespace

bool KbxReader::refill()
{
    // No other thread reads this file, so it is read without taking its lock.
    block_at_ = 0;
    block_end_ = fread_unlocked(block_.data(), 1, block_.size(), file_);
    if (std::ferror(file_)) throw IO_Error(IO_Error::IoError);
    return block_end_ != 0;
}

void KbxReader::next_line()
{
    // The bytes go straight from the block into the reader's own line buffer, so a long file
    // costs no allocation per line. At the end of the file nothing is stored, and the buffer
    // still holds the last line.
    char* const out = line_.data();
    const std::size_t room = line_.size() - 1;
    std::size_t size = 0;
    while (size < room) {
        if (block_at_ == block_end_ && !refill()) break;
        const char* const from = block_.data() + block_at_;
        const std::size_t available = std::min(block_end_ - block_at_, room - size);
        const char* const line_feed = static_cast<const char*>(std::memchr(from, '\n', available));
        const std::size_t run = line_feed ? std::size_t(line_feed - from) + 1 : available;
        std::memcpy(out + size, from, run);
        size += run;
        block_at_ += run;
        // A carriage return that ends a line (before its line feed or the end of the file) comes
        // from a file edited on another system; the line ends as if it were not there. Any other
        // carriage return is a character of the line.
        if (line_feed) {
            if (size >= 2 && out[size - 2] == '\r') out[--size - 1] = '\n';
            break;
        }
        if (out[size - 1] != '\r') continue;
        if (block_at_ == block_end_ && !refill()) {
            --size;
            break;
        }
        if (block_[block_at_] == '\n') {
            ++block_at_;
            out[size - 1] = '\n';
            break;
        }
    }
    if (size != 0) out[size] = '\0';
}

void KbxReader::read_version(std::string_view key)
{
    next_line();
    static constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (std::string_view(line_.data()).starts_with(bom))
        std::memmove(line_.data(), line_.data() + bom.size(), line_.size() - bom.size());
    Cursor at{line_.data(), line_.data() + line_.size()};
    std::int32_t version = 0;
    if (at.key(key) != Match::Ok || !at.integer(version)) wrong_format();
    if (version != 1) throw IO_Error(IO_Error::WrongVersion);
}

void KbxReader::read_id(std::string_view id_line)
{
    next_line();
    const std::string_view line(line_.data());
    if (line.size() != id_line.size() + 1 || !line.starts_with(id_line) || line.back() != '\n')
        throw IO_Error(IO_Error::WrongCalcId);
}

std::int32_t KbxReader::read_int(std::string_view key)
{
    next_line();
    Cursor at{line_.data(), line_.data() + line_.size()};
    std::int32_t value = 0;
    if (at.key(key) != Match::Ok || !at.integer(value)) wrong_format();
    return value;
}

bool KbxReader::read_flag(std::string_view key) { return read_int(key) == 1; }

double KbxReader::read_real(std::string_view key)
{
    next_line();
    Cursor at{line_.data(), line_.data() + line_.size()};
    double value = 0.0;
    if (at.key(key) != Match::Ok || !at.real(value)) wrong_format();
    return value;
}

CalcDate KbxReader::read_date(std::string_view key, DateRule rule)
{
    next_line();
    Cursor at{line_.data(), line_.data() + line_.size()};
    std::int32_t day = 0, month = 0, year = 0;
    if (at.key(key) != Match::Ok || !at.integer(day) || !at.literal('.') || !at.integer(month) ||
        !at.literal('.') || !at.integer(year))
        wrong_format();
    const bool none = day == 0 && month == 0 && year == 0;
    const bool real_date = in_range(day, 1, 31) && in_range(month, 1, 12) && in_range(year, 1, 9999);
    if (!real_date && !(none && rule == DateRule::MayBeNone)) wrong_format();
    return CalcDate{static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                    static_cast<std::int16_t>(year)};
}

std::wstring KbxReader::read_text(std::string_view key)
{
    next_line();
    Cursor at{line_.data(), line_.data() + line_.size()};
    const Match found = at.key(key);
    if (found == Match::InputEnded || (found == Match::Ok && *at.p == '\0')) wrong_format();
    if (found == Match::Mismatch) return {};
    const char* end = at.p;
    while (*end != '\0' && *end != '\n' && std::size_t(end - at.p) < max_text_bytes) ++end;
    return from_utf8(std::string_view(at.p, std::size_t(end - at.p)));
}

bool KbxReader::read_extra_line(std::string& key, std::wstring& text)
{
    // Only the key and the longest text are kept; the rest of a longer line is read and dropped.
    constexpr std::size_t longest_line = 64 + 1 + max_text_bytes;
    std::string line;
    bool any = false;
    for (;;) {
        if (block_at_ == block_end_ && !refill()) break;
        any = true;
        const char* const from = block_.data() + block_at_;
        const std::size_t available = block_end_ - block_at_;
        const char* const line_feed = static_cast<const char*>(std::memchr(from, '\n', available));
        const std::size_t run = line_feed ? std::size_t(line_feed - from) : available;
        line.append(from, std::min(run, longest_line - std::min(longest_line, line.size())));
        block_at_ += line_feed ? run + 1 : run;
        if (line_feed) break;
    }
    if (!any) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t equals = line.find('=');
    key = line.substr(0, equals);
    if (equals == std::string::npos) {
        text.clear();
        return true;
    }
    std::size_t end = std::min(line.size(), equals + 1 + max_text_bytes);
    // A cut falls before a whole character.
    while (end < line.size() && end > equals + 1 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
    text = from_utf8(std::string_view(line).substr(equals + 1, end - equals - 1));
    return true;
}
