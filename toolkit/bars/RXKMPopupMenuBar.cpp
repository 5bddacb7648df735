#include "toolkit/bars/RXKMPopupMenuBar.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/RecentFileList.h"
#include "platform/base/Paths.h"
#include "platform/user/MenuApi.h"
#include "platform/user/MenuTypes.h"
#include "toolkit/bars/RXKMFindCommandKey.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMeasureDC.h"
#include "toolkit/bars/RXKMMenuSound.h"
#include "toolkit/bars/RXKMMenuText.h"
#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMRegistrySP.h"
#include "toolkit/bars/RXKMTearOffId.h"
#include "toolkit/bars/RXKMTearOffManager.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"
#include "toolkit/bars/RXKMVisualManager.h"

#include <algorithm>
#include <cwchar>
#include <filesystem>

IMPLEMENT_DYNCREATE(CRXKMPopupMenuBar, CRXKMToolBar)

BOOL CRXKMPopupMenuBar::m_bShowAllCommands = FALSE;
UINT CRXKMPopupMenuBar::m_uiPopupTimerDelay = static_cast<UINT>(-1);

namespace {

constexpr UINT kDefaultMenuShowDelay = 500;
constexpr UINT kLongestMenuShowDelay = 5000;
constexpr UINT kFirstRecentFileCommand = 57616;
constexpr int kSeparatorHeight = 8;
// Room between an item's text and its shortcut text after the tab.
constexpr int kShortcutGap = 10;
constexpr int kEmptyMenuWidth = 52;
constexpr int kEmptyMenuHeight = 22;

bool HasShortcutText(const CRXKMToolbarButton& item) {
    const int tab = item.m_strText.Find(L'\t');
    return item.m_bText && tab > 0;
}

} // namespace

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
    m_uiPopupTimerDelay = delay;
    return delay;
}

UINT CRXKMPopupMenuBar::GetMenuShowDelay() {
    return m_uiPopupTimerDelay == static_cast<UINT>(-1) ? ReadMenuShowDelay() : m_uiPopupTimerDelay;
}

UINT CRXKMPopupMenuBar::GetHiddenMnemonicCommand(wchar_t mnemonic) const {
    const auto found = m_HiddenItemsAccel.find(mnemonic);
    return found != m_HiddenItemsAccel.end() ? found->second : 0;
}

BOOL CRXKMPopupMenuBar::ImportFromMenu(HMENU hMenu, BOOL bTopLevel) {
    m_bOpenedFromButton = !bTopLevel;
    RemoveAllButtons();
    m_bAreAllCommandsShown = TRUE;
    m_HiddenItemsAccel.clear();
    m_uiDefaultMenuCmdId = 0;
    if (hMenu == nullptr || !::IsMenu(hMenu)) {
        return FALSE;
    }
    // The application adjusts the menu before it shows.
    CWnd* target = GetSafeHwnd() != nullptr ? GetTopLevelFrame() : nullptr;
    if (target == nullptr) {
        target = AfxGetMainWnd();
    }
    if (target != nullptr && target->GetSafeHwnd() != nullptr) {
        target->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), 0);
    }
    const BOOL mayHide = !bTopLevel && !m_bTrackMode && !m_bShowAllCommands &&
                         CRXKMToolBar::m_bRecentlyUsedMenus &&
                         CRXKMToolBar::m_UsageCount.HasEnoughInformation();
    const int count = ::GetMenuItemCount(hMenu);
    bool lastWasSeparator = true; // no separator before the first item
    for (int position = 0; position < count; ++position) {
        const UINT state = ::GetMenuState(hMenu, static_cast<UINT>(position), MF_BYPOSITION);
        if ((state & MF_SEPARATOR) != 0) {
            if (!lastWasSeparator && position + 1 < count) {
                InsertSeparator();
                lastWasSeparator = true;
            }
            continue;
        }
        HMENU subMenu = ::GetSubMenu(hMenu, position);
        const UINT id =
            subMenu != nullptr ? static_cast<UINT>(-1) : ::GetMenuItemID(hMenu, position);
        CString text = RXKMMenuItemText(hMenu, position);
        UINT tearOffId = 0;
        if (subMenu != nullptr && g_pTearOffMenuManager != nullptr) {
            tearOffId = RXKMExtractTearOffId(text);
        }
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
        if (InsertButton(item) < 0) {
            delete item;
            continue;
        }
        lastWasSeparator = false;
    }
    // A separator that ended up last (its followers were hidden) goes too.
    const int buttons = GetButtonCount();
    if (buttons > 0 && (GetButton(buttons - 1)->m_nStyle & TBBS_SEPARATOR) != 0) {
        RemoveButton(buttons - 1);
    }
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

