/*
 * Turns a Windows menu into a column of toolbar buttons and carries the user through them by
 * mouse, keys and timers until a command is sent or the menu closes. ImportFromMenu builds the
 * items, LayOutItems measures them and RepositionButtons puts them on the client area. Mouse and
 * key moves meet in ChangeHotButton, which decides which sub-menus open or close, at once or
 * through two timers with one waiting button each; a choice ends in InvokeMenuCommand, which
 * delivers the command and destroys the popup. The other menus of a chain are reached through
 * GetPopupMenu, which answers null until the bar has its window.
 */
#include "toolkit/bars/RXKMPopupMenuBar.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/RecentFileList.h"
#include "platform/afx/ToolTipCtrl.h"
#include "platform/base/Paths.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuTypes.h"
#include "toolkit/bars/RXKMContextMenuManager.h"
#include "toolkit/bars/RXKMFindCommandKey.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMeasureDC.h"
#include "toolkit/bars/RXKMMenuSound.h"
#include "toolkit/bars/RXKMMenuText.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMRegistrySP.h"
#include "toolkit/bars/RXKMTearOffId.h"
#include "toolkit/bars/RXKMTearOffManager.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"
#include "toolkit/bars/RXKMVisualManager.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <memory>

IMPLEMENT_DYNCREATE(CRXKMPopupMenuBar, CRXKMToolBar)

BEGIN_MESSAGE_MAP(CRXKMPopupMenuBar, CRXKMToolBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CRXKMPopupMenuBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

BOOL CRXKMPopupMenuBar::m_bShowAllCommands = FALSE;
// −1 means the delay has not been read yet. ReadMenuShowDelay caps what it stores at 5000, so a
// stored delay is never mistaken for it.
UINT CRXKMPopupMenuBar::m_uiPopupTimerDelay = static_cast<UINT>(-1);

namespace {

constexpr UINT kDefaultMenuShowDelay = 500;
constexpr UINT kLongestMenuShowDelay = 5000;
// Entry i of the recent file list gets this id plus i. The placeholder item that InsertRecentFiles
// replaces has the id itself.
constexpr UINT kFirstRecentFileCommand = 57616;
constexpr int kSeparatorHeight = 8;
// Room between an item's text and its shortcut text after the tab.
constexpr int kShortcutGap = 10;
// Size of a menu without items, which would otherwise be laid out with almost no area.
constexpr int kEmptyMenuWidth = 52;
constexpr int kEmptyMenuHeight = 22;
// Ids of the bar's own timers. Each is stopped when it fires or is cancelled, and OnTimer hands
// ids other than these two to the base class.
constexpr UINT_PTR kOpenTimer = 1;
constexpr UINT_PTR kCloseTimer = 2;

// The tab needs text before it: "Open\tCtrl+O" has it at 4 and counts, "\tCtrl+O" has it at 0 and
// does not, and a text without a tab gives −1.
bool HasShortcutText(const CRXKMToolbarButton& item) {
    const int tab = item.m_strText.Find(L'\t');
    return item.m_bText && tab > 0;
}

} // namespace

// Keeps the default of 500 when the key or the value cannot be read. A text of "400" gives 400,
// "9000" is cut to 5000, and a text that does not start with a number gives 0, which means no
// delay.
UINT CRXKMPopupMenuBar::ReadMenuShowDelay() {
    UINT delay = kDefaultMenuShowDelay;
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, TRUE);
    CString value;
    if (reg.Open(L"Control Panel\\Desktop") && reg.Read(L"MenuShowDelay", value)) {
        // As unsigned, so a negative text gives the longest delay too.
        delay = static_cast<UINT>(std::wcstol(value, nullptr, 10));
        if (delay > kLongestMenuShowDelay) {
            delay = kLongestMenuShowDelay;
        }
    }
    // Kept for all popup menu bars, so a later change of the setting is not seen until this method
    // runs again.
    m_uiPopupTimerDelay = delay;
    return delay;
}

UINT CRXKMPopupMenuBar::GetMenuShowDelay() {
    return m_uiPopupTimerDelay == static_cast<UINT>(-1) ? ReadMenuShowDelay() : m_uiPopupTimerDelay;
}

// Answers 0 when no hidden item has the letter; ProcessMnemonic takes 0 as no command.
UINT CRXKMPopupMenuBar::GetHiddenMnemonicCommand(wchar_t mnemonic) const {
    const auto found = m_HiddenItemsAccel.find(mnemonic);
    return found != m_HiddenItemsAccel.end() ? found->second : 0;
}

