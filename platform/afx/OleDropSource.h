#pragma once
// The source side of a drag: decides when a drag really starts (OnBeginDrag), whether it
// goes on, drops or is cancelled (QueryContinueDrag) and what the cursor shows
// (GiveFeedback). The button that started the drag drops it; the other button and Escape
// cancel it.

#include "platform/afx/CmdTarget.h"
#include "platform/base/Rect.h"
#include "platform/ole/DragDrop.h"

class CWnd;

class COleDropSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropSource)

public:
    COleDropSource();
    ~COleDropSource() override;

    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    // DRAGDROP_S_USEDEFAULTCURSORS once the drag runs: the standard drag cursors.
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
    // Holds the mouse until the pointer leaves m_rectStartDrag or the drag delay passes
    // (nonzero: drag), or until a button goes up or Escape is pressed (0: no drag). 0 at once
    // when no mouse button is down.
    virtual BOOL OnBeginDrag(CWnd* pWnd);

    // IID_IUnknown or IID_IDropSource; no reference is added.
    LPUNKNOWN GetInterface(REFIID iid) override;

    // Screen coordinates.
    CRect m_rectStartDrag;
    BOOL m_bDragStarted = FALSE;
    DWORD m_dwButtonCancel = 0;
    DWORD m_dwButtonDrop = 0;

    // How long a press held still inside the start rectangle waits before the drag starts.
    static constexpr UINT kDragDelay = 200;

private:
    class DropSource final : public IDropSource {
    public:
        explicit DropSource(COleDropSource& owner) : m_owner(owner) {}
        HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
        ULONG AddRef() override;
        ULONG Release() override;
        HRESULT QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) override;
        HRESULT GiveFeedback(DWORD dwEffect) override;

    private:
        COleDropSource& m_owner;
    };

    DropSource m_xDropSource{*this};
};
