/*
 * Hosts a grid inside a framework view and translates in both directions. Mouse, key and scroll
 * messages become logical points, flags and codes that are broadcast to the listeners. For output,
 * Paint and PrintPage have the draw listener paint, and the drawing methods here put its logical
 * coordinates on m_graphics, which is set only for that time. The view's tool supplies the zoom
 * and the unit conversions, so most methods give up when there is none. The controller has to
 * exist before the grid is created, because the grid is attached to it and filled at once.
 */
#include "grid/KTBaseView.h"

#include "grid/KTBaseViewGridController.h"
#include "grid/KTGridCross.h"
#include "grid/KTGridCrossColumnHeader.h"
#include "grid/KTGridCrossRow.h"
#include "grid/KTGridCrossUnit.h"
#include "grid/KTGridDefaultColumns.h"
#include "grid/KTGridGraphics.h"
#include "grid/KTPrintPageModel.h"
#include "grid/KTTool.h"

#include "app/KTDocumentCore.h"
#include "app/KTPrintSettings.h"

#include "framework/ContextMenu.h"
#include "framework/GraphicsImage.h"
#include "framework/HintManagerWin.h"
#include "framework/IVNGraphics.h"
#include "framework/ScrollThumbPosition.h"
#include "framework/VNDocument.h"
#include "framework/VNGdiPlusDraw.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/PaintDc.h"
#include "platform/controls/ControlTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/UserDraw.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cmath>
#include <iterator>

IMPLEMENT_DYNAMIC(CKTBaseView, CVNView)

BEGIN_MESSAGE_MAP(CKTBaseView, CVNView)
ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {
// A command update that only remembers whether it was enabled.
class CCmdUITemp : public CCmdUI {
public:
    void Enable(BOOL on = TRUE) override { enabled = on != FALSE; }
    // Starts as true so that a handler which never calls Enable counts as leaving the command
    // available.
    bool enabled = true;
};

bool Meets(const DoubleRect& a, const DoubleRect& b) {
    DoubleRect overlap;
    return overlap.Intersect(a, b);
}
} // namespace

CKTBaseView::CKTBaseView() {
    m_fonts.SetFaceName(m_fontName);
}

CKTBaseView::~CKTBaseView() {
    // The grid knows this view as its host, so it is detached and emptied while the view's members
    // still exist. The controller goes last because it was attached to the grid.
    if (m_grid) {
        m_grid->DetachHost();
        m_grid->DestroyContents();
        m_grid.reset();
    }
    m_controller.reset();
}

// --- Setting up

int CKTBaseView::OnCreate(CREATESTRUCTW* create) {
    // A result of -1 makes the window creation fail, so the fonts are not touched in that case.
    if (CVNView::OnCreate(create) == -1)
        return -1;
    ReadyScreenFonts();
    return 0;
}

void CKTBaseView::ReadyScreenFonts() {
    // Rows show numbers, dates and names in the regular, bold (phases) and bold italic
    // (the project) fonts.
    static constexpr wchar_t kSample[] = L"0123456789/.:% AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSs"
                                         L"TtUuVvWwXxYyZz";
    m_fonts.SetScreenSize(m_fontSize);
    CClientDC dc(this);
    CVNGdiPlusDraw graphics(&dc);
    // DrawTextAt gets no brush, just a place for the width, the same call MeasureText uses. The
    // width is thrown away; the point is that the three fonts have been used once before the first
    // real paint. The -1 leaves the terminating zero out of the length.
    for (CVNFont* font : {m_fonts.GetRegularFont(false), m_fonts.GetBoldFont(false),
                          m_fonts.GetBoldItalicFont(false)}) {
        double width = 0.0;
        graphics.DrawTextAt(0, 0, kSample, static_cast<int>(std::size(kSample)) - 1, *font, nullptr,
                            &width);
    }
}

void CKTBaseView::CreateViewTool() {
    m_viewTool = std::make_unique<CKTTool>();
}

CKTTool* CKTBaseView::GetTool() {
    // The cast is unchecked, so m_viewTool must hold a CKTTool, as CreateViewTool makes it. Before
    // that the result is null, which callers test for.
    return static_cast<CKTTool*>(m_viewTool.get());
}

void CKTBaseView::InitializeView() {
    CVNView::InitializeView();
    m_horzScrollBar.Create(0, WS_CHILD | WS_VISIBLE, GetHorzScrollBarRect(), this,
                           kHorzScrollBarId);
    m_vertScrollBar.Create(0, WS_CHILD | WS_VISIBLE | SBS_VERT, GetVertScrollBarRect(), this,
                           kVertScrollBarId);
    PositionScrollBars();
    // The controller comes before the grid: CreateGrid attaches the new grid to m_controller and
    // fills the rows, and would leave it unattached if there were no controller yet.
    SetController(CreateController());
    CreateGrid();
    if (m_viewTool)
        m_viewTool->SetOffset(POINT{0, 0});
    if (CVNHintManagerWin* hints = GetHintManager()) {
        hints->AddWindow(this);
        hints->Activate(this, true);
    }
}

void CKTBaseView::SetController(CKTBaseViewGridController* controller) {
    // The view takes ownership and the previous controller is deleted here. Passing null just
    // removes it.
    m_controller.reset(controller);
    if (controller == nullptr)
        return;
    controller->SetView(this);
    // Without a document of the expected type the controller gets no kernel, format manager or
    // document, but still gets its fonts, conversions and layout store.
    if (CKTDocumentCore* document = GetDocumentCore()) {
        controller->SetKernel(document->GetKernel());
        controller->SetFormatManager(document->GetFormatManager());
        controller->SetDocument(document);
    }
    controller->SetFontSource(&m_fonts);
    controller->SetSpaceConvert(this);
    controller->SetLayoutStore(GetLayoutStoreItem());
}

