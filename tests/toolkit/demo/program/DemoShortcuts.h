#pragma once
// The demo's shortcut bar and caption bar. The shortcut bar stands at the top of the left
// group of panes with its custom pages from the registry; on a first start the demo stores three
// pages of its own there first. Its pages and their buttons are saved again when the frame goes.

#include "platform/base/String.h"
#include "toolkit/docking/RXKMCaptionBar.h"
#include "toolkit/docking/RXKMOutlookBar.h"

class CFrameWnd;

class CDemoShortcuts {
public:
    static constexpr UINT kShortcutBarId = 1201;
    static constexpr UINT kCaptionBarId = 1202;

    // pTop: the pane the shortcut bar goes above.
    BOOL Create(CFrameWnd* pFrame, CRXKMDockingControlBar* pTop);
    // The pages and their buttons into the registry.
    BOOL Save();
    CRXKMOutlookBar& GetShortcutBar() { return m_wndShortcuts; }
    CRXKMCaptionBar& GetCaptionBar() { return m_wndCaption; }

private:
    CRXKMOutlookBar m_wndShortcuts;
    CRXKMCaptionBar m_wndCaption;
};
