#include "platform/commctrl/text_widths.h"

#include <QFontMetrics>

#include <cmath>

namespace platform::commctrl {

namespace {

int in_64ths(qreal pixels) { return static_cast<int>(std::lround(pixels * 64)); }

bool is_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

TextWidths::TextWidths(const QFont& font)
    : font_(font), metrics_(font), kernings_(static_cast<std::size_t>(kDense) * kDense, kUnknown) {
    advances_.fill(kUnknown);
}

int TextWidths::advance(char16_t c) {
    return c < kDense && advances_[c] != kUnknown ? advances_[c] : learn_advance(c);
}

int TextWidths::learn_advance(char16_t c) {
    int& known = c < kDense ? advances_[c] : other_advances_.try_emplace(c, kUnknown).first->second;
    if (known == kUnknown) known = in_64ths(metrics_.horizontalAdvance(QChar(c)));
    return known;
}

int TextWidths::kerning(char16_t left, char16_t right) {
    if (left < kDense && right < kDense) {
        const int known = kernings_[static_cast<std::size_t>(left) * kDense + right];
        if (known != kUnknown) return known;
    }
    return learn_kerning(left, right);
}

int TextWidths::learn_kerning(char16_t left, char16_t right) {
    int& known = left < kDense && right < kDense
                     ? kernings_[static_cast<std::size_t>(left) * kDense + right]
                     : other_kernings_.try_emplace((std::uint32_t{left} << 16) | right, kUnknown).first->second;
    if (known == kUnknown) {
        const QChar pair[] = {QChar(left), QChar(right)};
        known = in_64ths(metrics_.horizontalAdvance(QString(pair, 2))) - advance(left) - advance(right);
    }
    return known;
}

int TextWidths::sum_of(const QString& text) {
    const auto* chars = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    int sum = 0;
    for (qsizetype i = 0; i < size; ++i) {
        // A character outside the basic plane has no advance of its own half: such a text is
        // laid out whole.
        if (is_surrogate(chars[i])) return in_64ths(metrics_.horizontalAdvance(text));
        sum += advance(chars[i]);
        if (i + 1 < size && !is_surrogate(chars[i + 1])) sum += kerning(chars[i], chars[i + 1]);
    }
    return sum;
}

int TextWidths::pixels(const QString& text) const { return QFontMetrics(font_).horizontalAdvance(text); }

}  // namespace platform::commctrl