CKTGridCross* CKTBaseView::CreateGrid() {
    // A second call returns the existing grid, so its columns and rows are not set up twice.
    if (m_grid)
        return m_grid.get();
    CKTTool* tool = GetTool();
    if (tool == nullptr)
        return nullptr;
    m_grid = std::make_unique<CKTGridCrossUnit>(tool->workX, tool->workY);
    // The view takes all four host roles of the grid itself.
    m_grid->AttachHost(this, this, this, this);
    m_fonts.SetScreenSize(m_fontSize);
    // The columns are in place before the controller is attached and fills the rows.
    SetupDefaultColumns();
    if (m_controller) {
        m_controller->AttachGrid(m_grid.get());
        m_controller->FillRows();
    }
    return m_grid.get();
}

void CKTBaseView::SetupDefaultColumns() {
    if (m_grid)
        SetupDefaultGridColumns(*m_grid);
}

void CKTBaseView::ShowContextMenu(int menuId, int x, int y) {
    // Ids of zero or less show nothing. The right-click and keyboard paths pass -1, which
    // therefore ends here.
    if (menuId <= 0 || GetSafeHwnd() == nullptr)
        return;
    RECT window;
    GetWindowRect(&window);
    ::ShowContextMenu(static_cast<UINT>(menuId), window.left + x, window.top + y, this);
}

CKTDocumentCore* CKTBaseView::GetDocumentCore() {
    // Gives null both when there is no document and when it is of another type; callers have to
    // test for it.
    return dynamic_cast<CKTDocumentCore*>(GetDocument());
}

void CKTBaseView::MarkDocumentModified() {
    if (CKTDocumentCore* document = GetDocumentCore())
        document->SetModifiedFlag(true);
}

void CKTBaseView::ShowContextMenuAtCurrentCell() {
    DoubleRect client;
    CKTTool* tool = GetTool();
    if (!m_grid || tool == nullptr || !GetClientRect(client))
        return;
    // The rows' part of the grid: below the header row, where a right-click gives the row menu.
    DoubleRect rows = client;
    DoubleRect header;
    if (m_grid->GetRowRect(0, header))
        rows.top = std::max(rows.top, header.bottom);
    // The top-left corner of the rows serves as the place when there is no current cell or it is
    // scrolled out of sight.
    DoublePoint at{rows.left, rows.top};
    int row = -1;
    int column = -1;
    DoubleRect cell;
    DoubleRect shown;
    // The menu opens at the bottom-left of the visible part of the cell: a cell from 100 to 120 in
    // rows that end at 110 puts it at 110.
    if (m_grid->GetCurrentCell(row, column) != nullptr && m_grid->GetCellRect(row, column, cell) &&
        shown.Intersect(cell, rows))
        at = DoublePoint{shown.left, shown.bottom};
    const POINT point = tool->LogicalToDevicePoint(at.x, at.y);
    ShowContextMenu(-1, point.x, point.y);
}

int CKTBaseView::ContextMenuAt(int x, int y, int rowMenu) {
    DoubleRect client;
    if (!m_grid || GetTool() == nullptr || !GetClientRect(client))
        return 0;
    const DoublePoint at = GetTool()->DeviceToLogicalPoint(POINT{x, y});
    // A point on the scroll bars or outside the grid area gets 0, which means no menu.
    if (!client.Contains(at))
        return 0;
    DoubleRect header;
    // The header test applies only when there are rows besides the header; a grid with just the
    // header row gives the row menu even there.
    if (m_grid->GetRowCount() > 1 && m_grid->GetRowRect(0, header) && at.y < header.bottom)
        return kColumnMenu;
    return rowMenu;
}

// --- Scroll bars

int CKTBaseView::GetHorzScrollBarHeight() {
    return ::GetSystemMetrics(SM_CXHSCROLL) + 1;
}

int CKTBaseView::GetVertScrollBarWidth() {
    return ::GetSystemMetrics(SM_CYVSCROLL) + 1;
}

RECT CKTBaseView::GetHorzScrollBarRect() {
    RECT rect{0, 0, 0, 0};
    if (GetSafeHwnd() != nullptr)
        CWnd::GetClientRect(&rect);
    // The bars leave a square free in the corner. In a client area of 400 by 300 with bars 18
    // thick, the horizontal bar takes 0 to 382 across and 282 to 300 down, the vertical one 382 to
    // 400 across and 0 to 282 down. Paint fills the square.
    rect.top = rect.bottom - GetHorzScrollBarHeight();
    rect.right -= GetVertScrollBarWidth();
    return rect;
}

RECT CKTBaseView::GetVertScrollBarRect() {
    RECT rect{0, 0, 0, 0};
    if (GetSafeHwnd() != nullptr)
        CWnd::GetClientRect(&rect);
    rect.left = rect.right - GetVertScrollBarWidth();
    rect.bottom -= GetHorzScrollBarHeight();
    return rect;
}

RECT CKTBaseView::GetGridAreaRect() {
    RECT rect{0, 0, 0, 0};
    if (GetSafeHwnd() != nullptr)
        CWnd::GetClientRect(&rect);
    // What the bars leave over, in device pixels: 382 by 282 in a client area of 400 by 300 with
    // bars 18 thick.
    rect.right -= GetVertScrollBarWidth();
    rect.bottom -= GetHorzScrollBarHeight();
    return rect;
}

void CKTBaseView::PositionScrollBars() {
    // The horizontal bar answers for both; while it is not visible neither is moved.
    if (!m_horzScrollBar.IsVisible())
        return;
    m_horzScrollBar.MoveWindow(GetHorzScrollBarRect());
    m_vertScrollBar.MoveWindow(GetVertScrollBarRect());
}

void CKTBaseView::UpdateScrollBars() {
    // The bars are placed first, then the grid works out their ranges.
    PositionScrollBars();
    if (m_grid)
        m_grid->UpdateScrollBars();
}

void CKTBaseView::OnHorzScroll(UINT code, int position) {
    // Codes without a case, such as the SB_THUMBPOSITION and SB_ENDSCROLL sent when a drag ends,
    // are ignored; the grid has already followed the thumb through SB_THUMBTRACK. The position
    // matters for the thumb alone, so the others send 0.
    switch (code) {
    case SB_LINELEFT:
        IKTGScrollBroadcaster::Broadcast(kLineLeft, 0);
        break;
    case SB_LINERIGHT:
        IKTGScrollBroadcaster::Broadcast(kLineRight, 0);
        break;
    case SB_PAGELEFT:
        IKTGScrollBroadcaster::Broadcast(kPageLeft, 0);
        break;
    case SB_PAGERIGHT:
        IKTGScrollBroadcaster::Broadcast(kPageRight, 0);
        break;
    case SB_THUMBTRACK:
        IKTGScrollBroadcaster::Broadcast(kThumbHorz, position);
        break;
    default:
        break;
    }
}

