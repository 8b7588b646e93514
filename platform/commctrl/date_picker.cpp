// "SysDateTimePick32" on a widget of its own: the date drawn field by field in the short date form
// of the program's language (the same form GetDateFormatW gives, the year always whole), the "no date" check box at the left, the
// drop-down button at the right. The user edits the field under the cursor with the arrow keys
// or digits, ticks or clears the box with a tap or the space bar, or picks a day from the
// drop-down calendar; each change is told to the parent with DTN_DATETIMECHANGE. The program's
// own DTM_SETSYSTEMTIME tells nobody.
#include "platform/commctrl/date_picker.h"

#include "platform/platform.h"

#include "platform/controls/control_common.h"
#include "platform/services/date_forms.h"
#include "platform/window/accessible_scale.h"
#include "platform/window/window_system.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QDate>
#include <QMenu>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <vector>

namespace platform::commctrl {

namespace {

using platform::controls::VK_F4;
const QDate kFirstDate(1, 1, 1);
const QDate kLastDate(9999, 12, 31);

QDate to_qdate(const SYSTEMTIME& st) { return QDate(st.wYear, st.wMonth, st.wDay); }

bool in_range(const SYSTEMTIME& st) {
    const QDate d = to_qdate(st);
    return d.isValid() && d >= kFirstDate && d <= kLastDate && st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60 &&
           st.wMilliseconds < 1000;
}

void put_date(SYSTEMTIME* st, const QDate& d) {
    st->wYear = static_cast<WORD>(d.year());
    st->wMonth = static_cast<WORD>(d.month());
    st->wDay = static_cast<WORD>(d.day());
    st->wDayOfWeek = static_cast<WORD>(d.dayOfWeek() % 7);  // Sunday is 0
}

// One piece of the short date form: a field the user can edit, or text that only follows the date.
struct Token {
    enum Kind { Text, Day, Month, Year, Weekday } kind = Text;
    QString format;  // the Qt date format of the piece, or the literal text
};

// Splits a Qt date format ("dd.MM.yyyy", "d MMM yyyy") into its pieces.
std::vector<Token> tokenize(const QString& format) {
    std::vector<Token> tokens;
    const auto add_text = [&tokens](const QString& text) {
        if (tokens.empty() || tokens.back().kind != Token::Text)
            tokens.push_back({Token::Text, QString()});
        tokens.back().format += text;
    };
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            const int end = format.indexOf(u'\'', i + 1);
            if (end == i + 1)
                add_text(QStringLiteral("'"));
            else
                add_text(format.mid(i + 1, end < 0 ? -1 : end - i - 1));
            i = end < 0 ? static_cast<int>(format.size()) : end + 1;
            continue;
        }
        if (c != u'd' && c != u'M' && c != u'y') {
            add_text(QString(c));
            ++i;
            continue;
        }
        int n = 1;
        while (i + n < format.size() && format.at(i + n) == c)
            ++n;
        Token t;
        t.format = format.mid(i, n);
        t.kind = c == u'M' ? Token::Month : c == u'y' ? Token::Year : n >= 3 ? Token::Weekday : Token::Day;
        if (t.kind == Token::Year)
            t.format = QStringLiteral("yyyy");
        tokens.push_back(t);
        i += n;
    }
    return tokens;
}

bool editable(const Token& t) { return t.kind == Token::Day || t.kind == Token::Month || t.kind == Token::Year; }

// Typed between the parts of a date, they end the part being typed.
bool is_separator(wchar_t ch) { return ch == L'.' || ch == L'/' || ch == L'-' || ch == L',' || ch == L' '; }

// A date as typed so far, which may not exist yet (the 31st typed before its month).
struct Typed {
    int year, month, day;
    bool exists() const { return QDate(year, month, day).isValid(); }
};

// The refusal of a date that does not exist, in the running language.
std::wstring no_such_date(const QString& shown) {
    const bool russian = platform_language() == 1;
    return ((russian ? QStringLiteral("Такой даты нет: ") : QStringLiteral("There is no such date: ")) + shown).toStdWString();
}

