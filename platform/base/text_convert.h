// Conversions between the program's wide strings and the byte encodings of files and resources.
// Every input converts: a byte sequence or code unit that is not valid text becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

// Wide text (one wchar_t per code point) to UTF-8.
std::string to_utf8(std::wstring_view text);
// The same at the end of out, whose room is used again (a long output written line by line).
void append_utf8(std::string& out, std::wstring_view text);
// UTF-8 to wide text.
std::wstring from_utf8(std::string_view bytes);

// UTF-16 code units (resources, UTF-16 files) to wide text; pairs of surrogates are joined.
std::wstring from_utf16(std::u16string_view units);
// Wide text to UTF-16 code units.
std::u16string to_utf16(std::wstring_view text);
