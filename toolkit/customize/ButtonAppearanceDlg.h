#pragma once
// The "Button Appearance" dialog: whether a toolbar or menu button shows its image, its text or
// both, which image (the command's own or one of the user-drawn ones, drawn and redrawn here
// through the image editor) and its text. The button changes only on OK; its accelerator part
// (after a tab) is kept aside and given back.

#include "platform/afx/Dialog.h"
#include "platform/afx/GdiObject.h"
#include "platform/base/String.h"
#include "toolkit/customize/ButtonsList.h"

#include <memory>
#include <vector>

class CRXKMToolBarImages;
class CRXKMToolbarButton;
class CRXKMUserTool;

class CButtonAppearanceDlg : public CDialog {
public:
    // Images of the strip from iStartImage on are offered; a null strip offers none.
    CButtonAppearanceDlg(CRXKMToolbarButton* pButton, CRXKMToolBarImages* pImages, CWnd* pParent,
                         int iStartImage = 0, BOOL bMenuMode = FALSE);
    ~CButtonAppearanceDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The choices as they stand.
    BOOL IsShowImage() const { return m_bImage; }
    BOOL IsShowText() const { return m_bText; }
    BOOL IsUserImage() const { return m_bUserButton; }
    int GetSelectedImage() const { return m_iSelImage; }
    CButtonsList& GetButtonsList() { return m_wndButtonList; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnPaint();
    afx_msg void OnImage();
    afx_msg void OnText();
    afx_msg void OnImageAndText();
    afx_msg void OnUserImage();
    afx_msg void OnDefaultImage();
    afx_msg void OnSelectImage();
    afx_msg void OnAddImage();
    afx_msg void OnEditImage();
    DECLARE_MESSAGE_MAP()

    void EnableControls();
    void FillButtonsList();
    void SetShow(BOOL bImage, BOOL bText, int idRadio);
    void EnableItem(int id, BOOL bEnable);
    // A bitmap of the strip's image size filled with the colour; FALSE when it cannot be made.
    BOOL CreateImageBitmap(CBitmap& bitmap, COLORREF color) const;
    BOOL IsReadOnlyImages() const;

    CRXKMToolbarButton* m_pButton;
    CRXKMToolBarImages* m_pImages;
    int m_iStartImage;
    BOOL m_bMenuMode;
    CRXKMUserTool* m_pUserTool = nullptr;
    BOOL m_bImage = FALSE;
    BOOL m_bText = FALSE;
    BOOL m_bUserButton = FALSE;
    int m_iSelImage = -1;
    CString m_strButtonText;
    CString m_strAccel;
    CString m_strButtonDescr;
    CButtonsList m_wndButtonList;
    std::vector<std::unique_ptr<CRXKMToolbarButton>> m_Buttons;
    CRect m_rectDefaultImage;
};
