#pragma once
// A toolkit control bar that is itself a rebar control ("ReBarWindow32"): bars and controls
// added to it become bands, and the frame's dock manager gives it the rebar's height along the
// frame's top edge. Its band layout is saved with the workspace (CRXKMReBarState).

#include "platform/afx/AfxRes.h"
#include "platform/controls/CommonControlTypes.h"
#include "toolkit/bars/RXKMControlBar.h"

class CRXKMReBar : public CRXKMControlBar {
    DECLARE_DYNAMIC(CRXKMReBar)

public:
    BOOL Create(CWnd* pParentWnd, DWORD dwCtrlStyle = RBS_BANDBORDERS,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                                CBRS_TOP,
                UINT nID = AFX_IDW_REBAR);
    // A band holding pBar (re-parented to the rebar) at the size the bar asks for.
    BOOL AddBar(CWnd* pBar, LPCWSTR lpszText = nullptr,
                DWORD dwStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);

    UINT GetBandCount() const;
    BOOL GetBandInfo(UINT uBand, REBARBANDINFOW* prbbi) const;
    BOOL SetBandInfo(UINT uBand, REBARBANDINFOW* prbbi);
    BOOL MoveBand(UINT uFrom, UINT uTo);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

protected:
    // The control paints and erases itself.
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
