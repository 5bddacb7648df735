#pragma once
// The docking panes of the demo (and of the docking benchmark's frame): six panes in three
// groups — two on the left, two on the right, two side by side at the bottom — and two tabbed
// bars of three tabs, one below each side group; one of their tabs is a list view the tabbed
// bar wrapped; and a floating group of two panes stacked in one frame. Describe names the
// groups' trees: "(a/b)" stacks, "(a|b)" sits side by side, "tabs[a,b,c]" is a tabbed bar.

#include "platform/base/String.h"
#include "toolkit/docking/RXKMDockingControlBar.h"

#include <functional>
#include <memory>
#include <vector>

class CFrameWnd;
class CRXKMBarContainer;

class CDemoPanes {
public:
    // Panes made afterwards say when they hide behind a button and when they are out again.
    void SetReport(std::function<void(const CString&)> report) { m_report = std::move(report); }
    BOOL Create(CFrameWnd* pFrame);
    CString Describe() const;
    // The widths and heights of the panes of every group, in the groups' order.
    CString DescribeSizes() const;
    CRXKMDockingControlBar* GetPane(size_t nIndex) const { return m_panes[nIndex].get(); }
    // The panes of the floating group.
    static constexpr size_t kWatch = 11;
    static constexpr size_t kOutput = 12;

private:
    CRXKMDockingControlBar* AddPane(CFrameWnd* pFrame, LPCWSTR lpszTitle, UINT nID, CSize size,
                                    DWORD dwStyle = 0);
    static CString DescribeNode(const CRXKMBarContainer* pNode);

    CFrameWnd* m_pFrame = nullptr;
    std::function<void(const CString&)> m_report;
    std::vector<std::unique_ptr<CRXKMDockingControlBar>> m_panes;
    std::unique_ptr<CWnd> m_pList;
};
