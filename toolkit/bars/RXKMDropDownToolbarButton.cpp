/*
 * Implements a toolbar button that stands in for a whole toolbar, telling a short click from a
 * held one with a timer. OnClick is entered twice for a hold: the press starts the timer, and the
 * timer's callback calls it again to open or close the popup frame. OnClickUp ends the timer early
 * on a short click. SetCurrentCommand links the button to one entry of the source toolbar, and
 * measuring and drawing then borrow the base class with that entry's image swapped in. Button and
 * frame point at each other, so CloseFrame cuts both links before the frame's window goes.
 */
#include "toolkit/bars/RXKMDropDownToolbarButton.h"

#include "platform/afx/Dc.h"
#include "platform/afx/GdiObject.h"
#include "platform/afx/Menu.h"
#include "platform/base/Archive.h"
#include "platform/user/MenuApi.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMDropDownFrame.h"
#include "toolkit/bars/RXKMDropDownToolBar.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMToolBarImages.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/bars/ToolkitRes.h"

IMPLEMENT_SERIAL(CRXKMDropDownToolbarButton, CRXKMToolbarButton, VERSIONABLE_SCHEMA | 1)

CRXKMDropDownToolbarButton* CRXKMDropDownToolbarButton::m_pWndWaiting = nullptr;

namespace {

// The id within the parent window. StopTimer kills by this id, since the value SetTimer returns
// for a window's timer only tells that it was set.
constexpr UINT_PTR kHoldTimerId = 1;

bool IsRealCommand(UINT uiCmd) {
    return uiCmd != 0 && uiCmd != static_cast<UINT>(-1);
}

} // namespace

CRXKMDropDownToolbarButton::CRXKMDropDownToolbarButton() {
    // Its image belongs to the source toolbar, never to the command manager.
    m_bLocked = TRUE;
}

CRXKMDropDownToolbarButton::CRXKMDropDownToolbarButton(LPCWSTR lpszName,
                                                       CRXKMDropDownToolBar* pToolBar)
    : m_pToolBar(pToolBar), m_strName(lpszName) {
    m_bLocked = TRUE;
}

CRXKMDropDownToolbarButton::~CRXKMDropDownToolbarButton() {
    // The timer goes first so that its callback cannot reach a destroyed button; then the frame,
    // which points back here.
    StopTimer();
    CloseFrame();
}

void CRXKMDropDownToolbarButton::Serialize(CArchive& ar) {
    CRXKMToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        // A source toolbar without a window has no id to store, so 0 is written.
        const int id = m_pToolBar != nullptr && m_pToolBar->GetSafeHwnd() != nullptr
                           ? m_pToolBar->GetDlgCtrlID()
                           : 0;
        ar << id << m_strName << m_iSelectedImage;
        return;
    }
    int id = 0;
    ar >> id >> m_strName >> m_iSelectedImage;
    m_pToolBar = nullptr;
    // The source toolbar must have its window before this button is loaded. Without a match the
    // button stays unbound: it keeps the stored image number, and OpenFrame and FillMenuItemText
    // do nothing.
    for (CRXKMToolBar* bar : CRXKMToolBar::GetAllToolbars()) {
        auto* dropDown = dynamic_cast<CRXKMDropDownToolBar*>(bar);
        if (dropDown != nullptr && dropDown->GetSafeHwnd() != nullptr &&
            dropDown->GetDlgCtrlID() == id) {
            m_pToolBar = dropDown;
            // Finds the image again among the live buttons, and with it the user-image flag, which
            // is not stored.
            SetCurrentCommand(m_nID);
            break;
        }
    }
}

void CRXKMDropDownToolbarButton::CopyFrom(const CRXKMToolbarButton& src) {
    // Only what makes it this button: the command and image come from the source toolbar.
    const auto* other = dynamic_cast<const CRXKMDropDownToolbarButton*>(&src);
    // A button of another kind has no toolbar or name to take over, so the base copy does the
    // whole work.
    if (other == nullptr) {
        CRXKMToolbarButton::CopyFrom(src);
        return;
    }
    m_pToolBar = other->m_pToolBar;
    m_strName = other->m_strName;
    m_iSelectedImage = other->m_iSelectedImage;
    m_bDragFromCollection = FALSE;
}

