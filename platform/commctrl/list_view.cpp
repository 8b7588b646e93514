// "SysListView32" in report view, drawn by a widget of its own: the column headings, the rows
// with their subitems, the selection (the whole row with LVS_EX_FULLROWSELECT, else the first
// cell) and a scroll bar when the rows do not fit. Selection changes the user makes, and those
// the program makes with LVM_SETITEMSTATE, reach the parent as LVN_ITEMCHANGED, a row losing its
// state always before another gains it; inserting and deleting rows tells nobody. A double tap or
// Enter activates a row (LVN_ITEMACTIVATE); tap-and-hold or the right button asks for the
// context menu (WM_CONTEXTMENU, which goes on to the parent). With its redraw turned off
// (WM_SETREDRAW FALSE) the list neither lays itself out nor paints until it is turned back on, so a
// program filling many rows pays for the rows alone. An owner-data list (LVS_OWNERDATA) holds no
// rows at all, only their count and which are selected or focused: it asks its parent for the
// texts of the rows it shows, reads out or fits a column to (LVN_GETDISPINFO), so that a list of
// a hundred thousand rows costs what the rows in view cost.
#include "platform/commctrl/list_view.h"

#include "platform/commctrl/text_widths.h"
#include "platform/controls/control_common.h"
#include "platform/window/accessible_scale.h"
#include "platform/window/pocket_shell.h"
#include "platform/window/window_system.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <climits>
#include <cwchar>
#include <map>
#include <memory>
#include <new>
#include <vector>

