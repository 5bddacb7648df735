/*
 * Binds window handles to C++ objects and routes window messages into their message maps. Creation
 * installs a CBT hook that attaches the object and puts AfxWndProc in place before the window's
 * first message. From there AfxCallWndProc records the message in the thread state and calls
 * WindowProc, which tries OnWndMsg and falls back to the previous procedure. Reflection and
 * Default read that recorded message, so they work only while it is being handled. Modal dialogs
 * build on the same creation hook and run a nested message loop until EndModalLoop clears a flag.
 */
#include "platform/afx/Wnd.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/HandleMap.h"
#include "platform/afx/ThreadState.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/WinThread.h"
#include "platform/base/Exception.h"
#include "platform/user/Desktop.h"
#include "platform/user/SessionEnd.h"

#include <map>
#include <typeindex>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace {

using WindowMap = platform::afx::HandleMap<CWnd, HWND>;

// Never destroyed: windows may outlive every other static object.
WindowMap& Windows() {
    // The first function makes a temporary wrapper and the second disposes of one. The handle is
    // cleared before the delete so that the destructor leaves the real window alone.
    static WindowMap* map = new WindowMap(
        [](HWND hWnd) {
            auto* wnd = new CWnd;
            wnd->m_hWnd = hWnd;
            return wnd;
        },
        [](CWnd* wnd) {
            wnd->m_hWnd = nullptr;
            delete wnd;
        });
    return *map;
}

// Temporaries of a given class, for FromHandleAs.
std::map<std::pair<std::type_index, HWND>, CWnd*>& TypedTemporaries() {
    static auto* map = new std::map<std::pair<std::type_index, HWND>, CWnd*>;
    return *map;
}

} // namespace

// These hold the special insert-after values, not real windows. The constructor does not enter
// them in the handle map, so the destructor's ownership test does not match them.
const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd) {}

// Only the permanent object of a handle owns its window, so wrappers die without touching it.
// Destroying the window normally detaches the object through WM_NCDESTROY; the second test removes
// a map entry that is still there, which would otherwise point at a dead object.
CWnd::~CWnd() {
    if (m_hWnd && Windows().LookupPermanent(m_hWnd) == this)
        DestroyWindow();
    if (m_hWnd && Windows().LookupPermanent(m_hWnd) == this)
        Detach();
}

// ---- The handle map

