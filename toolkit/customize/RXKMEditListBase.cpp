/*
 * Draws a caption row above a list and turns its button clicks and shortcut keys into list
 * operations. Clicks arrive in OnCommand and keys in OnKey; both end in OnClickButton, which works
 * on the selected item through the virtual item methods. Init creates the list window, and
 * AdjustLayout places caption, buttons and list again when a button is added or the size or font
 * changes. Creating an item spans two calls: CreateNewItem sets m_bNewItem and opens the edit, and
 * OnEndEditLabel reads the flag to tell a new item from a rename.
 */
#include "toolkit/customize/RXKMEditListBase.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/PaintDc.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMKeyHelper.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/customize/RXKMButton.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CRXKMEditListBase, CStatic)

BEGIN_MESSAGE_MAP(CRXKMEditListBase, CStatic)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_SETFOCUS()
ON_WM_ENABLE()
ON_MESSAGE(WM_SETFONT, &CRXKMEditListBase::OnSetFont)
END_MESSAGE_MAP()

namespace {

// The list view is child 1; the caption buttons follow it.
constexpr UINT kFirstButtonId = 2;
// The caption's text keeps this far from the row's ends.
constexpr int kTextMargin = 5;

struct StandardButton {
    UINT flag;
    UINT tooltip;
    UINT bitmap;
    WORD key;
    BYTE modifiers;
    int command;
};

// The row order is the order on the caption, left to right. FALT on Up and Down leaves the bare
// arrow keys to the list.
constexpr StandardButton kStandardButtons[] = {
    {CRXKMEditListBase::BGCTRL_STD_NEW, IDS_RXKBARRES_NEW_ITEM, IDB_RXKBARRES_NEW, VK_INSERT, 0,
     CRXKMEditListBase::CMD_NEW},
    {CRXKMEditListBase::BGCTRL_STD_DELETE, IDS_RXKBARRES_DELETE_ITEM, IDB_RXKBARRES_DELETE,
     VK_DELETE, 0, CRXKMEditListBase::CMD_DELETE},
    {CRXKMEditListBase::BGCTRL_STD_UP, IDS_RXKBARRES_MOVE_UP, IDB_RXKBARRES_UP, VK_UP, FALT,
     CRXKMEditListBase::CMD_UP},
    {CRXKMEditListBase::BGCTRL_STD_DOWN, IDS_RXKBARRES_MOVE_DOWN, IDB_RXKBARRES_DOWN, VK_DOWN, FALT,
     CRXKMEditListBase::CMD_DOWN},
};

// The modifiers sit above the 16 bits of the key, so one comparison checks both: VK_UP (0x26) with
// FALT (0x10) packs to 0x00100026.
DWORD PackKey(WORD wKey, BYTE fFlags) {
    return static_cast<DWORD>(wKey) | (static_cast<DWORD>(fFlags) << 16);
}

} // namespace

CRXKMEditListBase::CRXKMEditListBase() = default;

CRXKMEditListBase::~CRXKMEditListBase() = default;

CRXKMButton* CRXKMEditListBase::GetButton(int iIndex) const {
    if (iIndex < 0 || iIndex >= GetButtonsCount()) {
        return nullptr;
    }
    return m_lstButtons[static_cast<std::size_t>(iIndex)].get();
}

int CRXKMEditListBase::GetButtonID(int iIndex) const {
    const auto found = m_mapButtonIDs.find(iIndex);
    return found == m_mapButtonIDs.end() ? 0 : found->second;
}

BOOL CRXKMEditListBase::SetStandardButtons(UINT uiBtns) {
    if (GetSafeHwnd() == nullptr) {
        return FALSE;
    }
    for (const StandardButton& standard : kStandardButtons) {
        if ((uiBtns & standard.flag) == 0) {
            continue;
        }
        CString tooltip;
        tooltip.LoadString(standard.tooltip);
        // A failure stops here, but the buttons added before it stay, with their flags recorded.
        if (!AddButton(standard.bitmap, tooltip, standard.key, standard.modifiers,
                       standard.command)) {
            return FALSE;
        }
        m_uiStandardBtns |= standard.flag;
    }
    return TRUE;
}

