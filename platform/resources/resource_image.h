// The program's resources: .res images compiled from resources/*.rc by the GNU resource compiler,
// embedded in the executable and registered at start, read with the usual resource calls.
#pragma once

#include "platform/base/win_types.h"

#include <cstddef>
#include <span>
#include <vector>

// Resource types, as numbered in .res images (MAKEINTRESOURCEW is in win_types.h).
inline const LPCWSTR RT_CURSOR = MAKEINTRESOURCEW(1);
inline const LPCWSTR RT_BITMAP = MAKEINTRESOURCEW(2);
inline const LPCWSTR RT_ICON = MAKEINTRESOURCEW(3);
inline const LPCWSTR RT_MENU = MAKEINTRESOURCEW(4);
inline const LPCWSTR RT_DIALOG = MAKEINTRESOURCEW(5);
inline const LPCWSTR RT_STRING = MAKEINTRESOURCEW(6);
inline const LPCWSTR RT_ACCELERATOR = MAKEINTRESOURCEW(9);
inline const LPCWSTR RT_RCDATA = MAKEINTRESOURCEW(10);
inline const LPCWSTR RT_GROUP_ICON = MAKEINTRESOURCEW(14);

// Language ids of the two resource languages and the neutral one.
constexpr WORD LANG_ID_NEUTRAL = 0x0000;
constexpr WORD LANG_ID_ENGLISH_US = 0x0409;  // 1033
constexpr WORD LANG_ID_RUSSIAN = 0x0419;     // 1049
constexpr WORD MAKELANGID(WORD primary, WORD sub) { return static_cast<WORD>((sub << 10) | primary); }
constexpr WORD PRIMARYLANGID(WORD lang) { return static_cast<WORD>(lang & 0x3FF); }

// Adds a .res image (the bytes stay owned by the caller and must outlive the process's use of
// them; the generated registration passes a static array) to the executable's module. Returns
// false, registering nothing, when the bytes are not a well-formed .res image.
bool register_resource_image(std::span<const std::byte> res_bytes);

// The executable's module: null or this handle both mean it in every resource call.
HMODULE GetModuleHandleW(LPCWSTR module_name);

// Finds a resource by type and id. Ids only, no language: the program keeps each language under
// its own id. When one id exists in several languages, US English wins, then the first found.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
// The same with a wanted language: that language, then its primary language, then neutral, then
// as FindResourceW.
HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);
// The resource's bytes stay in place for the whole run: LoadResource and LockResource only hand
// out their address; there is nothing to free.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL loaded);
DWORD SizeofResource(HMODULE module, HRSRC resource);

// The language of a found resource.
WORD resource_language(HRSRC resource);

// Every resource of that type and id, the preferred one first (US English, then in image order);
// the string loader looks through all of them, since two images may both hold a block.
std::vector<HRSRC> find_resources(HMODULE module, LPCWSTR type, LPCWSTR name);
// A found resource's bytes; empty for null.
std::span<const std::byte> resource_bytes(HRSRC resource);
