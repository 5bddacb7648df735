// The dock manager's auto-hide half: the auto-hide dock bars, the strips and the auto-hidden
// panes with their sliders, and the part of the saved layout that brings them back.

#include "toolkit/docking/RXKMDockManager.h"

#include "platform/afx/FrameWnd.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/File.h"
#include "platform/user/User.h"
#include "toolkit/docking/RXKMAutoHideDockBar.h"
#include "toolkit/docking/RXKMAutoHideToolBar.h"
#include "toolkit/docking/RXKMBaseTabbedBar.h"
#include "toolkit/docking/RXKMDockingControlBar.h"
#include "toolkit/docking/RXKMMiniFrameWnd.h"
#include "toolkit/docking/RXKMSlider.h"

#include <algorithm>

namespace {

// Bytes of a stored record without sibling ids.
constexpr ULONGLONG kAutoHideRecordBytes = 44;

} // namespace

// Gives the requested sides a dock bar for strips, working through them in a fixed order. A side
// whose strip bar exists already is passed over, so a repeated call adds no second one. The side
// mask is replaced, not merged, and is stored before the bars are made. On failure the bars
// created so far stay in place and the layout is not adjusted.
BOOL CRXKMDockManager::EnableAutoHideBars(DWORD dwAlignment) {
    static constexpr DWORD order[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT,
                                      CBRS_ALIGN_RIGHT};
    m_dwAutoHideAlignment = dwAlignment & CBRS_ALIGN_ANY;
    for (DWORD alignment : order) {
        if ((dwAlignment & alignment) == 0 || FindAutoHideDockBar(alignment) != nullptr) {
            continue;
        }
        // The strips lie outside the panes of the side: right behind its dock bar.
        CRXKMDockBar* last = FindDockBarByAlignment(alignment, FALSE);
        if (last == nullptr) {
            return FALSE;
        }
        auto* dockBar =
            static_cast<CRXKMAutoHideDockBar*>(RUNTIME_CLASS(CRXKMAutoHideDockBar)->CreateObject());
        if (dockBar == nullptr || !dockBar->Create(alignment, CRect(), m_pParentWnd, 0)) {
            delete dockBar;
            return FALSE;
        }
        InsertControlBar(dockBar, last, TRUE);
    }
    AdjustDockingLayout();
    return TRUE;
}

// Null when the side has no dock bar or when the bar found is an ordinary one. SetupAutoHideBar,
// ApplyAutoHideBars and the pane's SetAutoHideMode take that null as the sign that the side cannot
// hide panes.
CRXKMAutoHideDockBar* CRXKMDockManager::FindAutoHideDockBar(DWORD dwAlignment) const {
    return dynamic_cast<CRXKMAutoHideDockBar*>(FindDockBarByAlignment(dwAlignment, FALSE));
}

// Adds the pane's button to the given strip, or to a new strip docked on the pane's side, then
// lays out the frame and the pane's slider. Null means that no button was added and a strip made
// here was taken down again; the pane's SetAutoHideMode then returns the pane to its old place.
CRXKMAutoHideToolBar*
CRXKMDockManager::SetupAutoHideBar(CRXKMDockingControlBar* pBar,
                                   CRXKMAutoHideToolBar* pCurrAutoHideToolBar) {
    const DWORD alignment = pBar->GetCurrentAlignment() & CBRS_ALIGN_ANY;
    CRXKMAutoHideDockBar* dockBar = FindAutoHideDockBar(alignment);
    if (dockBar == nullptr || m_pParentWnd == nullptr) {
        return nullptr;
    }
    CRXKMAutoHideToolBar* strip = pCurrAutoHideToolBar;
    const BOOL made = strip == nullptr;
    if (made) {
        strip = new CRXKMAutoHideToolBar;
        if (!strip->Create(nullptr, WS_CHILD | WS_VISIBLE, CRect(), m_pParentWnd,
                           CRXKMAutoHideToolBar::kStripID, 0)) {
            delete strip;
            return nullptr;
        }
        strip->EnableDocking(CBRS_ALIGN_ANY);
    }
    // The button goes in before a new strip is docked, so a failure here leaves no docked strip to
    // undo.
    if (strip->AddAutoHideWindow(pBar, alignment) == nullptr) {
        if (made) {
            strip->DestroyWindow();
        }
        return nullptr;
    }
    if (made) {
        dockBar->ShowWindow(SW_SHOW);
        strip->DockControlBar(dockBar, nullptr, RXKM_DOCK_METHOD_RECT);
    }
    AdjustDockingLayout();
    CRXKMSlider* slider = pBar->GetSlider();
    if (slider != nullptr) {
        AddControlBar(slider, TRUE, TRUE);
        AlignAutoHideBar(slider, TRUE);
        pBar->BringWindowToTop();
        slider->BringWindowToTop();
    }
    return strip;
}

