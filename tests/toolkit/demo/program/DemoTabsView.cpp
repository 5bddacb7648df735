/*
 * Builds a test view of tab controls and push buttons and lays them out by hand. CreateView makes
 * this window first and then its children, since they need it as parent, and gives up at the first
 * tab control or button that fails. OnSize places whatever children exist at that moment, and
 * OnEraseBkgnd paints the ground between them. Each tab holds a CColourPage that frees itself with
 * its window.
 */
#include "tests/toolkit/demo/program/DemoTabsView.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/controls/ControlTypes.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMMenuImages.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CDemoTabsView, CWnd)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// A tab's page: a plain colour, so each tab shows which one is active.
class CColourPage : public CWnd {
public:
    explicit CColourPage(COLORREF colour) : m_colour(colour) {}

protected:
    // The page is made with new and no pointer to it is kept for deletion, so it deletes itself
    // once its window is gone. It must therefore not be made on the stack or deleted elsewhere.
    void PostNcDestroy() override { delete this; }
    afx_msg BOOL OnEraseBkgnd(CDC* pDC) {
        CRect client;
        GetClientRect(client);
        pDC->FillSolidRect(client, m_colour);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_colour;
};

BEGIN_MESSAGE_MAP(CColourPage, CWnd)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

constexpr COLORREF kPageColours[] = {RGB(255, 255, 255), RGB(255, 247, 214), RGB(224, 240, 255),
                                     RGB(226, 245, 226)};

} // namespace

BOOL CDemoTabsView::CreateView(CWnd* pParent, UINT nID) {
    if (!Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 400, 300),
                pParent, nID)) {
        return FALSE;
    }
    const CRXKMTabWnd::Style styles[] = {CRXKMTabWnd::STYLE_3D, CRXKMTabWnd::STYLE_FLAT,
                                         CRXKMTabWnd::STYLE_FLAT_SHARED_HORZ_SCROLL,
                                         CRXKMTabWnd::STYLE_3D_SCROLLED};
    for (size_t s = 0; s < m_tabs.size(); ++s) {
        // Even indexes get their tabs at the bottom and odd ones at the top, so controls 0 and 2
        // differ from 1 and 3.
        const auto location =
            s % 2 == 0 ? CRXKMBaseTabWnd::LOCATION_BOTTOM : CRXKMBaseTabWnd::LOCATION_TOP;
        if (!m_tabs[s].Create(styles[s], CRect(0, 0, 100, 100), this, 10 + static_cast<UINT>(s),
                              location, s == 3)) {
            return FALSE;
        }
        for (int i = 0; i < kTabsPerStyle; ++i) {
            // The four colours repeat over the twelve tabs, so Tab 1, Tab 5 and Tab 9 share white
            // while neighbours differ.
            auto* page = new CColourPage(kPageColours[static_cast<size_t>(i) % 4]);
            page->Create(nullptr, L"", WS_CHILD, CRect(0, 0, 10, 10), &m_tabs[s],
                         100 + static_cast<UINT>(i));
            CString label;
            label.Format(L"Tab %d", i + 1);
            m_tabs[s].AddTab(page, label);
        }
    }
    // Tab indexes count from zero, so this tints the one labelled Tab 3.
    m_tabs[0].SetTabBkColor(2, RGB(255, 255, 160));
    struct ButtonKind {
        LPCWSTR text;
        DWORD style;
        int flat;
    };
    const ButtonKind buttons[] = {
        {L"Three-D", BS_PUSHBUTTON, CRXKMButton::BUTTONSTYLE_3D},
        {L"Flat", BS_PUSHBUTTON, CRXKMButton::BUTTONSTYLE_FLAT},
        {L"Semi-flat", BS_PUSHBUTTON, CRXKMButton::BUTTONSTYLE_SEMIFLAT},
        {L"Check", BS_AUTOCHECKBOX, CRXKMButton::BUTTONSTYLE_3D},
        {L"Next", BS_PUSHBUTTON, CRXKMButton::BUTTONSTYLE_3D},
    };
    for (size_t b = 0; b < m_buttons.size(); ++b) {
        m_buttons[b].m_nFlatStyle = buttons[b].flat;
        if (!m_buttons[b].Create(buttons[b].text, WS_CHILD | WS_VISIBLE | buttons[b].style,
                                 CRect(0, 0, 90, 26), this, 200 + static_cast<UINT>(b))) {
            return FALSE;
        }
        m_buttons[b].SendMessage(
            WM_SETFONT, reinterpret_cast<WPARAM>(RXKMGetGlobalData().fontRegular.GetSafeHandle()),
            FALSE);
    }
    m_buttons[3].SetCheck(BST_CHECKED);
    m_buttons[4].SetStdImage(CRXKMMenuImages::IdArowRightLarge);
    m_buttons[4].m_bRightImage = true;
    m_buttons[4].SetAutoRepeatDelay(100);
    return TRUE;
}

void CDemoTabsView::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // Two by two tab controls over a row of buttons.
    const int half = cx / 2;
    // 50 pixels are kept for the button row, and a tab control's cell is at least 60 high. With cy
    // at 300 the cells are 125 high, start at 0 and 125, and the buttons stand at 260.
    const int height = std::max(60, (cy - 50) / 2);
    for (size_t s = 0; s < m_tabs.size(); ++s) {
        // WM_SIZE arrives while the view itself is being created, before CreateView has made the
        // children, so missing windows are skipped.
        if (m_tabs[s].GetSafeHwnd() == nullptr) {
            continue;
        }
        const int x = (s % 2) * half;
        const int y = static_cast<int>(s / 2) * height;
        m_tabs[s].SetWindowPos(nullptr, x + 4, y + 4, half - 8, height - 8,
                               SWP_NOZORDER | SWP_NOACTIVATE);
    }
    int x = 8;
    for (CRXKMButton& button : m_buttons) {
        if (button.GetSafeHwnd() != nullptr) {
            button.SetWindowPos(nullptr, x, 2 * height + 10, 90, 26, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // The step is taken for a missing button too, so each button keeps its own slot: 8, 108,
        // 208 and so on.
        x += 100;
    }
}

BOOL CDemoTabsView::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(client);
    pDC->FillSolidRect(client, RXKMGetGlobalData().clrFace);
    return TRUE;
}
