// Server documents and their items in this process: the embedded item made once and owned by
// the document, drawing for an aspect, verbs, the data an item hands to a copy or a drag.

#include "platform/afx/AfxApi.h"
#include "platform/afx/Dc.h"
#include "platform/afx/DocObjectServerItem.h"
#include "platform/afx/OleDataObject.h"
#include "platform/afx/OleDropTarget.h"
#include "platform/afx/OleServerDoc.h"
#include "platform/afx/Wnd.h"
#include "platform/base/GlobalMemory.h"
#include "platform/ole/Ole.h"
#include "platform/shell/Clipboard.h"
#include "platform/testing/Harness.h"
#include "platform/user/User.h"
#include "tests/platform/base/GlobalBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::testing::Harness;

// Counts the items alive, so TearDown can tell whether deleting the document deleted its items as
// well.
int g_liveItems = 0;

class SheetItem : public CDocObjectServerItem {
public:
    // TRUE asks for automatic deletion: the document deletes the item when it goes away itself.
    explicit SheetItem(COleServerDoc* document) : CDocObjectServerItem(document, TRUE) {
        ++g_liveItems;
    }
    ~SheetItem() override { --g_liveItems; }

    BOOL OnDraw(CDC* pDC, CSize& rSize) override {
        // Kept so that a test can see whether drawing got this far; it stays null if the aspect
        // was refused earlier.
        drawnOn = pDC;
        rSize = CSize(3000, 3000);
        return TRUE;
    }
    BOOL OnGetExtent(DVASPECT aspect, CSize& size) override {
        // Only the content has a size of its own here. Other aspects go to the base class, which
        // the test expects to refuse the icon.
        if (aspect != DVASPECT_CONTENT)
            return COleServerItem::OnGetExtent(aspect, size);
        size = m_sizeExtent;
        return TRUE;
    }
    BOOL OnRenderGlobalData(LPFORMATETC format, HGLOBAL* block) override {
        // Until a test sets the format, rendered is 0 and the registered formats are refused.
        if (format->cfFormat != rendered)
            return FALSE;
        *block = BlockOf("sheet drawing");
        return TRUE;
    }
    void OnShow() override { verbs.push_back("show"); }
    void OnOpen() override { verbs.push_back("open"); }
    void OnHide() override { verbs.push_back("hide"); }

    CLIPFORMAT rendered = 0;
    CDC* drawnOn = nullptr;
    std::vector<std::string> verbs;
};

class SheetDocument : public COleServerDoc {
public:
    int made = 0;

protected:
    // Called by GetEmbeddedItem when the document has no embedded item yet; made counts these
    // calls, which shows whether an existing item was reused.
    COleServerItem* OnGetEmbeddedItem() override {
        ++made;
        return new SheetItem(this);
    }
};

class OleServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AfxOleInit());
        rendered = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"Sheet Drawing"));
        cached = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"Sheet Info"));
        document = new SheetDocument();
    }
    void TearDown() override {
        // Deleting the document takes its items along, and this happens while OLE is still
        // running. The item count is checked after both.
        delete document;
        OleUninitialize();
        EXPECT_EQ(g_liveItems, 0) << "an item outlived its document";
    }
    // The cast holds because OnGetEmbeddedItem of SheetDocument makes nothing but SheetItem
    // objects.
    SheetItem* Embedded() { return static_cast<SheetItem*>(document->GetEmbeddedItem()); }
    // The embedded item offering one rendered and one cached format.
    SheetItem* ItemWithData() {
        SheetItem* item = Embedded();
        item->rendered = rendered;
        // One format is rendered on request by the item's OnRenderGlobalData, the other is stored
        // as a finished block, so both ways of offering data are covered.
        item->GetDataSource()->DelayRenderData(rendered);
        item->GetDataSource()->CacheGlobalData(cached, BlockOf("info"));
        return item;
    }

    Harness harness;
    CLIPFORMAT rendered = 0;
    CLIPFORMAT cached = 0;
    SheetDocument* document = nullptr;
};

TEST_F(OleServerTest, TheEmbeddedItemIsMadeOnceAndBelongsToItsDocument) {
    SheetItem* item = Embedded();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Embedded(), item);
    EXPECT_EQ(document->made, 1);
    EXPECT_EQ(item->GetDocument(), document);
    EXPECT_FALSE(item->IsLinkedItem());
    EXPECT_FALSE(document->IsInPlaceActive());

    // Made directly and not through GetEmbeddedItem, so it joins the document as a linked item and
    // made stays at 1.
    auto* linked = new SheetItem(document);
    EXPECT_TRUE(linked->IsLinkedItem());
    POSITION pos = document->GetStartPosition();
    // Items come back in the order in which they were added, and the position is null after the
    // last one.
    EXPECT_EQ(document->GetNextItem(pos), item);
    EXPECT_EQ(document->GetNextItem(pos), linked);
    EXPECT_EQ(pos, nullptr);

    // An item deleted before its document leaves it; the embedded one is then made anew.
    delete item;
    pos = document->GetStartPosition();
    EXPECT_EQ(document->GetNextItem(pos), linked);
    EXPECT_EQ(pos, nullptr);
    // The remaining linked item does not move up to be the embedded one; a new item is made, which
    // brings made to 2. The pointer is not compared with the old one, since the new item may get
    // the same address.
    EXPECT_NE(Embedded(), nullptr);
    EXPECT_EQ(document->made, 2);
}

