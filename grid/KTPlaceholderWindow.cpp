/*
 * Registers a window class for controls that stand in for a dialog item, and finds where that item
 * lies.
 */
#include "grid/KTPlaceholderWindow.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Wnd.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

bool RegisterPlaceholderClass(const wchar_t* className) {
    WNDCLASSW existing{};
    // A second registration of the same name in one module would fail, so an existing class counts
    // as success.
    if (::GetClassInfoW(AfxGetInstanceHandle(), className, &existing))
        return true;
    WNDCLASSW windowClass{};
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = AfxGetInstanceHandle();
    windowClass.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = className;
    return AfxRegisterClass(&windowClass) != FALSE;
}

// GetWindowRect answers in screen coordinates; mapping from a null window converts them to the
// parent's client area, taking the RECT as two points. On false, rect is left untouched.
bool GetPlaceholderRect(CWnd* parent, UINT placeholderId, RECT& rect) {
    if (parent == nullptr)
        return false;
    HWND placeholder = ::GetDlgItem(parent->GetSafeHwnd(), static_cast<int>(placeholderId));
    if (placeholder == nullptr)
        return false;
    ::GetWindowRect(placeholder, &rect);
    ::MapWindowPoints(nullptr, parent->GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
    return true;
}
