/*
 * Lets one button of a bar work out its size, paint itself and travel through archives, drags and
 * the clipboard without being a window. SetImage is the centre of the state: construction,
 * copying, loading and resetting pass through it, and it exchanges image indexes with the command
 * manager. A bar measures with OnCalculateSize before calling Draw, because text under an image is
 * placed by the size measured there. Draw also expects the image strip to be inside an open
 * drawing pass. Drag data is an ordinary archive, so Serialize serves both saved bars and drops.
 */
#include "toolkit/bars/RXKMToolbarButton.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/OleDataObject.h"
#include "platform/afx/OleDataSource.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/SharedFile.h"
#include "platform/shell/Clipboard.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMCommandManager.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMIsSystemCommand.h"
#include "toolkit/bars/RXKMToolBar.h"
#include "toolkit/bars/RXKMToolBarImages.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"
#include "toolkit/bars/RXKMVisualManager.h"

#include <algorithm>
#include <memory>

IMPLEMENT_SERIAL(CRXKMToolbarButton, CObject, VERSIONABLE_SCHEMA | 1)

BOOL CRXKMToolbarButton::m_bWrapText = TRUE;
// While this is FALSE, SetImage still records user images with the command manager; just the
// standard image indexes are held back.
BOOL CRXKMToolbarButton::m_bUpdateImages = TRUE;
CList<UINT, UINT> CRXKMToolbarButton::m_lstProtectedCommands;

// For the string "Open a file\nOpen" the newline is at index 11 and the result is "Open". A
// missing string, one without a newline, or command 0 or −1 gives an empty text, so callers need
// no check of their own.
CString CRXKMToolbarButton::CommandTipText(UINT uiCmd) {
    CString str;
    if (uiCmd == 0 || uiCmd == static_cast<UINT>(-1) || !str.LoadString(uiCmd)) {
        return {};
    }
    const int nl = str.Find(L'\n');
    if (nl < 0) {
        return {};
    }
    CString tip = str.Mid(nl + 1);
    const int next = tip.Find(L'\n');
    return next < 0 ? tip : tip.Left(next);
}

CRXKMToolbarButton::CRXKMToolbarButton(UINT uiID, int iImage, LPCWSTR lpszText, BOOL bUserButton,
                                       BOOL bLocked)
    : m_bUserButton(bUserButton), m_nID(uiID), m_strText(lpszText), m_bLocked(bLocked) {
    // The style is still 0 here, so the index is taken as an image and not as a separator width. A
    // virtual call in a constructor runs this class's version, so an override in a derived button
    // does not see it.
    SetImage(iImage);
}

