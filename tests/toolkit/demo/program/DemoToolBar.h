#pragma once
// A toolbar of the demo: it tells its frame when a drag of it ended.

#include "toolkit/bars/RXKMToolBar.h"

#include <functional>

class CDemoToolBar : public CRXKMToolBar {
public:
    explicit CDemoToolBar(std::function<void()> onDragEnd) : m_onDragEnd(std::move(onDragEnd)) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::function<void()> m_onDragEnd;
};
