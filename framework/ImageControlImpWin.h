#pragma once
// The image control on a static control of a dialog template.

#include "framework/ImageControlImp.h"

#include "platform/afx/Static.h"

class CVNImageControlImpWin : public CStatic, public CVNImageControlImp {
public:
    void Unsubclass() override;
    bool GetClientRect(RECT* rect) override;
    // Invalidates without erasing and paints at once.
    void Refresh() override;
    void GetClientSize(SIZE* size) override;
    // Moves and sizes the window, keeping its place in the z-order.
    virtual void MoveWindow(const RECT& rect);

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