// Replaces the bar's items by those of the menu. The old items are gone even when it returns FALSE
// for a null or stale handle; a valid menu without items still gives TRUE.
BOOL CRXKMPopupMenuBar::ImportFromMenu(HMENU hMenu, BOOL bTopLevel) {
    // GetRarelyUsedRuns shades nothing when this is FALSE, so a top-level import never shows
    // rarely used items as such.
    m_bOpenedFromButton = !bTopLevel;
    RemoveAllButtons();
    m_bAreAllCommandsShown = TRUE;
    m_HiddenItemsAccel.clear();
    m_uiDefaultMenuCmdId = 0;
    if (hMenu == nullptr || !::IsMenu(hMenu)) {
        return FALSE;
    }
    // The application adjusts the menu before it shows.
    CRXKMPopupMenu* popup = GetPopupMenu();
    // The one told about the menu is the popup's message window if it has one, else the top-level
    // frame once the bar has a window, else the main window.
    CWnd* target = popup != nullptr ? popup->GetMessageWnd() : nullptr;
    if (target == nullptr && GetSafeHwnd() != nullptr) {
        target = RXKMGetTopLevelFrame(this);
    }
    if (target == nullptr) {
        target = AfxGetMainWnd();
    }
    if (target != nullptr && target->GetSafeHwnd() != nullptr) {
        // Sent, not posted, and before the items are counted: the handler may add, remove or grey
        // items of this very menu, and the loop below has to see the result.
        target->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), 0);
    }
    // Items are left out only if all of this holds: the menu is not top-level, nobody tracks it
    // for a result, the user has not asked for all commands, and enough usage has been counted to
    // tell rare commands from common ones.
    const BOOL mayHide = !bTopLevel && !m_bTrackMode && !m_bShowAllCommands &&
                         CRXKMToolBar::m_bRecentlyUsedMenus &&
                         CRXKMToolBar::m_UsageCount.HasEnoughInformation();
    const int count = ::GetMenuItemCount(hMenu);
    bool lastWasSeparator = true; // no separator before the first item
    for (int position = 0; position < count; ++position) {
        HMENU subMenu = ::GetSubMenu(hMenu, position);
        UINT state = ::GetMenuState(hMenu, static_cast<UINT>(position), MF_BYPOSITION);
        if (subMenu != nullptr) {
            // The high byte of a sub-menu's state is its item count, not flags: with 8 to 15
            // items it would read as a separator.
            state &= 0xFF;
        }
        // The flag stays set across hidden items, so separators around them collapse: A,
        // separator, hidden, separator, B becomes A, separator, B. A separator in the menu's last
        // position is dropped here as well.
        if ((state & MF_SEPARATOR) != 0) {
            if (!lastWasSeparator && position + 1 < count) {
                InsertSeparator();
                lastWasSeparator = true;
            }
            continue;
        }
        // The id −1 marks a sub-menu from here on: IsSubMenuItem tests for it, and the prompt code
        // skips it.
        const UINT id =
            subMenu != nullptr ? static_cast<UINT>(-1) : ::GetMenuItemID(hMenu, position);
        CString text = RXKMMenuItemText(hMenu, position);
        UINT tearOffId = 0;
        if (subMenu != nullptr && g_pTearOffMenuManager != nullptr) {
            tearOffId = RXKMExtractTearOffId(text);
        }
        // A hidden item gets no button, but its letter is remembered if the command is permitted,
        // so that the key still runs it. When two hidden items share a letter the later one in the
        // menu wins.
        if (mayHide && IsCommandRarelyUsed(id)) {
            m_bAreAllCommandsShown = FALSE;
            const wchar_t mnemonic = RXKMMnemonicOf(text);
            if (IsCommandPermitted(id) && mnemonic != 0) {
                m_HiddenItemsAccel[mnemonic] = id;
            }
            continue;
        }
        // An unset image comes from the command manager.
        auto* item = new CRXKMToolbarMenuButton(id, subMenu, -1, text);
        item->m_bImage = item->GetImage() >= 0;
        item->m_bText = TRUE;
        if ((state & (MF_GRAYED | MF_DISABLED)) != 0) {
            item->m_nStyle |= TBBS_DISABLED;
        }
        if ((state & MF_CHECKED) != 0) {
            item->m_nStyle |= TBBS_CHECKED;
        }
        if ((state & MF_MENUBREAK) != 0) {
            item->m_nStyle |= TBBS_BREAK;
        }
        item->SetTearOffId(tearOffId);
        // The item belongs to this method until the bar accepts it, so a refused one is deleted
        // here.
        if (InsertButton(item) < 0) {
            delete item;
            continue;
        }
        lastWasSeparator = false;
    }
    // A separator that ended up last (its followers were hidden) goes too.
    const int buttons = GetButtonCount();
    // Checking one button is enough, since the loop never inserts two separators in a row.
    if (buttons > 0 && (GetButton(buttons - 1)->m_nStyle & TBBS_SEPARATOR) != 0) {
        RemoveButton(buttons - 1);
    }
    // Asked by position, and with disabled items counted too. The command id is kept in the bar
    // because LayOutItems measures the matching item in the bold font; if the default item was
    // hidden, no button is marked.
    const UINT defaultPosition = ::GetMenuDefaultItem(hMenu, TRUE, GMDI_USEDISABLED);
    if (defaultPosition != static_cast<UINT>(-1)) {
        m_uiDefaultMenuCmdId = ::GetMenuItemID(hMenu, static_cast<int>(defaultPosition));
        for (int i = 0; i < GetButtonCount(); ++i) {
            if (auto* item = dynamic_cast<CRXKMToolbarMenuButton*>(GetButton(i));
                item != nullptr && item->m_nID == m_uiDefaultMenuCmdId) {
                item->m_bDefault = TRUE;
            }
        }
    }
    RebuildMnemonics();
    return TRUE;
}

HMENU CRXKMPopupMenuBar::ExportToMenu() const {
    return CRXKMToolbarMenuButton::CreateMenuOf(m_Buttons);
}

// Puts the list's files where the placeholder item stands. A menu without the placeholder is left
// alone; with an empty list the placeholder is just removed.
void CRXKMPopupMenuBar::InsertRecentFiles(const CRecentFileList& list) {
    int position = -1;
    for (int i = 0; i < GetButtonCount(); ++i) {
        const CRXKMToolbarButton* button = GetButton(i);
        // The id alone is not enough: the first real entry gets the same id, and only the text
        // tells the placeholder from it.
        if (button->m_nID == kFirstRecentFileCommand && button->m_strText == L"Recent File") {
            position = i;
            break;
        }
    }
    if (position < 0) {
        return;
    }
    std::error_code error;
    // With the error code a current folder that cannot be read gives an empty path instead of an
    // exception.
    const CString folder(platform::WidePath(std::filesystem::current_path(error).string()));
    int added = 0;
    for (int i = 0; i < list.GetSize(); ++i) {
        CString name;
        // Refused entries are skipped without leaving a gap in the numbers, while the ids keep to
        // the list. If entry 1 of three is refused, entries 0 and 2 show as 1 and 2 but have the
        // first id plus 0 and plus 2, so the command still finds the right file.
        if (!list.GetDisplayName(name, i, folder, folder.GetLength())) {
            continue;
        }
        // A name's own ampersands are text, not mnemonics.
        name.Replace(L"&", L"&&");
        CString text;
        text.Format(L"&%d %s", added + 1, static_cast<LPCWSTR>(name));
        auto* item = new CRXKMToolbarMenuButton(kFirstRecentFileCommand + static_cast<UINT>(i),
                                                nullptr, -1, text);
        item->m_bText = TRUE;
        // Counts from behind the placeholder by the entries that really went in, which keeps the
        // files in list order.
        if (InsertButton(item, position + 1 + added) < 0) {
            delete item;
            continue;
        }
        ++added;
    }
    // Removing the placeholder after the entries went in: the bar then drops a separator only
    // when nothing came between two.
    RemoveButton(position);
}

