// Reads a calculation file line by line and matches each line against the form of its key, the
// way the C library's scanf matches "key=%d", "key=%lf", "key=%hd.%hd.%hd" and "key=%1023[^\n]".
// Every defect is raised as IO_Error with its code; the file readers catch it.
#pragma once

#include "calendar/calc_date.h"
#include "files/io_error.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class KbxReader {
public:
    // The summary file is read through a line buffer of this size, the simple and days files
    // through the small one. A line keeps at most size - 1 bytes; the rest becomes the next line.
    static constexpr std::size_t summary_buffer = 1224;
    static constexpr std::size_t small_buffer = 200;
    // The longest text a text line yields, in bytes of UTF-8.
    static constexpr std::size_t max_text_bytes = 1023;

    // Whether a date line may hold 0.0.0, which stands for no date.
    enum class DateRule { Required, MayBeNone };

    KbxReader(std::FILE* file, std::size_t buffer_size) : file_(file), line_(buffer_size), block_(block_size) {}

    // Line 1: "ver=" (or the key given) and a number (else WrongFormat), and the number must be 1
    // (else WrongVersion). A UTF-8 byte-order mark in front of it is passed over.
    void read_version(std::string_view key = "ver");
    // Line 2 must be exactly this identification line and its line feed (else WrongCalcId).
    void read_id(std::string_view id_line);

    std::int32_t read_int(std::string_view key);
    // True only for the number 1; any other number is false.
    bool read_flag(std::string_view key);
    double read_real(std::string_view key);
    // Day, month and year as the calendar allows them (day 1-31, month 1-12, year 1-9999), or
    // 0.0.0 where the rule lets a date be absent; anything else is WrongFormat.
    CalcDate read_date(std::string_view key, DateRule rule);
    // The rest of the line after "key=", at most max_text_bytes of it. An empty text when the
    // line has another key or nothing after the equals sign; WrongFormat only when the line ends
    // before its value could start.
    std::wstring read_text(std::string_view key);
    // Reads a line that is not looked at.
    void skip_line() { next_line(); }
    // The lines after those of the kind's fixed order, which a reader that does not know them
    // never reads: one at a time, its key and its text (at most max_text_bytes of UTF-8), whatever
    // the line's length; a line without an equals sign is all key. False at the end of the file.
    bool read_extra_line(std::string& key, std::wstring& text);

private:
    // Reads the next line into line_. At the end of the file nothing new is read and the last
    // line stays, so it is matched again (and fails for every number).
    void next_line();
    // Reads the next block of the file; false at its end.
    bool refill();

    // The file is read a block at a time and its lines are cut out of the block, a run of bytes
    // at once; a character-at-a-time read cost more than everything else the reader does.
    static constexpr std::size_t block_size = 64 * 1024;

    std::FILE* file_;
    std::vector<char> line_; // the current line, ended by a NUL: at most buffer_size - 1 bytes
    std::vector<char> block_;
    std::size_t block_at_ = 0;  // the next byte of block_ to read
    std::size_t block_end_ = 0; // the end of what block_ holds
};
