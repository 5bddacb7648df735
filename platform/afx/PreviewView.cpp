/*
 * Shows a view's printed pages on the screen by having that view print them, one at a time, into
 * memory. SetPrintView comes first: it prepares the printing, builds a context that answers like
 * the printer and picks the first page. From then on Page prints a page when it is first asked for
 * and keeps a screen-sized copy, and OnDraw scales those copies into the places GetPageRect works
 * out. Paging, zooming and scrolling change the current page, the zoom state or the scroll offset
 * and invalidate the view, so the next OnDraw shows the result.
 */
#include "platform/afx/PreviewView.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/Dc.h"
#include "platform/afx/DialogBar.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/PrintDialog.h"
#include "platform/afx/PrintInfo.h"
#include "platform/afx/PrintPreviewState.h"
#include "platform/afx/WinApp.h"
#include "platform/controls/Controls.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SurfaceDc.h"
#include "platform/shell/PrinterDevice.h"
#include "platform/shell/PrinterHandles.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cmath>

namespace {

// Grey around and between the pages, in screen pixels.
constexpr int kGap = 8;
// Offset of the black shadow to the right of and below a page, in screen pixels; less than kGap,
// so it stays clear of the next page.
constexpr int kShadow = 3;
constexpr int kScrollLine = 16;

int ScreenDpi() {
    // A memory context answers as the screen does, without composing it.
    HDC screen = ::CreateCompatibleDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::DeleteDC(screen);
    return dpi;
}

// A copy of `source` at width x height, every pixel the average of what it covers: halving
// (where bilinear sampling averages exactly two by two pixels) while the picture is more than
// twice too big, then one filtered step.
cairo_surface_t* Shrink(cairo_surface_t* source, int width, int height) {
    const int sourceWidth = cairo_image_surface_get_width(source);
    const int sourceHeight = cairo_image_surface_get_height(source);
    // A 4960 x 7016 sheet wanted at 794 x 1123 is halved to 2480 x 3508 and then 1240 x 1754; 1240
    // is less than 2 * 794, so the filtered step does the rest.
    const bool halve = sourceWidth >= 2 * width && sourceHeight >= 2 * height;
    const int stepWidth = halve ? sourceWidth / 2 : width;
    const int stepHeight = halve ? sourceHeight / 2 : height;
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, stepWidth, stepHeight);
    cairo_t* cr = cairo_create(target);
    // Each direction has its own factor, so that an odd size, rounded down when halved, still
    // fills the target to its edge.
    cairo_scale(cr, static_cast<double>(stepWidth) / sourceWidth,
                static_cast<double>(stepHeight) / sourceHeight);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr),
                             halve ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    if (!halve)
        return target;
    // The recursion ends because every halving brings the size closer to less than twice the
    // target. Only the intermediate copy is destroyed here; the source stays the caller's.
    cairo_surface_t* result = Shrink(target, width, height);
    cairo_surface_destroy(target);
    return result;
}

// A one-pixel surface for the page context to hold while no page is being printed. The caller
// destroys its own reference once the context has the surface.
cairo_surface_t* IdleSurface() {
    return cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
}

} // namespace

IMPLEMENT_DYNCREATE(CPreviewView, CView)

BEGIN_MESSAGE_MAP(CPreviewView, CView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_HSCROLL, &CPreviewView::OnHScroll)
ON_MESSAGE(WM_VSCROLL, &CPreviewView::OnVScroll)
ON_COMMAND(AFX_ID_PREVIEW_CLOSE, &CPreviewView::OnPreviewClose)
ON_COMMAND(AFX_ID_PREVIEW_PRINT, &CPreviewView::OnPreviewPrint)
ON_COMMAND(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnNextPage)
ON_COMMAND(AFX_ID_PREVIEW_PREV, &CPreviewView::OnPrevPage)
ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnNumPageChange)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnZoomIn)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnZoomOut)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnUpdateNextPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, &CPreviewView::OnUpdatePrevPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnUpdateNumPageChange)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnUpdateZoomIn)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnUpdateZoomOut)
END_MESSAGE_MAP()

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView() {
    m_pages.clear();
    m_dc.reset();
    if (m_hPageDC)
        ::DeleteDC(m_hPageDC);
    // The preview state belongs to the view and goes with it.
    delete m_pPreviewState;
}

