// Each widget's and menu item's accessible interface (Qt's own or one of the layer's) is wrapped in
// one that passes everything through but its places, which it turns into the desktop's pixels.
// The wrapped interface is asked for once, while the wrapping factory stands aside for that
// object; it stays in Qt's cache beside the wrapper and goes with it.
#include "platform/window/accessible_scale.h"

#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QPointF>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <map>
#include <vector>

namespace platform::window {
namespace {

struct ScreenScale {
    QPointF origin;  // the screen's top left corner, the same in both kinds of pixels
    double factor = 1;
};

ScreenScale scale_of(const QWindow* window) {
    const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return {};
    return {QPointF(screen->geometry().topLeft()), screen->devicePixelRatio()};
}

class DesktopPixelsAccessible;

// A text's characters, whose places are in the desktop's pixels like their field's.
class DesktopPixelsText final : public QAccessibleTextInterface {
public:
    explicit DesktopPixelsText(const DesktopPixelsAccessible* field) : field_(field) {}

    void selection(int index, int* start, int* end) const override {
        if (auto* t = text()) t->selection(index, start, end);
        else *start = *end = 0;
    }
    int selectionCount() const override { return text() ? text()->selectionCount() : 0; }
    void addSelection(int start, int end) override {
        if (auto* t = text()) t->addSelection(start, end);
    }
    void removeSelection(int index) override {
        if (auto* t = text()) t->removeSelection(index);
    }
    void setSelection(int index, int start, int end) override {
        if (auto* t = text()) t->setSelection(index, start, end);
    }
    int cursorPosition() const override { return text() ? text()->cursorPosition() : 0; }
    void setCursorPosition(int position) override {
        if (auto* t = text()) t->setCursorPosition(position);
    }
    QString text(int start, int end) const override { return text() ? text()->text(start, end) : QString(); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        return text() ? text()->textBeforeOffset(offset, type, start, end) : QString();
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        return text() ? text()->textAfterOffset(offset, type, start, end) : QString();
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        return text() ? text()->textAtOffset(offset, type, start, end) : QString();
    }
    int characterCount() const override { return text() ? text()->characterCount() : 0; }
    QRect characterRect(int offset) const override {
        return text() ? to_desktop_pixels(text()->characterRect(offset), window()) : QRect();
    }
    int offsetAtPoint(const QPoint& point) const override {
        return text() ? text()->offsetAtPoint(from_desktop_pixels(point, window())) : -1;
    }
    void scrollToSubstring(int start, int end) override {
        if (auto* t = text()) t->scrollToSubstring(start, end);
    }
    QString attributes(int offset, int* start, int* end) const override {
        return text() ? text()->attributes(offset, start, end) : QString();
    }

private:
    QAccessibleTextInterface* text() const;
    QWindow* window() const;
    const DesktopPixelsAccessible* field_;
};

class DesktopPixelsAccessible final : public QAccessibleInterface {
public:
    explicit DesktopPixelsAccessible(QAccessibleInterface* wrapped)
        : wrapped_(wrapped), wrapped_id_(QAccessible::uniqueId(wrapped)), text_(this) {}
    ~DesktopPixelsAccessible() override {
        for (const auto& [cell, wrapper] : cells_) QAccessible::deleteAccessibleInterface(wrapper);
        if (QAccessible::accessibleInterface(wrapped_id_) == wrapped_) QAccessible::deleteAccessibleInterface(wrapped_id_);
    }

    bool isValid() const override { return inner() && inner()->isValid(); }
    QObject* object() const override { return inner() ? inner()->object() : nullptr; }
    QWindow* window() const override { return inner() ? inner()->window() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
        return inner() ? inner()->relations(match) : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>();
    }
    QAccessibleInterface* focusChild() const override { return inner() ? desktop_pixels(inner()->focusChild()) : nullptr; }
    // Found among the children by their places, which are all in the desktop's pixels (the
    // wrapped interfaces compare some with their own places, some with their widgets').
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int index = childCount() - 1; index >= 0; --index) {
            QAccessibleInterface* found = child(index);
            if (found && !found->state().invisible && found->rect().contains(x, y)) return found;
        }
        return nullptr;
    }
    QAccessibleInterface* parent() const override { return inner() ? inner()->parent() : nullptr; }
    QAccessibleInterface* child(int index) const override { return inner() ? desktop_pixels(inner()->child(index)) : nullptr; }
    int childCount() const override { return inner() ? inner()->childCount() : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override { return inner() ? inner()->indexOfChild(child) : -1; }
    QString text(QAccessible::Text t) const override { return inner() ? inner()->text(t) : QString(); }
    void setText(QAccessible::Text t, const QString& text) override {
        if (inner()) inner()->setText(t, text);
    }
    QRect rect() const override { return inner() ? to_desktop_pixels(inner()->rect(), inner()->window()) : QRect(); }
    QAccessible::Role role() const override { return inner() ? inner()->role() : QAccessible::NoRole; }
    QAccessible::State state() const override { return inner() ? inner()->state() : QAccessible::State(); }
    QColor foregroundColor() const override { return inner() ? inner()->foregroundColor() : QColor(); }
    QColor backgroundColor() const override { return inner() ? inner()->backgroundColor() : QColor(); }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (!inner()) return nullptr;
        if (type == QAccessible::TextInterface) return inner()->textInterface() ? static_cast<QAccessibleTextInterface*>(&text_) : nullptr;
        return inner()->interface_cast(type);
    }
    void virtual_hook(int id, void* data) override {
        if (inner()) inner()->virtual_hook(id, data);
    }