// One row holds the image with 4 pixels added, or the text if that is taller: images 16 high with
// a text height of 18 give rows of 20, with a text height of 24 rows of 24. Scrolling moves by
// this height too.
CSize CRXKMPopupMenuBar::GetMenuRowSize() {
    const CSize image = GetMenuImageSize();
    return CSize(image.cx + 4, std::max<LONG>(image.cy + 4, RXKMGetGlobalData().textHeight));
}

// Works out the layout from (0, 0) without placing any item: CalcSize takes the size from it, and
// RepositionButtons shifts the rectangles to the client area. There is one rectangle per button in
// list order, separators and hidden items included, because RepositionButtons matches them by
// index. All items are measured first, as an item's width is that of the widest in its column.
CRXKMPopupMenuBar::Layout CRXKMPopupMenuBar::LayOutItems(BOOL bBreakColumns) const {
    Layout layout;
    const CSize row = GetMenuRowSize();
    RXKMMeasureDC dc(&RXKMGetGlobalData().fontRegular);
    std::vector<CSize> sizes;
    std::vector<bool> separators;
    // The columns first: an item's rectangle takes its column's width.
    std::vector<int> columnWidths(1, 0);
    std::vector<int> columnOf;
    std::vector<int> columnHeights(1, 0);
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* item = static_cast<CRXKMToolbarButton*>(m_Buttons.GetNext(pos));
        const bool separator = (item->m_nStyle & TBBS_SEPARATOR) != 0;
        // A break on the very first item is ignored, or the menu would start with an empty column.
        if (bBreakColumns && (item->m_nStyle & TBBS_BREAK) != 0 && !sizes.empty()) {
            columnWidths.push_back(0);
            columnHeights.push_back(0);
        }
        CSize size(0, kSeparatorHeight);
        if (!separator) {
            // The default item is measured in bold, as the regular font would give it too little
            // width; the regular font goes back in for the items after it. Id 0 is left out
            // because the stored default id is 0 when the menu has none.
            const bool isDefault = item->m_nID != 0 && item->m_nID == m_uiDefaultMenuCmdId;
            if (isDefault) {
                dc.Get()->SelectObject(&RXKMGetGlobalData().fontBold);
            }
            size = item->OnCalculateSize(dc.Get(), row, TRUE);
            if (isDefault) {
                dc.Get()->SelectObject(&RXKMGetGlobalData().fontRegular);
            }
            if (HasShortcutText(*item)) {
                size.cx += kShortcutGap;
            }
        }
        columnWidths.back() = std::max<int>(columnWidths.back(), size.cx);
        columnHeights.back() += size.cy;
        columnOf.push_back(static_cast<int>(columnWidths.size()) - 1);
        sizes.push_back(size);
        separators.push_back(separator);
    }
    std::vector<int> columnLefts;
    int left = 0;
    // Columns stand one pixel apart: widths 100 and 80 give lefts 0 and 101 and rights 100 and
    // 181.
    for (const int width : columnWidths) {
        columnLefts.push_back(left);
        layout.columnRights.push_back(left + width);
        left += width + 1;
    }
    int imageInset = 0;
    int glyphWidth = 0;
    CRXKMToolbarMenuButton::GetMenuMetrics(imageInset, glyphWidth);
    int top = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        // A new column starts again at the top.
        if (i > 0 && columnOf[i] != columnOf[i - 1]) {
            top = 0;
        }
        const int column = columnOf[i];
        CRect rect(columnLefts[column], top, layout.columnRights[column], top + sizes[i].cy);
        // Only the sides are drawn in, past the image inset and short of the glyph width. The
        // height stays, so the items below keep their places.
        if (separators[i]) {
            rect.left += imageInset;
            rect.right -= glyphWidth;
        }
        layout.rects.push_back(rect);
        top += sizes[i].cy;
    }
    if (sizes.empty()) {
        layout.size = CSize(kEmptyMenuWidth, kEmptyMenuHeight);
    } else {
        // The 2 leaves one pixel on each side, matching the origin of (1, 1) in RepositionButtons.
        // Columns ending at 181 with heights 60 and 44 give 183 by 62.
        layout.size = CSize(layout.columnRights.back() + 2,
                            *std::max_element(columnHeights.begin(), columnHeights.end()) + 2);
    }
    return layout;
}

CSize CRXKMPopupMenuBar::CalcSize(BOOL /*bVertDock*/) {
    return LayOutItems(TRUE).size;
}

// Places the buttons for the current client size and scroll offset, so it has to run again after
// either changes or after items come or go. Without a window it does nothing.
void CRXKMPopupMenuBar::RepositionButtons() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    // While customising, column breaks are ignored and the items stand in one column.
    const Layout layout = LayOutItems(!m_bCustomizeMode);
    CRect client;
    GetClientRect(client);
    // Each step of the offset lifts the items by a full row, even where a lower separator scrolls
    // away: with rows of 20 an offset of 3 puts the first item at 1 − 60 = −59.
    const CPoint origin(client.left + 1, client.top + 1 - GetMenuRowSize().cy * m_iOffset);
    m_arColumns.clear();
    for (const int right : layout.columnRights) {
        m_arColumns.push_back(origin.x + right);
    }
    size_t index = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++index) {
        auto* item = static_cast<CRXKMToolbarButton*>(m_Buttons.GetNext(pos));
        CRect rect = layout.rects[index];
        rect.OffsetRect(origin);
        item->SetRect(rect);
    }
    UpdateTooltips();
    // If the new layout brings an item under the cursor, the next button release must not choose
    // it: the user may just be letting go of the click that opened the menu. OnLButtonDown arms
    // the release again.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (HitTest(cursor) >= 0) {
        m_bReleaseArmed = FALSE;
    }
}

// Items are stacked, so the orientation the caller asks for is dropped and the same one is passed
// each time.
void CRXKMPopupMenuBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL /*bHorz*/) {
    CRXKMToolBar::DrawSeparator(pDC, rect, FALSE);
}