CWnd* CWnd::FromHandle(HWND hWnd) {
    return Windows().FromHandle(hWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    return hWnd ? Windows().LookupPermanent(hWnd) : nullptr;
}

void CWnd::DeleteTempMap() {
    Windows().DeleteTemporaries();
    // The entries are moved out first, so the shared map is already empty while the objects are
    // being deleted. The clear is needed because a moved-from map has no guaranteed contents.
    auto typed = std::move(TypedTemporaries());
    TypedTemporaries().clear();
    for (auto& entry : typed) {
        entry.second->m_hWnd = nullptr;
        delete entry.second;
    }
}

// The key holds the class as well as the handle, because FromHandleAs casts the result to its T:
// one handle viewed as two classes needs two objects. Later calls return the same object until
// DeleteTempMap.
CWnd* CWnd::TypedTemporary(HWND hWnd, const std::type_info& type, CWnd* (*make)()) {
    CWnd*& slot = TypedTemporaries()[{std::type_index(type), hWnd}];
    if (!slot) {
        slot = make();
        slot->m_hWnd = hWnd;
    }
    return slot;
}

// Refuses a null handle, and refuses an object that already has a window, since overwriting m_hWnd
// would leave the old handle mapped to this object.
BOOL CWnd::Attach(HWND hWndNew) {
    if (!hWndNew || m_hWnd)
        return FALSE;
    m_hWnd = hWndNew;
    Windows().SetPermanent(hWndNew, this);
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    if (hWnd)
        Windows().RemoveHandle(hWnd);
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    // Attaching comes before the procedure is replaced, because AfxWndProc finds the object
    // through the permanent map and treats an unmapped window as one without an object.
    if (!::IsWindow(hWnd) || !Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    auto previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // AfxWndProc must not be stored as its own predecessor: DefWindowProc would call it, it would
    // call WindowProc, and the two would recurse without end.
    if (previous != &AfxWndProc && !m_pfnSuper)
        m_pfnSuper = previous;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    HWND control = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return control ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    // The old procedure goes back while m_hWnd is still valid; Detach clears it.
    if (m_pfnSuper)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// ---- Creation and destruction

LRESULT CWnd::CbtFilterHook(int code, WPARAM wParam, LPARAM lParam) {
    platform::afx::ThreadState& state = platform::afx::State();
    if (code == HCBT_CREATEWND && state.windowInit) {
        // Only the first window made after CreateEx asked is the object's: windows created
        // while it handles its own creation messages belong to others.
        CWnd* wnd = state.windowInit;
        state.windowInit = nullptr;
        auto hWnd = reinterpret_cast<HWND>(wParam);
        // HCBT_CREATEWND arrives before WM_NCCREATE, so attaching here lets the object's message
        // map see the creation messages too.
        wnd->Attach(hWnd);
        wnd->PreSubclassWindow();
        auto previous = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
        if (previous != &AfxWndProc)
            wnd->m_pfnSuper = previous;
    }
    return ::CallNextHookEx(state.cbtHook, code, wParam, lParam);
}

void CWnd::HookWindowCreate() {
    platform::afx::ThreadState& state = platform::afx::State();
    // Creations nest when a window makes children in its WM_CREATE handler. The count then goes 1,
    // 2, 1, 0: the hook is installed at the first step and removed at the last, and inner
    // creations share it.
    if (state.creating++ == 0)
        state.cbtHook =
            ::SetWindowsHookExW(WH_CBT, &CWnd::CbtFilterHook, nullptr, ::GetCurrentThreadId());
    state.windowInit = this;
}

bool CWnd::UnhookWindowCreate() {
    platform::afx::ThreadState& state = platform::afx::State();
    // The hook clears windowInit when it attaches the object, so a pointer still set here means no
    // window reached that stage. It is reset so that a later, unrelated window is not claimed.
    const bool attached = state.windowInit == nullptr;
    state.windowInit = nullptr;
    if (--state.creating == 0) {
        ::UnhookWindowsHookEx(state.cbtHook);
        state.cbtHook = nullptr;
    }
    return attached;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
    // CREATESTRUCTW lists its members in the reverse order of the CreateWindowExW parameters, so
    // height precedes width and y precedes x.
    CREATESTRUCTW cs{
        lpParam, AfxGetInstanceHandle(),     nIDorHMenu,     hWndParent,    nHeight,  nWidth, y,
        x,       static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
    if (!PreCreateWindow(cs)) {
        // A refused creation ends the object's life like a destroyed window does. A class that
        // deletes itself in PostNcDestroy is gone when FALSE is returned, so the caller must not
        // touch it.
        PostNcDestroy();
        return FALSE;
    }
    HookWindowCreate();
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                  static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // When the window never came to exist, nobody else tells the object it is over.
    if (!UnhookWindowCreate())
        PostNcDestroy();
    return hWnd != nullptr;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    // Edges become extents: left 10 and right 110 give a width of 100. A left edge of
    // CW_USEDEFAULT is passed on as the width unchanged, since subtracting would turn it into a
    // meaningless number.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    AfxCreationExtent(rect.left, rect.right),
                    AfxCreationExtent(rect.top, rect.bottom),
                    pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID,
                    pContext);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTW& cs) {
    // A caller without a class name gets a registered default with double clicks and the arrow
    // cursor. An override that sets lpszClass first keeps its own choice.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    return cs.lpszClass != nullptr;
}

void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType) {
    DWORD exStyle = GetExStyle();
    if (nAdjustType == adjustBorder)
        exStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, exStyle);
}

BOOL CWnd::DestroyWindow() {
    HWND hWnd = m_hWnd;
    if (!hWnd)
        return FALSE;
    // Ownership is read before the call, because afterwards the map entry and even this object may
    // no longer exist. For the same reason only locals are used below in the permanent case.
    const bool permanent = Windows().LookupPermanent(hWnd) == this;
    const BOOL result = ::DestroyWindow(hWnd);
    // A permanent object let go of its handle at WM_NCDESTROY and may be gone already; any
    // other object never heard of the end.
    if (!permanent)
        m_hWnd = nullptr;
    return result;
}

// ---- Window procedure

LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    // Messages that arrive after the object has detached find no entry and get the system's
    // default handling.
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    if (!wnd)
        return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(wnd, hWnd, nMsg, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    platform::afx::ThreadState& state = platform::afx::State();
    // Handlers send further messages, which come through here again. Saving and restoring the
    // record makes Default and reflection in the outer handler see the outer message once the
    // inner call returns.
    const MSG saved = state.lastSent;
    state.lastSent = MSG{hWnd, nMsg, wParam, lParam, 0, {0, 0}};
    LRESULT result = 0;
    try {
        result = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException& e) {
        result = platform::afx::ProcessWndProcException(e, state.lastSent);
    }
    state.lastSent = saved;
    return result;
}

const MSG* CWnd::GetCurrentMessage() {
    return &platform::afx::State().lastSent;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    // The parameters come from the recorded message, so changes a handler made to its own
    // arguments do not reach the previous procedure.
    const MSG& msg = platform::afx::State().lastSent;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

namespace {

HWND TopLevelParentOf(HWND hWnd) {
    // For a popup GetParent answers the owner, so the climb passes from owned windows to their
    // owners. A null handle comes back as null.
    for (HWND parent = hWnd ? ::GetParent(hWnd) : nullptr; parent; parent = ::GetParent(hWnd))
        hWnd = parent;
    return hWnd;
}

} // namespace

// FALSE tells WindowProc to run the default procedure. Commands and notifications leave through
// their own virtual functions; the remaining messages are looked up in the map chain from the most
// derived class to the base, and the first match wins.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT result = 0;
    if (message == WM_ACTIVATE && !(GetStyle() & WS_CHILD)) {
        // Activation moving between two different top-level windows is told to the top-level
        // window too, with the window activated or deactivated and the other one.
        HWND top = TopLevelParentOf(m_hWnd);
        auto* hWndOther = reinterpret_cast<HWND>(lParam);
        if (top != TopLevelParentOf(hWndOther)) {
            HWND pair[2] = {m_hWnd, hWndOther};
            ::SendMessageW(top, WM_ACTIVATETOPLEVEL, wParam, reinterpret_cast<LPARAM>(pair));
        }
    }
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        result = 1;
    } else if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (!header || !header->hwndFrom || !OnNotify(wParam, lParam, &result))
            return FALSE;
    } else {
        // Every WM_CTLCOLOR* message has the one entry of ON_WM_CTLCOLOR.
        const UINT lookup =
            message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC ? WM_CTLCOLOR : message;
        const AFX_MSGMAP_ENTRY* found = nullptr;
        for (const AFX_MSGMAP* map = GetMessageMap(); map && !found;
             map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
            // The first registered message has the value that marks registered entries: it
            // is found through the entries' variables only, never as that marker.
            found = message == AFX_REGISTERED_MESSAGE
                        ? nullptr
                        : FindMessageEntry(map->lpEntries, lookup, 0, 0);
            // Values below the marker cannot be registered messages, so a failed plain lookup
            // moves straight on to the base class map.
            if (found || message < AFX_REGISTERED_MESSAGE)
                continue;
            // Registered messages get their number at run time, so the entry holds a pointer to
            // the variable with that number, and the comparison reads through it. An entry with a
            // null pfn ends the table.
            for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn; ++entry) {
                if (entry->nMessage == AFX_REGISTERED_MESSAGE &&
                    *entry->pnRegisteredMessage == message) {
                    found = entry;
                    break;
                }
            }
        }
        if (!found)
            return FALSE;
        platform::afx::MessageCall call;
        call.message = message;
        call.wParam = wParam;
        call.lParam = lParam;
        found->pfn(this, call);
        result = call.result;
    }
    if (pResult)
        *pResult = result;
    return TRUE;
}

