// Message boxes on Qt's message box: the icon, the buttons in the running language, the owner
// disabled while the box is up, and the answer of the button pressed.
#include "platform/platform.h"
#include "platform/window/window_internal.h"
#include "platform/window/window_test_hooks.h"

#include <QEvent>
#include <QLabel>
#include <QKeySequence>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#include <vector>

namespace platform::window {
namespace {

struct ButtonText {
    int answer;
    const char* english;
    const char* russian;
    // The letter that answers with the button, as the desktop's boxes take it: none for OK and
    // Cancel, which Enter and Escape answer.
    char16_t english_key, russian_key;
};

// The answers in the order the original platform puts their buttons.
constexpr ButtonText kButtonTexts[] = {
    {IDOK, "OK", "ОК", 0, 0},
    {IDCANCEL, "Cancel", "Отмена", 0, 0},
    {IDABORT, "Abort", "Прервать", u'A', u'П'},
    {IDRETRY, "Retry", "Повтор", u'R', u'В'},
    {IDIGNORE, "Ignore", "Пропустить", u'I', u'Р'},
    {IDYES, "Yes", "Да", u'Y', u'Д'},
    {IDNO, "No", "Нет", u'N', u'Н'},
};

std::vector<int> answers_of(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: return {IDOK, IDCANCEL};
        case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO: return {IDYES, IDNO};
        case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
        default: return {IDOK};
    }
}

QString text_of(int answer) {
    for (const ButtonText& b : kButtonTexts)
        if (b.answer == answer) return QString::fromUtf8(platform_language() == 1 ? b.russian : b.english);
    return {};
}

// The letter key that answers with the button, in the running language; empty for none.
QKeySequence key_of(int answer) {
    for (const ButtonText& b : kButtonTexts)
        if (b.answer == answer) {
            const char16_t letter = platform_language() == 1 ? b.russian_key : b.english_key;
            return letter ? QKeySequence(QString(QChar(letter))) : QKeySequence();
        }
    return {};
}

QMessageBox::Icon icon_of(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONERROR: return QMessageBox::Critical;
        case MB_ICONQUESTION: return QMessageBox::Question;
        case MB_ICONWARNING: return QMessageBox::Warning;
        case MB_ICONINFORMATION: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

// A path is one long word; the box may break it after each of its separators.
QString breakable(const QString& text) {
    QString shown;
    for (const QChar c : text) {
        shown += c;
        if (c == u'/' || c == u'\\') shown += QChar(0x200B);
    }
    return shown;
}

std::function<void(QMessageBox*)>& box_watcher() {
    static std::function<void(QMessageBox*)> watcher;
    return watcher;
}

// Qt sizes its boxes for a desktop, up to half the monitor wide; over the handheld's screen a box
// is never wider than that screen: its text wraps instead. It opens over the middle of the screen
// and is kept inside the monitor, so a screen at the monitor's edge does not push it off.
class DeviceMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        fit_to_screen();
        place_over_screen();
    }
    // Qt's box sizes itself again for the monitor on every layout request, which on a real X
    // server comes after the box is shown and would undo the fitting: the box keeps its own.
    bool event(QEvent* event) override {
        if (event->type() != QEvent::LayoutRequest) return QMessageBox::event(event);
        const bool handled = QDialog::event(event);
        if (isVisible() && width() > widest()) {
            fit_to_screen();
            place_over_screen();
        }
        return handled;
    }

private:
    // The widest the box may be: the screen's width less the frame the desktop draws around it.
    int widest() const { return kScreenWidth - (frameGeometry().width() - width()); }

    void fit_to_screen() {
        const int widest = this->widest();
        if (width() <= widest) return;
        if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) label->setWordWrap(true);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        const int high = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(widest) : sizeHint().height();
        setFixedSize(widest, std::max(high, layout()->totalMinimumSize().height()));
    }

    void place_over_screen() {
        QWidget* screen_window = parentWidget();
        if (!screen_window) return;
        // The frame the desktop draws around the box counts too.
        const QSize framed = frameGeometry().size();
        const QPoint centre = screen_window->mapToGlobal(screen_window->rect().center());
        QRect place(centre - QPoint(framed.width() / 2, framed.height() / 2), framed);
        if (const QScreen* monitor = screen_window->screen()) {
            const QRect area = monitor->availableGeometry();
            place.moveLeft(std::clamp(place.left(), area.left(), std::max(area.left(), area.right() + 1 - place.width())));
            place.moveTop(std::clamp(place.top(), area.top(), std::max(area.top(), area.bottom() + 1 - place.height())));
        }
        move(place.topLeft());
    }
};

int show_box(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    QWidget* parent = device_screen_widget();
    DeviceMessageBox box(icon_of(type), QString::fromWCharArray(caption ? caption : L"Error"),
                    breakable(QString::fromWCharArray(text ? text : L"")), QMessageBox::NoButton, parent);
    const std::vector<int> answers = answers_of(type);
    std::vector<std::pair<QPushButton*, int>> buttons;
    for (int answer : answers) {
        const auto role = answer == IDCANCEL ? QMessageBox::RejectRole
                          : answer == IDNO   ? QMessageBox::NoRole
                          : answer == IDYES  ? QMessageBox::YesRole
                                             : QMessageBox::AcceptRole;
        buttons.emplace_back(box.addButton(text_of(answer), role), answer);
        buttons.back().first->setShortcut(key_of(answer));
    }
    const std::size_t default_index = std::min<std::size_t>((type & MB_DEFMASK) >> 8, buttons.size() - 1);
    box.setDefaultButton(buttons[default_index].first);
    // Escape answers Cancel where there is one, and OK in a box with OK alone.
    for (auto& [button, answer] : buttons)
        if (answer == IDCANCEL || answers.size() == 1) box.setEscapeButton(button);

    box.setStyleSheet("QPushButton { min-width: 44px; padding: 3px 6px; }");

    HWND owner_top = nullptr;
    {
        const OwnerDisabled disabled(owner);
        owner_top = disabled.top();
        if (box_watcher()) {
            auto watcher = box_watcher();
            QTimer::singleShot(0, &box, [watcher, &box] { watcher(&box); });
        }
        ProcedureScope scope;  // posted messages go on while the box is up
        box.exec();
    }
    if (IsWindow(owner_top)) SetForegroundWindow(owner_top);

    for (auto& [button, answer] : buttons)
        if (box.clickedButton() == button) return answer;
    // Closed without a button: the answer Escape would give.
    for (int answer : answers)
        if (answer == IDCANCEL) return IDCANCEL;
    return answers.size() == 1 ? IDOK : answers.back();
}

}  // namespace

void install_message_box_presenter() { set_message_box_presenter(show_box); }

}  // namespace platform::window

namespace window_test_hooks {

void watch_message_boxes(std::function<void(QMessageBox*)> watcher) {
    platform::window::box_watcher() = std::move(watcher);
}

}  // namespace window_test_hooks
