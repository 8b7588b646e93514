#include "platform/controls/control_common.h"

#include "platform/window/window_system.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cstring>

namespace platform::controls {

namespace {
constexpr const char* kFontProperty = "tallimo_hfont";
}

QString to_qstring(LPCWSTR text) {
    return text ? QString::fromWCharArray(text) : QString();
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
