/*
 * Finds a dialog's template resource for the running language and makes modeless dialogs from it,
 * each function building on the one before, so a missing template comes out as an empty span, then
 * a null template, then a null window.
 */
#include "dialogs/localized_template.h"

#include "texts/localization.h"

std::span<const std::byte> localized_template_bytes(int english_id) {
    HINSTANCE instance = platform_instance();
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(static_cast<ULONG_PTR>(localized_id(english_id))), RT_DIALOG);
    if (!found) return {};
    const auto* bytes = static_cast<const std::byte*>(LockResource(LoadResource(instance, found)));
    if (!bytes) return {};
    // The span points straight into the module's resource data: nothing is copied, and the caller
    // must not free it.
    return {bytes, SizeofResource(instance, found)};
}

LPCDLGTEMPLATEW localized_template(int english_id) {
    const auto bytes = localized_template_bytes(english_id);
    return bytes.empty() ? nullptr : reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data());
}

HWND create_localized_dialog(int english_id, HWND parent, DLGPROC proc, LPARAM param) {
    LPCDLGTEMPLATEW tmpl = localized_template(english_id);
    if (!tmpl) return nullptr;
    return CreateDialogIndirectParamW(platform_instance(), tmpl, parent, proc, param);
}