void CKTBaseView::OnVertScroll(UINT code, int position) {
    switch (code) {
    case SB_LINEUP:
        IKTGScrollBroadcaster::Broadcast(kLineUp, 0);
        break;
    case SB_LINEDOWN:
        IKTGScrollBroadcaster::Broadcast(kLineDown, 0);
        break;
    case SB_PAGEUP:
        IKTGScrollBroadcaster::Broadcast(kPageUp, 0);
        break;
    case SB_PAGEDOWN:
        IKTGScrollBroadcaster::Broadcast(kPageDown, 0);
        break;
    case SB_THUMBTRACK:
        IKTGScrollBroadcaster::Broadcast(kThumbVert, position);
        break;
    default:
        break;
    }
}

void CKTBaseView::OnWheel(bool horizontal, int notches) {
    // The sign is turned round: two notches forward are sent as -2, towards the start of the
    // content.
    if (notches != 0)
        IKTGScrollBroadcaster::Broadcast(horizontal ? kScrollHorzBy : kScrollVertBy, -notches);
}

bool CKTBaseView::ScrollBy(int dx, int dy) {
    if (dx != 0)
        IKTGScrollBroadcaster::Broadcast(kScrollHorzBy, dx);
    if (dy != 0)
        IKTGScrollBroadcaster::Broadcast(kScrollVertBy, dy);
    return true;
}

void CKTBaseView::SetVertScroll(int minimum, int maximum, int position) {
    // The range is set before the position so that the position is taken against the new limits
    // and not the old ones.
    m_vertScrollBar.SetRangeMin(minimum);
    m_vertScrollBar.SetRangeMax(maximum);
    m_vertScrollBar.SetPos(position);
}

void CKTBaseView::SetHorzScroll(int minimum, int maximum, int position) {
    m_horzScrollBar.SetRangeMin(minimum);
    m_horzScrollBar.SetRangeMax(maximum);
    m_horzScrollBar.SetPos(position);
}

void CKTBaseView::ScrollWindow(double dx, double dy, const DoubleRect& rect) {
    if (GetSafeHwnd() == nullptr || GetTool() == nullptr)
        return;
    // The rectangle is logical and converted here, but dx and dy are passed on as device pixels
    // after rounding.
    RECT area = GetTool()->LogicalToDeviceRect(rect);
    // Pending paint is carried out first, so the pixels about to be moved are up to date.
    CWnd::UpdateWindow();
    ::ScrollWindowEx(GetSafeHwnd(), RoundToInt(dx), RoundToInt(dy), &area, &area, nullptr, nullptr,
                     SW_INVALIDATE);
}

// --- Input

int CKTBaseView::MouseKeysToGridFlags(UINT modifiers) {
    int flags = 0;
    // Either Shift key counts, and the two give the same single flag.
    if ((modifiers & (kLeftShift | kRightShift)) != 0)
        flags |= kGModShift;
    if ((modifiers & kCtrl) != 0)
        flags |= kGModCtrl;
    if ((modifiers & kAlt) != 0)
        flags |= kGModAlt;
    return flags;
}

DoublePoint CKTBaseView::ToLogical(const POINT& point) {
    // Has no test of its own for a missing tool; the mouse handlers check GetTool before they call
    // it.
    return GetTool()->DeviceToLogicalPoint(point);
}

void CKTBaseView::OnLButtonDown(const POINT& point) {
    DoubleRect client;
    if (!m_grid || GetTool() == nullptr || !GetClientRect(client))
        return;
    const DoublePoint at = ToLogical(point);
    // The area reported by GetClientRect excludes the scroll bars, so a press there does not reach
    // the grid.
    if (client.Contains(at))
        IKTGMouseBroadcaster::Broadcast(kLButtonDown, MouseKeysToGridFlags(GetModifiers()), at.x,
                                        at.y);
}

void CKTBaseView::OnLButtonUp(const POINT& point) {
    DoubleRect client;
    if (!m_grid || GetTool() == nullptr || !GetClientRect(client))
        return;
    const DoublePoint at = ToLogical(point);
    if (client.Contains(at))
        IKTGMouseBroadcaster::Broadcast(kLButtonUp, MouseKeysToGridFlags(GetModifiers()), at.x,
                                        at.y);
}

void CKTBaseView::OnRButtonDown(const POINT& point) {
    DoubleRect client;
    if (!m_grid || GetTool() == nullptr || !GetClientRect(client))
        return;
    const DoublePoint at = ToLogical(point);
    // The grid hears the press before the menu is requested, so its listeners can react to the
    // clicked cell first. The menu request is made even when the point lies outside the grid.
    if (client.Contains(at))
        IKTGMouseBroadcaster::Broadcast(kRButtonDown, MouseKeysToGridFlags(GetModifiers()), at.x,
                                        at.y);
    ShowContextMenu(-1, point.x, point.y);
}

void CKTBaseView::OnLButtonDblClk(const POINT& point) {
    DoubleRect client;
    if (!m_grid || GetTool() == nullptr || !GetClientRect(client))
        return;
    const DoublePoint at = ToLogical(point);
    DoubleRect header;
    // Row 0 is the header. A double click there opens the column settings and is not passed to the
    // grid as well.
    if (m_grid->GetRowRect(0, header) && header.Contains(at)) {
        if (m_controller)
            m_controller->CustomizeColumns();
    } else if (client.Contains(at)) {
        IKTGMouseBroadcaster::Broadcast(kLButtonDblClk, MouseKeysToGridFlags(GetModifiers()), at.x,
                                        at.y);
    }
}

