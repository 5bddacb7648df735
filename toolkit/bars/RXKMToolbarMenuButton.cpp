/*
 * Implements a toolbar button that owns a tree of sub-items and shows it as a popup menu. The tree
 * is filled from a menu handle, an archive or another button, and CreateMenu turns it back into a
 * menu handle when OpenPopupMenu needs one. OnClick decides between opening, closing, delaying and
 * leaving the click alone, and OnCancelMode closes the popup and repaints. m_pPopupMenu is the
 * shared open state: clicks test it and drawing shows the button as dropped while it is set.
 * OnChangeParentWnd must run before measuring and drawing, since it chooses between a menu row and
 * a toolbar button.
 */
#include "toolkit/bars/RXKMToolbarMenuButton.h"

#include "toolkit/bars/RXKMMenuImages.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMToolBar.h"

#include "platform/afx/Dc.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuTypes.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMenuText.h"
#include "toolkit/bars/RXKMPopupMenuBar.h"
#include "toolkit/bars/RXKMTearOffId.h"
#include "toolkit/bars/RXKMTearOffManager.h"
#include "toolkit/bars/RXKMToolBarImages.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/bars/RXKMWorkspace.h"

IMPLEMENT_SERIAL(CRXKMToolbarMenuButton, CRXKMToolbarButton, VERSIONABLE_SCHEMA | 1)

namespace {

// Style bit of an item that starts a new column of its menu.
constexpr UINT kMenuBreakStyle = 0x20000000;
// Menu flag of a sub-menu that tears off.
constexpr UINT kTearOffFlag = 0x20;

} // namespace

CRXKMToolbarMenuButton::CRXKMToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCWSTR lpszText,
                                               BOOL bUserButton)
    : CRXKMToolbarButton(uiID, iImage, lpszText, bUserButton) {
    // The menu is read into button objects and is neither kept nor destroyed, so the caller still
    // owns the handle.
    CreateFromMenu(hMenu);
}

CRXKMToolbarMenuButton::~CRXKMToolbarMenuButton() {
    if (m_pPopupMenu != nullptr) {
        // The open menu no longer points back at a button that is gone.
        m_pPopupMenu->m_pParentBtn = nullptr;
        m_pPopupMenu = nullptr;
    }
    RemoveAllSubItems();
    // Gives back the id that SetTearOffId marked as used; 0 means the button has none.
    if (m_uiTearOffBarID != 0 && g_pTearOffMenuManager != nullptr) {
        g_pTearOffMenuManager->SetInUse(m_uiTearOffBarID, FALSE);
    }
}

// The list owns its items. Deleting one runs its destructor, which empties its own list, so the
// whole tree below goes too.
void CRXKMToolbarMenuButton::RemoveAllSubItems() {
    while (!m_listCommands.IsEmpty()) {
        delete m_listCommands.RemoveHead();
    }
}

void CRXKMToolbarMenuButton::SetTearOffId(UINT uiBarID) {
    // Setting the same id again must not pass through the release below.
    if (m_uiTearOffBarID == uiBarID) {
        return;
    }
    if (g_pTearOffMenuManager != nullptr) {
        if (m_uiTearOffBarID != 0) {
            g_pTearOffMenuManager->SetInUse(m_uiTearOffBarID, FALSE);
        }
        if (uiBarID != 0) {
            g_pTearOffMenuManager->SetInUse(uiBarID, TRUE);
        }
    }
    // The id is recorded even without a manager, so it can still be saved and copied.
    m_uiTearOffBarID = uiBarID;
}

// The record is the base button, the tear-off id, the item count and then the items; loading must
// read them in this same order.
void CRXKMToolbarMenuButton::Serialize(CArchive& ar) {
    CRXKMToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        // Loading always reads the id, so it is written unless the layout is older than the
        // id itself; without a workspace the version is unknown and counts as current.
        const CRXKMWorkspace* workspace = RXKMGetWorkspace();
        const int major = workspace != nullptr ? workspace->GetDataVersionMajor() : -1;
        const int minor = workspace != nullptr ? workspace->GetDataVersionMinor() : -1;
        // For example, versions 4.71 and 5.0 write the id, while 4.70 leaves it out.
        if ((major == -1 && minor == -1) || major > 4 || (major == 4 && minor >= 71)) {
            ar << m_uiTearOffBarID;
        }
        ar.WriteCount(m_listCommands.GetCount());
        for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr;) {
            ar.WriteObject(m_listCommands.GetNext(pos));
        }
        return;
    }
    // Loading replaces the present items instead of adding to them.
    RemoveAllSubItems();
    UINT tearOff = 0;
    ar >> tearOff;
    // Goes through the setter so that the manager learns of the loaded id and the former one is
    // released.
    SetTearOffId(tearOff);
    const DWORD_PTR count = ar.ReadCount();
    for (DWORD_PTR i = 0; i < count; ++i) {
        // Each item is the menu's own: one listed twice, or the menu itself, is damage.
        m_listCommands.AddTail(ReadOwned(ar, RUNTIME_CLASS(CRXKMToolbarMenuButton)));
    }
}

