#include "panes/figure_text.h"

#include "panes/number_reader.h"
#include "texts/localization.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdarg>
#include <cstdint>
#include <cwchar>
#include <vector>
#include <cmath>
#include <iterator>

namespace {

// Enough for the largest double in fixed form: 309 digits, the sign, the point and the decimals.
using Digits = char[400];

// The digits of a finite value with two or three decimals, rounded as printf rounds: the exact
// binary value to the nearest, a tie to the even last digit. Held as a whole number of 53 bits
// over a power of two, the value times 100 or 1000 is that whole number times 100 or 1000 over
// the same power, whose quotient and remainder decide it exactly; to_chars, which works for any
// value, costs some ten times as much for every figure of a list or a table. A value of 2^52 and
// above, or too small for a normal number, is left to to_chars.
std::to_chars_result fixed_digits(double value, int places, Digits& digits) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int stored_exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const int exponent = stored_exponent - 1075;  // the value is whole * 2^exponent
    if (stored_exponent == 0 || exponent >= 0)
        return std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed, places);
    const std::uint64_t whole = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const std::uint64_t scale = places == 2 ? 100 : 1000;
    std::uint64_t scaled = 0;  // the value times the scale, rounded
    const int shift = -exponent;
    if (shift < 128) {
        const unsigned __int128 product = static_cast<unsigned __int128>(whole) * scale;
        scaled = static_cast<std::uint64_t>(product >> shift);
        const unsigned __int128 rest = product - (static_cast<unsigned __int128>(scaled) << shift);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        if (rest > half || (rest == half && (scaled & 1))) ++scaled;
    }
    char* at = std::begin(digits);
    if (bits >> 63) *at++ = '-';
    at = std::to_chars(at, std::end(digits), scaled / scale).ptr;
    *at++ = '.';
    std::uint64_t part = scaled % scale;
    for (int place = places - 1; place >= 0; --place, part /= 10) at[place] = static_cast<char>('0' + part % 10);
    return {at + places, std::errc{}};
}

// The digits of the value in the kind's precision, rounded as printf rounds in the C locale,
// without printf's cost for every row of a list.
std::to_chars_result write_digits(double value, FigureKind kind, Digits& digits) {
    switch (kind) {
    case FigureKind::Money:
    case FigureKind::Rate: return fixed_digits(value, 2, digits);
    case FigureKind::DailyRate: return fixed_digits(value, 3, digits);
    case FigureKind::Percent:
    case FigureKind::Days: break;
    }
    return std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::general, 6);
}

// The one place where digits become the text the user reads.
const wchar_t* shown(const char* begin, const char* end, FigureKind kind, std::wstring& out) {
    // Widened in place: assigning a range of another character type would build a temporary
    // string for every figure of a list.
    out.resize(std::size_t(end - begin));
    std::copy(begin, end, out.begin());
    if (kind == FigureKind::Percent) out += L'%';
    return out.c_str();
}

// swprintf reports only that a buffer was too small, never how large it must be, so the buffer
// grows until the whole figure fits. The largest double in "%.2lf" takes 312 characters; a format
// that fails even in the largest buffer (a malformed one) gives an empty text, never a cut figure.
constexpr std::size_t kLargestFigure = 1 << 16;

// A figure's digits in the kind's precision and where their parts lie, to be written in the
// running language's form.
struct FigureDigits {
    Digits digits;
    const char* end;
    const char* first;  // past the sign
    const char* point;  // the decimal point, or the end

    FigureDigits(double value, FigureKind kind)
        : end(write_digits(value, kind, digits).ptr), first(digits[0] == '-' ? digits + 1 : digits),
          point(std::find(first, end, '.')) {}
    FigureDigits(const FigureDigits&) = delete;
    FigureDigits& operator=(const FigureDigits&) = delete;

    // How many characters the written form has.
    std::size_t written_size(FigureKind kind) const {
        const std::size_t whole_digits = std::size_t(point - first);
        const bool grouped = kind != FigureKind::Percent;
        const std::size_t separators = grouped && whole_digits > 0 ? (whole_digits - 1) / 3 : 0;
        return std::size_t(end - digits) + separators + (kind == FigureKind::Percent ? 1 : 0);
    }
};