namespace platform::commctrl {

namespace {

// The contrast of two colours as the accessibility guidelines measure it, from 1 to 21.
double luminance(const QColor& c) {
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}


// The text the program passes with LPSTR_TEXTCALLBACK, asking to be called back: not offered.
const LPWSTR kTextCallback = reinterpret_cast<LPWSTR>(static_cast<LONG_PTR>(-1));

QString item_text(LPCWSTR text) {
    return text == kTextCallback ? QString() : platform::controls::to_qstring(text);
}

// The room an owner-data list gives its parent for a cell's text, terminator included.
constexpr int kAskedTextRoom = 260;

// A cell's text stands this far in from each side of its column.
constexpr int kCellMargin = 3;

struct Column {
    QString heading;
    int width = 0;
    int format = LVCFMT_LEFT;
    int subitem = 0;
};

// A column's widest cell, followed as rows come and go once the column has been fitted to its
// cells, so that fitting it again after filling thousands of rows does not read them all again.
struct Widest {
    bool known = false;  // sum and text are the widest cell's; else the cells must be read again
    int sum = -1;        // its width in 64ths of a pixel; -1 for no cell
    QString text;
};

struct Item {
    std::vector<QString> texts;  // index 0 the item, then the subitems
    UINT state = 0;
    LPARAM param = 0;
};

class ListView final : public QWidget {
public:
    ListView(HWND hwnd, QWidget* parent, bool owner_data)
        : QWidget(parent), hwnd_(hwnd), owner_data_(owner_data), scroll_(new QScrollBar(Qt::Vertical, this)),
          sideways_(new QScrollBar(Qt::Horizontal, this)) {
        setFocusPolicy(Qt::StrongFocus);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Base);
        scroll_->setFocusPolicy(Qt::NoFocus);
        scroll_->hide();
        QObject::connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
            top_ = value;
            update();
        });
        sideways_->setFocusPolicy(Qt::NoFocus);
        sideways_->hide();
        QObject::connect(sideways_, &QScrollBar::valueChanged, this, [this](int value) {
            left_ = value;
            update();
        });
    }

    // Columns.
    LRESULT insert_column(WPARAM where, const LVCOLUMNW* c) {
        if (!c)
            return -1;
        const int index = std::clamp(static_cast<int>(static_cast<LONG_PTR>(where)), 0, static_cast<int>(columns_.size()));
        Column column;
        if (c->mask & LVCF_TEXT)
            column.heading = item_text(c->pszText);
        if (c->mask & LVCF_WIDTH)
            column.width = std::max(0, c->cx);
        // The leftmost column is always left-aligned, whatever format it is given.
        if ((c->mask & LVCF_FMT) && index > 0)
            column.format = c->fmt & LVCFMT_JUSTIFYMASK;
        column.subitem = (c->mask & LVCF_SUBITEM) ? std::max(0, c->iSubItem) : index;
        columns_.insert(columns_.begin() + index, column);
        layout();
        return index;
    }

    int column_width(WPARAM index) const { return valid_column(index) ? columns_[index].width : 0; }
    // Columns wider together than the list make it scroll sideways. LVSCW_AUTOSIZE makes a column
    // as wide as its widest cell, so that no cell is cut.
    bool set_column_width(WPARAM index, int width) {
        if (!valid_column(index))
            return false;
        // One pixel more than the margins: advances are rounded, and the text must not be cut.
        if (width == LVSCW_AUTOSIZE)
            width = widest_cell(columns_[index].subitem) + 2 * kCellMargin + 1;
        columns_[index].width = std::max(0, width);
        layout();
        return true;
    }

    // Turned off, the list keeps its rows and columns but neither lays itself out nor paints;
    // turned on again, it does both once.
    void set_redraw(bool on) {
        if (on == redraw_)
            return;
        redraw_ = on;
        setUpdatesEnabled(on);
        if (on && layout_pending_)
            layout();
    }

    // Room made beforehand for the rows the program is about to insert; an owner-data list's count
    // of rows. Rows past a smaller count lose their states, the others keep them, and the rows in
    // view stay where they are as far as the count allows.
    BOOL set_count(WPARAM rows) {
        if (rows > static_cast<WPARAM>(INT_MAX))
            return FALSE;
        if (owner_data_) {
            owned_rows_ = static_cast<int>(rows);
            owned_states_.erase(owned_states_.lower_bound(owned_rows_), owned_states_.end());
            layout();
            return TRUE;
        }
        try {
            items_.reserve(rows);
        } catch (const std::bad_alloc&) {
            return FALSE;
        }
        return TRUE;
    }

    // Items.
    int count() const { return owner_data_ ? owned_rows_ : static_cast<int>(items_.size()); }
    bool valid(WPARAM index) const { return static_cast<LONG_PTR>(index) >= 0 && static_cast<LONG_PTR>(index) < count(); }

    // An owner-data list's rows come by their count only.
    LRESULT insert(const LVITEMW* in) {
        if (owner_data_ || !in || in->iSubItem != 0 || in->iItem < 0)
            return -1;
        const int index = std::min(in->iItem, count());
        Item item;
        // Room for a text in every column, as the subitems usually follow at once.
        item.texts.reserve(std::max<std::size_t>(1, columns_.size()));
        item.texts.resize(1);
        if (in->mask & LVIF_TEXT)
            item.texts[0] = item_text(in->pszText);
        if (in->mask & LVIF_STATE)
            item.state = in->state & in->stateMask & (LVIS_SELECTED | LVIS_FOCUSED);
        if (in->mask & LVIF_PARAM)
            item.param = in->lParam;
        items_.insert(items_.begin() + index, std::move(item));
        cell_added(0, items_[index].texts[0]);
        UINT taken = items_[index].state & LVIS_FOCUSED;
        if (single_selection())
            taken |= items_[index].state & LVIS_SELECTED;
        // Only a row that comes in focused or selected takes those from the others: a list filled
        // row by row stays linear in its rows.
        if (taken)
            drop_except(index, taken, false);
        layout();
        return index;
    }

    BOOL remove(WPARAM index) {
        if (!valid(index))
            return FALSE;
        if (owner_data_) {
            // The rows after it move up one, with their states.
            std::map<int, UINT> moved;
            for (const auto& [row, state] : owned_states_)
                if (row != static_cast<int>(index))
                    moved.emplace(row > static_cast<int>(index) ? row - 1 : row, state);
            owned_states_ = std::move(moved);
            --owned_rows_;
            layout();
            return TRUE;
        }
        const Item& gone = items_[index];
        for (std::size_t subitem = 0; subitem < gone.texts.size(); ++subitem)
            cell_removed(static_cast<int>(subitem), gone.texts[subitem]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        layout();
        return TRUE;
    }

    BOOL remove_all() {
        items_.clear();
        owned_rows_ = 0;
        owned_states_.clear();
        for (auto& [subitem, widest] : widest_)
            widest = Widest{true, -1, QString()};
        top_ = 0;
        layout();
        return TRUE;
    }

    BOOL set_text(WPARAM index, int subitem, LPCWSTR text) {
        if (owner_data_ || !valid(index) || subitem < 0)
            return FALSE;
        Item& item = items_[index];
        if (static_cast<int>(item.texts.size()) <= subitem)
            item.texts.resize(static_cast<std::size_t>(subitem) + 1);
        QString& cell = item.texts[static_cast<std::size_t>(subitem)];
        cell_removed(subitem, cell);
        cell = item_text(text);
        cell_added(subitem, cell);
        update();
        return TRUE;
    }

    // A row as a screen reader says it: each column's heading with the row's text in it.
    QString row_reading(int index) const {
        QStringList parts;
        for (const Column& column : columns_) {
            const QString cell = text(index, column.subitem);
            parts << (column.heading.isEmpty() ? cell : column.heading + ": " + cell);
        }
        return parts.join(", ");
    }

    // Where a row is seen in the list: its columns, cut to what the bars leave for the rows;
    // empty for a row scrolled out of sight.
    QRect row_place(int index) const {
        const QRect drawn(-left_, header_height() + (index - top_) * row_height(), total_width(), row_height());
        return drawn.intersected(rows_area());
    }

    QString text(int index, int subitem) const {
        if (owner_data_)
            return asked_text(index, subitem);
        const Item& item = items_[static_cast<std::size_t>(index)];
        return subitem >= 0 && subitem < static_cast<int>(item.texts.size()) ? item.texts[static_cast<std::size_t>(subitem)]
                                                                                 : QString();
    }

    // An owner-data row's text, as the parent tells it.
    QString asked_text(int index, int subitem) const {
        wchar_t room[kAskedTextRoom] = {};
        NMLVDISPINFOW asked{};
        asked.item.mask = LVIF_TEXT;
        asked.item.iItem = index;
        asked.item.iSubItem = subitem;
        asked.item.pszText = room;
        asked.item.cchTextMax = kAskedTextRoom;
        platform::window::notify_parent(hwnd_, LVN_GETDISPINFOW, &asked.hdr);
        const LPCWSTR told = asked.item.pszText;
        if (told == room)
            return QString::fromWCharArray(room, static_cast<qsizetype>(std::wcslen(room)));
        return told ? item_text(told) : QString();
    }

    BOOL set_item(const LVITEMW* in) {
        if (!in || !valid(static_cast<WPARAM>(in->iItem)))
            return FALSE;
        if ((in->mask & LVIF_TEXT) && !set_text(static_cast<WPARAM>(in->iItem), in->iSubItem, in->pszText))
            return FALSE;
        if (in->iSubItem != 0)
            return TRUE;
        if ((in->mask & LVIF_PARAM) && owner_data_)
            return FALSE;
        if (in->mask & LVIF_PARAM)
            items_[static_cast<std::size_t>(in->iItem)].param = in->lParam;
        if (in->mask & LVIF_STATE)
            set_state(in->iItem, in->state, in->stateMask);
        return TRUE;
    }

    BOOL get_item(LVITEMW* out) const {
        if (!out || !valid(static_cast<WPARAM>(out->iItem)))
            return FALSE;
        if (out->mask & LVIF_TEXT)
            copy_into(text(out->iItem, out->iSubItem), out);
        if (out->mask & LVIF_STATE)
            out->state = row_state(out->iItem) & out->stateMask;
        if (out->mask & LVIF_PARAM)
            out->lParam = param(out->iItem);
        return TRUE;
    }

    LRESULT get_text(WPARAM index, LVITEMW* out) const {
        if (!out || !valid(index))
            return 0;
        return copy_into(text(static_cast<int>(index), out->iSubItem), out);
    }

    UINT state(WPARAM index, UINT mask) const { return valid(index) ? row_state(static_cast<int>(index)) & mask : 0; }

    int selected_count() const { return static_cast<int>(rows_with(LVIS_SELECTED).size()); }

    LRESULT next(WPARAM start, LPARAM flags) const {
        const UINT wanted = static_cast<UINT>(flags) & (LVNI_SELECTED | LVNI_FOCUSED);
        const int first = std::max(0, static_cast<int>(static_cast<LONG_PTR>(start)) + 1);
        if (wanted == 0)
            return first < count() ? first : -1;
        for (int i : rows_with(wanted))
            if (i >= first && (row_state(i) & wanted) == wanted)
                return i;
        return -1;
    }

    // The program's change of states, told to the parent like the user's. -1 means every row.
    BOOL set_states(WPARAM index, const LVITEMW* in) {
        if (!in)
            return FALSE;
        if (static_cast<LONG_PTR>(index) == -1) {
            QPointer<ListView> alive(this);
            // Only the rows holding a state lose it; every row may gain one.
            const UINT mask = in->stateMask & (LVIS_SELECTED | LVIS_FOCUSED);
            if ((in->state & mask) == 0) {
                for (int i : rows_with(mask))
                    if (alive)
                        set_state(i, in->state, in->stateMask);
                return TRUE;
            }
            for (int i = 0; alive && i < count(); ++i)
                set_state(i, in->state, in->stateMask);
            return TRUE;
        }
        if (!valid(index))
            return FALSE;
        set_state(static_cast<int>(index), in->state, in->stateMask);
        return TRUE;
    }

    DWORD set_extended_style(WPARAM mask, LPARAM bits) {
        const DWORD old = ex_style_;
        const DWORD m = mask ? static_cast<DWORD>(mask) : ~DWORD{0};
        ex_style_ = (ex_style_ & ~m) | (static_cast<DWORD>(bits) & m);
        update();
        return old;
    }
    DWORD extended_style() const { return ex_style_; }

    void ensure_visible(int index) {
        // The bars must stand where the rows put them, even while the list is not redrawn.
        if (layout_pending_)
            place_bars();
        const int rows = visible_rows();
        if (index < top_)
            scroll_->setValue(index);
        else if (index >= top_ + rows)
            scroll_->setValue(index - rows + 1);
    }

    // The user's side.
    void tap(QPoint at) {
        QPointer<ListView> alive(this);
        if (!hasFocus())
            SetFocus(hwnd_);
        if (!alive)
            return;
        select_only(row_at(at));
        if (!alive)
            return;
        SHRGINFO gesture{20, hwnd_, {at.x(), at.y()}, SHRG_RETURNCMD};
        if (SHRecognizeGesture(&gesture) != GN_CONTEXTMENU || !alive)
            return;
        POINT screen{at.x(), at.y()};
        ClientToScreen(hwnd_, &screen);
        SendMessageW(hwnd_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd_),
                     MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    }

    void double_tap(QPoint at) {
        const int row = row_at(at);
        if (row >= 0)
            activate(row, at);
    }

    bool key(WPARAM vk) {
        const int focused = static_cast<int>(next(static_cast<WPARAM>(-1), LVNI_FOCUSED));
        const int page = std::max(1, visible_rows() - 1);
        int target = -1;
        switch (vk) {
        case VK_UP: target = focused < 0 ? 0 : focused - 1; break;
        case VK_DOWN: target = focused < 0 ? 0 : focused + 1; break;
        case VK_PRIOR: target = focused - page; break;
        case VK_NEXT: target = focused + page; break;
        case VK_HOME: target = 0; break;
        case VK_END: target = count() - 1; break;
        case VK_RETURN: {
            const int row = focused >= 0 ? focused : static_cast<int>(next(static_cast<WPARAM>(-1), LVNI_SELECTED));
            if (row >= 0)
                activate(row, QPoint());
            return true;
        }
        default: return false;
        }
        if (count() == 0)
            return true;
        target = std::clamp(target, 0, count() - 1);
        QPointer<ListView> alive(this);
        select_only(target);
        if (alive && valid(static_cast<WPARAM>(target)))
            ensure_visible(target);
        return true;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        // Columns scrolled sideways: everything is drawn moved left by the scrolled width.
        painter.translate(-left_, 0);
        const DWORD window_style = platform::controls::style_of(hwnd_);
        const int header = header_height();
        if (header > 0) {
            painter.save();
            int x = 0;
            for (std::size_t c = 0; c < columns_.size(); ++c) {
                QStyleOptionHeader section;
                section.initFrom(this);
                section.rect = QRect(x, 0, columns_[c].width, header);
                section.text = columns_[c].heading;
                section.textAlignment = alignment(columns_[c]);
                section.section = static_cast<int>(c);
                style()->drawControl(QStyle::CE_Header, &section, &painter, this);
                x += columns_[c].width;
            }
            QStyleOptionHeader rest;
            rest.initFrom(this);
            rest.rect = QRect(x, 0, std::max(0, width() + left_ - x), header);
            style()->drawControl(QStyle::CE_HeaderEmptyArea, &rest, &painter, this);
            painter.restore();
        }
        // The rows stay in what the bars leave: a row cut at the bottom shows in no corner.
        painter.setClipRect(rows_area().translated(left_, 0));
        const bool full_row = ex_style_ & LVS_EX_FULLROWSELECT;
        const bool show_selection = hasFocus() || (window_style & LVS_SHOWSELALWAYS);
        // The selected row: the highlight while the list has the focus, grey without; darkened
        // where needed so that its text reads at a contrast of 4.5:1 at least.
        const QColor selected_text = palette().color(hasFocus() ? QPalette::HighlightedText : QPalette::Text);
        QColor band = palette().color(hasFocus() ? QPalette::Highlight : QPalette::Mid);
        for (int step = 0; step < 20 && contrast(band, selected_text) < 4.5; ++step)
            band = selected_text.lightnessF() > 0.5 ? band.darker(110) : band.lighter(110);
        const int rows_width = total_width();
        const int row_h = row_height();
        for (int r = top_; r < count(); ++r) {
            const int y = header + (r - top_) * row_h;
            if (y >= height())
                break;
            const UINT row_states = row_state(r);
            const bool selected = (row_states & LVIS_SELECTED) && show_selection;
            if (selected && full_row)
                painter.fillRect(QRect(0, y, rows_width, row_h), band);
            int x = 0;
            for (std::size_t c = 0; c < columns_.size(); ++c) {
                const Column& column = columns_[c];
                const QRect inner = QRect(x, y, column.width, row_h).adjusted(kCellMargin, 0, -kCellMargin, 0);
                const QString shown = fontMetrics().elidedText(text(r, column.subitem), Qt::ElideRight, inner.width());
                const bool lit = selected && (full_row || c == 0);
                if (lit && !full_row)
                    painter.fillRect(QRect(x, y, std::min(column.width, fontMetrics().horizontalAdvance(shown) + 2 * kCellMargin), row_h), band);
                painter.setPen(lit ? selected_text : palette().color(QPalette::Text));
                painter.drawText(inner, alignment(column) | Qt::AlignVCenter, shown);
                x += column.width;
            }
            if (ex_style_ & LVS_EX_GRIDLINES) {
                painter.setPen(palette().color(QPalette::Midlight));
                painter.drawLine(0, y + row_h - 1, rows_width, y + row_h - 1);
            }
            if ((row_states & LVIS_FOCUSED) && hasFocus()) {
                painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
                painter.drawRect(QRect(0, y, (full_row ? rows_width : columns_.empty() ? 0 : columns_[0].width) - 1, row_h - 1));
            }
        }
    }

    void resizeEvent(QResizeEvent*) override { layout(); }
    void changeEvent(QEvent* event) override {
        // Widths in another font must all be measured again.
        if (event->type() == QEvent::FontChange) {
            text_widths_.reset();
            for (auto& [subitem, widest] : widest_)
                widest.known = false;
        }
        QWidget::changeEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override { event->accept(); }
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }
    void wheelEvent(QWheelEvent* event) override {
        scroll_->setValue(scroll_->value() - event->angleDelta().y() / 40);
        event->accept();
    }

private:
    static Qt::Alignment alignment(const Column& c) {
        switch (c.format) {
        case LVCFMT_RIGHT: return Qt::AlignRight;
        case LVCFMT_CENTER: return Qt::AlignHCenter;
        default: return Qt::AlignLeft;
        }
    }

    bool valid_column(WPARAM index) const { return index < columns_.size(); }
    bool single_selection() const { return platform::controls::style_of(hwnd_) & LVS_SINGLESEL; }
    int row_height() const { return fontMetrics().height() + 4; }
    int header_height() const {
        return (platform::controls::style_of(hwnd_) & LVS_NOCOLUMNHEADER) ? 0 : fontMetrics().height() + 6;
    }
    int total_width() const {
        int w = 0;
        for (const Column& c : columns_)
            w += c.width;
        return w;
    }
    // What the bars leave for the rows, below the headings.
    QRect rows_area() const {
        const int right = scroll_->isVisible() ? scroll_->x() : width();
        const int bottom = sideways_->isVisible() ? sideways_->y() : height();
        return QRect(0, header_height(), right, std::max(0, bottom - header_height()));
    }
    int visible_rows() const {
        const int bar = sideways_->isVisible() ? sideways_->sizeHint().height() : 0;
        return std::max(1, (height() - header_height() - bar) / row_height());
    }

    // The row under a point, -1 for none; without full-row selection only the first cell counts.
    int row_at(QPoint at) const {
        const int header = header_height();
        if (at.y() < header || at.x() < 0)
            return -1;
        at.rx() += left_;
        const int limit = (ex_style_ & LVS_EX_FULLROWSELECT) ? total_width() : columns_.empty() ? 0 : columns_[0].width;
        if (at.x() >= limit)
            return -1;
        const int row = top_ + (at.y() - header) / row_height();
        return row < count() ? row : -1;
    }

    static LRESULT copy_into(const QString& text, LVITEMW* out) {
        if (!out->pszText || out->cchTextMax <= 0)
            return 0;
        return platform::controls::copy_text(text, static_cast<WPARAM>(out->cchTextMax), reinterpret_cast<LPARAM>(out->pszText));
    }

    void layout() {
        if (!redraw_) {
            layout_pending_ = true;
            return;
        }
        place_bars();
        update();
    }

    void place_bars() {
        layout_pending_ = false;
        // The bars take room from each other: the sideways one when the columns are wider than
        // what the upright one leaves, the upright one when the rows outgrow what is left.
        const int bar = scroll_->sizeHint().width();
        const int bar_height = sideways_->sizeHint().height();
        const int header = header_height();
        bool upright = count() > std::max(1, (height() - header) / row_height());
        const bool wide = total_width() > width() - (upright ? bar : 0);
        sideways_->setVisible(wide);
        upright = count() > visible_rows();
        const int shown_width = width() - (upright ? bar : 0);
        const int extra_width = std::max(0, total_width() - shown_width);
        sideways_->setGeometry(0, height() - bar_height, std::max(0, shown_width), bar_height);
        sideways_->setRange(0, extra_width);
        sideways_->setPageStep(std::max(1, shown_width));
        left_ = std::clamp(left_, 0, extra_width);
        sideways_->setValue(left_);
        const int rows = visible_rows();
        const int extra = std::max(0, count() - rows);
        scroll_->setVisible(extra > 0);
        scroll_->setGeometry(width() - bar, header, bar, std::max(0, height() - header - (wide ? bar_height : 0)));
        scroll_->setRange(0, extra);
        scroll_->setPageStep(rows);
        top_ = std::clamp(top_, 0, extra);
        scroll_->setValue(top_);
    }

    TextWidths& text_widths() {
        if (!text_widths_)
            text_widths_ = std::make_unique<TextWidths>(font());
        return *text_widths_;
    }

    // The widest text of a column's cells, from then on followed as cells come and go; of an
    // owner-data list, the widest of the rows in view.
    int widest_cell(int subitem) {
        if (owner_data_) {
            Widest in_view{true, -1, QString()};
            if (layout_pending_)
                place_bars();
            for (int r = top_; r < std::min(count(), top_ + visible_rows()); ++r)
                widen(in_view, text(r, subitem));
            return in_view.sum < 0 ? 0 : text_widths().pixels(in_view.text);
        }
        Widest& widest = widest_[subitem];
        if (!widest.known) {
            widest = Widest{true, -1, QString()};
            for (int r = 0; r < count(); ++r)
                widen(widest, text(r, subitem));
        }
        return widest.sum < 0 ? 0 : text_widths().pixels(widest.text);
    }

    void widen(Widest& widest, const QString& cell) {
        const int sum = text_widths().sum_of(cell);
        if (sum <= widest.sum)
            return;
        widest.sum = sum;
        widest.text = cell;
    }

    void cell_added(int subitem, const QString& cell) {
        if (widest_.empty())
            return;
        const auto followed = widest_.find(subitem);
        if (followed != widest_.end() && followed->second.known)
            widen(followed->second, cell);
    }

    // A cell as wide as the widest may have been the widest; an empty one never narrows a column.
    void cell_removed(int subitem, const QString& cell) {
        if (widest_.empty() || cell.isEmpty())
            return;
        const auto followed = widest_.find(subitem);
        if (followed != widest_.end() && followed->second.known && text_widths().sum_of(cell) >= followed->second.sum)
            followed->second.known = false;
    }

    // Changes a row's state and tells the parent; the row may be gone when it returns.
    void set_state(int index, UINT bits, UINT mask) {
        mask &= LVIS_SELECTED | LVIS_FOCUSED;
        if (!valid(static_cast<WPARAM>(index)))
            return;
        const UINT old = row_state(index);
        const UINT now = (old & ~mask) | (bits & mask);
        if (now == old)
            return;
        // Other rows give up what this one takes, each told once and first.
        UINT taken = 0;
        if ((now & LVIS_FOCUSED) && !(old & LVIS_FOCUSED))
            taken |= LVIS_FOCUSED;
        if ((now & LVIS_SELECTED) && !(old & LVIS_SELECTED) && single_selection())
            taken |= LVIS_SELECTED;
        QPointer<ListView> alive(this);
        if (taken)
            drop_except(index, taken, true);
        if (!alive || !valid(static_cast<WPARAM>(index)))
            return;
        // The parent, told of the other rows, may have changed this row meanwhile.
        const UINT current = row_state(index);
        const UINT wanted = (current & ~mask) | (bits & mask);
        if (wanted != current)
            change(index, wanted);
    }

    void change(int index, UINT now) {
        const UINT old = row_state(index);
        put_row_state(index, now);
        update();
        NMLISTVIEW note{};
        note.iItem = index;
        note.uNewState = now;
        note.uOldState = old;
        note.uChanged = LVIF_STATE;
        note.lParam = param(index);
        platform::window::notify_parent(hwnd_, LVN_ITEMCHANGED, &note.hdr);
    }

    void drop_except(int keep, UINT bits, bool notify) {
        QPointer<ListView> alive(this);
        for (int i : rows_with(bits)) {
            if (!alive || !valid(static_cast<WPARAM>(i)))
                break;
            const UINT old = row_state(i);
            if (i == keep || !(old & bits))
                continue;
            if (notify)
                change(i, old & ~bits);
            else
                put_row_state(i, old & ~bits);
        }
    }

    // A row's states: kept with its item, or for an owner-data list only for the rows that have one.
    UINT row_state(int index) const {
        if (!owner_data_)
            return items_[static_cast<std::size_t>(index)].state;
        const auto found = owned_states_.find(index);
        return found == owned_states_.end() ? 0 : found->second;
    }
    void put_row_state(int index, UINT state) {
        if (!owner_data_)
            items_[static_cast<std::size_t>(index)].state = state;
        else if (state)
            owned_states_[index] = state;
        else
            owned_states_.erase(index);
    }
    LPARAM param(int index) const { return owner_data_ ? 0 : items_[static_cast<std::size_t>(index)].param; }

    // The rows holding any of the states, in their order.
    std::vector<int> rows_with(UINT bits) const {
        std::vector<int> rows;
        if (owner_data_) {
            for (const auto& [row, state] : owned_states_)
                if (state & bits)
                    rows.push_back(row);
            return rows;
        }
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].state & bits)
                rows.push_back(static_cast<int>(i));
        return rows;
    }

    // A tap or a key: the other rows lose their selection and focus, each told once and before
    // the new row gains both. A tap below the rows only clears the selection.
    void select_only(int row) {
        QPointer<ListView> alive(this);
        drop_except(row, row < 0 ? LVIS_SELECTED : LVIS_SELECTED | LVIS_FOCUSED, true);
        if (alive && row >= 0 && valid(static_cast<WPARAM>(row))) {
            const UINT old = row_state(row);
            if ((old & (LVIS_SELECTED | LVIS_FOCUSED)) != (LVIS_SELECTED | LVIS_FOCUSED))
                change(row, old | LVIS_SELECTED | LVIS_FOCUSED);
        }
    }

    void activate(int row, QPoint at) {
        NMITEMACTIVATE note{};
        note.iItem = row;
        note.uNewState = note.uOldState = row_state(row);
        note.ptAction = POINT{at.x(), at.y()};
        note.lParam = param(row);
        platform::window::notify_parent(hwnd_, LVN_ITEMACTIVATE, &note.hdr);
    }

    HWND hwnd_;
    const bool owner_data_;
    int owned_rows_ = 0;                 // an owner-data list's count of rows
    std::map<int, UINT> owned_states_;  // and the states of those of its rows that have one
    QScrollBar* scroll_;
    QScrollBar* sideways_;
    int left_ = 0;  // how far the columns are scrolled sideways, in pixels
    DWORD ex_style_ = 0;
    std::vector<Column> columns_;
    std::vector<Item> items_;
    int top_ = 0;
    bool redraw_ = true;
    bool layout_pending_ = false;  // rows or columns changed while the list was not redrawn
    std::unique_ptr<TextWidths> text_widths_;  // made when first needed, for the list's font
    std::map<int, Widest> widest_;             // by subitem, for the columns fitted to their cells
};

