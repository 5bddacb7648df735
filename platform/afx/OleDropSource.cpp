/*
 * Runs the giving side of a drag in two stages. OnBeginDrag records which button started the
 * gesture and runs its own message loop until the press turns into a drag or ends.
 * QueryContinueDrag and GiveFeedback then answer from the button masks and the flag it left
 * behind. The nested IDropSource object forwards calls and reference counts to its owner, so the
 * two share one lifetime.
 */
#include "platform/afx/OleDropSource.h"

#include "platform/afx/Wnd.h"
#include "platform/ole/Ole.h"
#include "platform/user/User.h"

IMPLEMENT_DYNAMIC(COleDropSource, CCmdTarget)

namespace {

constexpr UINT_PTR kDelayTimer = 0xE0D0;

} // namespace

COleDropSource::COleDropSource() = default;

COleDropSource::~COleDropSource() = default;

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) {
    // Cancelling is tested before dropping. In a left-button drag, key state 3 (both buttons)
    // cancels, 1 goes on and 0 drops.
    if (bEscapePressed || (dwKeyState & m_dwButtonCancel))
        return DRAGDROP_S_CANCEL;
    if (!(dwKeyState & m_dwButtonDrop))
        return DRAGDROP_S_DROP;
    return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT) {
    return m_bDragStarted ? DRAGDROP_S_USEDEFAULTCURSORS : S_OK;
}

BOOL COleDropSource::OnBeginDrag(CWnd*) {
    m_bDragStarted = FALSE;
    // The high bit of GetKeyState means the key is down. With both buttons down the left one
    // counts as the starter.
    if (GetKeyState(VK_LBUTTON) & 0x8000) {
        m_dwButtonDrop = MK_LBUTTON;
        m_dwButtonCancel = MK_RBUTTON;
    } else if (GetKeyState(VK_RBUTTON) & 0x8000) {
        m_dwButtonDrop = MK_RBUTTON;
        m_dwButtonCancel = MK_LBUTTON;
    } else {
        return FALSE;
    }
    // The hidden OLE window holds the mouse, so the window the drag starts from sees neither
    // the rest of the gesture nor the delay timer.
    const HWND holder = platform::ole::OleWindow();
    SetCapture(holder);
    SetTimer(holder, kDelayTimer, kDragDelay, nullptr);
    MSG msg{};
    for (;;) {
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            // GetMessageW has taken WM_QUIT off the queue; posting it again lets the outer message
            // loop end too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (GetCapture() != holder)
            break;
        if (msg.message == WM_TIMER && msg.hwnd == holder && msg.wParam == kDelayTimer) {
            m_bDragStarted = TRUE;
            break;
        }
        if (msg.message == WM_MOUSEMOVE) {
            // msg.pt is in screen coordinates whatever window the message is for, so it compares
            // directly with the start rectangle.
            if (!m_rectStartDrag.PtInRect(msg.pt)) {
                m_bDragStarted = TRUE;
                break;
            }
            continue;
        }
        if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP ||
            msg.message == WM_MBUTTONUP || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
            break;
        // Other mouse and keyboard input is swallowed during the wait, while messages such as
        // WM_PAINT are still dispatched.
        if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
            (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // Each way out of the loop ends here. The capture is released only if still held, so a window
    // that took it meanwhile keeps it.
    KillTimer(holder, kDelayTimer);
    if (GetCapture() == holder)
        ReleaseCapture();
    return m_bDragStarted;
}

LPUNKNOWN COleDropSource::GetInterface(REFIID iid) {
    if (iid == IID_IUnknown || iid == IID_IDropSource)
        return &m_xDropSource;
    return nullptr;
}

// ---- IDropSource

HRESULT COleDropSource::DropSource::QueryInterface(REFIID riid, void** ppvObject) {
    return m_owner.InternalQueryInterface(riid, ppvObject);
}

ULONG COleDropSource::DropSource::AddRef() {
    return m_owner.InternalAddRef();
}

ULONG COleDropSource::DropSource::Release() {
    return m_owner.InternalRelease();
}

HRESULT COleDropSource::DropSource::QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) {
    return m_owner.QueryContinueDrag(fEscapePressed, grfKeyState);
}

HRESULT COleDropSource::DropSource::GiveFeedback(DWORD dwEffect) {
    return m_owner.GiveFeedback(dwEffect);
}
