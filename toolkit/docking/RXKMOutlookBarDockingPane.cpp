/*
 * Makes CRXKMOutlookBar the run-time class the docking wrapper holds for its tabbed bar.
 */
#include "toolkit/docking/RXKMOutlookBarDockingPane.h"

#include "toolkit/docking/RXKMOutlookBar.h"

IMPLEMENT_DYNCREATE(CRXKMOutlookBarDockingPane, CRXKMDockingCBWrapper)

CRXKMOutlookBarDockingPane::CRXKMOutlookBarDockingPane() {
    m_pTabbedControlBarRTC = RUNTIME_CLASS(CRXKMOutlookBar);
}
