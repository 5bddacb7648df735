/*
 * Gives each list item a check value, an enabled flag and the program's data by storing a pointer
 * to a heap record as the list box's own item data. A record is made when something is first set
 * on an item; until then the getters answer with defaults. Mouse and space bar input goes through
 * ClickCheck, which changes the record and notifies the parent, and DrawItem paints from the same
 * record. DeleteItem frees it. The base class's item data calls would expose or overwrite the
 * pointer, so code outside the helpers here must use this class's versions.
 */
#include "platform/afx/CheckListBox.h"

#include "platform/afx/Dc.h"
#include "platform/afx/PaintDc.h"

IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

BEGIN_MESSAGE_MAP(CCheckListBox, CListBox)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

struct CCheckListBox::ItemState {
    // 0 is unchecked, 1 checked and 2 the third state, drawn as a greyed check.
    int check = 0;
    BOOL enabled = TRUE;
    DWORD_PTR data = 0;
};

namespace {

// The check box: square, as tall as the frame control draws it.
constexpr int kBoxSize = 13;
constexpr int kBoxMargin = 2;

} // namespace

// Once this body ends, a virtual call would reach only the base class's DeleteItem, and the
// records would not be freed.
CCheckListBox::~CCheckListBox() {
    DestroyWindow();
}

BOOL CCheckListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // Without LBS_HASSTRINGS an owner-drawn list keeps the added string pointer as the item data,
    // where the record has to go.
    if (!(dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || !(dwStyle & LBS_HASSTRINGS))
        return FALSE;
    return CListBox::Create(dwStyle, rect, pParentWnd, nID);
}

// ---- Per-item state

CCheckListBox::ItemState* CCheckListBox::StateOf(int nIndex) const {
    // The base version is called on purpose: this class's GetItemData returns the program's value,
    // not the record. Null means either no such item or no record yet.
    const DWORD_PTR raw = CListBox::GetItemData(nIndex);
    if (raw == static_cast<DWORD_PTR>(LB_ERR))
        return nullptr;
    return reinterpret_cast<ItemState*>(raw);
}

CCheckListBox::ItemState* CCheckListBox::MakeState(int nIndex) {
    // The range is checked before allocating, since a record for an index that does not exist
    // could not be stored and would leak.
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    if (ItemState* state = StateOf(nIndex))
        return state;
    auto* state = new ItemState;
    CListBox::SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(state));
    return state;
}

void CCheckListBox::SetCheck(int nIndex, int nCheck) {
    if (ItemState* state = MakeState(nIndex)) {
        state->check = nCheck;
        CRect rect;
        GetItemRect(nIndex, &rect);
        // No erase is needed, as DrawItem fills the row's background itself.
        InvalidateRect(&rect, FALSE);
    }
}

int CCheckListBox::GetCheck(int nIndex) const {
    const ItemState* state = StateOf(nIndex);
    return state ? state->check : 0;
}

void CCheckListBox::Enable(int nIndex, BOOL bEnabled) {
    if (ItemState* state = MakeState(nIndex)) {
        state->enabled = bEnabled;
        CRect rect;
        GetItemRect(nIndex, &rect);
        InvalidateRect(&rect, FALSE);
    }
}

BOOL CCheckListBox::IsEnabled(int nIndex) const {
    const ItemState* state = StateOf(nIndex);
    return state ? state->enabled : TRUE;
}

DWORD_PTR CCheckListBox::GetItemData(int nIndex) const {
    // StateOf gives null both for a bad index and for an item without a record, so the range check
    // is what tells LB_ERR from the default 0.
    if (nIndex < 0 || nIndex >= GetCount())
        return static_cast<DWORD_PTR>(LB_ERR);
    const ItemState* state = StateOf(nIndex);
    return state ? state->data : 0;
}

int CCheckListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    ItemState* state = MakeState(nIndex);
    if (!state)
        return LB_ERR;
    state->data = dwItemData;
    return 0;
}

void CCheckListBox::DeleteItem(DELETEITEMSTRUCT* lpDeleteItemStruct) {
    auto* state = reinterpret_cast<ItemState*>(lpDeleteItemStruct->itemData);
    // The program's own data goes to the program's DeleteItem, if any.
    lpDeleteItemStruct->itemData = state ? state->data : 0;
    // Freed only after the program's value was copied out of it.
    delete state;
    CListBox::DeleteItem(lpDeleteItemStruct);
}

// ---- Drawing

CRect CCheckListBox::OnGetCheckPosition(CRect rectItem, CRect rectCheckBox) {
    // Left, centred vertically.
    const int top = rectItem.top + (rectItem.Height() - rectCheckBox.Height()) / 2;
    // A row 20 high with its top at 40 and its left at 0 gets top 40 + (20 - 13) / 2 = 43, so the
    // box spans (2, 43) to (15, 56).
    return CRect(rectItem.left + kBoxMargin, top, rectItem.left + kBoxMargin + rectCheckBox.Width(),
                 top + rectCheckBox.Height());
}

