// The widest of many texts in one font, as a list view needs it to fit a column to its cells,
// without laying out every text: each character's advance and each pair of neighbours' kerning
// are looked up once, a text's width is their sum, and only the text found widest is laid out.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform::commctrl {

class WidestText {
public:
    explicit WidestText(const QFont& font);
    void add(const QString& text);
    // The widest text's advance in whole pixels, as QFontMetrics gives it; 0 for no text.
    int width() const;

private:
    // Advances in 64ths of a pixel, the unit the font engine adds them up in.
    int advance(char16_t c);
    int kerning(char16_t left, char16_t right);
    int sum_of(const QString& text);

    static constexpr int kUnknown = INT32_MIN;
    static constexpr char16_t kDense = 128;  // characters below it are looked up in arrays
    QFont font_;
    QFontMetricsF metrics_;
    std::array<int, kDense> advances_;
    std::vector<int> kernings_;  // kDense rows of kDense
    std::unordered_map<char16_t, int> other_advances_;
    std::unordered_map<std::uint32_t, int> other_kernings_;
    QString widest_;
    int widest_sum_ = -1;
};

}  // namespace platform::commctrl