ListView* list_of(HWND hwnd) { return dynamic_cast<ListView*>(platform::window::widget_of(hwnd)); }

// The list as a screen reader walks it: a list whose children are its rows, each read out with
// its column headings and its selection. A row is named by its place, so it always reads what the
// list holds now; one past the end is no longer valid.
class RowAccessible final : public QAccessibleInterface {
public:
    RowAccessible(ListView* list, int index) : list_(list), index_(index) {}
    bool isValid() const override { return list_ && index_ < list_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? list_->row_reading(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // In the desktop's pixels, like every place a screen reader is told.
    QRect rect() const override {
        if (!seen()) return {};
        const QRect place = list_->row_place(index_);
        return platform::window::to_desktop_pixels(QRect(list_->mapToGlobal(place.topLeft()), place.size()), window());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        // Neither the rows of a list that is not on the screen (a pane that is hidden) nor those
        // scrolled out of sight are shown.
        s.invisible = !seen();
        s.offscreen = s.invisible;
        s.selectable = true;
        s.selected = isValid() && (list_->state(static_cast<WPARAM>(index_), LVIS_SELECTED) != 0);
        return s;
    }

private:
    bool seen() const { return isValid() && list_->isVisible() && !list_->row_place(index_).isEmpty(); }

    QPointer<ListView> list_;
    int index_;
};

class ListAccessible final : public QAccessibleWidget {
public:
    explicit ListAccessible(ListView* list) : QAccessibleWidget(list, QAccessible::List), list_(list) {}
    ~ListAccessible() override {
        for (QAccessible::Id id : rows_) QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return list_->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= list_->count()) return nullptr;
        while (static_cast<int>(rows_.size()) <= index)
            rows_.push_back(QAccessible::registerAccessibleInterface(new RowAccessible(list_, static_cast<int>(rows_.size()))));
        return QAccessible::accessibleInterface(rows_[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (QAccessible::accessibleInterface(rows_[i]) == child) return static_cast<int>(i);
        return -1;
    }

private:
    ListView* list_;
    mutable std::vector<QAccessible::Id> rows_;
};

QAccessibleInterface* list_accessible(const QString&, QObject* object) {
    auto* list = dynamic_cast<ListView*>(object);
    return list ? new ListAccessible(list) : nullptr;
}

QPoint point_of(LPARAM lp) { return QPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); }

LRESULT list_view_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    ListView* list = list_of(hwnd);
    if (!list)
        return DefWindowProcW(hwnd, msg, wp, lp);
    LRESULT result = 0;
    if (platform::controls::handle_font_message(list, msg, wp, lp, &result))
        return result;
    auto* item = reinterpret_cast<LVITEMW*>(lp);
    switch (msg) {
    case LVM_INSERTCOLUMNW:
        return list->insert_column(wp, reinterpret_cast<const LVCOLUMNW*>(lp));
    case LVM_GETCOLUMNWIDTH:
        return list->column_width(wp);
    case LVM_SETCOLUMNWIDTH:
        return list->set_column_width(wp, static_cast<short>(LOWORD(lp)));
    case LVM_INSERTITEMW:
        return list->insert(item);
    case LVM_SETITEMW:
        return list->set_item(item);
    case LVM_GETITEMW:
        return list->get_item(item);
    case LVM_SETITEMTEXTW:
        return item ? list->set_text(wp, item->iSubItem, item->pszText) : FALSE;
    case LVM_GETITEMTEXTW:
        return list->get_text(wp, item);
    case LVM_SETITEMSTATE:
        return list->set_states(wp, item);
    case LVM_GETITEMSTATE:
        return list->state(wp, static_cast<UINT>(lp));
    case LVM_GETITEMCOUNT:
        return list->count();
    case LVM_SETITEMCOUNT:
        return list->set_count(wp);
    case WM_SETREDRAW:
        list->set_redraw(wp != FALSE);
        return 0;
    case LVM_GETSELECTEDCOUNT:
        return list->selected_count();
    case LVM_GETNEXTITEM:
        return list->next(wp, lp);
    case LVM_DELETEITEM:
        return list->remove(wp);
    case LVM_DELETEALLITEMS:
        return list->remove_all();
    case LVM_ENSUREVISIBLE:
        if (!list->valid(wp))
            return FALSE;
        list->ensure_visible(static_cast<int>(wp));
        return TRUE;
    case LVM_SETEXTENDEDLISTVIEWSTYLE:
        return list->set_extended_style(wp, lp);
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return list->extended_style();
    case WM_GETDLGCODE:
        // Asked about Enter, the list keeps it: it opens the row in view (the activation).
        if (const auto* key = reinterpret_cast<const MSG*>(lp); key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN)
            return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS;
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
        list->tap(point_of(lp));
        return 0;
    case WM_LBUTTONDBLCLK:
        list->double_tap(point_of(lp));
        return 0;
    case WM_LBUTTONUP:
        return 0;
    case WM_KEYDOWN:
        return list->key(wp) ? 0 : DefWindowProcW(hwnd, msg, wp, lp);
    default:
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

}  // namespace

void register_list_view_class() {
    static const bool readable = (platform::window::install_accessible_factory(list_accessible), true);
    (void)readable;
    WNDCLASSW wc{};
    wc.lpfnWndProc = list_view_proc;
    wc.lpszClassName = WC_LISTVIEWW;
    platform::window::register_control_class(wc, [](HWND hwnd, const CREATESTRUCTW& made, QWidget* parent) -> QWidget* {
        return new ListView(hwnd, parent, (made.style & LVS_OWNERDATA) != 0);
    });
}

}  // namespace platform::commctrl
