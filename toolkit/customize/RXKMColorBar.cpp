/*
 * A grid of colour cells that serves as a popup page, a toolbar or a dialog control. Its state is
 * a set of colour lists and label strings: RebuildButtons turns them into a flat list of buttons,
 * and RepositionButtons walks that list to place them. CalcSize predicts the room this takes from
 * the same box, margin and text row measures, so a change to the placement needs a matching change
 * there. A chosen cell goes through HandlesClickItself, which settles the colour, to
 * OnChooseColor, which either hands it to the colour menu button behind the popup or selects it
 * here and sends the bar's command to the owner.
 */
#include "toolkit/customize/RXKMColorBar.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/AfxTypes.h"
#include "platform/afx/ColorDialog.h"
#include "platform/afx/Dc.h"
#include "platform/afx/FrameWnd.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/commdlg/CommDlgTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"
#include "toolkit/bars/RXKMGlobalData.h"
#include "toolkit/bars/RXKMPopupMenu.h"
#include "toolkit/customize/ColorButton.h"
#include "toolkit/customize/RXKMColorCCmdUI.h"
#include "toolkit/customize/RXKMColorDialog.h"
#include "toolkit/customize/RXKMColorMenuButton.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CRXKMColorBar, CRXKMPopupMenuBar, 1)

BEGIN_MESSAGE_MAP(CRXKMColorBar, CRXKMPopupMenuBar)
ON_WM_CREATE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// RGB() leaves the top byte zero, so no real colour equals this value. As a selection it means the
// automatic colour.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
// A logical palette holds at most this many of the colours.
constexpr size_t kMaxPaletteColors = 100;
// Used both for the number of entries read from the stock palette and for CreateControl's column
// estimate when no palette is given; the two must agree.
constexpr int kDefaultPaletteSize = 20;

// Rows needed for a cells at b per row: 20 cells at 8 per row give 27 / 8 = 3. A b of 0 or less
// gives 0 instead of dividing by zero.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}

// Reads the colours of a palette, or the first 20 of the stock default palette when none is given.
// The given palette stays the caller's.
std::vector<COLORREF> ColorsOfPalette(HPALETTE hPalette) {
    HPALETTE palette =
        hPalette != nullptr ? hPalette : static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE));
    std::vector<COLORREF> colors;
    if (palette == nullptr) {
        return colors;
    }
    // With a null buffer the call copies nothing and returns the number of entries.
    const UINT count = ::GetPaletteEntries(palette, 0, 0, nullptr);
    std::vector<PALETTEENTRY> entries(hPalette != nullptr ? count : kDefaultPaletteSize);
    const UINT read =
        ::GetPaletteEntries(palette, 0, static_cast<UINT>(entries.size()), entries.data());
    // The second bound matters for an empty vector: its data pointer may be null, and then the
    // call returns the palette's entry count instead of a number copied.
    for (UINT i = 0; i < read && i < entries.size(); ++i) {
        colors.push_back(RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue));
    }
    return colors;
}

} // namespace

// The colour last chosen for a command, shared by all bars and created on first use. A stored
// value can be kNoColor, for automatic.
std::map<UINT, COLORREF>& CRXKMColorBar::GetCommandColors() {
    static std::map<UINT, COLORREF> colors;
    return colors;
}

CRXKMColorBar::CRXKMColorBar() {
    m_bLocked = TRUE;
}

// Makes the toolbar form of another bar under its own command. The palette handle is not taken
// over, because each bar deletes its own, and the buttons are not copied: OnCreate builds them
// from the copied lists.
CRXKMColorBar::CRXKMColorBar(const CRXKMColorBar& src, UINT uiCommandID)
    : m_nNumColumns(src.m_nNumColumns), m_nNumRowsHorz(src.m_nNumRowsHorz),
      m_nNumColumnsVert(src.m_nNumColumnsVert), m_colors(src.m_colors),
      m_ColorSelected(src.m_ColorSelected), m_ColorAutomatic(src.m_ColorAutomatic),
      m_strAutoColor(src.m_strAutoColor), m_strOtherColor(src.m_strOtherColor),
      m_strDocColors(src.m_strDocColors), m_lstDocColors(src.m_lstDocColors),
      m_nCommandID(uiCommandID), m_bIsTearOff(TRUE) {
    m_bLocked = TRUE;
    m_bStdColorDlg = src.m_bStdColorDlg;
}

