#include "platform/commctrl/widest_text.h"

#include <QFontMetrics>

#include <cmath>

namespace platform::commctrl {

namespace {

int in_64ths(qreal pixels) { return static_cast<int>(std::lround(pixels * 64)); }

bool is_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

WidestText::WidestText(const QFont& font)
    : font_(font), metrics_(font), kernings_(static_cast<std::size_t>(kDense) * kDense, kUnknown) {
    advances_.fill(kUnknown);
}

int WidestText::advance(char16_t c) {
    int* known = c < kDense ? &advances_[c] : &other_advances_.try_emplace(c, kUnknown).first->second;
    if (*known == kUnknown) *known = in_64ths(metrics_.horizontalAdvance(QChar(c)));
    return *known;
}

int WidestText::kerning(char16_t left, char16_t right) {
    int* known = left < kDense && right < kDense
                     ? &kernings_[static_cast<std::size_t>(left) * kDense + right]
                     : &other_kernings_.try_emplace((std::uint32_t{left} << 16) | right, kUnknown).first->second;
    if (*known == kUnknown) {
        const QChar pair[] = {QChar(left), QChar(right)};
        *known = in_64ths(metrics_.horizontalAdvance(QString(pair, 2))) - advance(left) - advance(right);
    }
    return *known;
}

int WidestText::sum_of(const QString& text) {
    const auto* chars = reinterpret_cast<const char16_t*>(text.utf16());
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

void WidestText::add(const QString& text) {
    const int sum = sum_of(text);
    if (sum <= widest_sum_) return;
    widest_sum_ = sum;
    widest_ = text;
}

int WidestText::width() const { return widest_sum_ < 0 ? 0 : QFontMetrics(font_).horizontalAdvance(widest_); }

}  // namespace platform::commctrl
