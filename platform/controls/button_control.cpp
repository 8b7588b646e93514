// "BUTTON": push and default buttons, check boxes, radio buttons (automatic ones keep their group
// to one checked button) and group boxes.
#include "platform/controls/control_common.h"

#include "platform/window/accessible_scale.h"
#include "platform/window/window_system.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace platform::controls {

namespace {

// What every kind of button keeps, whatever Qt widget shows it.
class ButtonState {
public:
    virtual ~ButtonState() = default;

    QString caption;
    LRESULT check = BST_UNCHECKED;

    virtual void show_caption() = 0;
    virtual void show_check() {}
    virtual void show_default(bool) {}
    virtual QAbstractButton* button() { return nullptr; }
};

void clicked(HWND hwnd);

// Qt would toggle check boxes and radio buttons by itself; here the button's procedure decides,
// so the state changes only through BM_SETCHECK.
template <class QtButton>
class CheckableButton : public QtButton, public ButtonState {
public:
    explicit CheckableButton(QWidget* parent) : QtButton(parent) {}
    void show_caption() override { QtButton::setText(button_caption(caption)); }
    QAbstractButton* button() override { return this; }

protected:
    void nextCheckState() override {}
    // The whole button takes the tap, not only its mark and text.
    bool hitButton(const QPoint& position) const override { return QtButton::rect().contains(position); }
};

class PushButton final : public QPushButton, public ButtonState {
public:
    explicit PushButton(QWidget* parent) : QPushButton(parent) { setAutoDefault(false); }
    void show_caption() override { setText(button_caption(caption)); }
    void show_default(bool is_default) override { setDefault(is_default); }
    QAbstractButton* button() override { return this; }

protected:
    // The button with the focus shows a dotted frame inside its edge, as on the handheld: the
    // style's own mark is the faint outline the default button has anyway.
    void paintEvent(QPaintEvent* event) override {
        QPushButton::paintEvent(event);
        if (!hasFocus()) return;
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(kFocusInset, kFocusInset, -kFocusInset - 1, -kFocusInset - 1));
    }

private:
    static constexpr int kFocusInset = 3;
};

class CheckBox final : public CheckableButton<QCheckBox> {
public:
    using CheckableButton::CheckableButton;
    void show_check() override {
        if (check == BST_INDETERMINATE)
            setTristate(true);
        setCheckState(check == BST_CHECKED ? Qt::Checked : check == BST_INDETERMINATE ? Qt::PartiallyChecked : Qt::Unchecked);
    }
};

class RadioButton final : public CheckableButton<QRadioButton> {
public:
    explicit RadioButton(QWidget* parent) : CheckableButton(parent) { setAutoExclusive(false); }
    void show_check() override { setChecked(check == BST_CHECKED); }
};

// Qt calls a radio button that is not exclusive by itself a check box; screen readers are told
// it is a radio button, checked or not, which a press chooses.
class RadioAccessible final : public QAccessibleWidget {
public:
    explicit RadioAccessible(RadioButton* radio) : QAccessibleWidget(radio, QAccessible::RadioButton), radio_(radio) {}
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !radio_->accessibleName().isEmpty()) return QAccessibleWidget::text(t);
        QString shown = radio_->text();
        // The mnemonic marks: "&&" is a shown ampersand, a lone "&" underlines the next letter.
        shown.replace("&&", QChar(0xFFFF)).remove('&').replace(QChar(0xFFFF), "&");
        return shown;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = radio_->isChecked();
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction()) radio_->click();
    }

private:
    RadioButton* radio_;
};


// A group box draws as on the handheld: a thin frame whose top line runs through the caption.
class GroupBox final : public QWidget, public ButtonState {
public:
    explicit GroupBox(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }
    // A screen reader calls the group by its caption.
    void show_caption() override {
        setAccessibleName(shown_caption(caption));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const int top = metrics.height() / 2;
        const QString title = shown_caption(caption);
        const int title_left = 6;
        const int title_width = title.isEmpty() ? 0 : metrics.horizontalAdvance(title) + 4;
        painter.setPen(palette().color(QPalette::Mid));
        const QRect frame = rect().adjusted(0, top, -1, -1);
        painter.drawLine(frame.topLeft(), QPoint(std::min(frame.left() + title_left, frame.right()), frame.top()));
        painter.drawLine(QPoint(std::min(frame.left() + title_left + title_width, frame.right()), frame.top()), frame.topRight());
        painter.drawLine(frame.topRight(), frame.bottomRight());
        painter.drawLine(frame.bottomRight(), frame.bottomLeft());
        painter.drawLine(frame.bottomLeft(), frame.topLeft());
        if (!title.isEmpty()) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(QRect(title_left + 2, 0, title_width, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, title);
        }
    }
};

// Buttons as a screen reader hears them: a radio button as a radio button, a group box as the
// grouping of the buttons in it.
QAccessibleInterface* radio_accessible(const QString&, QObject* object) {
    if (auto* radio = dynamic_cast<RadioButton*>(object)) return new RadioAccessible(radio);
    if (auto* group = dynamic_cast<GroupBox*>(object)) return new QAccessibleWidget(group, QAccessible::Grouping);
    return nullptr;
}

enum class Family { push, check, radio, group };

Family family_of(DWORD style) {
    switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return Family::check;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return Family::radio;
    case BS_GROUPBOX:
        return Family::group;
    default:
        return Family::push;
    }
}

