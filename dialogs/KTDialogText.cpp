/*
 * Loads a string resource and copies it out as a std::wstring.
 */
#include "dialogs/KTDialogText.h"

#include "platform/base/String.h"

std::wstring LoadDialogText(unsigned id) {
    CString text;
    if (!text.LoadString(id))
        return {};
    return std::wstring(static_cast<const wchar_t*>(text));
}