void CRXKMDropDownToolbarButton::SetCurrentCommand(UINT uiCmd) {
    m_nID = uiCmd;
    // Image 0 with the flag off is the result when there is no source toolbar or the command is
    // not on it.
    m_iSelectedImage = 0;
    m_bLocalUserButton = FALSE;
    if (m_pToolBar == nullptr) {
        return;
    }
    // Counts the buttons passed, leaving out separators, which take no place in the image strip.
    // With buttons 10, separator, 11, 12 the command 12 gets image 2. A button with a user image
    // is counted as well, but when it is the match its own image number is used.
    int image = 0;
    for (int i = 0; i < m_pToolBar->GetButtonCount(); ++i) {
        const CRXKMToolbarButton* button = m_pToolBar->GetButton(i);
        if ((button->m_nStyle & TBBS_SEPARATOR) != 0) {
            continue;
        }
        if (button->m_nID == uiCmd) {
            m_bLocalUserButton = button->m_bUserButton;
            m_iSelectedImage = m_bLocalUserButton ? button->GetImage() : image;
            return;
        }
        ++image;
    }
}

void CRXKMDropDownToolbarButton::OnChangeParentWnd(CWnd* pWndParent) {
    CRXKMToolbarButton::OnChangeParentWnd(pWndParent);
    // Kept for the hold timer, for repainting and for turning m_rect into screen coordinates when
    // the frame opens.
    m_pWndParent = pWndParent;
    m_bText = FALSE;
    m_strText.Empty();
    m_bUserButton = FALSE;
}

SIZE CRXKMDropDownToolbarButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
    // A button without a command yet takes that of the first source button before it is measured,
    // since the size depends on the image.
    if (!IsRealCommand(m_nID) && m_pToolBar != nullptr && m_pToolBar->GetButtonCount() > 0) {
        SetCurrentCommand(m_pToolBar->GetButton(0)->m_nID);
    }
    // The base class measures by m_iImage, so the selected image stands in for the call and the
    // old value is put back.
    const int image = m_iImage;
    m_iImage = m_iSelectedImage;
    CSize size = CRXKMToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    m_iImage = image;
    // Room for the triangle: a base width of 23 becomes 27, or 32 with large icons.
    size.cx += CRXKMToolBar::IsLargeIcons() ? 9 : 4;
    return size;
}

void CRXKMDropDownToolbarButton::Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages,
                                      BOOL bHorz, BOOL bCustomizeMode, BOOL bHighlight,
                                      BOOL bDrawBorder, BOOL bGrayDisabledButtons) {
    // An open frame counts as highlighting, so the button stays lit while the mouse is over the
    // frame.
    FillInterior(pDC, rect, bHighlight || m_pPopupMenu != nullptr);
    const BOOL large = CRXKMToolBar::IsLargeIcons();
    CRect rectImage = rect;
    rectImage.right -= large ? 8 : 4;
    if (m_pToolBar != nullptr) {
        CRXKMToolBarImages* strip =
            m_bLocalUserButton ? CRXKMToolBar::m_pUserImages : m_pToolBar->GetLockedImages();
        if (strip == nullptr) {
            strip = pImages;
        }
        // While this is set IsOnRegularToolbar answers FALSE, which changes what the base drawing
        // sees.
        m_bInternalDraw = TRUE;
        const COLORREF face = RXKMGetGlobalData().clrFace;
        // The strip is recoloured only when the face colour differs from the one it was prepared
        // for, and the faded copy has to be made again from it. The user images are left alone.
        if (strip != nullptr && !m_bLocalUserButton && strip->GetTransparentColor() != face) {
            strip->SetTransparentColor(face);
            strip->CreateFadedCopy();
        }
        CRXKMDrawState ds;
        const CSize sizeImage = m_pToolBar->GetImageSize();
        if (strip != nullptr && strip->BeginDraw(ds, sizeImage.cx, sizeImage.cy)) {
            // The base class draws from its own image fields, so the selected image is lent to
            // them for one call. It must not fill, as the interior is already painted, nor draw
            // the border, which goes around the whole button below and not just around the image
            // part.
            const int image = m_iImage;
            const BOOL user = m_bUserButton;
            m_iImage = m_iSelectedImage;
            m_iUserImage = m_iSelectedImage;
            m_bUserButton = m_bLocalUserButton;
            m_bDisableFill = TRUE;
            CRXKMToolbarButton::Draw(pDC, rectImage, strip, bHorz, bCustomizeMode, bHighlight,
                                     FALSE, bGrayDisabledButtons);
            m_bDisableFill = FALSE;
            m_bUserButton = user;
            m_iImage = image;
            strip->EndDraw(ds);
        }
        m_bInternalDraw = FALSE;
    }

    // The triangle in the bottom-right corner, one pixel further while pressed.
    const int shift = (m_nStyle & TBBS_PRESSED) != 0 ? 1 : 0;
    const int inner = large ? 6 : 3;
    const int outer = large ? 15 : 8;
    // With small icons and a rectangle ending at right 100 and bottom 50 the corners are (92, 47),
    // (97, 47) and (97, 42).
    const POINT triangle[3] = {{rect.right - outer + shift, rect.bottom - inner + shift},
                               {rect.right - inner + shift, rect.bottom - inner + shift},
                               {rect.right - inner + shift, rect.bottom - outer + shift}};
    CBrush brush(RXKMGetGlobalData().clrText);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    CGdiObject* oldPen = pDC->SelectStockObject(NULL_PEN);
    pDC->Polygon(triangle, 3);
    // The old pen and brush go back before the local brush is destroyed, because GDI does not
    // delete an object that is still selected.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);

    if (bCustomizeMode || !HasBorder() || !bDrawBorder) {
        return;
    }
    CRXKMVisualManager* look = CRXKMVisualManager::GetInstance();
    const bool pressed = (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) != 0;
    // A button whose frame is open looks pressed even without the style flag. One without a real
    // command gets the lighter highlighted border instead.
    if (m_pPopupMenu != nullptr || pressed) {
        look->OnDrawButtonBorder(pDC, this, rect,
                                 IsRealCommand(m_nID) ? CRXKMVisualManager::ButtonsIsPressed
                                                      : CRXKMVisualManager::ButtonsIsHighlighted);
    } else if (bHighlight && (m_nStyle & (TBBS_DISABLED | TBBS_INDETERMINATE)) == 0) {
        look->OnDrawButtonBorder(pDC, this, rect, CRXKMVisualManager::ButtonsIsHighlighted);
    }
}

