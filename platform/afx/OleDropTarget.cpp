/*
 * Turns the IDropTarget calls for a registered window into the overridable handlers, whose
 * defaults pass them to the view. DragEnter stores the data object in m_dataObject, DragOver
 * reuses it, and DragLeave or Drop lets it go. Answer leaves the last permitted effect in
 * m_dropEffectLast, from which Drop takes its default. The nested target object shares its owner's
 * reference count, and without the m_hWnd that Register sets no drop is accepted.
 */
#include "platform/afx/OleDropTarget.h"

#include "platform/afx/View.h"
#include "platform/afx/Wnd.h"

IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

COleDropTarget::COleDropTarget() = default;

COleDropTarget::~COleDropTarget() {
    // The registered interface is a member of this object, so the registration must end first.
    // Called from a destructor, Revoke is this class's version, not a derived override.
    if (m_hWnd)
        Revoke();
}

BOOL COleDropTarget::Register(CWnd* pWnd) {
    // One target serves one window at a time; a second Register fails until Revoke has cleared
    // m_hWnd.
    if (!pWnd || m_hWnd)
        return FALSE;
    if (FAILED(RegisterDragDrop(pWnd->GetSafeHwnd(), &m_xDropTarget)))
        return FALSE;
    // Set only after registration succeeded, because a non-null m_hWnd is what makes Revoke and
    // the destructor undo it.
    m_hWnd = pWnd->GetSafeHwnd();
    return TRUE;
}

void COleDropTarget::Revoke() {
    if (!m_hWnd)
        return;
    RevokeDragDrop(m_hWnd);
    m_hWnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                       CPoint point) {
    CView* view = DYNAMIC_DOWNCAST(CView, pWnd);
    return view ? view->OnDragEnter(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                      CPoint point) {
    CView* view = DYNAMIC_DOWNCAST(CView, pWnd);
    return view ? view->OnDragOver(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd* pWnd) {
    if (CView* view = DYNAMIC_DOWNCAST(CView, pWnd))
        view->OnDragLeave();
}

BOOL COleDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect,
                            CPoint point) {
    CView* view = DYNAMIC_DOWNCAST(CView, pWnd);
    return view ? view->OnDrop(pDataObject, dropEffect, point) : FALSE;
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                    DROPEFFECT dropList, CPoint point) {
    // For a window that is not a view, -1 sends Drop on to OnDrop, which refuses as well, so the
    // source is told DROPEFFECT_NONE.
    CView* view = DYNAMIC_DOWNCAST(CView, pWnd);
    return view ? view->OnDropEx(pDataObject, dropDefault, dropList, point)
                : static_cast<DROPEFFECT>(-1);
}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) {
    CView* view = DYNAMIC_DOWNCAST(CView, pWnd);
    return view ? view->OnDragScroll(dwKeyState, point) : DROPEFFECT_NONE;
}

LPUNKNOWN COleDropTarget::GetInterface(REFIID iid) {
    // Both identifiers give the same pointer, as COM requires one stable IUnknown for an object.
    if (iid == IID_IUnknown || iid == IID_IDropTarget)
        return &m_xDropTarget;
    return nullptr;
}

CPoint COleDropTarget::ClientPoint(POINTL at) const {
    POINT point{at.x, at.y};
    ScreenToClient(m_hWnd, &point);
    return CPoint(point);
}

DROPEFFECT COleDropTarget::Answer(bool entering, DWORD keyState, POINTL at, DWORD allowed) {
    CWnd* window = CWnd::FromHandle(m_hWnd);
    const CPoint point = ClientPoint(at);
    // Scrolling has the first say. If it claims an enter, OnDragEnter is not called for it, and
    // the first handler to run may be OnDragOver.
    DROPEFFECT effect = OnDragScroll(window, keyState, point);
    if (!(effect & DROPEFFECT_SCROLL))
        effect = entering ? OnDragEnter(window, &m_dataObject, keyState, point)
                          : OnDragOver(window, &m_dataObject, keyState, point);
    // Effects the source does not allow are dropped from what Drop will use: with only copy (1)
    // allowed, an answer of move (2) leaves 0, which is DROPEFFECT_NONE. The scroll bit is let
    // through and removed later by Drop.
    m_dropEffectLast = effect & (allowed | DROPEFFECT_SCROLL);
    return effect;
}

