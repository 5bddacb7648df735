#pragma once
// The scrolled picture on a static control of a dialog template.

#include "framework/ScrolledBitmapControlImp.h"

#include "platform/afx/Static.h"

class CVNScrolledBitmapControlImpWin : public CStatic, public CVNScrolledBitmapControlImp {
public:
    void ReleaseWindow() override;
    void GetClientRect(RECT* rect) override;
    // Invalidates without erasing and paints at once.
    void Refresh() override;
    void GetClientSize(SIZE* size) override;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