void CCheckListBox::MeasureItem(MEASUREITEMSTRUCT* lpMeasureItemStruct) {
    CClientDC dc(this);
    CFont* font = GetFont();
    // A new DC starts with the system font, so the list's own font is selected before measuring. A
    // text height of 12 gives a row of 13 + 2 = 15, a height of 20 gives 20.
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(&metrics);
    if (old)
        dc.SelectObject(old);
    lpMeasureItemStruct->itemHeight =
        static_cast<UINT>(std::max<int>(metrics.tmHeight, kBoxSize + kBoxMargin));
}

void CCheckListBox::DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) {
    // The item id is -1 when an empty list is asked to draw its focus.
    if (static_cast<int>(lpDrawItemStruct->itemID) < 0)
        return;
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    const int index = static_cast<int>(lpDrawItemStruct->itemID);
    const CRect item(lpDrawItemStruct->rcItem);
    const BOOL enabled = IsEnabled(index) && IsWindowEnabled();
    const bool selected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;

    CRect box = OnGetCheckPosition(item, CRect(0, 0, kBoxSize, kBoxSize));
    // The strip around the box keeps the window colour even for a selected item; only the text
    // part is highlighted.
    dc->FillSolidRect(CRect(item.left, item.top, box.right + kBoxMargin, item.bottom),
                      ::GetSysColor(COLOR_WINDOW));
    const int check = GetCheck(index);
    UINT state = DFCS_BUTTONCHECK;
    if (check == 1)
        state |= DFCS_CHECKED;
    else if (check == 2)
        state |= DFCS_CHECKED | DFCS_INACTIVE;
    if (!enabled)
        state |= DFCS_INACTIVE;
    dc->DrawFrameControl(&box, DFC_BUTTON, state);

    CRect text(box.right + kBoxMargin, item.top, item.right, item.bottom);
    dc->FillSolidRect(&text, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    dc->SetBkMode(TRANSPARENT);
    // Grey wins over the highlight text colour, so a disabled item still looks disabled when
    // selected.
    dc->SetTextColor(::GetSysColor(!enabled   ? COLOR_GRAYTEXT
                                   : selected ? COLOR_HIGHLIGHTTEXT
                                              : COLOR_WINDOWTEXT));
    CString label;
    GetText(index, label);
    CFont* font = GetFont();
    CFont* old = font ? dc->SelectObject(font) : nullptr;
    text.left += kBoxMargin;
    dc->DrawText(label, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (old)
        dc->SelectObject(old);
    // The focus rectangle is XORed onto the screen, so it comes after the fills and the text.
    if (lpDrawItemStruct->itemState & ODS_FOCUS)
        dc->DrawFocusRect(CRect(box.right + kBoxMargin, item.top, item.right, item.bottom));
}

// ---- Changing checks with the mouse and keyboard

int CCheckListBox::CheckBoxAt(CPoint point) const {
    BOOL outside = TRUE;
    const int index = static_cast<int>(ItemFromPoint(point, outside));
    if (outside || index < 0 || index >= GetCount())
        return -1;
    CRect item;
    GetItemRect(index, &item);
    // The cast is needed only because the overridable position method is not const. With the
    // item's left at 0 the box ends at 15, so any x below 17 hits it.
    const CRect box =
        const_cast<CCheckListBox*>(this)->OnGetCheckPosition(item, CRect(0, 0, kBoxSize, kBoxSize));
    // The whole strip left of the text counts as the box.
    return point.x < box.right + kBoxMargin ? index : -1;
}

void CCheckListBox::ClickCheck(int nIndex) {
    if (!IsEnabled(nIndex))
        return;
    // The two-state style turns 1 into 0 and anything else into 1; the three-state style goes 0,
    // 1, 2, 0. With the other styles the check stays as it is and only the parent is told.
    if (m_nStyle == BS_AUTOCHECKBOX)
        SetCheck(nIndex, GetCheck(nIndex) == 1 ? 0 : 1);
    else if (m_nStyle == BS_AUTO3STATE)
        SetCheck(nIndex, (GetCheck(nIndex) + 1) % 3);
    // Sent after the change, so the parent's handler reads the new check with GetCheck.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE),
                            reinterpret_cast<LPARAM>(m_hWnd));
}

void CCheckListBox::OnLButtonDown(UINT, CPoint point) {
    // The hit is worked out before the default handling, which can scroll the list and move the
    // rows under the point.
    const int index = CheckBoxAt(point);
    Default();
    if (index >= 0)
        ClickCheck(index);
}

// The second press of a quick pair arrives as a double click, so it is handled like a press and
// both clicks count.
void CCheckListBox::OnLButtonDblClk(UINT, CPoint point) {
    const int index = CheckBoxAt(point);
    Default();
    if (index >= 0)
        ClickCheck(index);
}

void CCheckListBox::OnKeyDown(UINT nChar, UINT, UINT) {
    if (nChar != VK_SPACE) {
        Default();
        return;
    }
    // Every selected item of a multiple-selection list, else the item with the caret.
    const int count = GetCount();
    if (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) {
        for (int i = 0; i < count; ++i) {
            // Above 0 means selected; the error value LB_ERR is negative and is skipped too.
            if (GetSel(i) > 0)
                ClickCheck(i);
        }
    } else if (const int caret = GetCaretIndex(); caret >= 0 && caret < count) {
        ClickCheck(caret);
    }
}