int CPreviewView::OnCreate(CREATESTRUCTW* lpCreateStruct) {
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    CFrameWnd* frame = GetParentFrame();
    auto* bar = new CDialogBar;
    if (!frame ||
        !bar->Create(frame, m_nIDBarTemplate, CBRS_TOP | WS_VISIBLE, AFX_IDW_PREVIEW_BAR)) {
        // A bar that never got a window is not deleted by its window.
        if (!bar->m_hWnd)
            delete bar;
        return -1;
    }
    // From here on the bar is deleted along with its window, so m_pToolBar is only a borrowed
    // pointer.
    bar->m_bAutoDelete = TRUE;
    // The bar is a child of the frame, but its buttons' commands are handled by this view's
    // message map.
    bar->SetOwner(this);
    m_pToolBar = bar;
    return 0;
}

void CPreviewView::OnDestroy() {
    if (m_pToolBar) {
        // As a child of the frame the bar would outlive this view's window, so it is destroyed
        // explicitly. That deletes the object too, hence the cleared pointer.
        m_pToolBar->DestroyWindow();
        m_pToolBar = nullptr;
    }
    CView::OnDestroy();
}

BOOL CPreviewView::SetPrintView(CView* pPrintView) {
    if (!pPrintView)
        return FALSE;
    m_pPrintView = pPrintView;
    m_info = std::make_unique<CPrintInfo>();
    m_pPreviewInfo = m_info.get();
    // Set before OnPreparePrinting, so that the view can already tell a preview from real printing
    // there.
    m_info->m_bPreview = TRUE;
    if (!pPrintView->OnPreparePrinting(m_pPreviewInfo) || !m_info->m_pPD->m_pd.hDC)
        return FALSE;
    const HDC printer = m_info->m_pPD->m_pd.hDC;
    const platform::shell::PrinterSelection selection =
        platform::shell::SelectionOf(m_info->m_pPD->m_pd.hDevNames, m_info->m_pPD->m_pd.hDevMode);

    // The pages are drawn on a context that answers every question as the printer does and
    // whose units are printer pixels. Its own resolution stays the screen's: GDI+ on a preview
    // counts display units in device pixels, as on the screen the preview stands for, where
    // on the printer they are hundredths of an inch.
    cairo_surface_t* idle = IdleSurface();
    m_hPageDC = platform::CreateSurfaceDC(idle, POINT{0, 0});
    cairo_surface_destroy(idle);
    if (!m_hPageDC)
        return FALSE;
    m_printerDpi = ::GetDeviceCaps(printer, LOGPIXELSY);
    m_screenDpi = ScreenDpi();
    platform::SetDCDevice(m_hPageDC, std::make_unique<platform::shell::PrinterDevice>(
                                         selection.device, selection.mode));
    // The whole sheet in printer pixels, including the margins the printer cannot reach.
    m_paper =
        SIZE{::GetDeviceCaps(printer, PHYSICALWIDTH), ::GetDeviceCaps(printer, PHYSICALHEIGHT)};
    m_dc = std::make_unique<CDC>();
    m_dc->Attach(m_hPageDC);
    m_dc->m_bPrinting = TRUE;
    m_pPreviewDC = m_dc.get();

    // A requested count of 0 becomes 1, and one above m_nMaxPages becomes m_nMaxPages.
    m_nPages = std::clamp<UINT>(m_info->m_nNumPreviewPages, 1, m_nMaxPages);
    // Must precede SetCurrentPage, which prints the first page at once: the view gets its chance
    // to set up for printing before any OnPrepareDC or OnPrint.
    pPrintView->OnBeginPrinting(m_pPreviewDC, m_pPreviewInfo);
    SetCurrentPage(m_info->m_nCurPage, TRUE);
    return TRUE;
}

