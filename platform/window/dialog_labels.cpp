#include "platform/window/dialog_labels.h"

#include "platform/window/window_system.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace platform::window {
namespace {

constexpr LONG kButtonTypeMask = 0x0F;

enum class ButtonKind { none, push, choice };  // choice: a check box or a radio button

ButtonKind button_kind(HWND control) {
    wchar_t name[16] = {};
    GetClassNameW(control, name, 16);
    if (QString::fromWCharArray(name).compare("button", Qt::CaseInsensitive) != 0) return ButtonKind::none;
    switch (GetWindowLongW(control, GWL_STYLE) & kButtonTypeMask) {
        case 2: case 3: case 4: case 5: case 6: case 9:  // check boxes, three-state boxes, radio buttons
            return ButtonKind::choice;
        default:
            return ButtonKind::push;  // push buttons and group boxes name nothing
    }
}

// A label of punctuation only (the "-" between two dates) names nothing of its own.
bool says_something(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// A caption as it reads: the "&" before a key letter gone, a doubled one kept single.
QString shown(QString text) { return text.replace("&&", QChar(0xFFFF)).remove('&').replace(QChar(0xFFFF), "&"); }

// A field made of several widgets hands its focus to the one a screen reader is on.
void name_field(QWidget* field, const QString& name) {
    field->setAccessibleName(name);
    if (QWidget* inner = field->focusProxy()) inner->setAccessibleName(name);
}

struct Placed {
    QWidget* widget;
    QString text;
    bool shown;  // shown when the dialog starts: a second table may lie in the same place, hidden
};

bool shown_at_start(HWND control) { return (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0; }

// A row of a table: a label with two fields or more on its line, each under a column heading of
// its own (a label across the whole line is a title, not a heading), all of one of the tables a
// dialog may hold in the same place. Each field is then named by its row and its column ("First
// instance, General jurisdiction").
void name_table_cells(const std::vector<Placed>& labels, const std::vector<Placed>& fields) {
    const auto covers = [](const QRect& label, const QRect& field) {
        return label.left() <= field.center().x() && label.right() >= field.center().x();
    };
    for (const Placed& row : labels) {
        const QRect r = row.widget->geometry();
        std::vector<const Placed*> cells;
        for (const Placed& field : fields) {
            const QRect f = field.widget->geometry();
            if (field.shown == row.shown && f.left() >= r.right() && f.center().y() >= r.top() && f.center().y() <= r.bottom())
                cells.push_back(&field);
        }
        if (cells.size() < 2) continue;
        std::vector<const Placed*> headings;
        for (const Placed* cell : cells) {
            const QRect f = cell->widget->geometry();
            const Placed* heading = nullptr;
            for (const Placed& label : labels) {
                const QRect h = label.widget->geometry();
                if (label.shown != row.shown || h.bottom() >= f.top() || !covers(h, f)) continue;
                const bool across = std::any_of(cells.begin(), cells.end(), [&](const Placed* other) {
                    return other != cell && covers(h, other->widget->geometry());
                });
                if (!across && (!heading || h.bottom() > heading->widget->geometry().bottom())) heading = &label;
            }
            if (!heading || std::find(headings.begin(), headings.end(), heading) != headings.end()) break;
            headings.push_back(heading);
        }
        if (headings.size() != cells.size()) continue;
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i]->text.isEmpty() || cells[i]->text == row.text)
                name_field(cells[i]->widget, row.text + ", " + headings[i]->text);
    }
}

}  // namespace

void name_fields_after_labels(HWND dialog) {
    QString label, last_name;
    std::vector<Placed> labels, fields;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        QWidget* widget = widget_of(child);
        if (!widget) continue;
        if (const auto* text = qobject_cast<QLabel*>(widget)) {
            const QString said = text->text().trimmed();
            // An empty label (a place a pane fills later) names nothing; a dash between two
            // fields lets the second take the first one's name.
            if (says_something(said)) {
                label = said;
                labels.push_back({widget, said, shown_at_start(child)});
            } else if (!said.isEmpty()) {
                label = last_name;
            }
            continue;
        }
        // Buttons name themselves, and a group box is a frame with its own caption; a field that
        // follows a check box or a radio button (the rate beside "per year") is named by it.
        if (const ButtonKind kind = button_kind(child); kind != ButtonKind::none) {
            if (kind == ButtonKind::choice && (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) {
                wchar_t caption[256] = {};
                GetWindowTextW(child, caption, 256);
                if (const QString said = shown(QString::fromWCharArray(caption)).trimmed(); says_something(said)) label = said;
            }
            continue;
        }
        if (!label.isEmpty() && widget->accessibleName().isEmpty()) name_field(widget, label);
        last_name = widget->accessibleName();
        fields.push_back({widget, last_name, shown_at_start(child)});
        label.clear();
    }
    name_table_cells(labels, fields);
}

}  // namespace platform::window