class DatePicker final : public QWidget {
public:
    DatePicker(HWND hwnd, const CREATESTRUCTW& create, QWidget* parent)
        : QWidget(parent), hwnd_(hwnd), style_(static_cast<DWORD>(create.style)) {
        setFocusPolicy(Qt::StrongFocus);
        GetSystemTime(&st_);
        tokens_ = tokenize(platform::services::short_date_format());
    }

    ~DatePicker() override { delete calendar_; }

    // The program's side: no notification.
    LRESULT get(SYSTEMTIME* out) const {
        if (!out)
            return GDT_ERROR;
        *out = st_;
        return checked_ ? GDT_VALID : GDT_NONE;
    }

    BOOL set(WPARAM flag, const SYSTEMTIME* st) {
        if (static_cast<LRESULT>(flag) == GDT_NONE) {
            if (!has_check())
                return FALSE;
            checked_ = false;
        } else if (static_cast<LRESULT>(flag) == GDT_VALID) {
            if (!st || !in_range(*st))
                return FALSE;
            st_ = *st;
            put_date(&st_, to_qdate(*st));
            checked_ = true;
        } else {
            return FALSE;
        }
        typed_.clear();
        draft_.reset();
        show_in_calendar();
        update();
        return TRUE;
    }

    QString text() const {
        QString shown;
        for (std::size_t i = 0; i < tokens_.size(); ++i)
            shown += piece(i);
        return shown;
    }

    bool dropped() const { return calendar_ && calendar_->isVisible(); }

    // The user's side.
    void tap(QPoint at) {
        if (!hasFocus())
            SetFocus(hwnd_);
        if (has_check() && check_rect().adjusted(-2, -2, 2, 2).contains(at)) {
            set_checked(!checked_);
            return;
        }
        if (arrow_rect().contains(at)) {
            drop(!dropped());
            return;
        }
        if (const int field = field_at(at); field >= 0 && checked_) {
            if (!commit_typing())
                return;
            field_ = field;
            update();
        }
    }

    bool key(WPARAM vk) {
        if (dropped())
            return calendar_key(vk);
        switch (vk) {
        case VK_SPACE:
            if (has_check())
                set_checked(!checked_);
            return true;
        case VK_F4:
            drop(true);
            return true;
        case VK_LEFT:
        case VK_RIGHT:
            if (checked_)
                move_field(vk == VK_LEFT ? -1 : 1);
            return true;
        case VK_UP:
        case VK_DOWN:
            if (checked_)
                step_field(vk == VK_UP ? 1 : -1);
            return true;
        case VK_HOME:
        case VK_END:
            if (checked_ && commit_typing())
                set_field(vk == VK_HOME ? field_min() : field_max());
            return true;
        default:
            return false;
        }
    }

    // Digits fill the part under the cursor, which is taken, and the next part chosen, when it is
    // full or no further digit could keep it in range; a separator ends a part typed short.
    void type_char(wchar_t ch) {
        if (!checked_ || current_field() == nullptr)
            return;
        if (is_separator(ch)) {
            if (!typed_.isEmpty() && commit_typing())
                move_on();
            return;
        }
        if (ch < L'0' || ch > L'9')
            return;
        typed_ += QChar(ch);
        const int wanted = current_field()->kind == Token::Year ? 4 : 2;
        update();
        if (typed_.size() >= wanted || typed_.toInt() * 10 > typing_max()) {
            if (commit_typing())
                move_on();
        }
    }

    // Leaving the picker with a date that does not exist: the user is told, the picker keeps the
    // last date that did, and the focus comes back to it.
    void refuse_missing_date() {
        if (!draft_)
            return;
        const std::wstring told = no_such_date(text());
        draft_.reset();
        update();
        QPointer<DatePicker> alive(this);
        QTimer::singleShot(0, this, [this, alive, told] {
            MessageBoxW(hwnd_, told.c_str(), platform_language() == 1 ? L"Ошибка" : L"Error", MB_OK | MB_ICONWARNING);
            if (alive)
                SetFocus(hwnd_);
        });
    }

