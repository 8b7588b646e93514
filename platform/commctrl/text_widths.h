// Widths of many texts in one font, as a list view compares them to fit a column to its cells,
// without laying out every text: each character's advance and each pair of neighbours' kerning
// are looked up once, and a text's width is their sum. Only the text found widest need be laid
// out for its width in pixels.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform::commctrl {

class TextWidths {
public:
    explicit TextWidths(const QFont& font);
    // The text's width in 64ths of a pixel, the unit the font engine adds advances up in.
    int sum_of(const QString& text);
    // The text's advance in whole pixels, as QFontMetrics gives it.
    int pixels(const QString& text) const;

private:
    int advance(char16_t c);
    int kerning(char16_t left, char16_t right);
    // Worked out the first time a character or pair is met.
    int learn_advance(char16_t c);
    int learn_kerning(char16_t left, char16_t right);

    static constexpr int kUnknown = INT32_MIN;
    static constexpr char16_t kDense = 128;  // characters below it are looked up in arrays
    QFont font_;
    QFontMetricsF metrics_;
    std::array<int, kDense> advances_;
    std::vector<int> kernings_;  // kDense rows of kDense
    std::unordered_map<char16_t, int> other_advances_;
    std::unordered_map<std::uint32_t, int> other_kernings_;
};

}  // namespace platform::commctrl
