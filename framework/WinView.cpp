/*
 * Routes what Windows and MFC send to a view into the hooks of the view interface. WindowProc
 * decodes input, size, scroll and paint messages, while the message map holds the print commands.
 * Painting first records the damaged area in m_updateRegion, from which GetUpdateRects can then
 * produce rectangles. The nested drop target forwards OLE callbacks to DragEnter, DragOver,
 * DragLeave and Drop; the first three share m_dropEffect, so the answer settled on entry is
 * repeated while the pointer moves. Printing consults the print manager when there is one, and the
 * view draws the page unless the manager declines it.
 */
#include "framework/WinView.h"

#include "framework/PrintPreviewView.h"

#include "framework/BaseApplication.h"
#include "framework/ClipboardFormats.h"
#include "framework/PrintIFace.h"
#include "framework/PrivateDrag.h"
#include "framework/ScrollThumbPosition.h"
#include "framework/VNGdiPlusDraw.h"
#include "framework/ViewTimer.h"
#include "framework/WinBasePageFrame.h"
#include "framework/WinWheelWnd.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/Dc.h"
#include "platform/afx/FrameWnd.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/OleDataSource.h"
#include "platform/afx/PaintDc.h"
#include "platform/afx/PrintInfo.h"
#include "platform/afx/ScrollBar.h"
#include "platform/gdi/Gdi.h"
#include "platform/shell/Clipboard.h"
#include "platform/shell/DropFiles.h"
#include "platform/user/User.h"

#include <algorithm>
#include <cwchar>
#include <memory>

IMPLEMENT_DYNCREATE(CVNWinView, CView)

BEGIN_MESSAGE_MAP(CVNWinView, CView)
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CVNWinView::OnFilePrintPreview)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CVNWinView::OnUpdateFilePrintPreview)
END_MESSAGE_MAP()

namespace {

// GetKeyState puts the down state in the high bit and the toggle state in the low bit, so a plain
// non-zero test would also report a released key that is toggled on.
bool KeyDown(int vk) {
    return (::GetKeyState(vk) & 0x8000) != 0;
}

// The cast back from the user value is valid only because StartTimer converted the view to
// CVNTimerIFace before turning it into a number; both ends must name the same type.
void DefaultTimerCallback(UINT timerId, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    if (auto* timer = reinterpret_cast<CVNTimerIFace*>(user))
        timer->OnTimer(timerId);
}

// The framework's own drags are recognised only when both formats are there.
bool HasPrivateFormats(COleDataObject* data) {
    // Asks only whether the formats are offered. ReadPrivateDrag can still fail on their contents,
    // so callers test both and otherwise treat the data as foreign.
    return data->IsDataAvailable(static_cast<CLIPFORMAT>(GetDragInfoClipboardFormat())) &&
           data->IsDataAvailable(static_cast<CLIPFORMAT>(GetObjectClipboardFormat()));
}

} // namespace

CVNWinView::CVNWinView() {
    // GetUpdateRgn and SetRectRgn fill an existing region rather than make one, so an empty region
    // has to be there before the first paint.
    m_updateRegion.CreateRectRgn(0, 0, 0, 0);
}

CVNWinView::~CVNWinView() = default;

void CVNWinView::OnUpdateFilePrintPreview(CCmdUI* ui) {
    ui->Enable(TRUE);
}

// The application is told before the preview starts, and OnEndPrintPreview undoes it. Note the
// sense of the flag: OnPrintPreviewMode gets false on entering the preview and true on leaving it.
// An application object of another class is simply not told.
void CVNWinView::OnFilePrintPreview() {
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (auto* app = dynamic_cast<CVNBaseApplication*>(AfxGetApp())) {
        app->ShowToolBars(frame, false);
        app->OnPrintPreviewMode(frame, false);
        app->SetStatusTexts(L"");
    }
    StartPrintPreview(this);
}

void CVNWinView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) {
    // The base class takes the preview down first; the toolbars come back once that is done.
    CView::OnEndPrintPreview(pDC, pInfo, point, pView);
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (auto* app = dynamic_cast<CVNBaseApplication*>(AfxGetApp())) {
        app->ShowToolBars(frame, true);
        app->OnPrintPreviewMode(frame, true);
        app->OnAfterPrintPreview();
    }
}

