// The clipboard for text (CF_UNICODETEXT), on the desktop's own clipboard. Blocks given to
// SetClipboardData are LocalAlloc blocks of wide characters and belong to the clipboard from then
// on; the block GetClipboardData returns belongs to the clipboard too and lives until the
// clipboard is closed.
#pragma once

#include "platform/base/win_types.h"
#include "platform/services/local_memory.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_UNICODETEXT = 13;

// One window at a time has the clipboard open; opening it again from that window succeeds.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT format, HANDLE block);
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
