#pragma once
// The example program's properties: a general page (the author) and a drawing page (the
// grid and its spacing, 2 to 50).

#include "platform/afx/PropertySheet.h"

class CGeneralPage : public CPropertyPage {
public:
    CGeneralPage();
    CString m_author;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CDrawingPage : public CPropertyPage {
public:
    CDrawingPage();
    int m_grid = 1;
    int m_spacing = 10;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