UINT CVNWinView::StartTimer(UINT delayMs, LPTIMECALLBACK callback) {
    // With several base classes, the CVNTimerIFace part may lie at another address than the view
    // itself, so static_cast selects it before the address becomes a plain number. A caller's own
    // callback is registered with this same value.
    return StartViewTimer(delayMs, callback ? callback : DefaultTimerCallback,
                          reinterpret_cast<DWORD_PTR>(static_cast<CVNTimerIFace*>(this)));
}

UINT CVNWinView::StopTimer(UINT timerId) {
    // Zero stands for no timer, so an id that was never set can be passed without reaching
    // StopViewTimer.
    return timerId != 0 ? StopViewTimer(timerId) : 0;
}

// Adds up the flags of the keys held: left Shift with Ctrl gives 1 + 4 = 5. With both Shift keys
// down only the left one is reported, so kLeftShift and kRightShift do not occur together.
UINT CVNWinView::GetModifiers() {
    // Each Shift key is read itself, so asking twice gives the same answer.
    UINT flags = 0;
    if (KeyDown(VK_LSHIFT))
        flags |= kLeftShift;
    else if (KeyDown(VK_RSHIFT))
        flags |= kRightShift;
    if (KeyDown(VK_MENU))
        flags |= kAlt;
    if (KeyDown(VK_CONTROL))
        flags |= kCtrl;
    return flags;
}

CScrollBar* CVNWinView::GetVertScrollBar() {
    // Without a page frame there are no scroll bars. OnScrollMessage relies on the null result to
    // drop messages that match neither bar.
    return m_pageFrame ? m_pageFrame->GetVertScrollBar() : nullptr;
}

CScrollBar* CVNWinView::GetHorzScrollBar() {
    return m_pageFrame ? m_pageFrame->GetHorzScrollBar() : nullptr;
}

void CVNWinView::OnSize(UINT, int cx, int cy) {
    // The back buffer takes the new size before the content is told of the change, so that
    // anything drawn in response finds a buffer that fits.
    ResizeBackBuffer(cx, cy);
    OnContentChanged();
}

// The same rectangle is both scroll area and clip, so pixels outside it stay untouched. No flag
// asks for invalidation: repainting the strip laid bare is up to the caller.
void CVNWinView::ScrollWindow(const RECT* rect, int dx, int dy) {
    ::ScrollWindowEx(m_hWnd, dx, dy, rect, rect, nullptr, nullptr, 0);
}

// Reports the region recorded by the latest PaintWindow, not what is pending now. False means
// there are no rectangles; bounds is left unchanged if the region data could not be fetched, so
// callers should look at the result first.
bool CVNWinView::GetUpdateRects(std::vector<DoubleRect>& rects, DoubleRect& bounds) {
    rects.clear();
    // The first call, without a buffer, returns the byte count needed; the second fills a buffer
    // of that size. An empty region still has a header, with nCount 0, and ends as false at the
    // last line.
    const DWORD size = ::GetRegionData(static_cast<HRGN>(m_updateRegion.m_hObject), 0, nullptr);
    if (size < sizeof(RGNDATAHEADER))
        return false;
    std::vector<std::uint8_t> bytes(size);
    auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
    if (::GetRegionData(static_cast<HRGN>(m_updateRegion.m_hObject), size, data) == 0)
        return false;
    const auto* list = reinterpret_cast<const RECT*>(data->Buffer);
    for (DWORD i = 0; i < data->rdh.nCount; ++i)
        rects.push_back(DoubleRect{double(list[i].left), double(list[i].top), double(list[i].right),
                                   double(list[i].bottom)});
    const RECT& box = data->rdh.rcBound;
    bounds = DoubleRect{double(box.left), double(box.top), double(box.right), double(box.bottom)};
    return !rects.empty();
}

KeyEvent CVNWinView::MakeKeyEvent(UINT key) const {
    // Here either Shift key counts, unlike GetModifiers, which tells left from right.
    return KeyEvent{static_cast<int>(key), KeyDown(VK_SHIFT), KeyDown(VK_MENU),
                    KeyDown(VK_CONTROL)};
}

