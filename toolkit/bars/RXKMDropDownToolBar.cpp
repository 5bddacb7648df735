/*
 * Lets a toolbar inside a popup frame show buttons borrowed from another toolbar, and turns a
 * mouse release over one of them into a command. ShowSourceButtons fills the list, and
 * EmptyLentButtons has to clear it before the list is torn down, which the destructor sees to. The
 * mouse handlers take this path only while the parent window is the popup frame and customizing is
 * off; otherwise they pass the message to the base toolbar. Because the button objects are shared,
 * a style flag set here is set on the source's button too.
 */
#include "toolkit/bars/RXKMDropDownToolBar.h"

#include "platform/user/User.h"
#include "toolkit/bars/RXKMDropDownFrame.h"
#include "toolkit/bars/RXKMDropDownToolbarButton.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/bars/RXKMTrackMouseLeave.h"

IMPLEMENT_SERIAL(CRXKMDropDownToolBar, CRXKMToolBar, 1)

BEGIN_MESSAGE_MAP(CRXKMDropDownToolBar, CRXKMToolBar)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CRXKMDropDownToolBar::~CRXKMDropDownToolBar() {
    // Runs before the base destructor, which therefore finds no button that belongs to the source.
    EmptyLentButtons();
}

void CRXKMDropDownToolBar::ShowSourceButtons(CRXKMDropDownToolBar& source) {
    m_pSource = &source;
    m_bLocked = TRUE;
    source.m_ImagesLocked.ShareTo(m_ImagesLocked);
    source.m_ColdImagesLocked.ShareTo(m_ColdImagesLocked);
    source.m_DisabledImagesLocked.ShareTo(m_DisabledImagesLocked);
    SetOwnSizes(source.m_sizeButtonLocked, source.m_sizeImageLocked);
    m_bRouteCommandsViaFrame = source.m_bRouteCommandsViaFrame;
    for (POSITION pos = source.m_Buttons.GetHeadPosition(); pos != nullptr;) {
        m_Buttons.AddTail(source.m_Buttons.GetNext(pos));
    }
    AdjustLayout();
}

void CRXKMDropDownToolBar::EmptyLentButtons() {
    if (m_pSource != nullptr) {
        // The buttons stay the source's.
        m_Buttons.RemoveAll();
        m_pSource = nullptr;
    }
}

CRXKMDropDownFrame* CRXKMDropDownToolBar::GetDropDownFrame() const {
    return GetSafeHwnd() != nullptr ? dynamic_cast<CRXKMDropDownFrame*>(GetParent()) : nullptr;
}

CWnd* CRXKMDropDownToolBar::GetCommandTarget() const {
    // In the frame the command state comes from where the source's commands go.
    if (m_pSource != nullptr) {
        return m_pSource->GetCommandTarget();
    }
    return CRXKMToolBar::GetCommandTarget();
}

void CRXKMDropDownToolBar::OnMouseMove(UINT nFlags, CPoint point) {
    if (GetDropDownFrame() == nullptr || IsCustomizeMode()) {
        CRXKMToolBar::OnMouseMove(nFlags, point);
        return;
    }
    // Windows may repeat a move at an unchanged position, for example when a window appears under
    // a resting mouse; such a move must not change the highlight.
    if (point == m_ptLastMouse) {
        return;
    }
    m_ptLastMouse = point;
    int hot = HitTest(point);
    if (hot >= 0) {
        const CRXKMToolbarButton* button = GetButton(hot);
        // A separator counts as no button, and so does a disabled button unless disabled ones may
        // be highlighted; moving onto one clears the old highlight.
        if ((button->m_nStyle & TBBS_SEPARATOR) != 0 ||
            ((button->m_nStyle & TBBS_DISABLED) != 0 && !AllowsHighlightDisabled())) {
            hot = -1;
        }
    }
    if (hot != m_iHighlighted) {
        if (m_iHighlighted >= 0 && m_iHighlighted < GetButtonCount()) {
            GetButton(m_iHighlighted)->m_nStyle &= ~TBBS_PRESSED;
            InvalidateButton(m_iHighlighted);
        }
        m_iHighlighted = hot;
        if (hot >= 0) {
            GetButton(hot)->m_nStyle |= TBBS_PRESSED;
            InvalidateButton(hot);
            ShowCommandPrompt(GetButton(hot)->m_nID);
        } else {
            ShowCommandPrompt(static_cast<UINT>(-1));
        }
        UpdateWindow();
    }
    // TME_LEAVE is a one-time request, so the flag keeps further moves from asking again while one
    // is pending.
    if (!m_bTracked) {
        m_bTracked = TRUE;
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        RXKMTrackMouseLeave(&track);
    }
}

void CRXKMDropDownToolBar::OnLButtonUp(UINT nFlags, CPoint point) {
    CRXKMDropDownFrame* frame = GetDropDownFrame();
    if (frame == nullptr || IsCustomizeMode()) {
        CRXKMToolBar::OnLButtonUp(nFlags, point);
        return;
    }
    CRect client;
    GetClientRect(client);
    // A release outside the bar closes the frame without a choice. The handler returns at once
    // because the frame may take this bar with it.
    if (!client.PtInRect(point)) {
        frame->DestroyWindow();
        return;
    }
    const int hot = HitTest(point);
    if (m_iHighlighted >= 0 && m_iHighlighted < GetButtonCount()) {
        GetButton(m_iHighlighted)->m_nStyle &= ~TBBS_PRESSED;
    }
    if (hot >= 0) {
        ChooseButton(hot);
    }
}

void CRXKMDropDownToolBar::ChooseButton(int iIndex) {
    CRXKMDropDownFrame* frame = GetDropDownFrame();
    CRXKMToolbarButton* button = GetButton(iIndex);
    if (frame == nullptr || button == nullptr || (button->m_nStyle & TBBS_DISABLED) != 0 ||
        button->m_nID == 0 || button->m_nID == static_cast<UINT>(-1)) {
        return;
    }
    const UINT command = button->m_nID;
    if (CRXKMDropDownToolbarButton* owner = frame->GetParentButton()) {
        owner->SetCurrentCommand(command);
    }
    if (CWnd* target = GetOwner() != nullptr ? GetOwner() : GetParent()) {
        // Posted, not sent: the command runs from the message queue after this handler has
        // returned and the frame is closed.
        target->PostMessage(WM_COMMAND, command);
    }
    // This stays the last step: the frame deletes itself and its toolbar is a member of it, so
    // nothing of this bar may be used afterwards.
    frame->DestroyWindow();
}
