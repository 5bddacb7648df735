#pragma once
// A button drawn with bitmaps: one for the normal look and, when loaded, one each for
// pressed, focused and disabled; a missing one falls back to the normal bitmap.

#include "platform/afx/Button.h"
#include "platform/afx/GdiObject.h"

class CBitmapButton : public CButton {
    DECLARE_DYNAMIC(CBitmapButton)

public:
    CBitmap m_bitmap;
    CBitmap m_bitmapSel;
    CBitmap m_bitmapFocus;
    CBitmap m_bitmapDisabled;

    // The normal bitmap is needed; the others may be left out (nullptr or 0).
    BOOL LoadBitmaps(LPCWSTR lpszBitmapResource, LPCWSTR lpszBitmapResourceSel = nullptr,
                     LPCWSTR lpszBitmapResourceFocus = nullptr,
                     LPCWSTR lpszBitmapResourceDisabled = nullptr);
    BOOL LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel = 0,
                     UINT nIDBitmapResourceFocus = 0, UINT nIDBitmapResourceDisabled = 0);
    // Takes over the dialog's button nID and loads the bitmaps named after its caption with
    // "U" (normal), "D" (pressed), "F" (focused) and "X" (disabled); sizes it to them.
    BOOL AutoLoad(UINT nID, CWnd* pParent);
    // Makes the button as large as its normal bitmap.
    void SizeToContent();

    void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;
};
