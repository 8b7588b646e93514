#include "platform/controls/control_common.h"

#include "platform/window/window_system.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <type_traits>

namespace platform::controls {

namespace {
constexpr const char* kFontProperty = "tallimo_hfont";
}

QString to_qstring(LPCWSTR text) {
    if (!text)
        return QString();
    const std::size_t length = std::wcslen(text);
    // Text of the basic plane, nearly all the program shows, is copied unit by unit: a list of
    // thousands of rows passes through here. Anything else goes through Qt's full conversion.
    QString converted(static_cast<qsizetype>(length), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(converted.data());
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<std::make_unsigned_t<wchar_t>>(text[i]);
        if (c > 0xFFFF || (c >= 0xD800 && c <= 0xDFFF))
            return QString::fromWCharArray(text, static_cast<qsizetype>(length));
        out[i] = static_cast<char16_t>(c);
    }
    return converted;
}

std::wstring to_wide(const QString& text) {
    return text.toStdWString();
}

int wide_position(const QString& text, int utf16_position) {
    utf16_position = std::clamp(utf16_position, 0, static_cast<int>(text.size()));
    int wide = 0;
    for (int i = 0; i < utf16_position; ++i) {
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()))
            ++wide;
    }
    return wide;
}

int utf16_position(const QString& text, int wide_position) {
    int i = 0;
    for (int wide = 0; wide < wide_position && i < text.size(); ++wide)
        i += (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
    return i;
}

LRESULT copy_text(const QString& text, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<wchar_t*>(buffer);
    if (!out || size == 0)
        return 0;
    const std::wstring wide = to_wide(text);
    const std::size_t n = std::min<std::size_t>(wide.size(), size - 1);
    std::wmemcpy(out, wide.data(), n);
    out[n] = L'\0';
    return static_cast<LRESULT>(n);
}

LRESULT text_length(const QString& text) {
    return static_cast<LRESULT>(to_wide(text).size());
}

QString shown_caption(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&') {
            if (i + 1 < caption.size() && caption.at(i + 1) == u'&') {
                shown += u'&';
                ++i;
            }
            continue;
        }
        shown += caption.at(i);
    }
    return shown;
}

QString button_caption(const QString& caption) {
    return shown_caption(caption).replace(u'&', QStringLiteral("&&"));
}

bool handle_font_message(QWidget* widget, UINT msg, WPARAM wp, LPARAM, LRESULT* result) {
    if (msg == WM_SETFONT) {
        auto font = reinterpret_cast<HFONT>(wp);
        widget->setProperty(kFontProperty, QVariant::fromValue(reinterpret_cast<quintptr>(font)));
        widget->setFont(platform::gdi::to_qfont(font));
        *result = 0;
        return true;
    }
    if (msg == WM_GETFONT) {
        *result = reinterpret_cast<LRESULT>(font_of(widget));
        return true;
    }
    return false;
}

HFONT font_of(QWidget* widget) {
    return reinterpret_cast<HFONT>(widget->property(kFontProperty).value<quintptr>());
}

DWORD style_of(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
}

}  // namespace platform::controls

namespace platform::window {

void register_control_classes() {
    controls::register_static_class();
    controls::register_button_class();
    controls::register_edit_class();
    controls::register_combo_box_class();
}

}  // namespace platform::window
