/*
 * Builds the demo's docking panes and turns their layout into one-line reports. Create makes the
 * panes, docks them group by group, joins some as tabs and floats the last two; later steps lean
 * on earlier ones, and panes are addressed by their position in the list. The describing methods
 * only read: they start from the frame's default sliders, one per group, and walk each one's
 * container tree or bar list. The report function has to be set before Create, because each pane
 * takes its own copy when it is made.
 */
#include "tests/toolkit/demo/program/DemoPanes.h"

#include "platform/afx/FrameWnd.h"
#include "platform/user/User.h"
#include "toolkit/docking/RXKMAutoHideButton.h"
#include "toolkit/docking/RXKMAutoHideToolBar.h"
#include "toolkit/docking/RXKMBarContainer.h"
#include "toolkit/docking/RXKMBarContainerManager.h"
#include "toolkit/docking/RXKMBaseTabWnd.h"
#include "toolkit/docking/RXKMBaseTabbedBar.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMGlobalUtils.h"
#include "toolkit/docking/RXKMMultiMiniFrameWnd.h"
#include "toolkit/docking/RXKMOutlookBar.h"
#include "toolkit/docking/RXKMSlider.h"

namespace {

// Every pane gets this style, as AddPane is the one place that creates them.
constexpr DWORD kPaneStyle =
    RXKM_CBRS_FLOAT | RXKM_CBRS_CLOSE | RXKM_CBRS_RESIZE | RXKM_CBRS_AUTOHIDE;

CString Title(const CWnd* pWnd) {
    CString text;
    pWnd->GetWindowText(text);
    return text;
}

// A pane that says when it hid behind its button ("hidden TITLE X Y", the button's middle on
// the screen), when it has slid all the way back into its edge ("slid in TITLE") and when it
// has slid all the way out of it ("shown TITLE").
class CDemoPane : public CRXKMDockingControlBar {
public:
    // The pane keeps its own copy, so a report function set later does not reach panes that
    // already exist. An empty one keeps the pane silent.
    explicit CDemoPane(std::function<void(const CString&)> report) : m_report(std::move(report)) {}

    CRXKMAutoHideToolBar* SetAutoHideMode(BOOL bMode, DWORD dwAlignment,
                                          CRXKMAutoHideToolBar* pCurrAutoHideBar,
                                          BOOL bUseTimer) override {
        // The toolkit's own work comes first: the strip it returns and the pane's button are what
        // the report reads afterwards.
        CRXKMAutoHideToolBar* strip = CRXKMDockingControlBar::SetAutoHideMode(
            bMode, dwAlignment, pCurrAutoHideBar, bUseTimer);
        if (strip != nullptr && m_report && GetAutoHideButton() != nullptr) {
            // The button's rectangle is relative to its strip, so the strip converts it to screen
            // coordinates before the middle is taken.
            CRect button = GetAutoHideButton()->GetRect();
            strip->ClientToScreen(button);
            CString line;
            line.Format(L"hidden %s %d %d", Title(this).GetString(), button.CenterPoint().x,
                        button.CenterPoint().y);
            m_report(line);
        }
        return strip;
    }
    void SlideStep(BOOL bShow) override {
        CRXKMDockingControlBar::SlideStep(bShow);
        // Asked after the base class has moved the pane, so the step that completes the slide is
        // the one that reports; the steps before it stay silent.
        if (m_report && IsAutoHideMode() && IsSlideFinished(bShow)) {
            m_report((bShow ? L"shown " : L"slid in ") + Title(this));
        }
    }

private:
    std::function<void(const CString&)> m_report;
};

// The default sliders of the frame's groups, in the bar list's order.
std::vector<CRXKMSlider*> Groups(CFrameWnd* pFrame) {
    std::vector<CRXKMSlider*> groups;
    CRXKMDockManager* manager = CRXKMGlobalUtils::Instance().GetDockManager(pFrame);
    if (manager == nullptr) {
        return groups;
    }
    for (CRXKMBaseControlBar* bar : manager->GetControlBars()) {
        auto* slider = dynamic_cast<CRXKMSlider*>(bar);
        // Only default sliders that have a container manager pass. Describe and DescribeSizes
        // dereference that manager without a check, so this test must stay.
        if (slider != nullptr && slider->IsDefault() && slider->GetContainerManager() != nullptr) {
            groups.push_back(slider);
        }
    }
    return groups;
}

LPCWSTR SideName(DWORD dwAlignment) {
    // The mask drops the other style bits, so a full bar style may be passed. Whatever is not
    // left, top or right is named bottom.
    switch (dwAlignment & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_LEFT:
        return L"left";
    case CBRS_ALIGN_TOP:
        return L"top";
    case CBRS_ALIGN_RIGHT:
        return L"right";
    default:
        return L"bottom";
    }
}

} // namespace

