#pragma once
// The wrapper a shortcut bar gives its pages when they are dragged out.

#include "toolkit/docking/RXKMDockingCBWrapper.h"

class CRXKMOutlookBarDockingPane : public CRXKMDockingCBWrapper {};