BOOL CRXKMEditListBase::AddButton(UINT uiImageId, LPCWSTR lpszTooltip, WORD wKeyAccelerator,
                                  BYTE fVirt, int iButtonID) {
    if (GetSafeHwnd() == nullptr) {
        return FALSE;
    }
    auto button = std::make_unique<CRXKMButton>();
    // Ids run on from the button count, so OnCommand gets the index back by subtracting
    // kFirstButtonId: the third button has id 4 and index 2.
    const UINT id = kFirstButtonId + static_cast<UINT>(m_lstButtons.size());
    if (!button->Create(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 0, 0), this, id)) {
        return FALSE;
    }
    button->m_nFlatStyle = CRXKMButton::BUTTONSTYLE_FLAT;
    button->m_bDrawFocus = false;
    button->SetImage(uiImageId);
    button->SizeToContent();

    CString tooltip = lpszTooltip != nullptr ? lpszTooltip : L"";
    if (wKeyAccelerator != 0) {
        // FVIRTKEY goes only into this temporary entry for the tooltip; the stored key keeps fVirt
        // as passed, because OnKey compares bare modifier bits.
        ACCEL accel{static_cast<BYTE>(fVirt | FVIRTKEY), wKeyAccelerator, 0};
        CString key;
        CRXKMKeyHelper(&accel).Format(key);
        tooltip += L" (" + key + L")";
    }
    button->SetTooltip(tooltip);
    // The first button's size becomes the cell size of the whole row.
    if (m_lstButtons.empty()) {
        CRect rect;
        button->GetWindowRect(rect);
        m_sizeButton = rect.Size();
    }

    // The map, the key list and the button list share one index and must grow together. A button
    // without a key still gets a 0 entry, which FindButtonByKey skips.
    m_mapButtonIDs[static_cast<int>(m_lstButtons.size())] = iButtonID;
    m_lstKeyAccell.push_back(wKeyAccelerator == 0 ? 0 : PackKey(wKeyAccelerator, fVirt));
    m_lstButtons.push_back(std::move(button));
    AdjustLayout();
    return TRUE;
}

// ---- Set-up and layout

BOOL CRXKMEditListBase::Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                               UINT nID) {
    m_bCreating = TRUE;
    const BOOL created = CStatic::Create(lpszText, dwStyle, rect, pParentWnd, nID);
    m_bCreating = FALSE;
    if (created) {
        Init();
    }
    return created;
}

void CRXKMEditListBase::PreSubclassWindow() {
    CStatic::PreSubclassWindow();
    // A control being created has no size and no parent font yet: Create sets it up after.
    if (!m_bCreating) {
        Init();
    }
}

// Create and PreSubclassWindow both lead here, and only the first call does anything. The list
// must exist before it is given the font, and AdjustLayout comes last because it measures that
// font and places the list.
void CRXKMEditListBase::Init() {
    if (m_bInitialized) {
        return;
    }
    m_bInitialized = TRUE;
    ModifyStyle(0, WS_CLIPCHILDREN | WS_TABSTOP);
    CreateList();
    if (CFont* font = GetParent() != nullptr ? GetParent()->GetFont() : nullptr) {
        LOGFONTW logfont{};
        if (font->GetLogFont(&logfont)) {
            m_font.CreateFontIndirect(&logfont);
        }
    }
    if (CWnd* list = GetListWindow(); list != nullptr && m_font.GetSafeHandle() != nullptr) {
        list->SetFont(&m_font);
    }
    AdjustLayout();
}

CFont* CRXKMEditListBase::ActiveFont() {
    if (m_font.GetSafeHandle() != nullptr) {
        return &m_font;
    }
    return GetParent() != nullptr ? GetParent()->GetFont() : nullptr;
}

void CRXKMEditListBase::AdjustLayout() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    CRect rectClient;
    GetClientRect(rectClient);

    int textHeight = 0;
    {
        CClientDC dc(this);
        CFont* old = nullptr;
        if (CFont* font = ActiveFont()) {
            old = dc.SelectObject(font);
        }
        TEXTMETRICW tm{};
        dc.GetTextMetrics(&tm);
        textHeight = tm.tmHeight;
        if (old != nullptr) {
            dc.SelectObject(old);
        }
    }

    m_rectCaption = rectClient;
    // The caption is four thirds of the text height unless the buttons are taller: text 15 high
    // gives 20, but a button 22 high makes it 22.
    m_rectCaption.bottom = m_rectCaption.top + std::max<int>(m_sizeButton.cy, textHeight * 4 / 3);

    // The last-added button sits rightmost.
    int x = m_rectCaption.right - 1 - m_sizeButton.cx * GetButtonsCount();
    // With a right edge of 200 and three buttons 20 wide, they start at 139, 159 and 179 and end
    // at 199, clear of the caption's border.
    for (const auto& button : m_lstButtons) {
        button->SetWindowPos(nullptr, x, m_rectCaption.top + 1, m_sizeButton.cx,
                             m_rectCaption.Height() - 2, SWP_NOZORDER | SWP_NOACTIVATE);
        // The tip covers the whole button at its new size.
        if (button->GetToolTipCtrl().GetSafeHwnd() != nullptr) {
            CRect client;
            button->GetClientRect(client);
            button->GetToolTipCtrl().SetToolRect(button.get(), 1, client);
        }
        x += m_sizeButton.cx;
    }

    if (CWnd* list = GetListWindow(); list != nullptr && list->GetSafeHwnd() != nullptr) {
        list->SetWindowPos(nullptr, rectClient.left, m_rectCaption.bottom, rectClient.Width(),
                           std::max<int>(0, rectClient.bottom - m_rectCaption.bottom),
                           SWP_NOZORDER | SWP_NOACTIVATE);
        AdjustColumnWidth();
    }
    Invalidate();
}