LRESULT CVNWinView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The halves are signed: with the mouse captured, a point left of or above the client area is
    // negative. A low word of 0xFFFB must become -5, not 65531. For messages without a position
    // the value is meaningless and unused.
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (message) {
    case WM_CREATE:
        // The drop target needs the finished window, so registration follows the base handling.
        // Returning -1 makes Windows abandon the creation.
        if (CView::WindowProc(message, wParam, lParam) == -1)
            return -1;
        m_dropTarget.Register(this);
        return 0;
    case WM_KEYDOWN: {
        const KeyEvent event = MakeKeyEvent(static_cast<UINT>(wParam));
        // PreKeyDown has the first say: when it returns true the key is used up and OnKeyDown does
        // not see it.
        if (!PreKeyDown(event))
            OnKeyDown(event);
        return 0;
    }
    case WM_KEYUP:
        OnKeyUp(MakeKeyEvent(static_cast<UINT>(wParam)));
        // The default handling turns the Menu key's release into a context-menu request.
        return CView::WindowProc(message, wParam, lParam);
    case WM_LBUTTONDOWN:
        OnLButtonDown(point);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(point);
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(point);
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown(point);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMoveMessage(point);
        return CView::WindowProc(message, wParam, lParam);
    case WM_MOUSELEAVE:
        m_mouseTracking = false;
        return 1;
    case WM_MOUSEWHEEL:
        // A wheel turn with Ctrl held ends here: it neither scrolls nor goes on to the default
        // handling.
        if (wParam & MK_CONTROL)
            return 0;
        OnWheelMessage(wParam, lParam);
        return CView::WindowProc(message, wParam, lParam);
    case WM_MBUTTONDOWN:
        // The comparison is exact, so autoscrolling starts only with the middle button alone; with
        // Shift, Ctrl or another button also down, the message gets the default handling.
        if (LOWORD(wParam) == MK_MBUTTON) {
            StartAutoscroll(this, true, true);
            return 0;
        }
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        OnScrollMessage(message == WM_VSCROLL, wParam, lParam);
        return 0;
    case WM_SIZE:
        // The base class handles the new size before OnSize rebuilds the back buffer and announces
        // the change.
        CView::WindowProc(message, wParam, lParam);
        OnSize(static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)),
               static_cast<short>(HIWORD(lParam)));
        return 0;
    case WM_PAINT:
        PaintWindow();
        return 0;
    default:
        break;
    }
    return CView::WindowProc(message, wParam, lParam);
}

void CVNWinView::OnMouseMoveMessage(const POINT& point) {
    if (::GetCapture() == m_hWnd)
        m_mouseTracking = true;
    if (!m_mouseTracking) {
        // A TME_LEAVE request is good for one WM_MOUSELEAVE, whose handling clears the flag so
        // that the next move asks again. A failed request leaves the flag false and is retried on
        // the next move.
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        m_mouseTracking = ::TrackMouseEvent(&track) != FALSE;
    }
    POINT screen = point;
    ::ClientToScreen(m_hWnd, &screen);
    // When another window lies under the pointer, the mouse has left the view or reached something
    // covering it, and the move may become a drag. StartDrag itself checks whether one is allowed.
    // DoDragDrop runs until the drop, so OnMouseMove follows only afterwards.
    if (::WindowFromPoint(screen) != m_hWnd)
        StartDrag(point);
    OnMouseMove(point);
}

