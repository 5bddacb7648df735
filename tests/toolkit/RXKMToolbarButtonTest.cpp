// The toolbar button: its image from the command manager, its size, its journey through
// drag-and-drop data to another toolbar, and the cursors of a button drag.

#include "ToolBarFixture.h"

#include "platform/afx/Dc.h"
#include "platform/afx/OleDataObject.h"
#include "platform/afx/OleDataSource.h"
#include "platform/base/Archive.h"
#include "platform/base/SharedFile.h"
#include "platform/ole/DataObject.h"
#include "toolkit/bars/CustomizeButton.h"
#include "toolkit/bars/RXKMToolbarDropSource.h"
#include "toolkit/bars/RXKMToolbarMenuButton.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ToolbarButtonTest = ToolBarFixture;
using ToolbarButtonDataTest = ToolBarFixture;
using DropSourceTest = ToolBarFixture;

// Giving -1 to SetImage asks for a lookup by m_nID, so the id and the user flag must be set before
// that call. Each row gets a fresh button, so nothing carries over from the row before.
TEST_F(ToolbarButtonTest, AnUnsetImageComesFromTheCommandManager) {
    CRXKMCommandManager* manager = RXKMGetCommandManager();
    // The third argument marks a user image: 100 has only standard image 4, 101 only user image 7.
    // Command 102 is left without either so that it reaches the text fallback.
    manager->SetCommandImage(100, 4, FALSE);
    manager->SetCommandImage(101, 7, TRUE);
    struct Case {
        UINT command;
        BOOL userFlagBefore;
        int image;
        BOOL userFlag;
        BOOL showImage;
    };
    const Case cases[] = {
        {100, FALSE, 4, FALSE, TRUE}, // a standard image
        {101, FALSE, 7, TRUE, TRUE},  // only a user image: shown as such
        {101, TRUE, 7, TRUE, TRUE},
        {102, TRUE, -1, FALSE, FALSE}, // none at all: a text button
    };
    for (const Case& c : cases) {
        CRXKMToolbarButton button;
        button.m_nID = c.command;
        // The flag is preset because the lookup has to overwrite it: 101 starting with FALSE must
        // end with TRUE, and 102 starting with TRUE must end with FALSE.
        button.m_bUserButton = c.userFlagBefore;
        button.SetImage(-1);
        EXPECT_EQ(button.GetImage(), c.image) << c.command;
        EXPECT_EQ(button.m_bUserButton, c.userFlag) << c.command;
        EXPECT_EQ(button.m_bImage, c.showImage) << c.command;
        EXPECT_EQ(button.m_bText, !c.showImage) << c.command;
    }
}

TEST_F(ToolbarButtonTest, SizesOfSeparatorsAndTexts) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(&RXKMGetGlobalData().fontRegular);
    CRXKMToolbarButton separator;
    separator.m_nStyle = TBBS_SEPARATOR;
    separator.SetImage(0);
    // A separator takes 8 along the run of the bar and the full default size across it: 8 by 21 on
    // a horizontal bar, 22 by 8 on a vertical one.
    EXPECT_EQ(CSize(separator.OnCalculateSize(&dc, CSize(22, 21), TRUE)), CSize(8, 21));
    EXPECT_EQ(CSize(separator.OnCalculateSize(&dc, CSize(22, 21), FALSE)), CSize(22, 8));
    // A doubled ampersand stands for one that is shown, a single one only marks the mnemonic. So
    // the first text shows as "&ab" and the second as "ab".
    CRXKMToolbarButton marked(100, 0, L"&&a&b", FALSE, TRUE);
    CRXKMToolbarButton plain(100, 0, L"&ab", FALSE, TRUE);
    marked.m_bText = plain.m_bText = TRUE;
    const CSize a = marked.OnCalculateSize(&dc, CSize(22, 21), TRUE);
    const CSize b = plain.OnCalculateSize(&dc, CSize(22, 21), TRUE);
    // Both buttons have the same margins and letters, so the widths may differ only by the one
    // ampersand that is shown.
    EXPECT_EQ(a.cx, b.cx + dc.GetTextExtent(L"&").cx - dc.GetTextExtent(L"").cx);
    EXPECT_EQ(CRXKMToolbarButton::StripMnemonic(L"&&a&b"), CString(L"&ab"));
    dc.SelectObject(old);
}

