// The workspace properties' controller: what it reads, and that an apply writes only what the
// user changed.

#include "DialogFixture.h"

#include "dialogs/KTWorkspacePropController.h"
#include "dialogs/KTWorkspacePropDataObject.h"

#include "app/KTDocumentProperty.h"
#include "app/KTFormatManager.h"

#include "kernel/KTKernelProperty.h"

namespace {

// Works the controller through its data object with no window shown. A test loads the document's
// property with SetDocumentProperty, edits the data object, then either commits or inspects the
// edited state. Version, read before and after a commit, shows whether the document was touched.
class WorkspacePropTest : public DialogTest {
protected:
    CKTWorkspacePropController* Controller() {
        return factory.Get<CKTWorkspacePropController>(dckWorkspaceProperties);
    }
    // The cast is unchecked, so it relies on this controller's data object really being a
    // CKTWorkspacePropDataObject.
    CKTWorkspacePropDataObject* Data() {
        return static_cast<CKTWorkspacePropDataObject*>(Controller()->GetDataObject());
    }
    // What a committed sheet does: the data object tells the controller when a value differs.
    void Commit() { Data()->NotifyListeners(nullptr); }
};

TEST_F(WorkspacePropTest, FractionalSettingsSurviveAndOnlyChangedValuesAreWritten) {
    Kernel()->BeginUpdate();
    Kernel()->GetKernelProperty()->SetHoursPerDay(7.5);
    Kernel()->EndUpdate();
    Controller()->SetDocumentProperty(document.GetDocumentProperty());
    EXPECT_DOUBLE_EQ(Data()->GetHoursPerDay(), 7.5);
    // Read after the setup above, so that the setup's own update is not counted.
    const int before = Version();
    Commit();
    EXPECT_EQ(Version(), before) << "nothing differs, nothing applied";

    Data()->SetHoursPerWeek(35.0);
    Data()->SetCurrencySymbol(L"EUR");
    Data()->SetWeekStart(1);
    Commit();
    // Three edits and one commit raise the version by exactly one, so they are applied as a single
    // update.
    EXPECT_EQ(Version(), before + 1);
    EXPECT_DOUBLE_EQ(Kernel()->GetKernelProperty()->GetHoursPerDay(), 7.5);
    EXPECT_DOUBLE_EQ(Kernel()->GetKernelProperty()->GetHoursPerWeek(), 35.0);
    EXPECT_EQ(document.GetFormatManager()->GetCurrencySymbol(), L"EUR");
    EXPECT_EQ(document.GetDocumentProperty()->GetProp()->weekStartDay, 1);
}

TEST_F(WorkspacePropTest, IntervalsEqualToTheCalendarsChangeNothingAndAnOverlapIsDropped) {
    Controller()->SetDocumentProperty(document.GetDocumentProperty());
    const auto intervals = Data()->GetDefaultCalendar().GetProp()->intervals;
    Data()->SetWorkingIntervals(intervals);
    EXPECT_FALSE(Data()->IsChanged());
    // The second interval starts at 7:00, before the first ends at 12:00, so only the first is
    // kept.
    Data()->SetWorkingIntervals({{8.0 / 24, 12.0 / 24}, {7.0 / 24, 13.0 / 24}});
    EXPECT_TRUE(Data()->IsChanged());
    EXPECT_EQ(Data()->GetDefaultCalendar().GetWorkingIntervalCount(), 1);
}

} // namespace