// Makes a deep copy, so the two buttons share no sub-items. The source must be a different button,
// because this list is emptied before the source list is read. The open popup is not copied.
void CRXKMToolbarMenuButton::CopyFrom(const CRXKMToolbarButton& s) {
    CRXKMToolbarButton::CopyFrom(s);
    const auto* src = dynamic_cast<const CRXKMToolbarMenuButton*>(&s);
    // A source that is not a menu button gives its base fields only, and the sub-items here stay.
    if (src == nullptr) {
        return;
    }
    m_bDefault = src->m_bDefault;
    m_bMenuOnly = src->m_bMenuOnly;
    m_bIsRadio = src->m_bIsRadio;
    m_pWndMessage = src->m_pWndMessage;
    SetTearOffId(src->m_uiTearOffBarID);
    RemoveAllSubItems();
    for (POSITION pos = src->m_listCommands.GetHeadPosition(); pos != nullptr;) {
        const auto* item =
            static_cast<const CRXKMToolbarMenuButton*>(src->m_listCommands.GetNext(pos));
        // Creating from the runtime class keeps the item's actual class; CopyFrom then copies its
        // own sub-items in turn.
        auto* copy = static_cast<CRXKMToolbarMenuButton*>(item->GetRuntimeClass()->CreateObject());
        copy->CopyFrom(*item);
        m_listCommands.AddTail(copy);
    }
}

// Two buttons match when their ids are equal and their direct sub-items have the same ids in the
// same order. Deeper levels, texts and images are not compared.
BOOL CRXKMToolbarMenuButton::IsSameCommand(const CRXKMToolbarButton& other) const {
    const auto* menu = dynamic_cast<const CRXKMToolbarMenuButton*>(&other);
    // A button without a list counts as having no items, so it can match a menu button whose list
    // is empty.
    const INT_PTR theirCount = menu != nullptr ? menu->m_listCommands.GetCount() : 0;
    if (other.m_nID != m_nID || theirCount != m_listCommands.GetCount()) {
        return FALSE;
    }
    POSITION mine = m_listCommands.GetHeadPosition();
    POSITION theirs = menu != nullptr ? menu->m_listCommands.GetHeadPosition() : nullptr;
    while (mine != nullptr) {
        const auto* a = static_cast<const CRXKMToolbarButton*>(m_listCommands.GetNext(mine));
        // menu is not null here: null gives a count of 0, which passes the test above only if this
        // list is empty, and then the loop does not run.
        const auto* b =
            static_cast<const CRXKMToolbarButton*>(menu->m_listCommands.GetNext(theirs));
        if (a->m_nID != b->m_nID) {
            return FALSE;
        }
    }
    return TRUE;
}

void CRXKMToolbarMenuButton::ResetImageToDefault() {
    CRXKMToolbarButton::ResetImageToDefault();
    for (POSITION pos = m_listCommands.GetHeadPosition(); pos != nullptr;) {
        static_cast<CRXKMToolbarMenuButton*>(m_listCommands.GetNext(pos))->ResetImageToDefault();
    }
}

// Rebuilds the tree from a menu, calling itself for nested menus. GetMenuItemCount returns -1 on
// failure, so a bad handle leaves an empty list.
void CRXKMToolbarMenuButton::CreateFromMenu(HMENU hMenu) {
    RemoveAllSubItems();
    const int count = ::GetMenuItemCount(hMenu);
    // Asked by position and counting disabled items. With no default the result is -1, which
    // matches no position below.
    const UINT defaultItem = ::GetMenuDefaultItem(hMenu, TRUE, GMDI_USEDISABLED);
    for (int position = 0; position < count; ++position) {
        const UINT id = ::GetMenuItemID(hMenu, position);
        auto* item = new CRXKMToolbarMenuButton;
        item->m_nID = id;
        item->m_strText = RXKMMenuItemText(hMenu, position);
        // GetMenuItemID returns -1 for an item that opens a sub-menu, and that value stays as the
        // item's id; a separator gives 0. The rest of the class tells the kinds apart by these
        // values.
        if (id == static_cast<UINT>(-1)) {
            if (g_pTearOffMenuManager != nullptr) {
                // The tear-off id travels inside the item's text; CreateMenuOf writes it there
                // again for the way back.
                item->SetTearOffId(RXKMExtractTearOffId(item->m_strText));
            }
            item->CreateFromMenu(::GetSubMenu(hMenu, position));
        }
        if (defaultItem == static_cast<UINT>(position)) {
            item->m_bDefault = TRUE;
        }
        // For a sub-menu GetMenuState returns the item count in the high byte and the flags in the
        // low byte. MF_MENUBREAK is 0x40, so the count does not disturb this test.
        if ((::GetMenuState(hMenu, static_cast<UINT>(position), MF_BYPOSITION) & MF_MENUBREAK) !=
            0) {
            item->m_nStyle |= kMenuBreakStyle;
        }
        m_listCommands.AddTail(item);
    }
}

