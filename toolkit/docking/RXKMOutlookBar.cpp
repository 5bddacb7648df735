/*
 * Hosts a tab window inside a docking bar and carries the bar's custom pages through the registry.
 * Creating the bar's window runs OnCreate, which makes the tab window; only then does Create hand
 * the bar to the parent's dock manager, if there is one. SaveState writes the inherited state, the
 * tabs' bars and the custom pages before the list of ids and titles, and LoadState turns that list
 * back into pages and tabs through AddCustomPage. The page list and the tab window pointer are the
 * state these steps share.
 */
#include "toolkit/docking/RXKMOutlookBar.h"

#include "platform/afx/PaintDc.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/File.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMRegistrySP.h"
#include "toolkit/bars/RXKMVisualManager.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMGlobalUtils.h"
#include "toolkit/docking/RXKMOutlookBarDockingPane.h"
#include "toolkit/docking/RXKMOutlookBarPane.h"
#include "toolkit/docking/RXKMOutlookWnd.h"

#include <functional>
#include <utility>

IMPLEMENT_SERIAL(CRXKMOutlookBar, CRXKMBaseTabbedBar, VERSIONABLE_SCHEMA | 1)

BEGIN_MESSAGE_MAP(CRXKMOutlookBar, CRXKMBaseTabbedBar)
ON_WM_CREATE()
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kCustomPagesValue[] = L"RXKMOutlookCustomPages";
constexpr DWORD kOutlookTabbedStyle = 0x40;
// The smallest entry of the list: a control id and an empty wide title (FF FE FF 00).
constexpr ULONGLONG kSmallestEntry = 4 + 4;

// The list of custom pages as the registry value holds it: a count, then per page its control
// id and title. Loading adds each page as soon as it is read whole, so damage further on
// leaves the pages before it in place.
class CustomPagesRecord : public CObject {
public:
    using AddPage = std::function<bool(UINT, const CString&)>;

    // For storing only: the record keeps a pointer to the vector, which has to outlive it, and
    // m_add stays empty.
    explicit CustomPagesRecord(const std::vector<CRXKMOutlookBarPane*>& pages) : m_pages(&pages) {}
    // For loading only: m_pages stays null, so a record made this way must not be stored.
    explicit CustomPagesRecord(AddPage add) : m_add(std::move(add)) {}

    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << static_cast<int>(m_pages->size());
            for (CRXKMOutlookBarPane* page : *m_pages) {
                ar << page->GetDlgCtrlID() << Title(page);
            }
            return;
        }
        int count = 0;
        ar >> count;
        // The count is checked against the bytes that follow it before any page is made. With 28
        // bytes in all, 24 are left, so a count of 3 passes and 4 throws. A stream too short for
        // the count itself already throws in the read above, so the subtraction cannot wrap.
        const ULONGLONG left = ar.GetFile()->GetLength() - sizeof(count);
        if (count < 0 || static_cast<ULONGLONG>(count) > left / kSmallestEntry) {
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
        for (int i = 0; i < count; ++i) {
            int id = 0;
            CString title;
            ar >> id >> title;
            // A page that could not be added ends the loading quietly, without an exception; the
            // entries after it are not read.
            if (!m_add(static_cast<UINT>(id), title)) {
                return;
            }
        }
    }

private:
    // The page's own text inside a tab window, else its wrapper's.
    static CString Title(const CRXKMOutlookBarPane* page) {
        CString title;
        const CWnd* parent = page->GetParent();
        // A page with no parent at all also falls back to its own text.
        if (dynamic_cast<const CRXKMBaseTabWnd*>(parent) != nullptr || parent == nullptr) {
            page->GetWindowText(title);
        } else {
            parent->GetWindowText(title);
        }
        return title;
    }

    const std::vector<CRXKMOutlookBarPane*>* m_pages = nullptr;
    AddPage m_add;
};

} // namespace

CRXKMOutlookBar::~CRXKMOutlookBar() {
    for (CRXKMOutlookBarPane* page : m_lstCustomPages) {
        delete page;
    }
    m_lstCustomPages.clear();
}

