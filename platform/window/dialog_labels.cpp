#include "platform/window/dialog_labels.h"

#include "platform/window/window_system.h"

#include <QLabel>
#include <QWidget>

namespace platform::window {
namespace {

bool is_button(HWND control) {
    wchar_t name[16] = {};
    GetClassNameW(control, name, 16);
    return QString::fromWCharArray(name).compare("button", Qt::CaseInsensitive) == 0;
}

// A field made of several widgets hands its focus to the one a screen reader is on.
void name_field(QWidget* field, const QString& name) {
    field->setAccessibleName(name);
    if (QWidget* inner = field->focusProxy()) inner->setAccessibleName(name);
}

}  // namespace

void name_fields_after_labels(HWND dialog) {
    QString label;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        QWidget* widget = widget_of(child);
        if (!widget) continue;
        if (const auto* text = qobject_cast<QLabel*>(widget)) {
            // An empty label (a place a pane fills later) names nothing.
            if (!text->text().trimmed().isEmpty()) label = text->text().trimmed();
            continue;
        }
        // Buttons name themselves, and a group box is a frame with its own caption.
        if (is_button(child)) continue;
        if (!label.isEmpty() && widget->accessibleName().isEmpty()) name_field(widget, label);
        label.clear();
    }
}

}  // namespace platform::window
