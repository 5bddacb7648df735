#pragma once
// The document frame the program's own derive from: its title is the document's name without
// extension, with the window's number when the document has more than one window.

#include "framework/VNWinFrame.h"

class CVNBaseFrame : public CVNWinFrame {
    DECLARE_DYNCREATE(CVNBaseFrame)

public:
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    virtual void SetFrameValue(DWORD value) { m_frameValue = value; }
    virtual void UpdateTitle();

    DWORD GetFrameValue() const { return m_frameValue; }

private:
    DWORD m_frameValue = 0;
};
