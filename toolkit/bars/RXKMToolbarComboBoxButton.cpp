/*
 * Puts a combo box into a toolbar button and keeps it in step with the other combo-box buttons of
 * the same command. The item lists outlast the windows: OnChangeParentWnd creates the controls for
 * a new parent and fills them from the lists, or the lists from a combo that arrives filled.
 * AdjustRect derives the rectangles that Draw and InvalidateCombo use. Notifications enter through
 * NotifyCommand, which updates selection and text and passes them to the sibling buttons. In flat
 * mode the combo window supplies the list and its state while Draw paints its face.
 */
#include "toolkit/bars/RXKMToolbarComboBoxButton.h"

#include "platform/afx/ComboBox.h"
#include "platform/afx/Dc.h"
#include "platform/afx/Edit.h"
#include "platform/base/Archive.h"
#include "platform/controls/ControlTypes.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMComboEdit.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMenuImages.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"
#include "toolkit/bars/RXKMVisualManager.h"

#include <algorithm>

IMPLEMENT_SERIAL(CRXKMToolbarComboBoxButton, CRXKMToolbarButton, 1)

BOOL CRXKMToolbarComboBoxButton::m_bFlat = TRUE;

namespace {

constexpr UINT kTextBelowFormat = DT_CENTER | DT_WORDBREAK;

bool Live(const CWnd* wnd) {
    return wnd != nullptr && wnd->GetSafeHwnd() != nullptr;
}

// Every other combo-box button of the command, in every toolbar.
template <typename Visit> void ForOthers(const CRXKMToolbarComboBoxButton& self, Visit visit) {
    CObList buttons;
    CRXKMToolBar::GetCommandButtons(self.m_nID, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        auto* other = dynamic_cast<CRXKMToolbarComboBoxButton*>(buttons.GetNext(pos));
        if (other != nullptr && other != &self) {
            visit(*other);
        }
    }
}

} // namespace

CRXKMToolbarComboBoxButton::CRXKMToolbarComboBoxButton() = default;

// The window style bits are added to whatever the caller passes: the default 0x0003 becomes
// 0x50200403, the same as kDefaultComboStyle. A width of 0 selects kDefaultWidth.
CRXKMToolbarComboBoxButton::CRXKMToolbarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle,
                                                       int iWidth)
    : CRXKMToolbarButton(uiID, iImage),
      m_dwStyle(dwStyle | WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_NOINTEGRALHEIGHT),
      m_iWidth(iWidth == 0 ? kDefaultWidth : iWidth) {}

CRXKMToolbarComboBoxButton::~CRXKMToolbarComboBoxButton() {
    DestroyControls();
}

// Releases both windows and their wrappers. The pointers are nulled, so a second call, such as the
// destructor's after a change to a null parent, finds nothing to do.
void CRXKMToolbarComboBoxButton::DestroyControls() {
    if (m_pWndEdit != nullptr) {
        if (Live(m_pWndEdit)) {
            m_pWndEdit->DestroyWindow();
        }
        delete m_pWndEdit;
        m_pWndEdit = nullptr;
    }
    if (m_pWndCombo != nullptr) {
        if (Live(m_pWndCombo)) {
            m_pWndCombo->DestroyWindow();
        }
        delete m_pWndCombo;
        m_pWndCombo = nullptr;
    }
}

bool CRXKMToolbarComboBoxButton::HasLiveCombo() const {
    return Live(m_pWndCombo);
}

// Needs a live combo, since m_pWndCombo is used without a test. Text and data are appended in
// pairs, which keeps the two lists parallel by index.
void CRXKMToolbarComboBoxButton::ReadItemsFromCombo() {
    m_lstItems.RemoveAll();
    m_lstItemData.RemoveAll();
    for (int i = 0; i < m_pWndCombo->GetCount(); ++i) {
        CString text;
        m_pWndCombo->GetLBText(i, text);
        m_lstItems.AddTail(text);
        m_lstItemData.AddTail(m_pWndCombo->GetItemData(i));
    }
}

