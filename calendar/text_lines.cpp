#include "calendar/text_lines.h"

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr int kNothingPeeked = -2;

} // namespace

TextLines::TextLines(std::FILE* file) : file_(file), buffer_(kBufferSize) {}

bool TextLines::fill() {
    pos_ = 0;
    len_ = 0;
    if (!file_ || failed_)
        return false;
    len_ = std::fread(buffer_.data(), 1, buffer_.size(), file_.get());
    if (len_ == 0 && std::ferror(file_.get()))
        failed_ = true;
    return len_ != 0;
}

int TextLines::next_byte() {
    if (pos_ == len_ && !fill())
        return -1;
    return buffer_[pos_++];
}

void TextLines::detect_utf16_mark() {
    fill();
    if (len_ >= 2 && buffer_[0] == 0xFF && buffer_[1] == 0xFE) {
        utf16_ = true;
        pos_ = 2;
    }
}

int TextLines::next_unit() {
    if (peeked_ != kNothingPeeked) {
        const int unit = peeked_;
        peeked_ = kNothingPeeked;
        return unit;
    }
    const int low = next_byte();
    if (!utf16_ || low < 0)
        return low;
    // A lone byte at the end of a 16-bit file is not a character: the file ends before it.
    const int high = next_byte();
    return high < 0 ? -1 : (low | high << 8);
}

int TextLines::peek_unit() {
    if (peeked_ == kNothingPeeked)
        peeked_ = next_unit();
    return peeked_;
}

bool TextLines::read_piece(std::size_t max_chars, std::string& piece) {
    piece.clear();
    hit_end_ = false;
    while (piece.size() < max_chars) {
        int unit = next_unit();
        if (unit < 0) {
            hit_end_ = !failed_;
            break;
        }
        if (unit == '\r' && peek_unit() == '\n')
            unit = next_unit();
        piece.push_back(unit < 0x80 ? static_cast<char>(unit) : '\x80');
        if (unit == '\n')
            break;
    }
    // A piece cut short by an input error is not handed out: the caller reports the error.
    if (failed_)
        piece.clear();
    return !piece.empty();
}
