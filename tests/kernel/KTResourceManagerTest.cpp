/*
 * These tests drive the resource manager through create, delete, undo, redo and stream reads, and
 * compare the manager's list with the events recorded on the kernel bus. The fixture's listener
 * appends each bus entry to one shared log, so a test that cares about a single action clears the
 * log just before it. Resource pointers are kept across undo and redo and compared by address, so
 * the tests also rely on a dead resource coming back as the same object. The stream tests open an
 * update before they read.
 */
#include "KernelFixture.h"

#include "kernel/KTCalendarMS.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTKernelMemoryStream.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace kerneltest;

namespace {

// Takes the iterator by value and walks it to the end, so the result is a snapshot in walk order
// that can be compared with an expected vector, and an exhausted iterator gives an empty one.
template <class T> std::vector<T> List(IteratorT<T> it) {
    std::vector<T> elements;
    for (; !it.IsDone(); ++it) {
        elements.push_back(it.GetCurrent());
    }
    return elements;
}

using Resources = std::vector<IKTResource*>;

class ResourceManagerTest : public KernelFixture {
protected:
    ResourceManagerTest() { KernelBus().AddListener(&kernelListener); }

    CKTResourceManager& Manager() { return *kernel->GetResourceManager(); }
    CKTCalendarManagerMS& Calendars() { return *kernel->GetCalendarManager(); }
    static std::string Kind(CKTKernelEventEnum kind) { return "K:" + std::to_string(kind); }

    // Must stay declared before kernelListener, which is initialised with this vector; members are
    // built in declaration order.
    std::vector<std::string> log;
    CRecordingListener kernelListener{"K", log};
};

} // namespace

// The resource is announced first, then its calendar is created and renamed, then the resource
// takes the calendar: all in one batch at the closing bracket, and one undo step.
TEST_F(ResourceManagerTest, CreatingWithACalendarIsOneAnnouncedStep) {
    CKTResource* resource = Manager().CreateResource(true);
    ASSERT_NE(resource, nullptr);
    CKTCalendarMS* calendar = resource->GetCalendarMS();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"K:FlushBegin", "K:BatchBegin", Kind(keResourceAdd),
                                             Kind(keCalendarMSAdd), Kind(keCalendarMSUpdate),
                                             Kind(keResourceUpdate), "K:BatchEnd", "K:FlushEnd"}));
    EXPECT_EQ(List(Manager().GetResources()), Resources{resource});
    // Two because the fixture's kernel already lists one calendar before the resource brings its
    // own, which is also why one is left after the undo.
    EXPECT_EQ(List(Calendars().GetCalendars()).size(), 2U);

    undo.Undo();
    EXPECT_TRUE(resource->IsDead());
    EXPECT_TRUE(calendar->IsDead());
    EXPECT_TRUE(List(Manager().GetResources()).empty());
    EXPECT_EQ(List(Calendars().GetCalendars()).size(), 1U);
    // The redo revives the same two objects instead of making new ones, so the pointers taken
    // before the undo still compare equal, and the calendar has its new name again.
    undo.Redo();
    EXPECT_EQ(List(Manager().GetResources()), Resources{resource});
    EXPECT_EQ(resource->GetCalendarMS(), calendar);
    EXPECT_EQ(calendar->GetName(), L"Resource 1");
}

