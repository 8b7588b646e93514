// "EDIT": single-line fields, also read-only ones, with a text limit for what the user enters,
// the selection messages, and the change and focus notifications.
#include "platform/controls/control_common.h"

#include "platform/window/window_system.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>

#include <algorithm>

namespace platform::controls {

namespace {

constexpr int kDefaultLimit = 32767;
constexpr int kLargestLimit = 0x7FFFFFFE;

// The limit holds back only what the user types or pastes, and what EM_REPLACESEL inserts:
// text set with WM_SETTEXT may be longer, and can then be shortened freely. Of an insertion that
// does not fit, the part that fits is kept.
class LimitValidator final : public QValidator {
public:
    // `before` is the text as it was before the change being checked.
    LimitValidator(QObject* parent, const int* limit, const QString* before, const bool* program_writing)
        : QValidator(parent), limit_(limit), before_(before), program_writing_(program_writing) {}

    State validate(QString& input, int& position) const override {
        if (*program_writing_)
            return Acceptable;
        const int before = static_cast<int>(before_->size());
        const int allowed = std::max(*limit_, before);
        if (input.size() > allowed && input.size() > before) {
            const int excess = static_cast<int>(input.size()) - allowed;
            const int from = std::max(0, position - excess);
            input.remove(from, position - from);
            position = from;
        }
        return Acceptable;
    }

private:
    const int* limit_;
    const QString* before_;
    const bool* program_writing_;
};

class EditBox final : public QLineEdit {
public:
    EditBox(HWND hwnd, const CREATESTRUCTW& create, QWidget* parent) : QLineEdit(parent), hwnd_(hwnd) {
        const auto style = static_cast<DWORD>(create.style);
        if (style & ES_CENTER)
            setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        else if (style & ES_RIGHT)
            setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setFrame((style & WS_BORDER) || (create.dwExStyle & WS_EX_CLIENTEDGE));
        show_read_only(style & ES_READONLY);
        setText(to_qstring(create.lpszName));
        shown_ = text();
        setValidator(new LimitValidator(this, &limit_, &shown_, &program_writing_));
        connect(this, &QLineEdit::textEdited, this, [this] { changed(); });
    }

    int limit() const { return limit_; }
    void set_limit(WPARAM limit) {
        limit_ = limit == 0 ? kLargestLimit : static_cast<int>(std::min<WPARAM>(limit, kLargestLimit));
    }

    // As on the handheld, the caret of a field the program has written to stands at its start.
    void set_text_by_program(const QString& text) {
        program_writing_ = true;
        setText(text);
        setCursorPosition(0);
        program_writing_ = false;
        shown_ = text;
        notify_change();
    }

    void show_read_only(bool read_only) {
        setReadOnly(read_only);
        // A read-only field has the dialog's colour behind its text, as on the handheld.
        QPalette colours = QApplication::palette(this);
        if (read_only)
            colours.setColor(QPalette::Base, colours.color(QPalette::Window));
        setPalette(colours);
    }

private:
    // Qt reports an edit even when the limit took the whole insertion back; the parent hears
    // only of real changes.
    void changed() {
        if (text() == shown_)
            return;
        shown_ = text();
        notify_change();
    }

    void notify_change() {
        QPointer<EditBox> alive(this);
        platform::window::notify_parent_command(hwnd_, EN_UPDATE);
        if (alive)
            platform::window::notify_parent_command(hwnd_, EN_CHANGE);
    }

    HWND hwnd_;
    int limit_ = kDefaultLimit;
    QString shown_;  // the text the parent last heard of
    bool program_writing_ = false;
};

LRESULT get_selection(EditBox* edit, WPARAM wp, LPARAM lp) {
    const QString text = edit->text();
    int start = edit->cursorPosition();
    int end = start;
    if (edit->hasSelectedText()) {
        start = edit->selectionStart();
        end = start + edit->selectionLength();
    }
    const auto wide_start = static_cast<DWORD>(wide_position(text, start));
    const auto wide_end = static_cast<DWORD>(wide_position(text, end));
    if (auto* out = reinterpret_cast<DWORD*>(wp))
        *out = wide_start;
    if (auto* out = reinterpret_cast<DWORD*>(lp))
        *out = wide_end;
    return MAKELONG(static_cast<WORD>(std::min<DWORD>(wide_start, 0xFFFF)), static_cast<WORD>(std::min<DWORD>(wide_end, 0xFFFF)));
}

// Start -1 removes the selection; start 0 with end -1 selects everything; the caret goes to
// the end given, and positions beyond the text mean its end.
void set_selection(EditBox* edit, WPARAM wp, LPARAM lp) {
    const QString text = edit->text();
    const auto start = static_cast<int>(static_cast<LONG>(wp));
    const auto end = static_cast<int>(static_cast<LONG>(lp));
    if (start == -1) {
        edit->deselect();
        return;
    }
    const int length = static_cast<int>(text.size());
    const int from = start < 0 ? length : utf16_position(text, start);
    const int to = end < 0 ? length : utf16_position(text, end);
    edit->setSelection(from, to - from);
}

LRESULT edit_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* edit = dynamic_cast<EditBox*>(platform::window::widget_of(hwnd));
    if (!edit)
        return DefWindowProcW(hwnd, msg, wp, lp);
    LRESULT result = 0;
    if (handle_font_message(edit, msg, wp, lp, &result))
        return result;
    switch (msg) {
    case WM_SETTEXT:
        edit->set_text_by_program(to_qstring(reinterpret_cast<LPCWSTR>(lp)));
        return TRUE;
    case WM_GETTEXT:
        return copy_text(edit->text(), wp, lp);
    case WM_GETTEXTLENGTH:
        return text_length(edit->text());
    case EM_GETSEL:
        return get_selection(edit, wp, lp);
    case EM_SETSEL:
        set_selection(edit, wp, lp);
        return 0;
    case EM_REPLACESEL:
        edit->insert(to_qstring(reinterpret_cast<LPCWSTR>(lp)));
        return 0;
    case EM_LIMITTEXT:
        edit->set_limit(wp);
        return 0;
    case EM_GETLIMITTEXT:
        return edit->limit();
    case EM_SETREADONLY: {
        const DWORD style = style_of(hwnd);
        SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG_PTR>(wp ? style | ES_READONLY : style & ~ES_READONLY));
        edit->show_read_only(wp != 0);
        return TRUE;
    }
    case WM_SETFOCUS:
        result = DefWindowProcW(hwnd, msg, wp, lp);
        platform::window::notify_parent_command(hwnd, EN_SETFOCUS);
        return result;
    case WM_KILLFOCUS:
        result = DefWindowProcW(hwnd, msg, wp, lp);
        platform::window::notify_parent_command(hwnd, EN_KILLFOCUS);
        return result;
    case WM_KEYDOWN:
        if ((wp == VK_UP || wp == VK_DOWN || wp == VK_F4 || wp == VK_RETURN || wp == VK_ESCAPE) &&
            combo_edit_key(GetParent(hwnd), wp))
            return 0;
        return DefWindowProcW(hwnd, msg, wp, lp);
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (combo_dropped(GetParent(hwnd)) ? DLGC_WANTALLKEYS : 0);
    default:
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

}  // namespace

void register_edit_class() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = edit_proc;
    wc.lpszClassName = L"Edit";
    platform::window::register_control_class(wc, [](HWND hwnd, const CREATESTRUCTW& create, QWidget* parent) -> QWidget* {
        return new EditBox(hwnd, create, parent);
    });
}

}  // namespace platform::controls