// Returns null for a plain command without sub-items. A button with id 0 or -1, or a menu-only
// one, gets an empty menu instead. The caller owns the handle.
HMENU CRXKMToolbarMenuButton::CreateMenu() const {
    if (m_listCommands.IsEmpty() && m_nID != 0 && m_nID != static_cast<UINT>(-1) && !m_bMenuOnly) {
        return nullptr;
    }
    return CreateMenuOf(m_listCommands);
}

// Builds a popup menu from the list, with nested menus built through CreateMenu. It succeeds as a
// whole or not at all: one failed item destroys what was built and returns null.
HMENU CRXKMToolbarMenuButton::CreateMenuOf(const CObList& items) {
    HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == nullptr) {
        return nullptr;
    }
    int defaultItem = -1;
    int position = 0;
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr; ++position) {
        const auto* item = static_cast<const CRXKMToolbarButton*>(items.GetNext(pos));
        const auto* menuItem = dynamic_cast<const CRXKMToolbarMenuButton*>(item);
        UINT flags = (item->m_nStyle & kMenuBreakStyle) != 0 ? MF_MENUBREAK : 0;
        if (menuItem != nullptr && menuItem->IsTearOffMenu()) {
            flags |= kTearOffFlag;
        }
        BOOL appended = FALSE;
        // Id 0 makes a separator even without the separator style, matching what CreateFromMenu
        // stores for one.
        if (item->m_nID == 0 || (item->m_nStyle & TBBS_SEPARATOR) != 0) {
            appended = ::AppendMenuW(hMenu, flags | MF_SEPARATOR, 0, nullptr);
        } else if (item->m_nID == static_cast<UINT>(-1) && menuItem != nullptr) {
            HMENU subMenu = menuItem->CreateMenu();
            // The tear-off id is put into a copy, so the button's own text stays as it is.
            CString text = item->m_strText;
            if (g_pTearOffMenuManager != nullptr && menuItem->IsTearOffMenu()) {
                RXKMSetTearOffIdText(menuItem->GetTearOffId(), text);
            }
            appended =
                subMenu != nullptr &&
                ::AppendMenuW(hMenu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(subMenu), text);
            // A sub-menu that was not attached must be destroyed by itself. Once attached, it goes
            // with its parent, since DestroyMenu also destroys the sub-menus.
            if (!appended && subMenu != nullptr) {
                ::DestroyMenu(subMenu);
            }
        } else {
            appended = ::AppendMenuW(hMenu, flags | MF_STRING, item->m_nID, item->m_strText);
        }
        if (!appended) {
            ::DestroyMenu(hMenu);
            return nullptr;
        }
        // If several items are marked as default, the last one wins.
        if (menuItem != nullptr && menuItem->m_bDefault) {
            defaultItem = position;
        }
    }
    if (defaultItem >= 0) {
        ::SetMenuDefaultItem(hMenu, static_cast<UINT>(defaultItem), TRUE);
    }
    return hMenu;
}

void CRXKMToolbarMenuButton::GetMenuMetrics(int& nImageInset, int& nGlyphWidth) {
    // For example, a menu image 16 pixels wide gives an inset of 16 / 2 + 3 = 11.
    nImageInset = CRXKMToolBar::GetMenuImageSize().cx / 2 + 3;
    nGlyphWidth = CRXKMMenuImages::GetSize().cx;
}

// Id 0 stands for no command and -1 for a sub-menu; a menu-only button opens its menu and sends
// nothing of its own.
BOOL CRXKMToolbarMenuButton::HasRealCommand() const {
    return m_nID != 0 && m_nID != static_cast<UINT>(-1) && !m_bMenuOnly;
}

CRXKMPopupMenu* CRXKMToolbarMenuButton::CreatePopupMenu() {
    return new CRXKMPopupMenu;
}

