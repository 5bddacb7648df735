/*
 * Builds a window whose two colour panels share the client area under a splitter, and carries
 * private drags from the left panel to the right. OnCreate makes both panels, then the splitter
 * that joins them, then the right panel's content, because each step needs the windows of the one
 * before. Later sizes go through the root of the split tree, and the panels report theirs through
 * onSize to onLayout. A drag leaves as two global memory blocks and ends as a line of text in
 * drops.
 */
#include "tests/framework/panes/PanesWindow.h"

#include "framework/ClipboardFormats.h"
#include "framework/ControlsFactory.h"
#include "framework/DragInfo.h"
#include "framework/IVNGraphics.h"
#include "framework/ListImageViewImp.h"
#include "framework/OleDropSource.h"
#include "framework/RawImage.h"
#include "framework/SplitterWin.h"
#include "framework/VNBrush.h"

#include "platform/afx/AfxApi.h"
#include "platform/afx/GdiObject.h"
#include "platform/afx/MessageMap.h"
#include "platform/afx/OleDataSource.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/TextEncoding.h"
#include "platform/controls/CommonControlTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

#include <cstring>
#include <vector>

namespace {

// Copies the bytes into a new movable block and returns it unlocked. It is not freed here: the
// data source it is handed to takes it over.
HGLOBAL Block(const void* bytes, std::size_t size) {
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(handle), bytes, size);
    GlobalUnlock(handle);
    return handle;
}

} // namespace

void ColourPanel::OnSizeHook() {
    // onSize stays empty until OnCreate sets it, after the panel's window exists, and calling an
    // empty std::function throws.
    if (onSize)
        onSize();
}

void ColourPanel::Paint(IVNGraphics* graphics, const RECT* client, CRgn*) {
    const double w = client->right - client->left;
    const double h = client->bottom - client->top;
    graphics->BeginPath();
    graphics->AddRectangle(0, 0, w, h);
    graphics->FillPath(CVNBrush(CVNBrush::kSolid, m_colour, m_colour));
    graphics->BeginPath();
    // The frame lies 10 units inside each edge, so a 150 by 100 panel gets one of 130 by 80. Under
    // 20 units the size would turn negative, hence the floor of 0.
    graphics->AddRectangle(10, 10, std::max(w - 20, 0.0), std::max(h - 20, 0.0));
    graphics->StrokePath(GraphicsPen{});
}

