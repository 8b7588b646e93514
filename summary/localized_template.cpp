#include "summary/localized_template.h"

#include "shell/localization.h"

LPCDLGTEMPLATEW localized_template(int english_id) {
    HINSTANCE instance = platform_instance();
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(static_cast<ULONG_PTR>(localized_id(english_id))), RT_DIALOG);
    if (!found) return nullptr;
    return static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(instance, found)));
}