// Creates the popup next to the button and links the two. Returns FALSE, with no popup left
// behind, when one is already open, there is no window to place it on, or the menu or popup cannot
// be made.
BOOL CRXKMToolbarMenuButton::OpenPopupMenu(CWnd* pWnd) {
    if (m_pPopupMenu != nullptr) {
        return FALSE;
    }
    if (pWnd == nullptr) {
        pWnd = m_pWndParent;
    }
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) {
        return FALSE;
    }
    auto* popupBar = dynamic_cast<CRXKMPopupMenuBar*>(pWnd);
    auto* bar = dynamic_cast<CRXKMToolBar*>(pWnd);
    CRect rect = m_rect;
    pWnd->ClientToScreen(&rect);
    CPoint point;
    int direction = CRXKMPopupMenu::DROP_DIRECTION_BOTTOM;
    if (popupBar != nullptr) {
        CRect window;
        popupBar->GetWindowRect(window);
        // From a popup menu the new one starts beside the window's edge, not the button's: with
        // the window ending at 300 and the button's top at 52, it goes to (301, 50).
        point = CPoint(window.right + 1, rect.top - 2);
        direction = CRXKMPopupMenu::DROP_DIRECTION_RIGHT;
    } else if (bar != nullptr && bar->IsMenuBar() && !bar->IsHorizontal()) {
        point = CPoint(rect.right + 1, rect.top);
        direction = CRXKMPopupMenu::DROP_DIRECTION_RIGHT;
    } else {
        // Drops below the button with one pixel of overlap: a bottom of 40 gives a y of 39.
        point = CPoint(rect.left, rect.bottom - 1);
    }
    HMENU hMenu = CreateMenu();
    // A null menu ends the attempt unless this kind of button allows an empty one, whose popup is
    // then created without a menu handle.
    if (hMenu == nullptr && !IsEmptyMenuAllowed()) {
        return FALSE;
    }
    CRXKMPopupMenu* popup = CreatePopupMenu();
    if (popup == nullptr) {
        if (hMenu != nullptr) {
            ::DestroyMenu(hMenu);
        }
        return FALSE;
    }
    if (popup->GetMenuItemCount() > 0 && hMenu != nullptr) {
        // A kind that filled its popup itself does not take the menu.
        ::DestroyMenu(hMenu);
        hMenu = nullptr;
    }
    // Both links are set before Create, so code that runs during creation already finds button and
    // popup joined.
    popup->m_pParentBtn = this;
    popup->m_DropDirection = direction;
    m_pPopupMenu = popup;
    // A failed popup deletes itself.
    if (!popup->Create(pWnd, point.x, point.y, hMenu, FALSE, FALSE)) {
        m_pPopupMenu = nullptr;
        return FALSE;
    }
    return TRUE;
}

// Returns the strip for the arrow: at the right on a horizontal bar, at the bottom on a vertical
// one. With a right edge of 60 and a glyph 9 wide, the strip starts at 60 - 9 - 2 = 49, or at 40
// with large icons. OnCalculateSize must have run first, as it sets m_bMenuPaneMode.
CRect CRXKMToolbarMenuButton::GetArrowRect(const CRect& rect) const {
    const CSize glyph = CRXKMMenuImages::GetSize();
    const int factor = CRXKMToolBar::IsLargeIcons() ? 2 : 1;
    CRect arrow = rect;
    if (m_bMenuPaneMode) {
        arrow.left = arrow.right - glyph.cx * factor - 2;
    } else {
        arrow.top = arrow.bottom - glyph.cy * factor - 2;
    }
    return arrow;
}

