// Menus shown with Qt: pop-ups for TrackPopupMenuEx and the soft-key bar, and the window layer's
// hooks for placing them and delivering their commands.
#include "platform/resources/menu_host.h"

#include "platform/resources/menu.h"
#include "platform/resources/menu_model.h"

#include <algorithm>

#include <QAction>
#include <QEvent>
#include <QFont>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace {

MenuHost& host() {
    static MenuHost current;
    return current;
}

// The device screen as the host gives it; empty when it gives none.
QRect screen_area() { return host().screen_area ? host().screen_area() : QRect(); }

// Moves a pop-up of `size` at `at` back inside the host's screen, as far as it fits.
QPoint kept_on_screen(QPoint at, QSize size) {
    const QRect area = screen_area();
    if (area.isEmpty()) return at;
    at.setX(std::max(std::min(at.x(), area.right() + 1 - size.width()), area.left()));
    at.setY(std::max(std::min(at.y(), area.bottom() + 1 - size.height()), area.top()));
    return at;
}

// A submenu that does not fit right of its menu on the device screen opens to its left, as the
// handheld's do, and stays on the screen in any case; Qt alone keeps it only on the desktop's
// screen.
class SubmenuKeeper final : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* submenu = static_cast<QMenu*>(object);
        const QRect area = screen_area();
        const auto* menu = qobject_cast<QMenu*>(submenu->parentWidget());
        if (area.isEmpty() || !menu) return false;
        QPoint at = submenu->pos();
        if (at.x() + submenu->width() > area.right() + 1) {
            // With no room on the left either it covers the menu's right part, so the item it
            // came from still reads.
            const int left_of_menu = menu->x() - submenu->width();
            at.setX(left_of_menu >= area.left() ? left_of_menu : area.right() + 1 - submenu->width());
        }
        submenu->move(kept_on_screen(at, submenu->size()));
        return false;
    }
};

SubmenuKeeper* submenu_keeper() {
    static SubmenuKeeper* keeper = new SubmenuKeeper;
    return keeper;
}

// An item's text as it reads: the "&" before its key letter gone, a doubled one kept single.
QString shown_text(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) ++i;
        shown += text.at(i);
    }
    return shown;
}

void fill(QMenu* target, const MenuRecord& menu, int depth) {
    for (const MenuItemRecord& item : menu.items) {
        if (item.type & MFT_SEPARATOR) {
            target->addSeparator();
            continue;
        }
        const QString text = QString::fromWCharArray(item.text.data(), static_cast<qsizetype>(item.text.size()));
        QAction* action = nullptr;
        if (const MenuRecord* sub = menu_record(item.submenu); sub != nullptr && depth < 16) {
            QMenu* child = target->addMenu(text);
            child->setWindowTitle(shown_text(text));  // what a screen reader calls the submenu
            child->installEventFilter(submenu_keeper());
            fill(child, *sub, depth + 1);
            action = child->menuAction();
        } else {
            action = target->addAction(text);
            action->setData(item.id);
        }
        // Only a checked item is made checkable: an unchecked one shows no box, as on the device.
        if (item.state & MFS_CHECKED) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        action->setEnabled((item.state & MFS_GRAYED) == 0);
        if (item.state & MFS_DEFAULT) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
        }
    }
}

// Runs the pop-up and gives the chosen command (0 when dismissed). The owner's window may be
// destroyed by a message handled while the pop-up is up, taking the menu with it; then nothing
// was chosen.
UINT exec_and_delete(QMenu* menu, QPoint at) {
    QPointer<QMenu> alive(menu);
    QAction* chosen = menu->exec(at);
    if (alive.isNull()) return 0;
    const UINT command = chosen != nullptr && chosen->menu() == nullptr ? chosen->data().toUInt() : 0;
    delete menu;
    return command;
}

}  // namespace

void set_menu_host(MenuHost replacement) { host() = std::move(replacement); }

QMenu* build_qt_menu(HMENU handle, QWidget* parent) {
    const MenuRecord* menu = menu_record(handle);
    if (menu == nullptr) return nullptr;
    auto* result = new QMenu(parent);
    fill(result, *menu, 0);
    return result;
}

UINT run_popup_menu(HMENU handle, QPoint global_position, QWidget* parent) {
    QMenu* menu = build_qt_menu(handle, parent);
    return menu == nullptr ? 0 : exec_and_delete(menu, global_position);
}

BOOL TrackPopupMenuEx(HMENU handle, UINT flags, int x, int y, HWND owner, LPTPMPARAMS) {
    if (menu_record(handle) == nullptr) return FALSE;
    QWidget* parent = host().widget_of ? host().widget_of(owner) : nullptr;
    QMenu* menu = build_qt_menu(handle, parent);
    QPoint at = host().to_global ? host().to_global(owner, POINT{x, y}) : QPoint(x, y);
    // The point is the menu's left, centre or right and top, middle or bottom as the flags say.
    const QSize size = menu->sizeHint();
    if (flags & TPM_RIGHTALIGN) at.rx() -= size.width();
    else if (flags & TPM_CENTERALIGN) at.rx() -= size.width() / 2;
    if (flags & TPM_BOTTOMALIGN) at.ry() -= size.height();
    else if (flags & TPM_VCENTERALIGN) at.ry() -= size.height() / 2;
    const UINT command = exec_and_delete(menu, kept_on_screen(at, size));
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(command);
    if (command != 0 && host().post_command) host().post_command(owner, command);
    return TRUE;
}

BOOL DrawMenuBar(HWND window) {
    if (window == nullptr) return FALSE;
    if (host().draw_menu_bar) host().draw_menu_bar(window);
    return TRUE;
}
