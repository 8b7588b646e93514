// The clipboard on QClipboard. Text is kept with the desktop's line ends (LF) on the clipboard and
// handed to the program with CR LF, as the program's own platform did.
#include "platform/services/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#include <cwchar>
#include <string>

namespace {

struct ClipboardState {
    bool open = false;
    HWND owner = nullptr;
    HLOCAL handed_out = nullptr;  // the block of the last GetClipboardData
};

// The block of the last SetClipboardData: the clipboard's, until the clipboard is emptied.
HLOCAL& owned_block() {
    static HLOCAL block = nullptr;
    return block;
}

void release_owned_block() {
    LocalFree(owned_block());
    owned_block() = nullptr;
}

ClipboardState& state() {
    static ClipboardState clipboard;
    return clipboard;
}

void forget_handed_out() {
    LocalFree(state().handed_out);
    state().handed_out = nullptr;
}

QClipboard* desktop_clipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr ? QGuiApplication::clipboard() : nullptr;
}

// The text of a block of wide characters, read up to its terminator but never past its end.
QString block_text(HANDLE block) {
    const SIZE_T characters = LocalSize(block) / sizeof(wchar_t);
    const auto* text = static_cast<const wchar_t*>(block);
    const std::size_t length = characters == 0 ? 0 : wcsnlen(text, characters);
    return QString::fromWCharArray(text, static_cast<qsizetype>(length));
}

}  // namespace

BOOL OpenClipboard(HWND owner) {
    ClipboardState& clipboard = state();
    if (clipboard.open && clipboard.owner != owner) return FALSE;
    clipboard.open = true;
    clipboard.owner = owner;
    return TRUE;
}

BOOL CloseClipboard() {
    if (!state().open) return FALSE;
    forget_handed_out();
    state() = ClipboardState{};
    return TRUE;
}

BOOL EmptyClipboard() {
    QClipboard* clipboard = desktop_clipboard();
    if (!state().open || clipboard == nullptr) return FALSE;
    forget_handed_out();
    release_owned_block();
    clipboard->clear();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE block) {
    QClipboard* clipboard = desktop_clipboard();
    if (!state().open || clipboard == nullptr || format != CF_UNICODETEXT || LocalSize(block) == 0) return nullptr;
    QString text = block_text(block);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    clipboard->setText(text);
    if (owned_block() != block) release_owned_block();
    owned_block() = block;
    return block;
}

HANDLE GetClipboardData(UINT format) {
    QClipboard* clipboard = desktop_clipboard();
    if (!state().open || clipboard == nullptr || format != CF_UNICODETEXT) return nullptr;
    const QMimeData* data = clipboard->mimeData();
    if (data == nullptr || !data->hasText()) return nullptr;
    QString text = clipboard->text();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const std::wstring wide = text.toStdWString();
    forget_handed_out();
    HLOCAL block = LocalAlloc(LMEM_FIXED, (wide.size() + 1) * sizeof(wchar_t));
    if (block == nullptr) return nullptr;
    std::wmemcpy(static_cast<wchar_t*>(block), wide.c_str(), wide.size() + 1);
    state().handed_out = block;
    return block;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    QClipboard* clipboard = desktop_clipboard();
    if (clipboard == nullptr || format != CF_UNICODETEXT) return FALSE;
    const QMimeData* data = clipboard->mimeData();
    return data != nullptr && data->hasText() ? TRUE : FALSE;
}
