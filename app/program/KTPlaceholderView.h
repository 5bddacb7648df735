#pragma once
// A view that stands in for one that is not built yet: it paints its title, selects nothing,
// edits nothing and prints one page with its title.

#include "framework/View.h"

#include <string>

class CKTPlaceholderView : public CVNView {
public:
    explicit CKTPlaceholderView(UINT titleId) : m_titleId(titleId) {}

    // The screen: the title on the window's background.
    void OnDraw(CDC* pDC) override;
    void PrintPage(IVNGraphics& g, int page) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;

protected:
    // The title string, and what the view adds to it.
    std::wstring PlaceholderTitle() const;
    virtual std::wstring TitleSuffix() const { return std::wstring(); }

private:
    UINT m_titleId;
};