void CRXKMToolbarComboBoxButton::Serialize(CArchive& ar) {
    CRXKMToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        // A live combo may hold items that were added to it directly, so the lists are refreshed
        // from it before they are written.
        if (HasLiveCombo()) {
            ReadItemsFromCombo();
        }
        ar << m_iWidth << static_cast<DWORD>(m_dwStyle) << m_iSelIndex << m_strEdit
           << m_nDropDownHeight;
        m_lstItems.Serialize(ar);
        // No separate count is written for the data values: loading reads as many as there are
        // strings, so both lists must have equal length here.
        for (POSITION pos = m_lstItemData.GetHeadPosition(); pos != nullptr;) {
            ar << static_cast<DWORD>(m_lstItemData.GetNext(pos));
        }
        return;
    }
    DWORD style = 0;
    ar >> m_iWidth >> style >> m_iSelIndex >> m_strEdit >> m_nDropDownHeight;
    m_dwStyle = style;
    m_rect.right = m_rect.left + m_iWidth;
    m_lstItems.RemoveAll();
    m_lstItems.Serialize(ar);
    OnClearData();
    m_lstItemData.RemoveAll();
    for (int i = 0; i < GetCount(); ++i) {
        DWORD data = 0;
        ar >> data;
        m_lstItemData.AddTail(data);
    }
    OnAddItem();
    SelectItem(m_iSelIndex, TRUE);
}

// Copies the items and settings but no window: the copy gets its own controls when
// OnChangeParentWnd gives it a parent. A source of another button type contributes just its base
// part.
void CRXKMToolbarComboBoxButton::CopyFrom(const CRXKMToolbarButton& src) {
    CRXKMToolbarButton::CopyFrom(src);
    const auto* other = dynamic_cast<const CRXKMToolbarComboBoxButton*>(&src);
    if (other == nullptr) {
        return;
    }
    m_lstItems.RemoveAll();
    m_lstItemData.RemoveAll();
    OnClearData();
    for (POSITION pos = other->m_lstItems.GetHeadPosition(); pos != nullptr;) {
        m_lstItems.AddTail(other->m_lstItems.GetNext(pos));
    }
    for (POSITION pos = other->m_lstItemData.GetHeadPosition(); pos != nullptr;) {
        m_lstItemData.AddTail(other->m_lstItemData.GetNext(pos));
    }
    OnAddItem();
    m_dwStyle = other->m_dwStyle;
    m_iWidth = other->m_iWidth;
    m_iSelIndex = other->m_iSelIndex;
    m_nDropDownHeight = other->m_nDropDownHeight;
    m_nControlHeight = other->m_nControlHeight;
}

// Override point for a different combo class. The returned object belongs to the button, which
// deletes it in DestroyControls; null means the window could not be created.
CComboBox* CRXKMToolbarComboBoxButton::CreateCombo(DWORD dwStyle, const CRect& rect,
                                                   CWnd* pWndParent, UINT nID) {
    auto* combo = new CComboBox;
    if (!combo->Create(dwStyle, rect, pWndParent, nID)) {
        delete combo;
        return nullptr;
    }
    return combo;
}

