// The parts of a window the program draws itself, for screen readers: the window is a grouping of
// push buttons, one for each part, each at its place and pressed by a tap in its middle.
#include "platform/window/accessible_scale.h"
#include "platform/window/window_internal.h"

#include <QAccessibleWidget>

namespace platform::window {
namespace {

const std::vector<DrawnPart>* parts_of(HWND hwnd) {
    const Window* w = find_window(hwnd);
    return w ? &w->drawn_parts : nullptr;
}

class DrawnPartAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    DrawnPartAccessible(HWND window, int index) : window_(window), index_(index) {}

    bool isValid() const override { return part() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return widget() ? widget()->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(widget()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name && part() ? part()->name : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!part() || !widget()->isVisible()) return {};
        return to_desktop_pixels(QRect(widget()->mapToGlobal(part()->rect.topLeft()), part()->rect.size()), window());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !part() || !widget()->isVisible();
        s.offscreen = s.invisible;
        s.disabled = part() && !widget()->isEnabled();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action != pressAction() || !part() || !widget()->isEnabled()) return;
        const QPoint middle = part()->rect.center();
        const LPARAM at = MAKELPARAM(middle.x(), middle.y());
        SendMessageW(window_, WM_LBUTTONDOWN, MK_LBUTTON, at);
        if (find_window(window_)) SendMessageW(window_, WM_LBUTTONUP, 0, at);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const DrawnPart* part() const {
        const std::vector<DrawnPart>* parts = parts_of(window_);
        return parts && widget() && index_ < static_cast<int>(parts->size()) ? &(*parts)[static_cast<std::size_t>(index_)] : nullptr;
    }
    QWidget* widget() const {
        const Window* w = find_window(window_);
        return w ? w->widget.data() : nullptr;
    }

    HWND window_;
    int index_;
};

// A window the program draws itself: its child windows, then its parts.
class DrawnWindowAccessible final : public QAccessibleWidget {
public:
    explicit DrawnWindowAccessible(QWidget* widget) : QAccessibleWidget(widget) {}
    ~DrawnWindowAccessible() override {
        for (QAccessible::Id id : parts_) QAccessible::deleteAccessibleInterface(id);
    }

    QAccessible::Role role() const override { return part_count() ? QAccessible::Grouping : QAccessibleWidget::role(); }
    int childCount() const override { return QAccessibleWidget::childCount() + part_count(); }
    QAccessibleInterface* child(int index) const override {
        const int windows = QAccessibleWidget::childCount();
        if (index < windows) return QAccessibleWidget::child(index);
        const int part = index - windows;
        if (part >= part_count()) return nullptr;
        while (static_cast<int>(parts_.size()) <= part)
            parts_.push_back(QAccessible::registerAccessibleInterface(new DrawnPartAccessible(own_window(), static_cast<int>(parts_.size()))));
        return QAccessible::accessibleInterface(parts_[static_cast<std::size_t>(part)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < parts_.size(); ++i)
            if (QAccessible::accessibleInterface(parts_[i]) == child) return QAccessibleWidget::childCount() + static_cast<int>(i);
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    // The widget is made before its window's record knows it: the window is looked up each time.
    HWND own_window() const { return window_of_own_widget(widget()); }
    int part_count() const {
        const std::vector<DrawnPart>* parts = parts_of(own_window());
        return parts ? static_cast<int>(parts->size()) : 0;
    }

    mutable std::vector<QAccessible::Id> parts_;
};

QAccessibleInterface* drawn_window_accessible(const QString&, QObject* object) {
    auto* widget = object && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
    return widget && is_host_widget(widget) ? new DrawnWindowAccessible(widget) : nullptr;
}

}  // namespace

void install_drawn_parts_reader() { install_accessible_factory(drawn_window_accessible); }

}  // namespace platform::window

using namespace platform::window;

BOOL SetAccessiblePartsW(HWND hwnd, const ACCESSIBLEPARTW* parts, UINT count) {
    Window* w = find_window(hwnd);
    if (!w || (count && !parts)) return FALSE;
    w->drawn_parts.clear();
    for (UINT i = 0; i < count; ++i) {
        const RECT& r = parts[i].rect;
        w->drawn_parts.push_back({QRect(r.left, r.top, r.right - r.left, r.bottom - r.top),
                                  QString::fromWCharArray(parts[i].name ? parts[i].name : L"")});
    }
    if (w->widget) {
        QAccessibleEvent changed(w->widget.data(), QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&changed);
    }
    return TRUE;
}
