#pragma once
// A property sheet living as a child control of a dialog: no buttons of its own, its tab
// control filling it and its pages filling the tabs, whenever it is sized or the page changes.

#include "platform/afx/PropertySheet.h"

class CPropertySheetCtrl : public CPropertySheet {
    DECLARE_DYNAMIC(CPropertySheetCtrl)

public:
    explicit CPropertySheetCtrl(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Sizes the tab control to the client area and every made page inside it.
    void ResizeControl();

    HACCEL m_hAccel = nullptr;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    BOOL m_bAutoDelete;
};
