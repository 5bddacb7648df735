/*
 * Lays out one group of docked panes as a tree of two-sided container nodes, with a flat ordered
 * list of the panes and a list of the inner sliders that separate them. Operations that add, move
 * or remove panes have to keep the tree and the pane list in step, while measuring and resizing
 * are handed to the root node, which recurses. Whole groups change hands through TakeTreeOf, which
 * moves nodes, sliders and pane windows to another manager's dock site. Create has to run first,
 * because most operations use the root and the dock site directly. The default slider stands
 * outside the tree: moving it resizes the root, while moving an inner slider concerns only the
 * node that holds it.
 */
#include "toolkit/docking/RXKMBarContainerManager.h"

#include "platform/afx/FrameWnd.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/File.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/docking/RXKMBarContainer.h"
#include "toolkit/docking/RXKMBaseTabbedBar.h"
#include "toolkit/docking/RXKMDockManager.h"
#include "toolkit/docking/RXKMDockingControlBar.h"
#include "toolkit/docking/RXKMGlobalUtils.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"
#include "toolkit/docking/RXKMSlider.h"

#include <algorithm>
#include <utility>

// Shared by all managers, so sliders of different groups draw their ids from one sequence. The
// code here only raises it.
int CRXKMBarContainerManager::m_nNextSliderID = 1;

namespace {

// Reads the pane's own WS_VISIBLE bit, so a pane that is shown inside a hidden parent still counts
// as visible. The handle is tested first because a style can only be read from an existing window.
// The result is the masked bit, so test it for nonzero and do not compare it with TRUE.
BOOL IsVisibleWindow(const CWnd* pWnd) {
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && (pWnd->GetStyle() & WS_VISIBLE);
}

} // namespace

// The sliders are not destroyed here; each one just loses its pointer back to this manager, so it
// cannot call into a deleted object. The list is emptied before the root goes, so a ForgetSlider
// call made during the tree's deletion finds no entry and changes nothing. Panes are left alone by
// this code.
CRXKMBarContainerManager::~CRXKMBarContainerManager() {
    for (CRXKMSlider* slider : m_lstSliders) {
        slider->SetContainerManager(nullptr);
    }
    m_lstSliders.clear();
    delete m_pRootContainer;
}

// With the default slider gone, DestroyDefaultSliderIfUnused does nothing and every remaining
// slider is handled as an inner one. The tree and both lists stay intact.
void CRXKMBarContainerManager::Detach() {
    m_pDefaultSlider = nullptr;
}

// Runs once per manager, before anything else. A null default slider is a valid state: the code
// that gives panes a docking side checks for it and skips that work.
BOOL CRXKMBarContainerManager::Create(CWnd* pParentWnd, CRXKMSlider* pDefaultSlider) {
    m_pDockSite = pParentWnd;
    m_pDefaultSlider = pDefaultSlider;
    m_pRootContainer = new CRXKMBarContainer(this);
    return TRUE;
}

// ---- Sliders

CRXKMSlider* CRXKMBarContainerManager::CreateSlider(CRect rectSlider, DWORD dwSliderStyle,
                                                    int nSliderID) {
    // The value -1 asks for the next free id. An explicit id at or above the counter pushes the
    // counter past it: with the counter at 5, asking for 9 leaves it at 10.
    if (nSliderID == -1) {
        nSliderID = m_nNextSliderID++;
    } else if (nSliderID >= m_nNextSliderID) {
        m_nNextSliderID = nSliderID + 1;
    }
    // Handles an explicit id that is already taken. One pass is enough because the counter is kept
    // above the id of every listed slider, so its value cannot clash again: asking for 3 when 3 is
    // in use and the counter is 8 gives 8 and leaves 9.
    for (CRXKMSlider* slider : m_lstSliders) {
        if (slider->GetDlgCtrlID() == nSliderID) {
            nSliderID = m_nNextSliderID++;
        }
    }
    auto* slider = new CRXKMSlider(FALSE, m_pDockSite);
    if (!slider->CreateEx(0, dwSliderStyle | WS_VISIBLE, rectSlider, m_pDockSite,
                          static_cast<UINT>(nSliderID))) {
        delete slider;
        return nullptr;
    }
    // The slider is registered only after its window exists, so a failed creation leaves nothing
    // in the list. The counter keeps its new value either way.
    slider->SetContainerManager(this);
    m_lstSliders.push_back(slider);
    return slider;
}

// The back pointer is cleared only if the slider was listed here, so a slider that already belongs
// to another manager keeps its owner. Neither the window nor the node is touched.
void CRXKMBarContainerManager::ForgetSlider(CRXKMSlider* pSlider) {
    auto at = std::find(m_lstSliders.begin(), m_lstSliders.end(), pSlider);
    if (at != m_lstSliders.end()) {
        m_lstSliders.erase(at);
        pSlider->SetContainerManager(nullptr);
    }
}

// The node lookup is skipped for the default slider, which no node holds. The slider's window is
// not destroyed here.
void CRXKMBarContainerManager::RemoveSlider(CRXKMSlider* pSlider) {
    ForgetSlider(pSlider);
    if (m_pRootContainer != nullptr && pSlider != m_pDefaultSlider) {
        if (CRXKMBarContainer* holder =
                m_pRootContainer->Find(pSlider, CRXKMBarContainer::BC_FIND_BY_SLIDER)) {
            holder->SetSlider(nullptr);
        }
    }
}

