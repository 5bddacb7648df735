// The default procedures of MDI frames and MDI child windows, and the child windows'
// keyboard commands.

#include "platform/user/MdiApi.h"

#include "platform/user/MdiClient.h"
#include "platform/user/User.h"

#include <algorithm>
#include <string>

using namespace platform::user;

namespace {

// The MDI client is taken to be the child's direct parent; callers test the result for null before
// using it.
MdiClient* ClientOf(HWND child) {
    return MdiClient::Of(GetParent(child));
}

// Maximised, a child's frame and caption lie outside the client: its own client area covers
// the MDI client's.
void MaximizedPlace(HWND child, MINMAXINFO& info) {
    RECT frame{};
    GetClientRect(GetParent(child), &frame);
    // Grows the client area by the child's borders. For an area of 800 by 600 with borders of 4
    // and a top of 24, the frame runs from (-4, -24) to (804, 604), giving a size of 808 by 628.
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE)) & ~WS_MAXIMIZE,
                       FALSE, static_cast<DWORD>(GetWindowLongW(child, GWL_EXSTYLE)));
    info.ptMaxPosition = POINT{frame.left, frame.top};
    info.ptMaxSize = POINT{frame.right - frame.left, frame.bottom - frame.top};
    // The tracking limit is only ever raised, so that it cannot hold the window below its
    // maximised size.
    info.ptMaxTrackSize.x = std::max(info.ptMaxTrackSize.x, info.ptMaxSize.x);
    info.ptMaxTrackSize.y = std::max(info.ptMaxTrackSize.y, info.ptMaxSize.y);
}

} // namespace