void CKTBaseView::OnMouseMove(const POINT& point) {
    DoubleRect client;
    if (!m_grid || GetTool() == nullptr || !GetClientRect(client))
        return;
    const DoublePoint at = ToLogical(point);
    const int flags = MouseKeysToGridFlags(GetModifiers());
    if (client.Contains(at)) {
        // Remembers that the pointer is over the grid, so that kMouseLeave is sent once when it
        // goes and not for every move outside.
        m_mouseInside = true;
        IKTGMouseBroadcaster::Broadcast(kMouseMove, flags, at.x, at.y);
        // Listeners may pick another cursor through SetCursor during the broadcast; the latest
        // choice is applied after it.
        SetCursor(m_cursorKind);
    } else if (m_mouseInside) {
        m_mouseInside = false;
        IKTGMouseBroadcaster::Broadcast(kMouseLeave, flags, at.x, at.y);
    }
}

bool CKTBaseView::OnKeyDown(const KeyEvent& event) {
    IKTGKeyBroadcaster::Broadcast(kKeyDown, static_cast<unsigned>(event.key),
                                  MouseKeysToGridFlags(GetModifiers()));
    // The key counts as handled whether or not a listener did anything with it.
    return true;
}

bool CKTBaseView::TranslateInsertDeleteKey(const KeyEvent& event) {
    // Only the bare keys are taken; with Shift, Alt or Ctrl they stay free for other commands.
    if ((event.key != VK_DELETE && event.key != VK_INSERT) || event.shift || event.alt ||
        event.ctrl)
        return false;
    // The update handler is asked just as a menu would ask it, so a derived view that disables the
    // command also disables the key. The key is consumed even then, since the result is true
    // either way.
    CCmdUITemp ui;
    if (event.key == VK_DELETE) {
        OnUpdateDeleteItem(&ui);
        if (ui.enabled)
            DeleteItem();
    } else {
        OnUpdateInsertItem(&ui);
        if (ui.enabled)
            InsertItem();
    }
    return true;
}

void CKTBaseView::OnUpdateInsertItem(CCmdUI* ui) {
    ui->Enable(TRUE);
}

void CKTBaseView::OnUpdateDeleteItem(CCmdUI* ui) {
    ui->Enable(TRUE);
}

LRESULT CKTBaseView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL: {
        // For messages from a scroll bar control lParam holds its window. The id has to match as
        // well as the message, so other bars have no effect here.
        const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        const UINT code = LOWORD(wParam);
        // The message's wParam has room for just 16 bits of thumb position, so the whole message
        // is handed to the helper.
        const int position = ScrollThumbPosition(GetSafeHwnd(), message, wParam, lParam);
        if (message == WM_HSCROLL && id == static_cast<int>(kHorzScrollBarId))
            OnHorzScroll(code, position);
        else if (message == WM_VSCROLL && id == static_cast<int>(kVertScrollBarId))
            OnVertScroll(code, position);
        return 0;
    }
    case WM_ERASEBKGND:
        // Nothing is erased, which avoids a flash of background before Paint covers the area.
        return 0;
    case WM_MOUSELEAVE:
        // The pointer went onto a scroll bar or out of the window: the grid hears it once.
        if (m_mouseInside) {
            m_mouseInside = false;
            IKTGMouseBroadcaster::Broadcast(kMouseLeave, MouseKeysToGridFlags(GetModifiers()), -1,
                                            -1);
        }
        return CVNView::WindowProc(message, wParam, lParam);
    case WM_CONTEXTMENU:
        // Shift+F10 or the Menu key on the view itself (the point is (-1, -1)); a right-click
        // already showed its menu on the press, and a cell editor's request is the editor's.
        if (static_cast<DWORD>(lParam & 0xFFFFFFFF) == 0xFFFFFFFF &&
            reinterpret_cast<HWND>(wParam) == GetSafeHwnd()) {
            ShowContextMenuAtCurrentCell();
            return 0;
        }
        return CVNView::WindowProc(message, wParam, lParam);
    case WM_CHAR:
        // A character message has no key event with it, so the modifiers come from the keyboard
        // state.
        IKTGKeyBroadcaster::Broadcast(kChar, static_cast<unsigned>(wParam), KeyStateModifiers());
        return 0;
    case WM_SIZE: {
        // The base class handles the new size first; the bars and their ranges are then worked out
        // from it.
        const LRESULT result = CVNView::WindowProc(message, wParam, lParam);
        UpdateScrollBars();
        return result;
    }
    default:
        return CVNView::WindowProc(message, wParam, lParam);
    }
}

// --- Painting

void CKTBaseView::Paint(IVNGraphics& graphics, const RECT&) {
    // PrintPage uses m_graphics too; a screen paint in the middle of a page would replace it and
    // then set it to null.
    if (m_printing)
        return;
    if (CKTTool* tool = GetTool()) {
        // Opens the drawing methods to the grid until the pointer is cleared below.
        m_graphics = &graphics;
        graphics.SetSmoothing(true);
        DoubleRect client;
        if (GetClientRect(client)) {
            const RECT area = tool->LogicalToDeviceRect(client);
            // The grid is skipped when the area to update lies wholly outside it, for instance on
            // the corner square.
            if (m_updateRegion.RectInRegion(&area)) {
                graphics.PushClipRect(area.left, area.top, area.right - area.left,
                                      area.bottom - area.top);
                // The grid lies on whole pixels: smoothed, every edge would be half covered
                // and each repaint would blend it again.
                graphics.SetSmoothing(false);
                // The number column gets its width before the listener draws, so the cells are
                // painted at their final places.
                if (m_controller)
                    m_controller->FitNumberColumn();
                if (m_drawListener != nullptr && m_attached)
                    m_drawListener->Paint();
                graphics.PopClip();
            }
        }
        m_graphics = nullptr;
    }
    PositionScrollBars();
    RECT whole{0, 0, 0, 0};
    CWnd::GetClientRect(&whole);
    // Exactly the square between the bars: one pixel more would paint over the bars' edges
    // whenever the view repaints and they do not.
    const double left = whole.right - GetVertScrollBarWidth();
    const double top = whole.bottom - GetHorzScrollBarHeight();
    CVNBrush face(CVNBrush::kSolid, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNFACE));
    graphics.SetSmoothing(false);
    graphics.BeginPath();
    graphics.AddRectangle(left, top, whole.right - left, whole.bottom - top);
    graphics.FillPath(face);
    graphics.SetSmoothing(true);
}