// Adds without looking for an existing entry, so the slider must not be listed yet. The counter
// moves only upwards: at 3, a slider with id 7 raises it to 8, while at 20 it stays 20.
void CRXKMBarContainerManager::AdoptSlider(CRXKMSlider* pSlider) {
    pSlider->SetContainerManager(this);
    m_lstSliders.push_back(pSlider);
    m_nNextSliderID = std::max(m_nNextSliderID, pSlider->GetDlgCtrlID() + 1);
}

// The stream holds the tree, a count, then one entry per pane in list order. An entry is a control
// id, or -1 followed by the id of a tabbed bar's first tab. Loading must read the tree first,
// because panes are then attached to its nodes by id. Any change to the writing half needs the
// same change in the reading half.
void CRXKMBarContainerManager::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        m_pRootContainer->Prune();
        m_pRootContainer->Serialize(ar);
        // Entries are gathered before anything is written because the count comes first and must
        // leave out skipped bars: three bars, one of them an empty tabbed bar, give a count of 2.
        std::vector<std::pair<int, int>> entries;
        for (CRXKMDockingControlBar* bar : m_lstControlBars) {
            auto* tabbed = dynamic_cast<CRXKMBaseTabbedBar*>(bar);
            // A tabbed bar that can float is identified through its first tab, so one without tabs
            // has no id to write and is dropped. A tabbed bar that cannot float is stored by its
            // own id like an ordinary pane.
            if (tabbed != nullptr && tabbed->CanFloat()) {
                if (tabbed->GetTabsNum() > 0) {
                    entries.emplace_back(-1, tabbed->GetTabBar(0)->GetDlgCtrlID());
                }
            } else {
                entries.emplace_back(bar->GetDlgCtrlID(), 0);
            }
        }
        ar << static_cast<int>(entries.size());
        for (const auto& [id, tab] : entries) {
            ar << id;
            if (id == -1) {
                ar << tab;
            }
        }
        return;
    }
    try {
        m_pRootContainer->Serialize(ar);
        int count = 0;
        ar >> count;
        // Each entry needs at least one 4-byte integer, so a count that cannot fit in the
        // remaining bytes means damage: 100 entries need 400 bytes and are refused if 80 are left.
        // Widening before the multiplication keeps a huge count from overflowing.
        if (count < 0 || static_cast<ULONGLONG>(count) * 4 > ar.GetBytesLeft()) {
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
        // A floating group's frame belongs to the frame that owns it.
        auto* mini = dynamic_cast<CRXKMMiniFrameWnd*>(m_pDockSite);
        CWnd* frame = mini != nullptr ? mini->GetParentFrame() : RXKMGetTopLevelFrame(m_pDockSite);
        // Stored ids can only be turned into panes by the frame's dock manager. Without one the
        // load fails as an archive error, so it goes through the same cleanup as a damaged stream.
        CRXKMDockManager* manager = CRXKMGlobalUtils::Instance().GetDockManager(frame);
        if (manager == nullptr) {
            AfxThrowArchiveException(CArchiveException::genericException);
        }
        for (int i = 0; i < count; ++i) {
            int id = 0;
            ar >> id;
            if (id == -1) {
                int tab = 0;
                ar >> tab;
                // The tab id has been read by now, so an entry with no matching tabbed bar can be
                // skipped without losing the position in the stream.
                if (CRXKMBaseTabbedBar* tabbed = m_pRootContainer->FindTabbedBarByTabId(tab)) {
                    m_lstControlBars.push_back(tabbed);
                }
                continue;
            }
            auto* pane =
                dynamic_cast<CRXKMDockingControlBar*>(manager->FindBarById(static_cast<UINT>(id)));
            // A pane is listed only if the frame knows its id and the loaded tree accepts it.
            // Other ids are dropped and loading goes on, which keeps panes without a node out of
            // the list.
            if (pane != nullptr && m_pRootContainer->AttachLoadedBarById(id, pane)) {
                m_lstControlBars.push_back(pane);
            }
        }
    } catch (const CArchiveException&) {
        m_pRootContainer->DestroyLoadedTabbedBars();
        throw;
    }
}

void CRXKMBarContainerManager::DestroyDefaultSliderIfUnused() {
    // Asked from inside the tree's own operations: the slider checks once they are done.
    if (m_pDefaultSlider != nullptr && m_pDefaultSlider->GetSafeHwnd() != nullptr) {
        m_pDefaultSlider->PostCheckUnused();
    }
}

BOOL CRXKMBarContainerManager::HasReferencedContainers() const {
    return m_pRootContainer != nullptr && m_pRootContainer->SumRefCounts() > 0;
}

// AddRecentBar uses this as its gate: a node that is not found in this tree is refused before
// anything is changed.
BOOL CRXKMBarContainerManager::HoldsContainer(const CRXKMBarContainer* pContainer) const {
    return pContainer != nullptr && m_pRootContainer != nullptr &&
           m_pRootContainer->Find(pContainer, CRXKMBarContainer::BC_FIND_BY_CONTAINER) != nullptr;
}

int CRXKMBarContainerManager::CountNodes() const {
    return m_pRootContainer != nullptr ? m_pRootContainer->CountNodes() : 0;
}

int CRXKMBarContainerManager::SumRefCounts() const {
    return m_pRootContainer != nullptr ? m_pRootContainer->SumRefCounts() : 0;
}

// ---- Panes