// Turns a wheel message into a direction and a signed step count. Shift makes it horizontal, and
// so does a pointer resting on a horizontal scroll bar. The position in lParam is in screen
// coordinates, as WindowFromPoint needs.
void CVNWinView::OnWheelMessage(WPARAM wParam, LPARAM lParam) {
    const POINT screen{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    bool horizontal = (LOWORD(wParam) & MK_SHIFT) != 0;
    if (HWND under = ::WindowFromPoint(screen)) {
        wchar_t className[32] = {};
        ::GetClassNameW(under, className, 32);
        if (std::wstring_view(className) == L"ScrollBar" &&
            (::GetWindowLongW(under, GWL_STYLE) & SBS_VERT) == 0)
            horizontal = true;
    }
    // The shift applies to the magnitude, so one notch back is as far as one notch forward.
    const int delta = static_cast<short>(HIWORD(wParam));
    // Shifting a negative number right rounds away from zero. With a shift of 5, 120 gives 3 but
    // -120 would give -4; negating around the shift gives -3.
    const int notches = delta < 0 ? -((-delta) >> GetWheelShift()) : delta >> GetWheelShift();
    OnWheel(horizontal, notches);
}

void CVNWinView::OnScrollMessage(bool vertical, WPARAM wParam, LPARAM lParam) {
    auto* bar =
        dynamic_cast<CScrollBar*>(CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam)));
    // The scroll bar object gets the message first; if it handles it, the view does nothing.
    if (bar && bar->SendChildNotifyLastMsg())
        return;
    // Only the page frame's own bar for this direction scrolls the view; scroll messages from
    // other controls are dropped.
    if (!bar || bar != (vertical ? GetVertScrollBar() : GetHorzScrollBar()))
        return;
    const UINT code = LOWORD(wParam) & 0xFF;
    // OnScroll takes both directions in one word, horizontal code in the low byte and vertical in
    // the high byte, with 0xFF for the direction that does not move. SB_PAGEDOWN, 3, becomes
    // 0x03FF vertically and 0xFF03 horizontally.
    const UINT codes = vertical ? (code << 8) | 0xFF : 0xFF00 | code;
    OnScroll(codes, ScrollThumbPosition(GetSafeHwnd(), vertical ? WM_VSCROLL : WM_HSCROLL, wParam,
                                        lParam));
}

void CVNWinView::PaintWindow() {
    // The region must be fetched before CPaintDC is made, because BeginPaint validates the window
    // and empties it. When nothing is pending or the call fails, the whole client area is taken
    // instead.
    if (::GetUpdateRgn(m_hWnd, static_cast<HRGN>(m_updateRegion.m_hObject), FALSE) <= NULLREGION) {
        CRect client;
        GetClientRect(&client);
        m_updateRegion.SetRectRgn(&client);
    }
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    dc.SelectClipRgn(&m_updateRegion);
    OnDraw(&dc);
}

void CVNWinView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    pDC->SetMapMode(MM_TEXT);
    // Print information is passed only for printing and preview, so screen painting skips the
    // print manager.
    if (pInfo)
        if (CVNPrintIFace* print = GetPrintManager())
            print->OnPrepareDC(pDC, pInfo);
    CView::OnPrepareDC(pDC, pInfo);
}

void CVNWinView::OnDraw(CDC* pDC) {
    CVNGdiPlusDraw graphics(pDC);
    CRect client;
    GetClientRect(&client);
    Paint(graphics, client);
    graphics.EndDraw();
}

BOOL CVNWinView::OnPreparePrinting(CPrintInfo* pInfo) {
    if (CVNPrintIFace* print = GetPrintManager())
        print->OnPreparePrinting(pInfo);
    // A print manager that made no pages has said why: no job starts and no file is written.
    if (pInfo && !pInfo->m_bPreview && !pInfo->m_bContinuePrinting)
        return FALSE;
    if (!DoPreparePrinting(pInfo))
        return FALSE;
    // Paints anything still pending, such as the area a print dialog covered, before the job goes
    // on.
    UpdateWindow();
    return TRUE;
}

void CVNWinView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    if (pInfo && pInfo->m_pPD)
        if (CVNPrintIFace* print = GetPrintManager())
            print->OnBeginPrinting(pDC, pInfo, pInfo->m_pPD);
}

void CVNWinView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    CVNPrintIFace* print = GetPrintManager();
    // A manager that returns false suppresses the view's own drawing of this page.
    if (print && !print->OnPrint(pDC, pInfo))
        return;
    CVNGdiPlusDraw graphics(pDC);
    // In a preview the output goes to the screen while the attribute DC describes the printer, so
    // the resolution is read from the attribute DC when there is one.
    const HDC attributes = pDC->m_hAttribDC ? pDC->m_hAttribDC : pDC->m_hDC;
    graphics.SetFixedDpi(static_cast<float>(::GetDeviceCaps(attributes, LOGPIXELSY)));
    graphics.SetFixedDpiMode(pInfo && pInfo->m_bPreview);
    const int page = pInfo ? static_cast<int>(pInfo->m_nCurPage) : 1;
    PreparePrintPage(graphics, page);
    PrintPage(graphics, page);
    EndPrintPage();
}