    // The focus comes to the first field, where a date typed as it is written starts.
    void focus_in() {
        typed_.clear();
        field_ = -1;
        move_field(0);
    }

    // Takes the digits typed into the field. False when the parent, told of the change, has
    // destroyed the picker.
    bool commit_typing() {
        if (typed_.isEmpty())
            return true;
        const int value = typed_.toInt();
        typed_.clear();
        update();
        if (value < field_min())
            return true;
        QPointer<DatePicker> alive(this);
        set_field(std::min(value, typing_max()), true);
        return alive;
    }

    void drop(bool show) {
        if (show == dropped())
            return;
        if (!show) {
            close_calendar();
            platform::window::notify_parent(hwnd_, DTN_CLOSEUP, &header_);
            return;
        }
        QPointer<DatePicker> alive(this);
        if (!commit_typing())
            return;
        platform::window::notify_parent(hwnd_, DTN_DROPDOWN, &header_);
        if (alive)
            open_calendar();
    }

    // Closing without a word to the parent, when the window goes away or is disabled.
    void close_calendar() {
        if (!dropped())
            return;
        qApp->removeEventFilter(this);
        calendar_->hide();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox frame = frame_option();
        frame.subControls = QStyle::SC_All;
        if (dropped()) {
            frame.state |= QStyle::State_On;
            frame.activeSubControls = QStyle::SC_ComboBoxArrow;
        }
        painter.drawComplexControl(QStyle::CC_ComboBox, frame);
        if (has_check()) {
            QStyleOptionButton box;
            box.initFrom(this);
            box.rect = check_rect();
            box.state |= checked_ ? QStyle::State_On : QStyle::State_Off;
            painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);
        }
        const bool enabled = isEnabled() && checked_;
        QRect area = text_rect();
        painter.setFont(font());
        for (std::size_t i = 0; i < tokens_.size(); ++i) {
            const QString shown = piece(i);
            const int w = fontMetrics().horizontalAdvance(shown);
            const QRect cell(area.left(), area.top(), w, area.height());
            const bool selected = enabled && hasFocus() && static_cast<int>(i) == field_;
            if (selected)
                painter.fillRect(cell, palette().color(QPalette::Highlight));
            painter.setPen(palette().color(selected  ? QPalette::HighlightedText
                                           : enabled ? QPalette::Text
                                                     : QPalette::PlaceholderText));
            painter.drawText(cell, Qt::AlignVCenter | Qt::AlignLeft, shown);
            area.setLeft(area.left() + w);
        }
    }

    void keyPressEvent(QKeyEvent* event) override { event->accept(); }
    void resizeEvent(QResizeEvent*) override { close_calendar(); }

    // While the calendar is down, a press anywhere else closes it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress || !dropped() || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const bool inside = widget == calendar_ || calendar_->isAncestorOf(widget) ||
                            qobject_cast<QMenu*>(widget->window()) != nullptr;
        if (!inside && widget != this)
            drop(false);
        return false;
    }

