// The device screen's remembered values, as REG_DWORD values under the program's key. A place is
// written a moment after the last move, so dragging the window writes the store once.
#include "platform/window/screen_settings.h"

#include "platform/base/base_api.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace platform::window {
namespace {

constexpr int place_write_delay_ms = 500;
constexpr LPCWSTR left_value = L"ScreenLeft";
constexpr LPCWSTR top_value = L"ScreenTop";

std::wstring& settings_key() {
    static std::wstring key;
    return key;
}

// Writes the screen's place once it has stopped moving.
class PlaceKeeper : public QObject {
public:
    explicit PlaceKeeper(QWidget* screen) : QObject(screen), screen(screen) {
        pending.setSingleShot(true);
        pending.setInterval(place_write_delay_ms);
        connect(&pending, &QTimer::timeout, this, [this] { write_place(); });
        screen->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move && this->screen->isVisible()) pending.start();
        return false;
    }

private:
    void write_place() {
        const QPoint at = screen->pos();
        write_screen_setting(left_value, static_cast<DWORD>(at.x()));
        write_screen_setting(top_value, static_cast<DWORD>(at.y()));
    }

    QWidget* screen;
    QTimer pending;
};

}  // namespace

void set_screen_settings_key(const std::wstring& subkey) { settings_key() = subkey; }

std::optional<DWORD> read_screen_setting(LPCWSTR name) {
    if (settings_key().empty()) return std::nullopt;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, settings_key().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
    DWORD type = 0, value = 0, size = sizeof value;
    const LONG result = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) return std::nullopt;
    return value;
}

void write_screen_setting(LPCWSTR name, DWORD value) {
    if (settings_key().empty()) return;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, settings_key().c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
}

void remove_screen_setting(LPCWSTR name) {
    if (settings_key().empty()) return;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, settings_key().c_str(), 0, KEY_WRITE, &key) != ERROR_SUCCESS) return;
    RegDeleteValueW(key, name);
    RegCloseKey(key);
}

void restore_and_keep_screen_place(QWidget* screen) {
    const std::optional<DWORD> left = read_screen_setting(left_value);
    const std::optional<DWORD> top = read_screen_setting(top_value);
    if (left && top) {
        // The values hold signed coordinates: a screen left of the main one has negative ones.
        const QPoint at(static_cast<int>(static_cast<LONG>(*left)), static_cast<int>(static_cast<LONG>(*top)));
        // A screen that was unplugged since would leave the window where nobody can reach it.
        if (QScreen* there = QGuiApplication::screenAt(at); there && there->availableGeometry().contains(at))
            screen->move(at);
    }
    new PlaceKeeper(screen);
}

}  // namespace platform::window
