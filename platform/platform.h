// The platform the program is written against: everything a pane, a dialog or the shell calls.
#pragma once

#include "platform/base/base_api.h"
#include "platform/commctrl/common_controls.h"
#include "platform/controls/control_messages.h"
#include "platform/gdi/gdi.h"
#include "platform/resources/accelerators.h"
#include "platform/resources/icons.h"
#include "platform/resources/menu.h"
#include "platform/resources/resource_image.h"
#include "platform/resources/string_table.h"
#include "platform/services/clipboard.h"
#include "platform/services/date_format.h"
#include "platform/services/file_dialogs.h"
#include "platform/services/local_memory.h"
#include "platform/services/print_dialog.h"
#include "platform/services/shell_execute.h"
#include "platform/window/dialog_api.h"
#include "platform/window/pocket_shell.h"
#include "platform/window/window_api.h"

// Starts the layer before the first window: the Qt application (scaled for the desktop's screen
// unless QT_SCALE_FACTOR says otherwise), the fonts, the device screen and the control classes.
// argc and argv must live as long as the program.
void platform_initialize(int& argc, char** argv);

// The program's settings key under HKEY_CURRENT_USER, named before platform_initialize: the
// device screen keeps there its place on the desktop ("ScreenLeft", "ScreenTop") and the scale
// the user chose with QT_SCALE_FACTOR ("ScreenScale", percent; an empty QT_SCALE_FACTOR drops
// it). Without a key nothing is kept.
void platform_set_settings_key(LPCWSTR subkey);

// The language of the layer's own texts (message-box buttons, Qt's dialogs): 0 English,
// 1 Russian. The program sets it at start from its stored language.
void platform_set_language(int language);
int platform_language();

// Posts the message to the window once the window's first picture has reached the screen (the
// display server has taken it), so that a start-up can be measured to what the user sees.
void platform_post_when_shown(HWND window, UINT message);

// The program's instance handle, for the resource calls.
HINSTANCE platform_instance();