void CRXKMEditListBase::OnSize(UINT nType, int cx, int cy) {
    CStatic::OnSize(nType, cx, cy);
    AdjustLayout();
}

LRESULT CRXKMEditListBase::OnSetFont(WPARAM wParam, LPARAM lParam) {
    // The old font goes first, as m_font holds one handle. With a null wParam it stays empty and
    // ActiveFont falls back to the parent's font.
    m_font.DeleteObject();
    LOGFONTW logfont{};
    if (wParam != 0 &&
        ::GetObjectW(reinterpret_cast<HGDIOBJ>(wParam), sizeof(logfont), &logfont) != 0) {
        m_font.CreateFontIndirect(&logfont);
    }
    if (CWnd* list = GetListWindow(); list != nullptr && list->GetSafeHwnd() != nullptr) {
        list->SetFont(ActiveFont(), FALSE);
    }
    if (LOWORD(lParam) != 0) {
        Invalidate();
    }
    AdjustLayout();
    return 0;
}

// ---- Painting

BOOL CRXKMEditListBase::OnEraseBkgnd(CDC* /*pDC*/) {
    // Nothing is erased, which avoids flicker: OnPaint fills the caption and the list window
    // covers the rest.
    return TRUE;
}

void CRXKMEditListBase::OnPaint() {
    CPaintDC dc(this);
    const RXKMGlobalData& global = RXKMGetGlobalData();
    CRect rect = m_rectCaption;
    dc.FillSolidRect(rect, global.clrFace);
    dc.Draw3dRect(rect, global.clrShadow, global.clrHighlight);

    CString text;
    GetWindowText(text);
    CFont* old = nullptr;
    if (CFont* font = ActiveFont()) {
        old = dc.SelectObject(font);
    }
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(IsWindowEnabled() ? global.clrText : global.clrGrayText);
    CRect rectText = rect;
    rectText.DeflateRect(kTextMargin, 0);
    // The text stops short of the buttons: a caption from 0 to 200 with four buttons 20 wide gives
    // 200 - 80 - 5 = 115. In a narrow control the right edge is held at the left one, so the
    // rectangle never turns inside out.
    rectText.right = std::max<LONG>(rectText.left,
                                    rect.right - m_sizeButton.cx * GetButtonsCount() - kTextMargin);
    dc.DrawText(text, rectText, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
    if (old != nullptr) {
        dc.SelectObject(old);
    }
}

// ---- Focus and enabling

void CRXKMEditListBase::OnSetFocus(CWnd* pOldWnd) {
    CStatic::OnSetFocus(pOldWnd);
    if (CWnd* list = GetListWindow(); list != nullptr && list->GetSafeHwnd() != nullptr) {
        list->SetFocus();
    }
}

void CRXKMEditListBase::OnEnable(BOOL bEnable) {
    CStatic::OnEnable(bEnable);
    EnableButtons(bEnable);
    if (CWnd* list = GetListWindow(); list != nullptr && list->GetSafeHwnd() != nullptr) {
        list->EnableWindow(bEnable);
    }
    // The caption's text colour depends on the enabled state, so it has to be painted again.
    RedrawWindow();
}

void CRXKMEditListBase::EnableButtons(BOOL bEnable) {
    for (const auto& button : m_lstButtons) {
        button->EnableWindow(bEnable);
    }
}

// ---- Commands

BOOL CRXKMEditListBase::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const int index = static_cast<int>(id) - static_cast<int>(kFirstButtonId);
    if (HIWORD(wParam) == BN_CLICKED && index >= 0 && index < GetButtonsCount()) {
        // The focus goes back from the button to the list before the command runs, so that the
        // next keys reach the list.
        if (CWnd* list = GetListWindow(); list != nullptr && list->GetSafeHwnd() != nullptr) {
            list->SetFocus();
        }
        OnClickButton(index);
        return TRUE;
    }
    return CStatic::OnCommand(wParam, lParam);
}