void CKTBaseView::PreparePrintPage(IVNGraphics&, int) {
    // From here on the fonts come from the print set, until EndPrintPage switches back.
    m_fonts.usePrintSet = true;
    if (CKTTool* tool = GetTool())
        m_fonts.SetPrintSize(static_cast<int>(std::trunc(m_fontSize * tool->zoomY)));
}

void CKTBaseView::EndPrintPage() {
    m_fonts.usePrintSet = false;
}

// --- The grid's drawing host

bool CKTBaseView::GetClientRect(DoubleRect& rect) {
    // Hides the CWnd method of the same name, which is why the code here names CWnd explicitly
    // when it wants the real client area. This one gives the grid area in logical units and
    // returns false when there is no tool or the area has no width or height.
    rect = DoubleRect{};
    CKTTool* tool = GetTool();
    if (tool == nullptr)
        return false;
    tool->DeviceToLogicalRect(GetGridAreaRect()).GetBounds(rect, true);
    return rect.Width() != 0 && rect.Height() != 0;
}

void CKTBaseView::GetSysColor(GraphicsColor& colour, int kind) {
    const int system = GridSystemColourIndex(kind);
    // A kind without a system colour gives a negative index and the default colour.
    colour = system < 0 ? GraphicsColor{} : GraphicsColor(::GetSysColor(system));
}

CVNFont* CKTBaseView::GetFont() {
    return m_fonts.GetRegularFont();
}

void CKTBaseView::SetCursor(int kind) {
    // The kind is stored even when it is outside 1 to 3; the system cursor then stays as it is,
    // and OnMouseMove repeats the stored kind on later moves.
    m_cursorKind = kind;
    const wchar_t* names[] = {IDC_ARROW, IDC_SIZEWE, IDC_SIZENS};
    if (kind >= 1 && kind <= 3)
        ::SetCursor(::LoadCursorW(nullptr, names[kind - 1]));
}

void CKTBaseView::SetFocus() {
    if (GetSafeHwnd() != nullptr)
        ::SetFocus(GetSafeHwnd());
}

DoubleRect CKTBaseView::ToDevice(const DoubleRect& rect, bool fractional) {
    CKTTool* tool = GetTool();
    // With fractional set the products stay unrounded, which suits the finer grid of a printer:
    // 10.5 at a factor of 1.25 gives 13.125. Otherwise the edges land on whole pixels, so
    // neighbouring cells share them. The caller must have checked that a tool exists.
    if (fractional)
        return DoubleRect{rect.left * tool->workX, rect.top * tool->workY, rect.right * tool->workX,
                          rect.bottom * tool->workY};
    const RECT device = tool->LogicalToDeviceRect(rect);
    return DoubleRect{static_cast<double>(device.left), static_cast<double>(device.top),
                      static_cast<double>(device.right), static_cast<double>(device.bottom)};
}

void CKTBaseView::InvertRect(const DoubleRect& rect) {
    if (GetSafeHwnd() == nullptr || GetTool() == nullptr)
        return;
    const RECT area = GetTool()->LogicalToDeviceRect(rect);
    // Draws straight on the window and not through m_graphics, so it works outside Paint.
    // Inverting the same rectangle a second time restores it.
    HDC dc = ::GetDC(GetSafeHwnd());
    ::InvertRect(dc, &area);
    ::ReleaseDC(GetSafeHwnd(), dc);
}

void CKTBaseView::DrawCheckBox(const DoubleRect& rect, bool checked) {
    if (m_graphics != nullptr && GetTool() != nullptr)
        GridDrawCheckBox(*m_graphics, ToDevice(rect, false), checked);
}

void CKTBaseView::DrawText(const std::wstring& text, const DoubleRect& rect, const CVNFont* font,
                           const CVNBrush& brush, unsigned format, bool printing) {
    DoubleRect client;
    if (m_graphics == nullptr || font == nullptr || GetTool() == nullptr || !GetClientRect(client))
        return;
    // On screen the text may run as far as the grid area; on paper it is held to its own
    // rectangle.
    const DoubleRect clip = printing ? rect : client;
    // Text that lies wholly outside the clip is not drawn at all.
    if (!Meets(clip, rect))
        return;
    GridDrawText(*m_graphics, text, ToDevice(rect, printing), *font, brush, format,
                 ToDevice(clip, printing));
}

void CKTBaseView::DrawLine(double x1, double y1, double x2, double y2, const GraphicsPen& pen) {
    if (m_graphics == nullptr || GetTool() == nullptr)
        return;
    // This overload, used with a pen by reference, keeps fractions only while printing; on screen
    // the line falls on whole pixels.
    const DoubleRect ends = ToDevice(DoubleRect{x1, y1, x2, y2}, m_printing);
    GridDrawLine(*m_graphics, ends.left, ends.top, ends.right, ends.bottom, pen);
}

void CKTBaseView::FillRect(double left, double top, double right, double bottom,
                           const GraphicsPen& pen, const CVNBrush& brush) {
    if (m_graphics != nullptr && GetTool() != nullptr)
        GridFillRect(*m_graphics, ToDevice(DoubleRect{left, top, right, bottom}, m_printing), pen,
                     brush);
}

void CKTBaseView::DrawHeaderCell(double left, double top, double right, double bottom, bool) {
    if (m_graphics != nullptr && GetTool() != nullptr)
        GridDrawHeaderCell(*m_graphics, ToDevice(DoubleRect{left, top, right, bottom}, false),
                           GraphicsColor(::GetSysColor(COLOR_BTNFACE)),
                           GraphicsColor(::GetSysColor(COLOR_BTNSHADOW)));
}

