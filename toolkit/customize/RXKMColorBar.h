#pragma once
// A palette of colour cells on the popup-menu bar: an optional automatic button, one cell per
// palette colour, an optional captioned section of document colours, and an optional
// other-colours button that opens a colour dialog beside a cell showing a current colour the
// palette lacks. It lives inside a colour menu button's popup, as a torn-off bar that docks
// and floats, and as a child control of a dialog. A chosen colour is reported as the bar's
// command: through the colour menu button inside a popup, else by WM_COMMAND to the owner.

#include "platform/gdi/GdiTypes.h"
#include "toolkit/bars/RXKMPopupMenuBar.h"

#include <map>
#include <vector>

class CColorButton;
class CRXKMColorMenuButton;

class CRXKMColorBar : public CRXKMPopupMenuBar {
    DECLARE_SERIAL(CRXKMColorBar)

public:
    // For restoring a torn-off bar.
    CRXKMColorBar();
    // A bar in toolbar form with the source's settings, colours and labels.
    CRXKMColorBar(const CRXKMColorBar& src, UINT uiCommandID);
    // A bar in popup form. A null label leaves its button or section out.
    CRXKMColorBar(const std::vector<COLORREF>& colors, COLORREF color, LPCWSTR lpszAutoColor,
                  LPCWSTR lpszOtherColor, LPCWSTR lpszDocColors,
                  const std::vector<COLORREF>& lstDocColors, int nColumns, int nRowsDockHorz,
                  int nColDockVert, COLORREF colorAutomatic, UINT uiCommandID);
    ~CRXKMColorBar() override;

    // ---- The toolbar's operations
    // The toolbar's data, then the grid, labels, form, command and colours. A colour count
    // beyond the bytes left or a cut text throws before anything changed.
    void Serialize(CArchive& ar) override;
    // FALSE for damaged data, the bar as it was.
    BOOL LoadState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1,
                   UINT uiID = UINT(-1)) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;
    // The grid and the rows above and below it, 4 pixels of margin all round.
    CSize CalcSize(BOOL bVertDock) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    BOOL AllowsTextLabels() const override { return FALSE; }
    void RepositionButtons() override;
    // Chooses the clicked cell (the toolbar's release handling calls it).
    BOOL HandlesClickItself(CRXKMToolbarButton* pButton) override;
    // A torn-off colour bar is listed with the toolbars, unlike a popup menu.
    BOOL IsListedOnToolbarsPage() const override { return TRUE; }
    BOOL ProcessKey(UINT nChar) override;
    void ShowCommandPrompt(UINT uiCmdId) override;
    INT_PTR OnToolHitTest(CPoint point, TTTOOLINFOW* pTI) const override;
    BOOL QueryFrameTooltip(CRXKMToolbarButton* pButton, CString& strTTText) const override;

    // ---- Its own operations
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) override;
    // Takes the palette's colours (the 20 of the system's default palette for none) when the
    // bar has none yet, then creates the window.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, HPALETTE hPalette, int nColumns,
                        int nRowsDockHorz, int nColDockVert);
    // A child control filling the rectangle, its cells fitted to it; the parent becomes the
    // owner and the id the command.
    virtual BOOL CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, int nColumns = -1,
                               HPALETTE hPalette = nullptr);
    // TRUE with the colour when the user confirmed a colour dialog.
    virtual BOOL OpenColorDialog(COLORREF colorDefault, COLORREF& colorRes);
    virtual void RebuildButtons();
    // Marks the colour as current: checks its button, or shows it in the current-colour cell.
    void SelectColor(COLORREF color);

    COLORREF GetColor() const { return m_ColorSelected; }
    UINT GetCommandID() const { return m_nCommandID; }
    void SetCommandID(UINT nCommandID) { m_nCommandID = nCommandID; }
    const std::vector<COLORREF>& GetColors() const { return m_colors; }
    BOOL IsEnabled() const { return m_bIsEnabled; }
    BOOL IsTearOff() const { return m_bIsTearOff; }
    CSize GetCellSize() const { return CSize(m_nBoxWidth, m_nBoxHeight); }
    int GetTextRowHeight() const { return m_nTextRowHeight; }
    CPoint GetCentringOffset() const { return CPoint(m_nHorzOffset, m_nVertOffset); }
    // The columns and rows of the palette grid at the bar's present place.
    CSize GetGridSize(BOOL bHorz) const;
    // The palette of the colours on displays of 8 bits or fewer (made when missing); none on
    // deeper displays, where an existing one is dropped.
    HPALETTE GetPalette();
    // The colour last chosen or set for each command, over every bar and button.
    static std::map<UINT, COLORREF>& GetCommandColors();
    // A logical palette of the first 100 colours, made once for 8-bit displays.
    static HPALETTE BuildPalette(const std::vector<COLORREF>& colors);

    BOOL m_bStdColorDlg = FALSE;

protected:
    afx_msg int OnCreate(CREATESTRUCTW* lpCreateStruct);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

protected:
    // The height of the rows above and below the grid for that many columns.
    int GetExtraHeight(int nColumns) const;
    // The client area the cells are laid out in: in toolbar form without the bar's borders.
    CRect GetLayoutRect() const;
    // The colour menu button whose popup this bar fills, or none.
    CRXKMColorMenuButton* GetParentColorButton() const;
    // Uses a colour chosen in the bar (−1: automatic).
    void OnChooseColor(COLORREF color);

    int m_nNumColumns = 0;
    int m_nNumRowsHorz = 0;
    int m_nNumColumnsVert = 0;
    std::vector<COLORREF> m_colors;
    HPALETTE m_hPalette = nullptr;
    int m_nBoxWidth = 0;
    int m_nBoxHeight = 0;
    int m_nTextRowHeight = 0;
    COLORREF m_ColorSelected = static_cast<COLORREF>(-1);
    COLORREF m_ColorAutomatic = static_cast<COLORREF>(-1);
    CString m_strAutoColor;
    CString m_strOtherColor;
    CString m_strDocColors;
    std::vector<COLORREF> m_lstDocColors;
    UINT m_nCommandID = 0;
    BOOL m_bIsEnabled = TRUE;
    BOOL m_bIsTearOff = TRUE;
    BOOL m_bInPopup = FALSE;
    int m_nHorzOffset = 0;
    int m_nVertOffset = 0;
    int m_nHorzMargin = 4;
    int m_nVertMargin = 4;
    // Set when a load met damaged data: the bar keeps what it had.
    BOOL m_bLoadFailed = FALSE;
};
