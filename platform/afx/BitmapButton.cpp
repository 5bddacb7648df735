/*
 * Picks one of up to four bitmaps by the button's current state and copies it onto the owner-drawn
 * button. The bitmaps come either from resources the caller names or, through AutoLoad, from
 * resources named after the button's caption. DrawItem reads the four members at each paint, and
 * an empty handle there means that look was not loaded.
 */
#include "platform/afx/BitmapButton.h"

#include "platform/afx/Dc.h"

IMPLEMENT_DYNAMIC(CBitmapButton, CButton)

BOOL CBitmapButton::LoadBitmaps(LPCWSTR lpszBitmapResource, LPCWSTR lpszBitmapResourceSel,
                                LPCWSTR lpszBitmapResourceFocus,
                                LPCWSTR lpszBitmapResourceDisabled) {
    // All four are let go before loading, so a second call with fewer bitmaps leaves no stale look
    // from the first.
    for (CBitmap* bitmap : {&m_bitmap, &m_bitmapSel, &m_bitmapFocus, &m_bitmapDisabled})
        bitmap->DeleteObject();
    if (!m_bitmap.LoadBitmap(lpszBitmapResource))
        return FALSE;
    // Every bitmap asked for must load.
    BOOL all = TRUE;
    // A failed optional bitmap makes the result FALSE but does not stop the rest from loading.
    if (lpszBitmapResourceSel && !m_bitmapSel.LoadBitmap(lpszBitmapResourceSel))
        all = FALSE;
    if (lpszBitmapResourceFocus && !m_bitmapFocus.LoadBitmap(lpszBitmapResourceFocus))
        all = FALSE;
    if (lpszBitmapResourceDisabled && !m_bitmapDisabled.LoadBitmap(lpszBitmapResourceDisabled))
        all = FALSE;
    return all;
}

BOOL CBitmapButton::LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel,
                                UINT nIDBitmapResourceFocus, UINT nIDBitmapResourceDisabled) {
    // An id of 0 becomes a null name, which the other overload takes as not asked for.
    auto name = [](UINT id) { return id ? MAKEINTRESOURCEW(id) : nullptr; };
    return LoadBitmaps(MAKEINTRESOURCEW(nIDBitmapResource), name(nIDBitmapResourceSel),
                       name(nIDBitmapResourceFocus), name(nIDBitmapResourceDisabled));
}

BOOL CBitmapButton::AutoLoad(UINT nID, CWnd* pParent) {
    // The window must be attached first, because the caption is read from it.
    if (!SubclassDlgItem(nID, pParent))
        return FALSE;
    CString caption;
    GetWindowText(caption);
    if (caption.IsEmpty())
        return FALSE;
    // The pressed, focused and disabled bitmaps are optional.
    if (!m_bitmap.LoadBitmap(caption + L"U"))
        return FALSE;
    // A caption of "Play" loads "PlayU" above, then "PlayD", "PlayF" and "PlayX" here.
    for (auto [bitmap, suffix] : {std::pair{&m_bitmapSel, L"D"}, std::pair{&m_bitmapFocus, L"F"},
                                  std::pair{&m_bitmapDisabled, L"X"}}) {
        bitmap->DeleteObject();
        bitmap->LoadBitmap(caption + suffix);
    }
    SizeToContent();
    return TRUE;
}

void CBitmapButton::SizeToContent() {
    BITMAP info{};
    if (!m_bitmap.m_hObject || !m_bitmap.GetBitmap(&info))
        return;
    SetWindowPos(nullptr, 0, 0, info.bmWidth, info.bmHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBitmapButton::DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) {
    const UINT state = lpDrawItemStruct->itemState;
    CBitmap* bitmap = &m_bitmap;
    // Pressed is tested before focus because a pressed button usually has the focus too, and its
    // pressed look would otherwise be hidden.
    if ((state & ODS_SELECTED) && m_bitmapSel.m_hObject)
        bitmap = &m_bitmapSel;
    else if ((state & ODS_FOCUS) && m_bitmapFocus.m_hObject)
        bitmap = &m_bitmapFocus;
    else if ((state & ODS_DISABLED) && m_bitmapDisabled.m_hObject)
        bitmap = &m_bitmapDisabled;
    if (!bitmap->m_hObject)
        return;
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap* old = memory.SelectObject(bitmap);
    const CRect rect(lpDrawItemStruct->rcItem);
    dc->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap is selected out again so that it is free for the next paint's memory DC.
    memory.SelectObject(old);
}