// The returned surface belongs to m_pages and is not to be destroyed by the caller. Null means
// that the page is outside the known range, turned out not to exist, or had no surface made for
// it.
cairo_surface_t* CPreviewView::Page(UINT nPage) {
    if (!m_pPrintView || !m_info || nPage < m_info->GetMinPage() || nPage > m_info->GetMaxPage())
        return nullptr;
    if (auto found = m_pages.find(nPage); found != m_pages.end())
        return found->second.get();

    // The sheet has the printer's full resolution: 4960 x 7016 pixels at 4 bytes each take about
    // 139 MB. That is why it lives only for this call and a reduced copy is kept.
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_paper.cx, m_paper.cy));
    if (cairo_surface_status(sheet.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    cairo_t* cr = cairo_create(sheet.get());
    // A new surface is black, so the paper has to be painted white first.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);

    platform::SetDCSurface(m_hPageDC, sheet.get(), POINT{0, 0});
    m_info->m_nCurPage = nPage;
    // Set again for every page, because OnPrepareDC clears it to say that the page does not exist,
    // and that answer must not carry over to another page.
    m_info->m_bContinuePrinting = TRUE;
    m_pPrintView->OnPrepareDC(m_pPreviewDC, m_pPreviewInfo);
    const bool exists = m_info->m_bContinuePrinting != FALSE;
    if (exists) {
        // The drawing area starts in device pixels and is converted to logical units with the
        // mapping that OnPrepareDC has just chosen, so this cannot move above that call.
        m_info->m_rectDraw.SetRect(0, 0, m_pPreviewDC->GetDeviceCaps(HORZRES),
                                   m_pPreviewDC->GetDeviceCaps(VERTRES));
        m_pPreviewDC->DPtoLP(&m_info->m_rectDraw);
        m_pPrintView->OnPrint(m_pPreviewDC, m_pPreviewInfo);
    }
    // The context has to let go of the sheet before any of the returns below frees it.
    cairo_surface_t* idle = IdleSurface();
    platform::SetDCSurface(m_hPageDC, idle, POINT{0, 0});
    cairo_surface_destroy(idle);
    // If page 5 does not exist, the last page becomes 4 and later requests for 5 stop at the range
    // check. The first page is excepted, since a last page before it would leave an empty range.
    if (!exists) {
        // The view said where its document ends.
        if (nPage > m_info->GetMinPage())
            m_info->SetMaxPage(nPage - 1);
        return nullptr;
    }

    // Kept at the page's real size on the screen; every zoom is a scaling of that.
    const double scale = static_cast<double>(m_screenDpi) / m_printerDpi;
    // From 600 dpi to a 96 dpi screen the scale is 0.16, so 4960 x 7016 becomes 794 x 1123.
    // Neither side drops below one pixel.
    Surface page(Shrink(sheet.get(), std::max(1, static_cast<int>(std::lround(m_paper.cx * scale))),
                        std::max(1, static_cast<int>(std::lround(m_paper.cy * scale)))));
    if (cairo_surface_status(page.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    // Adding further pages to the map does not move this surface, so pointers handed out earlier
    // stay valid.
    return m_pages.emplace(nPage, std::move(page)).first->second.get();
}

UINT CPreviewView::PagesShown() const {
    if (!m_info)
        return 0;
    const UINT wanted = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
    const UINT last = m_info->GetMaxPage();
    // Also keeps the unsigned subtraction below from wrapping.
    if (m_nCurrentPage > last)
        return 0;
    // With two pages wanted at page 5 of 5, only 5 - 5 + 1 = 1 is left to show.
    return std::min(wanted, last - m_nCurrentPage + 1);
}

double CPreviewView::Scale() const {
    // Paper and resolution are unknown until SetPrintView has read them from the printer.
    if (m_paper.cx <= 0 || m_paper.cy <= 0 || m_printerDpi <= 0)
        return 0;
    CRect client;
    GetClientRect(&client);
    // Counts the places, not the pages that fill them, so a last page standing alone keeps the
    // size it would have beside another.
    const int pages = m_nZoomState == ZOOM_OUT ? static_cast<int>(m_nPages) : 1;
    // Two 4960 x 7016 pages in a 1016 x 800 window: across gives (1016 - 24) / 9920 = 0.1 and down
    // gives 784 / 7016, about 0.112, so the pages fit at 0.1.
    const double across =
        static_cast<double>(client.Width() - (pages + 1) * kGap) / (pages * m_paper.cx);
    const double down = static_cast<double>(client.Height() - 2 * kGap) / m_paper.cy;
    // In a window smaller than the gaps the quotients are zero or negative; the lower bound keeps
    // the page about one pixel high.
    const double fit = std::max(std::min(across, down), 1.0 / m_paper.cy);
    const double real = static_cast<double>(m_screenDpi) / m_printerDpi;
    // If one page fits at 0.12 and its real size is 0.16, the middle step is 0.14. Where the page
    // already fits at more than its real size, fit wins, so zooming in never makes it smaller.
    switch (m_nZoomState) {
    case ZOOM_IN:
        return std::max(fit, real);
    case ZOOM_MIDDLE:
        return std::max(fit, (fit + real) / 2);
    default:
        return fit;
    }
}

CRect CPreviewView::GetPageRect(UINT nIndex) const {
    if (nIndex >= PagesShown())
        return CRect();
    const double scale = Scale();
    const int width = static_cast<int>(std::lround(m_paper.cx * scale));
    const int height = static_cast<int>(std::lround(m_paper.cy * scale));
    CRect client;
    GetClientRect(&client);
    int left = 0, top = 0;
    // The row of m_nPages places is centred as a whole, even if the last one is empty. Two pages
    // 496 wide in a 1016 window make a row of 1000, so they start at 8 and 512.
    if (m_nZoomState == ZOOM_OUT) {
        const int pages = static_cast<int>(m_nPages);
        const int total = pages * width + (pages - 1) * kGap;
        left = (client.Width() - total) / 2 + static_cast<int>(nIndex) * (width + kGap);
        top = (client.Height() - height) / 2;
    } else {
        // A page with room to spare is centred; a wider one starts kGap from the left edge, so
        // that its left side can be reached by scrolling.
        left = std::max(kGap, (client.Width() - width) / 2) - m_scroll.x;
        top = kGap - m_scroll.y;
    }
    return CRect(left, top, left + width, top + height);
}

BOOL CPreviewView::OnEraseBkgnd(CDC*) {
    // OnDraw paints every pixel.
    return TRUE;
}

void CPreviewView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_APPWORKSPACE));
    UINT shown = 0;
    // PagesShown is asked again on every pass, because Page may have just moved the end of the
    // document forward.
    for (UINT index = 0; index < PagesShown(); ++index) {
        cairo_surface_t* page = Page(m_nCurrentPage + index);
        if (!page)
            break;
        // A page may have ended the document: the places follow the pages that are left.
        const CRect rect = GetPageRect(index);
        if (rect.IsRectEmpty())
            break;
        ++shown;
        // Drawn before the page, which then covers all of it but a strip at the right and the
        // bottom.
        pDC->FillSolidRect(rect.left + kShadow, rect.top + kShadow, rect.Width(), rect.Height(),
                           RGB(0, 0, 0));
        // Cairo scales the kept page onto a bitmap of exactly the size shown, and BitBlt then
        // copies it to the view pixel for pixel.
        HBITMAP bitmap = ::CreateBitmap(rect.Width(), rect.Height(), 1, 32, nullptr);
        cairo_surface_t* target = platform::GetBitmapSurface(bitmap);
        if (target) {
            cairo_t* cr = cairo_create(target);
            cairo_scale(cr, static_cast<double>(rect.Width()) / cairo_image_surface_get_width(page),
                        static_cast<double>(rect.Height()) / cairo_image_surface_get_height(page));
            cairo_set_source_surface(cr, page, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_destroy(cr);
            cairo_surface_mark_dirty(target);
            HDC memory = ::CreateCompatibleDC(pDC->m_hDC);
            // The previous bitmap is remembered so that ours can be selected out again: a bitmap
            // cannot be deleted while a context holds it.
            HGDIOBJ previous = ::SelectObject(memory, bitmap);
            ::BitBlt(pDC->m_hDC, rect.left, rect.top, rect.Width(), rect.Height(), memory, 0, 0,
                     SRCCOPY);
            ::SelectObject(memory, previous);
            ::DeleteDC(memory);
        }
        ::DeleteObject(bitmap);
        pDC->Draw3dRect(&rect, RGB(0, 0, 0), RGB(0, 0, 0));
    }
    // Reports the pages actually drawn, which can be fewer than were expected when drawing began.
    if (shown)
        OnDisplayPageNumber(m_nCurrentPage, shown);
}

void CPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed) {
    if (!m_pPreviewInfo)
        return;
    const CString text = GetPageDescription(nPage, nPagesDisplayed);
    // Sent rather than posted, because the pointer is to a local string that must still exist when
    // the frame handles the message.
    if (CFrameWnd* frame = GetParentFrame())
        frame->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
}