void CRXKMEditListBase::OnClickButton(int iButton) {
    // With no standard buttons added, a click does nothing here; a derived class overrides this
    // for buttons of its own.
    if (!HasStandardButtons()) {
        return;
    }
    const int selected = GetSelItem();
    switch (GetButtonID(iButton)) {
    case CMD_NEW:
        CreateNewItem();
        return;
    case CMD_DELETE:
        // Only the Delete command asks OnBeforeRemoveItem; a move or a dropped new item removes
        // its row without asking.
        if (selected >= 0 && OnBeforeRemoveItem(selected)) {
            RemoveItem(selected);
        }
        return;
    case CMD_UP:
    case CMD_DOWN: {
        const bool up = GetButtonID(iButton) == CMD_UP;
        if (selected < 0 || (up && selected == 0) || (!up && selected == GetCount() - 1)) {
            return;
        }
        CWnd* list = GetListWindow();
        list->SetRedraw(FALSE);
        // A move is a removal and an insertion, so text and data are read before the row goes.
        // RemoveItem may select a neighbour in between, so OnSelectionChanged can run before the
        // move hook.
        const CString text = GetItemText(selected);
        const DWORD_PTR data = GetItemData(selected);
        RemoveItem(selected);
        // The target counts in a list already one shorter: moving item 1 of five down inserts it
        // at 2 among the remaining four, just after the old item 2.
        const int target = up ? selected - 1 : selected + 1;
        AddItem(text, data, target);
        SelectItem(target);
        list->SetRedraw(TRUE);
        list->Invalidate();
        if (up) {
            OnAfterMoveItemUp(target);
        } else {
            OnAfterMoveItemDown(target);
        }
        return;
    }
    default:
        return;
    }
}

// The result is the button's index, which OnKey passes to GetButton and OnClickButton. The
// modifiers must match exactly, so an extra Shift finds nothing.
int CRXKMEditListBase::FindButtonByKey(WORD wKey, BYTE fFlags) const {
    const DWORD wanted = PackKey(wKey, fFlags);
    for (std::size_t i = 0; i < m_lstKeyAccell.size(); ++i) {
        if (m_lstKeyAccell[i] != 0 && m_lstKeyAccell[i] == wanted) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

BOOL CRXKMEditListBase::OnKey(WORD wKey, BYTE fFlags) {
    if (const int button = FindButtonByKey(wKey, fFlags); button >= 0) {
        // The key of a disabled button is still used up, so the list does not act on it instead.
        if (GetButton(button)->IsWindowEnabled()) {
            OnClickButton(button);
        }
        return TRUE;
    }
    if ((wKey == VK_SPACE || wKey == VK_F2) && fFlags == 0) {
        if (const int selected = GetSelItem(); selected >= 0) {
            EditItem(selected);
        }
        return TRUE;
    }
    return FALSE;
}

BOOL CRXKMEditListBase::CreateNewItem() {
    const int index = AddItem(L"");
    if (index < 0) {
        return FALSE;
    }
    // Set before the edit opens, because EditItem returns while the user is still typing and
    // OnEndEditLabel needs the flag later.
    m_bNewItem = TRUE;
    if (!EditItem(index)) {
        m_bNewItem = FALSE;
        // Without an edit the user could never name the row, so it is taken out again.
        RemoveItem(index);
        return FALSE;
    }
    return TRUE;
}

void CRXKMEditListBase::OnEndEditLabel(LPCWSTR lpszLabel) {
    // The flag is copied and cleared before any hook runs, so a hook that starts another new item
    // sets it afresh.
    const BOOL bNewItem = m_bNewItem;
    m_bNewItem = FALSE;
    // The edited item is taken to be the selected one, which holds as long as EditItem selects the
    // item it opens.
    const int item = GetSelItem();
    if (item < 0) {
        return;
    }
    if (lpszLabel != nullptr && *lpszLabel != L'\0') {
        SetItemText(item, lpszLabel);
        if (bNewItem) {
            OnAfterAddItem(item);
        } else {
            OnAfterRenameItem(item);
        }
    } else if (bNewItem) {
        // A new item left without text disappears; a rename that is cancelled or emptied keeps the
        // old text and calls no hook.
        RemoveItem(item);
    }
}