// FALSE means that the click did nothing to a menu here. m_bClickedOnMenu is worked out afresh for
// an immediate click on a button with an arrow, and drawing uses it later to tell the arrow part
// from the command part.
BOOL CRXKMToolbarMenuButton::OnClick(CWnd* pWnd, BOOL bDelay) {
    m_bClickedOnMenu = FALSE;
    if (m_bDrawDownArrow && !bDelay && !m_bMenuMode) {
        // Without a command to send, the whole button acts as the arrow.
        if (m_nID == 0 || m_nID == static_cast<UINT>(-1)) {
            m_bClickedOnMenu = TRUE;
        } else if (pWnd != nullptr) {
            CPoint cursor;
            ::GetCursorPos(&cursor);
            pWnd->ScreenToClient(&cursor);
            CRect rect = m_rect;
            if (m_bExtraSize) {
                const CSize extra = CRXKMVisualManager::GetInstance()->GetButtonExtraBorder();
                rect.InflateRect(extra.cx / 2 + 1, extra.cy / 2 + 1);
            }
            m_bClickedOnMenu = GetArrowRect(rect).PtInRect(cursor);
            // The click hit the command part, so no menu is opened.
            if (!m_bClickedOnMenu) {
                return FALSE;
            }
        }
    }
    // A real command without an arrow has no menu to open.
    if (!m_bClickedOnMenu && HasRealCommand() && !m_bDrawDownArrow) {
        return FALSE;
    }
    auto* popupBar = dynamic_cast<CRXKMPopupMenuBar*>(pWnd);
    // A click while the popup is open closes it.
    if (m_pPopupMenu != nullptr) {
        OnCancelMode();
    } else if (popupBar != nullptr && bDelay && !CRXKMToolBar::IsCustomizeMode()) {
        // A delayed click inside a popup menu hands the button to the bar, which takes over the
        // opening.
        popupBar->SetDelayedOpen(this);
    } else {
        // One open chain at a time: another button of the bar closes its menu first.
        if (auto* bar = dynamic_cast<CRXKMToolBar*>(pWnd); bar != nullptr && popupBar == nullptr) {
            for (int i = 0; i < bar->GetButtonCount(); ++i) {
                CRXKMToolbarButton* other = bar->GetButton(i);
                if (other != this && other->IsDroppedDown()) {
                    other->OnCancelMode();
                }
            }
        }
        if (!OpenPopupMenu(pWnd)) {
            return FALSE;
        }
        // Set only after the popup has opened; OnCancelMode clears it.
        m_bToBeClosed = TRUE;
    }
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) {
        CRect rect = m_rect;
        // The extra 4 pixels on every side take in what is drawn just outside the button.
        rect.InflateRect(4, 4);
        pWnd->InvalidateRect(rect);
    }
    return TRUE;
}

// Closes the popup if it is still alive, forgets it and repaints the button at once. It may be
// called with no popup open; then only the repaint and the flag remain.
void CRXKMToolbarMenuButton::OnCancelMode() {
    if (m_pPopupMenu != nullptr && m_pPopupMenu->GetSafeHwnd() != nullptr &&
        !m_pPopupMenu->IsDestroying()) {
        // Both calls need the popup's window, so they come before CloseMenu.
        m_pPopupMenu->NotifyItems();
        m_pPopupMenu->SaveMenuToParentButtons();
        m_pPopupMenu->CloseMenu(FALSE);
    }
    // Must be cleared before the redraw below, because drawing takes a set pointer as a sign that
    // the button is dropped.
    m_pPopupMenu = nullptr;
    if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr) {
        CRect rect = m_rect;
        rect.InflateRect(4, 4);
        m_pWndParent->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    m_bToBeClosed = FALSE;
}

BOOL CRXKMToolbarMenuButton::OnContextChange() {
    if (m_pPopupMenu != nullptr) {
        m_pPopupMenu->NotifyItems();
    }
    return TRUE;
}

void CRXKMToolbarMenuButton::SetRadio() {
    m_bIsRadio = TRUE;
    if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr) {
        const int margin = CRXKMVisualManager::GetInstance()->GetMenuImageMargin();
        CRect image = m_rect;
        // This is the image column of DrawMenuItem, so the mark is repainted without the text.
        // With a button at 0, a margin of 3 and a 16-pixel image it runs from 3 to 22.
        image.left += margin;
        image.right = image.left + CRXKMToolBar::GetMenuImageSize().cx + margin;
        m_pWndParent->InvalidateRect(image);
    }
}

// Adapts the button to the kind of bar that holds it. The base class runs first, so that the
// choices made here stand.
void CRXKMToolbarMenuButton::OnChangeParentWnd(CWnd* pWndParent) {
    CRXKMToolbarButton::OnChangeParentWnd(pWndParent);
    auto* bar = dynamic_cast<CRXKMToolBar*>(pWndParent);
    const BOOL hasSubItems = !m_listCommands.IsEmpty();
    if (bar != nullptr && bar->IsMenuBar()) {
        m_bText = TRUE;
        m_bImage = FALSE;
        // On a menu bar a plain sub-menu title has no arrow; a command with sub-items needs one to
        // keep its two parts apart.
        m_bDrawDownArrow = m_nID != 0 && m_nID != static_cast<UINT>(-1) && hasSubItems;
    } else {
        // Elsewhere a button without a command of its own gets the arrow too, even when its list
        // is empty.
        m_bDrawDownArrow = m_nID == 0 || m_nID == static_cast<UINT>(-1) || hasSubItems;
    }
    m_bMenuMode = dynamic_cast<CRXKMPopupMenuBar*>(pWndParent) != nullptr;
    if (m_bMenuMode) {
        m_bText = TRUE;
    }
    m_pWndParent = pWndParent;
}