BOOL CRXKMOutlookBar::Create(LPCWSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID,
                             DWORD dwStyle, DWORD dwControlBarStyle, CCreateContext* pContext) {
    if (!CRXKMDockingControlBar::Create(lpszCaption, pParentWnd, CRect(rect), FALSE, nID, dwStyle,
                                        kOutlookTabbedStyle, dwControlBarStyle, pContext)) {
        return FALSE;
    }
    CRXKMDockManager* manager = CRXKMGlobalUtils::Instance().GetDockManager(pParentWnd);
    // Without a dock manager the bar still counts as created; it is just not registered or docked
    // anywhere.
    if (manager == nullptr) {
        return TRUE;
    }
    // The default style 0x8 does not contain the bit 0x4, so a bar made with it is only registered
    // with the manager. With the bit set, the sides are enabled before the bar is docked.
    if ((dwControlBarStyle & kDockAnywhere) != 0) {
        EnableDocking(CBRS_ALIGN_ANY);
        manager->DockControlBar(this);
    } else {
        manager->AddControlBar(this);
    }
    return TRUE;
}

int CRXKMOutlookBar::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CRXKMBaseTabbedBar::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    CRect client;
    GetClientRect(client);
    auto* tabs = new CRXKMOutlookWnd;
    m_pTabWnd = tabs;
    if (!tabs->Create(client, this, kTabWndId)) {
        // A failed tab window also fails the bar's own creation through the -1. The pointer goes
        // back to null because the other methods test it before they use the tab window.
        delete tabs;
        m_pTabWnd = nullptr;
        return -1;
    }
    tabs->EnableWrapping(TRUE);
    // Only a bar that can float asks for a lone tab to be hidden; a fixed one keeps the button of
    // its single page.
    if (CanFloat()) {
        tabs->HideSingleTab(TRUE);
    }
    return 0;
}

void CRXKMOutlookBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    CRXKMVisualManager::GetInstance()->OnFillBarBackground(&dc, this, client, client);
}

// A bar that can float leaves the choice to the base class. A fixed one takes just the three
// shortcut bar types, so ordinary panes cannot become its pages.
BOOL CRXKMOutlookBar::CanAcceptBar(const CRXKMBaseControlBar* pBar) const {
    if (CanFloat()) {
        return CRXKMBaseTabbedBar::CanAcceptBar(pBar);
    }
    return dynamic_cast<const CRXKMOutlookBarDockingPane*>(pBar) != nullptr ||
           dynamic_cast<const CRXKMOutlookBarPane*>(pBar) != nullptr ||
           dynamic_cast<const CRXKMOutlookBar*>(pBar) != nullptr;
}

