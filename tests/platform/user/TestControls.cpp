/*
 * Gives three control classes small window procedures and ties their registration to the lifetime
 * of one TestControls object. All state is kept on the window itself: a button's kind in its style
 * bits, its check in GWLP_USERDATA, an edit's text as the window text and its selection in a
 * window property. A mouse release and BM_CLICK take the same path, which changes the check before
 * it notifies the parent, so a parent that reads the check while handling WM_COMMAND sees the new
 * value.
 */
#include "TestControls.h"

#include "platform/user/DialogApi.h"
#include "platform/user/User.h"

#include <string>

namespace {

constexpr wchar_t kSelection[] = L"TestSelection";

// The kinds are numbers sharing the low style bits, not separate flags, so the masked value must
// be compared whole.
DWORD ButtonType(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & BS_TYPEMASK;
}

void Notify(HWND hwnd) {
    SendMessageW(GetParent(hwnd), WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), BN_CLICKED),
                 reinterpret_cast<LPARAM>(hwnd));
}

void Click(HWND hwnd) {
    switch (ButtonType(hwnd)) {
    case BS_AUTOCHECKBOX:
        SendMessageW(hwnd, BM_SETCHECK, SendMessageW(hwnd, BM_GETCHECK, 0, 0) ? 0 : 1, 0);
        break;
    // The search wraps round the group, so coming back to this button, or finding none, ends the
    // walk.
    case BS_AUTORADIOBUTTON:
        // The group's other automatic radio buttons lose their check.
        for (HWND other = GetNextDlgGroupItem(GetParent(hwnd), hwnd, FALSE); other && other != hwnd;
             other = GetNextDlgGroupItem(GetParent(hwnd), other, FALSE))
            SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
        SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0);
        break;
    default:
        break;
    }
    Notify(hwnd);
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        switch (ButtonType(hwnd)) {
        case BS_PUSHBUTTON:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX:
            return DLGC_STATIC;
        default:
            return DLGC_BUTTON;
        }
    case BM_GETCHECK:
        return GetWindowLongPtrW(hwnd, GWLP_USERDATA);
    case BM_SETCHECK:
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
        return 0;
    case BM_SETSTYLE: {
        const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
        // Swaps only the kind, so visibility, tab stop and the other style bits survive when a
        // push button becomes the default one.
        SetWindowLongW(hwnd, GWL_STYLE,
                       static_cast<LONG>((style & ~BS_TYPEMASK) | (wParam & BS_TYPEMASK)));
        return 0;
    }
    case BM_CLICK:
        Click(hwnd);
        return 0;
    case WM_LBUTTONUP:
        Click(hwnd);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE)
        return DLGC_STATIC;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case EM_SETSEL:
        // Start 2 and end 5 are kept as 0x00050002. The step through DWORD stops an end of -1
        // (0xFFFF) from being sign-extended into the upper half of a 64-bit handle.
        SetPropW(hwnd, kSelection,
                 reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(static_cast<DWORD>(
                     MAKELONG(static_cast<WORD>(wParam), static_cast<WORD>(lParam))))));
        return 0;
    case WM_CHAR: {
        // Backspace, Tab, Enter and other control characters are swallowed and leave the text
        // alone.
        if (wParam < L' ')
            return 0;
        const int length = GetWindowTextLengthW(hwnd);
        // The extra place is for the terminator GetWindowTextW writes; it is cut off again before
        // the new character is appended.
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        GetWindowTextW(hwnd, text.data(), length + 1);
        text.resize(static_cast<std::size_t>(length));
        text.push_back(static_cast<wchar_t>(wParam));
        SetWindowTextW(hwnd, text.c_str());
        return 0;
    }
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void Register(LPCWSTR name, WNDPROC proc) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClassW(&wc);
}

} // namespace

TestControls::TestControls() {
    Register(L"Button", ButtonProc);
    Register(L"Static", StaticProc);
    Register(L"Edit", EditProc);
}

TestControls::~TestControls() {
    for (LPCWSTR name : {L"Button", L"Static", L"Edit"})
        UnregisterClassW(name, nullptr);
}

LONG_PTR TestControls::LastSelection(HWND edit) {
    // An edit that never got EM_SETSEL has no property and answers 0, the same as a selection from
    // 0 to 0.
    return static_cast<LONG_PTR>(reinterpret_cast<ULONG_PTR>(GetPropW(edit, kSelection)));
}
