#include "files/kbx_writer.h"

#include "files/atomic_file.h"
#include "files/kbx_reader.h"
#include "platform/base/text_convert.h"

#include <charconv>

void KbxWriter::put_line(std::string_view line)
{
    content_.append(line);
    content_.push_back('\n');
}

void KbxWriter::put(std::string_view key, std::string_view value)
{
    content_.append(key);
    content_.push_back('=');
    content_.append(value);
    content_.push_back('\n');
}

void KbxWriter::put_int(std::string_view key, std::int32_t value) { put(key, std::to_string(value)); }

void KbxWriter::put_real(std::string_view key, double value)
{
    // Six decimals, the form of the format's reals; a value they do not hold (a daily rate of 13/300 %)
    // is written with every digit it needs, so that it reads back as the very same number. The
    // largest double takes 309 digits before the point.
    char digits[400];
    auto written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
    double read_back = 0.0;
    std::from_chars(digits, written.ptr, read_back);
    if (read_back != value) written = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    const std::size_t line_length = key.size() + 1 + std::size_t(written.ptr - digits) + 1;
    if (line_length > buffer_size_ - 1) written = std::to_chars(digits, digits + sizeof digits, value);
    put(key, std::string_view(digits, std::size_t(written.ptr - digits)));
}

void KbxWriter::put_date(std::string_view key, const CalcDate& date)
{
    put(key, std::to_string(date.day) + "." + std::to_string(date.month) + "." + std::to_string(date.year));
}

void KbxWriter::put_text(std::string_view key, std::wstring_view text)
{
    std::wstring one_line(text);
    for (wchar_t& c : one_line)
        if (c == L'\r' || c == L'\n' || c == L'\0') c = L' ';
    std::string bytes = to_utf8(one_line);
    if (bytes.size() > KbxReader::max_text_bytes) {
        std::size_t cut = KbxReader::max_text_bytes;
        // Back up over continuation bytes so the cut falls before a whole character.
        while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80) --cut;
        bytes.resize(cut);
    }
    put(key, bytes);
}

IO_Error::ErrorCode KbxWriter::save(const std::wstring& path) const { return replace_file(path, content_); }
