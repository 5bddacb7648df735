/*
 * Places an edit control in a toolbar button and mirrors its text among the edit-box buttons of
 * the same command. m_strContents holds the text while no window exists, and OnChangeParentWnd
 * moves it into a new edit. Typing arrives as EN_UPDATE in NotifyCommand, which copies it to the
 * other buttons through SetContents, where m_bChangingText marks text set by the program. OnMove
 * positions the edit from m_rect and the label height that OnCalculateSize measured.
 */
#include "toolkit/bars/RXKMToolbarEditBoxButton.h"

#include "platform/afx/Dc.h"
#include "platform/afx/Edit.h"
#include "platform/base/Archive.h"
#include "platform/controls/ControlTypes.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarEditCtrl.h"
#include "toolkit/bars/RXKMVisualManager.h"

#include <algorithm>

IMPLEMENT_SERIAL(CRXKMToolbarEditBoxButton, CRXKMToolbarButton, 1)

namespace {

constexpr UINT kTextBelowFormat = DT_CENTER | DT_WORDBREAK;

CString WindowText(const CWnd& wnd) {
    CString text;
    wnd.GetWindowText(text);
    return text;
}

} // namespace

CRXKMToolbarEditBoxButton::CRXKMToolbarEditBoxButton() = default;

// A width of 0 selects kDefaultWidth. WS_CHILD and WS_VISIBLE are added whatever style is passed.
CRXKMToolbarEditBoxButton::CRXKMToolbarEditBoxButton(UINT uiID, int iImage, DWORD dwStyle,
                                                     int iWidth)
    : CRXKMToolbarButton(uiID, iImage), m_dwStyle(dwStyle | WS_CHILD | WS_VISIBLE),
      m_iWidth(iWidth == 0 ? kDefaultWidth : iWidth) {}

CRXKMToolbarEditBoxButton::~CRXKMToolbarEditBoxButton() {
    DestroyEdit();
}

// The window may already be gone with its parent, in which case just the object is deleted.
// Nulling the pointer makes a repeated call do nothing.
void CRXKMToolbarEditBoxButton::DestroyEdit() {
    if (m_pWndEdit != nullptr) {
        if (m_pWndEdit->GetSafeHwnd() != nullptr) {
            m_pWndEdit->DestroyWindow();
        }
        delete m_pWndEdit;
        m_pWndEdit = nullptr;
    }
}

void CRXKMToolbarEditBoxButton::Serialize(CArchive& ar) {
    CRXKMToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr) {
            // The edit holds the newest text, so it is read before writing.
            m_strContents = WindowText(*m_pWndEdit);
        } else {
            m_strContents.Empty();
        }
        ar << m_iWidth << static_cast<DWORD>(m_dwStyle) << m_strContents;
        return;
    }
    DWORD style = 0;
    ar >> m_iWidth >> style >> m_strContents;
    m_dwStyle = style;
    m_rect.right = m_rect.left + m_iWidth;
}

// The copy takes the text but no window; OnChangeParentWnd creates its own edit.
void CRXKMToolbarEditBoxButton::CopyFrom(const CRXKMToolbarButton& src) {
    CRXKMToolbarButton::CopyFrom(src);
    const auto* other = dynamic_cast<const CRXKMToolbarEditBoxButton*>(&src);
    if (other == nullptr) {
        return;
    }
    m_dwStyle = other->m_dwStyle;
    m_iWidth = other->m_iWidth;
    m_strContents = other->m_strContents;
}

// The caller owns the returned control. A failed Create deletes the object and gives null, which
// leaves the button without an edit.
CEdit* CRXKMToolbarEditBoxButton::CreateEdit(DWORD dwStyle, const CRect& rect, CWnd* pWndParent,
                                             UINT nID) {
    auto* edit = new CRXKMToolbarEditCtrl(*this);
    if (!edit->Create(dwStyle, rect, pWndParent, nID)) {
        delete edit;
        return nullptr;
    }
    return edit;
}