// Check boxes and radio buttons keep a check state; push buttons and group boxes have none.
bool keeps_check(DWORD style) {
    const Family family = family_of(style);
    return family == Family::check || family == Family::radio;
}

QWidget* make_button(HWND hwnd, const CREATESTRUCTW& create, QWidget* parent) {
    const auto style = static_cast<DWORD>(create.style);
    QWidget* widget = nullptr;
    ButtonState* state = nullptr;
    switch (family_of(style)) {
    case Family::check: {
        auto* box = new CheckBox(parent);
        widget = box;
        state = box;
        break;
    }
    case Family::radio: {
        auto* radio = new RadioButton(parent);
        widget = radio;
        state = radio;
        break;
    }
    case Family::group: {
        auto* group = new GroupBox(parent);
        widget = group;
        state = group;
        break;
    }
    case Family::push: {
        auto* push = new PushButton(parent);
        push->show_default((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        widget = push;
        state = push;
        break;
    }
    }
    if (style & BS_LEFTTEXT)
        widget->setLayoutDirection(Qt::RightToLeft);
    state->caption = to_qstring(create.lpszName);
    state->show_caption();
    if (QAbstractButton* button = state->button())
        QObject::connect(button, &QAbstractButton::clicked, button, [hwnd] { clicked(hwnd); });
    return widget;
}

ButtonState* state_of(HWND hwnd) {
    return dynamic_cast<ButtonState*>(platform::window::widget_of(hwnd));
}

// An automatic radio button that becomes checked clears the others of its group: the siblings
// from the nearest one at or before it with WS_GROUP up to the next one with WS_GROUP.
void clear_rest_of_group(HWND button) {
    HWND first = button;
    while (!(style_of(first) & WS_GROUP)) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        if (!previous)
            break;
        first = previous;
    }
    for (HWND sibling = first; sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (sibling != first && (style_of(sibling) & WS_GROUP))
            break;
        if (sibling != button && (SendMessageW(sibling, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            SendMessageW(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// A click: automatic buttons change their state first, then the parent hears BN_CLICKED.
void clicked(HWND hwnd) {
    ButtonState* state = state_of(hwnd);
    if (!state)
        return;
    switch (style_of(hwnd) & BS_TYPEMASK) {
    case BS_AUTOCHECKBOX:
        SendMessageW(hwnd, BM_SETCHECK, state->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    case BS_AUTO3STATE:
        SendMessageW(hwnd, BM_SETCHECK, (state->check + 1) % 3, 0);
        break;
    case BS_AUTORADIOBUTTON:
        SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0);
        clear_rest_of_group(hwnd);
        break;
    default:
        break;
    }
    platform::window::notify_parent_command(hwnd, BN_CLICKED);
}

LRESULT dialog_code(DWORD style) {
    switch (family_of(style)) {
    case Family::push:
        return DLGC_BUTTON | ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case Family::radio:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case Family::check:
        return DLGC_BUTTON;
    case Family::group:
        return DLGC_STATIC;
    }
    return 0;
}

LRESULT button_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    ButtonState* state = state_of(hwnd);
    if (!state)
        return DefWindowProcW(hwnd, msg, wp, lp);
    auto* widget = dynamic_cast<QWidget*>(state);
    LRESULT result = 0;
    if (handle_font_message(widget, msg, wp, lp, &result))
        return result;
    const DWORD style = style_of(hwnd);
    switch (msg) {
    case WM_SETTEXT:
        state->caption = to_qstring(reinterpret_cast<LPCWSTR>(lp));
        state->show_caption();
        return TRUE;
    case WM_GETTEXT:
        return copy_text(state->caption, wp, lp);
    case WM_GETTEXTLENGTH:
        return text_length(state->caption);
    case BM_GETCHECK:
        return keeps_check(style) ? state->check : BST_UNCHECKED;
    case BM_SETCHECK:
        if (keeps_check(style)) {
            const bool three_state = (style & BS_TYPEMASK) == BS_3STATE || (style & BS_TYPEMASK) == BS_AUTO3STATE;
            state->check = wp == BST_INDETERMINATE && three_state ? BST_INDETERMINATE : wp ? BST_CHECKED : BST_UNCHECKED;
            state->show_check();
        }
        return 0;
    case BM_GETSTATE: {
        LRESULT answer = state->check;
        if (QAbstractButton* button = state->button(); button && button->isDown())
            answer |= BST_PUSHED;
        if (widget->hasFocus())
            answer |= BST_FOCUS;
        return answer;
    }
    case BM_SETSTATE:
        if (QAbstractButton* button = state->button())
            button->setDown(wp != 0);
        return 0;
    case BM_SETSTYLE:
        SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG_PTR>((style & 0xFFFF0000u) | LOWORD(wp)));
        state->show_default((wp & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        if (LOWORD(lp))
            widget->update();
        return 0;
    case BM_CLICK:
        if (QAbstractButton* button = state->button(); button && IsWindowEnabled(hwnd))
            button->click();
        return 0;
    case WM_GETDLGCODE:
        return dialog_code(style);
    default:
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

}  // namespace

void register_button_class() {
    static const bool readable = (platform::window::install_accessible_factory(radio_accessible), true);
    (void)readable;
    WNDCLASSW wc{};
    wc.lpfnWndProc = button_proc;
    wc.lpszClassName = L"Button";
    platform::window::register_control_class(wc, make_button);
}

}  // namespace platform::controls