// The low word of wParam is the command id. A null lParam means a menu or accelerator; otherwise
// it is the control that sent the notification.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT nID = LOWORD(wParam);
    auto hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (!hWndCtrl) {
        // A menu item or an accelerator: carried out only while its update handler (if any)
        // leaves it enabled.
        if (nID == 0)
            return FALSE;
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        // TRUE counts as handled, so a disabled command is dropped here and does not reach the
        // default procedure.
        if (!state.m_bEnabled)
            return TRUE;
        // The high word is 0 for a menu item and 1 for an accelerator; both become CN_COMMAND so
        // that one handler serves the two.
        nCode = CN_COMMAND;
    } else {
        // While this window is the one locked out, control notifications are swallowed as if
        // handled, before reflection or routing.
        if (platform::afx::State().lockoutNotifyWindow == m_hWnd)
            return TRUE;
        // The control has first refusal. If it handles the reflected message, the parent's own
        // handler does not run. A control with id 0 can be served this way only, as the next test
        // stops it.
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    HWND hWndCtrl = header->hwndFrom;
    const UINT nID = LOWORD(static_cast<DWORD>(::GetDlgCtrlID(hWndCtrl)));
    const int nCode = static_cast<int>(header->code);
    if (ReflectLastMsg(hWndCtrl, pResult))
        return TRUE;
    AFX_NOTIFY notify{pResult, header};
    // The notification code goes in the low word and WM_NOTIFY in the high word, which keeps it
    // apart from command codes. NM_CLICK, which is -2, becomes 0x004EFFFE.
    return OnCmdMsg(nID, MAKELONG(static_cast<WORD>(nCode), WM_NOTIFY), &notify, nullptr);
}

