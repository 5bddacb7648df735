/*
 * Runs a dialog that edits a bitmap owned by its caller. The tool commands set the paint area's
 * mode, or copy, replace or clear the bitmap directly, while the colour bar reaches the paint area
 * through OnColors. The paint area reports back through OnImageChanged and OnColorPicked, which
 * refresh the preview and the colour bar. The parts share one bitmap pointer, so a routine that
 * selects it into a device context must take it out again before another uses it.
 */
#include "toolkit/customize/RXKMImageEditDlg.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/AfxTypes.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Dc.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/OleDataObject.h"
#include "platform/afx/PaintDc.h"
#include "platform/gdi/Gdi.h"
#include "platform/shell/Clipboard.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMCopyBitmapToClipboard.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/ToolkitRes.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int kToolsPerRow = 3;
} // namespace

BEGIN_MESSAGE_MAP(CRXKMImageEditDlg, CDialog)
ON_WM_PAINT()
ON_MESSAGE(WM_KICKIDLE, &CRXKMImageEditDlg::OnKickIdle)
ON_COMMAND(ID_RXKBARRES_FILL, &CRXKMImageEditDlg::OnToolFill)
ON_COMMAND(ID_RXKBARRES_PENCIL, &CRXKMImageEditDlg::OnToolPencil)
ON_COMMAND(ID_RXKBARRES_PICK, &CRXKMImageEditDlg::OnToolPick)
ON_COMMAND(ID_RXKBARRES_LINE, &CRXKMImageEditDlg::OnToolLine)
ON_COMMAND(ID_RXKBARRES_RECT, &CRXKMImageEditDlg::OnToolRect)
ON_COMMAND(ID_RXKBARRES_ELLIPSE, &CRXKMImageEditDlg::OnToolEllipse)
ON_COMMAND(ID_RXKBARRES_COPY, &CRXKMImageEditDlg::OnToolCopy)
ON_COMMAND(ID_RXKBARRES_PASTE, &CRXKMImageEditDlg::OnToolPaste)
ON_COMMAND(ID_RXKBARRES_CLEAR, &CRXKMImageEditDlg::OnToolClear)
ON_COMMAND(IDC_RXKBARRES_COLORS, &CRXKMImageEditDlg::OnColors)
ON_UPDATE_COMMAND_UI(ID_RXKBARRES_FILL, &CRXKMImageEditDlg::OnUpdateToolFill)
ON_UPDATE_COMMAND_UI(ID_RXKBARRES_PENCIL, &CRXKMImageEditDlg::OnUpdateToolPencil)
ON_UPDATE_COMMAND_UI(ID_RXKBARRES_PICK, &CRXKMImageEditDlg::OnUpdateToolPick)
ON_UPDATE_COMMAND_UI(ID_RXKBARRES_LINE, &CRXKMImageEditDlg::OnUpdateToolLine)
ON_UPDATE_COMMAND_UI(ID_RXKBARRES_RECT, &CRXKMImageEditDlg::OnUpdateToolRect)
ON_UPDATE_COMMAND_UI(ID_RXKBARRES_ELLIPSE, &CRXKMImageEditDlg::OnUpdateToolEllipse)
ON_UPDATE_COMMAND_UI(ID_RXKBARRES_PASTE, &CRXKMImageEditDlg::OnUpdateToolPaste)
END_MESSAGE_MAP()

CRXKMImageEditDlg::CRXKMImageEditDlg(CBitmap* pBitmap, CWnd* pParent, int nBitsPerPixel)
    : CDialog(IDD_RXKBARRES_IMAGE_EDITOR, pParent), m_pBitmap(pBitmap),
      m_nBitsPixel(nBitsPerPixel) {
    // The bitmap must exist here and for as long as the dialog is used: its size is read at once,
    // and only the pointer is kept.
    BITMAP info{};
    pBitmap->GetBitmap(&info);
    m_sizeImage = CSize(info.bmWidth, info.bmHeight);
    // The depth matters to CreateColorBar, which offers a fixed set of colours at 8 bits or fewer.
    if (m_nBitsPixel == -1) {
        m_nBitsPixel = info.bmBitsPixel;
    }
}

CRXKMImageEditDlg::~CRXKMImageEditDlg() = default;

void CRXKMImageEditDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RXKBARRES_DRAW_AREA, m_wndLargeDrawArea);
}

