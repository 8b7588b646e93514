// "COMBOBOX": a drop-down list, or a drop-down with an edit part. The edit part is a real "Edit"
// window, the combo box's first child, so the program can subclass it; the combo box turns the
// edit's notifications into its own. The list drops inside the window it belongs to and never
// takes the focus, so dropping it does not move the focus away from the field.
#include "platform/controls/control_common.h"

#include "platform/window/accessible_scale.h"
#include "platform/window/window_system.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>
#include <cstring>

namespace platform::controls {

namespace {

constexpr UINT_PTR kEditPartId = 1001;
constexpr DWORD kKindMask = 0x3;  // CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST

class ComboBox final : public QWidget {
public:
    ComboBox(HWND hwnd, const CREATESTRUCTW& create, QWidget* parent)
        : QWidget(parent),
          hwnd_(hwnd),
          has_edit_((static_cast<DWORD>(create.style) & kKindMask) != CBS_DROPDOWNLIST),
          sorted_(static_cast<DWORD>(create.style) & CBS_SORT),
          requested_height_(create.cy) {
        setFocusPolicy(Qt::StrongFocus);
    }

    ~ComboBox() override { delete list_; }

    bool has_edit() const { return has_edit_; }
    HWND edit() const { return edit_; }

    // The edit part is made once the combo box's own window exists.
    void create_edit_part(HINSTANCE instance) {
        if (!has_edit_)
            return;
        edit_ = CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 1, 1, hwnd_,
                                reinterpret_cast<HMENU>(kEditPartId), instance, nullptr);
        if (QWidget* field = platform::window::widget_of(edit_)) {
            setFocusProxy(field);
            // Tab stops at the edit part in the combo box's place: Qt passes over a widget whose
            // focus goes to another, so the edit part takes the combo box's tab stop.
            if (GetWindowLongW(hwnd_, GWL_STYLE) & WS_TABSTOP)
                field->setFocusPolicy(static_cast<Qt::FocusPolicy>(field->focusPolicy() | Qt::TabFocus));
        }
        place_edit_part();
    }

    // The window is as high as its field; the height it was made with is the dropped list's.
    int field_height() const {
        QStyleOptionComboBox option = style_option();
        return style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(8, fontMetrics().height()), this).height();
    }

