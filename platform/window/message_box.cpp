// Message boxes on Qt's message box: the icon, the buttons in the running language, the owner
// disabled while the box is up, and the answer of the button pressed.
#include "platform/platform.h"
#include "platform/window/window_internal.h"
#include "platform/window/window_test_hooks.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <vector>

namespace platform::window {
namespace {

struct ButtonText {
    int answer;
    const char* english;
    const char* russian;
};

// The answers in the order the original platform puts their buttons.
constexpr ButtonText kButtonTexts[] = {
    {IDOK, "OK", "ОК"},          {IDCANCEL, "Cancel", "Отмена"}, {IDABORT, "Abort", "Прервать"},
    {IDRETRY, "Retry", "Повтор"}, {IDIGNORE, "Ignore", "Пропустить"}, {IDYES, "Yes", "Да"},
    {IDNO, "No", "Нет"},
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

QMessageBox::Icon icon_of(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONERROR: return QMessageBox::Critical;
        case MB_ICONQUESTION: return QMessageBox::Question;
        case MB_ICONWARNING: return QMessageBox::Warning;
        case MB_ICONINFORMATION: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

std::function<void(QMessageBox*)>& box_watcher() {
    static std::function<void(QMessageBox*)> watcher;
    return watcher;
}

int show_box(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    QWidget* parent = device_screen_widget();
    QMessageBox box(icon_of(type), QString::fromWCharArray(caption ? caption : L"Error"),
                    QString::fromWCharArray(text ? text : L""), QMessageBox::NoButton, parent);
    const std::vector<int> answers = answers_of(type);
    std::vector<std::pair<QPushButton*, int>> buttons;
    for (int answer : answers) {
        const auto role = answer == IDCANCEL ? QMessageBox::RejectRole
                          : answer == IDNO   ? QMessageBox::NoRole
                          : answer == IDYES  ? QMessageBox::YesRole
                                             : QMessageBox::AcceptRole;
        buttons.emplace_back(box.addButton(text_of(answer), role), answer);
    }
    const std::size_t default_index = std::min<std::size_t>((type & MB_DEFMASK) >> 8, buttons.size() - 1);
    box.setDefaultButton(buttons[default_index].first);
    // Escape answers Cancel where there is one, and OK in a box with OK alone.
    for (auto& [button, answer] : buttons)
        if (answer == IDCANCEL || answers.size() == 1) box.setEscapeButton(button);

    // A box as narrow as the handheld's screen, over its middle.
    box.setStyleSheet("QPushButton { min-width: 44px; padding: 3px 6px; }");
    QTimer::singleShot(0, &box, [&box, parent] {
        if (!parent) return;
        const QPoint centre = parent->mapToGlobal(parent->rect().center());
        box.move(centre - QPoint(box.width() / 2, box.height() / 2));
    });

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