BOOL CRXKMDropDownToolbarButton::OnClick(CWnd* pWnd, BOOL bDelay) {
    if (pWnd != nullptr) {
        m_pWndParent = pWnd;
    }
    if (m_uiTimer == 0) {
        // The press: the toolbar drops only when the button is held.
        if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr) {
            m_uiTimer = ::SetTimer(m_pWndParent->GetSafeHwnd(), kHoldTimerId, kHoldDelay,
                                   &CRXKMDropDownToolbarButton::OnHoldTimer);
            m_pWndWaiting = this;
        }
        return FALSE;
    }
    // Reached while the timer is set, normally from its callback. Stopping it first makes the
    // timer fire once per press, as a Windows timer would otherwise repeat.
    StopTimer();
    if (m_pPopupMenu != nullptr) {
        CloseFrame();
    } else {
        OpenFrame(bDelay);
    }
    if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr) {
        m_pWndParent->InvalidateRect(m_rect);
    }
    return FALSE;
}

void CRXKMDropDownToolbarButton::OnHoldTimer(HWND /*hwnd*/, UINT /*uMsg*/, UINT_PTR /*idEvent*/,
                                             DWORD /*dwTime*/) {
    // A timer callback gets no object pointer, so the waiting button is found through the static
    // member; null means the wait was given up.
    if (m_pWndWaiting != nullptr) {
        m_pWndWaiting->OnClick(m_pWndWaiting->m_pWndParent, FALSE);
    }
}

void CRXKMDropDownToolbarButton::StopTimer() {
    if (m_uiTimer != 0) {
        if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr) {
            ::KillTimer(m_pWndParent->GetSafeHwnd(), kHoldTimerId);
        }
        m_uiTimer = 0;
    }
    // KillTimer does not remove a timer message already in the queue, so the pointer is cleared to
    // make a late callback harmless.
    if (m_pWndWaiting == this) {
        m_pWndWaiting = nullptr;
    }
}

void CRXKMDropDownToolbarButton::OpenFrame(BOOL /*bDelay*/) {
    if (m_pToolBar == nullptr || m_pWndParent == nullptr ||
        m_pWndParent->GetSafeHwnd() == nullptr) {
        return;
    }
    auto* bar = dynamic_cast<CRXKMToolBar*>(m_pWndParent);
    // A parent that is not a toolbar is treated as a horizontal bar.
    const BOOL horizontal = bar == nullptr || bar->IsHorizontal();
    // Below the button on a horizontal bar, beside it on a vertical one.
    CRect button = m_rect;
    m_pWndParent->ClientToScreen(button);
    const CPoint at =
        horizontal ? CPoint(button.left, button.bottom) : CPoint(button.right, button.top);
    auto* frame = new CRXKMDropDownFrame;
    // Both links are set before Create, so the frame can find its button and the button already
    // counts as dropped down while the window is being made.
    frame->m_pParentBtn = this;
    m_pPopupMenu = frame;
    if (!frame->Create(m_pWndParent, at.x, at.y, m_pToolBar)) {
        m_pPopupMenu = nullptr;
        delete frame;
    }
}