TEST_F(OleServerTest, OnlyTheContentAspectIsDrawn) {
    SheetItem* item = Embedded();
    item->m_sizeExtent = CSize(3000, 3000);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CSize drawn;
    // The icon is tried first because drawnOn is not reset between the calls: a null pointer
    // afterwards proves that OnDraw was not reached.
    EXPECT_FALSE(item->OnDrawEx(&dc, DVASPECT_ICON, drawn));
    EXPECT_EQ(item->drawnOn, nullptr);
    EXPECT_TRUE(item->OnDrawEx(&dc, DVASPECT_CONTENT, drawn));
    EXPECT_EQ(item->drawnOn, &dc);
    EXPECT_EQ(drawn, CSize(3000, 3000));

    CSize extent;
    EXPECT_TRUE(item->OnGetExtent(DVASPECT_CONTENT, extent));
    EXPECT_EQ(extent, CSize(3000, 3000));
    EXPECT_FALSE(item->OnGetExtent(DVASPECT_ICON, extent));
}

TEST_F(OleServerTest, VerbsShowOpenOrHideTheItem) {
    struct Case {
        LONG verb;
        const char* action;
    };
    // Verb 1 opens the item, while 7, which has no action of its own, falls back to showing it as
    // the primary verb does.
    const Case cases[] = {{OLEIVERB_PRIMARY, "show"}, {OLEIVERB_SHOW, "show"}, {1, "open"},
                          {OLEIVERB_OPEN, "open"},    {OLEIVERB_HIDE, "hide"}, {7, "show"}};
    SheetItem* item = Embedded();
    for (const Case& c : cases) {
        item->verbs.clear();
        item->OnDoVerb(c.verb);
        // The whole list is compared, so a verb that triggers a second action fails as well.
        EXPECT_EQ(item->verbs, std::vector<std::string>{c.action}) << "verb " << c.verb;
    }
}

TEST_F(OleServerTest, ClipboardDataHoldsWhatTheItemRendersAndCaches) {
    SheetItem* item = ItemWithData();
    // FALSE leaves out the link format, and no offset or size is given. The caller owns the new
    // data source and releases it at the end of the test.
    COleDataSource* data = item->OnGetClipboardData(FALSE, nullptr, nullptr);
    ASSERT_NE(data, nullptr);

    COleDataObject reader;
    reader.Attach(static_cast<LPDATAOBJECT>(data->GetInterface(IID_IDataObject)), FALSE);
    HGLOBAL drawing = reader.GetGlobalData(rendered);
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(BytesOf(drawing), "sheet drawing");
    GlobalFree(drawing);
    HGLOBAL info = reader.GetGlobalData(cached);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(BytesOf(info), "info");
    GlobalFree(info);
    // The reader must let go of its data object before it is attached again below.
    reader.Release();
    // The new data source keeps copies: emptying the item's own leaves it whole.
    item->GetDataSource()->Empty();
    reader.Attach(static_cast<LPDATAOBJECT>(data->GetInterface(IID_IDataObject)), FALSE);
    EXPECT_TRUE(reader.IsDataAvailable(cached));
    reader.Release();
    data->InternalRelease();
}

// A plain window whose target takes every drop of one format as a copy.
class CopyTarget : public COleDropTarget {
public:
    CLIPFORMAT format = 0;
    std::string dropped;
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint) override {
        return data->IsDataAvailable(format) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keys, CPoint at) override {
        // The answer depends only on the format, so it stays the same while the cursor moves.
        return OnDragEnter(wnd, data, keys, at);
    }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint) override {
        HGLOBAL block = data->GetGlobalData(format);
        // Without a block nothing is taken, and FALSE makes the drag end with no effect.
        if (!block)
            return FALSE;
        dropped = BytesOf(block);
        GlobalFree(block);
        return TRUE;
    }
};

class ItemSourceWnd : public CWnd {
public:
    COleServerItem* item = nullptr;
    DROPEFFECT result = 0xFFFF;
    afx_msg void OnLButtonDown(UINT, CPoint point) {
        const CRect itemRect(0, 0, 100, 100);
        // The point is given relative to the item's rectangle. That rectangle starts at the
        // window's origin, so the point of the press needs no conversion.
        result = item->DoDragDrop(&itemRect, point);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ItemSourceWnd, CWnd)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

TEST_F(OleServerTest, DraggingTheItemDropsItsData) {
    const LPCWSTR windowClass = AfxRegisterWndClass(0);
    ItemSourceWnd from;
    // The window keeps a plain pointer to the item, which the document owns. It stays valid
    // because the document is deleted in TearDown, after this test has destroyed its windows.
    from.item = ItemWithData();
    from.CreateEx(0, windowClass, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 0);
    CWnd to;
    to.CreateEx(0, windowClass, L"", WS_POPUP | WS_VISIBLE, CRect(300, 0, 500, 200), nullptr, 0);
    CopyTarget target;
    // Asking for the rendered format makes the drop go through the item's OnRenderGlobalData and
    // not through a stored block.
    target.format = rendered;
    ASSERT_TRUE(target.Register(&to));
    harness.Pump();

    // The drag starts at (50, 50), inside both the source window and the item's rectangle of 100
    // by 100, and ends in the middle of the second window, which covers x 300 to 500 and y 0 to
    // 200.
    harness.Drag(POINT{50, 50}, POINT{400, 100}, 3);
    harness.Pump();
    EXPECT_EQ(from.result, DROPEFFECT_COPY);
    EXPECT_EQ(target.dropped, "sheet drawing");
    // The registration belongs to the window handle, so it is revoked while the window still
    // exists.
    target.Revoke();
    from.DestroyWindow();
    to.DestroyWindow();
}

} // namespace