void CRXKMToolbarEditBoxButton::OnChangeParentWnd(CWnd* pWndParent) {
    CRXKMToolbarButton::OnChangeParentWnd(pWndParent);
    if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr) {
        if (pWndParent != nullptr && m_pWndEdit->GetParent() == pWndParent) {
            return;
        }
        // DestroyEdit below discards the window's text, so it is saved for the new edit.
        m_strContents = WindowText(*m_pWndEdit);
    }
    DestroyEdit();
    if (pWndParent == nullptr || pWndParent->GetSafeHwnd() == nullptr) {
        return;
    }
    CRect rect = m_rect;
    rect.DeflateRect(3, 1);
    rect.bottom = rect.top + RXKMGetGlobalData().textHeight;
    m_pWndEdit = CreateEdit(m_dwStyle, rect, pWndParent, m_nID);
    if (m_pWndEdit == nullptr) {
        return;
    }
    OnMove();
    m_pWndEdit->SetFont(&RXKMGetGlobalData().fontRegular);
    // Text that the new edit already holds wins. Otherwise the saved text is put in, with
    // m_bChangingText set so that an EN_UPDATE raised by it makes NotifyCommand return FALSE.
    const CString text = WindowText(*m_pWndEdit);
    if (!text.IsEmpty()) {
        m_strContents = text;
    } else {
        m_bChangingText = TRUE;
        m_pWndEdit->SetWindowText(m_strContents);
        m_bChangingText = FALSE;
    }
}

// A horizontal button is m_iWidth wide and as tall as the default plus the text below, whose
// height OnMove later subtracts. On a vertical bar the edit is hidden and the base button's size
// applies.
SIZE CRXKMToolbarEditBoxButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
    m_bHorz = bHorz;
    if (!bHorz) {
        if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr) {
            m_pWndEdit->ShowWindow(SW_HIDE);
        }
        return CRXKMToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    }
    if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr && !IsHidden()) {
        m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
    }
    m_sizeText = CSize(0, 0);
    if (HasTextBelow() && pDC != nullptr) {
        CRect rectText(0, 0, m_iWidth, sizeDefault.cy);
        pDC->DrawText(m_strText, rectText, kTextBelowFormat | DT_CALCRECT);
        m_sizeText = rectText.Size();
    }
    return CSize(m_iWidth, sizeDefault.cy + m_sizeText.cy);
}

void CRXKMToolbarEditBoxButton::OnMove() {
    if (m_pWndEdit == nullptr || m_pWndEdit->GetSafeHwnd() == nullptr) {
        return;
    }
    const int height = RXKMGetGlobalData().textHeight;
    const int room = m_rect.Height() - m_sizeText.cy;
    // Centres the edit in the space above the label: a button 40 high with 14 for the label leaves
    // 26, so an edit 16 high starts 5 below the top. An edit taller than the space stays at the
    // top edge.
    const int top = m_rect.top + std::max(0, (room - height) / 2);
    m_pWndEdit->SetWindowPos(nullptr, m_rect.left + 3, top, m_iWidth - 6, height,
                             SWP_NOZORDER | SWP_NOACTIVATE);
    // Clears any selection, then scrolls the caret into view after the resize.
    m_pWndEdit->SetSel(-1, 0);
    m_pWndEdit->SendMessage(EM_SCROLLCARET);
}

void CRXKMToolbarEditBoxButton::OnSize(int iSize) {
    m_iWidth = iSize;
    m_rect.right = m_rect.left + iSize;
    OnMove();
}

HWND CRXKMToolbarEditBoxButton::GetControlWindow() const {
    return m_pWndEdit != nullptr ? m_pWndEdit->GetSafeHwnd() : nullptr;
}

BOOL CRXKMToolbarEditBoxButton::OnClick(CWnd* /*pWnd*/, BOOL /*bDelay*/) {
    return IsControlVisible();
}

BOOL CRXKMToolbarEditBoxButton::NotifyCommand(int iNotifyCode) {
    if (m_pWndEdit == nullptr || m_pWndEdit->GetSafeHwnd() == nullptr || iNotifyCode != EN_UPDATE) {
        return FALSE;
    }
    m_strContents = WindowText(*m_pWndEdit);
    CObList buttons;
    CRXKMToolBar::GetCommandButtons(m_nID, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        auto* other = dynamic_cast<CRXKMToolbarEditBoxButton*>(buttons.GetNext(pos));
        if (other != nullptr && other != this) {
            // The other edit's own EN_UPDATE may lead back here; by then the texts are equal, so
            // its SetContents on this button returns at once and the exchange ends.
            other->SetContents(m_strContents);
        }
    }
    // FALSE for text set by the program, so just the user's own edits report TRUE.
    return !m_bChangingText;
}

void CRXKMToolbarEditBoxButton::SyncWithSameCommand() {
    CObList buttons;
    CRXKMToolBar::GetCommandButtons(m_nID, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        auto* other = dynamic_cast<CRXKMToolbarEditBoxButton*>(buttons.GetNext(pos));
        if (other != nullptr && other != this) {
            SetContents(other->GetContents());
            return;
        }
    }
}

HBRUSH CRXKMToolbarEditBoxButton::OnCtlColor(CDC* pDC, UINT /*nCtlColor*/) {
    pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    pDC->SetBkColor(::GetSysColor(COLOR_WINDOW));
    return ::GetSysColorBrush(COLOR_WINDOW);
}

