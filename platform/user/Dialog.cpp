/*
 * Turns a dialog template into a window with its controls and runs the message loop of a modal
 * dialog. Create() builds a record, makes the window hidden, files the record under its handle,
 * adds the controls, sends WM_INITDIALOG and only then shows the dialog. RunModal() takes such a
 * window, loops until the record is marked ended, then destroys it. Messages can run program code
 * that destroys the dialog, so the window or record is looked up again at several points.
 */
#include "platform/user/Dialog.h"

#include "platform/base/UpperCase.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/Desktop.h"
#include "platform/user/DialogApi.h"
#include "platform/user/DialogNavigation.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/DialogUnits.h"
#include "platform/user/MenuApi.h"
#include "platform/user/OwnerPlacement.h"
#include "platform/user/SessionEnd.h"
#include "platform/user/User.h"

#include <algorithm>
#include <map>

namespace platform::user {

namespace {

std::map<HWND, std::unique_ptr<Dialog>>& Records() {
    // Never destroyed: a global object of the program may use it while the process ends.
    static auto* records = new std::map<HWND, std::unique_ptr<Dialog>>;
    return *records;
}

// A name or number from a template as the string argument the calls take.
LPCWSTR AsArgument(const NameOrNumber& field) {
    return field.isNumber ? MAKEINTRESOURCEW(field.number) : field.name.c_str();
}

// Null without DS_SETFONT, where Create() measures with the system font instead. The height is
// negative to ask for character height, and adding 36 rounds to the nearest pixel: 8 points give
// (768 + 36) / 72 = 11, 9 points give 900 / 72 = 12.
HFONT TemplateFont(const DialogTemplate& dialogTemplate) {
    if (!(dialogTemplate.style & DS_SETFONT))
        return nullptr;
    // Points at the 96 pixels per inch every context reports.
    const int height = -((dialogTemplate.pointSize * 96 + 36) / 72);
    return CreateFontW(height, 0, 0, 0, dialogTemplate.weight ? dialogTemplate.weight : FW_NORMAL,
                       dialogTemplate.italic, FALSE, FALSE, dialogTemplate.charset, 0, 0, 0, 0,
                       dialogTemplate.typeface.c_str());
}

// Where the dialog window goes, in the coordinates CreateWindowEx takes.
CRect Placement(const DialogTemplate& dialogTemplate, DWORD style, DWORD exStyle, bool withMenu,
                HWND parent, CSize units) {
    RECT frame = DialogUnitsToPixels(CRect(0, 0, dialogTemplate.cx, dialogTemplate.cy), units);
    AdjustWindowRectEx(&frame, style, withMenu, exStyle);
    const CSize size(frame.right - frame.left, frame.bottom - frame.top);
    CPoint position =
        DialogUnitsToPixels(CRect(dialogTemplate.x, dialogTemplate.y, 0, 0), units).TopLeft();
    // A child's position is relative to its parent's client area and is not moved onto the work
    // area.
    if (style & WS_CHILD)
        return CRect(position, size);

    if (style & DS_CENTERMOUSE) {
        POINT cursor{};
        GetCursorPos(&cursor);
        position = CPoint(cursor.x - size.cx / 2, cursor.y - size.cy / 2);
    } else if (style & DS_CENTER) {
        return CRect(CentredOnOwner(parent, size), size);
    } else if (!(style & DS_ABSALIGN) && parent) {
        // Without DS_ABSALIGN the template's position counts from the parent's client origin: 30
        // pixels in a parent at 200 becomes 230.
        POINT origin{0, 0};
        ClientToScreen(parent, &origin);
        position += CPoint(origin);
    }
    // A dialog opens on the screen, whole where it fits.
    position = KeptOnWorkArea(parent, position, size);
    return CRect(position, size);
}

// Dialogs have the 3-D look: a bordered edit, list box, list view or tree view is drawn
// sunken into the dialog (a client edge) rather than with a flat black line.
bool SunkenInDialogs(const std::wstring& className) {
    for (const wchar_t* sunken : {L"Edit", L"ListBox", L"SysListView32", L"SysTreeView32"}) {
        if (EqualsNoCase(className, sunken))
            return true;
    }
    return false;
}

// Makes the controls in template order. False means that the dialog was destroyed meanwhile or
// that a control failed without DS_NOFAILCREATE; controls already made are left for the caller to
// destroy with the dialog.
bool CreateControls(HWND hwnd, const DialogTemplate& dialogTemplate, HINSTANCE instance,
                    Dialog& record) {
    const bool setFont = (dialogTemplate.style & DS_SETFONT) != 0;
    const bool tolerant = (dialogTemplate.style & DS_NOFAILCREATE) != 0;
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        const std::wstring className = DialogItemClassName(item.windowClass);
        // A resource ordinal as text reaches the control as 0xFFFF and the number.
        const wchar_t ordinal[3] = {0xFFFF, item.text.number, 0};
        const LPCWSTR text = item.text.isNumber ? ordinal : item.text.name.c_str();
        const CRect rect = DialogUnitsToPixels(
            CRect(item.x, item.y, item.x + item.cx, item.y + item.cy), record.baseUnits);
        DWORD style = item.style | WS_CHILD;
        DWORD exStyle = item.exStyle | WS_EX_NOPARENTNOTIFY;
        if ((style & WS_BORDER) && SunkenInDialogs(className)) {
            style &= ~WS_BORDER;
            exStyle |= WS_EX_CLIENTEDGE;
        }
        const HWND control = CreateWindowExW(
            exStyle, className.c_str(), text, style, rect.left, rect.top, rect.Width(),
            rect.Height(), hwnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance,
            item.creationData.empty() ? nullptr
                                      : const_cast<std::uint8_t*>(item.creationData.data()));
        // Checked before the record is touched: creating a control can run code that destroys the
        // dialog, and the record may go with it.
        if (!IsWindow(hwnd))
            return false;
        if (!control) {
            if (tolerant)
                continue;
            return false;
        }
        if (setFont)
            SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(record.font), FALSE);
        // The first control that reports itself as default push button wins; later ones are not
        // asked.
        if (!record.defaultId && (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
            record.defaultId = static_cast<WORD>(item.id);
    }
    return true;
}

} // namespace

Dialog::~Dialog() {
    if (ownsFont && font)
        DeleteObject(font);
}

Dialog* Dialog::Of(HWND hwnd) {
    auto& records = Records();
    auto it = records.find(hwnd);
    return it == records.end() ? nullptr : it->second.get();
}

void Dialog::WindowGone(HWND hwnd) {
    Records().erase(hwnd);
}

HWND Dialog::Create(const DialogTemplate& dialogTemplate, HINSTANCE instance, HWND parent,
                    DLGPROC proc, LPARAM param, bool hidden) {
    auto record = std::make_unique<Dialog>();
    record->font = TemplateFont(dialogTemplate);
    record->ownsFont = record->font != nullptr;
    record->baseUnits = FontBaseUnits(
        record->font ? record->font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));