void CVNWinView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
    if (CVNPrintIFace* print = GetPrintManager())
        print->OnEndPrinting(pDC, pInfo);
}

// True means that a drag was allowed and had something to carry, not that anything was dropped: it
// is returned even when no data source could be made or the user cancelled.
bool CVNWinView::StartDrag(const POINT& point) {
    DragInfo info;
    if (!CanStartDrag() || !GetDragInfo(point, info))
        return false;
    RECT rect{};
    std::unique_ptr<COleDataSource> source(CreateDragSource(info, point, rect));
    if (source) {
        const DROPEFFECT effect =
            source->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, &rect);
        // Both bits of 10, that is 8 and 2, must be set. A plain DROPEFFECT_MOVE is 2, and 2 & 10
        // is 2, so it does not call OnDragMovedOut.
        if ((effect & 10) == 10)
            OnDragMovedOut();
    }
    return true;
}

bool CVNWinView::OnDragFiles(COleDataObject* data, double, double) {
    STGMEDIUM medium{};
    if (!data->GetData(CF_HDROP, &medium))
        return false;
    auto drop = static_cast<HDROP>(medium.hGlobal);
    bool accepted = false;
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        if (length == 0)
            continue;
        // The length excludes the closing zero but the call writes one, hence the extra unit,
        // which resize then takes off.
        std::wstring name(length + 1, L'\0');
        ::DragQueryFileW(drop, i, name.data(), length + 1);
        name.resize(length);
        // The call stands left of the || so that every named file is offered, even after one has
        // been accepted.
        accepted = AcceptDroppedFile(CString(name.c_str())) || accepted;
    }
    ::ReleaseStgMedium(&medium);
    return accepted;
}

bool CVNWinView::NextDroppedFileName(const wchar_t*& cursor, wchar_t* buffer,
                                     std::size_t bufferSize) {
    if (cursor == nullptr || *cursor == L'\0' || buffer == nullptr || bufferSize == 0)
        return false;
    const std::size_t length = std::wcslen(cursor);
    const std::size_t copied = std::min(length, bufferSize - 1);
    std::wmemcpy(buffer, cursor, copied);
    buffer[copied] = L'\0';
    // The cursor moves by the full length, not the copied one, so a cut name does not leave its
    // tail to be read as the next. With a buffer of 4, "abcdef" yields "abc" and the cursor
    // advances 7.
    cursor += length + 1;
    return true;
}

bool CVNWinView::ReadPrivateDrag(COleDataObject* data, DragInfo& info,
                                 std::vector<std::uint8_t>& payload) {
    const PrivateDrag drag(data);
    if (!drag.valid)
        return false;
    info = drag.info;
    // The bytes are copied so that the payload stays usable after the local PrivateDrag is gone.
    payload.assign(drag.payload.bytes, drag.payload.bytes + drag.payload.size);
    return true;
}