void CRXKMToolbarComboBoxButton::OnChangeParentWnd(CWnd* pWndParent) {
    CRXKMToolbarButton::OnChangeParentWnd(pWndParent);
    if (HasLiveCombo()) {
        // The same parent keeps its controls, so typed text and an open list are not lost.
        if (pWndParent != nullptr && m_pWndCombo->GetParent() == pWndParent) {
            return;
        }
    }
    // The controls are children of the old parent and are rebuilt rather than moved. With no
    // usable new parent the button stays without controls, and the lists keep the items.
    DestroyControls();
    if (pWndParent == nullptr || pWndParent->GetSafeHwnd() == nullptr) {
        return;
    }
    CRect rect = m_rect;
    rect.DeflateRect(2, 0);
    rect.bottom = rect.top + m_nControlHeight;
    m_pWndCombo = CreateCombo(m_dwStyle, rect, pWndParent, m_nID);
    if (m_pWndCombo == nullptr) {
        return;
    }
    const BOOL enable = !CRXKMToolBar::IsCustomizeMode() && (m_nStyle & TBBS_DISABLED) == 0;
    m_pWndCombo->EnableWindow(enable);
    CFont* font = &RXKMGetGlobalData().fontRegular;
    // A flat CBS_DROPDOWN combo needs a separate edit: the combo window is hidden in flat mode, so
    // its own edit field cannot be typed into. The edit shares the command ID and takes over the
    // combo's tab stop.
    if (m_bFlat && IsDropDown()) {
        DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_WANTRETURN;
        if ((m_pWndCombo->GetStyle() & WS_TABSTOP) != 0) {
            editStyle |= WS_TABSTOP;
        }
        m_pWndEdit = new CRXKMComboEdit(*this);
        if (!m_pWndEdit->Create(editStyle, rect, pWndParent, m_nID)) {
            delete m_pWndEdit;
            m_pWndEdit = nullptr;
        } else {
            m_pWndEdit->SetFont(font);
            m_pWndEdit->EnableWindow(enable);
        }
    }
    AdjustRect();
    m_pWndCombo->SetFont(font);
    // An empty combo is filled from the lists. One that CreateCombo returned already filled is the
    // source instead, and the lists and selection are taken from it.
    if (m_pWndCombo->GetCount() <= 0) {
        POSITION data = m_lstItemData.GetHeadPosition();
        for (POSITION pos = m_lstItems.GetHeadPosition(); pos != nullptr;) {
            // Data goes to the index AddString reports, which in a sorted combo can differ from
            // the list position. Items beyond the end of the data list get 0.
            const int index = m_pWndCombo->AddString(m_lstItems.GetNext(pos));
            m_pWndCombo->SetItemData(index, data != nullptr ? m_lstItemData.GetNext(data) : 0);
        }
        m_pWndCombo->SetCurSel(m_iSelIndex);
    } else {
        OnClearData();
        ReadItemsFromCombo();
        m_iSelIndex = m_pWndCombo->GetCurSel();
    }
    if (m_iSelIndex >= 0 && m_iSelIndex < GetCount()) {
        m_strEdit = GetItem(m_iSelIndex);
        m_pWndCombo->SetWindowText(m_strEdit);
        if (Live(m_pWndEdit)) {
            m_pWndEdit->SetWindowText(m_strEdit);
        }
    }
}