void CRXKMBarContainerManager::AddControlBar(CRXKMDockingControlBar* pBar) {
    // The pane goes into the left side of the root, so this suits the first pane of a tree. Later
    // ones are placed beside an existing pane with InsertControlBar.
    m_pRootContainer->SetBar(pBar, TRUE);
    m_lstControlBars.push_back(pBar);
}

// Everything is computed in screen coordinates and checked before the tree changes. Then come the
// slider, the new node, the window moves and finally the pane list, so a refusal leaves the list
// and the pane positions as they were.
BOOL CRXKMBarContainerManager::InsertControlBar(CRXKMDockingControlBar* pBarToInsert,
                                                CRXKMDockingControlBar* pTargetBar,
                                                DWORD dwAlignment) {
    auto at = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pTargetBar);
    if (at == m_lstControlBars.end()) {
        return FALSE;
    }
    dwAlignment &= CBRS_ALIGN_ANY;
    const BOOL before = dwAlignment == CBRS_ALIGN_LEFT || dwAlignment == CBRS_ALIGN_TOP;
    const BOOL horzSplit = dwAlignment == CBRS_ALIGN_TOP || dwAlignment == CBRS_ALIGN_BOTTOM;
    // After masking, exactly one side must remain. Zero or a combination of sides matches none of
    // the four comparisons and is refused.
    if (!before && dwAlignment != CBRS_ALIGN_RIGHT && dwAlignment != CBRS_ALIGN_BOTTOM) {
        return FALSE;
    }
    CRect target;
    pTargetBar->GetWindowRect(target);
    CRect inserted;
    pBarToInsert->GetWindowRect(inserted);
    const CSize minimum = pBarToInsert->GetMinSize();
    // A pane smaller than its minimum is counted at its minimum: a width of 20 with a minimum of
    // 60 asks for 60. The cap at half the target is applied afterwards and wins, so a 100-pixel
    // target still gives only 50.
    inserted.right = inserted.left + std::max<int>(inserted.Width(), minimum.cx);
    inserted.bottom = inserted.top + std::max<int>(inserted.Height(), minimum.cy);
    const int thickness = kSliderThickness;
    // Along the split's axis: the new pane takes l at the start (left, top) or the end.
    LONG& targetStart = horzSplit ? target.top : target.left;
    // These are references into the rectangles, so one piece of arithmetic serves both axes, and
    // writing to targetEnd changes target itself.
    LONG& targetEnd = horzSplit ? target.bottom : target.right;
    const int l = std::min<int>((targetEnd - targetStart) / 2,
                                horzSplit ? inserted.Height() : inserted.Width());
    // Across the split the new pane takes the target's full extent, whatever its own size was.
    if (horzSplit) {
        inserted.left = target.left;
        inserted.right = target.right;
    } else {
        inserted.top = target.top;
        inserted.bottom = target.bottom;
    }
    CRect slider = target;
    LONG& insertedStart = horzSplit ? inserted.top : inserted.left;
    LONG& insertedEnd = horzSplit ? inserted.bottom : inserted.right;
    LONG& sliderStart = horzSplit ? slider.top : slider.left;
    LONG& sliderEnd = horzSplit ? slider.bottom : slider.right;
    if (before) {
        // For a target from 0 to 200 and l = 100, the pane gets 0 to 100, the slider 100 to 104
        // and the target keeps 104 to 200. targetStart must be written last because the lines
        // above still read its old value.
        insertedStart = targetStart;
        insertedEnd = targetStart + l;
        sliderStart = insertedEnd;
        sliderEnd = sliderStart + thickness;
        targetStart = sliderEnd;
    } else {
        // The mirror case with the same numbers: the pane gets 100 to 200, the slider 96 to 100
        // and the target keeps 0 to 96. The slider's thickness comes out of the target's share.
        insertedEnd = targetEnd;
        insertedStart = targetEnd - l;
        sliderEnd = insertedStart;
        sliderStart = sliderEnd - thickness;
        targetEnd = sliderStart;
    }
    // Window rectangles are in screen coordinates, while creating and moving child windows takes
    // the parent's client coordinates.
    m_pDockSite->ScreenToClient(target);
    m_pDockSite->ScreenToClient(inserted);
    m_pDockSite->ScreenToClient(slider);
    CRXKMSlider* newSlider = CreateSlider(slider, horzSplit ? 0x1 : 0x2);
    if (newSlider == nullptr) {
        return FALSE;
    }
    // The left side of a node holds whatever comes first along the split, so for a horizontal
    // split left means top.
    auto* node = new CRXKMBarContainer(this, before ? pBarToInsert : pTargetBar,
                                       before ? pTargetBar : pBarToInsert, newSlider);
    // The new node takes the target's place in the tree. The flag !before is TRUE exactly when the
    // target is the new node's left pane.
    if (!node->ReplaceSideWithContainer(m_pRootContainer, !before)) {
        // Both panes are taken out of the node before it is deleted, so it goes without holding
        // either of them.
        node->SetBar(nullptr, TRUE);
        node->SetBar(nullptr, FALSE);
        delete node;
        return FALSE;
    }
    pTargetBar->MoveWindow(target);
    pBarToInsert->MoveWindow(inserted);
    // The position is looked up afresh, since any change to the list during the calls above would
    // invalidate the earlier iterator. List order follows the layout: putting C to the right of A
    // turns A, B into A, C, B, and to its left gives C, A, B.
    at = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pTargetBar);
    m_lstControlBars.insert(before ? at : at + 1, pBarToInsert);
    return TRUE;
}