// The figure in the written form, each character handed to put: the thousands grouped (a
// percent's digits stand as they are) and the decimal sign the running language's.
template <class Put>
void put_written(const FigureDigits& figure, FigureKind kind, Put put) {
    const bool russian = current_language() == 1;
    const bool grouped = kind != FigureKind::Percent;
    const wchar_t separator = russian ? L'\u00A0' : L',';
    if (figure.first != figure.digits) put(L'-');
    for (const char* c = figure.first; c != figure.point; ++c) {
        if (grouped && c != figure.first && (figure.point - c) % 3 == 0) put(separator);
        put(static_cast<wchar_t>(*c));
    }
    if (figure.point != figure.end) {
        put(russian ? L',' : L'.');
        for (const char* c = figure.point + 1; c != figure.end; ++c) put(static_cast<wchar_t>(*c));
    }
    if (kind == FigureKind::Percent) put(L'%');
}

}  // namespace

std::wstring format_figure(const wchar_t* format, ...) {
    std::vector<wchar_t> buffer(64);
    for (;;) {
        va_list args;
        va_start(args, format);
        const int written = std::vswprintf(buffer.data(), buffer.size(), format, args);
        va_end(args);
        if (written >= 0) return std::wstring(buffer.data(), static_cast<std::size_t>(written));
        if (buffer.size() >= kLargestFigure) return {};
        buffer.resize(buffer.size() * 2);
    }
}

bool has_figure(double value) { return std::isfinite(value); }

std::wstring figure_text(double value, FigureKind kind) {
    std::wstring text;
    figure_text(value, kind, text);
    return text;
}

const wchar_t* figure_text(double value, FigureKind kind, std::wstring& out) {
    if (!has_figure(value)) {
        out = kNoFigure;
        return out.c_str();
    }
    Digits digits;
    const std::to_chars_result end = write_digits(value, kind, digits);
    return shown(std::begin(digits), end.ptr, kind, out);
}

std::wstring written_figure_text(double value, FigureKind kind) {
    std::wstring text;
    written_figure_text(value, kind, text);
    return text;
}

const wchar_t* written_figure_text(double value, FigureKind kind, std::wstring& out) {
    if (!has_figure(value)) {
        out = kNoFigure;
        return out.c_str();
    }
    // Sized once and written in place: a list or a table writes thousands of figures.
    const FigureDigits figure(value, kind);
    out.resize(figure.written_size(kind));
    wchar_t* to = out.data();
    put_written(figure, kind, [&](wchar_t c) { *to++ = c; });
    return out.c_str();
}

std::size_t append_written_figure_utf8(std::string& out, double value, FigureKind kind) {
    if (!has_figure(value)) {
        out += "\xE2\x80\x94";  // the dash of kNoFigure
        return 1;
    }
    const FigureDigits figure(value, kind);
    const std::size_t characters = figure.written_size(kind);
    // Each character takes at most two bytes: a no-break space is the only one past ASCII.
    char text[2 * sizeof(Digits)];
    char* to = text;
    put_written(figure, kind, [&](wchar_t c) {
        if (c < 0x80) {
            *to++ = static_cast<char>(c);
        } else {
            *to++ = static_cast<char>(0xC0 | (c >> 6));
            *to++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    });
    out.append(text, to);
    return characters;
}

std::wstring exact_written_figure_text(double value, FigureKind kind) {
    std::wstring text = written_figure_text(value, kind);
    if (!has_figure(value) || read_number_text(text) == value) return text;
    return exact_figure_text(value, kind);
}

std::wstring exact_figure_text(double value, FigureKind kind) {
    std::wstring text = figure_text(value, kind);
    if (!has_figure(value) || read_number_text(text) == value) return text;
    Digits digits;
    const std::to_chars_result end = std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed);
    if (end.ec != std::errc{}) return text;
    shown(std::begin(digits), end.ptr, FigureKind::Money, text);
    return text;
}
