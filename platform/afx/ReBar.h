#pragma once
// A control bar that is a rebar control: each bar or control added becomes one band, sized to
// what the child asks for, and the bar takes the rebar's height along the frame's top edge.

#include "platform/afx/AfxRes.h"
#include "platform/afx/ControlBar.h"
#include "platform/controls/CommonControlTypes.h"

class CReBar : public CControlBar {
    DECLARE_DYNAMIC(CReBar)

public:
    BOOL Create(CWnd* pParentWnd, DWORD dwCtrlStyle = RBS_BANDBORDERS,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                                CBRS_TOP,
                UINT nID = AFX_IDW_REBAR);
    // A band holding pBar (re-parented to the rebar), with a title and band style.
    BOOL AddBar(CWnd* pBar, LPCWSTR lpszText = nullptr,
                DWORD dwStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);

    UINT GetBandCount() const;
    BOOL GetBandInfo(UINT uBand, REBARBANDINFOW* prbbi) const;
    BOOL SetBandInfo(UINT uBand, REBARBANDINFOW* prbbi);
    BOOL InsertBand(UINT uIndex, REBARBANDINFOW* prbbi);
    BOOL MoveBand(UINT uFrom, UINT uTo);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // Appends to the rebar hReBar a band holding hChild at that size, with a title (or none)
    // and band style; the band's id is the child's control id.
    static BOOL InsertChildBand(HWND hReBar, HWND hChild, SIZE size, LPCWSTR lpszText,
                                DWORD dwStyle);
    // Nothing: the bars in the bands get the idle update themselves, as the frame's
    // descendants.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
};