// Returns the detached tree and fills bars, but attaches neither: the caller must put the tree
// under a node and the panes into m_lstControlBars. Pass an empty vector, because its old contents
// are swapped into the other manager and cleared there.
CRXKMBarContainer*
CRXKMBarContainerManager::TakeTreeOf(CRXKMBarContainerManager* pOther,
                                     std::vector<CRXKMDockingControlBar*>& bars) {
    CRXKMBarContainer* tree = pOther->m_pRootContainer;
    bars.swap(pOther->m_lstControlBars);
    pOther->m_lstControlBars.clear();
    std::vector<CRXKMSlider*> sliders;
    sliders.swap(pOther->m_lstSliders);
    // The other manager gets a new root at once, because its own methods use the root without
    // checking for null.
    pOther->m_pRootContainer = new CRXKMBarContainer(pOther);
    // The nodes point to this manager before any window changes parent, so a node reached during
    // the moves below already answers to its new owner.
    tree->SetManagerOfSubtree(this);
    for (CRXKMSlider* slider : sliders) {
        slider->SetParent(m_pDockSite);
        AdoptSlider(slider);
    }
    const BOOL floating = dynamic_cast<CRXKMMiniFrameWnd*>(m_pDockSite) != nullptr;
    for (CRXKMDockingControlBar* bar : bars) {
        // The old parent has to be read before SetParent replaces it, because OnAfterReparent is
        // told where the pane came from.
        CWnd* old = bar->GetParent();
        // Only a floating pane is looked up through the map of floating bars.
        CRXKMMiniFrameWnd::AddRemoveBarFromGlobalMap(bar, FALSE);
        bar->SetParent(m_pDockSite);
        // The floating flag follows the destination: set when the dock site is a mini frame,
        // cleared otherwise, whatever the pane carried before.
        bar->SetBarStyle(floating ? bar->GetBarStyle() | CBRS_FLOATING
                                  : bar->GetBarStyle() & ~CBRS_FLOATING);
        bar->OnAfterReparent(old);
    }
    return tree;
}

BOOL CRXKMBarContainerManager::AddContainerManager(CRXKMDockingControlBar* pTargetBar,
                                                   DWORD dwAlignment,
                                                   CRXKMBarContainerManager* pOther) {
    auto at = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pTargetBar);
    // The target must be both listed and held directly by a node of this tree, since that node's
    // side is what gets replaced. An empty group or this manager itself is refused, and all of
    // this is checked before anything is modified.
    if (pOther == nullptr || pOther == this || pOther->m_lstControlBars.empty() ||
        at == m_lstControlBars.end() ||
        (m_pRootContainer->Find(pTargetBar, CRXKMBarContainer::BC_FIND_BY_LEFT_BAR) == nullptr &&
         m_pRootContainer->Find(pTargetBar, CRXKMBarContainer::BC_FIND_BY_RIGHT_BAR) ==
             nullptr)) {
        return FALSE;
    }
    dwAlignment &= CBRS_ALIGN_ANY;
    const BOOL before = dwAlignment == CBRS_ALIGN_LEFT || dwAlignment == CBRS_ALIGN_TOP;
    const BOOL horzSplit = dwAlignment == CBRS_ALIGN_TOP || dwAlignment == CBRS_ALIGN_BOTTOM;
    if (!before && dwAlignment != CBRS_ALIGN_RIGHT && dwAlignment != CBRS_ALIGN_BOTTOM) {
        return FALSE;
    }
    CRect target;
    pTargetBar->GetWindowRect(target);
    CRect moved;
    pOther->m_pRootContainer->GetWindowRect(moved, TRUE);
    CSize minimum;
    pOther->GetMinSize(minimum);
    // The group takes min(half the target, its own extent) on its side, then the slider.
    const int own = std::max<int>(horzSplit ? moved.Height() : moved.Width(),
                                  horzSplit ? minimum.cy : minimum.cx);
    LONG& targetStart = horzSplit ? target.top : target.left;
    LONG& targetEnd = horzSplit ? target.bottom : target.right;
    const int l = std::min<int>((targetEnd - targetStart) / 2, own);
    // Both start as copies of the target to inherit its extent across the split. Only the edges
    // along the split are adjusted below.
    CRect group = target;
    CRect slider = target;
    LONG& groupStart = horzSplit ? group.top : group.left;
    LONG& groupEnd = horzSplit ? group.bottom : group.right;
    LONG& sliderStart = horzSplit ? slider.top : slider.left;
    LONG& sliderEnd = horzSplit ? slider.bottom : slider.right;
    if (before) {
        // For a target from 0 to 300 and a group extent of 100, the group gets 0 to 100, the
        // slider 100 to 104 and the target 104 to 300.
        groupEnd = targetStart + l;
        sliderStart = groupEnd;
        sliderEnd = sliderStart + kSliderThickness;
        targetStart = sliderEnd;
    } else {
        // On the far side the same sizes give the group 200 to 300, the slider 196 to 200 and the
        // target 0 to 196.
        groupStart = targetEnd - l;
        sliderEnd = groupStart;
        sliderStart = sliderEnd - kSliderThickness;
        targetEnd = sliderStart;
    }
    m_pDockSite->ScreenToClient(target);
    m_pDockSite->ScreenToClient(group);
    m_pDockSite->ScreenToClient(slider);
    CRXKMSlider* newSlider = CreateSlider(slider, horzSplit ? 0x1 : 0x2);
    if (newSlider == nullptr) {
        return FALSE;
    }
    // One side of the node stays empty for the incoming tree. The node is hooked in first and the
    // other group is taken only after that has worked, because TakeTreeOf strips the other manager
    // and there is no step here to give its contents back.
    auto* node = new CRXKMBarContainer(this, before ? nullptr : pTargetBar,
                                       before ? pTargetBar : nullptr, newSlider);
    if (!node->ReplaceSideWithContainer(m_pRootContainer, !before)) {
        // Undoes the preparation: the node lets go of the target, and the slider leaves the list
        // before its window is destroyed. The other group has not been touched yet.
        node->SetBar(nullptr, !before);
        ForgetSlider(newSlider);
        newSlider->DestroyWindow();
        delete node;
        return FALSE;
    }
    std::vector<CRXKMDockingControlBar*> bars;
    node->SetChild(TakeTreeOf(pOther, bars), before);
    pTargetBar->MoveWindow(target);
    HDWP hdwp = nullptr;
    // One side of the new node is the target pane and the other is the incoming tree, so whichever
    // child is not null is the group to size.
    node->GetLeftChild() != nullptr ? node->GetLeftChild()->ResizeContainer(group, hdwp, TRUE)
                                    : node->GetRightChild()->ResizeContainer(group, hdwp, TRUE);
    at = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pTargetBar);
    // The panes go in as one block in their own order: docking X, Y to the right of A turns A, B
    // into A, X, Y, B.
    m_lstControlBars.insert(before ? at : at + 1, bars.begin(), bars.end());
    for (CRXKMDockingControlBar* bar : bars) {
        bar->ShowCaption(TRUE);
        bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }
    // Slider visibility is settled first, so the shares are stored from the finished layout.
    UpdateSliderVisibility();
    m_pRootContainer->StoreShares();
    return TRUE;
}

