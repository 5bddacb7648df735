#include "platform/ole/DragDrop.h"

#include "platform/ole/Ole.h"
#include "platform/user/CursorTable.h"
#include "platform/user/Desktop.h"
#include "platform/user/User.h"

#include <map>

namespace {

// Drop targets by window, each holding one reference.
std::map<HWND, LPDROPTARGET>& Targets() {
    // Never destroyed: a global object of the program may use it while the process ends.
    static auto* targets = new std::map<HWND, LPDROPTARGET>;
    return *targets;
}

bool g_dragging = false;

bool IsDown(int vk) {
    return (GetKeyState(vk) & 0x8000) != 0;
}

// The standard cursor of an effect: move wins over copy, copy over link, as the drop would
// decide; the cursor shows what happens when the button goes up now.
HCURSOR CursorOf(DWORD effect) {
    using platform::backend::CursorShape;
    CursorShape shape = CursorShape::No;
    if (effect & DROPEFFECT_MOVE)
        shape = CursorShape::DragMove;
    else if (effect & DROPEFFECT_COPY)
        shape = CursorShape::DragCopy;
    else if (effect & DROPEFFECT_LINK)
        shape = CursorShape::DragLink;
    return platform::user::Desktop::Get().Cursors().ForShape(shape);
}

// One drag at a time. What the loop holds (references, the capture, the running flag) is let
// go in its destructor, so an exception a target or the source throws leaves nothing behind.
class DragLoop {
public:
    DragLoop(LPDATAOBJECT data, LPDROPSOURCE source, DWORD allowed)
        : m_data(data), m_source(source), m_allowed(allowed) {
        g_dragging = true;
        m_data->AddRef();
        m_source->AddRef();
    }
    ~DragLoop() {
        if (m_target)
            m_target->Release();
        const HWND window = platform::ole::OleWindow();
        if (GetCapture() == window)
            ReleaseCapture();
        m_source->Release();
        m_data->Release();
        g_dragging = false;
    }
    DragLoop(const DragLoop&) = delete;
    DragLoop& operator=(const DragLoop&) = delete;

    HRESULT Run(DWORD* effect);

private:
    // Finds the target under the point, tells the old one of leaving and the new one of
    // entering (or the same one of moving), and shows the answer.
    void Track(POINT screen, DWORD keyState);
    void Leave();

    LPDATAOBJECT m_data;
    LPDROPSOURCE m_source;
    DWORD m_allowed;
    LPDROPTARGET m_target = nullptr; // one reference while the cursor is over it
    HWND m_targetWindow = nullptr;
    DWORD m_effect = DROPEFFECT_NONE;
};

HRESULT DragLoop::Run(DWORD* effect) {
    const HWND window = platform::ole::OleWindow();
    const HCURSOR cursorBefore = GetCursor();
    SetCapture(window);
    // Where the input that started the drag happened; the pointer may be further on already.
    const DWORD started = GetMessagePos();
    Track(POINT{static_cast<SHORT>(LOWORD(started)), static_cast<SHORT>(HIWORD(started))},
          platform::ole::DragKeyState());

    HRESULT result = DRAGDROP_S_CANCEL;
    MSG msg{};
    for (;;) {
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (GetCapture() != window)
            break;
        const bool mouse = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
        const bool key = msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
        if (!mouse && !key) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            continue;
        }
        const bool escape = msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE;
        const DWORD keyState = platform::ole::DragKeyState();
        const HRESULT next = m_source->QueryContinueDrag(escape, keyState);
        if (next == DRAGDROP_S_DROP) {
            result = DRAGDROP_S_DROP;
            break;
        }
        if (next != S_OK)
            break;
        // A modifier pressed or released changes the answer as much as a move does.
        Track(msg.pt, keyState);
    }