BOOL CRXKMImageEditDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches the paint area to its control, so it has
    // to come before SetBitmap.
    CDialog::OnInitDialog();
    m_wndLargeDrawArea.SetBitmap(m_pBitmap);

    // The placeholder control gives the bar its place. Its screen rectangle is turned into client
    // coordinates and shrunk by 2 on each side, so that the bar sits inside the frame's edge.
    CRect rectPalette;
    if (CWnd* frame = GetDlgItem(IDC_RXKBARRES_PALETTE)) {
        frame->GetWindowRect(rectPalette);
        ScreenToClient(rectPalette);
        rectPalette.DeflateRect(2, 2);
    }
    // The bar's own strip: the editor's tools are no commands of the application's bars.
    m_wndPaletteBar.m_bRouteCommandsViaFrame = FALSE;
    // The rest of the set-up runs only when both the window and its buttons exist. Without them
    // the dialog still opens.
    if (m_wndPaletteBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY,
                               AFX_IDW_TOOLBAR) &&
        m_wndPaletteBar.LoadToolBar(IDR_RXKBARRES_PALETTE, 0, 0, TRUE)) {
        m_wndPaletteBar.SetBarStyle(m_wndPaletteBar.GetBarStyle() &
                                    ~(CBRS_GRIPPER | CBRS_BORDER_ANY));
        // With the dialog as owner, the tools' commands arrive at this class's message map.
        m_wndPaletteBar.SetOwner(this);
        // Above its frame, which was made first.
        m_wndPaletteBar.SetWindowPos(&CWnd::wndTop, rectPalette.left, rectPalette.top,
                                     rectPalette.Width(), rectPalette.Height(), SWP_NOACTIVATE);
        // Rows break at the width of three buttons, so buttons 23 pixels wide wrap at 69.
        m_wndPaletteBar.WrapButtons(kToolsPerRow * m_wndPaletteBar.GetButtonSize().cx);
        m_wndPaletteBar.RepositionButtons();
    }

    CreateColorBar();

    if (CWnd* preview = GetDlgItem(IDC_RXKBARRES_PREVIEW_AREA)) {
        CRect area;
        preview->GetWindowRect(area);
        ScreenToClient(area);
        // Centres the image at real size in the preview area. An area 60 wide and an image 16 wide
        // leave (60 - 16) / 2 = 22 pixels on the left.
        m_rectPreviewImage = CRect(CPoint(area.left + (area.Width() - m_sizeImage.cx) / 2,
                                          area.top + (area.Height() - m_sizeImage.cy) / 2),
                                   m_sizeImage);
        // This larger rectangle is what OnImageChanged repaints; its margin of 4 covers the
        // one-pixel edge that OnPaint draws round the image.
        m_rectPreviewFrame = m_rectPreviewImage;
        m_rectPreviewFrame.InflateRect(4, 4);
    }
    m_wndLargeDrawArea.ModifyStyle(WS_TABSTOP, 0);
    return TRUE;
}

void CRXKMImageEditDlg::CreateColorBar() {
    CRect rect;
    if (CWnd* frame = GetDlgItem(IDC_RXKBARRES_COLORS)) {
        frame->GetWindowRect(rect);
        ScreenToClient(rect);
        rect.DeflateRect(2, 2);
    }
    // Images deeper than 8 bits pass a null palette on to the colour bar.
    HPALETTE palette = nullptr;
    if (m_nBitsPixel <= 8) {
        // The system's 20 static colours less the four of the middle (8 to 11), which the
        // standard 16 lack.
        PALETTEENTRY system[20] = {};
        ::GetPaletteEntries(static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)), 0, 20,
                            system);
        std::vector<COLORREF> colors;
        // Entries 0 to 7 and 12 to 19 are kept, which gives 8 + 8 = 16 colours.
        for (int i = 0; i < 20; ++i) {
            if (i < 8 || i > 11) {
                colors.push_back(RGB(system[i].peRed, system[i].peGreen, system[i].peBlue));
            }
        }
        palette = CRXKMColorBar::BuildPalette(colors);
    }
    if (m_wndColorBar.CreateControl(this, rect, IDC_RXKBARRES_COLORS, 4, palette)) {
        m_wndColorBar.SelectColor(RGB(0, 0, 0));
    }
    // The bar took the palette's colours.
    if (palette != nullptr) {
        ::DeleteObject(palette);
    }
}