// Positions follow the list of the current version; deleting marks the resource, announces it,
// leaves its calendar listed, and one undo step puts it back where it was.
TEST_F(ResourceManagerTest, DeletingTakesAResourceOutOfTheListUntilUndo) {
    CKTResource* first = Manager().CreateResource(true);
    CKTResource* second = Manager().CreateResource(false);
    CKTResource* third = Manager().CreateResource(false);
    EXPECT_EQ(third->GetIndex(), 2);
    EXPECT_EQ(List(Manager().GetResourcesReverse()), (Resources{third, second, first}));

    std::vector<IKTResource*> deleted;
    // The listener keeps this callback, which writes to the local vector by reference, so the
    // vector has to live as long as events can arrive in this test.
    kernelListener.onEvent = [&](const CEvent<CKTKernelEventEnum>& event) {
        if (const auto* del = dynamic_cast<const CKTKernelEventResourceDel*>(&event)) {
            deleted.push_back(del->GetResource());
        }
    };
    log.clear();
    Manager().DeleteResource(first);
    EXPECT_EQ(deleted, Resources{first});
    // One flush for the whole deletion, so listeners see it as a single change.
    EXPECT_EQ(std::count(log.begin(), log.end(), "K:FlushBegin"), 1);
    EXPECT_TRUE(first->IsDead());
    EXPECT_EQ(first->GetIndex(), -1);
    // Indices are positions, not fixed numbers: with the first of three gone, the third moves from
    // 2 to 1, and the removed one answers -1.
    EXPECT_EQ(third->GetIndex(), 1);
    EXPECT_EQ(List(Manager().GetResources()), (Resources{second, third}));
    EXPECT_EQ(List(Calendars().GetCalendars()).size(), 2U);

    undo.Undo();
    EXPECT_EQ(List(Manager().GetResources()), (Resources{first, second, third}));
    EXPECT_EQ(first->GetIndex(), 0);
    EXPECT_EQ(first->GetName(), L"Resource 1");
}

TEST_F(ResourceManagerTest, DeletingWhatIsNotAListedResourceDoesNothing) {
    CKTResource* resource = Manager().CreateResource(false);
    Manager().DeleteResource(resource);
    // Taken after the real deletion, so a version added by the repeated or the null deletion would
    // show as a difference.
    const int newest = undo.GetNewestVersion();
    log.clear();
    Manager().DeleteResource(resource);
    Manager().DeleteResource(nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(undo.GetNewestVersion(), newest);
}

// The record is empty; a stream of version 1 or lower carries a list of resource ids, which is
// read and dropped.
TEST_F(ResourceManagerTest, StreamRecordIsEmptyAndOldListsAreDropped) {
    CKTResource* resource = Manager().CreateResource(false);
    CKTKernelMemoryStream written;
    Manager().Write(written);
    EXPECT_TRUE(written.GetBytes().empty());

    // In version 3 nothing is read, so both longs stay: 2 times 4 is 8 bytes left. In version 1
    // the first long is a count: {2, 40, 41} is used up, while {2, 40} promises two ids and holds
    // one, so the stream fails at its end.
    struct Case {
        LONG version;
        std::vector<LONG> longs;
        bool failed;
        std::uint64_t left;
    } cases[] = {
        {3, {1, 40}, false, 8},
        {1, {2, 40, 41}, false, 0},
        {1, {2, 40}, true, 0},
    };
    for (const Case& c : cases) {
        CKTKernelMemoryStream stream;
        for (LONG value : c.longs) {
            stream.WriteLong(value);
        }
        stream.SetVersion(c.version);
        CKTUpdateGuard update(*kernel);
        Manager().Read(stream);
        EXPECT_EQ(stream.IsFailed(), c.failed) << c.version;
        EXPECT_EQ(stream.GetBytesLeft(), c.left) << c.version;
        EXPECT_EQ(List(Manager().GetResources()), Resources{resource});
    }
}

// Each resource a stream creates joins the list in stream order, after those listed, and
// announces nothing while it is read.
TEST_F(ResourceManagerTest, LoadingAppendsResourcesInStreamOrder) {
    CKTResource* existing = Manager().CreateResource(false);
    existing->SetName(L"Existing");
    CKTKernelMemoryStream stream;
    // The same record is written twice, giving the loop below two resources to read back to back
    // from one stream.
    existing->Write(stream);
    existing->Write(stream);

    log.clear();
    std::vector<CKTResource*> read;
    {
        // The guard's scope ends before the checks, so events held back until the update closes
        // would already be in the log when it is counted.
        CKTUpdateGuard update(*kernel);
        Objects().BeginLoad();
        for (int i = 0; i < 2; ++i) {
            // Asking for a class id during a load hands back a new resource, which has to exist
            // before its record can be read into it.
            read.push_back(static_cast<CKTResource*>(Objects().GetObject(kt_cid_resource)));
            read.back()->Read(stream);
        }
        EXPECT_TRUE(Objects().EndLoad());
    }
    EXPECT_EQ(List(Manager().GetResources()), (Resources{existing, read[0], read[1]}));
    EXPECT_EQ(read[1]->GetName(), L"Existing");
    EXPECT_EQ(std::count(log.begin(), log.end(), Kind(keResourceAdd)), 0);
}
