// The workspace's OLE items inside the program: the embedding item carries the whole workspace
// in the native format and a fixed extent; an embedded object's item keeps its place and says
// when it could be activated.

#include "ShellFixture.h"

#include "app/shell/KTCntrItem.h"
#include "app/shell/KTSrvrItem.h"
#include "kernel/IteratorT.h"
#include "kernel/KTKernel.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "platform/afx/Dc.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"

#include <memory>

namespace {

class OleItemsTest : public ShellTest {
protected:
    static bool HasTask(CKTDocument& document, const std::wstring& name) {
        // Looks through the kernel's task manager instead of the view, so it sees what was really
        // loaded.
        for (auto it = document.GetKernel()->GetTaskManager()->GetTasks(true); !it.IsDone();
             it.Next())
            if (it.GetCurrent()->GetName() == name)
                return true;
        return false;
    }
    // What the item writes, read back as the archive's bytes.
    static std::string Stored(COleServerItem& item) {
        CMemFile file;
        {
            // The inner scope matters: the archive buffers its output and flushes it when
            // destroyed, so reading the length any earlier could miss bytes.
            CArchive ar(&file, CArchive::store);
            item.Serialize(ar);
        }
        // The length must be read before Detach, which takes the buffer away from the file. The
        // buffer then belongs to this function, and free matches how CMemFile allocates it.
        const auto length = static_cast<std::size_t>(file.GetLength());
        std::unique_ptr<BYTE[], void (*)(void*)> bytes(file.Detach(), std::free);
        return std::string(reinterpret_cast<const char*>(bytes.get()), length);
    }
};

TEST_F(OleItemsTest, TheEmbeddingItemCarriesTheWholeWorkspaceInItsNativeFormat) {
    CKTDocument* source = NewWorkspace();
    ASSERT_NE(source, nullptr);
    AddTask(Root(FirstProject(*source)), L"Ann");
    ASSERT_TRUE(source->OnSaveDocument((Folder() / "plan.pmk").wstring().c_str()));
    auto* item = dynamic_cast<CKTSrvrItem*>(source->GetEmbeddedItem());
    ASSERT_NE(item, nullptr);
    const std::string stored = Stored(*item);
    EXPECT_EQ(stored, Read(Folder() / "plan.pmk")) << "the bytes of the native file";

    // A linked item stands for a part: it writes nothing.
    CKTSrvrItem linked(source);
    EXPECT_TRUE(Stored(linked).empty());

    CKTDocument* target = NewWorkspace();
    ASSERT_NE(target, nullptr);
    ASSERT_FALSE(HasTask(*target, L"Ann"));
    CMemFile file;
    // Attach only lends the memory: the file does not free it, so stored has to outlive the file.
    // The archive only loads, so the string is not written to.
    file.Attach(reinterpret_cast<BYTE*>(const_cast<char*>(stored.data())),
                static_cast<UINT>(stored.size()));
    {
        CArchive ar(&file, CArchive::load);
        target->GetEmbeddedItem()->Serialize(ar);
    }
    EXPECT_TRUE(HasTask(*target, L"Ann"));
    // Loading through the item is not an edit, so the document stays unmodified.
    EXPECT_FALSE(target->IsModified());
}

TEST_F(OleItemsTest, TheEmbeddingItemHasAFixedContentExtentAndDrawsOnAContext) {
    CKTDocument* document = NewWorkspace();
    ASSERT_NE(document, nullptr);
    COleServerItem* item = document->GetEmbeddedItem();
    // The odd start value shows that both calls really set the size: 3000 by 3000 for content, and
    // zero for the refused icon aspect.
    CSize size(-1, -1);
    EXPECT_TRUE(item->OnGetExtent(DVASPECT_CONTENT, size));
    EXPECT_EQ(size, CSize(3000, 3000));
    EXPECT_FALSE(item->OnGetExtent(DVASPECT_ICON, size));
    EXPECT_EQ(size, CSize(0, 0));

    EXPECT_FALSE(item->OnDraw(nullptr, size));
    // The pointer is not kept because the item registers with the document, which then owns it. It
    // gives the drawing an embedded item to deal with.
    new CKTCntrItem(document);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // Drawing changes the mapping mode and the window extent. Restoring this state afterwards
    // shows that both return to their defaults.
    const int saved = dc.SaveDC();
    EXPECT_TRUE(item->OnDraw(&dc, size));
    // The item's own window, for the container to map onto its place.
    EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(0, 0));
    EXPECT_EQ(dc.GetWindowExt(), CSize(3000, 3000));
    ASSERT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));
}

TEST_F(OleItemsTest, AnEmbeddedObjectsItemKeepsItsPlaceAndActivatesOnlyInAView) {
    CKTDocument* document = NewWorkspace();
    ASSERT_NE(document, nullptr);
    // Loading a workspace makes its items by class name.
    const CRuntimeClass* named = CRuntimeClass::FromName(L"CKTCntrItem");
    ASSERT_NE(named, nullptr);
    // CreateObject uses the default constructor, so this item is in no document and the test has
    // to delete it.
    std::unique_ptr<CObject> made(named->CreateObject());
    EXPECT_NE(dynamic_cast<CKTCntrItem*>(made.get()), nullptr);

    auto* item = new CKTCntrItem(document);
    // Arbitrary values that must all be overwritten: without an extent the item gets a 200 by 200
    // square at (10, 10).
    CRect place(1, 2, 3, 4);
    item->OnGetItemPosition(place);
    EXPECT_EQ(place, CRect(10, 10, 210, 210)) << "no extent to size it by";

    EXPECT_TRUE(item->CanActivate()) << "the document has a view with a window";
    // An item shown as an icon cannot be activated in place, even though the document has a view.
    item->m_nDrawAspect = DVASPECT_ICON;
    EXPECT_FALSE(item->CanActivate());
    item->m_nDrawAspect = DVASPECT_CONTENT;
    CKTCntrItem loose;
    EXPECT_FALSE(loose.CanActivate()) << "in no document";

    // The flag is cleared first, so only OnChange can have set it again.
    document->SetModifiedFlag(FALSE);
    item->OnChange(OLE_CHANGED, 0);
    EXPECT_TRUE(document->IsModified());
}

} // namespace