// A case that returns has dealt with the message in full; one that breaks adds to the default
// handling. With a null `client` each case falls through to DefWindowProcW.
LRESULT DefFrameProcW(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam) {
    MdiClient* mdi = client ? MdiClient::Of(client) : nullptr;
    switch (message) {
    case WM_COMMAND:
        if (mdi) {
            // A Window menu entry brings its window up.
            if (const HWND child = mdi->ChildOfCommand(LOWORD(wParam))) {
                if (IsIconic(child))
                    ShowWindow(child, SW_RESTORE);
                mdi->Activate(child);
                return 0;
            }
            // The system commands of a maximised child shown with the frame's menu.
            const WORD id = LOWORD(wParam);
            // The range runs from 0xF000 to 0xF18F, so the frame's own command ids must stay out
            // of it or they go to the active child.
            if (id >= SC_SIZE && id <= (SC_CONTEXTHELP | 0xF) && IsWindow(mdi->Active())) {
                SendMessageW(mdi->Active(), WM_SYSCOMMAND, id, lParam);
                return 0;
            }
        }
        break;
    case WM_SETFOCUS:
        if (client && IsWindow(client)) {
            SetFocus(client);
            return 0;
        }
        break;
    case WM_SIZE:
        // The client is given the whole client area. A frame that needs room for bars has to place
        // the client itself and keep WM_SIZE from coming here.
        if (client && IsWindow(client) && wParam != SIZE_MINIMIZED) {
            RECT area{};
            GetClientRect(frame, &area);
            MoveWindow(client, 0, 0, area.right, area.bottom, TRUE);
        }
        break;
    case WM_NCACTIVATE:
        // The active child's caption changes along with the frame's, which still gets its default
        // handling.
        if (mdi && IsWindow(mdi->Active()))
            SendMessageW(mdi->Active(), WM_NCACTIVATE, wParam, 0);
        break;
    case WM_SYSCOMMAND:
        // Alt+Hyphen: the active document's system menu, which keeps a maximised document's
        // Restore and Close in reach.
        if (mdi && (wParam & 0xFFF0) == SC_KEYMENU && lParam == L'-' && IsWindow(mdi->Active())) {
            SendMessageW(mdi->Active(), WM_SYSCOMMAND, SC_KEYMENU, lParam);
            return 0;
        }
        break;
    case WM_SETTEXT:
        if (mdi) {
            const std::wstring title = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
            // The client keeps the bare title, while the window text becomes what FrameTitle
            // returns; `shown` must live until DefWindowProcW has read its buffer.
            mdi->SetFrameTitle(title);
            const std::wstring shown = mdi->FrameTitle(title);
            return DefWindowProcW(frame, message, wParam, reinterpret_cast<LPARAM>(shown.c_str()));
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(frame, message, wParam, lParam);
}

// `held` is settled once on entry; a child its client does not hold is never activated, refreshed
// or forgotten here.
LRESULT DefMDIChildProcW(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
    MdiClient* mdi = ClientOf(child);
    const bool held = mdi && mdi->Holds(child);
    auto bringUp = [&] {
        // A child that is already active is left alone, so focus and activation messages reaching
        // it do not start another activation.
        if (held && mdi->Active() != child)
            mdi->Activate(child);
    };
    switch (message) {
    case WM_GETMINMAXINFO: {
        const LRESULT result = DefWindowProcW(child, message, wParam, lParam);
        // Runs after the default handling, so that the maximised place set here is the one that
        // stands.
        if (mdi && lParam)
            MaximizedPlace(child, *reinterpret_cast<MINMAXINFO*>(lParam));
        return result;
    }
    case WM_SETFOCUS:
    case WM_NCLBUTTONDOWN:
        bringUp();
        break;
    case WM_CHILDACTIVATE:
        bringUp();
        return 0;
    case WM_MOUSEACTIVATE: {
        const LRESULT result = DefWindowProcW(child, message, wParam, lParam);
        // The default handling passes the message to the parent, where program code may destroy
        // the child, so the handle is tested again.
        if (IsWindow(child))
            bringUp();
        return result;
    }
    case WM_SYSCOMMAND:
        if (!held)
            break;
        switch (wParam & 0xFFF0) {
        case SC_MAXIMIZE:
            mdi->Maximize(child);
            return 0;
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
            mdi->Next(child, (wParam & 0xFFF0) == SC_PREVWINDOW);
            return 0;
        case SC_RESTORE: {
            const LRESULT result = DefWindowProcW(child, message, wParam, lParam);
            if (IsWindow(child))
                bringUp();
            return result;
        }
        default:
            break;
        }
        break;
    case WM_CLOSE:
        if (held) {
            // Closing goes through the client by WM_MDIDESTROY and returns, since DefWindowProcW
            // would destroy the window directly.
            SendMessageW(GetParent(child), WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
            return 0;
        }
        break;
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProcW(child, message, wParam, lParam);
        // The new text is already stored at this point, so the menu is refreshed after the change.
        if (held)
            mdi->RefreshWindowMenu();
        return result;
    }
    case WM_SIZE:
        // Maximised or restored: the frame's caption follows.
        if (held)
            mdi->RefreshFrameTitle();
        break;
    case WM_DESTROY:
        if (held)
            mdi->Forget(child);
        break;
    default:
        break;
    }
    return DefWindowProcW(child, message, wParam, lParam);
}

BOOL TranslateMDISysAccel(HWND client, LPMSG msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    MdiClient* mdi = MdiClient::Of(client);
    if (!mdi || !IsWindow(mdi->Active()) || !IsWindowEnabled(mdi->Active()))
        return FALSE;
    // GetKeyState is negative while a key is down: only Ctrl without Alt gets past this test.
    if (GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0)
        return FALSE;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    WPARAM command = 0;
    switch (msg->wParam) {
    case VK_F4:
        command = SC_CLOSE;
        break;
    case VK_F6:
    case VK_TAB:
        command = shift ? SC_PREVWINDOW : SC_NEXTWINDOW;
        break;
    default:
        return FALSE;
    }
    // Sent rather than posted, so the child has handled the command by the time TRUE tells the
    // caller to drop the key message.
    SendMessageW(mdi->Active(), WM_SYSCOMMAND, command, 0);
    return TRUE;
}
