/*
 * Runs the colour choice as a modal dialog: a sheet with two colour pages beside a swatch, or the
 * system dialog on displays below 8 bits per pixel. The colour being picked is m_NewColor, which
 * callers read through GetColor once DoModal returns IDOK, while m_CurrentColor keeps the colour
 * at opening for comparison. Each page holds a pointer back to the dialog. The palette is either
 * borrowed from the caller or made here, and m_bIsMyPalette decides who deletes it.
 */
#include "toolkit/customize/RXKMColorDialog.h"

#include "platform/afx/ColorDialog.h"
#include "platform/commdlg/CommDlgTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/ToolkitRes.h"
#include "toolkit/customize/ColorPage1.h"
#include "toolkit/customize/ColorPage2.h"
#include "toolkit/customize/PropertySheetCtrl.h"

#include <vector>

BEGIN_MESSAGE_MAP(CRXKMColorDialog, CDialog)
ON_WM_SYSCOLORCHANGE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The dialog needs at least this many bits per pixel; below it the system dialog serves.
constexpr int kMinimumBits = 8;
constexpr UINT kSystemPaletteSize = 256;

} // namespace

CRXKMColorDialog::CRXKMColorDialog(COLORREF clrInit, DWORD /*dwFlags*/, CWnd* pParentWnd,
                                   HPALETTE hPal)
    : CDialog(IDD_RXKBARRES_COLOR_DIALOG, pParentWnd), m_CurrentColor(clrInit), m_NewColor(clrInit),
      m_hPalette(hPal) {}

// OnDestroy clears the handle after deleting it, so this deletes an own palette only if the window
// never got that far. A caller's palette is left alone.
CRXKMColorDialog::~CRXKMColorDialog() {
    if (m_bIsMyPalette && m_hPalette != nullptr) {
        ::DeleteObject(m_hPalette);
    }
}

INT_PTR CRXKMColorDialog::DoModal() {
    if (RXKMGetGlobalData().bitsPerPixel < kMinimumBits) {
        return RunSystemDialog();
    }
    return CDialog::DoModal();
}

// Starts from m_CurrentColor and touches m_NewColor only on IDOK, so a cancelled system dialog
// leaves the new colour as it was.
INT_PTR CRXKMColorDialog::RunSystemDialog() {
    CColorDialog dialog(m_CurrentColor, CC_FULLOPEN | CC_ANYCOLOR);
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK) {
        m_NewColor = dialog.GetColor();
    }
    return result;
}

void CRXKMColorDialog::RebuildPalette() {
    // Frees the palette of an earlier call; a borrowed one is only replaced in the member, never
    // deleted.
    if (m_bIsMyPalette && m_hPalette != nullptr) {
        ::DeleteObject(m_hPalette);
    }
    // LOGPALETTE already holds one entry, so the buffer has room for 257 entries, one more than
    // the 256 that are filled.
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + kSystemPaletteSize * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(kSystemPaletteSize);
    HDC screen = ::GetDC(nullptr);
    ::GetSystemPaletteEntries(screen, 0, kSystemPaletteSize, palette->palPalEntry);
    ::ReleaseDC(nullptr, screen);
    m_hPalette = ::CreatePalette(palette);
    m_bIsMyPalette = TRUE;
}

BOOL CRXKMColorDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_hPalette == nullptr) {
        RebuildPalette();
    }
    m_wndColors.SubclassDlgItem(IDC_RXKBARRES_COLOR, this);
    m_wndColors.SetKind(CRXKMColorPickerCtrl::CURRENT);
    m_wndColors.SetPalette(m_hPalette);
    m_wndColors.SetOriginalColor(m_CurrentColor);
    m_wndColors.SetColor(m_NewColor);

    m_pColourSheetOne = std::make_unique<CColorPage1>();
    m_pColourSheetTwo = std::make_unique<CColorPage2>();
    // The pages get their pointer to the dialog before the sheet that holds them is created.
    m_pColourSheetOne->m_pDialog = this;
    m_pColourSheetTwo->m_pDialog = this;
    CRect rect;
    if (CWnd* placeholder = GetDlgItem(IDC_RXKBARRES_PLACEHOLDER)) {
        placeholder->GetWindowRect(rect);
        // SetWindowPos takes a child's position in its parent's client coordinates, so the
        // placeholder's screen rectangle is converted first.
        ScreenToClient(rect);
    }
    m_pPropSheet = new CPropertySheetCtrl;
    m_pPropSheet->AddPage(m_pColourSheetOne.get());
    m_pPropSheet->AddPage(m_pColourSheetTwo.get());
    if (!m_pPropSheet->Create(this, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0)) {
        delete m_pPropSheet;
        m_pPropSheet = nullptr;
        // Without its sheet the dialog is of no use, so it closes as if cancelled.
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_pPropSheet->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    SetPageOne(GetRValue(m_NewColor), GetGValue(m_NewColor), GetBValue(m_NewColor));
    SetPageTwo(GetRValue(m_NewColor), GetGValue(m_NewColor), GetBValue(m_NewColor));
    return TRUE;
}

void CRXKMColorDialog::SetNewColor(COLORREF rgb) {
    m_NewColor = rgb;
    // Before the swatch has a window only the member is set; OnInitDialog passes it on later.
    if (m_wndColors.GetSafeHwnd() != nullptr) {
        m_wndColors.SetColor(rgb);
        m_wndColors.UpdateWindow();
    }
}

void CRXKMColorDialog::SetPageOne(BYTE r, BYTE g, BYTE b) {
    if (m_pColourSheetOne != nullptr) {
        m_pColourSheetOne->SetColor(RGB(r, g, b));
    }
}

void CRXKMColorDialog::SetPageTwo(BYTE r, BYTE g, BYTE b) {
    if (m_pColourSheetTwo != nullptr) {
        m_pColourSheetTwo->Setup(r, g, b);
    }
}

void CRXKMColorDialog::OnSysColorChange() {
    RXKMGetGlobalData().UpdateSysColors();
    if (RXKMGetGlobalData().bitsPerPixel < kMinimumBits) {
        // The colour depth fell below the minimum while the dialog was open: the system dialog
        // takes over and its result becomes the result of this DoModal.
        EndDialog(static_cast<int>(RunSystemDialog()));
        return;
    }
    if (m_bIsMyPalette) {
        RebuildPalette();
        m_wndColors.SetPalette(m_hPalette);
    }
    Invalidate();
}

void CRXKMColorDialog::OnDestroy() {
    if (m_bIsMyPalette && m_hPalette != nullptr) {
        ::DeleteObject(m_hPalette);
        m_hPalette = nullptr;
    }
    CDialog::OnDestroy();
}