// Works only while this manager has no panes, because its pane list is replaced outright and the
// tree becomes the root's left child.
BOOL CRXKMBarContainerManager::AddContainerManagerAsRoot(CRXKMBarContainerManager* pOther,
                                                         BOOL bOuter) {
    if (pOther == nullptr || pOther == this || !m_lstControlBars.empty() ||
        pOther->m_lstControlBars.empty()) {
        return FALSE;
    }
    CRect whole;
    // Measured before TakeTreeOf, after which the other manager's root is a new empty node. The
    // group keeps its place on screen, converted to this dock site's coordinates.
    pOther->m_pRootContainer->GetWindowRect(whole, TRUE);
    m_pDockSite->ScreenToClient(whole);
    std::vector<CRXKMDockingControlBar*> bars;
    m_pRootContainer->SetChild(TakeTreeOf(pOther, bars), TRUE);
    m_lstControlBars = bars;
    HDWP hdwp = nullptr;
    m_pRootContainer->GetLeftChild()->ResizeContainer(whole, hdwp, TRUE);
    CRXKMDockManager* manager = CRXKMGlobalUtils::Instance().GetDockManager(m_pDockSite);
    const DWORD alignment =
        m_pDefaultSlider != nullptr ? m_pDefaultSlider->GetCurrentAlignment() & CBRS_ALIGN_ANY : 0;
    for (CRXKMDockingControlBar* bar : bars) {
        // Only a group with a default slider has a docking side to pass on. Otherwise the panes
        // keep their alignment and recent dock data.
        if (m_pDefaultSlider != nullptr) {
            bar->SetSlider(nullptr);
            bar->SetSlider(m_pDefaultSlider->GetSafeHwnd());
            bar->SetAlignment(alignment);
            bar->GetRecentDockInfo().m_dwRecentAlignmentToFrame = alignment;
        }
        if (manager != nullptr) {
            manager->AddControlBar(bar, !bOuter, FALSE, bOuter);
        }
        bar->ShowCaption(TRUE);
    }
    UpdateSliderVisibility();
    m_pRootContainer->StoreShares();
    return TRUE;
}

BOOL CRXKMBarContainerManager::AddContainerManagerAsTabs(CRXKMDockingControlBar* pTargetBar,
                                                         CRXKMBarContainerManager* pOther) {
    if (pOther == nullptr || std::find(m_lstControlBars.begin(), m_lstControlBars.end(),
                                       pTargetBar) == m_lstControlBars.end()) {
        return FALSE;
    }
    // Attaching takes each pane out of the other tree, so the list is walked as it was.
    const std::vector<CRXKMDockingControlBar*> bars = pOther->m_lstControlBars;
    BOOL any = FALSE;
    for (CRXKMDockingControlBar* bar : bars) {
        // Hidden panes stay with the other manager instead of becoming tabs.
        if (!IsVisibleWindow(bar)) {
            continue;
        }
        CRXKMDockingControlBar* tabbed = nullptr;
        // The |= operator does not short-circuit, so attaching is attempted for each visible pane
        // even after one has succeeded. The result says whether at least one became a tab.
        any |= bar->AttachToTabbedBar(pTargetBar, RXKM_DOCK_METHOD_MOUSE, TRUE, tabbed) != nullptr;
    }
    return any;
}

