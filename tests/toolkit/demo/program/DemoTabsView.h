#pragma once
// A document of the demo showing the toolkit's tab control in its four styles, twelve tabs
// each, and a row of the toolkit's own buttons (flat styles, a check box, two radio buttons).

#include "toolkit/customize/RXKMButton.h"
#include "toolkit/docking/RXKMTabWnd.h"

#include <array>
#include <memory>
#include <vector>

class CDemoTabsView : public CWnd {
public:
    BOOL CreateView(CWnd* pParent, UINT nID);
    CRXKMTabWnd& GetTabs(int nStyle) { return m_tabs[static_cast<size_t>(nStyle)]; }
    CRXKMButton& GetButton(size_t nIndex) { return m_buttons[nIndex]; }

    static constexpr int kTabsPerStyle = 12;

protected:
    void PostNcDestroy() override { delete this; }
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    std::array<CRXKMTabWnd, 4> m_tabs;
    std::array<CRXKMButton, 5> m_buttons;
};
