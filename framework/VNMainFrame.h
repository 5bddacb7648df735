#pragma once
// The main frame the program's own derives from.

#include "framework/VNWinMainFrame.h"

class CVNMainFrame : public CVNWinMainFrame {
    DECLARE_DYNCREATE(CVNMainFrame)
};
