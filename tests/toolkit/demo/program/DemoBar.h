#pragma once
// A fixture bar of the demo: a fixed size, a gripper and its name, movable like a toolbar.
// It tells its frame when a drag of it ended, and reports when it floats and docks again
// ("floating 301", "docked 301").

#include "toolkit/bars/RXKMControlBar.h"

#include <functional>

class CDemoBar : public CRXKMControlBar {
public:
    CDemoBar(LPCWSTR lpszName, CSize size, std::function<void()> onDragEnd,
             std::function<void(const CString&)> report);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize GetMinSize() const override;
    int GetDragMode() const override { return 1; }
    void DoPaint(CDC* pDC) override;
    void OnAfterFloat() override;
    void OnAfterDock(CRXKMBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CString m_name;
    CSize m_size;
    std::function<void()> m_onDragEnd;
    std::function<void(const CString&)> m_report;
    bool m_bFloated = false;
};
