#pragma once
// The colour dialog of the class library, over ChooseColorW. A colour other than black given
// to the constructor is the one selected when the dialog opens (CC_RGBINIT). The custom
// colours are kept for the whole program, shared by every colour dialog.

#include "platform/afx/Dialog.h"
#include "platform/commdlg/CommDlgTypes.h"

class CColorDialog : public CDialog {
    DECLARE_DYNAMIC(CColorDialog)

public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    // The sixteen custom colours every colour dialog starts from (white at first).
    static COLORREF* GetSavedCustomColors();

    CHOOSECOLORW m_cc{};
};