    if (GetCapture() == window)
        ReleaseCapture();
    if (result == DRAGDROP_S_DROP && m_target && m_effect != DROPEFFECT_NONE) {
        DWORD dropped = m_allowed;
        POINTL at{msg.pt.x, msg.pt.y};
        const HRESULT dropResult =
            m_target->Drop(m_data, platform::ole::DragKeyState(), at, &dropped);
        m_target->Release();
        m_target = nullptr;
        *effect = FAILED(dropResult) ? DROPEFFECT_NONE : dropped;
    } else {
        Leave();
        if (result == DRAGDROP_S_DROP)
            *effect = DROPEFFECT_NONE;
    }
    SetCursor(cursorBefore);
    return result;
}

void DragLoop::Track(POINT screen, DWORD keyState) {
    HWND registered = nullptr;
    LPDROPTARGET target = platform::ole::FindDropTarget(WindowFromPoint(screen), &registered);
    const POINTL at{screen.x, screen.y};
    DWORD effect = m_allowed;
    if (target && registered == m_targetWindow) {
        if (FAILED(m_target->DragOver(keyState, at, &effect)))
            effect = DROPEFFECT_NONE;
    } else {
        Leave();
        if (target) {
            target->AddRef();
            if (SUCCEEDED(target->DragEnter(m_data, keyState, at, &effect))) {
                m_target = target;
                m_targetWindow = registered;
            } else {
                target->Release();
            }
        }
        if (!m_target)
            effect = DROPEFFECT_NONE;
    }
    m_effect = effect & (m_allowed | DROPEFFECT_SCROLL);
    if (m_source->GiveFeedback(m_effect) == DRAGDROP_S_USEDEFAULTCURSORS)
        SetCursor(CursorOf(m_effect & ~DROPEFFECT_SCROLL));
}

void DragLoop::Leave() {
    if (m_target) {
        m_target->DragLeave();
        m_target->Release();
    }
    m_target = nullptr;
    m_targetWindow = nullptr;
    m_effect = DROPEFFECT_NONE;
}

} // namespace

HRESULT RegisterDragDrop(HWND hwnd, LPDROPTARGET pDropTarget) {
    if (!pDropTarget)
        return E_INVALIDARG;
    if (!IsWindow(hwnd))
        return DRAGDROP_E_INVALIDHWND;
    if (!Targets().emplace(hwnd, pDropTarget).second)
        return DRAGDROP_E_ALREADYREGISTERED;
    pDropTarget->AddRef();
    return S_OK;
}

HRESULT RevokeDragDrop(HWND hwnd) {
    auto it = Targets().find(hwnd);
    if (it == Targets().end())
        return IsWindow(hwnd) ? DRAGDROP_E_NOTREGISTERED : DRAGDROP_E_INVALIDHWND;
    LPDROPTARGET target = it->second;
    Targets().erase(it);
    target->Release();
    return S_OK;
}

HRESULT DoDragDrop(LPDATAOBJECT pDataObj, LPDROPSOURCE pDropSource, DWORD dwOKEffects,
                   DWORD* pdwEffect) {
    if (!pDataObj || !pDropSource || !pdwEffect)
        return E_INVALIDARG;
    if (g_dragging)
        return E_UNEXPECTED;
    DragLoop loop(pDataObj, pDropSource, dwOKEffects);
    return loop.Run(pdwEffect);
}

namespace platform::ole {

DWORD DragKeyState() {
    DWORD state = 0;
    if (IsDown(VK_LBUTTON))
        state |= MK_LBUTTON;
    if (IsDown(VK_RBUTTON))
        state |= MK_RBUTTON;
    if (IsDown(VK_MBUTTON))
        state |= MK_MBUTTON;
    if (IsDown(VK_SHIFT))
        state |= MK_SHIFT;
    if (IsDown(VK_CONTROL))
        state |= MK_CONTROL;
    if (IsDown(VK_MENU))
        state |= MK_ALT;
    return state;
}

IDropTarget* FindDropTarget(HWND hwnd, HWND* registeredWindow) {
    while (hwnd && IsWindow(hwnd)) {
        auto it = Targets().find(hwnd);
        if (it != Targets().end()) {
            if (registeredWindow)
                *registeredWindow = hwnd;
            return it->second;
        }
        if (!(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD))
            break;
        hwnd = GetParent(hwnd);
    }
    if (registeredWindow)
        *registeredWindow = nullptr;
    return nullptr;
}

} // namespace platform::ole
