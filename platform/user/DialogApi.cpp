// Dialogs from templates, modal and modeless, their keyboard handling, dialog units and the
// helpers for the controls of a dialog.

#include "platform/user/DialogApi.h"

#include "platform/base/LastError.h"
#include "platform/base/Resources.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Dialog.h"
#include "platform/user/DialogNavigation.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/DialogUnits.h"
#include "platform/user/User.h"

#include <cwctype>
#include <limits>
#include <optional>
#include <string>

using namespace platform::user;

namespace {

// Empty when the resource is missing or cannot be read, with the last error telling which; callers
// turn that into null or -1.
std::optional<DialogTemplate> TemplateFromResource(LPCWSTR name) {
    const auto bytes = platform::GetResourceBytes(RT_DIALOG, name);
    if (bytes.empty()) {
        SetLastError(ERROR_RESOURCE_NOT_FOUND);
        return std::nullopt;
    }
    auto dialogTemplate = DialogTemplate::Read(bytes);
    if (!dialogTemplate)
        SetLastError(ERROR_INVALID_DATA);
    return dialogTemplate;
}

std::optional<DialogTemplate> TemplateFromMemory(LPCDLGTEMPLATEW dialogTemplate) {
    if (!dialogTemplate) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    // A template in memory carries no length; it is read as far as its own fields reach.
    constexpr std::size_t kMaxTemplate = 1 << 20;
    auto read = DialogTemplate::Read(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(dialogTemplate), kMaxTemplate));
    if (!read)
        SetLastError(ERROR_INVALID_DATA);
    return read;
}

INT_PTR RunDialogBox(const std::optional<DialogTemplate>& dialogTemplate, HINSTANCE instance,
                     HWND parent, DLGPROC proc, LPARAM param) {
    // An invalid parent answers 0 and is tested before the template; a missing template or a
    // dialog that cannot be made answers -1.
    if (parent && !IsWindow(parent))
        return 0;
    if (!dialogTemplate)
        return -1;
    // Made hidden even with WS_VISIBLE, since RunModal() shows it after disabling the owner.
    const HWND hwnd = Dialog::Create(*dialogTemplate, instance, parent, proc, param, true);
    if (!hwnd)
        return -1;
    // The parent may be a control, so the top-level window that holds it is the one disabled.
    return Dialog::RunModal(hwnd, parent ? GetAncestor(parent, GA_ROOT) : nullptr);
}

// The digits of a dialog item as a number; empty for anything but optional spaces around an
// optional minus sign (when signed) and decimal digits that fit.
std::optional<long long> ParseInteger(const std::wstring& text, bool isSigned) {
    std::size_t at = 0;
    while (at < text.size() && std::iswspace(text[at]))
        ++at;
    bool negative = false;
    if (isSigned && at < text.size() && text[at] == L'-') {
        negative = true;
        ++at;
    }
    // The negative range reaches one further: "-2147483648" is accepted when signed, while
    // "2147483648" is refused when signed and accepted when unsigned.
    const long long limit =
        isSigned ? static_cast<long long>(std::numeric_limits<int>::max()) + (negative ? 1 : 0)
                 : static_cast<long long>(std::numeric_limits<unsigned int>::max());
    long long value = 0;
    std::size_t digits = 0;
    for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at, ++digits) {
        value = value * 10 + (text[at] - L'0');
        if (value > limit)
            return std::nullopt;
    }
    while (at < text.size() && std::iswspace(text[at]))
        ++at;
    // Text without digits or with anything left over is refused: "12a" stops at the a, and "-5"
    // read as unsigned stops at the minus sign.
    if (digits == 0 || at != text.size())
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

// ---- Dialogs

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
    const auto dialogTemplate = TemplateFromResource(name);
    return dialogTemplate ? Dialog::Create(*dialogTemplate, instance, parent, proc, param, false)
                          : nullptr;
}

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent,
                                DLGPROC proc, LPARAM param) {
    const auto read = TemplateFromMemory(dialogTemplate);
    return read ? Dialog::Create(*read, instance, parent, proc, param, false) : nullptr;
}

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
    return RunDialogBox(TemplateFromResource(name), instance, parent, proc, param);
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent,
                                DLGPROC proc, LPARAM param) {
    return RunDialogBox(TemplateFromMemory(dialogTemplate), instance, parent, proc, param);
}

