/*
 * Unlinks a grid and its drawing host when either is destroyed, and holds the helpers for modifier
 * keys and repainting.
 */
#include "grid/KTGDraw.h"

#include "platform/user/User.h"

// The host is cleared only if it still points here, since another listener may have taken the
// place.
IKTGDrawListener::~IKTGDrawListener() {
    if (m_drawHost != nullptr && m_drawHost->m_drawListener == this)
        m_drawHost->m_drawListener = nullptr;
}

IKTGDraw::~IKTGDraw() {
    if (m_drawListener != nullptr && m_drawListener->m_drawHost == this)
        m_drawListener->m_drawHost = nullptr;
}

int KeyStateModifiers() {
    int modifiers = 0;
    // A negative state has its high bit set, which means the key is down.
    if (::GetKeyState(VK_SHIFT) < 0)
        modifiers |= kGModShift;
    if (::GetKeyState(VK_CONTROL) < 0)
        modifiers |= kGModCtrl;
    if (::GetKeyState(VK_MENU) < 0)
        modifiers |= kGModAlt;
    return modifiers;
}

void InvalidateGridArea(HWND window, RECT device, bool updateNow) {
    // A cell from 10 to 19 is marked as 9 to 20.
    device.left -= 1;
    // Rectangles name their last unit; the window's invalidation wants the edge after it.
    device.right += 1;
    device.bottom += 1;
    ::InvalidateRect(window, &device, FALSE);
    if (updateNow)
        ::UpdateWindow(window);
}
