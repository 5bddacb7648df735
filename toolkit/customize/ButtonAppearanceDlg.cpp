/*
 * Lets the user choose how one toolbar button or menu command appears: image, text or both, the
 * image being the command's default or one from a strip that can be added to and edited. The
 * choices are copied from the button at construction; the radio and list handlers change these
 * copies and call EnableControls, which works out from them what is enabled. OnOK checks the
 * copies and only then writes the button, so a cancel leaves it as it was. Images added or edited
 * go into the strip at once and stay there after a cancel.
 */
#include "toolkit/customize/ButtonAppearanceDlg.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Dc.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/PaintDc.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMCommandManager.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolBarImages.h"
#include "toolkit/bars/RXKMToolbarButton.h"
#include "toolkit/bars/RXKMUserTool.h"
#include "toolkit/bars/RXKMUserToolsManager.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/customize/RXKMImageEditDlg.h"

namespace {
// An edited image is drawn on this grey, which stands for its transparent parts meanwhile.
constexpr COLORREF kEditBackground = RGB(192, 192, 192);
} // namespace

// The button list reports a selection as BN_CLICKED, so it is wired like the push buttons.
BEGIN_MESSAGE_MAP(CButtonAppearanceDlg, CDialog)
ON_WM_PAINT()
ON_BN_CLICKED(IDC_RXKBARRES_IMAGE, &CButtonAppearanceDlg::OnImage)
ON_BN_CLICKED(IDC_RXKBARRES_TEXT, &CButtonAppearanceDlg::OnText)
ON_BN_CLICKED(IDC_RXKBARRES_IMAGE_TEXT, &CButtonAppearanceDlg::OnImageAndText)
ON_BN_CLICKED(IDC_RXKBARRES_USER_IMAGE, &CButtonAppearanceDlg::OnUserImage)
ON_BN_CLICKED(IDC_RXKBARRES_DEFAULT_IMAGE, &CButtonAppearanceDlg::OnDefaultImage)
ON_BN_CLICKED(IDC_RXKBARRES_BUTTONS_LIST, &CButtonAppearanceDlg::OnSelectImage)
ON_BN_CLICKED(IDC_RXKBARRES_ADD_IMAGE, &CButtonAppearanceDlg::OnAddImage)
ON_BN_CLICKED(IDC_RXKBARRES_EDIT_IMAGE, &CButtonAppearanceDlg::OnEditImage)
END_MESSAGE_MAP()

CButtonAppearanceDlg::CButtonAppearanceDlg(CRXKMToolbarButton* pButton, CRXKMToolBarImages* pImages,
                                           CWnd* pParent, int iStartImage, BOOL bMenuMode)
    : CDialog(IDD_RXKBARRES_BUTTON_PROPS, pParent), m_pButton(pButton), m_pImages(pImages),
      m_iStartImage(iStartImage), m_bMenuMode(bMenuMode) {
    // A user tool draws its own icon, which changes the preview, the default-image choice and the
    // index OnOK writes.
    if (CRXKMUserToolsManager* tools = RXKMGetUserToolsManager()) {
        m_pUserTool = tools->FindTool(pButton->m_nID);
    }
    m_bUserButton = pButton->m_bUserButton;
    if (!m_bUserButton) {
        // A command with no image of its own can only show one the user drew.
        m_bUserButton = m_pUserTool == nullptr && CRXKMToolBar::GetDefaultImage(pButton->m_nID) < 0;
    }
    // What the index refers to depends on m_bUserButton: OnOK writes either one picked from the
    // strip or the command's default.
    m_iSelImage = pButton->GetImage();
    m_bImage = pButton->m_bImage;
    if (m_bMenuMode) {
        // In a menu the command manager can rule the image out for the command as a whole; OnOK
        // hands the choice back to it through ShowCommandImage.
        if (RXKMGetCommandManager()->IsCommandWithoutImage(pButton->m_nID)) {
            m_bImage = FALSE;
        }
        m_bText = TRUE;
    } else {
        // Text below the image is a separate flag that counts as text here and that OnOK leaves
        // alone.
        m_bText = pButton->m_bTextBelow || pButton->m_bText;
    }
}

CButtonAppearanceDlg::~CButtonAppearanceDlg() {
    // The list holds bare pointers to buttons owned by m_Buttons, so it is emptied before the
    // members are destroyed.
    m_wndButtonList.RemoveButtons();
}

void CButtonAppearanceDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RXKBARRES_BUTTONS_LIST, m_wndButtonList);
    DDX_Text(pDX, IDC_RXKBARRES_BUTTON_TEXT, m_strButtonText);
    DDX_Text(pDX, IDC_RXKBARRES_BUTTON_DESCR, m_strButtonDescr);
}

BOOL CButtonAppearanceDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches m_wndButtonList to its control; the list
    // calls below need that.
    CDialog::OnInitDialog();

    if (m_pImages != nullptr) {
        m_wndButtonList.SetImages(m_pImages);
        FillButtonsList();
        m_wndButtonList.SelectImage(m_iSelImage);
    } else {
        // Without a strip there is nothing to pick from. EnableControls does not touch the image,
        // text and image-with-text radio buttons, so those disabled in this function stay so while
        // the dialog is open.
        m_wndButtonList.EnableWindow(FALSE);
        EnableItem(IDC_RXKBARRES_USER_IMAGE, FALSE);
        if (m_iSelImage < 0) {
            EnableItem(IDC_RXKBARRES_IMAGE, FALSE);
            EnableItem(IDC_RXKBARRES_IMAGE_TEXT, FALSE);
        }
    }

    // A locked button is marked as default whatever its image. Only the radio mark is affected:
    // m_bUserButton keeps its value, and OnOK goes by that.
    CheckRadioButton(IDC_RXKBARRES_USER_IMAGE, IDC_RXKBARRES_DEFAULT_IMAGE,
                     !m_bUserButton || m_pButton->IsLocked() ? IDC_RXKBARRES_DEFAULT_IMAGE
                                                             : IDC_RXKBARRES_USER_IMAGE);
    if (m_bImage) {
        CheckRadioButton(IDC_RXKBARRES_IMAGE, IDC_RXKBARRES_IMAGE_TEXT,
                         m_bText ? IDC_RXKBARRES_IMAGE_TEXT : IDC_RXKBARRES_IMAGE);
    } else {
        CheckRadioButton(IDC_RXKBARRES_IMAGE, IDC_RXKBARRES_IMAGE_TEXT, IDC_RXKBARRES_TEXT);
        // No image implies text, so a button with neither flag set opens as text only instead of
        // blank.
        m_bText = TRUE;
        m_wndButtonList.EnableWindow(FALSE);
    }

    // A label may carry its accelerator after a tab: "Open\tCtrl+O" puts "Open" in the edit box
    // and keeps "Ctrl+O" aside until OnOK joins them again.
    const int tab = m_pButton->m_strText.Find(L'\t');
    if (tab >= 0) {
        m_strButtonText = m_pButton->m_strText.Left(tab);
        m_strAccel = m_pButton->m_strText.Mid(tab + 1);
    } else {
        m_strButtonText = m_pButton->m_strText;
    }

    CWnd* parent = m_pParentWnd != nullptr ? m_pParentWnd : GetParent();
    if (CFrameWnd* frame = parent != nullptr ? parent->GetTopLevelFrame() : nullptr) {
        // The description is for display: OnOK does not write it back.
        frame->GetMessageString(m_pButton->m_nID, m_strButtonDescr);
    }

    // A menu item always has text, so image alone is ruled out; with no image either, there is
    // nothing left to choose between.
    if (m_bMenuMode) {
        EnableItem(IDC_RXKBARRES_IMAGE, FALSE);
        if (m_iSelImage < 0) {
            EnableItem(IDC_RXKBARRES_TEXT, FALSE);
            EnableItem(IDC_RXKBARRES_IMAGE_TEXT, FALSE);
        }
    }
    // OnOK keeps text below the image, so a choice of image alone could not take effect.
    if (m_pButton->m_bTextBelow) {
        EnableItem(IDC_RXKBARRES_IMAGE, FALSE);
    }

    // The preview takes the hidden static's top-left corner and the toolbars' image size.
    if (CWnd* area = GetDlgItem(IDC_RXKBARRES_DEFAULT_IMAGE_AREA)) {
        area->ShowWindow(SW_HIDE);
        area->GetWindowRect(m_rectDefaultImage);
        ScreenToClient(m_rectDefaultImage);
        m_rectDefaultImage =
            CRect(m_rectDefaultImage.TopLeft(), CRXKMToolBar::GetImages()->GetImageSize());
    }
    // Comes after the preview rectangle is set, because it invalidates that rectangle. UpdateData
    // then puts the strings prepared above into the controls.
    EnableControls();
    UpdateData(FALSE);
    // The focus starts on the choice in force: an option button taking the focus is chosen.
    const int shown =
        !m_bImage ? IDC_RXKBARRES_TEXT : (m_bText ? IDC_RXKBARRES_IMAGE_TEXT : IDC_RXKBARRES_IMAGE);
    if (CWnd* choice = GetDlgItem(shown); choice != nullptr && choice->IsWindowEnabled()) {
        GotoDlgCtrl(choice);
        // FALSE tells the dialog manager that the focus is already set, so it does not move it to
        // the first control.
        return FALSE;
    }
    return TRUE;
}