    DWORD style = dialogTemplate.style;
    DWORD exStyle = dialogTemplate.exStyle;
    if (style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;
    if (style & DS_CONTROL)
        exStyle |= WS_EX_CONTROLPARENT;
    // Visibility is taken out of the style and remembered, so the window appears only after its
    // controls exist and WM_INITDIALOG has run.
    const bool show = (style & WS_VISIBLE) && !hidden;
    style &= ~WS_VISIBLE;

    HMENU menu = nullptr;
    // For a child window the menu argument of CreateWindowExW is the control id, so a child
    // template's menu is not loaded.
    if (!dialogTemplate.menu.IsEmpty() && !(style & WS_CHILD))
        menu = LoadMenuW(instance, AsArgument(dialogTemplate.menu));
    const CRect place =
        Placement(dialogTemplate, style, exStyle, menu != nullptr, parent, record->baseUnits);
    const LPCWSTR className =
        dialogTemplate.windowClass.IsEmpty() ? WC_DIALOG : AsArgument(dialogTemplate.windowClass);
    const HWND hwnd = CreateWindowExW(exStyle, className, dialogTemplate.title.c_str(), style,
                                      place.left, place.top, place.Width(), place.Height(), parent,
                                      menu, instance, reinterpret_cast<LPVOID>(param));
    // No window took the menu, so it is destroyed here; the record and its font go with the
    // unique_ptr.
    if (!hwnd) {
        if (menu)
            DestroyMenu(menu);
        return nullptr;
    }
    Dialog& dialog = *record;
    // The reference stays valid across the move, as only the pointer changes hands. Until this
    // line Of() finds nothing for the window, so messages sent during CreateWindowExW have no
    // record.
    Records()[hwnd] = std::move(record);
    SetWindowLongPtrW(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    if (dialogTemplate.style & DS_SETFONT)
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(dialog.font), FALSE);
    if (!IsWindow(hwnd))
        return nullptr;
    if (!CreateControls(hwnd, dialogTemplate, instance, dialog)) {
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
        return nullptr;
    }

    const HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
    const LRESULT focusFirst =
        SendMessageW(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    // The dialog procedure may have destroyed the window, so `dialog` is no longer relied on.
    Dialog* live = Of(hwnd);
    if (!IsWindow(hwnd) || !live)
        return nullptr;
    if (focusFirst && first)
        SetDialogFocus(hwnd, first);
    // EndDialog() called during WM_INITDIALOG has already marked the record; the hidden window is
    // still returned so that RunModal() can collect the result.
    if (show && !live->ended)
        ShowWindow(hwnd, SW_SHOWNORMAL);
    return IsWindow(hwnd) ? hwnd : nullptr;
}

INT_PTR Dialog::RunModal(HWND hwnd, HWND owner) {
    // An owner that is already disabled is not recorded, so a nested dialog does not enable a
    // window that an outer one disabled.
    if (owner && IsWindowEnabled(owner)) {
        EnableWindow(owner, FALSE);
        Of(hwnd)->disabledOwner = owner;
    }
    if (!Of(hwnd)->ended)
        ShowWindow(hwnd, SW_SHOWNORMAL);
    MSG msg{};
    const SessionEnd::ModalLoop modal;
    bool gaveWay = false;
    while (Of(hwnd) && !Of(hwnd)->ended) {
        if (Desktop::Get().Session().GivesWay()) {
            gaveWay = true;
            break;
        }
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            // The program is ending: the loop gives way and leaves the request for its caller.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // False for messages that are not for this dialog, such as those of other windows or with
        // no window; the rest are already dispatched.
        if (!IsDialogMessageW(hwnd, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    Dialog* record = Of(hwnd);
    // IDCANCEL when the loop gave way, EndDialog()'s value when it ended, and -1 when the program
    // quits or the dialog vanished without EndDialog().
    const INT_PTR result = gaveWay ? IDCANCEL : record && record->ended ? record->result : -1;
    // Still set only if EndDialog() did not run. The owner is enabled before the dialog is
    // destroyed so that it can be activated next.
    if (record && record->disabledOwner) {
        const HWND disabled = record->disabledOwner;
        record->disabledOwner = nullptr;
        if (IsWindow(disabled))
            EnableWindow(disabled, TRUE);
    }
    if (IsWindow(hwnd))
        DestroyWindow(hwnd);
    return result;
}

} // namespace platform::user