// Makes the popup form. A null label becomes an empty string, and RebuildButtons leaves out the
// button of an empty label. m_bInPopup lets the documents' colours show although the bar does not
// float.
CRXKMColorBar::CRXKMColorBar(const std::vector<COLORREF>& colors, COLORREF color,
                             LPCWSTR lpszAutoColor, LPCWSTR lpszOtherColor, LPCWSTR lpszDocColors,
                             const std::vector<COLORREF>& lstDocColors, int nColumns,
                             int nRowsDockHorz, int nColDockVert, COLORREF colorAutomatic,
                             UINT uiCommandID)
    : m_nNumColumns(nColumns), m_nNumRowsHorz(nRowsDockHorz), m_nNumColumnsVert(nColDockVert),
      m_colors(colors), m_ColorSelected(color), m_ColorAutomatic(colorAutomatic),
      m_strAutoColor(lpszAutoColor != nullptr ? lpszAutoColor : L""),
      m_strOtherColor(lpszOtherColor != nullptr ? lpszOtherColor : L""),
      m_strDocColors(lpszDocColors != nullptr ? lpszDocColors : L""), m_lstDocColors(lstDocColors),
      m_nCommandID(uiCommandID), m_bIsTearOff(FALSE), m_bInPopup(TRUE) {
    m_bLocked = TRUE;
}

CRXKMColorBar::~CRXKMColorBar() {
    if (m_hPalette != nullptr) {
        ::DeleteObject(m_hPalette);
    }
}

// ---------------------------------------------------------------------------------------------
// Creation

BOOL CRXKMColorBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return Create(pParentWnd, dwStyle, nID, nullptr, m_nNumColumns, m_nNumRowsHorz,
                  m_nNumColumnsVert);
}

BOOL CRXKMColorBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, HPALETTE hPalette,
                           int nColumns, int nRowsDockHorz, int nColDockVert) {
    // Colours set beforehand win: the palette and the three layout counts passed in are then
    // ignored. The list must be filled before the base class creates the window, since OnCreate
    // builds the buttons from it.
    if (m_colors.empty()) {
        m_nNumColumns = nColumns;
        m_nNumRowsHorz = nRowsDockHorz;
        m_nNumColumnsVert = nColDockVert;
        m_colors = ColorsOfPalette(hPalette);
    }
    return CRXKMPopupMenuBar::Create(pParentWnd, dwStyle, nID);
}

int CRXKMColorBar::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    // In toolbar form the bar keeps its border and gripper, which the popup form gives up.
    const int created = m_bIsTearOff ? CRXKMToolBar::OnCreate(lpCreateStruct)
                                     : CRXKMPopupMenuBar::OnCreate(lpCreateStruct);
    if (created == -1) {
        return -1;
    }
    // A cell is one pixel larger than a menu image and a text row is half as high again: an image
    // height of 16 gives a box of 17 and a text row of 17 * 3 / 2 = 25.
    const CSize image = GetMenuImageSize();
    m_nBoxWidth = image.cx + 1;
    m_nBoxHeight = image.cy + 1;
    m_nTextRowHeight = (image.cy + 1) * 3 / 2;
    RebuildButtons();
    return 0;
}

