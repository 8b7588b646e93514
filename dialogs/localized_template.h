// Dialog templates in the running language: each dialog is written once per language, the
// Russian one at the English id + 1000.
#pragma once

#include "platform/platform.h"

#include <cstddef>
#include <span>

// The bytes of an English dialog id's template in the running language; empty when it is not there.
std::span<const std::byte> localized_template_bytes(int english_id);

// The template of an English dialog id in the running language; null when it is not there.
LPCDLGTEMPLATEW localized_template(int english_id);

// Makes the modeless dialog of an English template id in the running language as a child of
// parent, handing param to proc with WM_INITDIALOG; null when the template is not there.
HWND create_localized_dialog(int english_id, HWND parent, DLGPROC proc, LPARAM param);