// Only the windows are hidden. The tree and the lists keep their contents, so the layout is still
// there when the panes are shown again.
void CRXKMBarContainerManager::HideAll() {
    for (CRXKMDockingControlBar* bar : m_lstControlBars) {
        bar->ShowWindow(SW_HIDE);
    }
    for (CRXKMSlider* slider : m_lstSliders) {
        slider->ShowWindow(SW_HIDE);
    }
}

CRXKMDockingControlBar*
CRXKMBarContainerManager::AddRecentBar(CRXKMDockingControlBar* pBar,
                                       CRXKMBarContainer* pRecentContainer) {
    if (!HoldsContainer(pRecentContainer)) {
        return nullptr;
    }
    CRXKMDockingControlBar* placed = pRecentContainer->AddRecentBar(pBar);
    // Another result means the pane did not take a place of its own, for instance because it
    // joined a tabbed bar, so the pane list is left alone.
    if (placed != pBar) {
        return placed;
    }
    UpdateSliderVisibility();
    // Removing the pane first prevents a double entry, and has to precede the search below, whose
    // iterators an erase would invalidate.
    m_lstControlBars.erase(std::remove(m_lstControlBars.begin(), m_lstControlBars.end(), pBar),
                           m_lstControlBars.end());
    // Back after the nearest pane that stood before it when it left, else at the head.
    const BOOL docked = dynamic_cast<CFrameWnd*>(m_pDockSite) != nullptr;
    // The docked and floating states have separate neighbour lists. This must be the same test
    // that RemoveControlBar uses when saving, or the pane would read the wrong list.
    const std::vector<HWND>& neighbours = pBar->GetRecentDockInfo().GetRecentNeighbourList(docked);
    auto own = std::find(neighbours.begin(), neighbours.end(), pBar->GetSafeHwnd());
    auto place = m_lstControlBars.begin();
    // Walks backwards from the pane's own handle. With A, B, P, C saved and A, C now listed, B is
    // not found but A is, so P goes after A and the list becomes A, P, C. If the pane's handle or
    // all earlier neighbours are missing, it goes to the head.
    if (own != neighbours.end()) {
        for (auto earlier = own; earlier != neighbours.begin();) {
            --earlier;
            auto listed = std::find_if(
                m_lstControlBars.begin(), m_lstControlBars.end(),
                [&](CRXKMDockingControlBar* bar) { return bar->GetSafeHwnd() == *earlier; });
            if (listed != m_lstControlBars.end()) {
                place = listed + 1;
                break;
            }
        }
    }
    m_lstControlBars.insert(place, pBar);
    return pBar;
}

BOOL CRXKMBarContainerManager::ReplaceControlBar(CRXKMDockingControlBar* pBarOld,
                                                 CRXKMDockingControlBar* pBarNew) {
    auto at = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBarOld);
    // An unlisted old pane is no error: the new one is appended to the list, but no node receives
    // it. Otherwise the new pane inherits both the node side and the list position.
    if (at == m_lstControlBars.end()) {
        m_lstControlBars.push_back(pBarNew);
        return TRUE;
    }
    BOOL left = TRUE;
    if (CRXKMBarContainer* holder = FindContainerOfBar(pBarOld, left)) {
        holder->SetBar(pBarNew, left);
    }
    *at = pBarNew;
    return TRUE;
}

BOOL CRXKMBarContainerManager::RemoveControlBar(CRXKMDockingControlBar* pBar) {
    BOOL left = TRUE;
    CRXKMBarContainer* holder = FindContainerOfBar(pBar, left);
    if (holder == nullptr) {
        return FALSE;
    }
    holder->RemoveControlBar(pBar, left);
    UpdateSliderVisibility();
    // An inner slider has nothing left to separate once one side is gone. The default slider
    // borders the whole group, so it is not hidden here.
    if (CRXKMSlider* slider = holder->GetSlider(); slider != nullptr && !slider->IsDefault()) {
        slider->ShowWindow(SW_HIDE);
    }
    auto at = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBar);
    if (at != m_lstControlBars.end()) {
        // The handles are collected while the pane is still listed, because AddRecentBar later
        // looks for the pane's own handle among them to learn what stood before it.
        std::vector<HWND> neighbours;
        for (CRXKMDockingControlBar* bar : m_lstControlBars) {
            neighbours.push_back(bar->GetSafeHwnd());
        }
        const BOOL docked = dynamic_cast<CFrameWnd*>(m_pDockSite) != nullptr;
        pBar->GetRecentDockInfo().SetRecentNeighbourList(neighbours, docked);
        m_lstControlBars.erase(at);
    }
    // Comes last because it may fold the node away, and holder is still used above.
    holder->TryCollapse();
    return TRUE;
}

// bLeftBar is written only when a node is found. On a null result it keeps the caller's value.
CRXKMBarContainer* CRXKMBarContainerManager::FindContainerOfBar(CRXKMDockingControlBar* pBar,
                                                                BOOL& bLeftBar) const {
    if (m_pRootContainer == nullptr) {
        return nullptr;
    }
    if (CRXKMBarContainer* node =
            m_pRootContainer->Find(pBar, CRXKMBarContainer::BC_FIND_BY_LEFT_BAR)) {
        bLeftBar = TRUE;
        return node;
    }
    if (CRXKMBarContainer* node =
            m_pRootContainer->Find(pBar, CRXKMBarContainer::BC_FIND_BY_RIGHT_BAR)) {
        bLeftBar = FALSE;
        return node;
    }
    return nullptr;
}