DROPEFFECT CRXKMPopupMenuBar::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState,
                                         CPoint point) {
    // The menu title being dragged owns this menu or a menu above it in the chain.
    for (const CRXKMPopupMenu* popup = GetPopupMenu(); popup != nullptr;
         popup = popup->GetParentPopupMenu()) {
        const CRXKMToolBar* bar = popup->GetParentBar();
        if (bar != nullptr && popup->GetParentButton() != nullptr &&
            bar->GetDraggedButton() == popup->GetParentButton()) {
            // Accepting the drop would put the menu inside itself.
            return DROPEFFECT_NONE;
        }
    }
    return CRXKMToolBar::OnDragOver(pDataObject, dwKeyState, point);
}

BOOL CRXKMPopupMenuBar::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
    if (!CRXKMToolBar::OnDrop(pDataObject, dropEffect, point)) {
        return FALSE;
    }
    // At once, not only when the menu closes: the sheet's pages keep the menus as they stand
    // when the sheet goes, which may be before this menu closes.
    if (CRXKMPopupMenu* popup = GetPopupMenu()) {
        popup->SaveMenuToParentButtons();
    }
    return TRUE;
}

// Gives a new item that the caller owns, or null to refuse the drop.
CRXKMToolbarButton* CRXKMPopupMenuBar::CreateDroppedButton(COleDataObject* pDataObject) {
    std::unique_ptr<CRXKMToolbarButton> dropped(ButtonFromDragData(pDataObject));
    // An item of a menu is read by its text.
    if (!dropped || dropped->m_strText.IsEmpty()) {
        return nullptr;
    }
    std::unique_ptr<CRXKMToolbarButton> item;
    // A menu button is kept as it is, with what it opens. Another kind of button is rebuilt as a
    // menu item from its id, image and text, and the original is freed on return.
    if (dynamic_cast<CRXKMToolbarMenuButton*>(dropped.get()) != nullptr) {
        item = std::move(dropped);
    } else {
        item = std::make_unique<CRXKMToolbarMenuButton>(dropped->m_nID, dropped->GetImage(),
                                                        dropped->m_strText);
    }
    item->m_bText = TRUE;
    item->m_bImage = item->GetImage() >= 0;
    return item.release();
}

// Items that came or went change the size the menu needs, so the popup window is sized and placed
// again as well. Before that window exists there is nothing to place.
void CRXKMPopupMenuBar::AdjustLayout() {
    CRXKMToolBar::AdjustLayout();
    if (CRXKMPopupMenu* popup = GetPopupMenu();
        popup != nullptr && popup->GetSafeHwnd() != nullptr) {
        popup->RecalcLayoutOnScreen();
    }
}

// Joins neighbouring rarely used items into one rectangle. Rare items at 1 to 21 and 29 to 49 with
// a separator between them give a single run from 1 to 49; a separator after the last rare item
// stays outside. An item in normal use ends the run.
std::vector<CRect> CRXKMPopupMenuBar::GetRarelyUsedRuns() const {
    std::vector<CRect> runs;
    if (m_bCustomizeMode || !m_bRecentlyUsedMenus || !m_bOpenedFromButton) {
        return runs;
    }
    bool inRun = false;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        const auto* item = static_cast<const CRXKMToolbarButton*>(m_Buttons.GetNext(pos));
        if ((item->m_nStyle & TBBS_SEPARATOR) != 0) {
            continue; // joins a run only when a rarely used item follows
        }
        if (!IsCommandRarelyUsed(item->m_nID)) {
            inRun = false;
            continue;
        }
        const CRect rect = item->GetRect();
        if (inRun) {
            runs.back().bottom = rect.bottom;
        } else {
            runs.push_back(rect);
            inRun = true;
        }
    }
    return runs;
}

void CRXKMPopupMenuBar::OnFillBackground(CDC* pDC) {
    for (const CRect& run : GetRarelyUsedRuns()) {
        CRXKMVisualManager::GetInstance()->OnHighlightRarelyUsedMenuItems(pDC, run);
    }
}

// Steps round the menu from iFrom, past hidden items and separators; disabled items do count.
// iFrom may lie just outside the range: count with step −1 starts at the last item, −1 with step 1
// at the first. iFrom itself is tried last, and −1 means nothing can be selected.
int CRXKMPopupMenuBar::NextSelectableItem(int iFrom, int nStep) const {
    const int count = GetButtonCount();
    for (int step = 1; step <= count; ++step) {
        // The remainder of a negative number is negative in C++, hence the second round: from 0 up
        // in a menu of 5, −1 % 5 is −1, plus 5 gives 4.
        const int index = ((iFrom + nStep * step) % count + count) % count;
        const CRXKMToolbarButton* item = GetButton(index);
        if (!item->IsHidden() && (item->m_nStyle & TBBS_SEPARATOR) == 0) {
            return index;
        }
    }
    return -1;
}

// The keyboard's way to move the highlight. A negative index is ignored, so the −1 of
// NextSelectableItem can be passed straight in.
void CRXKMPopupMenuBar::ChangeHighlightedItem(int iNew) {
    if (iNew < 0 || iNew == m_iHighlighted) {
        return;
    }
    const int old = m_iHighlighted;
    m_iHighlighted = iNew;
    if (m_bCustomizeMode) {
        m_iSelected = iNew;
    }
    // Tells ChangeHotButton that the move came from a key: it then closes another open sub-menu at
    // once and starts no timer to open the new item's. The flag must be down again before the next
    // mouse move.
    m_bKeyMove = TRUE;
    ChangeHotButton(iNew);
    m_bKeyMove = FALSE;
    if (CRXKMPopupMenu* popup = GetPopupMenu()) {
        popup->EnsureHighlightedVisible();
    }
    InvalidateButton(old);
    InvalidateButton(iNew);
    const UINT command = GetButton(iNew)->m_nID;
    if (command != 0 && command != static_cast<UINT>(-1)) {
        ShowCommandPrompt(command);
    }
}