// With bPlaceSlider set, lays the slider out along its side of m_rectInPlace and stops. Otherwise
// it prepares a slide: slider and pane are stretched to the length of the side and moved together
// until the pane lies just outside the inner area, from where Slide brings it in.
void CRXKMDockManager::AlignAutoHideBar(CRXKMSlider* pDefaultSlider, BOOL bPlaceSlider) {
    CRXKMDockingControlBar* pane = pDefaultSlider->GetFirstBar();
    const DWORD alignment = pDefaultSlider->GetCurrentAlignment() & CBRS_ALIGN_ANY;
    const BOOL horz = (alignment & CBRS_ORIENT_HORZ) != 0;
    if (bPlaceSlider) {
        const CSize size = pDefaultSlider->CalcFixedLayout(FALSE, horz);
        CRect rect(CPoint(0, 0), size);
        AlignRectToArea(m_rectInPlace, rect, alignment, horz, TRUE);
        pDefaultSlider->SetLayoutRect(rect, nullptr);
        return;
    }
    if (pane == nullptr) {
        return;
    }
    CRect slider;
    CRect bar;
    pDefaultSlider->GetWindowRect(slider);
    pane->GetWindowRect(bar);
    m_pParentWnd->ScreenToClient(slider);
    m_pParentWnd->ScreenToClient(bar);
    const CRect& inner = m_rectInPlace;
    CSize shift;
    if (horz) {
        slider.left = bar.left = inner.left;
        slider.right = bar.right = inner.right;
        // One shift serves both windows. With inner.top 50, a pane at 50 to 250 and its slider at
        // 250 to 254, the shift is -200: the slider's top meets the edge and the pane waits at
        // -150 to 50.
        shift.cy =
            alignment == CBRS_ALIGN_TOP ? inner.top - slider.top : inner.bottom - slider.bottom;
    } else {
        slider.top = bar.top = inner.top;
        slider.bottom = bar.bottom = inner.bottom;
        shift.cx =
            alignment == CBRS_ALIGN_LEFT ? inner.left - slider.left : inner.right - slider.right;
    }
    slider.OffsetRect(shift);
    bar.OffsetRect(shift);
    pDefaultSlider->SetWindowPos(nullptr, slider.left, slider.top, slider.Width(), slider.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
    pane->SetWindowPos(nullptr, bar.left, bar.top, bar.Width(), bar.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    pane->UpdateLayout();
}

// Works on a copy of the list, so sliders added or removed while panes slide cannot upset the
// loop. A null pBarToExclude spares no pane.
void CRXKMDockManager::HideAutoHideBars(CRXKMDockingControlBar* pBarToExclude, BOOL bImmediately) {
    for (CRXKMSlider* slider : std::vector<CRXKMSlider*>(m_lstAutoHideBars)) {
        CRXKMDockingControlBar* pane = slider->GetFirstBar();
        if (pane != nullptr && pane != pBarToExclude && pane->IsAutoHideMode() &&
            pane->IsWindowVisible()) {
            pane->Slide(FALSE, !bImmediately);
        }
    }
}

// Walks the list backwards and raises bars one by one, so the earliest raised bar in the list ends
// on top. With bExcludeDockedBars the run of dockable bars and sliders at the tail is skipped, up
// to the first bar of another kind. For dock bar, pane, dock bar, pane, slider the last two stay
// put and the first pane is still raised. A dwAlignment of 0 takes in bars of every side.
void CRXKMDockManager::BringBarsToTop(DWORD dwAlignment, BOOL bExcludeDockedBars) {
    dwAlignment &= CBRS_ALIGN_ANY;
    BOOL trailing = bExcludeDockedBars;
    for (auto it = m_lstControlBars.rbegin(); it != m_lstControlBars.rend(); ++it) {
        CRXKMBaseControlBar* bar = *it;
        if (trailing) {
            if (dynamic_cast<CRXKMControlBar*>(bar) != nullptr ||
                dynamic_cast<CRXKMSlider*>(bar) != nullptr) {
                continue;
            }
            trailing = FALSE;
        }
        if (dwAlignment == 0 || (bar->GetCurrentAlignment() & dwAlignment) != 0) {
            bar->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
}

// Offsets strips on neighbouring sides so that they do not start in the same corner. Touching
// edges tell which bar covers the corner: if a left bar 22 wide starts where a top bar 24 high
// ends, the top strip is offset by 22; if the top bar starts at the left bar's right edge, the
// left strip is offset by 24. A right or bottom pDockBar matches no branch, as those pairs are
// handled from the left or top bar.
void CRXKMDockManager::CalcAutoHideCornerOffsets(CRXKMAutoHideDockBar* pDockBar) {
    const DWORD side = pDockBar->GetCurrentAlignment() & CBRS_ALIGN_ANY;
    CRect d;
    pDockBar->GetWindowRect(d);
    for (CRXKMBaseControlBar* bar : m_lstControlBars) {
        auto* other = dynamic_cast<CRXKMAutoHideDockBar*>(bar);
        if (other == nullptr || other == pDockBar ||
            other->IsHorizontal() == pDockBar->IsHorizontal()) {
            continue;
        }
        CRect e;
        other->GetWindowRect(e);
        if (e.IsRectEmpty()) {
            continue;
        }
        const DWORD otherSide = other->GetCurrentAlignment() & CBRS_ALIGN_ANY;
        if (side == CBRS_ALIGN_LEFT && otherSide == CBRS_ALIGN_TOP) {
            if (d.top == e.bottom) {
                other->SetOffsetLeft(d.Width());
            }
            if (d.right == e.left) {
                pDockBar->SetOffsetLeft(e.Height());
            }
        } else if (side == CBRS_ALIGN_TOP && otherSide == CBRS_ALIGN_RIGHT) {
            if (d.right == e.left) {
                other->SetOffsetLeft(d.Height());
            }
        } else if (side == CBRS_ALIGN_LEFT && otherSide == CBRS_ALIGN_BOTTOM) {
            if (d.bottom == e.top) {
                other->SetOffsetLeft(d.Width());
            }
        }
    }
}

// ---- The saved layout

void CRXKMDockManager::SerializeAutoHideBars(CArchive& ar) {
    // The count goes ahead of the records, so they are collected first: a slider without a pane is
    // left out and must not be counted.
    if (ar.IsStoring()) {
        std::vector<RXKM_AUTOHIDEBAR_SAVE_INFO> records;
        for (CRXKMSlider* slider : m_lstAutoHideBars) {
            CRXKMDockingControlBar* pane = slider->GetFirstBar();
            if (pane == nullptr) {
                continue;
            }
            RXKM_AUTOHIDEBAR_SAVE_INFO record;
            record.m_nBarID = static_cast<UINT>(pane->GetDlgCtrlID());
            record.m_dwBarAlignment = pane->GetCurrentAlignment() & CBRS_ALIGN_ANY;
            record.m_bIsVisible = TRUE;
            pane->GetWindowRect(record.m_rectBar);
            // A pane slid away or without an area has no useful window rectangle, so the restored
            // one is stored.
            if (record.m_rectBar.IsRectEmpty() || !pane->IsWindowVisible()) {
                record.m_rectBar = pane->GetRectRestored();
            }
            if (CRXKMAutoHideToolBar* strip = pane->GetAutoHideStrip()) {
                record.m_bFirstInGroup = strip->IsFirstInGroup();
                record.m_bLastInGroup = strip->IsLastInGroup();
                record.m_bActiveInGroup = strip->GetAutoHideFlag();
            }
            records.push_back(record);
        }
        ar << static_cast<int>(records.size());
        for (RXKM_AUTOHIDEBAR_SAVE_INFO& record : records) {
            record.Serialize(ar);
        }
        return;
    }
    m_lstAutoHideBarsInfo.clear();
    int count = 0;
    ar >> count;
    // The count is checked against the file length before it drives the loop: a file of 4400 bytes
    // has room for at most 100 records of 44 bytes, so 101 throws.
    if (count < 0 ||
        static_cast<ULONGLONG>(count) > ar.GetFile()->GetLength() / kAutoHideRecordBytes) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    for (int i = 0; i < count; ++i) {
        RXKM_AUTOHIDEBAR_SAVE_INFO record;
        record.Serialize(ar);
        m_lstAutoHideBarsInfo.push_back(record);
    }
}

void CRXKMDockManager::UnsetAutoHideForLoad() {
    // Each group comes back whole from its first strip; the list changes as panes leave.
    std::vector<HWND> panes;
    for (CRXKMSlider* slider : m_lstAutoHideBars) {
        CRXKMDockingControlBar* pane = slider->GetFirstBar();
        CRXKMAutoHideToolBar* strip = pane != nullptr ? pane->GetAutoHideStrip() : nullptr;
        if (strip != nullptr && strip->IsFirstInGroup()) {
            // Handles are kept rather than pointers, because bringing one group back may destroy
            // windows noted here; the lookup below then gives null and the pane is passed over.
            panes.push_back(pane->GetSafeHwnd());
        }
    }
    for (HWND hwnd : panes) {
        auto* pane = dynamic_cast<CRXKMDockingControlBar*>(CWnd::FromHandlePermanent(hwnd));
        if (pane != nullptr && pane->IsAutoHideMode()) {
            pane->SetAutoHideMode(FALSE, pane->GetCurrentAlignment());
        }
    }
}

// Takes a loaded record's pane out of any present hiding or tabbed bar, docks it at its side,
// sizes it and hides it again. Docking comes first because SetAutoHideMode stores the docked place
// as the one to return to. A record whose pane or side bar is missing is skipped and the rest go
// on.
void CRXKMDockManager::ApplyAutoHideBars() {
    for (RXKM_AUTOHIDEBAR_SAVE_INFO& record : m_lstAutoHideBarsInfo) {
        auto* pane = dynamic_cast<CRXKMDockingControlBar*>(FindBarById(record.m_nBarID));
        const DWORD alignment = record.m_dwBarAlignment & CBRS_ALIGN_ANY;
        if (pane == nullptr || alignment == 0 || FindAutoHideDockBar(alignment) == nullptr) {
            continue;
        }
        if (pane->IsAutoHideMode()) {
            pane->LeaveAutoHideMode(nullptr);
        }
        if (CRXKMBaseTabbedBar* tabbed = pane->GetParentTabbedBar()) {
            CWnd* old = pane->GetParent();
            pane->SetParent(m_pParentWnd);
            pane->OnAfterReparent(old);
            tabbed->RemoveTabBar(pane);
            pane->ShowCaption(TRUE);
        }
        if (!pane->DockToFrameEdge(alignment, nullptr, RXKM_DOCK_METHOD_MOUSE)) {
            continue;
        }
        CRect rect = record.m_rectBar;
        m_pParentWnd->ScreenToClient(rect);
        pane->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
        // Without the timer the pane slides away at once. The group flags belong to the strip, so
        // they are set after this call has returned it.
        CRXKMAutoHideToolBar* strip = pane->SetAutoHideMode(TRUE, alignment, nullptr, FALSE);
        if (strip == nullptr) {
            continue;
        }
        strip->SetFirstInGroup(record.m_bFirstInGroup);
        strip->SetLastInGroup(record.m_bLastInGroup);
        strip->SetAutoHideFlag(record.m_bActiveInGroup);
        strip->SetRestoredVisibility(record.m_bIsVisible);
        record.m_pSavedBar = pane;
    }
}