// Asks whether any part of a logical rectangle needs repainting. The edges are widened by one, so
// a cell from 0 to 19 is tested as 0 to 20 and its last pixel counts.
bool CKTBaseView::IsRectVisible(const DoubleRect& rect) {
    if (GetTool() == nullptr)
        return false;
    RECT area = GetTool()->LogicalToDeviceRect(rect);
    // A cell rectangle names its last unit; the region test wants the edge after it.
    area.right += 1;
    area.bottom += 1;
    return m_updateRegion.RectInRegion(&area) != FALSE;
}

void CKTBaseView::DrawOutlineGlyph(const DoubleRect& rect, bool expanded, bool printing) {
    if (printing || m_graphics == nullptr || GetTool() == nullptr)
        return;
    GraphicsImage glyph;
    glyph.LoadResource(expanded ? 167 : 166, nullptr);
    // A picture that could not be loaded has no width, and then nothing is drawn.
    if (glyph.GetWidth() <= 0)
        return;
    const DoubleRect cell = ToDevice(rect, false);
    // The box has the glyph's own size unless the cell is smaller. The cell names its last pixel,
    // hence the + 1: a glyph 13 wide in a cell from 10 to 19 ends at 20, not 23.
    const DoubleRect box{cell.left, cell.top,
                         std::min(cell.left + glyph.GetWidth(), cell.right + 1),
                         std::min(cell.top + glyph.GetHeight(), cell.bottom + 1)};
    const DoubleRect clip{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1};
    m_graphics->DrawImageRect(box, glyph, &clip);
}

void CKTBaseView::InvalidateRect(const DoubleRect* rect, bool updateNow) {
    DoubleRect client;
    if (GetSafeHwnd() == nullptr || !GetClientRect(client))
        return;
    // A null rectangle means the whole grid area. A given one is cut to that area, and if nothing
    // remains no repaint is requested. The tool needs no test here because GetClientRect fails
    // without one.
    DoubleRect area = client;
    if (rect != nullptr && !area.Intersect(*rect, client))
        return;
    InvalidateGridArea(GetSafeHwnd(), GetTool()->LogicalToDeviceRect(area), updateNow);
}

void CKTBaseView::LogicalToDevice(DoubleRect& rect) {
    if (GetTool() != nullptr)
        rect = ToDevice(rect, false);
}

// --- The logical drawing surface

GraphicsPen CKTBaseView::ScaledPen(const GraphicsPen& pen) {
    GraphicsPen scaled = pen;
    // The smaller zoom is used so that the line has the same thickness in both directions: a width
    // of 1 at zooms of 2 and 3 becomes 2. A tool must exist.
    scaled.width *= std::min(GetTool()->zoomX, GetTool()->zoomY);
    return scaled;
}

// The fill first, then the outline over it.
void CKTBaseView::Fill(const CVNBrush* brush, const GraphicsPen* pen) {
    // Works on the path the caller has just built and needs m_graphics to be set. A null brush or
    // pen leaves out that half.
    if (brush != nullptr)
        m_graphics->FillPath(*brush);
    if (pen != nullptr)
        m_graphics->StrokePath(ScaledPen(*pen));
}

void CKTBaseView::DrawLine(double x1, double y1, double x2, double y2, const GraphicsPen* pen) {
    if (pen == nullptr || m_graphics == nullptr || GetTool() == nullptr)
        return;
    // The overloads with a pen by pointer keep fractions on screen as well and scale the pen with
    // the zoom.
    const DoubleRect ends = ToDevice(DoubleRect{x1, y1, x2, y2}, true);
    m_graphics->BeginPath();
    m_graphics->AddLine(ends.left, ends.top, ends.right, ends.bottom);
    m_graphics->StrokePath(ScaledPen(*pen));
}

void CKTBaseView::DrawRectangle(const DoubleRect& rect, const GraphicsPen* pen,
                                const CVNBrush* brush) {
    if (m_graphics == nullptr || GetTool() == nullptr)
        return;
    const DoubleRect device = ToDevice(rect, true);
    // One path serves for both the fill and the outline, so the two have exactly the same shape.
    m_graphics->BeginPath();
    m_graphics->AddRectangle(device.left, device.top, device.Width(), device.Height());
    m_graphics->CloseFigure();
    Fill(brush, pen);
}

void CKTBaseView::DrawEllipse(const DoubleRect& rect, const GraphicsPen* pen,
                              const CVNBrush* brush) {
    if (m_graphics == nullptr || GetTool() == nullptr)
        return;
    const DoubleRect device = ToDevice(rect, true);
    m_graphics->BeginPath();
    m_graphics->AddEllipse(device.left, device.top, device.Width(), device.Height());
    m_graphics->CloseFigure();
    Fill(brush, pen);
}

void CKTBaseView::DrawArc(const DoubleRect& rect, double startAngle, double sweepAngle,
                          const GraphicsPen* pen, const CVNBrush* brush) {
    if (m_graphics == nullptr || GetTool() == nullptr)
        return;
    // The figure is not closed, unlike the rectangle and the ellipse, so the outline follows the
    // curve without a line joining its ends.
    m_graphics->BeginPath();
    m_graphics->AddArc(ToDevice(rect, true), startAngle, sweepAngle);
    Fill(brush, pen);
}

void CKTBaseView::DrawPolygon(const DoublePoint* points, int count, const GraphicsPen* pen,
                              const CVNBrush* brush) {
    if (points == nullptr || count <= 0 || m_graphics == nullptr || GetTool() == nullptr)
        return;
    std::vector<DoublePoint> device(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The corners are rounded to whole pixels here, where the other shapes keep their
        // fractions.
        const POINT rounded = GetTool()->LogicalToDevicePoint(points[i].x, points[i].y);
        device[i] = DoublePoint{static_cast<double>(rounded.x), static_cast<double>(rounded.y)};
    }
    m_graphics->BeginPath();
    m_graphics->AddPolyline(device.data(), count);
    Fill(brush, pen);
}