BOOL CRXKMColorBar::CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, int nColumns,
                                  HPALETTE hPalette) {
    // Without a column count one is estimated from the area, taking cells as square with a side of
    // width / columns.
    if (nColumns <= 0) {
        const int count = hPalette != nullptr
                              ? static_cast<int>(::GetPaletteEntries(hPalette, 0, 0, nullptr))
                              : kDefaultPaletteSize;
        const int width = rect.Width() - 2 * m_nHorzMargin;
        const int height = rect.Height() - 2 * m_nVertMargin;
        // Stays -1 if even one column would not exceed the height; GetGridSize answers a count
        // below 1 with a nearly square grid.
        nColumns = -1;
        // Fewer columns mean larger cells, so the first count that is too high for the area is one
        // too few. With 20 colours in 200 by 42, 10 columns need 20 * 2 = 40 and 9 need 22 * 2 =
        // 44, so the result is 10.
        for (int columns = count; columns > 0; --columns) {
            if (width / columns * (count / columns) > height) {
                nColumns = columns + 1;
                break;
            }
        }
    }
    // The zeros for docked rows and columns make GetGridSize fall through to the plain column
    // count.
    if (!Create(pParentWnd, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, nID, hPalette, nColumns, 0,
                0)) {
        return FALSE;
    }
    SetBarStyle(GetBarStyle() & ~(CBRS_GRIPPER | CBRS_BORDER_ANY));
    MoveWindow(rect);

    // Fitted to the area the layout fills: a control in toolbar form keeps its inner borders,
    // and cells fitted to the whole client made a row one pixel too narrow for its last cell.
    const CRect client = GetLayoutRect();
    // One pixel at a time toward the client size. It stops where the computed size stops
    // changing too: a bar without colours would otherwise grow for ever.
    const auto fit = [this](int& cell, int target, auto computed) {
        // cell refers to m_nBoxHeight or m_nBoxWidth itself, so CalcSize sees every step. With
        // four rows and 4 pixels of margins, a box of 17 gives 72; toward 80 it grows to 19 and
        // ends exactly there.
        int size = computed();
        const bool growing = size < target;
        while (size != target) {
            const int previous = size;
            cell += growing ? 1 : -1;
            // The text rows are part of the computed height, so they must follow the cell before
            // the size is computed again.
            m_nTextRowHeight = cell * 3 / 2;
            size = computed();
            // Growing has passed the target, so the last step is taken back: in the example above
            // a target of 82 is passed at 20, with 84, and the box returns to 19.
            if (growing && size > target) {
                --cell;
                break;
            }
            if ((!growing && size < target) || size == previous || cell <= 1) {
                break;
            }
        }
        // The step back leaves the text row derived from the larger cell, hence this second
        // derivation.
        m_nTextRowHeight = cell * 3 / 2;
    };
    fit(m_nBoxHeight, client.Height(), [this] { return static_cast<int>(CalcSize(TRUE).cy); });
    fit(m_nBoxWidth, client.Width(), [this] { return static_cast<int>(CalcSize(TRUE).cx); });
    // The cells become square with the smaller side, less one pixel but at least 1: a fit of 24
    // wide and 19 high gives 18. The text row, last derived from the width, has to be set again
    // too.
    const int cell = std::max(1, std::min(m_nBoxWidth, m_nBoxHeight) - 1);
    m_nBoxWidth = cell;
    m_nBoxHeight = cell;
    m_nTextRowHeight = cell * 3 / 2;
    const CSize computed = CalcSize(TRUE);
    // Half of the space left over goes before the grid to centre it, and RepositionButtons adds it
    // to the margins. A grid larger than the area gets no offset, not a negative one.
    m_nHorzOffset = std::max(0, (client.Width() - static_cast<int>(computed.cx)) / 2);
    m_nVertOffset = std::max(0, (client.Height() - static_cast<int>(computed.cy)) / 2);
    RepositionButtons();
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // With the parent as owner and the control's ID as command, OnChooseColor reports a choice to
    // the parent as WM_COMMAND with that ID.
    SetOwner(pParentWnd);
    m_nCommandID = nID;
    return TRUE;
}

void CRXKMColorBar::OnDestroy() {
    if (m_hPalette != nullptr) {
        ::DeleteObject(m_hPalette);
        // Without the reset the destructor would delete the same handle again.
        m_hPalette = nullptr;
    }
    CRXKMPopupMenuBar::OnDestroy();
}

// ---------------------------------------------------------------------------------------------
// Buttons and layout

void CRXKMColorBar::RebuildButtons() {
    // The order of insertion carries meaning: automatic, palette colours, documents' colours, then
    // the other button and the current-colour cell. RepositionButtons decides whether to show that
    // last cell from the cells it has passed before it.
    RemoveAllButtons();
    // Records whether the automatic cell or a palette cell already shows the selection; the cells
    // after them are checked only if none does.
    BOOL checked = FALSE;
    if (!m_strAutoColor.IsEmpty()) {
        checked = m_ColorSelected == kNoColor;
        InsertButton(new CColorButton(m_ColorAutomatic, TRUE, FALSE, m_strAutoColor, checked));
    }
    for (const COLORREF color : m_colors) {
        const BOOL same = color == m_ColorSelected;
        checked = checked || same;
        InsertButton(new CColorButton(color, FALSE, FALSE, nullptr, same));
    }
    // The label and the colours appear together or not at all, and GetExtraHeight tests the same
    // pair.
    if (!m_strDocColors.IsEmpty() && !m_lstDocColors.empty()) {
        InsertSeparator();
        InsertButton(new CColorButton(m_strDocColors, TRUE));
        for (const COLORREF color : m_lstDocColors) {
            InsertButton(new CColorButton(color, FALSE, FALSE, nullptr,
                                          color == m_ColorSelected && !checked, TRUE));
        }
    }
    if (!m_strOtherColor.IsEmpty()) {
        InsertSeparator();
        InsertButton(new CColorButton(kNoColor, FALSE, TRUE, m_strOtherColor));
        // Shows the selection when the grid does not contain it, for example after a choice in the
        // colour dialog.
        InsertButton(
            new CColorButton(m_ColorSelected, FALSE, FALSE, nullptr, !checked, FALSE, TRUE));
    }
}