void CButtonAppearanceDlg::FillButtonsList() {
    // The list lets go of the buttons before clear() frees them. With a start image of 4 and 7
    // images in the strip, the new buttons show 4, 5 and 6. Needs a strip: both callers test
    // m_pImages first.
    m_wndButtonList.RemoveButtons();
    m_Buttons.clear();
    for (int image = m_iStartImage; image < m_pImages->GetCount(); ++image) {
        auto button = std::make_unique<CRXKMToolbarButton>();
        button->SetImage(image);
        m_wndButtonList.AddButton(button.get());
        m_Buttons.push_back(std::move(button));
    }
}

void CButtonAppearanceDlg::EnableItem(int id, BOOL bEnable) {
    if (CWnd* item = GetDlgItem(id)) {
        item->EnableWindow(bEnable);
    }
}

BOOL CButtonAppearanceDlg::IsReadOnlyImages() const {
    // No strip counts as read-only, and the short circuit keeps the null pointer from being used.
    return m_pImages == nullptr || m_pImages->IsReadOnly();
}

void CButtonAppearanceDlg::EnableControls() {
    const BOOL locked = m_pButton->IsLocked();
    const BOOL strip = m_pImages != nullptr;
    // The label of a user tool cannot be edited from a menu.
    EnableItem(IDC_RXKBARRES_BUTTON_TEXT, m_bText && !(m_bMenuMode && m_pUserTool != nullptr));
    // The list is open only for a user image on an unlocked toolbar button, and adding also needs
    // a writable strip. Editing needs a picture already chosen but, unlike the list, is open in
    // menu mode too.
    const BOOL grid = m_bImage && strip && m_bUserButton && !m_bMenuMode && !locked;
    m_wndButtonList.EnableWindow(grid);
    EnableItem(IDC_RXKBARRES_ADD_IMAGE, grid && !IsReadOnlyImages());
    EnableItem(IDC_RXKBARRES_EDIT_IMAGE, m_bImage && strip && m_iSelImage >= 0 && m_bUserButton &&
                                             !IsReadOnlyImages() && !locked);
    EnableItem(IDC_RXKBARRES_USER_IMAGE, m_bImage && strip && !m_bMenuMode && !locked);
    // A user tool can go back to its own icon in any mode, even with the image off.
    EnableItem(IDC_RXKBARRES_DEFAULT_IMAGE,
               m_pUserTool != nullptr ||
                   (m_bImage && CRXKMToolBar::GetDefaultImage(m_pButton->m_nID) >= 0 &&
                    !m_bMenuMode && !locked));
    // The preview depends on m_bImage, so it is repainted after each change of choice.
    InvalidateRect(m_rectDefaultImage);
}

void CButtonAppearanceDlg::OnPaint() {
    // Constructed even when nothing gets drawn: it validates the update region, without which
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (m_pUserTool != nullptr) {
        m_pUserTool->DrawToolIcon(&dc, m_rectDefaultImage);
        return;
    }
    CRXKMToolBarImages* images = nullptr;
    int image = -1;
    if (m_pButton->IsLocked()) {
        // A locked button's images belong to its toolbar, so the preview needs that toolbar as the
        // dialog's parent; with any other it stays empty.
        auto* bar = dynamic_cast<CRXKMToolBar*>(m_pParentWnd);
        images = bar != nullptr ? bar->GetLockedImages() : nullptr;
        image = m_pButton->GetImage();
    } else if (m_bImage) {
        images = CRXKMToolBar::GetImages();
        image = CRXKMToolBar::GetDefaultImage(m_pButton->m_nID);
    }
    // Reached for a text-only button or a command with no default image; the preview then stays
    // blank.
    if (images == nullptr || image < 0) {
        return;
    }
    CRXKMDrawState ds;
    if (images->BeginDraw(ds)) {
        images->Draw(&dc, m_rectDefaultImage.left, m_rectDefaultImage.top, image);
        images->EndDraw(ds);
    }
}