void CKTBaseView::DrawText(const wchar_t* text, int length, const CVNFontData* font,
                           const CVNBrush* brush, int flags, const DoubleRect& rect,
                           const DoubleRect* clip) {
    if (text == nullptr || length <= 0 || font == nullptr || brush == nullptr ||
        m_graphics == nullptr || GetTool() == nullptr)
        return;
    // The clip is pushed and popped within this call, with no return in between, so the caller's
    // clip is back in force afterwards.
    if (clip != nullptr)
        PushClipRect(*clip);
    const DoubleRect device = ToDevice(rect, false);
    m_graphics->DrawTextInRect(device.left, device.top, device.Width(), device.Height(), text,
                               length, *font, *brush, static_cast<UINT>(flags));
    if (clip != nullptr)
        PopClip();
}

DoublePoint CKTBaseView::MeasureText(const wchar_t* text, int length, const CVNFontData* font) {
    if (text == nullptr || length <= 0 || font == nullptr || m_graphics == nullptr ||
        GetTool() == nullptr)
        return DoublePoint{};
    double width = 0.0;
    // Without a brush the call serves to obtain the width in device units.
    m_graphics->DrawTextAt(0, 0, text, length, *font, nullptr, &width);
    LOGFONTW log{};
    font->GetLogFont(log);
    // The height comes from the font and not from the text, so two strings in the same font
    // measure equally high. The sign of lfHeight merely tells how the size is meant, hence the
    // abs.
    const double height = GetTool()->PointsToPixelsY(std::abs(log.lfHeight));
    return DoublePoint{GetTool()->DeviceToLogicalX(width), GetTool()->DeviceToLogicalY(height)};
}

void CKTBaseView::PushClipRect(const DoubleRect& rect) {
    // Does nothing without graphics, as PopClip does, so a pair of calls stays balanced. Each push
    // that takes effect needs its pop.
    if (m_graphics == nullptr || GetTool() == nullptr)
        return;
    const DoubleRect device = ToDevice(rect, false);
    m_graphics->PushClipRect(device.left, device.top, device.Width(), device.Height());
}

void CKTBaseView::PopClip() {
    if (m_graphics != nullptr)
        m_graphics->PopClip();
}

// --- Printed pages

IKTPrintPageModel* CKTBaseView::GetPageModel() {
    // Null when the print manager is absent or has no page model; PrintPage then leaves the page
    // empty.
    return dynamic_cast<IKTPrintPageModel*>(GetPrintManager());
}

CKTPrintSettings* CKTBaseView::GetPrintSettings() {
    CKTDocumentCore* document = GetDocumentCore();
    return document != nullptr ? document->GetPrintSettings() : nullptr;
}

void CKTBaseView::ApplyPrinterPage() {
    if (CKTDocumentCore* document = GetDocumentCore())
        document->ApplyPrinterPage();
}

void CKTBaseView::ApplyPrintedPage(CDC& printer) {
    if (CKTDocumentCore* document = GetDocumentCore())
        document->ApplyPrintedPage(printer);
}

int CKTBaseView::GetPrintRowCount() {
    return m_grid != nullptr ? m_grid->GetRowCount() : 0;
}

int CKTBaseView::GetPrintFixedRowCount() {
    return m_grid != nullptr ? m_grid->GetFixedRowCount() : 0;
}

double CKTBaseView::GetPrintRowHeight(int row) {
    CKTGridCrossRow* handle = m_grid != nullptr ? m_grid->GetRow(row) : nullptr;
    // A row that does not exist counts as having no height, so it takes no room on a page.
    return handle != nullptr ? handle->GetVisibleHeight() : 0.0;
}

int CKTBaseView::GetPrintColumnCount() {
    return m_grid != nullptr ? m_grid->GetColumnCount() : 0;
}

double CKTBaseView::GetPrintColumnWidth(int column) {
    CKTGridCrossColumnHeader* header = m_grid != nullptr ? m_grid->GetColumn(column) : nullptr;
    // Columns excluded from printing report a width of 0 but keep their index, so column numbers
    // agree with those of the grid.
    return header != nullptr && header->IsPrintable() ? header->GetVisibleWidth() : 0.0;
}

int CKTBaseView::GetScreenFontHeight(bool large) {
    CVNFont* font = large ? m_fonts.GetLargeFont(false) : m_fonts.GetRegularFont(false);
    if (font == nullptr)
        return 0;
    LOGFONTW logFont{};
    font->GetLogFont(logFont);
    // The sign is dropped because a font may store its height as a negative number.
    return std::abs(static_cast<int>(logFont.lfHeight));
}

void CKTBaseView::PrintPage(IVNGraphics& graphics, int page) {
    // While set, Paint does nothing and several drawing methods keep fractions of a device unit.
    // It is cleared on every path through this method.
    m_printing = true;
    IKTPrintPageModel* model = GetPageModel();
    CKTPrintSettings* settings = GetPrintSettings();
    if (GetTool() != nullptr && model != nullptr && settings != nullptr &&
        model->GetColumnStripCount() > 0 && model->GetRowStripCount() > 0) {
        m_graphics = &graphics;
        PrintPageParts(graphics, page, *model, *settings);
        m_graphics = nullptr;
    }
    m_printing = false;
}