void CRXKMBarContainerManager::StoreRecentDockInfo(CRXKMDockingControlBar* pBar) {
    BOOL left = TRUE;
    if (CRXKMBarContainer* holder = FindContainerOfBar(pBar, left)) {
        holder->StoreRecentDockInfo(pBar);
    }
}

// ---- Sizes

void CRXKMBarContainerManager::GetRootRect(CRect& rect) const {
    // Emptied first, so without a root the caller gets an empty rectangle and not stale values.
    // Otherwise the rectangle is in screen coordinates.
    rect.SetRectEmpty();
    if (m_pRootContainer != nullptr) {
        m_pRootContainer->GetWindowRect(rect);
    }
}

void CRXKMBarContainerManager::GetMinSize(CSize& size) const {
    size = CSize(0, 0);
    if (m_pRootContainer != nullptr) {
        m_pRootContainer->GetMinSize(size);
    }
}

// The rectangle is in the dock site's client coordinates, unlike the one GetRootRect returns, so
// convert between the two as OnSliderMoved does.
void CRXKMBarContainerManager::ResizeTree(CRect rect, HDWP& hdwp) {
    if (m_pRootContainer != nullptr) {
        // With redrawing: a pane moved without it keeps stale pixels where a slider or another
        // pane stood (nothing else repaints the group after a layout pass).
        m_pRootContainer->ResizeContainer(rect, hdwp, TRUE);
    }
}

int CRXKMBarContainerManager::OnSliderMoved(CRXKMSlider* pSlider, int nOffset, HDWP& hdwp) {
    if (m_pRootContainer == nullptr) {
        return 0;
    }
    if (pSlider != m_pDefaultSlider) {
        CRXKMBarContainer* holder =
            m_pRootContainer->Find(pSlider, CRXKMBarContainer::BC_FIND_BY_SLIDER);
        return holder != nullptr ? holder->OnSliderMoved(nOffset, hdwp) : 0;
    }
    CRect root;
    GetRootRect(root);
    CSize minimum;
    GetMinSize(minimum);
    switch (pSlider->GetCurrentAlignment() & CBRS_ALIGN_ANY) {
    // The edge that faces the slider moves, and the minimum size stops it. With a root from 0 to
    // 200 and a minimum of 80, an offset of 40 gives 240, while -150 would give 50 and is held at
    // 80.
    case CBRS_ALIGN_LEFT:
        root.right = std::max<LONG>(root.right + nOffset, root.left + minimum.cx);
        break;
    case CBRS_ALIGN_TOP:
        root.bottom = std::max<LONG>(root.bottom + nOffset, root.top + minimum.cy);
        break;
    // For a right-docked group the left edge moves, so a negative offset enlarges it: 600 to 800
    // with -50 becomes 550 to 800.
    case CBRS_ALIGN_RIGHT:
        root.left = std::min<LONG>(root.left + nOffset, root.right - minimum.cx);
        break;
    default:
        root.top = std::min<LONG>(root.top + nOffset, root.bottom - minimum.cy);
        break;
    }
    m_pDockSite->ScreenToClient(root);
    ResizeTree(root, hdwp);
    return nOffset;
}

void CRXKMBarContainerManager::GetMinMaxOffsets(CRXKMSlider* pSlider, int& nMinOffset,
                                                int& nMaxOffset, int& nStep) const {
    // These values stand when there is no root, no slider or no node holding it, so the caller
    // then gets a range of zero. nStep is not changed on any path below.
    nMinOffset = nMaxOffset = 0;
    nStep = -1;
    if (m_pRootContainer == nullptr || pSlider == nullptr) {
        return;
    }
    CRect slider;
    pSlider->GetWindowRect(slider);
    if (pSlider != m_pDefaultSlider) {
        CRXKMBarContainer* holder =
            m_pRootContainer->Find(pSlider, CRXKMBarContainer::BC_FIND_BY_SLIDER);
        if (holder == nullptr) {
            return;
        }
        CRect united;
        holder->GetWindowRect(united);
        CSize leftMin;
        CSize rightMin;
        holder->GetLeftMinSize(leftMin);
        holder->GetRightMinSize(rightMin);
        if (pSlider->IsHorizontal()) {
            // Each side must keep its minimum. For a node from 0 to 400, minimums of 50 and 60 and
            // a slider at 200 to 204, the limits are -149 and 135, relative to where the slider is
            // now.
            nMinOffset = united.top + leftMin.cy - slider.top + 1;
            nMaxOffset = united.bottom - rightMin.cy - slider.bottom - 1;
        } else {
            nMinOffset = united.left + leftMin.cx - slider.left;
            nMaxOffset = united.right - rightMin.cx - slider.right - 1;
        }
        return;
    }
    CRect united;
    GetRootRect(united);
    CSize minimum;
    GetMinSize(minimum);
    // Shrinks the rectangle on all sides, but each case below reads just the edge that limits
    // shrinking: the left edge for a left-docked group is its own left plus the minimum width.
    united.DeflateRect(minimum.cx, minimum.cy);
    CRect dock;
    if (CRXKMDockManager* manager = CRXKMGlobalUtils::Instance().GetDockManager(m_pDockSite)) {
        // The inner dock rectangle comes in client coordinates and must be converted to be
        // compared with the slider's screen position.
        dock = manager->GetInnerDockRect();
        m_pDockSite->ClientToScreen(dock);
    }
    dock.DeflateRect(kDockAreaInset, kDockAreaInset);
    switch (pSlider->GetCurrentAlignment() & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_LEFT:
        // With a root from 0 to 200, a minimum width of 80 and a slider at 200 to 204, the lower
        // limit is 80 - 200 + 1 = -119. If the inset dock area ends at 996, the upper limit is
        // 791.
        nMinOffset = united.left - slider.left + 1;
        nMaxOffset = dock.right - slider.right - 1;
        break;
    case CBRS_ALIGN_TOP:
        nMinOffset = united.top - slider.top + 1;
        nMaxOffset = dock.bottom - slider.bottom - 1;
        break;
    case CBRS_ALIGN_RIGHT:
        // The roles swap on this side: the lower limit is bounded by the dock area, because moving
        // left enlarges the group, and the upper one by the minimum size.
        nMinOffset = dock.left - slider.left + 1;
        nMaxOffset = united.right - slider.right - 1;
        break;
    default:
        nMinOffset = dock.top - slider.top + 1;
        nMaxOffset = united.bottom - slider.bottom - 1;
        break;
    }
}