// The flags are set before EnableControls because it reads them.
void CButtonAppearanceDlg::SetShow(BOOL bImage, BOOL bText, int idRadio) {
    m_bImage = bImage;
    m_bText = bText;
    CheckRadioButton(IDC_RXKBARRES_IMAGE, IDC_RXKBARRES_IMAGE_TEXT, idRadio);
    EnableControls();
}

void CButtonAppearanceDlg::OnImage() {
    SetShow(TRUE, FALSE, IDC_RXKBARRES_IMAGE);
}

void CButtonAppearanceDlg::OnText() {
    SetShow(FALSE, TRUE, IDC_RXKBARRES_TEXT);
}

void CButtonAppearanceDlg::OnImageAndText() {
    SetShow(TRUE, TRUE, IDC_RXKBARRES_IMAGE_TEXT);
}

void CButtonAppearanceDlg::OnUserImage() {
    // The old index may be that of the default image, which would mean another picture in the
    // strip. With -1, OnOK insists on a pick as long as an image is to be shown.
    m_iSelImage = -1;
    m_bUserButton = TRUE;
    CheckRadioButton(IDC_RXKBARRES_USER_IMAGE, IDC_RXKBARRES_DEFAULT_IMAGE,
                     IDC_RXKBARRES_USER_IMAGE);
    m_wndButtonList.SelectImage(-1);
    EnableControls();
}

void CButtonAppearanceDlg::OnDefaultImage() {
    // While m_bUserButton is FALSE, OnOK does not use this index: it writes the command's default,
    // or 0 for a user tool.
    m_iSelImage = m_pButton->GetImage();
    m_bUserButton = FALSE;
    CheckRadioButton(IDC_RXKBARRES_USER_IMAGE, IDC_RXKBARRES_DEFAULT_IMAGE,
                     IDC_RXKBARRES_DEFAULT_IMAGE);
    EnableControls();
}

void CButtonAppearanceDlg::OnSelectImage() {
    const CRXKMToolbarButton* selected = m_wndButtonList.GetSelectedButton();
    // With nothing selected the index is -1, which also disables editing.
    m_iSelImage = selected != nullptr ? selected->GetImage() : -1;
    EnableControls();
}

BOOL CButtonAppearanceDlg::CreateImageBitmap(CBitmap& bitmap, COLORREF color) const {
    const CSize size = m_pImages->GetImageSize();
    // The screen's context gives the bitmap its colour format; one made compatible with a new
    // memory context would be monochrome.
    HDC screen = ::GetDC(nullptr);
    const BOOL created = bitmap.Attach(::CreateCompatibleBitmap(screen, size.cx, size.cy));
    ::ReleaseDC(nullptr, screen);
    if (!created) {
        return FALSE;
    }
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    // The former bitmap goes back before the context is deleted, since a bitmap can be selected
    // into only one context at a time and the caller goes on to use this one.
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), bitmap.GetSafeHandle());
    dc.FillSolidRect(CRect(CPoint(0, 0), size), color);
    ::SelectObject(dc.GetSafeHdc(), old);
    ::DeleteDC(dc.Detach());
    return TRUE;
}