// Marks the record and hides the dialog but does not destroy it: RunModal() sees `ended`, returns
// the result and destroys the window. A modeless dialog is left hidden for the program to destroy.
BOOL EndDialog(HWND hwnd, INT_PTR result) {
    Dialog* record = Dialog::Of(hwnd);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    record->ended = true;
    record->result = result;
    // The owner is enabled before the dialog hides, so that it is the one activated next.
    if (const HWND owner = record->disabledOwner) {
        // Cleared so that RunModal() does not enable the owner a second time.
        record->disabledOwner = nullptr;
        if (IsWindow(owner))
            EnableWindow(owner, TRUE);
    }
    ShowWindow(hwnd, SW_HIDE);
    // Wakes the dialog's loop should it be waiting.
    PostMessageW(hwnd, WM_NULL, 0, 0);
    return TRUE;
}

// TRUE means that the message has been dealt with, either as a dialog key or by dispatching it
// here, so the caller must not dispatch it again. A message without a window or for a window
// outside the dialog is left to the caller.
BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
    if (!msg || !IsWindow(dialog) || !msg->hwnd)
        return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))
        return FALSE;
    if (!HandleDialogKeys(dialog, *msg)) {
        TranslateMessage(msg);
        DispatchMessageW(msg);
    }
    return TRUE;
}

// ---- Dialog units

LONG GetDialogBaseUnits() {
    // Measures the system font, whatever font a dialog uses; the width is in the low word, the
    // height in the high word.
    const CSize units = FontBaseUnits(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    return MAKELONG(static_cast<WORD>(units.cx), static_cast<WORD>(units.cy));
}

// Uses the dialog's own font units, which can differ from GetDialogBaseUnits(). A window without a
// record fails as an invalid handle, a null rectangle as an invalid parameter.
BOOL MapDialogRect(HWND dialog, RECT* rect) {
    const Dialog* record = Dialog::Of(dialog);
    if (!record || !rect) {
        SetLastError(record ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *rect = DialogUnitsToPixels(*rect, record->baseUnits);
    return TRUE;
}

// ---- Controls of a dialog

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    if (!IsWindow(dialog))
        return nullptr;
    return NextTabItem(dialog, control, previous != FALSE);
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    if (!IsWindow(dialog))
        return nullptr;
    return NextGroupItem(dialog, control, previous != FALSE);
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND control = GetDlgItem(dialog, id);
    return control ? SendMessageW(control, message, wParam, lParam) : 0;
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    const HWND control = GetDlgItem(dialog, id);
    return control && SetWindowTextW(control, text);
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int maxCount) {
    const HWND control = GetDlgItem(dialog, id);
    // The buffer becomes an empty string, so that the caller does not read old contents.
    if (!control) {
        if (text && maxCount > 0)
            text[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowTextW(control, text, maxCount));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    // The same bits give different text: 0xFFFFFFFF is "-1" when signed and "4294967295"
    // otherwise.
    const std::wstring text =
        isSigned ? std::to_wstring(static_cast<int>(value)) : std::to_wstring(value);
    return SetDlgItemTextW(dialog, id, text.c_str());
}

// A failed reading and a real zero both return 0; only `translated` tells them apart. A negative
// number comes back as its unsigned bits, so -12 is 4294967284 until cast to int.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated)
        *translated = FALSE;
    const HWND control = GetDlgItem(dialog, id);
    if (!control)
        return 0;
    // One extra character for the terminator; the text is then cut to the count actually copied,
    // since a leftover null would make ParseInteger() refuse it.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    const auto value = ParseInteger(text, isSigned != FALSE);
    if (!value)
        return 0;
    if (translated)
        *translated = TRUE;
    return static_cast<UINT>(*value);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    const HWND control = GetDlgItem(dialog, id);
    if (!control)
        return FALSE;
    SendMessageW(control, BM_SETCHECK, check, 0);
    return TRUE;
}

// A missing control reads as BST_UNCHECKED, which is 0.
UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0));
}

// Goes through the direct children whose id lies in the range: with 10, 12 and 11, buttons 10 and
// 12 are cleared and 11 is checked. A `check` outside the range clears the whole group.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
    if (!IsWindow(dialog))
        return FALSE;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(child);
        if (id >= first && id <= last)
            SendMessageW(child, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}
