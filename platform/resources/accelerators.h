// Accelerator tables from resources, in the parsed form TranslateAcceleratorW works through.
#pragma once

#include "platform/base/win_types.h"

#include <vector>

// Flags of an accelerator entry.
constexpr BYTE FVIRTKEY = 0x01;   // key is a virtual-key code; otherwise a character code
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

// Loads accelerator table `id` (RT_ACCELERATOR); null when there is none. Tables loaded from
// resources are shared and live for the whole run (the same id gives the same handle), so
// destroying one only reports whether the handle is known.
HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR id);
BOOL DestroyAcceleratorTable(HACCEL table);

// The entries of a loaded table in resource order; empty for an unknown handle.
const std::vector<ACCEL>& accelerator_entries(HACCEL table);