// Returns columns in cx and rows in cy for the palette colours alone. A docked horizontal bar
// fixes its rows, so 40 colours in 2 rows give 20 columns; a count of 0 falls through to the next
// case.
CSize CRXKMColorBar::GetGridSize(BOOL bHorz) const {
    const int count = static_cast<int>(m_colors.size());
    const BOOL docked = m_bIsTearOff && !IsFloating();
    if (docked && bHorz && m_nNumRowsHorz > 0) {
        return CSize(CeilDiv(count, m_nNumRowsHorz), m_nNumRowsHorz);
    }
    if (docked && m_nNumColumnsVert > 0) {
        return CSize(m_nNumColumnsVert, CeilDiv(count, m_nNumColumnsVert));
    }
    // The root is cut to an integer and raised by one, so the count is at least 1 even without
    // colours: 40 colours give 6 + 1 = 7 columns and 6 rows.
    const int columns = m_nNumColumns < 1
                            ? static_cast<int>(std::sqrt(static_cast<double>(count))) + 1
                            : m_nNumColumns;
    return CSize(columns, CeilDiv(count, columns));
}

// The height of everything but the palette grid. It has to follow what RepositionButtons places,
// or the last rows would fall outside the bar.
int CRXKMColorBar::GetExtraHeight(int nColumns) const {
    int height = 0;
    if (!m_strAutoColor.IsEmpty()) {
        height += m_nTextRowHeight;
    } else if (!m_strOtherColor.IsEmpty()) {
        height += m_nVertMargin;
    }
    if (!m_strOtherColor.IsEmpty()) {
        height += m_nTextRowHeight;
    }
    // Counted under the condition that RepositionButtons uses to show documents' colours. With 8
    // columns, 12 such colours take 2 rows of boxes besides their label row, and the 4 is the
    // height of the separator.
    if (!m_strDocColors.IsEmpty() && !m_lstDocColors.empty() && (m_bInPopup || IsFloating())) {
        height += m_nVertMargin +
                  CeilDiv(static_cast<int>(m_lstDocColors.size()), nColumns) * m_nBoxHeight +
                  m_nTextRowHeight + 4;
    }
    return height;
}

// The size includes the margins but not the borders or gripper, which CalcDynamicLayout adds.
CSize CRXKMColorBar::CalcSize(BOOL bVertDock) {
    const CSize grid = GetGridSize(!bVertDock);
    return CSize(grid.cx * m_nBoxWidth + 2 * m_nHorzMargin,
                 GetExtraHeight(grid.cx) + m_nBoxHeight * grid.cy + 2 * m_nVertMargin);
}

CSize CRXKMColorBar::CalcDynamicLayout(int /*nLength*/, DWORD dwMode) {
    // The grid decides the size; borders and gripper come around it.
    const BOOL horz = (dwMode & LM_HORZ) != 0;
    // Starting from an empty rectangle, the inset turns its width and height negative, so
    // subtracting them enlarges the size: borders of 3 on both sides give a width of -6 and add 6.
    // The requested length is ignored.
    CRect insets(0, 0, 0, 0);
    CalcInsideRect(insets, horz);
    CSize size = CalcSize(!horz);
    size.cx -= insets.Width();
    size.cy -= insets.Height();
    return size;
}

CRect CRXKMColorBar::GetLayoutRect() const {
    CRect area;
    GetClientRect(area);
    // The toolbar form keeps borders and gripper inside its client area, so they are taken off;
    // the popup form uses the whole area.
    if (m_bIsTearOff) {
        CalcInsideRect(area, IsHorizontal());
    }
    return area;
}