CString CPreviewView::GetPageDescription(UINT nPage, UINT nPagesDisplayed) const {
    if (!m_pPreviewInfo)
        return CString();
    const CString& desc = m_pPreviewInfo->m_strPageDesc;
    const int lineBreak = desc.Find(L'\n');
    // A description without a line break serves both cases: Find gives -1, so Mid starts at 0 and
    // takes the whole text.
    CString format = nPagesDisplayed == 1 ? desc.Left(lineBreak < 0 ? desc.GetLength() : lineBreak)
                                          : desc.Mid(lineBreak + 1);
    if (const int end = format.Find(L'\n'); end >= 0)
        format = format.Left(end);
    CString text;
    // Both numbers are always passed, and a format for one page simply uses only the first. Two
    // pages from page 3 give 3 and 4.
    text.Format(format.GetString(), nPage, nPage + nPagesDisplayed - 1);
    return text;
}

void CPreviewView::SetCurrentPage(UINT nPage, BOOL bClearRatios) {
    if (!m_info)
        return;
    nPage = std::max(nPage, m_info->GetMinPage());
    // Past a known end, the last page; an unknown end shows up when the page is printed.
    if (m_info->GetMaxPage() != CPrintInfo::kUnknownLastPage)
        nPage = std::min(nPage, m_info->GetMaxPage());
    m_nCurrentPage = nPage;
    // Printing the page now is what reveals an unknown end. In a document of 4 pages, asking for 5
    // makes Page set the last page to 4, and the current page falls back to it.
    if (!Page(m_nCurrentPage) && m_nCurrentPage > m_info->GetMinPage())
        m_nCurrentPage =
            std::max(m_info->GetMinPage(), std::min(m_nCurrentPage, m_info->GetMaxPage()));
    if (bClearRatios)
        m_nZoomState = ZOOM_OUT;
    m_scroll = CPoint(0, 0);
    UpdateScrollBars();
    Invalidate(TRUE);
}