void CButtonAppearanceDlg::OnAddImage() {
    if (m_pImages == nullptr) {
        return;
    }
    try {
        CBitmap bitmap;
        if (!CreateImageBitmap(bitmap, RXKMGetGlobalData().clrFace)) {
            AfxMessageBox(IDS_RXKBARRES_CANT_CREATE_IMAGE);
            return;
        }
        // The editor works on the local bitmap, and the strip is changed only after IDOK, so a
        // cancelled edit leaves no trace.
        CRXKMImageEditDlg editor(&bitmap, this, m_pImages->GetBitsPerPixel());
        if (editor.DoModal() != IDOK) {
            return;
        }
        const int added = m_pImages->AddImage(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
        if (added < 0) {
            AfxMessageBox(IDS_RXKBARRES_CANT_CREATE_IMAGE);
            return;
        }
        // The list is rebuilt because its buttons were made for the former image count.
        FillButtonsList();
        m_wndButtonList.SelectImage(added);
    } catch (...) {
        AfxMessageBox(IDS_RXKBARRES_INTERNAL_ERROR);
    }
}

void CButtonAppearanceDlg::OnEditImage() {
    if (m_pImages == nullptr || m_iSelImage < 0) {
        return;
    }
    try {
        CBitmap bitmap;
        if (!CreateImageBitmap(bitmap, kEditBackground)) {
            AfxMessageBox(IDS_RXKBARRES_CANT_CREATE_IMAGE);
            return;
        }
        {
            CDC dc;
            dc.Attach(::CreateCompatibleDC(nullptr));
            HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), bitmap.GetSafeHandle());
            // The strip belongs to the caller, so its own transparent colour is kept and put back
            // right after this one draw.
            const COLORREF transparent = m_pImages->GetTransparentColor();
            m_pImages->SetTransparentColor(kEditBackground);
            CRXKMDrawState ds;
            if (m_pImages->BeginDraw(ds)) {
                m_pImages->Draw(&dc, 0, 0, m_iSelImage);
                m_pImages->EndDraw(ds);
            }
            m_pImages->SetTransparentColor(transparent);
            ::SelectObject(dc.GetSafeHdc(), old);
            ::DeleteDC(dc.Detach());
        }
        CRXKMImageEditDlg editor(&bitmap, this, m_pImages->GetBitsPerPixel());
        if (editor.DoModal() != IDOK) {
            return;
        }
        m_pImages->UpdateImage(m_iSelImage, static_cast<HBITMAP>(bitmap.GetSafeHandle()));
        // The image is replaced under the same index, so a repaint is enough and the buttons need
        // not be made again.
        m_wndButtonList.Invalidate();
    } catch (...) {
        AfxMessageBox(IDS_RXKBARRES_INTERNAL_ERROR);
    }
}

void CButtonAppearanceDlg::OnOK() {
    // Fetches the edited label, which the checks below rely on.
    UpdateData(TRUE);
    int image = -1;
    if (m_bUserButton) {
        image = m_iSelImage;
    } else if (m_pUserTool != nullptr) {
        // Not negative, so the image check below passes; the preview shows the tool's icon through
        // DrawToolIcon, not through an index.
        image = 0;
    } else {
        image = CRXKMToolBar::GetDefaultImage(m_pButton->m_nID);
    }
    // Both checks come before the first write to the button, so a refused OK changes nothing and
    // keeps the dialog open. An index of -1 is accepted for text only.
    if (m_bImage && image < 0) {
        AfxMessageBox(IDS_RXKBARRES_IMAGE_IS_REQUIRED);
        m_wndButtonList.SetFocus();
        return;
    }
    if (m_bText && m_strButtonText.IsEmpty()) {
        AfxMessageBox(IDS_RXKBARRES_TEXT_IS_REQUIRED);
        if (CWnd* text = GetDlgItem(IDC_RXKBARRES_BUTTON_TEXT)) {
            text->SetFocus();
        }
        return;
    }
    if (!m_pButton->m_bTextBelow) {
        m_pButton->m_bText = m_bText;
    }
    // In a menu the choice is made for the command, so the button's own m_bImage stays as it was.
    if (m_bMenuMode) {
        RXKMGetCommandManager()->ShowCommandImage(m_pButton->m_nID, m_bImage);
    } else {
        m_pButton->m_bImage = m_bImage;
    }
    m_pButton->m_bUserButton = m_bUserButton;
    m_pButton->SetImage(image);
    m_pButton->m_strText = m_strButtonText;
    // Joined only when the old label had an accelerator, so that a plain label gets no trailing
    // tab.
    if (!m_strAccel.IsEmpty()) {
        m_pButton->m_strText += L'\t';
        m_pButton->m_strText += m_strAccel;
    }
    // Closes the dialog directly, as the data exchange has already been done above.
    EndDialog(IDOK);
}