// Adds room for the arrow and margins to the base size. On a horizontal bar with a 9-pixel glyph,
// a margin of 2 and a base width of 23, the width is 23 + 8 + 4 = 35.
SIZE CRXKMToolbarMenuButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
    // Kept for GetArrowRect, which has no orientation argument.
    m_bMenuPaneMode = bHorz;
    const CSize glyph = CRXKMMenuImages::GetSize();
    const int factor = CRXKMToolBar::IsLargeIcons() ? 2 : 1;
    int arrow = 0;
    if (m_bDrawDownArrow || m_bMenuMode) {
        arrow = (bHorz ? glyph.cx : glyph.cy) * factor - 1;
    }
    CSize size = CRXKMToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    if (bHorz) {
        size.cx += arrow;
    }
    // A menu row takes its height from the default size and gets extra width instead of the
    // margins added below.
    if (m_bMenuMode) {
        size.cx += sizeDefault.cx + 6;
        size.cy = sizeDefault.cy;
        return size;
    }
    if (!bHorz) {
        size.cy += arrow;
    }
    const int margin = CRXKMVisualManager::GetInstance()->GetMenuImageMargin();
    (bHorz ? size.cx : size.cy) += 2 * margin;
    return size;
}

void CRXKMToolbarMenuButton::Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages,
                                  BOOL bHorz, BOOL bCustomizeMode, BOOL bHighlight,
                                  BOOL bDrawBorder, BOOL bGrayDisabledButtons) {
    if (m_bMenuMode) {
        DrawMenuItem(pDC, rect, pImages, bCustomizeMode, bHighlight);
    } else {
        DrawToolbarButton(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                          bGrayDisabledButtons);
    }
}

