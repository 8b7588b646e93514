// "STATIC": text labels (left, centred, right, with the platform's word wrap) and icons.
#include "platform/controls/control_common.h"

#include "platform/resources/icons.h"
#include "platform/window/window_system.h"

#include <QLabel>

namespace platform::controls {

namespace {

// Icons on the handheld are drawn at their standard size.
constexpr int kIconSize = 32;

class StaticLabel final : public QLabel {
public:
    StaticLabel(HWND hwnd, const CREATESTRUCTW& create, QWidget* parent)
        : QLabel(parent), hwnd_(hwnd), style_(static_cast<DWORD>(create.style)) {
        setTextFormat(Qt::PlainText);
        setFocusPolicy(Qt::NoFocus);
        if (is_icon()) {
            // An icon label's text names the icon resource.
            if (create.lpszName && (IS_INTRESOURCE(create.lpszName) || *create.lpszName))
                set_icon(LoadIconW(create.hInstance, create.lpszName), false);
            return;
        }
        const bool wraps = (style_ & SS_TYPEMASK) <= SS_RIGHT;
        setWordWrap(wraps);
        Qt::Alignment align = Qt::AlignLeft;
        if ((style_ & SS_TYPEMASK) == SS_CENTER)
            align = Qt::AlignHCenter;
        else if ((style_ & SS_TYPEMASK) == SS_RIGHT)
            align = Qt::AlignRight;
        setAlignment(align | ((style_ & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop));
        set_caption(to_qstring(create.lpszName));
    }

    bool is_icon() const { return (style_ & SS_TYPEMASK) == SS_ICON; }

    void set_caption(const QString& caption) {
        caption_ = caption;
        setText((style_ & SS_NOPREFIX) ? caption : shown_caption(caption));
    }
    const QString& caption() const { return caption_; }

    // The window is sized only once it exists (the label is made before its window record).
    HICON set_icon(HICON icon, bool resize_window = true) {
        const HICON previous = icon_;
        icon_ = icon;
        const QIcon image = icon_image(icon);
        if (image.isNull()) {
            setPixmap(QPixmap());
            return previous;
        }
        const QSize size = image.actualSize(QSize(kIconSize, kIconSize));
        setPixmap(image.pixmap(size));
        // An icon label takes the size of its icon, whatever size it was made with.
        if (resize_window)
            SetWindowPos(hwnd_, nullptr, 0, 0, size.width(), size.height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return previous;
    }
    HICON icon() const { return icon_; }

private:
    HWND hwnd_;
    DWORD style_;
    QString caption_;
    HICON icon_ = nullptr;
};

LRESULT static_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* label = dynamic_cast<StaticLabel*>(platform::window::widget_of(hwnd));
    if (!label)
        return DefWindowProcW(hwnd, msg, wp, lp);
    LRESULT result = 0;
    if (handle_font_message(label, msg, wp, lp, &result))
        return result;
    switch (msg) {
    case WM_CREATE:
        // The icon was loaded before the window existed; give the window the icon's size now.
        if (label->is_icon() && label->icon())
            label->set_icon(label->icon());
        return 0;
    case WM_SETTEXT:
        if (label->is_icon())
            label->set_icon(LoadIconW(reinterpret_cast<HINSTANCE>(GetWindowLongW(hwnd, GWL_HINSTANCE)),
                                      reinterpret_cast<LPCWSTR>(lp)));
        else
            label->set_caption(to_qstring(reinterpret_cast<LPCWSTR>(lp)));
        return TRUE;
    case WM_GETTEXT:
        return copy_text(label->caption(), wp, lp);
    case WM_GETTEXTLENGTH:
        return text_length(label->caption());
    case STM_SETICON:
        return reinterpret_cast<LRESULT>(label->set_icon(reinterpret_cast<HICON>(wp)));
    case STM_GETICON:
        return reinterpret_cast<LRESULT>(label->icon());
    case STM_SETIMAGE:
        return wp == IMAGE_ICON ? reinterpret_cast<LRESULT>(label->set_icon(reinterpret_cast<HICON>(lp))) : 0;
    case STM_GETIMAGE:
        return wp == IMAGE_ICON ? reinterpret_cast<LRESULT>(label->icon()) : 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    default:
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

}  // namespace

void register_static_class() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = static_proc;
    wc.lpszClassName = L"Static";
    platform::window::register_control_class(wc, [](HWND hwnd, const CREATESTRUCTW& create, QWidget* parent) -> QWidget* {
        return new StaticLabel(hwnd, create, parent);
    });
}

}  // namespace platform::controls
