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

// A stand-in carrying one of the view interfaces: it has no rows, so nothing is selected,
// edited, deleted or customised.
template <class Interface> class CKTPlaceholderFor : public CKTPlaceholderView, public Interface {
public:
    using CKTPlaceholderView::CKTPlaceholderView;

    std::wstring GetViewTitle() const override { return PlaceholderTitle(); }
    bool IsEditing() const override { return false; }
    void SelectAll() override {}
    void DeleteSelection() override {}
    bool CanCustomizeColumns() const override { return false; }
    void CustomizeColumns() override {}
};