void CPreviewView::Zoom(UINT nZoomState) {
    // The new state must be in place before UpdateScrollBars, which measures the page at the new
    // scale.
    m_nZoomState = nZoomState;
    m_scroll = CPoint(0, 0);
    UpdateScrollBars();
    Invalidate(TRUE);
}

void CPreviewView::UpdateScrollBars() {
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    const CRect page = GetPageRect(0);
    const bool zoomed = m_nZoomState != ZOOM_OUT && !page.IsRectEmpty();
    // Both arrays and the positions are indexed by bar, relying on SB_HORZ being 0 and SB_VERT
    // being 1.
    const int extents[] = {page.Width() + 2 * kGap, page.Height() + 2 * kGap};
    const int views[] = {client.Width(), client.Height()};
    LONG* positions[] = {&m_scroll.x, &m_scroll.y};
    for (int bar : {SB_HORZ, SB_VERT}) {
        // Left as it is, this empty range hides the bar.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
        if (zoomed && extents[bar] > views[bar]) {
            // The range is inclusive: an extent of 810 in a view of 600 gives nMax 809 and nPage
            // 600, and the position runs from 0 to 210.
            info.nMax = extents[bar] - 1;
            info.nPage = static_cast<UINT>(views[bar]);
            *positions[bar] = std::clamp<LONG>(*positions[bar], 0, extents[bar] - views[bar]);
            info.nPos = *positions[bar];
        } else {
            *positions[bar] = 0;
        }
        ::SetScrollInfo(m_hWnd, bar, &info, TRUE);
    }
}

