#include "tests/toolkit/demo/program/DemoFrame.h"
#include "tests/toolkit/demo/program/DemoTabsView.h"

#include "tests/toolkit/demo/program/LookGallery.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/Dc.h"
#include "toolkit/bars/RXKMMDIChildWnd.h"
#include "toolkit/docking/RXKMDockBar.h"
#include "toolkit/docking/RXKMDockBarRow.h"
#include "toolkit/docking/RXKMDockManager.h"

BEGIN_MESSAGE_MAP(CDemoFrame, CRXKMMDIFrameWnd)
ON_WM_CREATE()
ON_WM_EXITSIZEMOVE()
END_MESSAGE_MAP()

namespace {

struct BarSpec {
    LPCWSTR name;
    CSize size;
    UINT dockBar;
    int x;
    int row;
};

const BarSpec kBars[] = {
    {L"Standard", {220, 26}, RXKM_IDW_DOCKBAR_TOP, 0, 0},
    {L"Formatting", {260, 26}, RXKM_IDW_DOCKBAR_TOP, 220, 0},
    {L"Schedule", {200, 26}, RXKM_IDW_DOCKBAR_TOP, 0, 1},
    {L"Resources", {180, 26}, RXKM_IDW_DOCKBAR_TOP, 200, 1},
    {L"Views", {160, 26}, RXKM_IDW_DOCKBAR_LEFT, 0, 0},
};

constexpr UINT kFirstBarId = 0xE810;

class CPlanView : public CWnd {
protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC) {
        CRect client;
        GetClientRect(client);
        pDC->FillSolidRect(client, RGB(255, 255, 255));
        return TRUE;
    }
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPlanView, CWnd)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

} // namespace

CDemoFrame::CDemoFrame(std::function<void(const CString&)> report) : m_report(std::move(report)) {}

BOOL CDemoFrame::CreateDemo(const CRect& rect) {
    if (!Create(nullptr, L"Pellmark toolkit demo", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rect)) {
        return FALSE;
    }
    // The layout the last run left (floating bars included) comes back once the bars exist.
    m_Impl.OnLoadFrame();
    return TRUE;
}

int CDemoFrame::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CRXKMMDIFrameWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    // The status bar first: the dock bars then lie inside it.
    const UINT indicators[] = {0};
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 1)) {
        return -1;
    }
    m_wndStatusBar.SetPaneText(0, L"Ready");
    if (!EnableDocking(CBRS_ALIGN_ANY)) {
        return -1;
    }
    UINT id = kFirstBarId;
    for (const BarSpec& spec : kBars) {
        auto bar = std::make_unique<CDemoBar>(
            spec.name, spec.size,
            [this] {
                if (m_report) {
                    m_report(DescribeRows());
                }
            },
            m_report);
        const DWORD side = spec.dockBar == RXKM_IDW_DOCKBAR_LEFT ? CBRS_LEFT : CBRS_TOP;
        if (!bar->Create(nullptr, WS_CHILD | WS_VISIBLE | side | CBRS_GRIPPER, CRect(), this, id++,
                         RXKM_CBRS_FLOAT)) {
            return -1;
        }
        bar->SetWindowText(spec.name);
        bar->EnableDocking(CBRS_ALIGN_ANY);
        // The first bar of a row opens it; the next joins it at its place.
        if (spec.x == 0) {
            DockControlBar(bar.get(), spec.dockBar);
        } else {
            CRXKMDockBar* dockBar = GetDockManager()->FindDockBarByAlignment(CBRS_ALIGN_TOP, TRUE);
            const int top = dockBar->GetRows()[spec.row]->GetRowOffset();
            const CRect place(spec.x, top, spec.x + spec.size.cx, top + spec.size.cy);
            DockControlBar(bar.get(), spec.dockBar, &place);
        }
        m_bars.push_back(std::move(bar));
    }
    return 0;
}

CMDIChildWnd* CDemoFrame::OpenDocument(int nKind) {
    auto* child = new CRXKMMDIChildWnd;
    if (!child->Create(nullptr, nKind == 0 ? L"Look gallery" : L"Plan1",
                       WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_OVERLAPPEDWINDOW,
                       CRect(0, 0, 400, 300), this)) {
        return nullptr;
    }
    CRect client;
    child->GetClientRect(client);
    if (nKind == 2) {
        auto* tabs = new CDemoTabsView;
        if (!tabs->CreateView(child, AFX_IDW_PANE_FIRST)) {
            child->DestroyWindow();
            return nullptr;
        }
        child->SetWindowText(L"Tabs and buttons");
    } else if (nKind == 0) {
        m_pGallery = new CLookGalleryWnd(m_report);
        if (!m_pGallery->CreateGallery(child, AFX_IDW_PANE_FIRST)) {
            m_pGallery = nullptr;
            child->DestroyWindow();
            return nullptr;
        }
    } else {
        auto* view = new CPlanView;
        view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, client, child, AFX_IDW_PANE_FIRST);
    }
    child->MDIMaximize();
    child->MDIActivate();
    child->BringWindowToTop();
    child->RecalcLayout();
    return child;
}

CString CDemoFrame::DescribeRows() const {
    CString line = L"rows";
    auto* self = const_cast<CDemoFrame*>(this);
    for (const auto& [alignment, name] :
         {std::pair<DWORD, LPCWSTR>{CBRS_ALIGN_TOP, L"top"}, {CBRS_ALIGN_LEFT, L"left"}}) {
        CRXKMDockBar* dockBar = self->GetDockManager()->FindDockBarByAlignment(alignment, TRUE);
        line += L" ";
        line += name;
        line += L" ";
        bool firstRow = true;
        for (const CRXKMDockBarRow* row : dockBar->GetRows()) {
            if (!firstRow) {
                line += L"|";
            }
            firstRow = false;
            bool firstBar = true;
            for (const CRXKMControlBar* bar : row->GetBars()) {
                CString text;
                bar->GetWindowText(text);
                if (!firstBar) {
                    line += L",";
                }
                firstBar = false;
                line += text;
            }
        }
    }
    return line;
}

void CDemoFrame::OnExitSizeMove() {
    CRXKMMDIFrameWnd::OnExitSizeMove();
    CRect window;
    GetWindowRect(window);
    CString line;
    line.Format(L"frame %d %d", window.Width(), window.Height());
    if (m_report) {
        m_report(line);
    }
}