void CRXKMOutlookBar::GetTabAreas(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const {
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
    if (m_pTabWnd == nullptr || m_pTabWnd->GetSafeHwnd() == nullptr) {
        return;
    }
    if (CanFloat()) {
        m_pTabWnd->GetTabArea(rectTabAreaTop, rectTabAreaBottom);
        return;
    }
    // In a fixed bar the whole client area, in screen coordinates, counts as the top tab area and
    // the bottom one stays empty. HitTestDockZone therefore answers 3 for every point inside it.
    GetClientRect(rectTabAreaTop);
    ClientToScreen(rectTabAreaTop);
}

int CRXKMOutlookBar::HitTestDockZone(CPoint point, int nSensitivity) {
    if (m_pTabWnd == nullptr) {
        return 0;
    }
    // A bar with no visible page has no tab area worth testing, so it answers as if the point were
    // over the tabs, and so does the caption.
    if (GetTabsNum() == 0 || GetVisibleTabsNum() == 0 || HitTest(point, TRUE) == HTCAPTION) {
        return 3;
    }
    CRect top;
    CRect bottom;
    GetTabAreas(top, bottom);
    // The areas grow towards the middle of the bar only. A top area from 100 to 120 with a
    // sensitivity of 10 catches points down to 129. An empty area is left alone, since growing it
    // could make it catch points.
    if (!top.IsRectEmpty()) {
        top.bottom += nSensitivity;
    }
    if (!bottom.IsRectEmpty()) {
        bottom.top -= nSensitivity;
    }
    if (top.PtInRect(point) || bottom.PtInRect(point)) {
        return 3;
    }
    const int zone = CRXKMBaseTabbedBar::HitTestDockZone(point, nSensitivity);
    // A fixed bar turns the base class's zone 2 into 0; other zones pass unchanged.
    return zone == 2 && !CanFloat() ? 0 : zone;
}

// ---- Registry state

CString CRXKMOutlookBar::OutlookStateKey(LPCWSTR lpszProfileName, int nIndex, UINT uiID) const {
    // The indexed form carries an extra "s" after the path; stored layouts depend on it.
    return StateKey(nIndex == -1 ? L"RXKMOutlookBar" : L"sRXKMOutlookBar", L"RXKMOutlookBars",
                    lpszProfileName, nIndex, uiID);
}

BOOL CRXKMOutlookBar::SaveState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    CRXKMBaseTabbedBar::SaveState(lpszProfileName, nIndex, uiID);
    for (int i = 0; i < GetTabsNum(); ++i) {
        if (auto* bar = dynamic_cast<CRXKMBaseControlBar*>(GetTabBar(i))) {
            bar->SaveState(lpszProfileName);
        }
    }
    // Each custom page is stored under its control id, used both as index and as id. AddCustomPage
    // loads with the same pair, so the two calls must stay alike.
    for (CRXKMOutlookBarPane* page : m_lstCustomPages) {
        const int id = page->GetDlgCtrlID();
        page->SaveState(lpszProfileName, id, static_cast<UINT>(id));
    }
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, FALSE);
    CustomPagesRecord record(m_lstCustomPages);
    // The list is written only when the key could be made, and this alone decides the result; the
    // outcome of the saves above is not looked at.
    return reg.CreateKey(OutlookStateKey(lpszProfileName, nIndex, uiID)) &&
           reg.Write(kCustomPagesValue, record);
}

BOOL CRXKMOutlookBar::LoadState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    CRXKMBaseTabbedBar::LoadState(lpszProfileName, nIndex, uiID);
    CRXKMRegistrySP registrySP;
    CRXKMRegistry& reg = registrySP.Create(FALSE, TRUE);
    // The inherited state has already been loaded here, so FALSE means only that no list of custom
    // pages was found.
    if (!reg.Open(OutlookStateKey(lpszProfileName, nIndex, uiID)) ||
        !reg.ValueExists(kCustomPagesValue)) {
        return FALSE;
    }
    CustomPagesRecord record([this, lpszProfileName](UINT id, const CString& title) {
        return AddCustomPage(lpszProfileName, id, title) != nullptr;
    });
    // A damaged list stops at the damage; the pages read before it stay.
    reg.Read(kCustomPagesValue, static_cast<CObject&>(record));
    return TRUE;
}

CRXKMOutlookBarPane* CRXKMOutlookBar::AddCustomPage(LPCWSTR lpszProfileName, UINT uiID,
                                                    const CString& title) {
    if (m_pTabWnd == nullptr) {
        return nullptr;
    }
    auto* page = new CRXKMOutlookBarPane;
    if (!page->Create(this, CRXKMOutlookBarPane::kPageStyle, uiID, 0)) {
        delete page;
        return nullptr;
    }
    // An owner missing on the bar is replaced by the bar's parent.
    page->SetOwner(GetOwner() != nullptr ? GetOwner() : GetParent());
    // The buttons are loaded before the page becomes a tab. From the push onwards the bar's
    // destructor is responsible for deleting the page.
    page->LoadState(lpszProfileName, static_cast<int>(uiID), uiID);
    m_lstCustomPages.push_back(page);
    m_pTabWnd->AddTab(page, title, static_cast<UINT>(-1), TRUE);
    return page;
}
