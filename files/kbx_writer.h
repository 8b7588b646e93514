// Builds the lines of a calculation file in the forms its reader takes back: "%d" integers and
// flags, "%f" reals (six decimals and a full stop whatever the regional settings), "%d.%d.%d"
// dates and UTF-8 texts, each line ended by one line feed.
#pragma once

#include "calendar/calc_date.h"
#include "files/io_error.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class KbxWriter {
public:
    // The reader's line buffer for this kind of file: no line is written longer than it holds.
    explicit KbxWriter(std::size_t buffer_size) : buffer_size_(buffer_size) {}

    // A line as it stands (the version and identification lines), without its line feed.
    void put_line(std::string_view line);
    void put_int(std::string_view key, std::int32_t value);
    void put_flag(std::string_view key, bool value) { put_int(key, value ? 1 : 0); }
    // "%f". A value so large that its "%f" line would not fit the reader's buffer is written in
    // exponent form, which reads back the same.
    void put_real(std::string_view key, double value);
    void put_date(std::string_view key, const CalcDate& date);
    // The text in UTF-8, kept to the 1023 bytes the reader takes (cut between characters); a
    // carriage return, line feed or NUL inside it, which would end the line early, becomes a space.
    void put_text(std::string_view key, std::wstring_view text);

    const std::string& content() const { return content_; }
    // Replaces the file at `path` with the lines written (see replace_file).
    IO_Error::ErrorCode save(const std::wstring& path) const;

private:
    void put(std::string_view key, std::string_view value);

    std::size_t buffer_size_;
    std::string content_;
};
