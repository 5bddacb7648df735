#pragma once
// A control bar made from a dialog template (a child dialog): its controls' commands go to
// the bar's owner, the frame, and are kept up to date through the frame's command routing. It
// keeps the size of its template (m_sizeDefault) along the edge it is docked to, stretched
// over the whole edge.

#include "platform/afx/ControlBar.h"

class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)

public:
    // nStyle: the CBRS_ alignment of the bar and WS_VISIBLE when it shows at once.
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);
    BOOL Create(CWnd* pParentWnd, LPCWSTR lpszTemplateName, UINT nStyle, UINT nID);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    CSize m_sizeDefault;
};
