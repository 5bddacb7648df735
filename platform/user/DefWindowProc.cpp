// What a window does with a message its own procedure leaves alone.

#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/Activation.h"
#include "platform/user/CursorTable.h"
#include "platform/user/Desktop.h"
#include "platform/user/InputState.h"
#include "platform/user/MenuApi.h"
#include "platform/user/Messaging.h"
#include "platform/user/NonClient.h"
#include "platform/user/SizeMoveLoop.h"
#include "platform/user/User.h"
#include "platform/user/WinHelp.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowPositioner.h"
#include "platform/user/WindowTree.h"

#include <algorithm>
#include <cwchar>

using namespace platform::user;

namespace {

// The desktop does not count as a parent, so messages that climb from child to parent stop at the
// top-level window.
bool HasParentWindow(const Window* w) {
    return w->IsChild() && w->parent && !w->parent->IsDesktop();
}

// Both coordinates are -1, by which the receiver of WM_CONTEXTMENU knows that the keyboard asked
// for the menu and that there is no pointer position.
LPARAM KeyboardContextPoint() {
    return MAKELPARAM(0xFFFF, 0xFFFF);
}

LRESULT OnSetCursor(Window* w, WPARAM wParam, LPARAM lParam) {
    Desktop& desktop = Desktop::Get();
    // Hit codes are signed: HTERROR is -2 and arrives as 0xFFFE in the low word, so without the
    // cast to SHORT it would never compare equal below.
    const auto hit = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
    const UINT mouse = HIWORD(static_cast<DWORD_PTR>(lParam));
    // The parent may decide first.
    if (HasParentWindow(w) && Send(w->parent, WM_SETCURSOR, wParam, lParam))
        return TRUE;
    if (hit == HTERROR) {
        // One beep for a press on a disabled window: from the window under the pointer, not
        // again from each parent asked on the way.
        const bool press =
            mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN;
        if (press && reinterpret_cast<HWND>(wParam) == w->handle)
            MessageBeep(0);
        return FALSE;
    }
    if (hit == HTCLIENT) {
        if (w->windowClass && w->windowClass->cursor) {
            desktop.Cursors().Set(w->windowClass->cursor);
            return TRUE;
        }
        // Without a class cursor the pointer keeps the shape it has, so a program that sets its
        // own is not overruled here.
        return FALSE;
    }
    // Where there is no sizing shape for the hit code, the arrow is used.
    LPCWSTR shape = nonclient::SizingCursor(hit);
    desktop.Cursors().Set(desktop.Cursors().Standard(shape ? shape : IDC_ARROW));
    return TRUE;
}

// Splits one position change into WM_MOVE and WM_SIZE, leaving out the one whose SWP_NOMOVE or
// SWP_NOSIZE flag is set. SWP_FRAMECHANGED sends both regardless, since a new frame can move and
// resize the client area inside an unchanged window rectangle.
void OnWindowPosChanged(HWND hwnd, const WINDOWPOS* pos) {
    Window* w = Desktop::Get().Tree().Find(hwnd);
    if (!w || !pos)
        return;
    const bool frame = (pos->flags & SWP_FRAMECHANGED) != 0;
    if (!(pos->flags & SWP_NOMOVE) || frame)
        Send(hwnd, WM_MOVE, 0,
             MAKELPARAM(static_cast<WORD>(w->client.left), static_cast<WORD>(w->client.top)));
    // The WM_MOVE handler may have destroyed the window, so the pointer from before the call must
    // not be used again.
    w = Desktop::Get().Tree().Find(hwnd);
    if (!w)
        return;
    if (!(pos->flags & SWP_NOSIZE) || frame) {
        const WPARAM type = w->IsIconic()   ? SIZE_MINIMIZED
                            : w->IsZoomed() ? SIZE_MAXIMIZED
                                            : SIZE_RESTORED;
        Send(hwnd, WM_SIZE, type,
             MAKELPARAM(static_cast<WORD>(w->client.Width()),
                        static_cast<WORD>(w->client.Height())));
    }
}

// The window's system menu, dropped from its caption icon; what is chosen comes back to the
// window as a system command.
void TrackSystemMenu(HWND hwnd) {
    const HMENU menu = GetSystemMenu(hwnd, FALSE);
    Window* w = Desktop::Get().Tree().Find(hwnd);
    if (!menu || !w)
        return;
    // The box is relative to the window's top-left corner and is empty when there is no caption
    // icon, in which case the whole caption serves. With the window at (100, 50) and a box with
    // left 4 and bottom 24, the menu's corner is at (104, 74).
    CRect box = nonclient::CaptionButtonRect(*w, HTSYSMENU);
    if (box.IsRectEmpty())
        box = nonclient::CaptionRect(*w);
    const CRect screen = w->ScreenRect();
    const CPoint corner(screen.left + box.left, screen.top + box.bottom);
    // TPM_RETURNCMD makes the call return the chosen command instead of sending it, and 0 when the
    // menu is dismissed. Messages are handled while the menu is up, so the window may be gone
    // afterwards, hence the IsWindow test before w is used.
    const auto command = static_cast<WPARAM>(
        TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY,
                         corner.x, corner.y, hwnd, nullptr));
    if (command && IsWindow(hwnd))
        Send(w, WM_SYSCOMMAND, command, 0);
}