void CRXKMDropDownToolbarButton::CloseFrame() {
    if (m_pPopupMenu != nullptr) {
        // Both links are cut before the window is destroyed, so the closing frame does not find
        // its way back to this button, which may be in its destructor.
        CRXKMDropDownFrame* frame = m_pPopupMenu;
        m_pPopupMenu = nullptr;
        frame->m_pParentBtn = nullptr;
        if (frame->GetSafeHwnd() != nullptr) {
            frame->DestroyWindow();
        }
    }
}

void CRXKMDropDownToolbarButton::OnFrameClosed() {
    m_pPopupMenu = nullptr;
    m_nStyle &= ~TBBS_PRESSED;
}

BOOL CRXKMDropDownToolbarButton::OnClickUp() {
    if (m_uiTimer != 0) {
        StopTimer();
        return FALSE;
    }
    // After the hold delay the timer is already 0, so a release that arrives here closes the
    // frame.
    CloseFrame();
    return TRUE;
}

void CRXKMDropDownToolbarButton::OnCancelMode() {
    if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr) {
        m_pWndParent->InvalidateRect(m_rect);
    }
}

BOOL CRXKMDropDownToolbarButton::OnContextHelp(CWnd* pWnd) {
    // Counts as a press: it starts the hold timer, or toggles the frame when the timer is already
    // set.
    OnClick(pWnd, FALSE);
    return FALSE;
}

BOOL CRXKMDropDownToolbarButton::AdjustCustomizeMenu(void* pMenu) {
    // The caller must pass a CMenu pointer, as the cast is not checked.
    auto* menu = static_cast<CMenu*>(pMenu);
    for (UINT command : {ID_RXKBARRES_COPY_IMAGE, ID_RXKBARRES_TOOLBAR_APPEARANCE,
                         ID_RXKBARRES_TOOLBAR_IMAGE, ID_RXKBARRES_TOOLBAR_TEXT,
                         ID_RXKBARRES_TOOLBAR_IMAGE_AND_TEXT}) {
        menu->EnableMenuItem(command, MF_BYCOMMAND | MF_GRAYED);
    }
    return TRUE;
}

BOOL CRXKMDropDownToolbarButton::FillMenuItemText(CRXKMToolbarMenuButton& item) {
    if (m_pToolBar == nullptr) {
        return FALSE;
    }
    // A temporary menu that serves only as the model for CreateFromMenu. It is destroyed right
    // after, so the item must not rely on the handle.
    const HMENU menu = ::CreatePopupMenu();
    for (int i = 0; i < m_pToolBar->GetButtonCount(); ++i) {
        const CRXKMToolbarButton* button = m_pToolBar->GetButton(i);
        if ((button->m_nStyle & TBBS_SEPARATOR) != 0) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else if (IsRealCommand(button->m_nID)) {
            CString text = button->m_strText;
            if (text.IsEmpty()) {
                CString resource;
                if (resource.LoadString(button->m_nID)) {
                    // Takes the part after the line break: "Draw a line\nLine" gives "Line". A
                    // string without a break gives an empty text.
                    const int newline = resource.Find(L'\n');
                    text = newline >= 0 ? resource.Mid(newline + 1) : CString();
                }
            }
            ::AppendMenuW(menu, MF_STRING, button->m_nID, text);
        }
    }
    // The entry has no command of its own; it carries the button's name and the submenu.
    item.m_nID = 0;
    item.m_strText = m_strName;
    item.SetImage(-1);
    item.m_bImage = FALSE;
    item.CreateFromMenu(menu);
    ::DestroyMenu(menu);
    return TRUE;
}

int CRXKMDropDownToolbarButton::DrawInCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) {
    // OnChangeParentWnd empties m_strText, so the name is lent to the base class for this one
    // drawing.
    const CString text = m_strText;
    m_strText = m_strName;
    const int width = CRXKMToolbarButton::DrawInCustomizeList(pDC, rect, bSelected);
    m_strText = text;
    return width;
}