TEST_F(ToolbarButtonDataTest, AButtonCrossesToAnotherToolbar) {
    ProbeToolBar* target = AddToolBar(174, 0xEA32);
    CRXKMToolbarMenuButton source(57603, 3, L"Save", FALSE);
    source.m_nStyle = TBBS_CHECKBOX;
    source.m_bText = TRUE;
    source.AddSubItem(new CRXKMToolbarMenuButton(57601, -1, L"Open"));
    COleDataSource data;
    ASSERT_TRUE(source.PrepareDrag(data));
    COleDataObject object;
    // FALSE leaves the reference with the data source, which owns the interface. The source is
    // declared first and therefore outlives the object that reads from it.
    object.Attach(static_cast<LPDATAOBJECT>(data.GetInterface(IID_IDataObject)), FALSE);
    CRXKMToolbarButton* arrived = CRXKMToolbarButton::CreateFromOleData(&object);
    ASSERT_NE(arrived, nullptr);
    ASSERT_EQ(target->InsertButton(arrived, 1), 1);
    // The static type says only CRXKMToolbarButton; the cast proves that the transfer rebuilt the
    // derived class, without which the sub-items would be lost.
    auto* menu = dynamic_cast<CRXKMToolbarMenuButton*>(target->GetButton(1));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_nID, 57603U);
    EXPECT_EQ(menu->m_nStyle, TBBS_CHECKBOX);
    EXPECT_EQ(menu->GetImage(), 3);
    EXPECT_EQ(menu->m_strText, CString(L"Save"));
    EXPECT_TRUE(menu->m_bText);
    ASSERT_EQ(menu->GetCommands().GetCount(), 1);
    // For a menu button this compares the sub-commands as well as the id, so it also shows that
    // 57601 came across.
    EXPECT_TRUE(menu->IsSameCommand(source));
}

TEST_F(ToolbarButtonDataTest, AChevronOrAForeignObjectOffersNoButton) {
    const CLIPFORMAT format = static_cast<CLIPFORMAT>(CRXKMToolbarButton::GetClipboardFormat());
    CCustomizeButton chevron;
    COleDataSource none;
    // PrepareDrag succeeds for the chevron and still offers no button data, so its result alone
    // doesn't tell a caller that there is something to drop.
    EXPECT_TRUE(chevron.PrepareDrag(none));
    COleDataObject empty;
    empty.Attach(static_cast<LPDATAOBJECT>(none.GetInterface(IID_IDataObject)), FALSE);
    EXPECT_FALSE(empty.IsDataAvailable(format));
    EXPECT_EQ(CRXKMToolbarButton::CreateFromOleData(&empty), nullptr);

    // A valid archive holding an object of the wrong class, stored under the button's own format.
    // The format check lets it pass, so the class of the object read must turn it away.
    CSharedFile file;
    {
        CArchive ar(&file, CArchive::store);
        CObList list;
        ar.WriteObject(&list);
        ar.Close();
    }
    COleDataSource foreign;
    // The archive is closed by now, so the bytes are complete. Detach gives up the memory, and the
    // data source takes it over.
    foreign.CacheGlobalData(format, file.Detach());
    COleDataObject object;
    object.Attach(static_cast<LPDATAOBJECT>(foreign.GetInterface(IID_IDataObject)), FALSE);
    EXPECT_EQ(CRXKMToolbarButton::CreateFromOleData(&object), nullptr);
}

TEST_F(DropSourceTest, CursorsByEffect) {
    CRXKMToolbarDropSource source;
    EXPECT_EQ(source.CursorFor(DROPEFFECT_COPY), nullptr); // nothing loaded before a drag
    // The cursors are loaded here, so CursorFor has nothing to return until a drag begins.
    source.OnBeginDrag(m_frame);
    const HCURSOR copy = source.CursorFor(DROPEFFECT_COPY);
    const HCURSOR move = source.CursorFor(DROPEFFECT_MOVE);
    const HCURSOR remove = source.CursorFor(DROPEFFECT_NONE);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(move, nullptr);
    ASSERT_NE(remove, nullptr);
    EXPECT_NE(copy, move);
    EXPECT_NE(move, remove);
    // When copy and move are both allowed, copy wins.
    const std::pair<DROPEFFECT, HCURSOR> cases[] = {{DROPEFFECT_COPY, copy},
                                                    {DROPEFFECT_MOVE, move},
                                                    {DROPEFFECT_COPY | DROPEFFECT_MOVE, copy},
                                                    {DROPEFFECT_NONE, remove}};
    for (const auto& [effect, cursor] : cases) {
        // S_OK tells OLE that the source has set the cursor itself; asking for the default cursors
        // would replace it.
        EXPECT_EQ(source.GiveFeedback(effect), S_OK) << effect;
        EXPECT_EQ(::GetCursor(), cursor) << effect;
    }
    // Outside every toolbar the delete cursor shows while the drag goes on.
    source.m_bDeleteOnDrop = TRUE;
    source.QueryContinueDrag(TRUE, 0);
    EXPECT_EQ(::GetCursor(), remove);
    // The first argument of QueryContinueDrag is the Escape state; the source keeps it, so it can
    // still be read after the call.
    EXPECT_TRUE(source.m_bEscapePressed);
}

} // namespace
