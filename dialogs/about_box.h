// The About box: the product, its version, a notice and two links (the help file and the folder
// of the data files).
#pragma once

#include "platform/platform.h"

void show_about_box(HWND owner);