// ---- Queries

BOOL CRXKMBarContainerManager::UpdateSliderVisibility() {
    if (m_pRootContainer != nullptr) {
        m_pRootContainer->UpdateSliderVisibility();
    }
    // The result tells about panes, not sliders: whether the group still shows at least one.
    return IsAnyBarVisible();
}

BOOL CRXKMBarContainerManager::IsAnyBarVisible() const {
    return std::any_of(m_lstControlBars.begin(), m_lstControlBars.end(), IsVisibleWindow);
}

int CRXKMBarContainerManager::GetVisibleBarCount() const {
    return static_cast<int>(
        std::count_if(m_lstControlBars.begin(), m_lstControlBars.end(), IsVisibleWindow));
}

void CRXKMBarContainerManager::SetCaptions(BOOL bEnable) {
    for (CRXKMDockingControlBar* bar : m_lstControlBars) {
        bar->ShowCaption(bEnable);
    }
}

// One pane that can float is enough. An empty group gives FALSE.
BOOL CRXKMBarContainerManager::CanFloat() const {
    return std::any_of(m_lstControlBars.begin(), m_lstControlBars.end(),
                       [](const CRXKMDockingControlBar* bar) { return bar->CanFloat(); });
}

// The same test as CanFloat, but a virtual of its own, so a derived manager can answer the two
// questions differently.
BOOL CRXKMBarContainerManager::AcceptsInsertBefore() const {
    return std::any_of(m_lstControlBars.begin(), m_lstControlBars.end(),
                       [](const CRXKMDockingControlBar* bar) { return bar->CanFloat(); });
}

CRXKMDockingControlBar* CRXKMBarContainerManager::GetFirstBar() const {
    return m_lstControlBars.empty() ? nullptr : m_lstControlBars.front();
}

CRXKMDockingControlBar* CRXKMBarContainerManager::GetFirstVisibleBar() const {
    auto at = std::find_if(m_lstControlBars.begin(), m_lstControlBars.end(), IsVisibleWindow);
    return at == m_lstControlBars.end() ? nullptr : *at;
}

// Takes a screen point and tries each visible pane in list order: tab areas first, then the
// caption, then a band along the inside of its edges. bIsTabArea is reset here, but bCaption is
// only ever set to TRUE, so the caller must clear it beforehand.
CRXKMDockingControlBar* CRXKMBarContainerManager::FindBarAtPoint(CPoint point, int nSensitivity,
                                                                 BOOL bExactBar, BOOL& bIsTabArea,
                                                                 BOOL& bCaption) {
    bIsTabArea = FALSE;
    for (CRXKMDockingControlBar* bar : m_lstControlBars) {
        if (!IsVisibleWindow(bar)) {
            continue;
        }
        CRect top;
        CRect bottom;
        bar->GetTabAreas(top, bottom);
        if (top.PtInRect(point) || bottom.PtInRect(point)) {
            bIsTabArea = TRUE;
            return bar;
        }
        if (bar->HitTest(point, TRUE) == HTCAPTION) {
            bCaption = TRUE;
            return bar;
        }
        CRect window;
        bar->GetWindowRect(window);
        // The caption and the bottom tab strip are cut off, so the edge band is measured on the
        // pane's content area.
        window.top += bar->GetCaptionHeight();
        window.bottom -= bottom.Height();
        if (window.PtInRect(point)) {
            CRect inner = window;
            inner.DeflateRect(nSensitivity, nSensitivity);
            // Only points near an edge count. With content from 20 to 275 and a sensitivity of 10,
            // y = 25 hits and y = 150 at mid-width does not. A sensitivity of 0 accepts the whole
            // area.
            if (nSensitivity == 0 || !inner.PtInRect(point)) {
                return bar;
            }
        }
    }
    if (bExactBar) {
        return nullptr;
    }
    for (CRXKMDockingControlBar* bar : m_lstControlBars) {
        CRect window;
        bar->GetWindowRect(window);
        // The looser second pass enlarges each window, so a point 5 pixels outside a pane finds it
        // at a sensitivity of 10. It also accepts points in the middle of a pane, which the first
        // pass turned down.
        window.InflateRect(nSensitivity, nSensitivity);
        if (IsVisibleWindow(bar) && window.PtInRect(point)) {
            return bar;
        }
    }
    return nullptr;
}