// ---- Reflection

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
    // Only a control with a permanent object can have handlers of its own; for others FALSE lets
    // the parent continue.
    CWnd* child = FromHandlePermanent(hWndChild);
    return child ? child->SendChildNotifyLastMsg(pResult) : FALSE;
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult) {
    // This reads the message the parent is handling, not one sent to this control, so it must be
    // called from within the parent's handling.
    const MSG& msg = platform::afx::State().lastSent;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
        // The shifted number separates a control's reflected entry from its entry for the same
        // message sent to it directly. The qualified call goes straight to the base lookup and
        // bypasses overrides of OnWndMsg.
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND: {
        const WORD nCode = HIWORD(wParam);
        // The id is 0 because the control is answering for itself, and the shifted message in the
        // high word marks the code as reflected.
        if (OnCmdMsg(0, MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) {
            if (pResult)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        AFX_NOTIFY notify{pResult, header};
        return OnCmdMsg(0, MAKELONG(static_cast<WORD>(header->code), WM_REFLECT_BASE + WM_NOTIFY),
                        &notify, nullptr);
    }
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            // The control's CtlColor gets the context and the kind; no brush means "not
            // handled".
            LRESULT brush = 0;
            // The difference is the kind of control: WM_CTLCOLOREDIT gives 1 and WM_CTLCOLORSTATIC
            // gives 6, matching the CTLCOLOR_ constants. The original lParam, the control's
            // handle, is not needed by the control itself.
            if (!CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, wParam,
                                static_cast<LPARAM>(message - WM_CTLCOLORMSGBOX), &brush) ||
                brush == 0)
                return FALSE;
            if (pResult)
                *pResult = brush;
            return TRUE;
        }
        return FALSE;
    }
}

// ---- Help

void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    CWinApp* app = AfxGetApp();
    CWnd* top = GetTopLevelParent();
    BeginWaitCursor();
    const BOOL shown = ::WinHelpW(top ? top->m_hWnd : m_hWnd,
                                  app ? app->m_pszHelpFilePath : nullptr, nCmd, dwData);
    EndWaitCursor();
    if (!shown)
        AfxMessageBox(AFX_IDP_FAILED_TO_LAUNCH_HELP);
}

// ---- Pre-translation

BOOL CWnd::PreTranslateMessage(MSG* pMsg) {
    if (m_nFlags & WF_TOOLTIPS)
        FilterToolTipMessage(pMsg);
    return FALSE;
}

// The stop window is itself offered the message before the walk ends. With a null stop window the
// walk continues until GetParent answers null, and a message without a window is offered to
// nobody.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    platform::afx::CancelToolTipsOutside(*pMsg);
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        if (CWnd* wnd = FromHandlePermanent(hWnd)) {
            if (wnd->PreTranslateMessage(pMsg))
                return TRUE;
        }
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

// ---- Dialog windows and modal loops

namespace {

// The dialog procedure of the library's dialogs: everything goes through the message map
// except WM_INITDIALOG, which the dialog manager asks of the procedure itself.
INT_PTR DialogProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
    // FALSE makes the dialog manager carry on with its default processing. For WM_INITDIALOG the
    // result has another meaning: TRUE lets the manager set the initial focus.
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
    return dialog ? dialog->OnInitDialog() : TRUE;
}

} // namespace

