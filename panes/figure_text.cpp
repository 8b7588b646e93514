#include "panes/figure_text.h"

#include "panes/number_reader.h"
#include "texts/localization.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cwchar>
#include <vector>
#include <cmath>
#include <iterator>

namespace {

// Enough for the largest double in fixed form: 309 digits, the sign, the point and the decimals.
using Digits = char[400];

// The digits of the value in the kind's precision, rounded as printf rounds in the C locale.
// to_chars does it without printf's cost for every row of a list.
std::to_chars_result write_digits(double value, FigureKind kind, Digits& digits) {
    switch (kind) {
    case FigureKind::Money:
    case FigureKind::Rate: return std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed, 2);
    case FigureKind::DailyRate: return std::to_chars(std::begin(digits), std::end(digits), value, std::chars_format::fixed, 3);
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
    Digits digits;
    const char* const begin = std::begin(digits);
    const char* const end = write_digits(value, kind, digits).ptr;
    const bool russian = current_language() == 1;
    const char* const point = std::find(begin, end, '.');
    const char* const first = *begin == '-' ? begin + 1 : begin;
    // A percent's digits stand as they are; only its decimal sign is the language's.
    const bool grouped = kind != FigureKind::Percent;
    out.assign(begin == first ? 0 : 1, L'-');
    for (const char* c = first; c != end; ++c) {
        if (grouped && c < point && c != first && (point - c) % 3 == 0) out += russian ? L'\u00A0' : L',';
        out += *c == '.' && russian ? L',' : static_cast<wchar_t>(*c);
    }
    if (kind == FigureKind::Percent) out += L'%';
    return out.c_str();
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
