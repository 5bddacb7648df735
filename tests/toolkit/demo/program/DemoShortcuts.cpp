#include "tests/toolkit/demo/program/DemoShortcuts.h"

#include "platform/afx/FrameWnd.h"
#include "platform/base/Archive.h"
#include "platform/user/User.h"
#include "tests/toolkit/demo/program/resources/resource.h"
#include "toolkit/bars/RXKMRegistry.h"
#include "toolkit/bars/RXKMRegistryPath.h"
#include "toolkit/bars/RXKMWorkspace.h"
#include "toolkit/docking/RXKMBaseTabWnd.h"
#include "toolkit/docking/RXKMOutlookBarPane.h"
#include "toolkit/docking/RXKMOutlookButton.h"

#include <cstdio>

namespace {

struct PageSpec {
    UINT id;
    LPCWSTR title;
};
constexpr PageSpec kPages[] = {{1211, L"Planning"}, {1212, L"People"}, {1213, L"Reports"}};

struct ButtonSpec {
    LPCWSTR label;
    int image;
};
constexpr wchar_t kCustomPagesValue[] = L"RXKMOutlookCustomPages";

constexpr ButtonSpec kButtons[3][4] = {
    {{L"Calendar", 0}, {L"Schedule", 1}, {L"Deadlines", 5}, {L"Time log", 4}},
    {{L"Team", 2}, {L"Contacts", 3}, {L"Absences", 0}, {L"Workload", 1}},
    {{L"Summary", 3}, {L"Costs", 1}, {L"Milestones", 5}, {L"History", 4}},
};

// Where the state is loaded from: the workspace's section when the frame's load carries it,
// else the bar's default section.
CString Profile() {
    CRXKMWorkspace* workspace = RXKMGetWorkspace();
    return workspace != nullptr ? workspace->GetRegSectionPath() : CString();
}

// A first start has no custom pages yet: the demo's three go into the registry the way the
// bar keeps them, to be loaded like any saved list.
void StoreDefaultPages() {
    const CString profile = Profile();
    CString name;
    name.Format(L"RXKMOutlookBar-%u", CDemoShortcuts::kShortcutBarId);
    const CString key = RXKMGetRegistryKey(L"RXKMOutlookBars",
                                           profile.IsEmpty() ? nullptr : profile.GetString(), name);
    CRXKMRegistry reg(FALSE, FALSE);
    if (!reg.CreateKey(key) || reg.ValueExists(kCustomPagesValue)) {
        return;
    }
    class Pages : public CObject {
    public:
        void Serialize(CArchive& ar) override {
            ar << static_cast<int>(std::size(kPages));
            for (const PageSpec& page : kPages) {
                ar << static_cast<int>(page.id) << CString(page.title);
            }
        }
    } pages;
    reg.Write(kCustomPagesValue, pages);
}

} // namespace

BOOL CDemoShortcuts::Create(CFrameWnd* pFrame, CRXKMDockingControlBar* pTop) {
    CRXKMToolBarImages& images = CRXKMOutlookBarPane::GetPageImages();
    images.SetImageSize(CSize(32, 32));
    images.Load(IDB_DEMO_SHORTCUTS);

    // It cannot float, so its page buttons show even for one page; it shares the left
    // group's width, leaving the view its room.
    if (!m_wndShortcuts.Create(L"Shortcuts", pFrame, CRect(0, 0, 180, 300), kShortcutBarId,
                               WS_CHILD | WS_VISIBLE | CBRS_LEFT,
                               RXKM_CBRS_CLOSE | RXKM_CBRS_RESIZE)) {
        return FALSE;
    }
    m_wndShortcuts.EnableDocking(CBRS_ALIGN_ANY);
    if (!m_wndShortcuts.DockNextToBar(pTop, CBRS_ALIGN_TOP, nullptr)) {
        return FALSE;
    }
    StoreDefaultPages();

    if (!m_wndCaption.Create(WS_CHILD | WS_VISIBLE | CBRS_TOP, pFrame, kCaptionBarId)) {
        return FALSE;
    }
    m_wndCaption.SetButton(L"Shortcuts", 0, CRXKMCaptionBar::ALIGN_LEFT);
    m_wndCaption.SetMessage(L"Three custom pages at the left, kept in the registry",
                            CRXKMCaptionBar::ALIGN_LEFT);
    pFrame->RecalcLayout();
    return TRUE;
}

void CDemoShortcuts::ShowPages() {
    // The workspace's load has made the pages already; loading again would add them twice.
    if (RXKMGetWorkspace() == nullptr) {
        m_wndShortcuts.LoadState();
    }
    const auto& pages = m_wndShortcuts.GetCustomPages();
    for (size_t i = 0; i < pages.size(); ++i) {
        CRXKMOutlookBarPane* page = pages[i];
        page->EnableTextLabels(TRUE);
        if (page->GetButtonCount() == 0) {
            for (const ButtonSpec& button : kButtons[i % std::size(kButtons)]) {
                page->InsertButton(new CRXKMOutlookButton(
                    static_cast<UINT>(1300 + 10 * i + static_cast<size_t>(button.image)),
                    button.image, button.label));
            }
        }
        page->AdjustLayout();
    }
    // A saved layout brings its active page back; otherwise the first page shows.
    CRXKMBaseTabWnd* tabs = m_wndShortcuts.GetTabWnd();
    if (!pages.empty() && tabs->GetActiveTab() < 0) {
        tabs->SetActiveTab(0);
    }
}

BOOL CDemoShortcuts::Save() {
    if (RXKMGetWorkspace() != nullptr) {
        return TRUE;
    }
    return m_wndShortcuts.GetSafeHwnd() != nullptr && m_wndShortcuts.SaveState();
}
