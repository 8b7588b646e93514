// Icons from icon-group resources, as Qt icons the window layer can show.
#pragma once

#include "platform/base/win_types.h"

#include <QIcon>

// Loads icon group `id` with all its images; null when there is no such group or none of its
// images is in the resources. Icons live for the whole run (the same id gives the same handle).
HICON LoadIconW(HINSTANCE instance, LPCWSTR id);
// Icons are shared, so destroying one only reports whether the handle is known.
BOOL DestroyIcon(HICON icon);

// The Qt icon behind a handle, its images decoded on the first call; a null QIcon for an unknown
// handle or one whose images cannot be read.
QIcon icon_image(HICON icon);