private:
    bool has_check() const { return style_ & DTS_SHOWNONE; }

    // The picker is drawn as an editable combo box: its field and its drop-down arrow.
    QStyleOptionComboBox frame_option() const {
        QStyleOptionComboBox option;
        option.initFrom(this);
        option.editable = true;
        option.frame = true;
        return option;
    }
    QRect frame_part(QStyle::SubControl part) const {
        const QStyleOptionComboBox option = frame_option();
        return style()->subControlRect(QStyle::CC_ComboBox, &option, part, this);
    }
    QRect edit_rect() const { return frame_part(QStyle::SC_ComboBoxEditField); }
    QRect arrow_rect() const { return frame_part(QStyle::SC_ComboBoxArrow); }
    QRect check_rect() const {
        const QRect edit = edit_rect();
        const int side = std::min(13, edit.height());
        return QRect(edit.left() + 1, edit.center().y() - side / 2, side, side);
    }
    QRect text_rect() const {
        QRect r = edit_rect().adjusted(2, 0, 0, 0);
        if (has_check())
            r.setLeft(check_rect().right() + 4);
        return r;
    }

    // The text of one piece; the field being typed into shows the digits typed so far.
    QString piece(std::size_t i) const {
        const Token& t = tokens_[i];
        if (t.kind == Token::Text)
            return t.format;
        if (static_cast<int>(i) == field_ && !typed_.isEmpty())
            return typed_;
        const QLocale locale = platform::services::date_locale();
        if (!draft_)
            return locale.toString(to_qdate(st_), t.format);
        // A date that does not exist yet, part by part.
        switch (t.kind) {
        case Token::Day: return QStringLiteral("%1").arg(draft_->day, t.format.size(), 10, QLatin1Char('0'));
        case Token::Month: return locale.toString(QDate(draft_->year, draft_->month, 1), t.format);
        case Token::Year: return QStringLiteral("%1").arg(draft_->year, 4, 10, QLatin1Char('0'));
        default: return QString();
        }
    }

    int field_at(QPoint at) const {
        int x = text_rect().left();
        for (std::size_t i = 0; i < tokens_.size(); ++i) {
            const int w = fontMetrics().horizontalAdvance(piece(i));
            if (editable(tokens_[i]) && at.x() >= x - 2 && at.x() < x + w + 2)
                return static_cast<int>(i);
            x += w;
        }
        return -1;
    }

    const Token* current_field() const {
        if (field_ < 0 || field_ >= static_cast<int>(tokens_.size()) || !editable(tokens_[field_]))
            return nullptr;
        return &tokens_[field_];
    }

    Typed shown_date() const {
        if (draft_)
            return *draft_;
        const QDate d = to_qdate(st_);
        return {d.year(), d.month(), d.day()};
    }

    int field_value() const {
        const Typed d = shown_date();
        switch (current_field() ? current_field()->kind : Token::Text) {
        case Token::Day: return d.day;
        case Token::Month: return d.month;
        case Token::Year: return d.year;
        default: return 0;
        }
    }

    int field_min() const { return 1; }
    // A day is typed up to 31 whatever month is shown: the month may come after it.
    int typing_max() const { return current_field() && current_field()->kind == Token::Day ? 31 : field_max(); }
    int field_max() const {
        switch (current_field() ? current_field()->kind : Token::Text) {
        case Token::Day: return to_qdate(st_).daysInMonth();
        case Token::Month: return 12;
        case Token::Year: return kLastDate.year();
        default: return 0;
        }
    }

    // After a part is typed, the next one; the last stays.
    void move_on() {
        const int at = field_;
        for (int i = at + 1; i < static_cast<int>(tokens_.size()); ++i) {
            if (editable(tokens_[static_cast<std::size_t>(i)])) {
                field_ = i;
                break;
            }
        }
        update();
    }

    void move_field(int step) {
        if (!commit_typing())
            return;
        std::vector<int> fields;
        for (std::size_t i = 0; i < tokens_.size(); ++i)
            if (editable(tokens_[i]))
                fields.push_back(static_cast<int>(i));
        if (fields.empty())
            return;
        auto at = std::find(fields.begin(), fields.end(), field_);
        const int index = at == fields.end() ? 0 : static_cast<int>(at - fields.begin());
        const int n = static_cast<int>(fields.size());
        field_ = fields[static_cast<std::size_t>(((index + step) % n + n) % n)];
        update();
    }

    // Up and Down run round within the field's range.
    void step_field(int delta) {
        if (!commit_typing())
            return;
        if (!current_field())
            move_field(0);
        const int lo = field_min(), hi = field_max();
        int value = field_value() + delta;
        if (value > hi)
            value = lo;
        if (value < lo)
            value = hi;
        set_field(value);
    }

    // A new day, month or year. Stepped with the keys, the day is kept inside the month it now
    // falls in; typed, a date that does not exist (yet) is kept as typed, told to nobody, until
    // the part that makes it exist is typed.
    void set_field(int value, bool typed = false) {
        const Token* t = current_field();
        if (!t)
            return;
        Typed d = shown_date();
        if (t->kind == Token::Day)
            d.day = value;
        else if (t->kind == Token::Month)
            d.month = value;
        else
            d.year = value;
        if (!typed)
            d.day = std::min(d.day, QDate(d.year, d.month, 1).daysInMonth());
        if (!d.exists()) {
            draft_ = d;
            update();
            return;
        }
        draft_.reset();
        change_date(QDate(d.year, d.month, d.day), true);
    }

    void set_checked(bool checked) {
        if (!commit_typing() || checked == checked_)
            return;
        checked_ = checked;
        if (checked_ && !current_field())
            move_field(0);
        update();
        notify_change();
    }

    void change_date(const QDate& date, bool checked) {
        if (!date.isValid() || (date == to_qdate(st_) && checked == checked_)) {
            update();
            return;
        }
        put_date(&st_, date);
        checked_ = checked;
        show_in_calendar();
        update();
        notify_change();
    }

    void notify_change() {
        NMDATETIMECHANGE change{};
        change.dwFlags = checked_ ? GDT_VALID : GDT_NONE;
        change.st = st_;
        platform::window::notify_parent(hwnd_, DTN_DATETIMECHANGE, &change.nmhdr);
    }

    // The calendar: a day chosen with a tap or Enter becomes the date (and ticks the box), then
    // the calendar closes.
    void choose(const QDate& date) {
        QPointer<DatePicker> alive(this);
        change_date(date, true);
        if (alive)
            drop(false);
    }

    bool calendar_key(WPARAM vk) {
        const QDate at = calendar_->selectedDate();
        switch (vk) {
        case VK_LEFT: calendar_->setSelectedDate(at.addDays(-1)); return true;
        case VK_RIGHT: calendar_->setSelectedDate(at.addDays(1)); return true;
        case VK_UP: calendar_->setSelectedDate(at.addDays(-7)); return true;
        case VK_DOWN: calendar_->setSelectedDate(at.addDays(7)); return true;
        case VK_PRIOR: calendar_->setSelectedDate(at.addMonths(-1)); return true;
        case VK_NEXT: calendar_->setSelectedDate(at.addMonths(1)); return true;
        case VK_RETURN: choose(at); return true;
        case VK_ESCAPE:
        case VK_F4: drop(false); return true;
        default: return true;
        }
    }

    void show_in_calendar() {
        if (calendar_)
            calendar_->setSelectedDate(to_qdate(st_));
    }

    void open_calendar() {
        QWidget* top = window();
        if (!calendar_) {
            calendar_ = new QCalendarWidget(top);
            calendar_->setObjectName(QStringLiteral("date_picker_calendar"));
            calendar_->setDateRange(kFirstDate, kLastDate);
            calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
            calendar_->setLocale(platform::services::date_locale());
            calendar_->setAutoFillBackground(true);
            // The calendar never takes the focus: the picker keeps it and steers the calendar.
            calendar_->setFocusPolicy(Qt::NoFocus);
            for (QWidget* part : calendar_->findChildren<QWidget*>())
                part->setFocusPolicy(Qt::NoFocus);
            QObject::connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& date) { choose(date); });
        }
        calendar_->setFont(font());
        show_in_calendar();
        QSize size = calendar_->sizeHint().boundedTo(top->size());
        size.setWidth(std::max(size.width(), std::min(width(), top->width())));
        const QPoint corner = mapTo(top, QPoint(0, 0));
        int x = (style_ & DTS_RIGHTALIGN) ? corner.x() + width() - size.width() : corner.x();
        x = std::clamp(x, 0, std::max(0, top->width() - size.width()));
        int y = corner.y() + height();
        if (y + size.height() > top->height() && corner.y() >= size.height())
            y = corner.y() - size.height();
        calendar_->setGeometry(QRect(QPoint(x, y), size));
        calendar_->raise();
        calendar_->show();
        qApp->installEventFilter(this);
        update();
    }

    HWND hwnd_;
    DWORD style_;
    SYSTEMTIME st_{};
    bool checked_ = true;
    std::vector<Token> tokens_;
    int field_ = -1;
    QString typed_;
    std::optional<Typed> draft_;
    NMHDR header_{};
    QPointer<QCalendarWidget> calendar_;
};