void CRXKMPopupMenuBar::InsertRecentFiles(const CRecentFileList& list) {
    int position = -1;
    for (int i = 0; i < GetButtonCount(); ++i) {
        const CRXKMToolbarButton* button = GetButton(i);
        if (button->m_nID == kFirstRecentFileCommand && button->m_strText == L"Recent File") {
            position = i;
            break;
        }
    }
    if (position < 0) {
        return;
    }
    std::error_code error;
    const CString folder(platform::WidePath(std::filesystem::current_path(error).string()));
    int added = 0;
    for (int i = 0; i < list.GetSize(); ++i) {
        CString name;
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

CSize CRXKMPopupMenuBar::GetMenuRowSize() {
    const CSize image = GetMenuImageSize();
    return CSize(image.cx + 4, std::max<LONG>(image.cy + 4, RXKMGetGlobalData().textHeight));
}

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
        if (bBreakColumns && (item->m_nStyle & TBBS_BREAK) != 0 && !sizes.empty()) {
            columnWidths.push_back(0);
            columnHeights.push_back(0);
        }
        CSize size(0, kSeparatorHeight);
        if (!separator) {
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
        if (i > 0 && columnOf[i] != columnOf[i - 1]) {
            top = 0;
        }
        const int column = columnOf[i];
        CRect rect(columnLefts[column], top, layout.columnRights[column], top + sizes[i].cy);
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
        layout.size = CSize(layout.columnRights.back() + 2,
                            *std::max_element(columnHeights.begin(), columnHeights.end()) + 2);
    }
    return layout;
}

CSize CRXKMPopupMenuBar::CalcSize(BOOL /*bVertDock*/) {
    return LayOutItems(TRUE).size;
}

void CRXKMPopupMenuBar::RepositionButtons() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    const Layout layout = LayOutItems(!m_bCustomizeMode);
    CRect client;
    GetClientRect(client);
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
}

void CRXKMPopupMenuBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL /*bHorz*/) {
    CRXKMToolBar::DrawSeparator(pDC, rect, FALSE);
}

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

int CRXKMPopupMenuBar::NextSelectableItem(int iFrom, int nStep) const {
    const int count = GetButtonCount();
    for (int step = 1; step <= count; ++step) {
        const int index = ((iFrom + nStep * step) % count + count) % count;
        const CRXKMToolbarButton* item = GetButton(index);
        if (!item->IsHidden() && (item->m_nStyle & TBBS_SEPARATOR) == 0) {
            return index;
        }
    }
    return -1;
}

void CRXKMPopupMenuBar::ChangeHighlightedItem(int iNew) {
    if (iNew < 0 || iNew == m_iHighlighted) {
        return;
    }
    const int old = m_iHighlighted;
    m_iHighlighted = iNew;
    if (m_bCustomizeMode) {
        m_iSelected = iNew;
    }
    InvalidateButton(old);
    InvalidateButton(iNew);
    const UINT command = GetButton(iNew)->m_nID;
    if (command != 0 && command != static_cast<UINT>(-1)) {
        ShowCommandPrompt(command);
    }
}

BOOL CRXKMPopupMenuBar::ProcessKey(UINT nChar) {
    const int count = GetButtonCount();
    if (count == 0) {
        return FALSE;
    }
    switch (nChar) {
    case VK_UP:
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

BOOL CRXKMPopupMenuBar::ProcessMnemonic(UINT nChar) {
    if (m_bCustomizeMode || (::GetKeyState(VK_CONTROL) & 0x8000) != 0) {
        return FALSE;
    }
    const wchar_t key = RXKMCharFromVirtualKey(nChar); // upper case already
    CRXKMToolbarButton* item = nullptr;
    if (key != 0 && m_AcellKeys.Lookup(static_cast<UINT>(key), item)) {
        if ((item->m_nStyle & TBBS_DISABLED) != 0) {
            InvokeMenuCommand(0);
        } else {
            ClickItem(item);
        }
        return TRUE;
    }
    if (m_bRecentlyUsedMenus && !m_bAreAllCommandsShown) {
        if (const UINT command = GetHiddenMnemonicCommand(key); command != 0) {
            InvokeMenuCommand(command);
            return TRUE;
        }
    }
    return FALSE;
}

void CRXKMPopupMenuBar::ClickItem(CRXKMToolbarButton* pItem) {
    if (IsSubMenuItem(pItem)) {
        // Its sub-menu opens with the popup menu window; until then it is only highlighted.
        ChangeHighlightedItem(FindButtonIndex(pItem));
        return;
    }
    ShowCommandPrompt(static_cast<UINT>(-1));
    HandlesClickItself(pItem);
}

BOOL CRXKMPopupMenuBar::IsSubMenuItem(const CRXKMToolbarButton* pItem) {
    const auto* item = dynamic_cast<const CRXKMToolbarMenuButton*>(pItem);
    return item != nullptr &&
           (item->m_nID == static_cast<UINT>(-1) || !item->GetCommands().IsEmpty());
}

BOOL CRXKMPopupMenuBar::HandlesClickItself(CRXKMToolbarButton* pButton) {
    if ((pButton->m_nStyle & TBBS_DISABLED) != 0 || IsSubMenuItem(pButton)) {
        return FALSE;
    }
    if (const auto* item = dynamic_cast<const CRXKMToolbarMenuButton*>(pButton);
        item == nullptr || !item->IgnoresMenuClick()) {
        InvokeMenuCommand(pButton->m_nID);
    }
    return TRUE;
}

void CRXKMPopupMenuBar::InvokeMenuCommand(UINT uiCmdId) {
    ShowCommandPrompt(static_cast<UINT>(-1));
    if (uiCmdId == 0) {
        return;
    }
    CRXKMMenuSound::Request(CRXKMMenuSound::MenuCommand);
    // A context menu's choice is collected by whoever tracked it, not sent.
    if (!m_bTrackMode) {
        InvokeCommand(uiCmdId);
    }
}
