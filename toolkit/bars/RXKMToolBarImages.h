#pragma once
// An image strip: equally sized button images side by side in one bitmap, image n at
// x = n × width. Loaded from bitmap resources (several can be appended), recoloured from the
// four standard colours to the current scheme, kept with a lightened copy for faded drawing,
// and drawn normal, disabled (embossed), as a shadow, faded or scaled inside a drawing pass.

#include "platform/base/List.h"
#include "platform/base/Map.h"
#include "platform/base/Object.h"
#include "platform/base/Rect.h"
#include "platform/base/String.h"

#include <vector>

class CDC;

// The pass state a drawing pass keeps between BeginDraw and EndDraw.
struct CRXKMDrawState {
    HGDIOBJ hbmMonoOld = nullptr;
    HGDIOBJ hbmOldGlyphs = nullptr;
    HGDIOBJ hbmOldDisabled = nullptr;
};

class CRXKMToolBarImages : public CObject {
public:
    CRXKMToolBarImages();
    ~CRXKMToolBarImages() override;
    CRXKMToolBarImages(const CRXKMToolBarImages&) = delete;
    CRXKMToolBarImages& operator=(const CRXKMToolBarImages&) = delete;

    BOOL Load(UINT uiResID, HINSTANCE hinstRes = nullptr, BOOL bAdd = FALSE);
    // A BMP file; a name without a folder is looked for beside the program.
    BOOL LoadFromFile(LPCWSTR lpszBmpFileName);
    // Only for a strip from a file that may be written; unchanged and to its own file, nothing
    // is written. The file is replaced in one step, so a failed save leaves the old one.
    BOOL SaveToFile(LPCWSTR lpszBmpFileName = nullptr);
    BOOL UpdateImage(int iImage, HBITMAP hbmp);
    // Makes the target a read-only view of this strip's bitmap; this strip must outlive it.
    void ShareTo(CRXKMToolBarImages& imageList);
    // Image n on the button face, as a bitmap on the clipboard; says so when it cannot.
    BOOL CopyImageToClipboard(int iImage);
    // Loads everything again from where it came, in the current colours.
    void Reload();
    // The index of the last image of the grown strip, −1 on failure.
    int AddImage(HBITMAP hbmp);
    void Clear();
    BOOL CopyTo(CRXKMToolBarImages& imageList);
    // With clrFrom −1 every standard colour goes to its system colour; otherwise every pixel of
    // clrFrom becomes clrTo.
    BOOL MapColors(BOOL bSwapRB, COLORREF clrFrom = (COLORREF)-1, COLORREF clrTo = (COLORREF)-1);
    BOOL CreateFadedCopy();

    // A drawing pass: one at a time, since the drawing contexts are shared by all strips. A
    // width or height of 0 or less means the image size.
    BOOL BeginDraw(CRXKMDrawState& ds, int nWidth = 0, int nHeight = 0, BOOL bFade = FALSE);
    void EndDraw(CRXKMDrawState& ds);
    BOOL Draw(CDC* pDC, int x, int y, int iImageIndex, BOOL bDisabled = FALSE, BOOL bShadow = FALSE,
              BOOL bFaded = FALSE);

    void SetImageSize(SIZE sizeImage);
    CSize GetImageSize() const { return m_sizeImage; }
    int GetCount() const { return m_iCount; }
    // Where the images of an added bitmap start; −1 when this strip did not add it.
    int GetResourceOffset(UINT uiResID) const;
    HBITMAP GetImageWell() const { return m_hbmImageWell; }
    BOOL IsModified() const { return m_bModified; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    BOOL IsShared() const { return m_bIsShared; }
    void SetTransparentColor(COLORREF clrTransparent) { m_clrTransparent = clrTransparent; }
    COLORREF GetTransparentColor() const { return m_clrTransparent; }
    int GetBitsPerPixel() const { return m_nBitsPerPixel; }

protected:
    void UpdateCount();
    // The colours, count and faded copy of a strip just loaded.
    void FinishLoading();
    // Every replacement of the strip goes through here, so the kept mask never outlives it.
    void ReplaceImageWell(HBITMAP hbmp);
    // The one-bit mask of the whole strip: background and highlight pixels white, others black.
    HBITMAP StripMask();
    // Paints image n's mask with the brush where it is black, the target kept where it is
    // white; embossed, a highlight copy one pixel right and down goes first.
    void DrawThroughMask(HDC target, int x, int y, int iImageIndex, bool bEmboss, HBRUSH brush);
    // The disabled look of every image, in cells one pixel larger than an image, on a key
    // colour; made once and kept until the strip, its mask or the colours change.
    HBITMAP DisabledStrip();
    void ReleaseDisabledStrip();
    // The strip as a BMP file: file header, information header, colour table, pixels.
    std::vector<BYTE> BmpFileBytes() const;

    CSize m_sizeImage{16, 15};
    CSize m_sizeImageDest{0, 0};
    HBITMAP m_hbmImageWell = nullptr;
    HBITMAP m_hbmImageLight = nullptr;
    HINSTANCE m_hInstImageWell = nullptr;
    BOOL m_bModified = FALSE;
    int m_iCount = 0;
    CMap<UINT, UINT, int, int> m_mapOrigResOffsets;
    CList<UINT, UINT> m_lstOrigResIds;
    HDC m_dcMem = nullptr;
    HBITMAP m_bmpMem = nullptr;
    HGDIOBJ m_pBmpOriginal = nullptr;
    BOOL m_bFadedSelected = FALSE;
    BOOL m_bStretch = FALSE;
    COLORREF m_clrTransparent = (COLORREF)-1;
    COLORREF m_clrImageShadow = 0;
    int m_nBitsPerPixel = 0;
    BOOL m_bUserImagesList = FALSE; // loaded from a file
    CString m_strUDLPath;
    BOOL m_bReadOnly = FALSE;
    BOOL m_bIsShared = FALSE;
    HBITMAP m_hbmMask = nullptr;
    COLORREF m_clrMaskBackground = 0;
    COLORREF m_clrMaskHighlight = 0;
    HBITMAP m_hbmDisabled = nullptr;
    BOOL m_bDisabledEmbossed = FALSE;
    COLORREF m_clrDisabledHighlight = 0;
    COLORREF m_clrDisabledShadow = 0;
    COLORREF m_clrDisabledKey = 0;

    // Shared by every strip: the strip being drawn, its one-bit mask and its disabled look.
    static HDC m_hDCGlyphs;
    static HDC m_hDCMono;
    static HDC m_hDCDisabled;
};

// The system colour of a standard colour (or the colour unchanged), and back; with bSwapRB
// the colours are in the red/blue-swapped order of DIB colour tables.
COLORREF RXKMMapToSysColor(COLORREF color, BOOL bUseRGBQUAD = TRUE);
COLORREF RXKMMapFromSysColor(COLORREF color, BOOL bUseRGBQUAD = TRUE);
// Fills with the light brush that marks checked buttons.
void RXKMFillLightRect(CDC* pDC, const RECT& rect);
