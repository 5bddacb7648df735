// Container items of an OLE document in this process, where no object can ever be embedded.

#include "platform/afx/OleClientItem.h"
#include "platform/afx/OleDocObjectItem.h"
#include "platform/afx/OleDocument.h"

#include <gtest/gtest.h>

namespace {

TEST(OleClientItem, ChangedOrSavedObjectsMarkTheDocumentModified) {
    struct Case {
        OLE_NOTIFICATION notification;
        BOOL modified;
    };
    // Only a change of the content or a save counts as a modification; closing, renaming and
    // changes of state or aspect must leave the flag alone.
    const Case cases[] = {{OLE_CHANGED, TRUE},        {OLE_SAVED, TRUE},
                          {OLE_CLOSED, FALSE},        {OLE_RENAMED, FALSE},
                          {OLE_CHANGED_STATE, FALSE}, {OLE_CHANGED_ASPECT, FALSE}};
    for (const Case& c : cases) {
        // Each case needs a fresh document, because a flag set by one case would still be set in
        // the next: after OLE_SAVED, OLE_CLOSED would read TRUE.
        COleDocument document;
        // The document takes the item over and deletes it in its own destructor, so there is no
        // delete here.
        auto* item = new COleClientItem(&document);
        item->OnChange(c.notification, 0);
        EXPECT_EQ(document.IsModified(), c.modified) << "notification " << c.notification;
    }
}

TEST(OleClientItem, AnItemWithoutAnObjectRefusesEverythingItsObjectWouldDo) {
    COleDocument document;
    auto* item = new COleDocObjectItem(&document);
    POSITION pos = document.GetStartPosition();
    EXPECT_EQ(document.GetNextItem(pos), item);

    // The 7 is a marker: still finding it in cx after the call shows that a failed GetExtent did
    // not write there.
    SIZE extent{7, 7};
    EXPECT_FALSE(item->GetExtent(&extent));
    EXPECT_EQ(extent.cx, 7);
    EXPECT_EQ(item->GetDrawAspect(), DVASPECT_CONTENT);
    const CRect bounds(10, 10, 1010, 1010);
    EXPECT_FALSE(item->Draw(nullptr, &bounds));
    EXPECT_FALSE(item->DoVerb(-3, nullptr));
    EXPECT_FALSE(item->CanActivate());
    EXPECT_FALSE(item->OnChangeItemPosition(bounds));
    EXPECT_EQ(document.GetInPlaceActiveItem(nullptr), nullptr);
    EXPECT_TRUE(COleDocObjectItem::OnPreparePrinting(nullptr, nullptr));
    EXPECT_FALSE(COleClientItem::CanCreateFromData(nullptr));
}

} // namespace
