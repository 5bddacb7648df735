#include "platform/user/StandardParts.h"

#include "platform/user/Desktop.h"
#include "platform/user/MenuTable.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTree.h"

namespace platform::user {

void AddStandardParts(Desktop& desktop, ClassTable&) {
    desktop.AddObserver([](HWND hwnd, WindowEvent event) {
        if (event == WindowEvent::Destroyed) {
            MenuTable::Get().WindowGone(hwnd);
        } else if (event == WindowEvent::Created) {
            // A menu given to CreateWindowEx goes with the window like one given to SetMenu.
            const Window* w = Desktop::Get().Tree().Find(hwnd);
            if (!w || w->IsChild())
                return;
            const auto menu = reinterpret_cast<HMENU>(w->id);
            if (MenuTable::Get().Contains(menu))
                MenuTable::Get().SetWindowMenu(hwnd, menu);
        }
    });
}

} // namespace platform::user
