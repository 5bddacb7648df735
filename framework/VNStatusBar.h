#pragma once
// The application's status bar: its pane texts in the program's small font, the keyboard
// indicators grey while their key is off, and a double click on an indicator that switches
// its key.

#include "platform/afx/GdiObject.h"
#include "toolkit/bars/RXKMStatusBar.h"

class RegistryKeyStack;

class CVNStatusBar : public CRXKMStatusBar {
    DECLARE_DYNAMIC(CVNStatusBar)

public:
    static constexpr DWORD kBarStyle = 0x50008200;
    // 8.5 points.
    static constexpr int kFontSize = 85;

    CVNStatusBar();
    ~CVNStatusBar() override;

    // The one status bar of the process, null while there is none.
    static CVNStatusBar* GetInstance() { return s_instance; }

    void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;

    virtual bool CreateBar(CWnd* parent);
    // Pane 0 gets `first` unless it is null, panes 1, 2, ... the texts of `further` up to its
    // null entry, as far as there are panes.
    virtual void SetTexts(LPCWSTR first, const LPCWSTR* further);
    virtual void ToggleVisible();
    virtual void LoadBarState(RegistryKeyStack&) {}
    virtual void SaveBarState() {}
    virtual void DrawPane(DRAWITEMSTRUCT* item);
    using CRXKMStatusBar::DrawPane;

protected:
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // The key an indicator pane switches, 0 for any other pane.
    static UINT IndicatorKey(UINT paneId, BYTE& scanCode, DWORD& flags);

    CFont m_paneFont;
    static CVNStatusBar* s_instance;
};

// Makes the process's status bar on the frame; null when its window cannot be made.
CVNStatusBar* NewStatusBar(CWnd* parent);
void DeleteStatusBar();