DatePicker* picker_of(HWND hwnd) { return dynamic_cast<DatePicker*>(platform::window::widget_of(hwnd)); }

LRESULT date_picker_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    DatePicker* picker = picker_of(hwnd);
    if (!picker)
        return DefWindowProcW(hwnd, msg, wp, lp);
    LRESULT result = 0;
    if (platform::controls::handle_font_message(picker, msg, wp, lp, &result))
        return result;
    switch (msg) {
    case DTM_GETSYSTEMTIME:
        return picker->get(reinterpret_cast<SYSTEMTIME*>(lp));
    case DTM_SETSYSTEMTIME:
        return picker->set(wp, reinterpret_cast<const SYSTEMTIME*>(lp));
    case WM_GETTEXT:
        return platform::controls::copy_text(picker->text(), wp, lp);
    case WM_GETTEXTLENGTH:
        return platform::controls::text_length(picker->text());
    case WM_GETDLGCODE:
        // While the calendar is down, Enter and Escape are the calendar's.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (picker->dropped() ? DLGC_WANTALLKEYS : 0);
    case WM_LBUTTONDOWN:
        picker->tap(QPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)));
        return 0;
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
        return 0;
    case WM_KEYDOWN:
        return picker->key(wp) ? 0 : DefWindowProcW(hwnd, msg, wp, lp);
    case WM_CHAR:
        picker->type_char(static_cast<wchar_t>(wp));
        return 0;
    case WM_SETFOCUS:
        picker->focus_in();
        return DefWindowProcW(hwnd, msg, wp, lp);
    case WM_KILLFOCUS:
        picker->update();
        if (picker->commit_typing()) {
            picker->drop(false);
            picker->refuse_missing_date();
        }
        return DefWindowProcW(hwnd, msg, wp, lp);
    case WM_ENABLE:
        if (!wp)
            picker->close_calendar();
        picker->update();
        return DefWindowProcW(hwnd, msg, wp, lp);
    case WM_DESTROY:
        picker->close_calendar();
        return DefWindowProcW(hwnd, msg, wp, lp);
    default:
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