void CRXKMColorBar::RepositionButtons() {
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    // The list is laid out with a running position (x, y). A button that is not to be shown still
    // gets a rectangle, an empty one, and SelectColor reads that as hidden.
    CRect area = GetLayoutRect();
    area.DeflateRect(m_nHorzMargin + m_nHorzOffset, m_nVertMargin + m_nVertOffset);
    const int left = area.left;
    const int right = area.right;
    // Starts false only when the automatic button shows the selection, and is cleared below once a
    // placed cell has the selected colour. This works because the other button and the
    // current-colour cell come last in the list.
    BOOL showCurrent = m_strAutoColor.IsEmpty() || m_ColorSelected != kNoColor;
    const BOOL showDocuments = m_bInPopup || IsFloating();
    int x = left;
    int y = area.top;
    // When the documents' block is skipped, its separator and the one of the other button meet;
    // this flag keeps the second from being drawn.
    bool lastPlacedIsSeparator = false;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* button = static_cast<CRXKMToolbarButton*>(m_Buttons.GetNext(pos));
        CRect rect(0, 0, 0, 0);
        auto* cell = dynamic_cast<CColorButton*>(button);
        if (cell == nullptr) {
            // A separator: a line across, unless nothing was placed since the last one.
            if (!lastPlacedIsSeparator) {
                // y moves on only when a further cell does not fit, so even a completely filled
                // row is still open here and has to be closed.
                if (x > left) {
                    y += m_nBoxHeight + m_nVertMargin;
                    x = left;
                }
                rect = CRect(x, y, right, y + 2);
                y += 4;
                x = left;
            }
        } else if (cell->m_bIsDocument && !showDocuments) {
            // Documents' colours mean nothing to a docked bar or a dialog control.
        } else if (cell->IsTextButton()) {
            if (x > left) {
                y += m_nBoxHeight;
                x = left;
            }
            const int height = m_nTextRowHeight - m_nVertMargin / 2;
            // Leaves one box free at the right end for the current-colour cell. y is moved so that
            // this cell is centred beside the text: a height of 23 and a box of 17 move it down by
            // 3.
            if (cell->m_bIsOther && showCurrent) {
                rect = CRect(left, y, right - m_nBoxWidth, y + height);
                y += (height - m_nBoxHeight) / 2;
                x = right - m_nBoxWidth;
            } else {
                rect = CRect(left, y, right, y + height);
                y += height;
                x = left;
            }
            if (cell->m_bIsOther) {
                rect.DeflateRect(m_nHorzMargin / 2, m_nVertMargin / 2);
            }
        } else {
            if (x + m_nBoxWidth > right) {
                y += m_nBoxHeight;
                x = left;
            }
            if (!cell->m_bIsCurrentCell || showCurrent) {
                rect = CRect(x, y, x + m_nBoxWidth, y + m_nBoxHeight);
            }
            // x advances for a hidden cell too, but only the current-colour cell can be hidden
            // here, and it is last in the list.
            x += m_nBoxWidth;
            if (!cell->m_bIsCurrentCell && cell->m_Color == m_ColorSelected) {
                showCurrent = FALSE;
            }
        }
        // Skipped buttons do not count as placed, so two separators with only hidden cells between
        // them are still seen as neighbours.
        if (!rect.IsRectEmpty()) {
            lastPlacedIsSeparator = cell == nullptr;
        }
        if (button->GetRect() != rect) {
            button->SetRect(rect);
        }
    }
    UpdateTooltips();
}

// ---------------------------------------------------------------------------------------------
// Choosing

void CRXKMColorBar::SelectColor(COLORREF color) {
    if (color == m_ColorSelected) {
        return;
    }
    // Without a window it is enough to store the colour: OnCreate builds the buttons with the
    // right one checked.
    m_ColorSelected = color;
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    m_iHighlighted = -1;
    BOOL matched = FALSE;
    CColorButton* current = nullptr;
    int index = 0;
    // index counts the skipped buttons as well, because m_iHighlighted is a position in the whole
    // list and ProcessKey passes it to GetButton.
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++index) {
        auto* cell = dynamic_cast<CColorButton*>(static_cast<CObject*>(m_Buttons.GetNext(pos)));
        if (cell == nullptr || cell->m_bIsOther || cell->m_bIsLabel) {
            continue;
        }
        cell->m_bChecked = FALSE;
        if (cell->m_bIsCurrentCell) {
            current = cell;
            continue;
        }
        // The automatic cell carries the real colour it stands for, so a selection of kNoColor has
        // to be matched by its flag.
        const BOOL same = color == kNoColor ? cell->m_bIsAutomatic : cell->m_Color == color;
        if (same) {
            cell->m_bChecked = TRUE;
            m_iHighlighted = index;
            matched = color != kNoColor;
        }
    }
    if (current != nullptr) {
        current->m_Color = color;
        current->m_bChecked = TRUE;
        // The extra cell is wanted when no other cell shows the colour; for the automatic
        // selection that holds only if no automatic colour is set.
        const BOOL show = (m_ColorAutomatic == kNoColor || color != kNoColor) && !matched;
        // A new layout is needed only if the cell has to appear or vanish; otherwise repainting is
        // enough.
        if (show != !current->GetRect().IsRectEmpty()) {
            RepositionButtons();
        }
    }
    Invalidate();
    UpdateWindow();
}

// Null for a bar that is not in a popup or whose popup was opened by another kind of button. The
// callers then handle the choice in the bar itself.
CRXKMColorMenuButton* CRXKMColorBar::GetParentColorButton() const {
    CRXKMPopupMenu* popup = GetPopupMenu();
    return popup != nullptr ? dynamic_cast<CRXKMColorMenuButton*>(popup->GetParentButton())
                            : nullptr;
}

// The parent colour button's own dialog comes first, then the system or the toolkit one as
// m_bStdColorDlg says. When one of the latter two is cancelled, colorRes keeps its value.
BOOL CRXKMColorBar::OpenColorDialog(COLORREF colorDefault, COLORREF& colorRes) {
    if (CRXKMColorMenuButton* button = GetParentColorButton()) {
        return button->OpenColorDialog(colorDefault, colorRes);
    }
    if (m_bStdColorDlg) {
        CColorDialog dialog(colorDefault, CC_FULLOPEN | CC_ANYCOLOR);
        if (dialog.DoModal() != IDOK) {
            return FALSE;
        }
        colorRes = dialog.GetColor();
        return TRUE;
    }
    CRXKMColorDialog dialog(colorDefault, 0, GetParent(), m_hPalette);
    if (dialog.DoModal() != IDOK) {
        return FALSE;
    }
    colorRes = dialog.GetColor();
    return TRUE;
}