    void fit_height() {
        if (height() != field_height())
            SetWindowPos(hwnd_, nullptr, 0, 0, width(), field_height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        place_edit_part();
    }

    void place_edit_part() {
        if (!edit_)
            return;
        QStyleOptionComboBox option = style_option();
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        MoveWindow(edit_, field.x(), field.y(), field.width(), field.height(), TRUE);
    }

    // List contents.
    int count() const { return static_cast<int>(items_.size()); }
    const QString& item(int index) const { return items_[static_cast<std::size_t>(index)]; }
    bool valid(WPARAM index) const { return static_cast<LONG_PTR>(index) >= 0 && static_cast<LONG_PTR>(index) < count(); }

    int add(const QString& text) {
        auto where = items_.end();
        if (sorted_)
            where = std::upper_bound(items_.begin(), items_.end(), text, [](const QString& a, const QString& b) {
                return a.compare(b, Qt::CaseInsensitive) < 0;
            });
        return insert(static_cast<int>(where - items_.begin()), text);
    }

    int insert(int index, const QString& text) {
        items_.insert(items_.begin() + index, text);
        if (current_ >= index)
            ++current_;
        refresh_list();
        return index;
    }

    int remove(int index) {
        items_.erase(items_.begin() + index);
        if (current_ == index)
            current_ = -1;
        else if (current_ > index)
            --current_;
        refresh_list();
        update();
        return count();
    }

    void reset() {
        items_.clear();
        current_ = -1;
        refresh_list();
        show_current_in_field();
    }

    int current() const { return current_; }

    // The program's choice: nothing is sent to the parent.
    void select(int index) {
        current_ = index;
        refresh_list();
        show_current_in_field();
    }

    int find(WPARAM start, const QString& text, bool exact) const {
        const int n = count();
        const int first = valid(start) ? static_cast<int>(start) + 1 : 0;
        for (int k = 0; k < n; ++k) {
            const int i = (first + k) % n;
            const QString& candidate = items_[static_cast<std::size_t>(i)];
            if (exact ? candidate.compare(text, Qt::CaseInsensitive) == 0 : candidate.startsWith(text, Qt::CaseInsensitive))
                return i;
        }
        return -1;
    }

    QString text() const {
        if (has_edit_) {
            const auto length = SendMessageW(edit_, WM_GETTEXTLENGTH, 0, 0);
            std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
            SendMessageW(edit_, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
            return QString::fromWCharArray(buffer.c_str());
        }
        return current_ >= 0 ? item(current_) : QString();
    }

    // Writes into the edit part that the parent does not hear of as the user's editing.
    void write_field(const QString& text) {
        const std::wstring wide = to_wide(text);
        ++own_writes_;
        SendMessageW(edit_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        --own_writes_;
    }
    bool writing_field() const { return own_writes_ > 0; }

    // The user's choice of an item, from the list or with the arrow keys: the parent hears of
    // it before the field shows the item.
    void choose(int index) {
        QPointer<ComboBox> alive(this);
        current_ = index;
        refresh_list();
        platform::window::notify_parent_command(hwnd_, CBN_SELCHANGE);
        if (!alive)
            return;
        show_current_in_field();
        if (has_edit_ && hasFocus())
            SendMessageW(edit_, EM_SETSEL, 0, static_cast<LPARAM>(-1));
    }

    bool dropped() const { return dropped_; }

    void drop(bool show) {
        if (show == dropped_)
            return;
        if (show) {
            QPointer<ComboBox> alive(this);
            platform::window::notify_parent_command(hwnd_, CBN_DROPDOWN);
            if (!alive)
                return;
            open_list();
        } else {
            close_list();
            platform::window::notify_parent_command(hwnd_, CBN_CLOSEUP);
        }
    }

    // Closing without a word to the parent, when the window goes away.
    void close_list() {
        if (!dropped_)
            return;
        dropped_ = false;
        qApp->removeEventFilter(this);
        if (list_)
            list_->hide();
        update();
    }

    bool key(WPARAM virtual_key) {
        if (!isEnabled())
            return false;
        switch (virtual_key) {
        case VK_UP:
        case VK_DOWN: {
            // Alt with an arrow drops the list or closes it, as F4 does.
            if (QApplication::keyboardModifiers() & Qt::AltModifier) {
                drop(!dropped_);
                return true;
            }
            const int step = virtual_key == VK_UP ? -1 : 1;
            const int next = current_ < 0 ? 0 : std::clamp(current_ + step, 0, count() - 1);
            if (count() > 0 && next != current_)
                choose(next);
            return true;
        }
        case VK_F4:
            drop(!dropped_);
            return true;
        case VK_RETURN:
        case VK_ESCAPE:
            if (!dropped_)
                return false;
            drop(false);
            return true;
        default:
            return false;
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option = style_option();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        if (!has_edit_)
            painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return QWidget::mousePressEvent(event);
        QStyleOptionComboBox option = style_option();
        const auto part = style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, event->position().toPoint(), this);
        if (!has_edit_ || part == QStyle::SC_ComboBoxArrow)
            drop(!dropped_);
    }

    void resizeEvent(QResizeEvent*) override { place_edit_part(); }

    // While the list is down, a press anywhere else closes it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && dropped_ && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const bool on_list = list_ && (widget == list_ || list_->isAncestorOf(widget));
            if (!on_list && widget != this)
                drop(false);
        }
        return false;
    }

private:
    QStyleOptionComboBox style_option() const {
        QStyleOptionComboBox option;
        option.initFrom(this);
        option.editable = has_edit_;
        option.frame = true;
        option.subControls = QStyle::SC_All;
        if (!has_edit_ && current_ >= 0)
            option.currentText = item(current_);
        if (dropped_) {
            option.state |= QStyle::State_On;
            option.activeSubControls = QStyle::SC_ComboBoxArrow;
        }
        if (has_edit_ && edit_)
            if (QWidget* field = platform::window::widget_of(edit_); field && field->hasFocus())
                option.state |= QStyle::State_HasFocus;
        return option;
    }

    void show_current_in_field() {
        if (has_edit_)
            write_field(current_ >= 0 ? item(current_) : QString());
        update();
    }

    void refresh_list() {
        if (!list_ || !dropped_)
            return;
        list_->clear();
        for (const QString& text : items_)
            list_->addItem(text);
        list_->setCurrentRow(current_);
    }

    void open_list() {
        QWidget* top = window();
        if (!list_) {
            list_ = new QListWidget(top);
            list_->setObjectName(QStringLiteral("combo_list"));
            list_->setFocusPolicy(Qt::NoFocus);
            // A click on the list leaves the focus where it is: the walk for a widget to focus
            // stops at the list, whose stand-in is the combo box's field.
            list_->setFocusProxy(this);
            list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            QObject::connect(list_, &QListWidget::clicked, this, [this](const QModelIndex& index) {
                choose(index.row());
                drop(false);
            });
        }
        list_->setFont(font());
        list_->setAccessibleName(accessibleName());  // a screen reader calls the list by its field
        dropped_ = true;
        refresh_list();
        const int rows = std::max(1, count());
        const int row_height = std::max(list_->sizeHintForRow(0), fontMetrics().height());
        const int frame = 2 * list_->frameWidth();
        const int wanted = std::max(requested_height_ - height(), row_height + frame);
        int list_height = std::min(wanted, rows * row_height + frame);
        QPoint below = mapTo(top, QPoint(0, height()));
        if (below.y() + list_height > top->height()) {
            const QPoint above = mapTo(top, QPoint(0, 0));
            if (above.y() >= list_height)
                below.setY(above.y() - list_height);
            else
                list_height = std::max(row_height + frame, top->height() - below.y());
        }
        list_->setGeometry(QRect(below, QSize(width(), list_height)));
        list_->raise();
        list_->show();
        if (current_ >= 0)
            list_->scrollToItem(list_->item(current_));
        qApp->installEventFilter(this);
        update();
    }

    HWND hwnd_;
    bool has_edit_;
    bool sorted_;
    int requested_height_;
    HWND edit_ = nullptr;
    std::vector<QString> items_;
    int current_ = -1;
    int own_writes_ = 0;
    bool dropped_ = false;
    QPointer<QListWidget> list_;
};

ComboBox* combo_of(HWND hwnd) {
    return dynamic_cast<ComboBox*>(platform::window::widget_of(hwnd));
}

// The edit part's notifications become the combo box's; the combo box's own writes into the
// field are not the user's editing and are kept from the parent.
LRESULT from_edit_part(ComboBox* combo, HWND hwnd, WORD code) {
    switch (code) {
    case EN_SETFOCUS:
        combo->update();
        return platform::window::notify_parent_command(hwnd, CBN_SETFOCUS);
    case EN_KILLFOCUS:
        combo->drop(false);
        combo->update();
        return platform::window::notify_parent_command(hwnd, CBN_KILLFOCUS);
    case EN_UPDATE:
        return combo->writing_field() ? 0 : platform::window::notify_parent_command(hwnd, CBN_EDITUPDATE);
    case EN_CHANGE:
        return combo->writing_field() ? 0 : platform::window::notify_parent_command(hwnd, CBN_EDITCHANGE);
    default:
        return 0;
    }
}

LRESULT combo_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    ComboBox* combo = combo_of(hwnd);
    if (!combo)
        return DefWindowProcW(hwnd, msg, wp, lp);
    LRESULT result = 0;
    if (handle_font_message(combo, msg, wp, lp, &result)) {
        if (msg == WM_SETFONT) {
            if (combo->edit())
                SendMessageW(combo->edit(), WM_SETFONT, wp, lp);
            combo->fit_height();
        }
        return result;
    }
    const auto text_of = [lp] { return to_qstring(reinterpret_cast<LPCWSTR>(lp)); };
    switch (msg) {
    case WM_CREATE:
        combo->create_edit_part(reinterpret_cast<const CREATESTRUCTW*>(lp)->hInstance);
        combo->fit_height();
        return 0;
    case WM_DESTROY:
        combo->close_list();
        return DefWindowProcW(hwnd, msg, wp, lp);
    case WM_SIZE:
        if (HIWORD(static_cast<DWORD_PTR>(lp)) != combo->field_height())
            combo->fit_height();
        return DefWindowProcW(hwnd, msg, wp, lp);
    case WM_COMMAND:
        if (combo->edit() && reinterpret_cast<HWND>(lp) == combo->edit())
            return from_edit_part(combo, hwnd, HIWORD(wp));
        return DefWindowProcW(hwnd, msg, wp, lp);
    case WM_SETFOCUS:
        result = DefWindowProcW(hwnd, msg, wp, lp);
        if (!combo->has_edit())
            platform::window::notify_parent_command(hwnd, CBN_SETFOCUS);
        return result;
    case WM_KILLFOCUS:
        result = DefWindowProcW(hwnd, msg, wp, lp);
        if (!combo->has_edit()) {
            combo->drop(false);
            platform::window::notify_parent_command(hwnd, CBN_KILLFOCUS);
        }
        return result;
    case WM_KEYDOWN:
        return combo->key(wp) ? 0 : DefWindowProcW(hwnd, msg, wp, lp);
    case WM_ENABLE:
        if (combo->edit())
            EnableWindow(combo->edit(), static_cast<BOOL>(wp));
        if (!wp)
            combo->close_list();
        return DefWindowProcW(hwnd, msg, wp, lp);
    case WM_SETTEXT:
        if (combo->has_edit()) {
            combo->write_field(text_of());
            return TRUE;
        } else {
            const int found = combo->find(static_cast<WPARAM>(-1), text_of(), true);
            if (found < 0)
                return CB_ERR;
            combo->select(found);
            return TRUE;
        }
    case WM_GETTEXT:
        return copy_text(combo->text(), wp, lp);
    case WM_GETTEXTLENGTH:
        return text_length(combo->text());
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_WANTARROWS | (combo->dropped() ? DLGC_WANTALLKEYS : 0);
    case CB_ADDSTRING:
        return combo->add(text_of());
    case CB_INSERTSTRING:
        if (static_cast<LONG_PTR>(wp) == -1)
            return combo->insert(combo->count(), text_of());
        return static_cast<LONG_PTR>(wp) >= 0 && static_cast<LONG_PTR>(wp) <= combo->count()
                   ? combo->insert(static_cast<int>(wp), text_of())
                   : CB_ERR;
    case CB_DELETESTRING:
        return combo->valid(wp) ? combo->remove(static_cast<int>(wp)) : CB_ERR;
    case CB_RESETCONTENT:
        combo->reset();
        return CB_OKAY;
    case CB_GETCOUNT:
        return combo->count();
    case CB_GETCURSEL:
        return combo->current();
    case CB_SETCURSEL:
        if (!combo->valid(wp)) {
            combo->select(-1);
            return CB_ERR;
        }
        combo->select(static_cast<int>(wp));
        return static_cast<LRESULT>(wp);
    case CB_GETLBTEXT: {
        if (!combo->valid(wp) || !lp)
            return CB_ERR;
        const std::wstring wide = to_wide(combo->item(static_cast<int>(wp)));
        std::wmemcpy(reinterpret_cast<wchar_t*>(lp), wide.c_str(), wide.size() + 1);
        return static_cast<LRESULT>(wide.size());
    }
    case CB_GETLBTEXTLEN:
        return combo->valid(wp) ? text_length(combo->item(static_cast<int>(wp))) : CB_ERR;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        return combo->find(wp, text_of(), msg == CB_FINDSTRINGEXACT);
    case CB_SHOWDROPDOWN:
        combo->drop(wp != 0);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return combo->dropped() ? TRUE : FALSE;
    case CB_LIMITTEXT:
        if (!combo->edit())
            return CB_ERR;
        SendMessageW(combo->edit(), EM_LIMITTEXT, wp, 0);
        return TRUE;
    case CB_SETEDITSEL:
        if (!combo->edit())
            return CB_ERR;
        SendMessageW(combo->edit(), EM_SETSEL, static_cast<WPARAM>(static_cast<LONG_PTR>(static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lp))))),
                     static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lp))));
        return TRUE;
    case CB_GETEDITSEL:
        return combo->edit() ? SendMessageW(combo->edit(), EM_GETSEL, wp, lp) : CB_ERR;
    default:
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

}  // namespace

bool combo_edit_key(HWND combo, WPARAM virtual_key) {
    ComboBox* box = combo ? combo_of(combo) : nullptr;
    return box && box->key(virtual_key);
}

bool combo_dropped(HWND combo) {
    ComboBox* box = combo ? combo_of(combo) : nullptr;
    return box && box->dropped();
}

namespace {

// A screen reader is told a combo box is one, whose edit part (if any) holds what it shows.
QAccessibleInterface* combo_box_accessible(const QString&, QObject* object) {
    auto* box = dynamic_cast<ComboBox*>(object);
    return box ? new QAccessibleWidget(box, QAccessible::ComboBox) : nullptr;
}

}  // namespace

void register_combo_box_class() {
    static const bool readable = (platform::window::install_accessible_factory(combo_box_accessible), true);
    (void)readable;
    WNDCLASSW wc{};
    wc.lpfnWndProc = combo_proc;
    // The program compares the class name of its fields with exactly this spelling.
    wc.lpszClassName = L"combobox";
    platform::window::register_control_class(wc, [](HWND hwnd, const CREATESTRUCTW& create, QWidget* parent) -> QWidget* {
        return new ComboBox(hwnd, create, parent);
    });
}

}  // namespace platform::controls