// A screen reader hears the date as the field shows it, as the field's value and as its text
// (read only: the date is changed by its parts and the calendar); the calendar drops down from it.
class DatePickerAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit DatePickerAccessible(DatePicker* picker) : QAccessibleWidget(picker, QAccessible::ComboBox), picker_(picker) {}
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? picker_->text() : QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(int start, int end) const override { return picker_->text().mid(start, end < 0 ? -1 : end - start); }
    int characterCount() const override { return static_cast<int>(picker_->text().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    DatePicker* picker_;
};

QAccessibleInterface* date_picker_accessible(const QString&, QObject* object) {
    auto* picker = dynamic_cast<DatePicker*>(object);
    return picker ? new DatePickerAccessible(picker) : nullptr;
}

}  // namespace

void register_date_picker_class() {
    static const bool readable = (platform::window::install_accessible_factory(date_picker_accessible), true);
    (void)readable;
    WNDCLASSW wc{};
    wc.lpfnWndProc = date_picker_proc;
    wc.lpszClassName = DATETIMEPICK_CLASSW;
    platform::window::register_control_class(wc, [](HWND hwnd, const CREATESTRUCTW& create, QWidget* parent) -> QWidget* {
        return new DatePicker(hwnd, create, parent);
    });
}

}  // namespace platform::commctrl