// Returns whether the key was used. An empty menu uses none; Return is used up even with nothing
// highlighted.
BOOL CRXKMPopupMenuBar::ProcessKey(UINT nChar) {
    const int count = GetButtonCount();
    if (count == 0) {
        return FALSE;
    }
    switch (nChar) {
    case VK_UP:
        // With no highlight, Up starts from behind the end and so reaches the last item. Down
        // needs no such case, as stepping on from −1 gives the first.
        ChangeHighlightedItem(NextSelectableItem(m_iHighlighted < 0 ? count : m_iHighlighted, -1));
        return TRUE;
    case VK_END:
        ChangeHighlightedItem(NextSelectableItem(count, -1));
        return TRUE;
    case VK_DOWN:
        ChangeHighlightedItem(NextSelectableItem(m_iHighlighted, 1));
        return TRUE;
    case VK_HOME:
        ChangeHighlightedItem(NextSelectableItem(-1, 1));
        return TRUE;
    case VK_RETURN:
        if (m_iHighlighted >= 0) {
            ClickItem(GetButton(m_iHighlighted));
        }
        return TRUE;
    default:
        return ProcessMnemonic(nChar);
    }
}

// Tries the underlined letters of the shown items first, then those of the hidden items, then
// first letters. Keys pressed with Ctrl are left to others, and so is every letter while
// customising.
BOOL CRXKMPopupMenuBar::ProcessMnemonic(UINT nChar) {
    if (m_bCustomizeMode || (::GetKeyState(VK_CONTROL) & 0x8000) != 0) {
        return FALSE;
    }
    const wchar_t key = RXKMCharFromVirtualKey(nChar); // upper case already
    CRXKMToolbarButton* item = nullptr;
    if (key != 0 && m_AcellKeys.Lookup(static_cast<UINT>(key), item)) {
        ChooseItem(item);
        return TRUE;
    }
    if (m_bRecentlyUsedMenus && !m_bAreAllCommandsShown) {
        // The hidden item has no button to click, so its command is run directly. A key without a
        // character gives 0, which is never stored as a letter.
        if (const UINT command = GetHiddenMnemonicCommand(key); command != 0) {
            InvokeMenuCommand(command);
            return TRUE;
        }
    }
    return key != 0 && ProcessFirstLetter(key);
}

BOOL CRXKMPopupMenuBar::ProcessFirstLetter(wchar_t key) {
    // As the system's menus do: an item without an underlined letter answers to the first
    // letter of its text. One such item is chosen; of several, the next after the highlight
    // is highlighted, so that pressing the letter again walks through them.
    std::vector<int> starting;
    for (int index = 0; index < GetButtonCount(); ++index) {
        const CRXKMToolbarButton* item = GetButton(index);
        if (item->IsHidden() || (item->m_nStyle & TBBS_SEPARATOR) != 0 ||
            item->m_strText.IsEmpty() || RXKMMnemonicOf(item->m_strText) != 0) {
            continue;
        }
        if (static_cast<wchar_t>(std::towupper(item->m_strText[0])) == key) {
            starting.push_back(index);
        }
    }
    if (starting.empty()) {
        return FALSE;
    }
    if (starting.size() == 1) {
        ChooseItem(GetButton(starting.front()));
        return TRUE;
    }
    // With matches at 1, 4 and 6, a highlight on 4 moves to 6, and one on 6 wraps round to 1.
    const auto next = std::find_if(starting.begin(), starting.end(),
                                   [this](int index) { return index > m_iHighlighted; });
    ChangeHighlightedItem(next != starting.end() ? *next : starting.front());
    return TRUE;
}

// A disabled command closes the menu without running anything, which is what command 0 means to
// InvokeMenuCommand. A disabled sub-menu item goes on to ClickItem.
void CRXKMPopupMenuBar::ChooseItem(CRXKMToolbarButton* pItem) {
    if ((pItem->m_nStyle & TBBS_DISABLED) != 0 && !IsSubMenuItem(pItem)) {
        InvokeMenuCommand(0);
    } else {
        ClickItem(pItem);
    }
}

void CRXKMPopupMenuBar::ClickItem(CRXKMToolbarButton* pItem) {
    if (IsSubMenuItem(pItem)) {
        ChangeHighlightedItem(FindButtonIndex(pItem));
        auto* item = static_cast<CRXKMToolbarMenuButton*>(pItem);
        // Opened at once, with its first item highlighted.
        KillTimer(kOpenTimer);
        // Cancels an opening that still waits for the timer, which would otherwise come on top of
        // this one.
        m_pDelayedPopupMenuButton = nullptr;
        // A sub-menu that is already open is not opened again; it just gets its first item
        // highlighted.
        if (item->GetPopupMenu() != nullptr || item->OpenPopupMenu()) {
            if (CRXKMPopupMenu* sub = item->GetPopupMenu()) {
                sub->GetMenuBar()->ProcessKey(VK_HOME);
            }
        }
        return;
    }
    ShowCommandPrompt(static_cast<UINT>(-1));
    HandlesClickItself(pItem);
}

// The id finds a sub-menu even if it is empty; the command list finds one whose item has an id of
// its own.
BOOL CRXKMPopupMenuBar::IsSubMenuItem(const CRXKMToolbarButton* pItem) {
    const auto* item = dynamic_cast<const CRXKMToolbarMenuButton*>(pItem);
    return item != nullptr &&
           (item->m_nID == static_cast<UINT>(-1) || !item->GetCommands().IsEmpty());
}

// TRUE means the click is dealt with, including by an item that ignores menu clicks and so sends
// nothing. Disabled items, sub-menus and dropped-down items answer FALSE and leave the click to
// the caller.
BOOL CRXKMPopupMenuBar::HandlesClickItself(CRXKMToolbarButton* pButton) {
    if ((pButton->m_nStyle & TBBS_DISABLED) != 0 || IsSubMenuItem(pButton) ||
        pButton->IsDroppedDown()) {
        return FALSE;
    }
    if (const auto* item = dynamic_cast<const CRXKMToolbarMenuButton*>(pButton);
        item == nullptr || !item->IgnoresMenuClick()) {
        InvokeMenuCommand(pButton->m_nID);
    }
    return TRUE;
}

