/*
 * Stands in for a real tab control when the gallery draws tabs: the drawing code asks its
 * questions through the overridden getters, and they answer from public fields that the caller
 * fills beforehand. Changing a field between two drawings changes how the next one looks.
 */
#pragma once
// Tabs for the gallery: labels, a coloured tab, an image from a list, top or bottom, flat or
// three-dimensional.

#include "toolkit/docking/RXKMTabWnd.h"

#include <vector>

class CGalleryTabWnd : public CRXKMTabWnd {
public:
    // A value of -1 means the tab sets no colour or image of its own.
    struct Tab {
        CString label;
        COLORREF background = (COLORREF)-1;
        COLORREF text = (COLORREF)-1;
        UINT image = (UINT)-1;
    };

    // An index outside m_tabs makes at() throw, and a negative one becomes huge in the cast and
    // throws as well.
    BOOL GetTabLabel(int iTab, CString& strLabel) const override {
        strLabel = m_tabs.at(static_cast<std::size_t>(iTab)).label;
        return TRUE;
    }
    COLORREF GetTabBkColor(int iTab) const override {
        return m_tabs.at(static_cast<std::size_t>(iTab)).background;
    }
    COLORREF GetTabTextColor(int iTab) const override {
        return m_tabs.at(static_cast<std::size_t>(iTab)).text;
    }
    HICON GetTabHicon(int) const override { return nullptr; }
    UINT GetTabIcon(int iTab) const override {
        return m_tabs.at(static_cast<std::size_t>(iTab)).image;
    }
    BOOL IsFlatTab() const override { return m_bFlat; }
    int GetTabsHeight() const override { return m_nTabsHeight; }
    Location GetLocation() const override { return m_location; }
    CSize GetImageSize() const override { return CSize(16, 15); }
    CImageList* GetImageList() const override { return m_pImages; }
    BOOL IsDrawNoPrefix() const override { return TRUE; }
    int FindTabByWindow(const CWnd* /*pWnd*/) const override { return -1; }
    BOOL IsTabDetachable(int /*iTab*/) const override { return FALSE; }

    std::vector<Tab> m_tabs;
    BOOL m_bFlat = FALSE;
    int m_nTabsHeight = 20;
    Location m_location = LOCATION_TOP;
    // Borrowed from the caller, so the list must outlive the drawing.
    CImageList* m_pImages = nullptr;
};