// Tries the formats in a fixed order: private, files, metafile, bitmap, text, then anything else.
// The first that fits settles m_dropEffect, which DragOver repeats. Files that are all refused
// fall through to the later formats.
DROPEFFECT CVNWinView::DragEnter(COleDataObject* data, DWORD keyState, CPoint point) {
    m_dropEffect = DROPEFFECT_COPY;
    const double x = point.x;
    const double y = point.y;
    DragInfo info;
    std::vector<std::uint8_t> bytes;
    if (HasPrivateFormats(data) && ReadPrivateDrag(data, info, bytes)) {
        const DragPayload payload{static_cast<std::int32_t>(bytes.size()), bytes.data()};
        m_dropEffect = OnDragEnterPrivate(point, &info, payload) ? 10 : DROPEFFECT_MOVE;
        // Ctrl or kForceCopy changes only the returned value. m_dropEffect keeps the uncopied
        // effect, so DragOver can go back to it when Ctrl is released.
        return (info.flags & DragInfo::kForceCopy) || (keyState & MK_CONTROL) ? DROPEFFECT_COPY
                                                                              : m_dropEffect;
    }
    if (data->IsDataAvailable(CF_HDROP) && OnDragFiles(data, x, y))
        return m_dropEffect;
    if (data->IsDataAvailable(CF_ENHMETAFILE) || data->IsDataAvailable(CF_METAFILEPICT)) {
        // The enhanced metafile when it can be read, else the metafile picture.
        for (CLIPFORMAT format : {CLIPFORMAT(CF_ENHMETAFILE), CLIPFORMAT(CF_METAFILEPICT)}) {
            // This fetch only tests whether the format can be delivered; the medium is released at
            // once and OnDragMetafile receives the data object itself. If neither format can be
            // read, the drag is refused without trying bitmaps or text.
            STGMEDIUM medium{};
            if (data->GetData(format, &medium)) {
                ::ReleaseStgMedium(&medium);
                OnDragMetafile(data, format, x, y);
                return m_dropEffect;
            }
        }
        m_dropEffect = DROPEFFECT_NONE;
        return m_dropEffect;
    }
    for (CLIPFORMAT format : {CLIPFORMAT(CF_DIB), CLIPFORMAT(CF_BITMAP), CLIPFORMAT(CF_TIFF)})
        if (data->IsDataAvailable(format)) {
            OnDragBitmap(data, format, x, y);
            return m_dropEffect;
        }
    for (CLIPFORMAT format :
         {CLIPFORMAT(CF_UNICODETEXT), CLIPFORMAT(CF_TEXT), CLIPFORMAT(CF_OEMTEXT)})
        if (data->IsDataAvailable(format)) {
            OnDragText(data, format, x, y);
            return m_dropEffect;
        }
    m_dropEffect = DROPEFFECT_NONE;
    OnDragOther(data, x, y);
    return DROPEFFECT_NONE;
}

DROPEFFECT CVNWinView::DragOver(COleDataObject* data, DWORD keyState, CPoint point) {
    DragInfo info;
    std::vector<std::uint8_t> bytes;
    const bool own = data->IsDataAvailable(static_cast<CLIPFORMAT>(GetObjectClipboardFormat())) &&
                     ReadPrivateDrag(data, info, bytes);
    // The hook is called for foreign data too, with a null info to mark it.
    OnDragOverPrivate(own ? &info : nullptr, point);
    const bool copy = (keyState & MK_CONTROL) || (own && (info.flags & DragInfo::kForceCopy));
    return copy ? DROPEFFECT_COPY : m_dropEffect;
}

void CVNWinView::DragLeave() {
    OnDragLeave();
    m_dropEffect = DROPEFFECT_NONE;
}

BOOL CVNWinView::Drop(COleDataObject* data, DROPEFFECT dropEffect, CPoint point) {
    DragInfo info;
    std::vector<std::uint8_t> bytes;
    if (HasPrivateFormats(data) && ReadPrivateDrag(data, info, bytes)) {
        const DragPayload payload{static_cast<std::int32_t>(bytes.size()), bytes.data()};
        // An effect with both bits of 10 set counts as a copy here, as do the copy effect and the
        // drag's own kForceCopy.
        const bool copy = (dropEffect & DROPEFFECT_COPY) || (dropEffect & 10) == 10 ||
                          (info.flags & DragInfo::kForceCopy);
        OnDropPrivate(&info, &payload, point, copy);
    } else {
        // Foreign data takes two steps: OnDropPrivate with null arguments reports the drop point,
        // then OnDropOther gets the data.
        OnDropPrivate(nullptr, nullptr, point, true);
        OnDropOther(data);
    }
    return TRUE;
}

DROPEFFECT CVNWinView::DropTarget::OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keys,
                                               CPoint pt) {
    // The target is handed a plain CWnd; a window that is not a CVNWinView refuses the drag.
    auto* view = dynamic_cast<CVNWinView*>(wnd);
    return view ? view->DragEnter(data, keys, pt) : DROPEFFECT_NONE;
}

DROPEFFECT CVNWinView::DropTarget::OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keys,
                                              CPoint pt) {
    auto* view = dynamic_cast<CVNWinView*>(wnd);
    return view ? view->DragOver(data, keys, pt) : DROPEFFECT_NONE;
}

void CVNWinView::DropTarget::OnDragLeave(CWnd* wnd) {
    if (auto* view = dynamic_cast<CVNWinView*>(wnd))
        view->DragLeave();
}

BOOL CVNWinView::DropTarget::OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint pt) {
    auto* view = dynamic_cast<CVNWinView*>(wnd);
    return view ? view->Drop(data, effect, pt) : FALSE;
}