BOOL CRXKMColorBar::HandlesClickItself(CRXKMToolbarButton* pButton) {
    auto* cell = dynamic_cast<CColorButton*>(pButton);
    // TRUE is returned on every path, so clicks on separators, labels and disabled cells also end
    // here without effect.
    if (cell == nullptr || (cell->m_nStyle & TBBS_DISABLED) != 0 || cell->m_bIsLabel) {
        return TRUE;
    }
    COLORREF color = cell->m_bIsAutomatic ? kNoColor : cell->m_Color;
    if (cell->m_bIsOther) {
        // The dialog runs its own message loop, in which the bar can be destroyed. The handle is
        // kept in a local so that the check afterwards touches no member.
        const HWND hwnd = m_hWnd;
        SetChainFlag(TRUE);
        CRXKMPopupMenu* popup = GetPopupMenu();
        if (popup != nullptr) {
            popup->ShowWindow(SW_HIDE);
        }
        COLORREF chosen = 0;
        // With automatic selected the dialog starts from the colour automatic stands for, since
        // kNoColor is no colour to show.
        const BOOL confirmed = OpenColorDialog(
            m_ColorSelected == kNoColor ? m_ColorAutomatic : m_ColorSelected, chosen);
        if (!::IsWindow(hwnd)) {
            return TRUE;
        }
        SetChainFlag(FALSE);
        // On cancel the selection and the stored command colour stay as they were, and
        // OnChooseColor is not called.
        if (!confirmed) {
            if (GetParentColorButton() != nullptr) {
                InvokeMenuCommand(0);
            } else if (CFrameWnd* frame = GetParentFrame()) {
                frame->SetFocus();
            }
            return TRUE;
        }
        color = chosen;
    }
    OnChooseColor(color);
    return TRUE;
}

void CRXKMColorBar::OnChooseColor(COLORREF color) {
    // In a colour button's popup the button takes the colour and its command is invoked; the bar's
    // own selection and the shared map are left alone.
    if (CRXKMColorMenuButton* button = GetParentColorButton()) {
        button->SetColor(color, TRUE);
        InvokeMenuCommand(button->m_nID);
        return;
    }
    SelectColor(color);
    // Other colour buttons with the same command take the colour as well, with FALSE where the
    // popup's own button gets TRUE.
    CObList buttons;
    GetCommandButtons(m_nCommandID, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos != nullptr;) {
        if (auto* twin = dynamic_cast<CRXKMColorMenuButton*>(buttons.GetNext(pos))) {
            twin->SetColor(color, FALSE);
        }
    }
    // Stored before the command is sent, so that its handler can already look up the new colour.
    GetCommandColors()[m_nCommandID] = color;
    const HWND hwnd = m_hWnd;
    CWnd* owner = GetOwner() != nullptr ? GetOwner() : GetParent();
    if (owner != nullptr) {
        owner->SendMessage(WM_COMMAND, m_nCommandID);
    }
    // The command's handler may have destroyed the bar; no member may be used after that.
    if (!::IsWindow(hwnd)) {
        return;
    }
    if (CFrameWnd* frame = GetTopLevelFrame()) {
        frame->SetFocus();
    }
}

BOOL CRXKMColorBar::ProcessKey(UINT nChar) {
    // Enter takes the same path as a click on the highlighted cell. The prompt is reset first
    // because the choice may destroy the bar.
    if (nChar == VK_RETURN && m_iHighlighted >= 0) {
        ShowCommandPrompt(static_cast<UINT>(-1));
        HandlesClickItself(GetButton(m_iHighlighted));
        return TRUE;
    }
    return CRXKMPopupMenuBar::ProcessKey(nChar);
}

void CRXKMColorBar::ShowCommandPrompt(UINT uiCmdId) {
    // The cells have no commands of their own: the prompt is the bar's command's.
    const UINT prompt = uiCmdId == static_cast<UINT>(-1) || m_nCommandID == static_cast<UINT>(-1)
                            ? AFX_IDS_IDLEMESSAGE
                            : m_nCommandID;
    CWnd* owner = GetOwner() != nullptr ? GetOwner() : GetParent();
    if (owner != nullptr) {
        owner->SendMessage(WM_SETMESSAGESTRING, prompt);
    }
}

// ---------------------------------------------------------------------------------------------
// Command state, painting, tool tips

void CRXKMColorBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    if (m_nCommandID != 0 && m_nCommandID != static_cast<UINT>(-1) && pTarget != nullptr) {
        // The handler gets this bar through m_pOther and sets one state for the command, which is
        // then applied to all the cells.
        CRXKMColorCCmdUI state;
        state.m_nID = m_nCommandID;
        state.m_pOther = this;
        pTarget->OnCmdMsg(m_nCommandID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        BOOL enabled = FALSE;
        if (state.m_bEnableChanged) {
            enabled = state.m_bEnabled;
        } else if (bDisableIfNoHndler) {
            // Given a handler info structure, OnCmdMsg only reports whether a command handler
            // exists and does not run it.
            AFX_CMDHANDLERINFO info{nullptr};
            enabled = pTarget->OnCmdMsg(m_nCommandID, CN_COMMAND, &state, &info);
        }
        // This runs again and again for command updates, so the cells are changed and repainted
        // only when the state differs.
        if (enabled != m_bIsEnabled) {
            m_bIsEnabled = enabled;
            for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
                if (auto* cell = dynamic_cast<CColorButton*>(
                        static_cast<CObject*>(m_Buttons.GetNext(pos)))) {
                    if (enabled) {
                        cell->m_nStyle &= ~TBBS_DISABLED;
                    } else {
                        cell->m_nStyle |= TBBS_DISABLED;
                    }
                }
            }
            Invalidate();
            UpdateWindow();
        }
    }
    CRXKMPopupMenuBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
}

// The caller owns the returned palette. Colours past the first 100 get no entry.
HPALETTE CRXKMColorBar::BuildPalette(const std::vector<COLORREF>& colors) {
    const size_t count = std::min(colors.size(), kMaxPaletteColors);
    // LOGPALETTE ends in an array declared with one entry, so the entries are written past its
    // declared end into this larger buffer.
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(count);
    for (size_t i = 0; i < count; ++i) {
        palette->palPalEntry[i] =
            PALETTEENTRY{GetRValue(colors[i]), GetGValue(colors[i]), GetBValue(colors[i]), 0};
    }
    return ::CreatePalette(palette);
}

// The palette is built on first use and kept by the bar; callers must not delete it. Above 8 bits
// per pixel none is needed, so one left from an earlier display mode is dropped and null returned.
HPALETTE CRXKMColorBar::GetPalette() {
    if (RXKMGetGlobalData().bitsPerPixel > 8) {
        if (m_hPalette != nullptr) {
            ::DeleteObject(m_hPalette);
            m_hPalette = nullptr;
        }
        return nullptr;
    }
    if (m_hPalette == nullptr) {
        m_hPalette = BuildPalette(m_colors);
    }
    return m_hPalette;
}

void CRXKMColorBar::DoPaint(CDC* pDC) {
    HPALETTE palette = GetPalette();
    // Stays null without a palette or if selecting it failed; then there is nothing to put back
    // after painting.
    HPALETTE old = nullptr;
    if (palette != nullptr) {
        old = ::SelectPalette(pDC->GetSafeHdc(), palette, FALSE);
        ::RealizePalette(pDC->GetSafeHdc());
    }
    CRXKMPopupMenuBar::DoPaint(pDC);
    if (old != nullptr) {
        ::SelectPalette(pDC->GetSafeHdc(), old, FALSE);
    }
}

INT_PTR CRXKMColorBar::OnToolHitTest(CPoint point, TTTOOLINFOW* pTI) const {
    // Disabled cells get no tip, and neither does a point that hits no button.
    const CRXKMToolbarButton* button = GetButton(HitTest(point));
    if (button == nullptr || (button->m_nStyle & TBBS_DISABLED) != 0) {
        return -1;
    }
    // The menu bar's filter (tips only for cut items) does not apply to cells.
    return CRXKMToolBar::OnToolHitTest(point, pTI);
}

BOOL CRXKMColorBar::QueryFrameTooltip(CRXKMToolbarButton* pButton, CString& strTTText) const {
    const auto* cell = dynamic_cast<const CColorButton*>(pButton);
    if (cell == nullptr) {
        return FALSE;
    }
    strTTText = cell->GetTooltipText();
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Mouse

void CRXKMColorBar::OnMouseMove(UINT nFlags, CPoint point) {
    if (IsCustomizeMode()) {
        return;
    }
    // The toolbar form calls CRXKMToolBar directly, past the menu bar class between them, so that
    // it does not act like an open menu.
    if (m_bIsTearOff) {
        CRXKMToolBar::OnMouseMove(nFlags, point);
    } else {
        CRXKMPopupMenuBar::OnMouseMove(nFlags, point);
    }
}

void CRXKMColorBar::OnLButtonDown(UINT nFlags, CPoint point) {
    // A press on a cell waits for its release; elsewhere it drags the bar or leaves the menu.
    if (IsCustomizeMode() || HitTest(point) >= 0) {
        return;
    }
    if (m_bIsTearOff) {
        CRXKMToolBar::OnLButtonDown(nFlags, point);
    } else {
        CRXKMPopupMenuBar::OnLButtonDown(nFlags, point);
    }
}

void CRXKMColorBar::OnLButtonUp(UINT nFlags, CPoint point) {
    const int index = HitTest(point);
    if (index < 0 && !m_bIsTearOff) {
        CRXKMPopupMenuBar::OnLButtonUp(nFlags, point);
        return;
    }
    // OnLButtonDown passes on no press over a cell, so the cell under the mouse is entered as the
    // pressed one only now, before the toolbar handles the release.
    m_iButtonCapture = index;
    CRXKMToolBar::OnLButtonUp(nFlags, point);
}

void CRXKMColorBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    if (IsCustomizeMode()) {
        return;
    }
    CRXKMToolBar::OnLButtonDblClk(nFlags, point);
}