// A choice in the colour bar arrives as a command under the bar's control ID and becomes the paint
// area's colour.
void CRXKMImageEditDlg::OnColors() {
    m_wndLargeDrawArea.SetColor(m_wndColorBar.GetColor());
}

void CRXKMImageEditDlg::OnPaint() {
    CPaintDC dc(this);
    // The edge is drawn one pixel outside the image, so it hides none of the picture.
    CRect frame = m_rectPreviewImage;
    frame.InflateRect(1, 1);
    const RXKMGlobalData& data = RXKMGetGlobalData();
    dc.Draw3dRect(frame, data.clrShadow, data.clrHighlight);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap* old = mem.SelectObject(m_pBitmap);
    dc.BitBlt(m_rectPreviewImage.left, m_rectPreviewImage.top, m_sizeImage.cx, m_sizeImage.cy, &mem,
              0, 0, SRCCOPY);
    // GDI lets a bitmap be selected into only one memory context at a time, so the caller's bitmap
    // is released here for the next user.
    mem.SelectObject(old);
}

LRESULT CRXKMImageEditDlg::OnKickIdle(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    // The dialog's idle time is when its tools bar shows the current tool and what pastes.
    if (m_wndPaletteBar.GetSafeHwnd() != nullptr) {
        // The update handlers run from here, so a change of mode needs no code of its own to move
        // the check mark.
        for (int i = 0; i < m_wndPaletteBar.GetButtonCount(); ++i) {
            m_wndPaletteBar.UpdateButtonCmdUI(i);
        }
    }
    // Zero tells the modal loop that no more idle calls are wanted until new messages come.
    return FALSE;
}

void CRXKMImageEditDlg::OnImageChanged() {
    // Only the preview is redrawn. Paste and clear, which change the bitmap outside the paint
    // area, invalidate that area themselves.
    InvalidateRect(m_rectPreviewFrame);
}

void CRXKMImageEditDlg::OnColorPicked(COLORREF color) {
    // The test covers a pick made when the colour bar could not be created.
    if (m_wndColorBar.GetSafeHwnd() != nullptr) {
        m_wndColorBar.SelectColor(color);
    }
}

// The paint area holds the mode and the dialog keeps no copy; the update handlers read it back
// with GetMode.
void CRXKMImageEditDlg::SetMode(int mode) {
    m_wndLargeDrawArea.SetMode(mode);
}

void CRXKMImageEditDlg::OnToolFill() {
    SetMode(CImagePaintArea::IMAGE_EDIT_MODE_FILL);
}

void CRXKMImageEditDlg::OnToolPencil() {
    SetMode(CImagePaintArea::IMAGE_EDIT_MODE_PEN);
}

void CRXKMImageEditDlg::OnToolPick() {
    SetMode(CImagePaintArea::IMAGE_EDIT_MODE_COLOR);
}

void CRXKMImageEditDlg::OnToolLine() {
    SetMode(CImagePaintArea::IMAGE_EDIT_MODE_LINE);
}

void CRXKMImageEditDlg::OnToolRect() {
    SetMode(CImagePaintArea::IMAGE_EDIT_MODE_RECT);
}

void CRXKMImageEditDlg::OnToolEllipse() {
    SetMode(CImagePaintArea::IMAGE_EDIT_MODE_ELLIPSE);
}

void CRXKMImageEditDlg::OnUpdateToolFill(CCmdUI* pCmdUI) {
    // The check mark follows the paint area's mode rather than the last button clicked, so it
    // stays right however the mode was set.
    pCmdUI->SetCheck(m_wndLargeDrawArea.GetMode() == CImagePaintArea::IMAGE_EDIT_MODE_FILL);
}

void CRXKMImageEditDlg::OnUpdateToolPencil(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_wndLargeDrawArea.GetMode() == CImagePaintArea::IMAGE_EDIT_MODE_PEN);
}

void CRXKMImageEditDlg::OnUpdateToolPick(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_wndLargeDrawArea.GetMode() == CImagePaintArea::IMAGE_EDIT_MODE_COLOR);
}

void CRXKMImageEditDlg::OnUpdateToolLine(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_wndLargeDrawArea.GetMode() == CImagePaintArea::IMAGE_EDIT_MODE_LINE);
}