LRESULT OnSysCommand(Window* w, WPARAM wParam, LPARAM lParam) {
    Desktop& desktop = Desktop::Get();
    const HWND hwnd = w->handle;
    // The low four bits carry a detail such as the hit code or the sizing edge, so they are masked
    // off to find the command: 0xF008 becomes 0xF000, SC_SIZE. The size and move loop gets the
    // unmasked value, because it needs that detail.
    switch (wParam & 0xFFF0) {
    case SC_CLOSE:
        // The close is sent as a message rather than carried out here, so the window's own
        // procedure can refuse it or ask first. Only a class with CS_NOCLOSE suppresses it; a
        // window without a class can be closed.
        if (!(w->windowClass && (w->windowClass->style & CS_NOCLOSE)))
            Send(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case SC_MINIMIZE:
        desktop.Positioner().Show(w, SW_MINIMIZE);
        return 0;
    case SC_MAXIMIZE:
        desktop.Positioner().Show(w, SW_SHOWMAXIMIZED);
        return 0;
    case SC_RESTORE:
        desktop.Positioner().Show(w, SW_RESTORE);
        return 0;
    case SC_MOVE:
    case SC_SIZE:
        SizeMoveLoop::Run(hwnd, wParam, lParam);
        return 0;
    case SC_HSCROLL:
    case SC_VSCROLL:
        // The second argument names the bar: 1 for the vertical, 0 for the horizontal one.
        nonclient::TrackScrollBar(hwnd, (wParam & 0xFFF0) == SC_VSCROLL ? 1 : 0, CPoint(lParam));
        return 0;
    case SC_MOUSEMENU:
        TrackSystemMenu(hwnd);
        return 0;
    case SC_KEYMENU:
        // Alt+Space opens the system menu, Alt+Hyphen a child window's (an MDI document's);
        // the menu bar's mnemonics are the program's own.
        if (lParam == L' ' || (lParam == L'-' && w->IsChild()))
            TrackSystemMenu(hwnd);
        return 0;
    default:
        return 0;
    }
}

// Turns a press on the frame into a WM_SYSCOMMAND sent to the window itself instead of acting at
// once. The window's procedure thus sees the command first and can change or drop it; if it passes
// it on, it comes back to OnSysCommand.
LRESULT OnNcLButtonDown(Window* w, WPARAM hit, LPARAM lParam) {
    const HWND hwnd = w->handle;
    switch (static_cast<LRESULT>(hit)) {
    case HTCAPTION:
        Send(hwnd, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lParam);
        return 0;
    case HTHSCROLL:
        Send(hwnd, WM_SYSCOMMAND, SC_HSCROLL + HTHSCROLL, lParam);
        return 0;
    case HTSYSMENU:
        Send(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + HTSYSMENU, lParam);
        return 0;
    case HTVSCROLL:
        Send(hwnd, WM_SYSCOMMAND, SC_VSCROLL + HTVSCROLL, lParam);
        return 0;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        // The sizing hit codes and the WMSZ_ edges run in the same order, so a shift converts one
        // to the other: HTBOTTOMRIGHT is 17, 17 - 10 + 1 = 8, which is WMSZ_BOTTOMRIGHT. Adding it
        // to SC_SIZE stays within the four bits that OnSysCommand masks off.
        Send(hwnd, WM_SYSCOMMAND, SC_SIZE + (hit - HTLEFT + WMSZ_LEFT), lParam);
        return 0;
    case HTCLOSE:
    case HTMINBUTTON:
    case HTMAXBUTTON: {
        // A false result ends the press without a command.
        if (!SizeMoveLoop::TrackCaptionButton(hwnd, static_cast<LRESULT>(hit)))
            return 0;
        // Looked up afresh because the window may have been destroyed during the tracking; its
        // present state then decides whether the button minimises, maximises or restores.
        Window* live = Desktop::Get().Tree().Find(hwnd);
        if (!live)
            return 0;
        WPARAM command = SC_CLOSE;
        if (hit == HTMINBUTTON)
            command = live->IsIconic() ? SC_RESTORE : SC_MINIMIZE;
        else if (hit == HTMAXBUTTON)
            command = live->IsZoomed() ? SC_RESTORE : SC_MAXIMIZE;
        Send(hwnd, WM_SYSCOMMAND, command, lParam);
        return 0;
    }
    default:
        return 0;
    }
}

LRESULT OnEraseBackground(Window* w, HDC dc) {
    HBRUSH brush = w->windowClass ? w->windowClass->background : nullptr;
    // Returning 0 reports the background as not erased, which leaves the erasing to the window's
    // own painting.
    if (!brush || !dc)
        return 0;
    // A system colour index + 1 stands for that colour's brush.
    const auto value = reinterpret_cast<ULONG_PTR>(brush);
    // A class registered with COLOR_WINDOW + 1 holds the value 6, which selects colour 5 here;
    // larger values are real brush handles. Null was turned away above, so the index cannot become
    // -1.
    if (value <= static_cast<ULONG_PTR>(COLOR_MENUBAR) + 1)
        brush = GetSysColorBrush(static_cast<int>(value) - 1);
    const RECT client{0, 0, w->client.Width(), w->client.Height()};
    FillRect(dc, &client, brush);
    return 1;
}

// Text background and returned brush use the same system colour, so the text blends into the
// control's surface. Edit fields and list boxes take the window colour, the other controls the
// dialog face colour. The brush belongs to the system and must not be deleted by the receiver.
LRESULT OnControlColor(UINT message, HDC dc) {
    const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    const int background = field ? COLOR_WINDOW : COLOR_3DFACE;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

} // namespace

// Answers from the window's record or by sending further messages, which come back here if the
// window leaves those alone as well. A handle that is not in the tree gets 0 for every message.
LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Desktop& desktop = Desktop::Get();
    WindowTree& tree = desktop.Tree();
    Window* w = tree.Find(hwnd);
    if (!w)
        return 0;
    switch (message) {
    case WM_NCCREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // A name can be a resource ordinal instead of a string pointer, and reading that as text
        // would be an invalid access. The TRUE below lets the creation go on; FALSE would cancel
        // it.
        if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName))
            w->text = create->lpszName;
        return TRUE;
    }
    case WM_NCCALCSIZE:
        // The flag decides what lParam points to: the parameter block, whose first rectangle is
        // the proposed window, or a single rectangle. Either way the window rectangle is replaced
        // in place by the client rectangle.
        if (wParam) {
            auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
            params->rgrc[0] = nonclient::ClientFromWindow(w->style, w->exStyle, params->rgrc[0]);
        } else if (lParam) {
            auto* rect = reinterpret_cast<RECT*>(lParam);
            *rect = nonclient::ClientFromWindow(w->style, w->exStyle, *rect);
        }
        return 0;
    case WM_NCHITTEST:
        return nonclient::HitTest(*w, CPoint(lParam));
    case WM_NCACTIVATE:
        // The state is stored before the repaint it calls for. The region value 1 stands for the
        // whole frame, and the TRUE answer allows the change of activation.
        w->ncActive = wParam != FALSE;
        nonclient::PaintNow(hwnd, reinterpret_cast<HRGN>(1));
        return TRUE;
    case WM_NCPAINT:
        nonclient::PaintNow(hwnd, reinterpret_cast<HRGN>(wParam));
        return 0;
    case WM_PAINT: {
        // Nothing is drawn, but the pair is needed: BeginPaint validates the update region, and
        // without that WM_PAINT would keep coming.
        PAINTSTRUCT paint{};
        BeginPaint(hwnd, &paint);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        return OnEraseBackground(w, reinterpret_cast<HDC>(wParam));
    case WM_SETREDRAW:
        w->redrawOff = wParam == FALSE;
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return OnControlColor(message, reinterpret_cast<HDC>(wParam));
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        // WS_CAPTION is made of two style bits, one of them WS_BORDER, so the whole mask is
        // compared; a window with just a border has no title to repaint.
        if ((w->style & WS_CAPTION) == WS_CAPTION)
            nonclient::PaintNow(hwnd, reinterpret_cast<HRGN>(1));
        return TRUE;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        const auto size = static_cast<std::size_t>(wParam);
        if (!buffer || size == 0)
            return 0;
        // One place is kept for the terminator: a text of 5 characters and a buffer of 4 give 3
        // characters plus the null, and 3 is returned. The test for size 0 above keeps the
        // subtraction from wrapping.
        const std::size_t count = std::min(w->text.size(), size - 1);
        std::wmemcpy(buffer, w->text.data(), count);
        buffer[count] = 0;
        return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_WINDOWPOSCHANGED:
        OnWindowPosChanged(hwnd, reinterpret_cast<const WINDOWPOS*>(lParam));
        return 0;
    case WM_ACTIVATE:
        // The high word is nonzero when the window is minimised; it then becomes active without
        // taking the keyboard focus.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
            desktop.Focus().SetFocus(w);
        return 0;
    case WM_MOUSEACTIVATE:
        if (HasParentWindow(w)) {
            // A nonzero answer from the parent is final; only on 0 does the style of the top-level
            // window decide.
            const LRESULT answer = Send(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (answer)
                return answer;
        }
        return (w->TopLevel()->exStyle & WS_EX_NOACTIVATE) ? MA_NOACTIVATE : MA_ACTIVATE;
    case WM_SETCURSOR:
        return OnSetCursor(w, wParam, lParam);
    case WM_CANCELMODE:
        // The capture is released only if this window holds it, so cancelling one window does not
        // break a drag in another.
        if (desktop.Focus().Capture() == hwnd)
            desktop.Focus().ReleaseCapture();
        return 0;
    case WM_MOUSEWHEEL:
        if (HasParentWindow(w))
            return Send(w->parent, message, wParam, lParam);
        return 0;
    case WM_RBUTTONUP: {
        // WM_RBUTTONUP comes in client coordinates while WM_CONTEXTMENU carries screen
        // coordinates, so the point is converted. WM_NCRBUTTONUP below already has screen
        // coordinates and passes them on as they are.
        POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hwnd, &screen);
        Send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), PointToLParam(screen));
        return 0;
    }
    case WM_NCRBUTTONUP:
        Send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), lParam);
        return 0;
    case WM_KEYF1: {
        // Help for the window that had the focus; WM_HELP climbs from it to its dialog.
        HELPINFO info{};
        info.cbSize = sizeof(info);
        info.iContextType = HELPINFO_WINDOW;
        info.iCtrlId = GetDlgCtrlID(hwnd);
        info.hItemHandle = hwnd;
        GetCursorPos(&info.MousePos);
        Send(hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        return 0;
    }
    case WM_CONTEXTMENU:
    case WM_HELP:
        // A child passes these on to its parent (WM_HELP: a top-level window to its owner).
        if (HasParentWindow(w))
            return Send(w->parent, message, wParam, lParam);
        // The parent is tried first, so the owner is reached only from a window without one, and
        // only if the owner still exists.
        if (message == WM_HELP && tree.Find(w->owner))
            return Send(w->owner, message, wParam, lParam);
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_F10 && desktop.Input().IsDown(VK_SHIFT)) {
            Send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), KeyboardContextPoint());
            return 0;
        }
        if (wParam == VK_F4 && (lParam & KF_ALTDOWN_BIT)) {
            // The command goes to the top-level window, so Alt+F4 pressed in a control closes the
            // window around it and not the control.
            Send(w->TopLevel()->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        }
        return 0;
    case WM_SYSCHAR:
        // Alt with a character asks the top-level window for its menus (Alt+Space: the
        // system menu).
        if (lParam & KF_ALTDOWN_BIT) {
            Send(w->TopLevel()->handle, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
            return 0;
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_APPS)
            Send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), KeyboardContextPoint());
        return 0;
    case WM_SYSCOMMAND:
        return OnSysCommand(w, wParam, lParam);
    case WM_NCLBUTTONDOWN:
        return OnNcLButtonDown(w, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
        // The caption toggles only for windows that have a maximise box. A minimised window is
        // restored here, not maximised.
        if (wParam == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
            Send(hwnd, WM_SYSCOMMAND, w->IsZoomed() || w->IsIconic() ? SC_RESTORE : SC_MAXIMIZE,
                 lParam);
        else if (wParam == HTSYSMENU)
            Send(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        else if (wParam == HTHSCROLL || wParam == HTVSCROLL)
            return OnNcLButtonDown(w, wParam, lParam);
        return 0;
    case WM_GETICON:
        // Any kind other than ICON_BIG reads the small icon, the same choice WM_SETICON makes when
        // storing.
        return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? w->bigIcon : w->smallIcon);
    case WM_SETICON: {
        HICON& slot = wParam == ICON_BIG ? w->bigIcon : w->smallIcon;
        const HICON previous = slot;
        slot = reinterpret_cast<HICON>(lParam);
        // The replaced icon is handed back and not destroyed, so the sender can still use or free
        // it.
        return reinterpret_cast<LRESULT>(previous);
    }
    default:
        return 0;
    }
}