// Ends the menu with a choice; 0 closes it without one. The status text and the opening bar are
// put back first, then the command is handed over, and the popup is destroyed last.
void CRXKMPopupMenuBar::InvokeMenuCommand(UINT uiCmdId) {
    CRXKMPopupMenu* popup = GetPopupMenu();
    CWnd* messageWnd = popup != nullptr ? popup->GetMessageWnd() : nullptr;
    if (messageWnd != nullptr && messageWnd->GetSafeHwnd() != nullptr) {
        messageWnd->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    } else {
        ShowCommandPrompt(static_cast<UINT>(-1));
    }
    // The bar that opened the chain gives up its highlight and the focus it took.
    CRXKMPopupMenu* outermost = popup;
    // Only the first menu of the chain hangs on the bar that the user started from, so the walk
    // goes up to it.
    while (outermost != nullptr && outermost->GetParentPopupMenu() != nullptr) {
        outermost = outermost->GetParentPopupMenu();
    }
    if (outermost != nullptr) {
        if (CRXKMToolBar* opener = outermost->GetParentBar()) {
            opener->Deactivate();
        }
    }
    if (uiCmdId != 0) {
        // Up only while the command is handed over, on this menu and those above it, so that a
        // window the command brings up does not close them halfway.
        SetChainFlag(TRUE);
        CRXKMMenuSound::Request(CRXKMMenuSound::MenuCommand);
        // A context menu's choice is collected by whoever tracked it, not sent.
        if (m_bTrackMode) {
            if (CRXKMContextMenuManager* manager = RXKMGetContextMenuManager()) {
                manager->SetChosenCommand(uiCmdId);
            }
        } else {
            // Posting lets the command run after this method has destroyed the menu. Without a
            // message window the bar routes the command itself.
            if (messageWnd != nullptr && messageWnd->GetSafeHwnd() != nullptr) {
                AddCommandUsage(uiCmdId);
                messageWnd->PostMessage(WM_COMMAND, uiCmdId);
            } else {
                InvokeCommand(uiCmdId);
            }
        }
        SetChainFlag(FALSE);
    }
    // Has to stay the last step: the bar's own window goes down with the popup.
    if (popup != nullptr && popup->GetSafeHwnd() != nullptr) {
        // Destroying it closes the parent menus of the chain too.
        popup->DestroyWindow();
    }
}

// Marks this menu and the menus above it; sub-menus opened from it are not touched.
void CRXKMPopupMenuBar::SetChainFlag(BOOL bFlag) {
    m_bChainFlag = bFlag;
    CRXKMPopupMenu* popup = GetPopupMenu();
    for (CRXKMPopupMenu* parent = popup != nullptr ? popup->GetParentPopupMenu() : nullptr;
         parent != nullptr; parent = parent->GetParentPopupMenu()) {
        parent->GetMenuBar()->m_bChainFlag = bFlag;
    }
}

// Null while the bar has no window, or when its parent is some other kind of window, so callers
// have to check.
CRXKMPopupMenu* CRXKMPopupMenuBar::GetPopupMenu() const {
    if (GetSafeHwnd() == nullptr) {
        return nullptr;
    }
    return dynamic_cast<CRXKMPopupMenu*>(GetParent());
}

// A tracked menu has no target, as its choice is collected rather than sent. When the popup has a
// message window, the target is the popup itself, not that window.
CWnd* CRXKMPopupMenuBar::GetCommandTarget() const {
    if (m_bTrackMode) {
        return nullptr;
    }
    CRXKMPopupMenu* popup = GetPopupMenu();
    if (popup != nullptr && popup->GetMessageWnd() != nullptr) {
        return popup;
    }
    return CRXKMToolBar::GetCommandTarget();
}

// The offset counts rows. With 30 items and 12 visible rows it stops at 18; when everything fits
// it can only be 0.
void CRXKMPopupMenuBar::SetOffset(int iOffset) {
    const int last = std::max(0, GetButtonCount() - GetVisibleRows());
    iOffset = std::clamp(iOffset, 0, last);
    if (iOffset == m_iOffset) {
        return;
    }
    m_iOffset = iOffset;
    RepositionButtons();
    Invalidate();
}

// Counts full rows only: 250 pixels with rows of 20 give 12. At least 1 is returned, even for a
// client area lower than a row.
int CRXKMPopupMenuBar::GetVisibleRows() const {
    CRect client;
    GetClientRect(client);
    return std::max(1, static_cast<int>(client.Height() / GetMenuRowSize().cy));
}

// Reads the last item's placed rectangle, so the answer holds for the layout RepositionButtons
// made last.
BOOL CRXKMPopupMenuBar::HasItemsBelow() const {
    const int count = GetButtonCount();
    if (count == 0) {
        return FALSE;
    }
    CRect client;
    GetClientRect(client);
    return GetButton(count - 1)->GetRect().bottom > client.bottom;
}

// One item at most waits to open: each call drops the one before, and null just cancels. The wait
// is the multiplier times the menu delay, so 2 with a delay of 400 gives 800 ms. An item whose
// sub-menu is still open and waiting to close gets that menu back instead.
void CRXKMPopupMenuBar::SetDelayedOpen(CRXKMToolbarMenuButton* pButton, int nMultiplier) {
    KillTimer(kOpenTimer);
    m_pDelayedPopupMenuButton = nullptr;
    if (pButton == nullptr) {
        return;
    }
    if (pButton == m_pDelayedClosePopupMenuButton) {
        RestoreDelayedSubMenu();
        return;
    }
    m_pDelayedPopupMenuButton = pButton;
    SetTimer(kOpenTimer, static_cast<UINT>(nMultiplier) * GetMenuShowDelay(), nullptr);
}

// Calls off the pending close and puts the highlight back on the item that owns the open sub-menu.
// The indexes are set directly, since ChangeHotButton would start judging open sub-menus again.
void CRXKMPopupMenuBar::RestoreDelayedSubMenu() {
    CRXKMToolbarMenuButton* button = m_pDelayedClosePopupMenuButton;
    if (button == nullptr) {
        return;
    }
    m_pDelayedClosePopupMenuButton = nullptr;
    KillTimer(kCloseTimer);
    const int old = m_iHighlighted;
    m_iHighlighted = FindButtonIndex(button);
    m_iHot = m_iHighlighted;
    InvalidateButton(old);
    InvalidateButton(m_iHighlighted);
}