void CRXKMToolbarEditBoxButton::OnShow(BOOL bShow) {
    if (m_pWndEdit == nullptr || m_pWndEdit->GetSafeHwnd() == nullptr) {
        return;
    }
    if (bShow) {
        m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
        OnMove();
    } else {
        m_pWndEdit->ShowWindow(SW_HIDE);
    }
}

void CRXKMToolbarEditBoxButton::SetStyle(UINT nStyle) {
    CRXKMToolbarButton::SetStyle(nStyle);
    if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr) {
        // In customise mode IsEditable() decides instead of the disabled bit.
        const BOOL enable =
            CRXKMToolBar::IsCustomizeMode() ? IsEditable() : (nStyle & TBBS_DISABLED) == 0;
        m_pWndEdit->EnableWindow(enable);
    }
}

void CRXKMToolbarEditBoxButton::Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages,
                                     BOOL bHorz, BOOL bCustomizeMode, BOOL bHighlight,
                                     BOOL bDrawBorder, BOOL bGrayDisabledButtons) {
    // Without a visible edit, as on a vertical bar, the button is drawn as a plain one.
    if (!IsControlVisible()) {
        CRXKMToolbarButton::Draw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                 bGrayDisabledButtons);
        return;
    }
    const BOOL disabled = (m_nStyle & TBBS_DISABLED) != 0;
    CRect rectEdit;
    m_pWndEdit->GetWindowRect(rectEdit);
    m_pWndEdit->GetParent()->ScreenToClient(rectEdit);
    // The frame is drawn on the bar one pixel outside the edit, so the edit's window does not
    // cover it.
    rectEdit.InflateRect(1, 1);
    CRXKMVisualManager::GetInstance()->OnDrawSunkenEdge(pDC, rectEdit, disabled, TRUE, this);
    if (HasTextBelow()) {
        const RXKMGlobalData& global = RXKMGetGlobalData();
        const COLORREF colour = disabled ? global.clrGrayText
                                : bHighlight
                                    ? CRXKMVisualManager::GetInstance()->GetButtonTextColor(
                                          this, CRXKMVisualManager::ButtonsIsHighlighted)
                                    : global.clrText;
        CRect rectText(rect.left, rectEdit.bottom + 1, rect.right, rect.bottom);
        pDC->SetTextColor(colour);
        pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(m_strText, rectText, kTextBelowFormat);
    }
}

// With text below, the rectangle narrows to the label's width around the centre: m_rect from 0 to
// 150 and a label 41 wide give 55 to 96. A width of at least 1 keeps it from being empty.
CRect CRXKMToolbarEditBoxButton::GetRect() const {
    if (!HasTextBelow()) {
        return m_rect;
    }
    // The callers that hit-test and repaint the button need it within its own rectangle.
    const int width = std::max(m_sizeText.cx, static_cast<LONG>(1));
    const int centre = m_rect.CenterPoint().x;
    return CRect(centre - width / 2, m_rect.top, centre - width / 2 + width, m_rect.bottom);
}

int CRXKMToolbarEditBoxButton::DrawInCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) {
    const int width = CRXKMToolbarButton::DrawInCustomizeList(pDC, rect, bSelected);
    CRect field = rect;
    field.left = rect.left + width;
    // The sample field is at least 8 pixels wide: if the base part leaves 5 of a row ending at
    // 100, it starts at 92.
    if (field.Width() < 8) {
        field.left = field.right - 8;
    }
    field.DeflateRect(2, 3);
    pDC->FillSolidRect(field, ::GetSysColor(COLOR_WINDOW));
    pDC->Draw3dRect(field, RXKMGetGlobalData().clrShadow, RXKMGetGlobalData().clrHighlight);
    return width;
}

void CRXKMToolbarEditBoxButton::SetContents(const CString& strContents) {
    // Equal text returns early, which keeps buttons that mirror each other from looping.
    if (m_strContents == strContents) {
        return;
    }
    m_strContents = strContents;
    if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr) {
        m_bChangingText = TRUE;
        m_pWndEdit->SetWindowText(m_strContents);
        m_bChangingText = FALSE;
    }
}

void CRXKMToolbarEditBoxButton::SetHighlighted(BOOL bHighlight) {
    if (m_bIsHotEdit == bHighlight) {
        return;
    }
    m_bIsHotEdit = bHighlight;
    if (m_pWndEdit != nullptr && m_pWndEdit->GetParent() != nullptr) {
        // The whole button plus one pixel is repainted on the parent, and just when the state
        // changes.
        CRect rect = m_rect;
        rect.InflateRect(1, 1);
        m_pWndEdit->GetParent()->InvalidateRect(rect);
    }
}