// ---------------------------------------------------------------------------------------------
// State

void CRXKMColorBar::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The reading branch depends on this exact order. The selected colour and the documents'
        // colours are not stored.
        CRXKMPopupMenuBar::Serialize(ar);
        ar << m_nNumColumns << m_nNumRowsHorz << m_nNumColumnsVert
           << static_cast<UINT>(m_ColorAutomatic);
        ar.WriteCString(m_strAutoColor);
        ar.WriteCString(m_strOtherColor);
        ar.WriteCString(m_strDocColors);
        ar << static_cast<int>(m_bIsTearOff) << static_cast<int>(m_nCommandID)
           << static_cast<int>(m_bStdColorDlg) << static_cast<int>(m_colors.size());
        for (const COLORREF color : m_colors) {
            ar << static_cast<UINT>(color);
        }
        return;
    }
    // Everything is read before anything changes: damaged data leaves the bar as it was.
    const DWORD style = m_dwStyle;
    const BOOL visible = m_bRecentVisibleState;
    try {
        CRXKMPopupMenuBar::Serialize(ar);
        int columns = 0;
        int rowsHorz = 0;
        int columnsVert = 0;
        UINT automatic = 0;
        ar >> columns >> rowsHorz >> columnsVert >> automatic;
        const CString autoLabel = ar.ReadCString();
        const CString otherLabel = ar.ReadCString();
        const CString docLabel = ar.ReadCString();
        int tearOff = 0;
        int command = 0;
        int stdDialog = 0;
        int count = 0;
        ar >> tearOff >> command >> stdDialog >> count;
        // Checked before the vector is allocated, as a negative count would become a huge size.
        // The product is taken in 64 bits so that it cannot wrap: 1000 colours need 4000 bytes
        // left.
        if (count < 0 || static_cast<ULONGLONG>(count) * sizeof(UINT) > ar.GetBytesLeft()) {
            AfxThrowArchiveException(CArchiveException::endOfFile);
        }
        std::vector<COLORREF> colors(static_cast<size_t>(count));
        for (COLORREF& color : colors) {
            UINT value = 0;
            ar >> value;
            color = value;
        }
        m_nNumColumns = columns;
        m_nNumRowsHorz = rowsHorz;
        m_nNumColumnsVert = columnsVert;
        m_ColorAutomatic = automatic;
        m_strAutoColor = autoLabel;
        m_strOtherColor = otherLabel;
        m_strDocColors = docLabel;
        m_bIsTearOff = tearOff;
        m_nCommandID = static_cast<UINT>(command);
        m_bStdColorDlg = stdDialog;
        m_colors = std::move(colors);
    } catch (const CException&) {
        // The base class may already have replaced these two, so they are put back by hand. The
        // flag tells LoadState what happened, and the exception goes on to the caller.
        m_dwStyle = style;
        m_bRecentVisibleState = visible;
        m_bLoadFailed = TRUE;
        throw;
    }
    // The cached palette was made from the old colours; GetPalette builds a new one when it is
    // needed.
    if (m_hPalette != nullptr) {
        ::DeleteObject(m_hPalette);
        m_hPalette = nullptr;
    }
    RebuildButtons();
    RepositionButtons();
}

BOOL CRXKMColorBar::LoadState(LPCWSTR lpszProfileName, int nIndex, UINT uiID) {
    // Cleared first, so that a failure left over from an earlier read is not taken for one of this
    // load.
    m_bLoadFailed = FALSE;
    const BOOL loaded = CRXKMPopupMenuBar::LoadState(lpszProfileName, nIndex, uiID);
    // Serialize sets the flag only when reading threw; any other result of the base class is
    // returned as it is.
    if (!m_bLoadFailed) {
        return loaded;
    }
    // The toolbar empties a bar whose data was damaged; a colour bar rebuilds what it had.
    m_bLoadFailed = FALSE;
    RebuildButtons();
    RepositionButtons();
    return FALSE;
}
