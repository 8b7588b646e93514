// Reading the two data files beside the program line by line, the way the C library's line
// reads in text mode do: a line is handed out in pieces of a fixed most number of characters,
// each ending after its line feed when that fits; a carriage return right before a line feed is
// dropped, as text mode drops it. Only the piece being read is held in memory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class TextLines {
public:
    // Takes over an open file (closed on destruction); bytes are read as 8-bit characters.
    explicit TextLines(std::FILE* file);

    // When the file begins with the UTF-16 little-endian byte-order mark, skips it and reads the
    // rest as 16-bit units; otherwise the file stays 8-bit text from its first byte. Call before
    // the first piece.
    void detect_utf16_mark();

    // The next piece of at most max_chars characters, line feed included. A character beyond
    // ASCII becomes '\x80' (only ASCII is meaningful in these files); a NUL stays in the piece.
    // False when nothing was left to read, at the end of the file or on a read error.
    bool read_piece(std::size_t max_chars, std::string& piece);

    // The end of the file was met during the last read (a last line without its line feed).
    bool hit_end() const { return hit_end_; }
    // Reading stopped on an input error rather than the end of the file.
    bool failed() const { return failed_; }

private:
    // The next 16-bit unit or byte, or -1 at the end or on an error.
    int next_unit();
    int peek_unit();
    int next_byte();
    bool fill();

    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    bool utf16_ = false;
    bool hit_end_ = false;
    bool failed_ = false;
    int peeked_ = -2; // -2: nothing peeked, -1: the end
    std::vector<unsigned char> buffer_;
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
};
