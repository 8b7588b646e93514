// String resources: tables of 16 strings per block, UTF-16 in the image, wide strings here.
#pragma once

#include "platform/base/win_types.h"

// Copies string `id` into `buffer` (at most buffer_size - 1 characters and a terminator) and
// returns the number of characters copied; 0 and an empty buffer when there is no such string.
// With a buffer size of 0, `buffer` is taken as a `const wchar_t**` and receives a pointer to the
// string itself, read-only and kept for the whole run, and the string's length is returned.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int buffer_size);
