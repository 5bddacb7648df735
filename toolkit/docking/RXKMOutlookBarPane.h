#pragma once
// A page of the shortcut bar, which fills its own background.

#include "toolkit/bars/RXKMBaseControlBar.h"

class CDC;

class CRXKMOutlookBarPane : public CRXKMBaseControlBar {
public:
    virtual void OnEraseWorkArea(CDC* pDC, CRect rectWorkArea) = 0;
};