void CRXKMPopupMenuBar::CloseDelayedSubMenu() {
    CRXKMToolbarMenuButton* button = m_pDelayedClosePopupMenuButton;
    if (button == nullptr) {
        return;
    }
    // Cleared before the button is told to close, so that a call coming back here meanwhile finds
    // nothing waiting.
    m_pDelayedClosePopupMenuButton = nullptr;
    KillTimer(kCloseTimer);
    button->OnCancelMode();
    InvalidateButton(FindButtonIndex(button));
}

// Closes a sub-menu whose item lost the highlight. After a key move, while customising or with no
// delay it goes at once and this menu gets the keys back. Otherwise it stays open for the close
// delay, which lets the cursor cross other items on its way to it. One already waiting keeps its
// running timer.
void CRXKMPopupMenuBar::LeaveOpenSubMenu(CRXKMToolbarMenuButton* pOpen, BOOL bFromKey) {
    if (pOpen == m_pDelayedClosePopupMenuButton) {
        return;
    }
    if (m_bCustomizeMode || bFromKey || GetSubMenuCloseDelay() == 0) {
        pOpen->OnCancelMode();
        CRXKMPopupMenu::ActivatePopupMenu(
            RXKMGetTopLevelFrame(const_cast<CRXKMPopupMenuBar*>(this)), GetPopupMenu());
        return;
    }
    // There is room for one waiting sub-menu, so an earlier one closes now.
    CloseDelayedSubMenu();
    m_pDelayedClosePopupMenuButton = pOpen;
    InvalidateButton(FindButtonIndex(pOpen));
    SetTimer(kCloseTimer, GetSubMenuCloseDelay(), nullptr);
}

// Every change of highlight ends here. Open sub-menus of other items are closed or set to close
// first; then the new item either gets its waiting sub-menu back, or starts the opening timer if
// the mouse went to an enabled sub-menu item that is not open, or just cancels a pending opening.
void CRXKMPopupMenuBar::ChangeHotButton(int iHot) {
    CRXKMToolBar::ChangeHotButton(iHot);
    auto* hot = dynamic_cast<CRXKMToolbarMenuButton*>(GetButton(iHot));
    for (int i = 0; i < GetButtonCount(); ++i) {
        auto* item = dynamic_cast<CRXKMToolbarMenuButton*>(GetButton(i));
        if (item != nullptr && item != hot && item->IsDroppedDown()) {
            LeaveOpenSubMenu(item, m_bKeyMove);
        }
    }
    if (hot != nullptr && hot == m_pDelayedClosePopupMenuButton) {
        RestoreDelayedSubMenu();
    } else if (hot != nullptr && !m_bKeyMove && !hot->IsDroppedDown() &&
               (hot->m_nStyle & TBBS_DISABLED) == 0 && IsSubMenuItem(hot)) {
        SetDelayedOpen(hot);
    } else {
        KillTimer(kOpenTimer);
        m_pDelayedPopupMenuButton = nullptr;
    }
    // The mouse came back into this sub-menu: the parent keeps it open.
    if (hot != nullptr) {
        CRXKMPopupMenu* popup = GetPopupMenu();
        if (CRXKMPopupMenu* parent = popup != nullptr ? popup->GetParentPopupMenu() : nullptr) {
            CRXKMPopupMenuBar* parentBar = parent->GetMenuBar();
            if (parentBar->m_pDelayedClosePopupMenuButton == popup->GetParentButton()) {
                parentBar->RestoreDelayedSubMenu();
            }
        }
    }
}

void CRXKMPopupMenuBar::SetButtonStyle(int nIndex, UINT nStyle) {
    CRXKMToolbarButton* button = GetButton(nIndex);
    if (button == nullptr) {
        return;
    }
    // A sub-menu item keeps its own enabled look: the command state of its items decides.
    if (IsSubMenuItem(button)) {
        nStyle = (nStyle & ~TBBS_DISABLED) | (button->m_nStyle & TBBS_DISABLED);
    }
    const UINT old = button->m_nStyle;
    button->m_nStyle = nStyle;
    if (old != nStyle) {
        InvalidateButton(nIndex);
    }
}

INT_PTR CRXKMPopupMenuBar::OnToolHitTest(CPoint point, TTTOOLINFOW* pTI) const {
    // Menu items show their prompts in the status bar, not in tool tips; only items cut short
    // by the menu's width would need one, and items here are always laid out whole.
    const int index = HitTest(point);
    if (index < 0 || pTI == nullptr) {
        return -1;
    }
    const CRXKMToolbarButton* button = GetButton(index);
    if (button->m_bWholeText) {
        return -1;
    }
    return CRXKMToolBar::OnToolHitTest(point, pTI);
}

// Takes a screen point and looks up the chain: first the parent menus, then the toolbar that
// opened the outermost one. This bar itself is never the answer; null means the point is over none
// of them.
CRXKMToolBar* CRXKMPopupMenuBar::FindBarAt(CPoint point) const {
    CRXKMPopupMenu* popup = GetPopupMenu();
    const auto contains = [&point](const CWnd* wnd) {
        CRect rect;
        wnd->GetWindowRect(rect);
        return rect.PtInRect(point) != FALSE;
    };
    for (CRXKMPopupMenu* menu = popup; menu != nullptr; menu = menu->GetParentPopupMenu()) {
        // Both tests are needed: the popup's body is larger than the bar when it has scroll
        // buttons or a side strip.
        if (menu != popup && menu->HitTest(point) == CRXKMPopupMenu::MENU &&
            contains(menu->GetMenuBar())) {
            return menu->GetMenuBar();
        }
        if (menu->GetParentPopupMenu() == nullptr) {
            CRXKMToolBar* opener = menu->GetParentToolBar();
            if (opener != nullptr && opener->GetSafeHwnd() != nullptr && contains(opener)) {
                return opener;
            }
        }
    }
    return nullptr;
}

