#pragma once
// A toolbar of the demo: it tells its frame when a drag of it ended and when a press on it
// moved buttons away (an Alt-drag or a customise drag), and reports when it floats and docks
// again ("floating 59955", "docked 59955").

#include "toolkit/bars/RXKMToolBar.h"

#include <functional>

class CDemoToolBar : public CRXKMToolBar {
public:
    CDemoToolBar(std::function<void()> onDragEnd, std::function<void(const CString&)> report,
                 std::function<void()> onButtonsMoved = {})
        : m_onDragEnd(std::move(onDragEnd)), m_report(std::move(report)),
          m_onButtonsMoved(std::move(onButtonsMoved)) {}

    void OnAfterFloat() override;
    void OnAfterDock(CRXKMBaseControlBar* pTarget, LPCRECT lpRect, int nDockMethod) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Report(LPCWSTR lpszWhat);

    std::function<void()> m_onDragEnd;
    std::function<void(const CString&)> m_report;
    std::function<void()> m_onButtonsMoved;
    bool m_bFloated = false;
};