BEGIN_MESSAGE_MAP(PanesWindow, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

bool PanesWindow::Create(int x, int y, int width, int height) {
    const LPCWSTR windowClass = AfxRegisterWndClass(
        0, LoadCursorW(nullptr, IDC_ARROW), static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return CreateEx(0, windowClass, L"Panes", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, x,
                    y, width, height, nullptr, nullptr) != FALSE;
}

int PanesWindow::OnCreate(CREATESTRUCTW* create) {
    if (CWnd::OnCreate(create) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    const LPCWSTR panelClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW));
    for (ColourPanel* panel : {&left, &right}) {
        if (!panel->CreateEx(0, panelClass, L"",
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, client,
                             this, 0))
            return -1;
        // onLayout is looked up at each call, so an owner may set it after Create, as the panes
        // demo does.
        panel->onSize = [this] {
            if (onLayout)
                onLayout();
        };
    }
    left.SetDragListener(this);
    right.RegisterDropTarget(&right);
    right.SetDragDropHandler(this);
    // The tree starts as the left panel alone, which Split then divides; afterwards Splitter() and
    // OnSize expect the bar at the root.
    m_splits.m_root = &left;
    if (!m_splits.Split(&left, &right, true, true, kFirstPosition, this, kSplitterId, false))
        return -1;
    AddContent();
    return 0;
}

void PanesWindow::AddContent() {
    tree.Create(0, WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASLINES | TVS_LINESATROOT,
                CRect(20, 20, 180, 150), &right, 200);
    // The last argument names the sibling to insert after: Garden follows House, and Reports
    // follows Plans at the top level.
    HTREEITEM plans = tree.InsertItem(L"Plans", TVI_ROOT, TVI_LAST);
    HTREEITEM house = tree.InsertItem(L"House", plans, nullptr);
    tree.InsertItem(L"Garden", plans, house);
    tree.InsertItem(L"Reports", TVI_ROOT, plans);
    tree.Expand(plans, TVE_EXPAND);
    thumbnails.reset(GetControlsFactory()->CreateListImageViewImp(
        0, WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_ICON, CRect(20, 170, 300, 310), &right, 201));
    thumbnails->SetImageSize(32, 32, 0, 0, 0);
    const COLORREF colours[] = {RGB(200, 60, 60), RGB(60, 160, 60), RGB(60, 60, 200)};
    const wchar_t* names[] = {L"Red", L"Green", L"Blue"};
    thumbnails->BeginInsert(3, -1);
    for (int i = 0; i < 3; ++i) {
        const int side = 16 + 8 * i;
        // One buffer holds the header and, straight after it, the pixels at 4 bytes each. The
        // sides are 16, 24 and 32, so the first image has a stride of 64 and 1024 bytes of pixels.
        std::vector<std::uint8_t> image(sizeof(RawImage) + side * side * 4);
        RawImage header;
        header.width = header.height = side;
        header.stride = side * 4;
        std::memcpy(image.data(), &header, sizeof(header));
        for (int p = 0; p < side * side; ++p) {
            // Bytes go in as blue, green, red, so the first colour is stored as 60, 60, 200. The
            // fourth byte keeps the vector's 0.
            std::uint8_t* at = image.data() + sizeof(RawImage) + p * 4;
            at[0] = GetBValue(colours[i]);
            at[1] = GetGValue(colours[i]);
            at[2] = GetRValue(colours[i]);
        }
        thumbnails->AddItem(names[i], reinterpret_cast<const RawImage*>(image.data()), nullptr);
    }
    thumbnails->EndInsert(0);
}

void PanesWindow::OnDestroy() {
    // A parent gets WM_DESTROY while its child windows still exist, so both members let go of
    // theirs before Windows destroys the children.
    thumbnails.reset();
    tree.Detach();
    CWnd::OnDestroy();
}

void PanesWindow::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // A size message can come before Split has put a splitter at the root, and minimising sends 0
    // by 0. Both are passed over, so the panels keep their last layout.
    if (m_splits.m_root != nullptr && m_splits.m_root->IsSplitter() && cx > 0 && cy > 0)
        m_splits.m_root->Resize(cx, cy, 0, 0);
}

CVNSplitterWin* PanesWindow::Splitter() const {
    return dynamic_cast<CVNSplitterWin*>(m_splits.m_root);
}

std::string PanesWindow::Widths() {
    return "panes " + std::to_string(left.CVNSplitItem::GetWidth()) + " " +
           std::to_string(right.CVNSplitItem::GetWidth());
}

void PanesWindow::OnDragStart(const POINT&) {
    DragInfo info;
    info.first = 1;
    info.firstText = L"Left panel";
    std::vector<std::uint8_t> record(DragInfo::kRecordSize);
    info.Write(record.data());
    const char object[] = "left";
    COleDataSource source;
    source.CacheGlobalData(static_cast<CLIPFORMAT>(GetDragInfoClipboardFormat()),
                           Block(record.data(), record.size()));
    // The terminator is left out: 4 bytes travel, and the drop side goes by the payload's size.
    source.CacheGlobalData(static_cast<CLIPFORMAT>(GetObjectClipboardFormat()),
                           Block(object, sizeof(object) - 1));
    CVNOleDropSource dropSource;
    CBitmap image;
    const std::vector<std::uint32_t> pixels(24 * 16, 0xFF3060A0);
    image.CreateBitmap(24, 16, 1, 32, pixels.data());
    dropSource.SetDragImage(&image);
    // The call returns only when the drag has ended, so the source, the image and the drop source
    // can live on the stack.
    source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, nullptr, &dropSource);
}

void PanesWindow::OnDropPrivate(const POINT& point, const DragInfo* info,
                                const DragPayload* payload, int) {
    // OnDragEnterPrivate looks at info alone, so a missing payload is caught here and adds no
    // line. Text "Left panel" with payload "left" at (30, 40) becomes "Left panel left at 30,40".
    if (info == nullptr || payload == nullptr)
        return;
    drops.push_back(platform::WideToUtf8(static_cast<const wchar_t*>(info->firstText)) + " " +
                    std::string(reinterpret_cast<const char*>(payload->bytes),
                                static_cast<std::size_t>(payload->size)) +
                    " at " + std::to_string(point.x) + "," + std::to_string(point.y));
}
