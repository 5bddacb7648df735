#pragma once
// The demo's shortcut bar and caption bar. The shortcut bar stands at the top of the left
// group of panes with its custom pages from the registry; on a first start the demo stores three
// pages of its own there first. With the toolkit's workspace the frame's own load and save carry
// the bar's state (its pages then come back before the saved layout is applied); without one
// the demo loads the pages after the frame's load and saves them when the frame goes.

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
    // After the frame's saved state was loaded: pages loaded (without a workspace), labels
    // shown and the buttons of new pages added.
    void ShowPages();
    // The pages and their buttons into the registry, unless the workspace saves them.
    BOOL Save();
    CRXKMOutlookBar& GetShortcutBar() { return m_wndShortcuts; }
    CRXKMCaptionBar& GetCaptionBar() { return m_wndCaption; }

private:
    CRXKMOutlookBar m_wndShortcuts;
    CRXKMCaptionBar m_wndCaption;
};