BOOL CWnd::CreateDlgIndirect(LPCDLGTEMPLATEW lpDialogTemplate, CWnd* pParentWnd) {
    if (!lpDialogTemplate)
        return FALSE;
    // The hook attaches this object to the dialog window itself, which is created before its
    // controls. Unlike CreateEx, a failure here does not call PostNcDestroy.
    HookWindowCreate();
    HWND hWnd =
        ::CreateDialogIndirectParamW(AfxGetResourceHandle(), lpDialogTemplate,
                                     pParentWnd ? pParentWnd->m_hWnd : nullptr, &DialogProc, 0);
    UnhookWindowCreate();
    return hWnd != nullptr;
}

HWND CWnd::GetSafeOwner(CWnd* pParent) {
    CWnd* parent = pParent ? pParent : AfxGetMainWnd();
    if (!parent || !parent->m_hWnd)
        return nullptr;
    CWnd* top = parent->GetTopLevelParent();
    // Taking the last active popup makes a new dialog open above one that is already showing for
    // the same top-level window.
    return top ? ::GetLastActivePopup(top->m_hWnd) : parent->m_hWnd;
}

INT_PTR CWnd::RunModalDialog(LPCDLGTEMPLATEW lpDialogTemplate, HWND hWndOwner) {
    // Remembers whether the owner was enabled, so that an owner disabled by somebody else is not
    // enabled at the end.
    const bool enableOwner = hWndOwner && ::IsWindowEnabled(hWndOwner);
    if (enableOwner)
        ::EnableWindow(hWndOwner, FALSE);
    // This stays the result if the dialog cannot be created. The flag is set before creation so
    // that EndModalLoop called from OnInitDialog can clear it and the loop is skipped.
    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    if (CreateDlgIndirect(lpDialogTemplate, FromHandle(hWndOwner))) {
        // Initialisation may have ended the dialog already.
        if (m_nFlags & WF_CONTINUEMODAL)
            RunModalLoop(MLF_SHOWONIDLE | ((GetStyle() & DS_NOIDLEMSG) ? MLF_NOIDLEMSG : 0));
        if (m_hWnd)
            SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_nFlags &= ~WF_CONTINUEMODAL;
    // The owner is enabled before the dialog goes, so that it is the window activated next.
    if (enableOwner)
        ::EnableWindow(hWndOwner, TRUE);
    if (hWndOwner && m_hWnd && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndOwner);
    DestroyWindow();
    return m_nModalResult;
}

BOOL CWnd::ContinueModal() {
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int nResult) {
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // A loop waiting for a message must see one to notice it is over.
        PostMessage(WM_NULL);
    }
}

int CWnd::RunModalLoop(DWORD dwFlags) {
    // The dialog-box filter code of WM_ENTERIDLE and WM_KICKIDLE.
    constexpr WPARAM kDialogBoxFilter = 0;
    // An invisible dialog is shown at the first idle moment, after the messages queued by its
    // initialisation have been handled. One that is already visible is left as it is.
    bool showOnIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(m_hWnd);
    HWND hWnd = m_hWnd;
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    bool idle = true;
    LONG idleCount = 0;
    const platform::user::SessionEnd::ModalLoop modal;
    while (ContinueModal()) {
        if (platform::user::Desktop::Get().Session().GivesWay()) {
            // Giving way to the end of the session counts as cancelling the dialog.
            m_nModalResult = IDCANCEL;
            break;
        }
        MSG msg{};
        if (idle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent && idleCount == 0)
                ::SendMessageW(hWndParent, WM_ENTERIDLE, kDialogBoxFilter,
                               reinterpret_cast<LPARAM>(hWnd));
            if (showOnIdle) {
                ShowWindow(SW_SHOWNORMAL);
                showOnIdle = false;
            }
            // The idle message and the showing both run handlers, which may have ended the loop.
            if (!ContinueModal())
                break;
            // WM_KICKIDLE carries the counts 0, 1, 2 and so on for as long as the window answers
            // nonzero. A zero answer, or the flag against it, ends the idle round, and the next
            // turn waits in the pump.
            if ((dwFlags & MLF_NOKICKIDLE) ||
                !SendMessage(WM_KICKIDLE, kDialogBoxFilter, idleCount++))
                idle = false;
            continue;
        }
        if (!AfxPumpMessage()) {
            // The quit request belongs to the loop that runs the application.
            ::PostQuitMessage(0);
            return -1;
        }
        // The pumped message may have destroyed the window. The handle saved at the start is
        // tested because m_hWnd is cleared when the object detaches.
        if (!::IsWindow(hWnd))
            break;
        idle = true;
        idleCount = 0;
    }
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}