CString CRXKMToolbarButton::StripMnemonic(const CString& text) {
    CString out;
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        if (text[i] == L'&') {
            // Taking the pair together and stepping over its second half keeps it from being read
            // as a new mark: "&&&File" gives "&File". The length test comes first, so a single
            // ampersand at the end is dropped without reading past the text.
            if (i + 1 < n && text[i + 1] == L'&') {
                out += L'&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

namespace {

// The highest load number given out so far; 0 means nothing has been read, which is also the
// number of a button that was never loaded.
unsigned long long& LastLoadNumber() {
    static unsigned long long number = 0;
    return number;
}

} // namespace

void CRXKMToolbarButton::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The reading branch below must take the same fields in the same order. One image index is
        // stored, the one in use, and m_bUserButton tells the reader which of the two it was.
        ar << m_nID << m_nStyle << GetImage() << m_strText << m_bUserButton << m_bDragFromCollection
           << m_bText << m_bImage;
        return;
    }
    // Numbered before anything inside it (a menu's items) is read.
    m_nLoadNumber = ++LastLoadNumber();
    int image = -1;
    ar >> m_nID >> m_nStyle >> image >> m_strText >> m_bUserButton >> m_bDragFromCollection >>
        m_bText >> m_bImage;
    // This comes after the other fields: SetImage needs the style, the command and the user flag
    // to choose where the index goes, and without an image it overrides the m_bImage and m_bText
    // just read.
    SetImage(image);
}

CRXKMToolbarButton* CRXKMToolbarButton::ReadOwned(CArchive& ar, const CRuntimeClass* pClass) {
    const unsigned long long readBefore = LastLoadNumber();
    auto* button = dynamic_cast<CRXKMToolbarButton*>(ar.ReadObject(pClass));
    // With 5 loads so far, a new menu button gets 6 and its items 7 and 8; 6 is above 5, so it is
    // accepted. An item that refers back to the menu still being read finds 6 not above 6 and is
    // refused. A derived Serialize must therefore call the base one, since nothing else sets the
    // number.
    if (button == nullptr || button->m_nLoadNumber <= readBefore) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    return button;
}

// The wrap, hidden and text-below flags, the rectangle and the load number are not copied, so the
// target keeps its own.
void CRXKMToolbarButton::CopyFrom(const CRXKMToolbarButton& src) {
    m_nID = src.m_nID;
    m_bLocked = src.m_bLocked;
    m_bUserButton = src.m_bUserButton;
    m_nStyle = src.m_nStyle;
    // The lock, user flag, command and style have to be in place first, because SetImage reads
    // them. The text and image flags follow it, because it may change them when no image is found.
    SetImage(src.GetImage());
    m_strText = src.m_strText;
    m_bText = src.m_bText;
    m_bImage = src.m_bImage;
    m_bCopied = src.m_bCopied;
    m_strTextCustom = src.m_strTextCustom;
    m_bDragFromCollection = FALSE;
}

void CRXKMToolbarButton::SetImage(int iImage) {
    if ((m_nStyle & TBBS_SEPARATOR) != 0) {
        // A separator's width, bounded: one read from damaged settings would otherwise carry
        // the bar's layout past what a coordinate holds.
        m_iImage = std::min(iImage, kMaxSeparatorWidth);
        return;
    }
    (m_bUserButton ? m_iUserImage : m_iImage) = iImage;
    // A locked button, or one without a command, keeps the index to itself: it neither asks the
    // command manager nor tells it.
    if (!m_bLocked && m_nID != 0) {
        CRXKMCommandManager* manager = RXKMGetCommandManager();
        // −1 asks for a lookup, and both indexes are refreshed so that switching the user flag
        // later finds a current value.
        if (iImage == -1) {
            m_iImage = manager->GetCommandImage(m_nID, FALSE);
            m_iUserImage = manager->GetCommandImage(m_nID, TRUE);
            // Without a standard image the button shows its user image exactly when it has one.
            if (m_iImage == -1) {
                m_bUserButton = m_iUserImage != -1;
            }
        } else if (m_bUserButton || m_bUpdateImages) {
            manager->SetCommandImage(m_nID, iImage, m_bUserButton);
        }
    }
    // A button with nothing to draw as a picture falls back to its text. Setting a valid image
    // later does not turn m_bImage on again; the caller does that.
    if (GetImage() < 0) {
        m_bImage = FALSE;
        m_bText = TRUE;
    }
}

void CRXKMToolbarButton::ResetImageToDefault() {
    // The signed comparison leaves out command 0 as well as numbers with the top bit set, such as
    // −1. User images have no default to return to, so they go straight to the text fallback.
    if (!m_bUserButton && static_cast<int>(m_nID) > 0) {
        const int image = CRXKMToolBar::GetDefaultImage(m_nID);
        if (image >= 0) {
            SetImage(image);
            return;
        }
    }
    if (m_bImage) {
        m_bImage = FALSE;
        m_bText = TRUE;
        // A text the button already has is kept; the tip fills in just where the button would
        // otherwise show nothing, and may itself be empty.
        if (m_strText.IsEmpty()) {
            m_strText = CommandTipText(m_nID);
        }
    }
}

BOOL CRXKMToolbarButton::IsEditable() const {
    return !RXKMIsSystemCommand(m_nID) && m_lstProtectedCommands.Find(m_nID) == nullptr;
}

void CRXKMToolbarButton::EnableControl(BOOL bEnable) {
    if (const HWND control = GetControlWindow()) {
        ::EnableWindow(control, bEnable);
    }
}

BOOL CRXKMToolbarButton::IsControlVisible() const {
    const HWND control = GetControlWindow();
    return control != nullptr && ::IsWindowVisible(control);
}

BOOL CRXKMToolbarButton::IsOwnerOf(HWND hwnd) const {
    const HWND control = GetControlWindow();
    // Both handles are tested because HasFocus passes on the result of GetFocus, which is null
    // when no window of this thread has the focus.
    return control != nullptr && hwnd != nullptr && (hwnd == control || ::IsChild(control, hwnd));
}

BOOL CRXKMToolbarButton::HasFocus() const {
    return IsOwnerOf(::GetFocus());
}

void CRXKMToolbarButton::OnChangeParentWnd(CWnd* pWndParent) {
    auto* toolbar = dynamic_cast<CRXKMToolBar*>(pWndParent);
    // Any parent that is not a toolbar, null included, clears the flag, and IsOnRegularToolbar
    // then reports FALSE to Draw.
    m_bExtraSize = toolbar != nullptr && toolbar->AllowsExtraButtonSize();
}

BOOL CRXKMToolbarButton::FillMenuItemText(CRXKMToolbarMenuButton& item) {
    if (item.m_strText.IsEmpty() && item.m_nID != 0) {
        item.m_strText = CommandTipText(item.m_nID);
    }
    return TRUE;
}

SIZE CRXKMToolbarButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
    CSize size = sizeDefault;
    if ((m_nStyle & TBBS_SEPARATOR) != 0) {
        if (bHorz) {
            // For a separator m_iImage holds a width, not an image index; 0 or less means the
            // standard 8 pixels. On a vertical bar the stored width is not used.
            size.cx = m_iImage > 0 ? m_iImage : 8;
        } else {
            size.cy = 8;
        }
        return size;
    }
    if (!m_bImage || GetImage() < 0) {
        const CSize extra =
            m_bExtraSize ? CRXKMVisualManager::GetInstance()->GetButtonExtraBorder() : CSize(0, 0);
        // Without a picture the length along the bar starts from the border alone and the text
        // adds to it, while the size across the bar stays the default. With no extra border, a 23
        // × 22 default and text 40 wide give 0 + 49 = 49 by 22.
        size = CSize(bHorz ? extra.cx : sizeDefault.cx, bHorz ? sizeDefault.cy : extra.cy);
    }
    m_sizeText = CSize(0, 0);
    if (m_strText.IsEmpty()) {
        return size;
    }
    if (m_bTextBelow && bHorz) {
        CRect rectText(0, 0, sizeDefault.cx * 3, sizeDefault.cy);
        UINT format = DT_CENTER | DT_CALCRECT;
        if (m_bWrapText) {
            format |= DT_WORDBREAK;
        }
        // DT_CALCRECT measures without drawing. The text may take three default widths before it
        // wraps, and the measured size is kept for Draw, which must use the same font.
        pDC->DrawText(m_strText, rectText, format);
        m_sizeText = CSize(rectText.Width() + 6, rectText.Height());
        size.cx = std::max<LONG>(m_sizeText.cx, size.cx) + 12;
        size.cy += m_sizeText.cy + 1;
    } else if (m_bText) {
        const int width = pDC->GetTextExtent(StripMnemonic(m_strText)).cx + 9;
        (bHorz ? size.cx : size.cy) += width;
    }
    return size;
}

