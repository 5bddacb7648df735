/*
 * Wraps a rebar window as a control bar. AddBar works out how big a child wants to be and hands it
 * to InsertChildBand, which fills in the band record and appends it; that helper is static and
 * takes bare handles, so it also serves a rebar that has no CReBar object. The band calls pass the
 * caller's record straight to the control, and CalcFixedLayout reports the height the control has
 * reached with its present bands.
 */
#include "platform/afx/ReBar.h"

#include "platform/user/User.h"

#include <string>

IMPLEMENT_DYNAMIC(CReBar, CControlBar)

BOOL CReBar::Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID) {
    if (pParentWnd == nullptr)
        return FALSE;
    // The CBRS_ bits are kept in m_dwStyle and masked out of the window style below, where the
    // same bit positions would be read as something else.
    m_dwStyle = dwStyle & CBRS_ALL;
    return CWnd::Create(REBARCLASSNAMEW, nullptr, (dwStyle & ~CBRS_ALL) | dwCtrlStyle, CRect(),
                        pParentWnd, nID);
}

BOOL CReBar::AddBar(CWnd* pBar, LPCWSTR lpszText, DWORD dwStyle) {
    // The child's window must exist already, since its handle, size and control id all go into the
    // band.
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return FALSE;
    CSize size;
    if (auto* bar = dynamic_cast<CControlBar*>(pBar)) {
        // A control bar is asked for its unstretched horizontal size; any other window is taken at
        // the size it has now.
        size = bar->CalcFixedLayout(FALSE, TRUE);
    } else {
        CRect rect;
        pBar->GetWindowRect(&rect);
        size = rect.Size();
    }
    return InsertChildBand(m_hWnd, pBar->GetSafeHwnd(), size, lpszText, dwStyle);
}

BOOL CReBar::InsertChildBand(HWND hReBar, HWND hChild, SIZE size, LPCWSTR lpszText, DWORD dwStyle) {
    REBARBANDINFOW info{};
    info.cbSize = REBARBANDINFOW_V6_SIZE;
    info.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID;
    info.fStyle = dwStyle;
    info.hwndChild = hChild;
    // The same size serves as the child's minimum and, through cx, as the band's starting width,
    // so a band doesn't start narrower than its child.
    info.cxMinChild = static_cast<UINT>(size.cx);
    info.cyMinChild = static_cast<UINT>(size.cy);
    info.cx = static_cast<UINT>(size.cx);
    info.wID = static_cast<UINT>(::GetDlgCtrlID(hChild));
    // lpText is not const, so the title is copied into a writable string, which must outlive the
    // SendMessage below. With no title RBBIM_TEXT stays unset and the text field is not looked at.
    std::wstring text = lpszText != nullptr ? lpszText : L"";
    if (lpszText != nullptr) {
        info.fMask |= RBBIM_TEXT;
        info.lpText = text.data();
    }
    // Index -1 puts the band after the existing ones.
    return static_cast<BOOL>(::SendMessageW(hReBar, RB_INSERTBANDW, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(&info)));
}

UINT CReBar::GetBandCount() const {
    return static_cast<UINT>(SendMessage(RB_GETBANDCOUNT));
}

BOOL CReBar::GetBandInfo(UINT uBand, REBARBANDINFOW* prbbi) const {
    return static_cast<BOOL>(SendMessage(RB_GETBANDINFOW, uBand, reinterpret_cast<LPARAM>(prbbi)));
}

BOOL CReBar::SetBandInfo(UINT uBand, REBARBANDINFOW* prbbi) {
    return static_cast<BOOL>(SendMessage(RB_SETBANDINFOW, uBand, reinterpret_cast<LPARAM>(prbbi)));
}

BOOL CReBar::InsertBand(UINT uIndex, REBARBANDINFOW* prbbi) {
    // Going through int keeps -1 meaning "at the end": a UINT of 0xFFFFFFFF widened directly to a
    // 64-bit WPARAM would become 4294967295 instead.
    return static_cast<BOOL>(SendMessage(RB_INSERTBANDW,
                                         static_cast<WPARAM>(static_cast<int>(uIndex)),
                                         reinterpret_cast<LPARAM>(prbbi)));
}

BOOL CReBar::MoveBand(UINT uFrom, UINT uTo) {
    return static_cast<BOOL>(SendMessage(RB_MOVEBAND, uFrom, uTo));
}

CSize CReBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    const int height = static_cast<int>(SendMessage(RB_GETBARHEIGHT));
    // 32767 stands for "as long as there is room" in the stretched direction. With a bar height of
    // 28, a stretched horizontal bar gives {32767, 28} and an unstretched one {0, 28}.
    if (!bHorz)
        return {height, bStretch ? 32767 : 0};
    return {bStretch ? 32767 : 0, height};
}

void CReBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}
