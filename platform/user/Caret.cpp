/*
 * Keeps the caret's state and drives its blink with an internal timer. It draws nothing itself:
 * changes call Touch on the surfaces so that the screen is composed again. Create leaves the caret
 * hidden with a count of one, so a Show must follow before it can be seen.
 */
#include "platform/user/Caret.h"

#include "platform/base/LastError.h"
#include "platform/user/Desktop.h"
#include "platform/user/TimerTable.h"
#include "platform/user/WindowSurfaces.h"
#include "platform/user/WindowTree.h"

namespace platform::user {

bool Caret::Create(HWND owner, HBITMAP bitmap, int width, int height) {
    if (!Desktop::Get().Tree().Find(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    Destroy();
    m_owner = owner;
    m_bitmap = bitmap;
    // A zero size means the system's border width or height.
    m_width = width > 0 ? width : 1;
    m_height = height > 0 ? height : 1;
    m_position = CPoint();
    m_hideCount = 1;
    m_on = false;
    return true;
}

bool Caret::Destroy() {
    if (!m_owner)
        return false;
    // Stopped before the reset below, which would lose the timer's id while its callback still
    // points at this object.
    if (m_timer)
        Desktop::Get().Timers().KillInternal(m_timer);
    *this = Caret{};
    Desktop::Get().Surfaces().Touch();
    return true;
}

bool Caret::Show(HWND hwnd) {
    // Hides add up: after Create and two Hide calls the count is 3, and only the third Show brings
    // the caret back. At zero a further Show fails, so the count cannot go negative.
    if (!m_owner || (hwnd && hwnd != m_owner) || m_hideCount == 0)
        return false;
    if (--m_hideCount == 0) {
        m_on = true;
        Restart();
    }
    return true;
}

bool Caret::Hide(HWND hwnd) {
    if (!m_owner || (hwnd && hwnd != m_owner))
        return false;
    ++m_hideCount;
    Desktop::Get().Surfaces().Touch();
    return true;
}

bool Caret::SetPosition(POINT point) {
    if (!m_owner)
        return false;
    m_position = point;
    // A moved caret shows at once and starts its blink again.
    m_on = true;
    Restart();
    return true;
}

bool Caret::GetPosition(POINT* point) const {
    if (!point || !m_owner)
        return false;
    *point = m_position;
    return true;
}

void Caret::SetBlinkTime(UINT) {
    // Restart reads the interval from the desktop settings, so the new time has to be stored there
    // before this call.
    Restart();
}

void Caret::WindowGone(HWND hwnd) {
    if (hwnd == m_owner)
        Destroy();
}

void Caret::Restart() {
    Desktop& desktop = Desktop::Get();
    desktop.Surfaces().Touch();
    if (m_timer)
        desktop.Timers().KillInternal(m_timer);
    m_timer = desktop.Timers().SetInternal(desktop.Settings().caretBlinkTime, [this] { Blink(); });
}

void Caret::Blink() {
    if (m_hideCount == 0) {
        m_on = !m_on;
        Desktop::Get().Surfaces().Touch();
    }
}

} // namespace platform::user
