/*
 * Builds a window class name out of the class's own attributes and registers the class if that
 * name is not known yet. Equal attributes give an equal name, so repeated calls share one class.
 */
#include "toolkit/bars/RXKMBarWindowClass.h"

#include "platform/afx/AfxApi.h"
#include "platform/base/Exception.h"
#include "platform/user/User.h"

CString RXKMRegisterBarClass(LPCWSTR lpszPrefix) {
    HINSTANCE instance = AfxGetInstanceHandle();
    HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    constexpr UINT style = CS_DBLCLKS;
    // Windows takes a system colour as a class background only as its index plus one; the raw
    // index would select another colour.
    constexpr UINT_PTR background = COLOR_BTNFACE + 1;
    CString name;
    name.Format(L"%s:%x:%x:%x:%x", lpszPrefix,
                static_cast<unsigned>(reinterpret_cast<UINT_PTR>(instance)), style,
                static_cast<unsigned>(reinterpret_cast<UINT_PTR>(arrow)),
                static_cast<unsigned>(background));
    WNDCLASSW existing{};
    // Registering a name twice fails, so an existing class is returned as it is.
    if (::GetClassInfoW(instance, name, &existing)) {
        return name;
    }
    WNDCLASSW wc{};
    wc.style = style;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = instance;
    wc.hCursor = arrow;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(background);
    wc.lpszClassName = name;
    if (!AfxRegisterClass(&wc)) {
        AfxThrowResourceException();
    }
    return name;
}