void CKTBaseView::PrintPageParts(IVNGraphics& graphics, int page, const IKTPrintPageModel& model,
                                 const CKTPrintSettings& settings) {
    CKTTool* tool = GetTool();
    const int titleMode = settings.GetTitleMode();
    // With title mode 2 the first page holds the title alone, so page 2 is index 0 of the grid's
    // pages. In the other modes page 1 is index 0.
    const int index = titleMode == 2 && page > 1 ? page - 2 : page - 1;
    const int columnStrips = model.GetColumnStripCount();
    const int rowStrips = model.GetRowStripCount();
    // Both strips start one past the last. If GetStripPage leaves them so, rows stays null below
    // and no part of the grid is printed.
    int columnStrip = columnStrips;
    int rowStrip = rowStrips;
    model.GetStripPage(index, columnStrip, rowStrip);
    DoubleRect printable = model.GetPrintableRect();
    const DoubleRect pageRect = ToDevice(printable, false);
    // The border runs along the edge of the page rectangle; two device units around it keep thick
    // lines from being cut. The size grows by 4 because the corner moves by 2.
    graphics.PushClipRect(pageRect.left - 2, pageRect.top - 2, pageRect.Width() + 4,
                          pageRect.Height() + 4);
    GraphicsPen pen;
    const CVNBrush brush;
    // Takes the pen by reference, so the width set further down applies to the border but not to
    // the rule above the page number, drawn earlier.
    const auto line = [&](double x1, double y1, double x2, double y2) {
        graphics.BeginPath();
        graphics.AddLine(x1, y1, x2, y2);
        graphics.StrokePath(pen);
    };
    const auto text = [&](const std::wstring& what, CVNFont* font, const DoubleRect& band) {
        if (font != nullptr && !what.empty())
            graphics.DrawTextInRect(band.left, band.top, band.Width(), band.Height(), what.c_str(),
                                    static_cast<int>(what.size()), *font, brush, 0x10000);
    };
    if (titleMode != 0) {
        const double band = tool->LogicalToDeviceY(model.GetTitleBandHeight());
        const std::wstring title(settings.GetTitleText(),
                                 static_cast<std::size_t>(settings.GetTitleTextLength()));
        if (titleMode == 2 && page == 1) {
            // Centres the title band on the page: on a page 1000 high from 0, a band of 100 begins
            // at 500 - 50 - 1 = 449.
            const double top = pageRect.top + pageRect.Height() / 2 - band / 2 - 1;
            text(title, m_fonts.GetLargeFont(),
                 DoubleRect{pageRect.left, top, pageRect.right, top + band});
            // The title page ends here, without number, border or grid; the clip has to be popped
            // before this early return as well.
            graphics.PopClip();
            return;
        }
        if (titleMode == 1) {
            text(title, m_fonts.GetLargeFont(),
                 DoubleRect{pageRect.left, pageRect.top + 1, pageRect.right,
                            pageRect.top + 1 + band});
            // Moves the start of the grid below the title, in logical units. pageRect stays as it
            // was, so the border still encloses the title.
            printable.top += model.GetTitleBandHeight();
        }
    }
    const int borderMode = settings.GetBorderMode();
    if (settings.GetPrintPageNumbers()) {
        const double band = tool->LogicalToDeviceY(model.GetPageNumberBandHeight());
        // The numbering starts at the chosen first number: with 5 as the first, the third page
        // reads "Page 7". A separate title page counts too, though it shows no number.
        const std::wstring number =
            L"Page " + std::to_wstring(settings.GetFirstPageNumber() + page - 1);
        text(number, m_fonts.GetRegularFont(),
             DoubleRect{pageRect.left, pageRect.bottom - band, pageRect.right, pageRect.bottom});
        if (borderMode != 0)
            line(pageRect.left, pageRect.bottom - band, pageRect.right, pageRect.bottom - band);
    }
    if (borderMode != 0) {
        pen.width = settings.GetBorderWidth();
        // Mode 1 frames each page on its own. Other modes draw just the outer edges of the joined
        // sheets: with three column strips, the middle one gets neither a left nor a right line.
        const bool every = borderMode == 1;
        if (every || columnStrip == 0)
            line(pageRect.left, pageRect.top, pageRect.left, pageRect.bottom);
        if (every || columnStrip == columnStrips - 1)
            line(pageRect.right, pageRect.top, pageRect.right, pageRect.bottom);
        if (every || rowStrip == 0)
            line(pageRect.left, pageRect.top, pageRect.right, pageRect.top);
        if (every || rowStrip == rowStrips - 1)
            line(pageRect.left, pageRect.bottom, pageRect.right, pageRect.bottom);
    }
    const CKTPrintPageInfoH* columns = model.GetColumnStrip(columnStrip);
    const CKTPrintPageInfoV* rows = rowStrip < rowStrips ? model.GetRowStrip(rowStrip) : nullptr;
    // A strip without width or height has nothing to print.
    if (columns != nullptr && rows != nullptr && columns->width > 0 &&
        rows->endOffset > rows->startOffset && m_drawListener != nullptr) {
        PrintScaled(columns->scale, rows->scale, [&] {
            // PrintScaled multiplies the zoom by the strip's scale, so the start is divided by it
            // to stay in place: a left edge of 40 at scale 0.5 is passed as 80 and lands where 40
            // would without scaling.
            m_drawListener->PaintBlock(printable.left / columns->scale, printable.top / rows->scale,
                                       rows->firstRow, rows->lastRow, columns->firstColumn,
                                       columns->lastColumn, tool->zoomX, tool->zoomY);
        });
    }
    graphics.PopClip();
}

void CKTBaseView::PrintScaled(double scaleX, double scaleY, const std::function<void()>& print) {
    CKTTool* tool = GetTool();
    // Without a tool the callback is not run at all.
    if (tool == nullptr)
        return;
    const double zoomX = tool->zoomX;
    const double zoomY = tool->zoomY;
    tool->zoomX = zoomX * scaleX;
    tool->zoomY = zoomY * scaleY;
    // Follows each change of zoom, here and after the callback, because ToDevice multiplies by the
    // tool's work factors and these have to match the zoom.
    tool->UpdateScaleFactors();
    // Text has a single scale for both directions; the smaller one keeps it from outgrowing its
    // cells.
    m_fonts.SetScale(std::min(scaleX, scaleY));
    print();
    // The font scale returns to 1 and the zoom to the saved values, so the callback must not count
    // on the scaled state after it returns.
    m_fonts.SetScale(1.0);
    tool->zoomX = zoomX;
    tool->zoomY = zoomY;
    tool->UpdateScaleFactors();
}

bool CKTBaseView::IsEditing() const {
    // Editing means that the grid has an active cell editor; without a grid the answer is false.
    return m_grid != nullptr && m_grid->GetActiveEditor() != nullptr;
}

void CKTBaseView::UpdateFrameTitle() {
    if (GetSafeHwnd() == nullptr)
        return;
    if (CFrameWnd* frame = GetParentFrame())
        frame->OnUpdateFrameTitle(TRUE);
}

void CKTBaseView::SelectAll() {
    if (m_grid != nullptr)
        m_grid->SelectAll();
}

void CKTBaseView::CustomizeColumns() {
    if (m_controller != nullptr)
        m_controller->CustomizeColumns();
}
