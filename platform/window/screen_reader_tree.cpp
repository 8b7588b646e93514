#include "platform/window/screen_reader_tree.h"

#include "platform/window/accessible_scale.h"
#include "platform/window/device_screen.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMenu>

namespace platform::window {
namespace {

// The menus now open, in the order they opened (a submenu after its menu).
QList<QMenu*> open_menus() {
    QList<QMenu*> menus;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible()) menus.append(menu);
    return menus;
}

class ProgramAccessible final : public QAccessibleApplication {
public:
    int childCount() const override { return QAccessibleApplication::childCount() + static_cast<int>(open_menus().size()); }

    QAccessibleInterface* child(int index) const override {
        const int windows = QAccessibleApplication::childCount();
        if (index < windows) return QAccessibleApplication::child(index);
        const QList<QMenu*> menus = open_menus();
        return index - windows < menus.size() ? QAccessible::queryAccessibleInterface(menus.at(index - windows)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const int found = QAccessibleApplication::indexOfChild(child);
        if (found >= 0 || !child) return found;
        const qsizetype menu = open_menus().indexOf(qobject_cast<QMenu*>(child->object()));
        return menu < 0 ? -1 : QAccessibleApplication::childCount() + static_cast<int>(menu);
    }
};

QAccessibleInterface* program_accessible(const QString&, QObject* object) {
    if (object == qApp) return new ProgramAccessible;
    // The device screen is the program's window, not a plain container.
    if (object && object->isWidgetType() && object->objectName() == QLatin1String(kDeviceScreenName))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

}  // namespace

void install_screen_reader_tree() {
    static const bool installed = (platform::window::install_accessible_factory(program_accessible), true);
    (void)installed;
}

}  // namespace platform::window