void CRXKMToolbarButton::FillInterior(CDC* pDC, const CRect& rect, BOOL bHighlight) {
    if (m_bDisableFill) {
        return;
    }
    CRXKMVisualManager::RXKMBUTTON_STATE state = CRXKMVisualManager::ButtonsIsRegular;
    if (!CRXKMToolBar::IsCustomizeMode()) {
        // Pressed or checked wins over highlighted. In customise mode the fill stays regular,
        // whatever the state.
        if ((m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0) {
            state = CRXKMVisualManager::ButtonsIsPressed;
        } else if (bHighlight) {
            state = CRXKMVisualManager::ButtonsIsHighlighted;
        }
    }
    CRXKMVisualManager::GetInstance()->OnFillButtonInterior(pDC, this, rect, state);
}

void CRXKMToolbarButton::Draw(CDC* pDC, const CRect& rect, CRXKMToolBarImages* pImages, BOOL bHorz,
                              BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                              BOOL bGrayDisabledButtons) {
    m_bHorz = bHorz;
    CRXKMVisualManager* look = CRXKMVisualManager::GetInstance();
    FillInterior(pDC, rect, bHighlight);

    const CSize sizeImage = pImages != nullptr ? pImages->GetImageSize() : CSize(0, 0);
    CRect rectInternal = rect;
    if (IsOnRegularToolbar()) {
        const CSize extra = look->GetButtonExtraBorder();
        rectInternal.DeflateRect(extra.cx / 2, extra.cy / 2);
    }

    const BOOL textBelow = m_bTextBelow && bHorz;
    const BOOL drawText = (m_bText || textBelow) && !m_strText.IsEmpty();
    const CString visibleText = drawText ? StripMnemonic(m_strText) : CString();
    int textPart = 0;
    if (m_bText && !m_strText.IsEmpty() && !textBelow) {
        // The text's share of the length lets image and text be centred as one block. In a button
        // 72 wide with no extra border, text 40 and image 16, the share is 46 and the image starts
        // at (72 − 46 − 16) / 2 = 5; the text follows at 16 + 9 = 25 and ends at 65.
        textPart = pDC->GetTextExtent(visibleText).cx + 6;
    }

    const BOOL checkedOrPressed = (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0;
    const BOOL disabled = (m_nStyle & TBBS_DISABLED) != 0;
    const BOOL shifted = checkedOrPressed && !bCustomizeMode && !look->IsShadowHighlightedImage();
    const int shift = shifted ? 1 : 0;

    CPoint ptImage;
    if (textBelow) {
        ptImage = CPoint(rectInternal.left + (rectInternal.Width() - sizeImage.cx) / 2,
                         rectInternal.top + 3);
    } else if (bHorz) {
        ptImage = CPoint(rectInternal.left + (rectInternal.Width() - textPart - sizeImage.cx) / 2,
                         rectInternal.top + (rectInternal.Height() - sizeImage.cy) / 2);
    } else {
        ptImage = CPoint(rectInternal.left + (rectInternal.Width() - sizeImage.cx) / 2,
                         rectInternal.top + (rectInternal.Height() - textPart - sizeImage.cy) / 2);
    }
    ptImage.Offset(shift, shift);

    if (m_bImage && pImages != nullptr && GetImage() >= 0) {
        const BOOL shadow = bHighlight && !bCustomizeMode && !IsDroppedDown() &&
                            look->IsShadowHighlightedImage() && !checkedOrPressed && !disabled;
        const BOOL faded = !bHighlight && look->IsFadeInactiveImage();
        // A disabled button is still drawn normally while pressed or in customise mode, where it
        // has to stay recognisable.
        const BOOL normal = (m_nStyle & TBBS_PRESSED) != 0 || !disabled || bCustomizeMode;
        if (shadow) {
            // The shadow takes the image's own place and the image is then drawn one pixel up and
            // left over it, so the button seems to rise.
            pImages->Draw(pDC, ptImage.x, ptImage.y, GetImage(), FALSE, TRUE);
            ptImage.Offset(-1, -1);
        }
        pImages->Draw(pDC, ptImage.x, ptImage.y, GetImage(), !normal && bGrayDisabledButtons, FALSE,
                      faded);
    }

    if (drawText) {
        CRXKMVisualManager::RXKMBUTTON_STATE state = CRXKMVisualManager::ButtonsIsRegular;
        // Here highlighted wins over pressed, the reverse of the order in FillInterior.
        if (bHighlight) {
            state = CRXKMVisualManager::ButtonsIsHighlighted;
        } else if (checkedOrPressed) {
            state = CRXKMVisualManager::ButtonsIsPressed;
        }
        pDC->SetTextColor(look->GetButtonTextColor(this, state));
        pDC->SetBkMode(TRANSPARENT);
        const int fontHeight = RXKMGetGlobalData().textHeight;
        if (textBelow) {
            const int centre = (rectInternal.left + rectInternal.right) / 2;
            // The width comes from the last OnCalculateSize call. The top follows ptImage.y, so
            // the text moves down or up with a shifted or raised image.
            CRect rectText(centre - m_sizeText.cx / 2, ptImage.y + sizeImage.cy + 3,
                           centre + m_sizeText.cx / 2, rect.bottom);
            if (IsOnRegularToolbar()) {
                rectText.OffsetRect(0, look->GetButtonExtraBorder().cy / 2);
            }
            UINT format = DT_CENTER;
            if (m_bWrapText) {
                format |= DT_WORDBREAK;
            }
            pDC->DrawText(m_strText, rectText, format);
        } else if (bHorz) {
            const int left =
                rectInternal.left + (m_bImage && GetImage() >= 0 ? sizeImage.cx + 9 : 6);
            const int top = rectInternal.top + (rectInternal.Height() - fontHeight - 1) / 2;
            CRect rectText(left + shift, top + shift, rectInternal.right, rectInternal.bottom);
            // The raw text is passed so that DrawText underlines the mnemonic; the stripped copy
            // served just for measuring, where ampersands would have added width.
            pDC->DrawText(m_strText, rectText, DT_SINGLELINE | DT_LEFT | DT_NOCLIP);
        } else {
            const int top = rectInternal.top + (m_bImage && GetImage() >= 0 ? sizeImage.cy + 9 : 6);
            const int offset = (rectInternal.Width() - fontHeight + 1) / 2;
            CRect rectText(rectInternal.right - offset - shift, top + shift, rectInternal.right,
                           rectInternal.bottom);
            // The ampersands are already resolved in this copy, so DT_NOPREFIX keeps a remaining
            // real one from being taken as a mnemonic.
            pDC->DrawText(visibleText, rectText, DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
        }
    }

    if (!bCustomizeMode && HasBorder() && bDrawBorder) {
        if ((m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) != 0) {
            look->OnDrawButtonBorder(pDC, this, rect, CRXKMVisualManager::ButtonsIsPressed);
        } else if (bHighlight &&
                   (m_nStyle & (TBBS_CHECKED | TBBS_DISABLED | TBBS_INDETERMINATE)) == 0) {
            look->OnDrawButtonBorder(pDC, this, rect, CRXKMVisualManager::ButtonsIsHighlighted);
        }
    }
}

int CRXKMToolbarButton::DrawInCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) {
    CRXKMToolBarImages* images =
        m_bUserButton ? CRXKMToolBar::m_pUserImages : CRXKMToolBar::GetImages();
    // The width comes from the standard strip even for a user image, so the icon column is equally
    // wide in all rows.
    const int iconWidth = CRXKMToolBar::GetImages()->GetImageSize().cx + 6;
    CRect rectFill = rect;
    const BOOL hasImage = GetImage() >= 0 && images != nullptr;
    if (bSelected && hasImage) {
        rectFill.left += iconWidth;
    }
    const COLORREF text =
        CRXKMVisualManager::GetInstance()->OnFillCommandsListBackground(pDC, rectFill, bSelected);
    if (hasImage) {
        CRXKMDrawState ds;
        // The drawing contexts are shared by all strips, so the pass is closed again before the
        // text is drawn. If it cannot be opened, the row shows its text without the picture.
        if (images->BeginDraw(ds, 0, 0, CRXKMVisualManager::GetInstance()->IsFadeInactiveImage())) {
            const BOOL showText = m_bText;
            // With the flag off, Draw centres the picture in the icon cell without leaving room
            // for text beside it; the button's own setting is put back afterwards.
            m_bText = FALSE;
            Draw(pDC, CRect(rect.left, rect.top, rect.left + iconWidth, rect.bottom), images, TRUE,
                 TRUE, bSelected, TRUE, TRUE);
            m_bText = showText;
            images->EndDraw(ds);
        }
    }
    if (m_strText.IsEmpty()) {
        return iconWidth;
    }
    const int start = rect.left + 10 + (images != nullptr ? images->GetImageSize().cx : 0);
    CRect rectText(start, rect.top, rect.right, rect.bottom);
    pDC->SetTextColor(text);
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(m_strText, rectText, DT_SINGLELINE | DT_VCENTER);
    const int extent = pDC->GetTextExtent(StripMnemonic(m_strText)).cx;
    // The text counts no further than the row reaches: with 100 pixels left, a text of 140 counts
    // as 100.
    return iconWidth + std::min(extent, static_cast<int>(rect.right - start));
}

UINT CRXKMToolbarButton::GetClipboardFormat() {
    static const UINT format = [] {
        CString name;
        name.Format(L"RXKToolbarButton%lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(
                                                AfxGetInstanceHandle())));
        // Windows gives the same number for the same name, so a program whose instance handle has
        // the same value gets the same format.
        return RegisterClipboardFormatW(name);
    }();
    return format;
}

