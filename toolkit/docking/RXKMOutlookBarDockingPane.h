#pragma once
// The docking wrapper a shortcut bar gives its pages: a page torn out floats in it, and a
// pane dropped on it as a tab makes a shortcut bar. Made by its run-time class; the tab window
// that makes it lets it free itself with its window.

#include "toolkit/docking/RXKMDockingCBWrapper.h"

class CRXKMOutlookBarDockingPane : public CRXKMDockingCBWrapper {
    DECLARE_DYNCREATE(CRXKMOutlookBarDockingPane)

public:
    CRXKMOutlookBarDockingPane();
};