// Returns whether another bar took the message. The point goes from this bar's client area to the
// screen and into the other bar's, and the message is sent, so it has been handled on return.
BOOL CRXKMPopupMenuBar::ForwardMouse(UINT message, UINT nFlags, CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    CRXKMToolBar* bar = FindBarAt(screen);
    if (bar == nullptr) {
        return FALSE;
    }
    bar->ScreenToClient(&screen);
    bar->SendMessage(message, nFlags, MAKELPARAM(screen.x, screen.y));
    return TRUE;
}

int CRXKMPopupMenuBar::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CRXKMToolBar::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    m_bMenuMode = TRUE;
    // No gripper and no border: the popup menu frames its bar.
    m_dwStyle &= ~(CBRS_GRIPPER | CBRS_BORDER_ANY);
    SetBorders(CRect(0, 0, 0, 0));
    // Called for its effect: the delay is read and kept before the first item has to wait for it.
    GetMenuShowDelay();
    return 0;
}

void CRXKMPopupMenuBar::OnDestroy() {
    KillTimer(kOpenTimer);
    KillTimer(kCloseTimer);
    // The buttons may go with the bar, so no pointer to one may stay behind.
    m_pDelayedPopupMenuButton = nullptr;
    m_pDelayedClosePopupMenuButton = nullptr;
    for (int i = 0; i < GetButtonCount(); ++i) {
        auto* item = dynamic_cast<CRXKMToolbarMenuButton*>(GetButton(i));
        CRXKMPopupMenu* sub = item != nullptr ? item->GetPopupMenu() : nullptr;
        if (sub != nullptr && sub->GetSafeHwnd() != nullptr) {
            // Posted, so each open sub-menu closes on its own after this window's destruction is
            // through.
            sub->PostMessage(WM_CLOSE);
        }
    }
    CRXKMToolBar::OnDestroy();
}

void CRXKMPopupMenuBar::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kOpenTimer) {
        KillTimer(kOpenTimer);
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr) {
            m_pToolTip->Pop();
        }
        // The sub-menu left behind closes before the new one opens, even if its own timer has time
        // left.
        CloseDelayedSubMenu();
        CRXKMToolbarMenuButton* button = m_pDelayedPopupMenuButton;
        m_pDelayedPopupMenuButton = nullptr;
        // The highlight may have moved on while the timer ran; only the item that still has it
        // opens.
        if (button != nullptr && FindButtonIndex(button) == m_iHighlighted) {
            button->OpenPopupMenu();
        }
        return;
    }
    if (nIDEvent == kCloseTimer) {
        KillTimer(kCloseTimer);
        CloseDelayedSubMenu();
        CRXKMPopupMenu::ActivatePopupMenu(RXKMGetTopLevelFrame(this), GetPopupMenu());
        return;
    }
    CRXKMToolBar::OnTimer(nIDEvent);
}

void CRXKMPopupMenuBar::OnMouseMove(UINT nFlags, CPoint point) {
    // Windows sends a move when a window appears under a resting cursor. Dropping that first one
    // keeps the cursor's place from changing the highlight before the user moves.
    if (m_bFirstMove) {
        m_bFirstMove = FALSE;
        return;
    }
    CRect client;
    GetClientRect(client);
    // Moves outside this bar go to the parent menu or toolbar under the cursor, which lets the
    // user slide back along the chain. Over none of them the move is handled here as usual.
    if (!m_bCustomizeMode && !client.PtInRect(point) && ForwardMouse(WM_MOUSEMOVE, nFlags, point)) {
        return;
    }
    CRXKMToolBar::OnMouseMove(nFlags, point);
}

void CRXKMPopupMenuBar::OnLButtonDown(UINT nFlags, CPoint point) {
    m_bFirstClick = FALSE;
    m_bReleaseArmed = TRUE;
    CRect client;
    GetClientRect(client);
    // A press outside the bar is never handled here, whether or not another bar took it.
    if (!m_bCustomizeMode && !client.PtInRect(point)) {
        ForwardMouse(WM_LBUTTONDOWN, nFlags, point);
        return;
    }
    const int index = HitTest(point);
    CRXKMToolBar::OnLButtonDown(nFlags, point);
    // A clicked sub-menu item opened its menu: it stays the highlighted item, not one left.
    auto* item = dynamic_cast<CRXKMToolbarMenuButton*>(GetButton(index));
    if (item != nullptr && item->IsDroppedDown()) {
        if (item == m_pDelayedClosePopupMenuButton) {
            RestoreDelayedSubMenu();
        } else {
            m_iHighlighted = index;
            m_iHot = index;
            InvalidateButton(index);
        }
    }
}

void CRXKMPopupMenuBar::OnLButtonUp(UINT nFlags, CPoint point) {
    CRect client;
    GetClientRect(client);
    // Only after a press of its own does a release outside close the menu. Before that it is the
    // end of the click that opened the menu, which has to stay open.
    if (!m_bFirstClick && !m_bCustomizeMode && !client.PtInRect(point)) {
        ForwardMouse(WM_LBUTTONUP, nFlags, point);
        if (CRXKMPopupMenu* popup = GetPopupMenu()) {
            popup->DestroyWindow();
        }
        return;
    }
    // The release of the press that opened the menu chooses the highlighted item wherever
    // the cursor is; a later one the item it is over.
    m_bFirstClick = FALSE;
    if (m_iHighlighted >= 0) {
        // The base class acts on the captured button, so the highlighted item is captured even
        // though the press may have happened in another window.
        m_iButtonCapture = m_iHighlighted;
    }
    if (m_bReleaseArmed) {
        CRXKMToolBar::OnLButtonUp(nFlags, point);
    }
}

void CRXKMPopupMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    const int index = HitTest(point);
    // The first click has already opened the sub-menu; the second must not act on it again.
    if (index >= 0 && IsSubMenuItem(GetButton(index))) {
        return;
    }
    CRXKMToolBar::OnLButtonDblClk(nFlags, point);
}

LRESULT CRXKMPopupMenuBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM /*lParam*/) {
    // A tracked menu sends no commands, so there is no frame to ask for their state, and a hidden
    // one waits until it shows.
    if (m_bTrackMode || !IsWindowVisible()) {
        return 0;
    }
    CFrameWnd* target = RXKMGetTopLevelFrame(this);
    if (target != nullptr) {
        OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
    }
    return 0;
}