// Repeated calls settle on the same result: with m_rect.left 10 and m_iWidth 150 the combo spans
// 11 to 159, and in flat mode m_rect is set back to 10 to 160. With an empty m_rect nothing is
// placed.
void CRXKMToolbarComboBoxButton::AdjustRect() {
    if (!HasLiveCombo() || m_rect.IsRectEmpty()) {
        return;
    }
    // The height given to a drop-down combo includes its list, so m_nDropDownHeight goes here;
    // GetWindowRect below then reports just the closed field.
    m_pWndCombo->SetWindowPos(nullptr, m_rect.left + 1, m_rect.top, m_iWidth - 2, m_nDropDownHeight,
                              SWP_NOZORDER | SWP_NOACTIVATE);
    m_pWndCombo->SetEditSel(-1, 0);
    m_pWndCombo->GetWindowRect(m_rectCombo);
    m_pWndCombo->GetParent()->ScreenToClient(m_rectCombo);
    if (!m_bFlat) {
        return;
    }
    m_rectButton = m_rectCombo;
    // The drop button is two menu images wide before the inset. With images 16 wide and a combo
    // 148 wide it covers 118 to 146, measured from the combo's left edge.
    m_rectButton.left = m_rectButton.right - CRXKMMenuImages::GetSize().cx * 2;
    m_rectButton.DeflateRect(2, 2);
    m_rect.left = m_rectCombo.left - 1;
    m_rect.right = m_rectCombo.right + 1;
    // With text below, m_rect keeps its height so the label has room; otherwise it shrinks to the
    // combo.
    if (!(m_bTextBelow && !m_strText.IsEmpty())) {
        m_rect.top = m_rectCombo.top;
        m_rect.bottom = m_rectCombo.bottom;
    }
    if (Live(m_pWndEdit)) {
        // For the same 148-wide combo the edit starts at 3 and is 150 - 28 - 8 = 114 wide, so it
        // ends at 117, one pixel before the drop button.
        m_pWndEdit->SetWindowPos(nullptr, m_rectCombo.left + 3, m_rectCombo.top + 3,
                                 m_rect.Width() - m_rectButton.Width() - 8,
                                 m_rectCombo.Height() - 6, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// On a horizontal bar the width is m_iWidth and the height is that of the closed combo plus the
// text below; DT_CALCRECT measures that text without drawing it. On a vertical bar the controls
// are hidden and the base button's size is used.
SIZE CRXKMToolbarComboBoxButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
    m_bHorz = bHorz;
    if (!bHorz) {
        OnShow(FALSE);
        return CRXKMToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    }
    if (HasLiveCombo() && !IsHidden()) {
        OnShow(TRUE);
    }
    m_sizeText = CSize(0, 0);
    if (m_bTextBelow && !m_strText.IsEmpty() && pDC != nullptr) {
        CRect rectText(0, 0, m_iWidth, sizeDefault.cy);
        pDC->DrawText(m_strText, rectText, kTextBelowFormat | DT_CALCRECT);
        m_sizeText = rectText.Size();
    }
    int height = sizeDefault.cy;
    if (HasLiveCombo()) {
        CRect rectCombo;
        m_pWndCombo->GetWindowRect(rectCombo);
        height = rectCombo.Height();
    }
    return CSize(m_iWidth, height + m_sizeText.cy);
}

void CRXKMToolbarComboBoxButton::OnMove() {
    AdjustRect();
}

void CRXKMToolbarComboBoxButton::OnSize(int iSize) {
    m_iWidth = iSize;
    m_rect.right = m_rect.left + iSize;
    AdjustRect();
}

HWND CRXKMToolbarComboBoxButton::GetControlWindow() const {
    return m_pWndCombo != nullptr ? m_pWndCombo->GetSafeHwnd() : nullptr;
}

BOOL CRXKMToolbarComboBoxButton::OnClick(CWnd* /*pWnd*/, BOOL /*bDelay*/) {
    if (!HasLiveCombo() || !m_bHorz) {
        return FALSE;
    }
    // A combo that is not flat is visible and handles the mouse itself. A flat one is hidden, so
    // its list has to be opened from here.
    if (!m_bFlat) {
        return TRUE;
    }
    if (Live(m_pWndEdit)) {
        m_pWndEdit->SetFocus();
    } else {
        m_pWndCombo->SetFocus();
    }
    m_pWndCombo->ShowDropDown();
    InvalidateCombo();
    return TRUE;
}

BOOL CRXKMToolbarComboBoxButton::NotifyCommand(int iNotifyCode) {
    if (!HasLiveCombo()) {
        return FALSE;
    }
    if (m_bFlat) {
        if (iNotifyCode == 0) {
            return TRUE;
        }
        InvalidateCombo();
    }
    switch (iNotifyCode) {
    // Just previews the highlighted item in the edit; m_iSelIndex and m_strEdit wait for
    // CBN_SELENDOK.
    case CBN_SELCHANGE: {
        const int index = m_pWndCombo->GetCurSel();
        if (index >= 0 && Live(m_pWndEdit)) {
            CString text;
            m_pWndCombo->GetLBText(index, text);
            m_pWndEdit->SetWindowText(text);
        }
        return TRUE;
    }
    // The edit is the part the user types in, so it takes any focus the combo receives.
    case CBN_SETFOCUS:
        if (Live(m_pWndEdit)) {
            m_pWndEdit->SetFocus();
        }
        return TRUE;
    case CBN_KILLFOCUS:
    case CBN_EDITUPDATE:
        return TRUE;
    case CBN_EDITCHANGE: {
        if (Live(m_pWndEdit)) {
            m_pWndEdit->GetWindowText(m_strEdit);
        } else {
            m_pWndCombo->GetWindowText(m_strEdit);
        }
        const CString text = m_strEdit;
        // Typed text is copied straight into the others' fields and windows; their selection index
        // is left alone.
        ForOthers(*this, [&](CRXKMToolbarComboBoxButton& other) {
            other.m_strEdit = text;
            if (other.HasLiveCombo()) {
                other.m_pWndCombo->SetWindowText(text);
            }
            if (Live(other.m_pWndEdit)) {
                other.m_pWndEdit->SetWindowText(text);
            }
        });
        return TRUE;
    }
    case CBN_SELENDOK: {
        m_iSelIndex = m_pWndCombo->GetCurSel();
        if (m_iSelIndex < 0) {
            return FALSE;
        }
        m_pWndCombo->GetLBText(m_iSelIndex, m_strEdit);
        if (Live(m_pWndEdit)) {
            m_pWndEdit->SetWindowText(m_strEdit);
        }
        const int index = m_iSelIndex;
        // FALSE stops the other buttons from announcing the selection in turn, which would bounce
        // it back and forth.
        ForOthers(*this,
                  [index](CRXKMToolbarComboBoxButton& other) { other.SelectItem(index, FALSE); });
        if (Live(m_pWndEdit)) {
            m_pWndEdit->SetFocus();
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

int CRXKMToolbarComboBoxButton::AddItem(LPCWSTR lpszItem, DWORD_PTR dwData) {
    m_lstItems.AddTail(lpszItem);
    m_lstItemData.AddTail(dwData);
    if (HasLiveCombo()) {
        const int index = m_pWndCombo->AddString(lpszItem);
        m_pWndCombo->SetItemData(index, dwData);
    }
    OnAddItem();
    return GetCount() - 1;
}

void CRXKMToolbarComboBoxButton::RemoveAllItems() {
    m_lstItems.RemoveAll();
    m_lstItemData.RemoveAll();
    OnClearData();
    if (HasLiveCombo()) {
        m_pWndCombo->ResetContent();
    }
    m_iSelIndex = -1;
    m_strEdit.Empty();
}

CString CRXKMToolbarComboBoxButton::GetItem(int iIndex) const {
    const POSITION pos = iIndex >= 0 ? m_lstItems.FindIndex(iIndex) : nullptr;
    return pos != nullptr ? m_lstItems.GetAt(pos) : CString();
}

DWORD_PTR CRXKMToolbarComboBoxButton::GetItemData(int iIndex) const {
    const POSITION pos = iIndex >= 0 ? m_lstItemData.FindIndex(iIndex) : nullptr;
    return pos != nullptr ? m_lstItemData.GetAt(pos) : 0;
}

// Without a live combo just the index is kept, and OnChangeParentWnd derives the text from it
// later. Reselecting the combo's current item does not notify.
BOOL CRXKMToolbarComboBoxButton::SelectItem(int iIndex, BOOL bNotify) {
    if (iIndex < 0 || iIndex >= GetCount()) {
        return FALSE;
    }
    m_iSelIndex = iIndex;
    if (!HasLiveCombo()) {
        return TRUE;
    }
    m_strEdit = GetItem(iIndex);
    if (Live(m_pWndEdit)) {
        CString shown;
        m_pWndEdit->GetWindowText(shown);
        // Writing equal text again would move the caret, so it is avoided.
        if (shown != m_strEdit) {
            m_pWndEdit->SetWindowText(m_strEdit);
        }
    }
    if (m_pWndCombo->GetCurSel() == iIndex) {
        return TRUE;
    }
    if (m_pWndCombo->SetCurSel(iIndex) == CB_ERR) {
        return FALSE;
    }
    if (bNotify) {
        // NotifyCommand reads the selection back from the combo, so SetCurSel has to come first.
        NotifyCommand(CBN_SELENDOK);
    }
    return TRUE;
}

void CRXKMToolbarComboBoxButton::SyncWithSameCommand() {
    CObList buttons;
    CRXKMToolBar::GetCommandButtons(m_nID, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        auto* other = dynamic_cast<CRXKMToolbarComboBoxButton*>(buttons.GetNext(pos));
        if (other != nullptr && other != this) {
            // The first other button decides. If it has no selection, -1 is rejected and this
            // button keeps its own.
            SelectItem(other->GetCurSel(), FALSE);
            return;
        }
    }
}

HBRUSH CRXKMToolbarComboBoxButton::OnCtlColor(CDC* pDC, UINT /*nCtlColor*/) {
    pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    pDC->SetBkColor(::GetSysColor(COLOR_WINDOW));
    return ::GetSysColorBrush(COLOR_WINDOW);
}

void CRXKMToolbarComboBoxButton::OnShow(BOOL bShow) {
    if (bShow) {
        if (Live(m_pWndEdit)) {
            m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
        }
        if (HasLiveCombo()) {
            // A flat combo is painted by Draw, so its window stays hidden even while the button is
            // shown.
            m_pWndCombo->ShowWindow(m_bFlat ? SW_HIDE : SW_SHOWNOACTIVATE);
        }
        AdjustRect();
        return;
    }
    if (Live(m_pWndEdit)) {
        m_pWndEdit->ShowWindow(SW_HIDE);
    }
    if (HasLiveCombo()) {
        m_pWndCombo->ShowWindow(SW_HIDE);
    }
}

void CRXKMToolbarComboBoxButton::SetStyle(UINT nStyle) {
    CRXKMToolbarButton::SetStyle(nStyle);
    // Customise mode ignores the disabled bit and asks IsEditable() instead.
    const BOOL enable =
        CRXKMToolBar::IsCustomizeMode() ? IsEditable() : (nStyle & TBBS_DISABLED) == 0;
    EnableControl(enable);
    InvalidateCombo();
}

BOOL CRXKMToolbarComboBoxButton::HasFocus() const {
    if (!HasLiveCombo()) {
        return FALSE;
    }
    // An open list counts as focus, even when the focus is in neither control.
    return m_pWndCombo->GetDroppedState() || IsOwnerOf(::GetFocus());
}

BOOL CRXKMToolbarComboBoxButton::IsOwnerOf(HWND hwnd) const {
    if (hwnd == nullptr) {
        return FALSE;
    }
    for (const CWnd* wnd :
         {static_cast<const CWnd*>(m_pWndCombo), static_cast<const CWnd*>(m_pWndEdit)}) {
        if (Live(wnd) && (hwnd == wnd->GetSafeHwnd() || ::IsChild(wnd->GetSafeHwnd(), hwnd))) {
            return TRUE;
        }
    }
    return FALSE;
}

void CRXKMToolbarComboBoxButton::EnableControl(BOOL bEnable) {
    if (HasLiveCombo()) {
        m_pWndCombo->EnableWindow(bEnable);
    }
    if (Live(m_pWndEdit)) {
        m_pWndEdit->EnableWindow(bEnable);
    }
}

// Once OnShow has hidden a flat combo, the edit alone decides, so a flat drop-down list reports
// FALSE.
BOOL CRXKMToolbarComboBoxButton::IsControlVisible() const {
    return (HasLiveCombo() && m_pWndCombo->IsWindowVisible()) ||
           (Live(m_pWndEdit) && m_pWndEdit->IsWindowVisible());
}

// The menu text is the part of the command's string after the first newline: "Pick a font\nFont"
// yields "Font". Without a newline or a string the item's text is left empty.
BOOL CRXKMToolbarComboBoxButton::FillMenuItemText(CRXKMToolbarMenuButton& item) {
    item.m_strText.Empty();
    CString text;
    if (text.LoadString(m_nID)) {
        const int newline = text.Find(L'\n');
        if (newline >= 0) {
            item.m_strText = text.Mid(newline + 1);
        }
    }
    return TRUE;
}

void CRXKMToolbarComboBoxButton::Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages,
                                      BOOL bHorz, BOOL bCustomizeMode, BOOL bHighlight,
                                      BOOL bDrawBorder, BOOL bGrayDisabledButtons) {
    if (!HasLiveCombo() || !m_bHorz) {
        CRXKMToolbarButton::Draw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                 bGrayDisabledButtons);
        return;
    }
    const RXKMGlobalData& global = RXKMGetGlobalData();
    const BOOL disabled = (m_nStyle & TBBS_DISABLED) != 0;
    const COLORREF textColour =
        disabled ? global.clrGrayText
                 : (bHighlight ? CRXKMVisualManager::GetInstance()->GetButtonTextColor(
                                     this, CRXKMVisualManager::ButtonsIsHighlighted)
                               : global.clrText);
    if (m_bFlat) {
        CRXKMVisualManager* manager = CRXKMVisualManager::GetInstance();
        const BOOL dropped = m_pWndCombo->GetDroppedState();
        const BOOL hot = bHighlight || m_bIsHotEdit || HasFocus();
        manager->OnDrawComboBorder(pDC, m_rectCombo, disabled, dropped, hot, this);
        CRect inside = m_rectCombo;
        inside.DeflateRect(2, 2);
        if (disabled) {
            pDC->FillSolidRect(inside, global.clrFace);
            pDC->Draw3dRect(inside, global.clrHighlight, global.clrHighlight);
        } else {
            pDC->FillSolidRect(inside, ::GetSysColor(COLOR_WINDOW));
        }
        manager->OnDrawComboDropButton(pDC, m_rectButton, disabled, dropped, hot, this);
        // No edit covers the field of a flat drop-down list, so the current text is painted here,
        // ending at the drop button.
        if (!Live(m_pWndEdit)) {
            CRect rectText = inside;
            rectText.right = m_rectButton.left;
            rectText.DeflateRect(2, 0);
            pDC->SetTextColor(disabled ? global.clrGrayText : ::GetSysColor(COLOR_WINDOWTEXT));
            pDC->SetBkMode(TRANSPARENT);
            pDC->DrawText(m_strEdit, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
    }
    if (m_bTextBelow && !m_strText.IsEmpty()) {
        CRect rectText(rect.left, m_rectCombo.bottom + 1, rect.right, rect.bottom);
        pDC->SetTextColor(textColour);
        pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(m_strText, rectText, kTextBelowFormat);
    }
}

int CRXKMToolbarComboBoxButton::DrawInCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) {
    const int width = CRXKMToolbarButton::DrawInCustomizeList(pDC, rect, bSelected);
    CRect sample = rect;
    sample.left = rect.left + width;
    // At least 20 pixels are kept for the sample: a row from 0 to 100 with a base width of 90
    // leaves 10, so the sample starts at 80 instead.
    if (sample.Width() < 20) {
        sample.left = sample.right - 20;
    }
    sample.DeflateRect(2, 3);
    const RXKMGlobalData& global = RXKMGetGlobalData();
    pDC->FillSolidRect(sample, ::GetSysColor(COLOR_WINDOW));
    pDC->Draw3dRect(sample, global.clrShadow, global.clrHighlight);
    CRect button = sample;
    button.DeflateRect(1, 1);
    button.left = button.right - button.Height();
    CRXKMVisualManager::GetInstance()->OnDrawComboDropButton(pDC, button, FALSE, FALSE, FALSE,
                                                             this);
    return width;
}

void CRXKMToolbarComboBoxButton::SetText(const CString& strText) {
    m_strEdit = strText;
}

void CRXKMToolbarComboBoxButton::SetHighlighted(BOOL bHighlight) {
    if (m_bIsHotEdit == bHighlight) {
        return;
    }
    m_bIsHotEdit = bHighlight;
    InvalidateCombo();
}

void CRXKMToolbarComboBoxButton::InvalidateCombo() {
    if (!HasLiveCombo() || m_pWndCombo->GetParent() == nullptr) {
        return;
    }
    // One extra pixel on each side covers the border. The parent is invalidated because the button
    // is drawn there.
    CRect rect = m_rectCombo;
    rect.InflateRect(1, 1);
    m_pWndCombo->GetParent()->InvalidateRect(rect);
}