void CPreviewView::Scroll(int bar, WPARAM code) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    // An empty range means that the page fits in this direction and there is nothing to scroll.
    if (!::GetScrollInfo(m_hWnd, bar, &info) || info.nMax <= 0)
        return;
    int position = info.nPos;
    switch (LOWORD(code)) {
    case SB_LINEUP:
        position -= kScrollLine;
        break;
    case SB_LINEDOWN:
        position += kScrollLine;
        break;
    case SB_PAGEUP:
        position -= static_cast<int>(info.nPage);
        break;
    case SB_PAGEDOWN:
        position += static_cast<int>(info.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // Taken from the scroll info because the message itself carries only 16 bits of the
        // position.
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = 0;
        break;
    case SB_BOTTOM:
        // Beyond the last valid position; the clamp below brings it back.
        position = info.nMax;
        break;
    default:
        return;
    }
    // The same limit UpdateScrollBars uses: 809 - 600 + 1 = 210. It is above zero because a range
    // is only set when the page is larger than the view.
    position = std::clamp(position, 0, info.nMax - static_cast<int>(info.nPage) + 1);
    (bar == SB_HORZ ? m_scroll.x : m_scroll.y) = position;
    ::SetScrollPos(m_hWnd, bar, position, TRUE);
    Invalidate(TRUE);
}

LRESULT CPreviewView::OnHScroll(WPARAM wParam, LPARAM) {
    Scroll(SB_HORZ, wParam);
    return 0;
}

LRESULT CPreviewView::OnVScroll(WPARAM wParam, LPARAM) {
    Scroll(SB_VERT, wParam);
    return 0;
}

void CPreviewView::OnSize(UINT, int, int) {
    // The fitting scale and the places of the pages depend on the window's size, so the bars are
    // set anew and the whole view is redrawn.
    UpdateScrollBars();
    Invalidate(TRUE);
}

void CPreviewView::OnPreviewClose() {
    // The preview may be gone when this returns, so no member may be used after it.
    if (m_pOrigView)
        m_pOrigView->OnEndPrintPreview(m_pPreviewDC, m_pPreviewInfo, POINT{0, 0}, this);
    else
        DestroyWindow();
}

void CPreviewView::OnPreviewPrint() {
    // Closing the preview deletes it: what printing needs is taken first.
    CView* view = m_pOrigView;
    OnPreviewClose();
    // The view prints afresh, as if the print command had been chosen there; the kept pages have
    // only the screen's resolution.
    if (view)
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CPreviewView::OnNextPage() {
    // Moves by one page even when two are shown, so pages 1 and 2 are followed by 2 and 3.
    SetCurrentPage(m_nCurrentPage + 1, FALSE);
}

void CPreviewView::OnPrevPage() {
    // Keeps the unsigned page number from reaching 0; SetCurrentPage raises it further if the
    // document starts later.
    if (m_nCurrentPage > 1)
        SetCurrentPage(m_nCurrentPage - 1, FALSE);
}

void CPreviewView::OnNumPageChange() {
    // Switches between one page and two, or stays at one if m_nMaxPages allows no more.
    m_nPages = m_nPages == 1 ? std::min<UINT>(2, m_nMaxPages) : 1;
    // The application keeps the choice as well, so it outlasts this view.
    AfxGetApp()->m_nNumPreviewPages = m_nPages;
    Zoom(ZOOM_OUT);
}

void CPreviewView::OnZoomIn() {
    // The zoom states are consecutive numbers, so one step is plus or minus 1 within the two ends.
    if (m_nZoomState != ZOOM_IN)
        Zoom(m_nZoomState + 1);
}

void CPreviewView::OnZoomOut() {
    if (m_nZoomState != ZOOM_OUT)
        Zoom(m_nZoomState - 1);
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI) {
    // Enabled while a page follows the last one shown: with two pages shown of 4, page 2 gives 2 +
    // 2 = 4 and is enabled, page 3 gives 5 and is not.
    pCmdUI->Enable(m_info && m_nCurrentPage + PagesShown() <= m_info->GetMaxPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_info && m_nCurrentPage > m_info->GetMinPage());
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI) {
    CString text;
    // The caption names what the button switches to, not what is shown now.
    text.LoadString(m_nPages == 1 ? AFX_IDS_TWOPAGE : AFX_IDS_ONEPAGE);
    pCmdUI->SetText(text.GetString());
    // A document of one page needs no second place, but if two places are already open the button
    // still works, to go back to one.
    pCmdUI->Enable(m_nZoomState == ZOOM_OUT && m_nMaxPages > 1 && m_info &&
                   (m_info->GetMaxPage() > m_info->GetMinPage() || m_nPages > 1));
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nZoomState != ZOOM_IN);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nZoomState != ZOOM_OUT);
}