// ---- IDropTarget

HRESULT COleDropTarget::DropTarget::QueryInterface(REFIID riid, void** ppvObject) {
    return m_owner.InternalQueryInterface(riid, ppvObject);
}

ULONG COleDropTarget::DropTarget::AddRef() {
    return m_owner.InternalAddRef();
}

ULONG COleDropTarget::DropTarget::Release() {
    return m_owner.InternalRelease();
}

HRESULT COleDropTarget::DropTarget::DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                                              DWORD* pdwEffect) {
    if (!pDataObj || !pdwEffect)
        return E_INVALIDARG;
    if (!m_owner.m_hWnd)
        return E_UNEXPECTED;
    // This reference is the one m_dataObject gives back on Release, since Attach is told to
    // release automatically.
    pDataObj->AddRef();
    m_owner.m_dataObject.Attach(pDataObj, TRUE);
    *pdwEffect = m_owner.Answer(true, grfKeyState, pt, *pdwEffect);
    return S_OK;
}

HRESULT COleDropTarget::DropTarget::DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) {
    if (!pdwEffect)
        return E_INVALIDARG;
    // A move after Revoke, or with no data object from an enter, is refused without reporting an
    // error.
    if (!m_owner.m_hWnd || !m_owner.m_dataObject.GetIDataObject(FALSE)) {
        *pdwEffect = DROPEFFECT_NONE;
        return S_OK;
    }
    *pdwEffect = m_owner.Answer(false, grfKeyState, pt, *pdwEffect);
    return S_OK;
}

HRESULT COleDropTarget::DropTarget::DragLeave() {
    if (m_owner.m_hWnd)
        m_owner.OnDragLeave(CWnd::FromHandle(m_owner.m_hWnd));
    // Done even if the window was revoked during the drag. Clearing the last answer keeps it from
    // becoming the default of a later drop.
    m_owner.m_dataObject.Release();
    m_owner.m_dropEffectLast = DROPEFFECT_NONE;
    return S_OK;
}

HRESULT COleDropTarget::DropTarget::Drop(IDataObject* pDataObj, DWORD, POINTL pt,
                                         DWORD* pdwEffect) {
    if (!pDataObj || !pdwEffect)
        return E_INVALIDARG;
    // The data object and the last answer are let go however the drop ends.
    struct Reset {
        COleDropTarget& owner;
        ~Reset() {
            owner.m_dataObject.Release();
            owner.m_dropEffectLast = DROPEFFECT_NONE;
        }
    } reset{m_owner};
    DROPEFFECT result = DROPEFFECT_NONE;
    if (m_owner.m_hWnd) {
        pDataObj->AddRef();
        // The object passed to the drop replaces the one kept since the enter.
        m_owner.m_dataObject.Attach(pDataObj, TRUE);
        CWnd* window = CWnd::FromHandle(m_owner.m_hWnd);
        const CPoint point = m_owner.ClientPoint(pt);
        // Scrolling is not a result a drop can have: a last answer of scroll plus copy
        // (0x80000001) becomes plain copy (1).
        const DROPEFFECT dropDefault = m_owner.m_dropEffectLast & ~DROPEFFECT_SCROLL;
        result = m_owner.OnDropEx(window, &m_owner.m_dataObject, dropDefault, *pdwEffect, point);
        // OnDrop answers only yes or no, so a yes is reported as the default effect: with
        // dropDefault 1, TRUE gives 1 and FALSE gives 0.
        if (result == static_cast<DROPEFFECT>(-1))
            result = m_owner.OnDrop(window, &m_owner.m_dataObject, dropDefault, point)
                         ? dropDefault
                         : DROPEFFECT_NONE;
    }
    *pdwEffect = result;
    return S_OK;
}
