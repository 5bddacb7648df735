/*
 * Registers the window classes for dialogs, popup menus and the MDI client, then installs an
 * observer that ties per-window data to window lifetimes. On destruction the observer tells the
 * menu, dialog and MDI code to forget the handle. On creation it attaches a menu passed in at that
 * time.
 */
#include "platform/user/StandardParts.h"

#include "platform/gdi/GdiTypes.h"
#include "platform/user/CursorTable.h"
#include "platform/user/Desktop.h"
#include "platform/user/Dialog.h"
#include "platform/user/DialogApi.h"
#include "platform/user/MdiClient.h"
#include "platform/user/MenuTable.h"
#include "platform/user/MenuTracker.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowTree.h"

namespace platform::user {

namespace {

void Register(ClassTable& classes, LPCWSTR name, WNDPROC proc, UINT style, int windowExtra,
              HCURSOR cursor, HBRUSH background = nullptr) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // CS_GLOBALCLASS lets the class be found whichever module creates the window.
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = windowExtra;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    classes.Register(wc);
}

} // namespace

void AddStandardParts(Desktop& desktop, ClassTable& classes) {
    // The desktop is not yet the current one: nothing here may ask for it.
    const HCURSOR arrow = desktop.Cursors().Standard(IDC_ARROW);
    Register(classes, WC_DIALOG, DefDlgProcW, CS_DBLCLKS | CS_SAVEBITS, DLGWINDOWEXTRA, arrow);
    Register(classes, L"#32768", MenuTracker::WindowProc, CS_SAVEBITS | CS_DBLCLKS, 0, arrow);
    // A system colour stands in for a brush as its index plus one, so that colour 0 differs from
    // no brush.
    Register(classes, L"MDICLIENT", MdiClient::Proc, 0, 0, arrow,
             reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1)));

    desktop.AddObserver([](HWND hwnd, WindowEvent event) {
        if (event == WindowEvent::Destroyed) {
            MenuTable::Get().WindowGone(hwnd);
            Dialog::WindowGone(hwnd);
            MdiClient::WindowGone(hwnd);
        } else if (event == WindowEvent::Created) {
            // A menu given to CreateWindowEx goes with the window like one given to SetMenu.
            const Window* w = Desktop::Get().Tree().Find(hwnd);
            // For a child window the same field holds a control identifier, which must not be
            // taken for a menu.
            if (!w || w->IsChild())
                return;
            const auto menu = reinterpret_cast<HMENU>(w->id);
            // The value is attached only if the table knows it as a menu; zero or another number
            // is left alone.
            if (MenuTable::Get().Contains(menu))
                MenuTable::Get().SetWindowMenu(hwnd, menu);
        }
    });
}

} // namespace platform::user