// Paints the background over the whole button, then the face through the base class, then the
// arrow and last the borders, so that borders lie on top. The style and fill flag are changed for
// the base call and put back afterwards.
void CRXKMToolbarMenuButton::DrawToolbarButton(CDC* pDC, const CRect& rectButton,
                                               CRXKMToolBarImages* pImages, BOOL bHorz,
                                               BOOL bCustomizeMode, BOOL bHighlight,
                                               BOOL bDrawBorder, BOOL bGrayDisabledButtons) {
    CRXKMVisualManager* look = CRXKMVisualManager::GetInstance();
    const BOOL dropped = m_pPopupMenu != nullptr;
    FillInterior(pDC, rectButton, bHighlight || dropped);
    const CSize glyph = CRXKMMenuImages::GetSize();
    const int factor = CRXKMToolBar::IsLargeIcons() ? 2 : 1;

    CRect rect = rectButton;
    if (m_bExtraSize) {
        const CSize extra = look->GetButtonExtraBorder();
        rect.DeflateRect(extra.cx / 2 + 1, extra.cy / 2 + 1);
    }
    const int margin = look->GetMenuImageMargin();
    if (bHorz) {
        rect.DeflateRect(margin, 0);
    } else {
        rect.DeflateRect(0, margin);
    }
    // The face gives up the arrow strip, so image and text are laid out beside or above it.
    CRect face = rect;
    CRect arrow;
    if (m_bDrawDownArrow) {
        arrow = GetArrowRect(rect);
        if (m_bMenuPaneMode) {
            face.right = arrow.left;
        } else {
            face.bottom = arrow.top;
        }
    }

    // Saved because the base class draws by m_nStyle. The restored value is needed below, where
    // the arrow and the borders are chosen by the real state.
    const UINT style = m_nStyle;
    if (look->IsMenuFlatLook()) {
        m_nStyle &= ~(TBBS_CHECKED | TBBS_PRESSED);
    } else if (m_bClickedOnMenu && HasRealCommand()) {
        m_nStyle &= ~TBBS_PRESSED;
    } else if (dropped) {
        m_nStyle |= TBBS_PRESSED;
    }
    const BOOL disableFill = m_bDisableFill;
    // The background is already painted; a second fill by the base class would cover part of it.
    m_bDisableFill = TRUE;
    CRXKMToolbarButton::Draw(pDC, face, pImages, bHorz, bCustomizeMode, bHighlight, FALSE,
                             bGrayDisabledButtons);
    m_bDisableFill = disableFill;
    m_nStyle = style;

    if (m_bDrawDownArrow) {
        const BOOL pressed = (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0;
        if (pressed) {
            arrow.OffsetRect(1, 1);
        }
        // The arrow has its own border only where it is a separate part, next to a real command.
        // In the flat look that border is left out while the menu is open.
        if ((bHighlight || pressed || dropped) && HasRealCommand() &&
            !(look->IsMenuFlatLook() && dropped)) {
            look->OnDrawButtonBorder(pDC, this, arrow,
                                     bHighlight || pressed ? CRXKMVisualManager::ButtonsIsPressed
                                                           : CRXKMVisualManager::ButtonsIsRegular);
        }
        const int id =
            bHorz && !m_bMenuOnly ? CRXKMMenuImages::IdArowDown : CRXKMMenuImages::IdArowRight;
        const BOOL disabled = bCustomizeMode ? !IsEditable() : (m_nStyle & TBBS_DISABLED) != 0;
        const CSize size(glyph.cx * factor, glyph.cy * factor);
        // Centres the glyph in the strip: a glyph 9 wide in a strip of 11 starts (11 - 9) / 2 = 1
        // pixel in.
        CRXKMMenuImages::Draw(pDC, id,
                              CPoint(arrow.left + (arrow.Width() - size.cx) / 2,
                                     arrow.top + (arrow.Height() - size.cy) / 2),
                              disabled ? CRXKMMenuImages::ImageGray : CRXKMMenuImages::ImageBlack,
                              size);
    }

    if (bCustomizeMode || !bDrawBorder) {
        return;
    }
    const BOOL down = (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0 || dropped;
    // With the menu opened from the arrow, the outer edge is drawn as highlighted and the face
    // gets a border of its own.
    if (down && !look->IsMenuFlatLook() && m_bClickedOnMenu && HasRealCommand()) {
        look->OnDrawButtonBorder(pDC, this, rectButton, CRXKMVisualManager::ButtonsIsHighlighted);
        look->OnDrawButtonBorder(pDC, this, face, CRXKMVisualManager::ButtonsIsPressed);
    } else if (down) {
        look->OnDrawButtonBorder(pDC, this, rectButton, CRXKMVisualManager::ButtonsIsPressed);
    } else if (bHighlight &&
               (m_nStyle & (TBBS_CHECKED | TBBS_DISABLED | TBBS_INDETERMINATE)) == 0) {
        look->OnDrawButtonBorder(pDC, this, rectButton, CRXKMVisualManager::ButtonsIsHighlighted);
    }
}

// Draws one menu row from left to right: image or mark, text, shortcut and sub-menu arrow. An open
// sub-menu keeps its row highlighted even when the mouse is elsewhere.
void CRXKMToolbarMenuButton::DrawMenuItem(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages,
                                          BOOL bCustomizeMode, BOOL bHighlight) {
    CRXKMVisualManager* look = CRXKMVisualManager::GetInstance();
    RXKMGlobalData& global = RXKMGetGlobalData();
    // While customizing, grey shows that the button cannot be edited, not that its command is
    // disabled.
    const BOOL disabled = bCustomizeMode ? !IsEditable() : (m_nStyle & TBBS_DISABLED) != 0;
    const BOOL highlighted = bHighlight || m_pPopupMenu != nullptr;
    const BOOL checked = (m_nStyle & TBBS_CHECKED) != 0;

    auto* popupBar = dynamic_cast<CRXKMPopupMenuBar*>(m_pWndParent);
    const BOOL isDefault =
        popupBar != nullptr && m_nID != 0 && popupBar->GetDefaultCommand() == m_nID;
    // Null when the normal font stays, which also tells the end of the method that there is
    // nothing to restore.
    CFont* oldFont = isDefault ? pDC->SelectObject(&global.fontBold) : nullptr;

    const int margin = look->GetMenuImageMargin();
    const CSize imageSize = CRXKMToolBar::GetMenuImageSize();
    CRect image(rect.left + margin, rect.top, rect.left + margin + imageSize.cx + margin,
                rect.bottom);

    COLORREF textColor = disabled ? global.clrGrayText : CRXKMToolBar::GetMenuTextColor();
    if (highlighted && !bCustomizeMode) {
        CRect fill = rect;
        textColor = disabled ? global.clrFace : global.clrSelectionText;
        // The colour is passed by address, so the visual manager can replace it to suit its fill;
        // the text and arrow below use the result.
        look->OnFillHighlightedArea(pDC, this, fill, &textColor);
    }

    BOOL imageDrawn = FALSE;
    if (m_bImage && pImages != nullptr && GetImage() >= 0) {
        const CSize size = pImages->GetImageSize();
        CPoint at(image.left + (image.Width() - size.cx) / 2,
                  image.top + (image.Height() - size.cy) / 2);
        const BOOL shadowImage = look->IsShadowHighlightedImage();
        if (checked && !bCustomizeMode && !shadowImage) {
            at.Offset(1, 1);
        }
        // The shadow is drawn first and the image one pixel up and left over it: a shadow at (5,
        // 4) puts the image at (4, 3).
        if (highlighted && !bCustomizeMode && !checked && !disabled && shadowImage) {
            pImages->Draw(pDC, at.x, at.y, GetImage(), FALSE, TRUE);
            at.Offset(-1, -1);
        }
        pImages->Draw(pDC, at.x, at.y, GetImage(), disabled, FALSE);
        imageDrawn = TRUE;
    }
    const CSize glyph = CRXKMMenuImages::GetSize();
    const CPoint glyphAt(image.left + (image.Width() - glyph.cx) / 2,
                         image.top + (image.Height() - glyph.cy) / 2);
    // The check or radio mark stands in for a missing image, so a checked row with an image shows
    // no mark.
    if (!imageDrawn && checked) {
        CRXKMMenuImages::Draw(pDC, m_bIsRadio ? CRXKMMenuImages::IdRadio : CRXKMMenuImages::IdCheck,
                              glyphAt,
                              disabled ? CRXKMMenuImages::ImageGray : CRXKMMenuImages::ImageBlack);
        look->OnDrawButtonBorder(pDC, this, image, CRXKMVisualManager::ButtonsIsPressed);
    } else if (!imageDrawn) {
        // Four command ids get a built-in glyph when the row has neither image nor mark; for other
        // ids the value stays -1 and the column is left empty.
        int systemGlyph = -1;
        switch (m_nID) {
        case 0xF020:
            systemGlyph = CRXKMMenuImages::IdMinimize;
            break;
        case 0xF030:
            systemGlyph = CRXKMMenuImages::IdMaximize;
            break;
        case 0xF060:
            systemGlyph = CRXKMMenuImages::IdClose;
            break;
        case 0xF120:
            systemGlyph = CRXKMMenuImages::IdRestore;
            break;
        default:
            break;
        }
        if (systemGlyph >= 0) {
            CRXKMMenuImages::Draw(pDC, systemGlyph, glyphAt);
            if (highlighted) {
                look->OnDrawButtonBorder(pDC, this, image,
                                         CRXKMVisualManager::ButtonsIsHighlighted);
            }
        }
    }

    CString text = m_strText;
    CString shortcut;
    // The part after the tab is the shortcut, drawn at the right: "Open\tCtrl+O" splits into
    // "Open" and "Ctrl+O".
    if (const int tab = text.Find(L'\t'); tab >= 0) {
        shortcut = text.Mid(tab + 1);
        text = text.Left(tab);
    }
    // Keeps room at the right for the sub-menu arrow, so shortcuts line up whether or not a row
    // has one. With a right edge of 200 and a glyph 9 wide, the text ends at 189.
    CRect rectText(image.right + margin + 2, rect.top, rect.right - glyph.cx - 2, rect.bottom);
    if (!m_bWholeText) {
        // Cut one character at a time until the text and its dots fit.
        const CString dots = L"...";
        // Measured without the mnemonic mark, which takes no width on screen. The length test ends
        // the loop in a very narrow row, where the dots alone remain.
        while (text.GetLength() > 0 &&
               pDC->GetTextExtent(StripMnemonic(text) + dots).cx > rectText.Width()) {
            text = text.Left(text.GetLength() - 1);
        }
        text += dots;
    }
    pDC->SetBkMode(TRANSPARENT);
    const UINT format = DT_SINGLELINE | DT_VCENTER;
    const auto drawTexts = [&](const CRect& at, COLORREF color) {
        pDC->SetTextColor(color);
        CRect left = at;
        pDC->DrawText(text, left, format | DT_LEFT);
        if (!shortcut.IsEmpty()) {
            CRect right = at;
            pDC->DrawText(shortcut, right, format | DT_RIGHT);
        }
    };
    // A light copy one pixel down and right, under the grey text, gives the engraved look. On a
    // highlighted row it is left out.
    if (disabled && !highlighted) {
        CRect raised = rectText;
        raised.OffsetRect(1, 1);
        drawTexts(raised, global.clrHighlight);
    }
    drawTexts(rectText, textColor);

    if (m_nID == static_cast<UINT>(-1) || m_bDrawDownArrow || m_bMenuOnly) {
        CFont* previous = pDC->SelectObject(&global.fontMarlett);
        CRect arrowRect = rect;
        arrowRect.right -= 2;
        pDC->SetTextColor(textColor);
        // In the Marlett symbol font the character 4 is a right-pointing arrow.
        pDC->DrawText(L"4", arrowRect, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
        // Puts back the font in use before Marlett, which is the bold one on a default row, so the
        // two restores must run in this order.
        pDC->SelectObject(previous);
    }
    if (oldFont != nullptr) {
        pDC->SelectObject(oldFont);
    }
}