CRXKMToolbarButton* CRXKMToolbarButton::CreateFromOleData(COleDataObject* pDataObject) {
    std::unique_ptr<CFile> file(
        pDataObject->GetFileData(static_cast<CLIPFORMAT>(GetClipboardFormat())));
    if (!file) {
        return nullptr;
    }
    // Declared outside the try block so the handler can free a button that was read before Close
    // failed; if the reading itself failed it is still null, and deleting null does nothing. On
    // success the caller owns the button.
    CObject* object = nullptr;
    try {
        CArchive ar(file.get(), CArchive::load);
        // Only kinds of button: any other class is an archive error and refuses the data.
        object = ar.ReadObject(RUNTIME_CLASS(CRXKMToolbarButton));
        ar.Close();
    } catch (const CException&) {
        delete object;
        return nullptr;
    }
    return static_cast<CRXKMToolbarButton*>(object);
}

BOOL CRXKMToolbarButton::PrepareDrag(COleDataSource& srcItem) {
    if (!CanBeStored()) {
        // TRUE here means the drag may go on, though no button data was added to the source.
        return TRUE;
    }
    try {
        CSharedFile file;
        {
            CArchive ar(&file, CArchive::store, 4096);
            // WriteObject stores the class along with the fields, which lets CreateFromOleData
            // build the same derived kind again.
            ar.WriteObject(this);
            ar.Close();
        }
        // The archive is closed and gone by now, so its buffer has reached the file. Detach gives
        // up the memory block, which the shared file would otherwise free at the end of this
        // scope.
        srcItem.CacheGlobalData(static_cast<CLIPFORMAT>(GetClipboardFormat()), file.Detach());
    } catch (const CException&) {
        return FALSE;
    }
    return TRUE;
}