CRXKMDockingControlBar* CDemoPanes::AddPane(CFrameWnd* pFrame, LPCWSTR lpszTitle, UINT nID,
                                            CSize size, DWORD dwStyle) {
    // The list owns the pane from the start, and its place in the list is the index that Create
    // and GetPane use. A failed creation takes it out again, so no dead entry shifts the later
    // ones.
    m_panes.push_back(std::make_unique<CDemoPane>(m_report));
    CRXKMDockingControlBar* pane = m_panes.back().get();
    if (!pane->Create(lpszTitle, pFrame, CRect(CPoint(0, 0), size), TRUE, nID,
                      WS_CHILD | WS_VISIBLE | CBRS_LEFT | dwStyle, 0, kPaneStyle)) {
        m_panes.pop_back();
        return nullptr;
    }
    pane->EnableDocking(CBRS_ALIGN_ANY);
    return pane;
}

BOOL CDemoPanes::Create(CFrameWnd* pFrame) {
    m_pFrame = pFrame;
    struct Spec {
        LPCWSTR title;
        CSize size;
    };
    // The order fixes both index and ID: Outline is pane 0 with ID 1001, Search is pane 10 with ID
    // 1011. Inserting a row would shift the indices used below as well as kWatch and kOutput.
    const Spec specs[] = {
        {L"Outline", {180, 200}}, {L"Calendars", {180, 150}}, {L"Properties", {200, 200}},
        {L"Notes", {200, 150}},   {L"Log", {300, 110}},       {L"Messages", {300, 110}},
        {L"Tasks", {180, 150}},   {L"Resources", {180, 150}}, {L"Layers", {200, 150}},
        {L"History", {200, 150}}, {L"Search", {200, 150}},
    };
    UINT id = 1001;
    for (const Spec& spec : specs) {
        if (AddPane(pFrame, spec.title, id++, spec.size) == nullptr) {
            return FALSE;
        }
    }
    auto pane = [this](size_t i) { return m_panes[i].get(); };
    // Each pane docks beside one that is already in place, so the order matters: 6 goes below 1,
    // which went below 0. The first failure skips the rest. Panes 7, 9 and 10 are absent here
    // because they join as tabs.
    const BOOL docked =
        pane(0)->DockToFrameEdge(CBRS_ALIGN_LEFT, nullptr, RXKM_DOCK_METHOD_RECT) &&
        pane(1)->DockNextToBar(pane(0), CBRS_ALIGN_BOTTOM, nullptr) &&
        pane(2)->DockToFrameEdge(CBRS_ALIGN_RIGHT, nullptr, RXKM_DOCK_METHOD_RECT) &&
        pane(3)->DockNextToBar(pane(2), CBRS_ALIGN_BOTTOM, nullptr) &&
        pane(4)->DockToFrameEdge(CBRS_ALIGN_BOTTOM, nullptr, RXKM_DOCK_METHOD_RECT) &&
        pane(5)->DockNextToBar(pane(4), CBRS_ALIGN_RIGHT, nullptr) &&
        pane(6)->DockNextToBar(pane(1), CBRS_ALIGN_BOTTOM, nullptr) &&
        pane(8)->DockNextToBar(pane(3), CBRS_ALIGN_BOTTOM, nullptr);
    if (!docked) {
        return FALSE;
    }
    CRXKMDockingControlBar* tabbed = nullptr;
    pane(7)->AttachToTabbedBar(pane(6), RXKM_DOCK_METHOD_RECT, FALSE, tabbed);
    // Taken now, since the next two calls reuse the same variable for the tabbed bar on the right.
    auto* left = dynamic_cast<CRXKMBaseTabbedBar*>(tabbed);
    pane(9)->AttachToTabbedBar(pane(8), RXKM_DOCK_METHOD_RECT, FALSE, tabbed);
    pane(10)->AttachToTabbedBar(pane(8), RXKM_DOCK_METHOD_RECT, FALSE, tabbed);
    if (left == nullptr || tabbed == nullptr) {
        return FALSE;
    }
    // An ordinary window: the tabbed bar wraps it into a docking pane.
    m_pList = std::make_unique<CWnd>();
    // The list is created as a child of the frame, and m_pList keeps the C++ object alive for as
    // long as the panes object lives.
    if (!m_pList->CreateEx(0, L"SysListView32", L"Task list", WS_CHILD | WS_VISIBLE,
                           CRect(0, 0, 100, 100), pFrame, 1101) ||
        !left->AddTab(m_pList.get(), TRUE, FALSE)) {
        return FALSE;
    }
    // Two panes that may float together, stacked in one floating frame.
    CRXKMDockingControlBar* watch = AddPane(pFrame, L"Watch", 1012, {240, 120}, CBRS_FLOAT_MULTI);
    CRXKMDockingControlBar* output = AddPane(pFrame, L"Output", 1013, {240, 120}, CBRS_FLOAT_MULTI);
    if (watch == nullptr || output == nullptr ||
        !watch->FloatControlBar(CRect(560, 330, 820, 600), RXKM_DOCK_METHOD_RECENT)) {
        return FALSE;
    }
    // Watch has a floating frame only once it floats, so the cast comes after that call. The frame
    // must be the multi-pane kind to take Output below Watch.
    auto* group = dynamic_cast<CRXKMMultiMiniFrameWnd*>(watch->GetParentMiniFrame());
    if (group == nullptr || group->DockBarBeside(output, watch, CBRS_ALIGN_BOTTOM) != 0) {
        return FALSE;
    }
    pFrame->RecalcLayout();
    return TRUE;
}

