#include "platform/base/text_convert.h"

#include <type_traits>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// A wchar_t is 32-bit here, but a value outside Unicode or a lone surrogate can still reach us
// from a wide buffer; it is written as the replacement character rather than as invalid UTF-8.
char32_t valid_code_point(wchar_t c) {
    const auto cp = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(c));
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string to_utf8(std::wstring_view text) {
    std::string out;
    append_utf8(out, text);
    return out;
}

void append_utf8(std::string& out, std::wstring_view text) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        // A run of ASCII, most of any text the program writes, is written at once.
        std::size_t ascii_end = i;
        while (ascii_end < n && static_cast<char32_t>(text[ascii_end]) < 0x80) ++ascii_end;
        if (ascii_end != i) {
            const std::size_t at = out.size();
            out.resize(at + (ascii_end - i));
            for (char* to = out.data() + at; i < ascii_end; ++i) *to++ = static_cast<char>(text[i]);
            continue;
        }
        append_utf8(out, valid_code_point(text[i++]));
    }
}

std::wstring from_utf8(std::string_view bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        // A run of ASCII, most of any text the program reads, is taken at once.
        std::size_t ascii_end = i;
        while (ascii_end < n && static_cast<unsigned char>(bytes[ascii_end]) < 0x80) ++ascii_end;
        if (ascii_end != i) {
            const std::size_t at = out.size();
            out.resize(at + (ascii_end - i));
            for (wchar_t* to = out.data() + at; i < ascii_end; ++i) *to++ = static_cast<wchar_t>(bytes[i]);
            continue;
        }
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        std::size_t len = 0;
        char32_t cp = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            len = 2, cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            len = 3, cp = b0 & 0x0F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            len = 4, cp = b0 & 0x07;
        }
        // The second byte's range rules out overlong forms, surrogates and values beyond
        // U+10FFFF, so every sequence that passes is valid.
        unsigned char lo = 0x80, hi = 0xBF;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
        // An invalid sequence gives one U+FFFD for its longest valid beginning, and decoding
        // resumes at the byte that broke it, so a stray byte never swallows the text after it.
        std::size_t used = 1;
        for (; used < len && i + used < n; ++used) {
            const auto b = static_cast<unsigned char>(bytes[i + used]);
            if (b < lo || b > hi) break;
            cp = (cp << 6) | (b & 0x3F);
            lo = 0x80, hi = 0xBF;
        }
        out += static_cast<wchar_t>(len != 0 && used == len ? cp : kReplacement);
        i += used;
    }
    return out;
}

std::wstring from_utf16(std::u16string_view units) {
    std::wstring out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            const char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                                (static_cast<char32_t>(units[i + 1]) - 0xDC00);
            out += static_cast<wchar_t>(cp);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out += static_cast<wchar_t>(kReplacement);
        } else {
            out += static_cast<wchar_t>(u);
        }
    }
    return out;
}

std::u16string to_utf16(std::wstring_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        const char32_t cp = valid_code_point(c);
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}