    // A child Qt made and registered itself rather than through the factories, wrapped in its
    // turn: a menu's item (the wrapper takes its place for the item's object from then on) or a
    // cell of one of Qt's item views (a wrapper kept here for each cell). The layer's own children
    // without an object (list rows, keypad keys) give their places in the desktop's pixels already.
    QAccessibleInterface* desktop_pixels(QAccessibleInterface* child) const {
        if (!child || dynamic_cast<DesktopPixelsAccessible*>(child)) return child;
        if (wrapped_kind(child->object())) {
            auto* wrapper = new DesktopPixelsAccessible(child);
            QAccessible::registerAccessibleInterface(wrapper);
            return wrapper;
        }
        if (child->object() || !inner() || !inner()->tableInterface()) return child;
        const QAccessible::Id cell = QAccessible::uniqueId(child);
        if (const auto found = cells_.find(cell); found != cells_.end()) {
            auto* wrapper = dynamic_cast<DesktopPixelsAccessible*>(QAccessible::accessibleInterface(found->second));
            if (wrapper && wrapper->inner() == child) return wrapper;
        }
        // Cells the view has dropped (its rows changed) take their wrappers with them.
        std::erase_if(cells_, [](const auto& entry) {
            auto* wrapper = dynamic_cast<DesktopPixelsAccessible*>(QAccessible::accessibleInterface(entry.second));
            if (wrapper && wrapper->inner()) return false;
            if (wrapper) QAccessible::deleteAccessibleInterface(entry.second);
            return true;
        });
        auto* wrapper = new DesktopPixelsAccessible(child);
        cells_[cell] = QAccessible::registerAccessibleInterface(wrapper);
        return wrapper;
    }
    static bool wrapped_kind(const QObject* object) {
        return object && object != qApp && (object->isWidgetType() || qobject_cast<const QAction*>(object));
    }

    // The wrapped interface while Qt still holds it (it goes when its object goes).
    QAccessibleInterface* inner() const {
        return QAccessible::accessibleInterface(wrapped_id_) == wrapped_ ? wrapped_ : nullptr;
    }

private:
    QAccessibleInterface* wrapped_;
    QAccessible::Id wrapped_id_;
    DesktopPixelsText text_;
    mutable std::map<QAccessible::Id, QAccessible::Id> cells_;  // a view's cells and their wrappers
};

QAccessibleTextInterface* DesktopPixelsText::text() const {
    QAccessibleInterface* field = field_->inner();
    return field ? field->textInterface() : nullptr;
}

QWindow* DesktopPixelsText::window() const { return field_->window(); }

// The objects whose interface is being asked for unwrapped, while the wrapping stands aside.
std::vector<QObject*>& unwrapped_now() {
    static std::vector<QObject*> objects;
    return objects;
}

QAccessibleInterface* desktop_pixels_accessible(const QString&, QObject* object) {
    if (!DesktopPixelsAccessible::wrapped_kind(object)) return nullptr;
    std::vector<QObject*>& aside = unwrapped_now();
    if (std::find(aside.begin(), aside.end(), object) != aside.end()) return nullptr;
    aside.push_back(object);
    QAccessibleInterface* wrapped = QAccessible::queryAccessibleInterface(object);
    aside.pop_back();
    return wrapped ? new DesktopPixelsAccessible(wrapped) : nullptr;
}

}  // namespace

QRect to_desktop_pixels(const QRect& rect, const QWindow* window) {
    if (rect.isNull()) return rect;
    const ScreenScale scale = scale_of(window);
    const QPointF top_left = (QPointF(rect.topLeft()) - scale.origin) * scale.factor + scale.origin;
    return QRect(top_left.toPoint(), (QSizeF(rect.size()) * scale.factor).toSize());
}

QPoint from_desktop_pixels(const QPoint& point, const QWindow* window) {
    const ScreenScale scale = scale_of(window);
    return ((QPointF(point) - scale.origin) / scale.factor + scale.origin).toPoint();
}

void install_accessible_factory(QAccessible::InterfaceFactory factory) {
    // The factory asked last is asked first: the wrapping stays above the layer's own factories.
    QAccessible::removeFactory(desktop_pixels_accessible);
    if (factory) QAccessible::installFactory(factory);
    QAccessible::installFactory(desktop_pixels_accessible);
}

}  // namespace platform::window