void CRXKMImageEditDlg::OnUpdateToolRect(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_wndLargeDrawArea.GetMode() == CImagePaintArea::IMAGE_EDIT_MODE_RECT);
}

void CRXKMImageEditDlg::OnUpdateToolEllipse(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_wndLargeDrawArea.GetMode() == CImagePaintArea::IMAGE_EDIT_MODE_ELLIPSE);
}

void CRXKMImageEditDlg::OnUpdateToolPaste(CCmdUI* pCmdUI) {
    // This reflects only the moment of the update. The clipboard can change before the click, so
    // OnToolPaste checks again.
    pCmdUI->Enable(::IsClipboardFormatAvailable(CF_BITMAP));
}

void CRXKMImageEditDlg::FillWithFace(CDC& dc) {
    // The context must already have the image's bitmap selected, as paste and clear arrange.
    dc.FillSolidRect(CRect(CPoint(0, 0), m_sizeImage), RXKMGetGlobalData().clrFace);
}

void CRXKMImageEditDlg::OnToolCopy() {
    // The helper gets the size and a routine that draws the picture; a false return from the
    // routine reports that drawing failed.
    RXKMCopyBitmapToClipboard(m_sizeImage, [this](CDC& dc) {
        CDC mem;
        if (!mem.CreateCompatibleDC(&dc)) {
            return FALSE;
        }
        CBitmap* old = mem.SelectObject(m_pBitmap);
        // The result is saved so that the bitmap is deselected whether or not the copy worked.
        const BOOL copied = dc.BitBlt(0, 0, m_sizeImage.cx, m_sizeImage.cy, &mem, 0, 0, SRCCOPY);
        mem.SelectObject(old);
        return copied;
    });
}

void CRXKMImageEditDlg::OnToolPaste() {
    try {
        COleDataObject data;
        STGMEDIUM medium{};
        FORMATETC format{CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
        // The medium must really hold a GDI bitmap. Failing a test shows the message and leaves
        // the image as it was, since nothing has been drawn yet.
        if (!data.AttachClipboard() || !data.GetData(CF_BITMAP, &medium, &format) ||
            medium.tymed != TYMED_GDI || medium.hBitmap == nullptr) {
            AfxMessageBox(IDS_RXKBARRES_CANT_PASTE_BITMAP);
            return;
        }
        BITMAP pasted{};
        ::GetObjectW(medium.hBitmap, sizeof(pasted), &pasted);
        CDC target;
        CDC source;
        target.CreateCompatibleDC(nullptr);
        source.CreateCompatibleDC(nullptr);
        CBitmap* oldTarget = target.SelectObject(m_pBitmap);
        HGDIOBJ oldSource = source.SelectObject(medium.hBitmap);
        // The face colour goes down first, so a smaller picture is surrounded by it and not by
        // remains of the old image.
        FillWithFace(target);
        // A smaller picture is centred; a larger one keeps its top-left part.
        const int x = std::max(0, (m_sizeImage.cx - pasted.bmWidth) / 2);
        // With a 16 by 16 image, a 10 by 12 picture lands at x 3, y 2. A 32 by 32 one gives -8
        // both ways, which is raised to 0, and the copy is cut to 16 by 16.
        const int y = std::max(0, (m_sizeImage.cy - pasted.bmHeight) / 2);
        target.BitBlt(x, y, std::min<int>(pasted.bmWidth, m_sizeImage.cx),
                      std::min<int>(pasted.bmHeight, m_sizeImage.cy), &source, 0, 0, SRCCOPY);
        // Both bitmaps leave their contexts before the medium is released, because GDI does not
        // delete a bitmap that is still selected.
        source.SelectObject(oldSource);
        target.SelectObject(oldTarget);
        ::ReleaseStgMedium(&medium);
    } catch (...) {
        AfxMessageBox(IDS_RXKBARRES_CANT_PASTE_BITMAP);
        return;
    }
    // The enlarged grid and the preview are separate windows' drawings of the same bitmap, so both
    // are told to repaint.
    m_wndLargeDrawArea.Invalidate();
    OnImageChanged();
}

// Overwrites the pixels in place with the face colour; the clipboard is not touched.
void CRXKMImageEditDlg::OnToolClear() {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(m_pBitmap);
    FillWithFace(dc);
    dc.SelectObject(old);
    m_wndLargeDrawArea.Invalidate();
    OnImageChanged();
}