// Each side of a node holds a bar or a child node, and children are described by recursion. With
// Log on the left and Messages on the right of a node that is not horizontal, the result is
// "(Log|Messages)"; a horizontal node writes "/" instead.
CString CDemoPanes::DescribeNode(const CRXKMBarContainer* pNode) {
    CString parts[2];
    for (int side = 0; side < 2; ++side) {
        const CRXKMDockingControlBar* bar = side == 0 ? pNode->GetLeftBar() : pNode->GetRightBar();
        // The shortcut bar above the left group is the demo's own, not one of the panes.
        if (dynamic_cast<const CRXKMOutlookBar*>(bar) != nullptr) {
            bar = nullptr;
        }
        const CRXKMBarContainer* child = side == 0 ? pNode->GetLeftChild() : pNode->GetRightChild();
        if (const auto* tabbed = dynamic_cast<const CRXKMBaseTabbedBar*>(bar)) {
            parts[side] = L"tabs[";
            for (int i = 0; i < tabbed->GetTabsNum(); ++i) {
                parts[side] += (i > 0 ? L"," : L"") + Title(tabbed->GetTabBar(i));
            }
            parts[side] += L"]";
        } else if (bar != nullptr) {
            parts[side] = Title(bar);
        } else if (child != nullptr && !child->IsEmpty()) {
            parts[side] = DescribeNode(child);
        }
    }
    // A side with nothing to show adds neither brackets nor a separator: "Outline" and an empty
    // side give plain "Outline", and two empty sides give an empty text.
    if (parts[0].IsEmpty() || parts[1].IsEmpty()) {
        return parts[0] + parts[1];
    }
    return L"(" + parts[0] + (pNode->IsHorizontal() ? L"/" : L"|") + parts[1] + L")";
}

CString CDemoPanes::Describe() const {
    CString line = L"tree";
    // The groups come in the bar list's order, so the same panes can read differently if that
    // order changes.
    for (CRXKMSlider* group : Groups(m_pFrame)) {
        line += CString(L" ") + SideName(group->GetCurrentAlignment()) + L" " +
                DescribeNode(group->GetContainerManager()->GetRoot());
    }
    CRXKMDockManager* manager = CRXKMGlobalUtils::Instance().GetDockManager(m_pFrame);
    // Without a dock manager the loop runs over an empty list, and the line ends after the groups.
    for (CRXKMMiniFrameWnd* mini :
         manager != nullptr ? manager->GetMiniFrames() : std::vector<CRXKMMiniFrameWnd*>()) {
        auto* floating = dynamic_cast<CRXKMMultiMiniFrameWnd*>(mini);
        // Floating frames of other kinds, or with no bars left, are passed over. Watch above
        // Output reads "floating (Watch/Output)".
        if (floating != nullptr && floating->GetControlBarCount() > 0) {
            line += L" floating " + DescribeNode(floating->GetContainerManager().GetRoot());
        }
    }
    return line;
}

CString CDemoPanes::DescribeSizes() const {
    CString line = L"resized";
    for (CRXKMSlider* group : Groups(m_pFrame)) {
        for (const CRXKMDockingControlBar* bar : group->GetContainerManager()->GetBars()) {
            // The shortcut bar is left out here as in DescribeNode, so sizes and trees speak of
            // the same panes.
            if (dynamic_cast<const CRXKMOutlookBar*>(bar) != nullptr) {
                continue;
            }
            CRect rect;
            // The whole window is measured, borders included; a pane 180 wide and 200 high adds "
            // 180x200".
            bar->GetWindowRect(rect);
            CString size;
            size.Format(L" %dx%d", rect.Width(), rect.Height());
            line += size;
        }
    }
    return line;
}
