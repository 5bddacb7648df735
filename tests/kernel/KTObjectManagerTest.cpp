#include "KernelFixture.h"

#include "kernel/KTKernelMemoryStream.h"
#include "kernel/KTLink.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTObjectManager.h"
#include "kernel/KTObjectPtr.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace kerneltest;

namespace {

class ObjectManagerTest : public KernelFixture {};

// A class of its own, so that typed references can refuse objects of another class.
class CTestDerivedObject : public CTestKernelObject {
public:
    using CTestKernelObject::CTestKernelObject;
};

} // namespace

TEST(KTObjectManager, IdsStartAtZeroRiseByOneAndAreNeverReused) {
    CSUUndoManager undo(30);
    CKTObjectManager objects(nullptr);
    objects.RegisterFactory(kTestClass, [&undo](CKTKernel** cell) {
        return std::make_unique<CTestKernelObject>(cell, &undo, kTestClass);
    });
    undo.BeginGroup();
    CKTObject* first = objects.GetObject(kTestClass);
    CKTObject* second = objects.GetObject(kTestClass);
    EXPECT_EQ(first->GetId(), 0);
    EXPECT_EQ(second->GetId(), 1);

    delete second;
    EXPECT_EQ(objects.FindById(1), nullptr);
    EXPECT_EQ(objects.GetObject(kTestClass)->GetId(), 2);
    EXPECT_EQ(objects.GetObjectCount(kTestClass), 2);
    undo.EndGroup();
}

TEST_F(ObjectManagerTest, GetObjectFollowsTheSingletonTableAndTheAnsweredClass) {
    struct Case {
        kt_classid requested;
        kt_classid answered; // what the built object answers to GetClassId
        bool sameTwice;
    } cases[] = {
        {kt_cid_tree_item_manager, kt_cid_tree_item_manager, false},
        // The cycle checker is requested as 23 but answers 11, so 23 never finds it again.
        {kt_cid_link_cycle_checker, kt_cid_link_manager, false},
        {kTestClass, kTestClass, false},
    };
    for (const Case& c : cases) {
        Objects().RegisterFactory(c.requested, [answered = c.answered](CKTKernel** cell) {
            return std::make_unique<CTestKernelObject>(cell, CKTObject::UndoManagerOf(cell),
                                                       answered);
        });
        CKTUpdateGuard update(*kernel);
        CKTObject* first = Objects().GetObject(c.requested);
        CKTObject* second = Objects().GetObject(c.requested);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first == second, c.sameTwice) << c.requested;
        EXPECT_EQ(first->GetClassId(), c.answered);
        EXPECT_EQ(static_cast<CTestKernelObject*>(first)->initCount, 1);
        // InitNew runs after the object is registered.
        EXPECT_EQ(static_cast<CTestKernelObject*>(first)->idAtInit, first->GetId());
    }
    // The kernel's own singletons are answered, never built again.
    for (kt_classid singleton :
         {kt_cid_assignment_manager, kt_cid_resource_manager, kt_cid_task_manager}) {
        CKTObject* first = Objects().GetObject(singleton);
        ASSERT_NE(first, nullptr) << singleton;
        EXPECT_EQ(Objects().GetObject(singleton), first) << singleton;
        EXPECT_EQ(first->GetClassId(), singleton);
    }
}

TEST_F(ObjectManagerTest, UnknownClassesAndIdsAnswerNull) {
    CKTUpdateGuard update(*kernel);
    EXPECT_EQ(Objects().GetObject(kt_cid_res_assign_object), nullptr);
    EXPECT_EQ(Objects().GetObject(static_cast<kt_classid>(3)), nullptr);
    EXPECT_EQ(Objects().FindById(-1), nullptr);
    EXPECT_EQ(Objects().FindById(123456), nullptr);
}

TEST_F(ObjectManagerTest, KindTestIsTrueForZeroAndTheOwnClass) {
    CTestKernelObject* object = Create();
    EXPECT_TRUE(object->IsKindOf(kt_cid_none));
    EXPECT_TRUE(object->IsKindOf(kTestClass));
    EXPECT_FALSE(object->IsKindOf(kOtherTestClass));
}

// Objects written to a stream and read back into fresh objects: every reference in the stream
// resolves to the new object made for its id.
TEST_F(ObjectManagerTest, LoadingResolvesReferencesThroughTheRemapTable) {
    CKTKernelMemoryStream stream;
    CTestKernelObject* a = nullptr;
    {
        CKTUpdateGuard update(*kernel);
        a = static_cast<CTestKernelObject*>(Objects().GetObject(kTestClass));
        auto* b = static_cast<CTestKernelObject*>(Objects().GetObject(kTestClass));
        a->SetValue(1);
        a->GetProp()->other = b;
        a->GetProp()->list = {b, a};
        b->SetValue(2);
        b->GetProp()->other = a;
        a->WriteObject(stream);
        b->WriteObject(stream);
    }
    const LONG oldA = a->GetId();

    CTestKernelObject* newA = nullptr;
    CTestKernelObject* newB = nullptr;
    {
        CKTUpdateGuard update(*kernel);
        Objects().BeginLoad();
        EXPECT_EQ(CKTObjectManager::GetLoadingManager(), &Objects());
        newA = static_cast<CTestKernelObject*>(Objects().GetObject(kTestClass));
        newA->ReadObject(stream);
        newB = static_cast<CTestKernelObject*>(Objects().GetObject(kTestClass));
        newB->ReadObject(stream);
        // A copy made during the load and gone before its end leaves nothing behind.
        { CKTObjectPtrT<CTestKernelObject> copy(newA->GetProp()->other); }
        EXPECT_TRUE(Objects().EndLoad());
    }
    EXPECT_EQ(CKTObjectManager::GetLoadingManager(), nullptr);
    EXPECT_TRUE(stream.IsAtEnd());
    EXPECT_NE(newA->GetId(), oldA);
    EXPECT_EQ(Objects().FindById(oldA), newA);
    EXPECT_EQ(newA->GetProp()->other.Get(), newB);
    EXPECT_EQ(newA->GetProp()->other.GetId(), newB->GetId());
    ASSERT_EQ(newA->GetProp()->list.size(), 2u);
    EXPECT_EQ(newA->GetProp()->list[0].Get(), newB);
    EXPECT_EQ(newA->GetProp()->list[1].Get(), newA);
    EXPECT_EQ(newB->GetProp()->other.Get(), newA);
    EXPECT_EQ(newB->GetValue(), 2);

    // Until the remap table is cleared, the stream's ids name the new objects.
    Objects().ClearRemap();
    EXPECT_EQ(Objects().FindById(oldA), a);
}

// Stream ids among those recorded so far and far beyond them (a stream written after many
// deletions) both name their objects, an id recorded far away too once the table has grown over
// it; the latest record of an id counts, and clearing forgets every one.
TEST_F(ObjectManagerTest, RemapTableAnswersNearAndFarStreamIds) {
    CTestKernelObject* a = Create(1);
    CTestKernelObject* b = Create(2);
    CTestKernelObject* c = Create(3);
    constexpr LONG kFar = 2000000000;
    Objects().AddRemap(kFar, a->GetId());
    Objects().AddRemap(9000, b->GetId());
    for (LONG id = 10000; id < 14000; ++id) {
        Objects().AddRemap(id, c->GetId());
    }
    Objects().AddRemap(7, a->GetId());
    Objects().AddRemap(7, b->GetId());
    const std::vector<std::pair<LONG, CKTObject*>> cases = {
        {kFar, a}, {9000, b}, {10000, c}, {13999, c}, {7, b}, {8, nullptr}, {14000, nullptr}};
    for (const auto& [id, object] : cases) {
        EXPECT_EQ(Objects().FindRemapped(id), object) << id;
    }
    EXPECT_EQ(Objects().FindById(kFar), a);
    Objects().ClearRemap();
    for (const auto& [id, object] : cases) {
        EXPECT_EQ(Objects().FindRemapped(id), nullptr) << id;
    }
    EXPECT_EQ(Objects().FindById(a->GetId()), a);
}

TEST_F(ObjectManagerTest, LoadingRefusesReferencesToUnknownIdsAndWrongClasses) {
    Objects().RegisterFactory(kOtherTestClass, [](CKTKernel** cell) {
        return std::make_unique<CTestDerivedObject>(cell, CKTObject::UndoManagerOf(cell),
                                                    kOtherTestClass);
    });
    CTestKernelObject* plain = Create(1, kTestClass);
    CTestKernelObject* derived = Create(2, kOtherTestClass);
    struct Case {
        const char* what;
        LONG id;
        bool resolves;
    } cases[] = {{"none", -1, true},
                 {"object of the class", derived->GetId(), true},
                 {"object of another class", plain->GetId(), false},
                 {"unknown id", 98765, false}};
    for (const Case& c : cases) {
        CKTKernelMemoryStream stream;
        stream.WriteLong(c.id);
        Objects().BeginLoad();
        CKTObjectPtrT<CTestDerivedObject> reference;
        reference.Read(stream);
        EXPECT_EQ(Objects().EndLoad(), c.resolves) << c.what;
        if (c.id == derived->GetId()) {
            EXPECT_EQ(reference.Get(), derived);
        } else {
            EXPECT_EQ(reference.Get(), nullptr) << c.what;
        }
    }
}

TEST_F(ObjectManagerTest, ReferenceBuiltFromAnObjectHoldsItAndItsId) {
    CTestKernelObject* object = Create();
    CKTObjectPtrT<CTestKernelObject> reference(object);
    CKTObjectPtrT<CTestKernelObject> none;
    EXPECT_EQ(reference.Get(), object);
    EXPECT_EQ(reference.GetId(), object->GetId());
    EXPECT_EQ(reference->GetValue(), 0);
    EXPECT_TRUE(none.IsNull());
    EXPECT_EQ(none.Get(), nullptr);

    CKTKernelMemoryStream stream;
    reference.Write(stream);
    none.Write(stream);
    LONG id = 0;
    stream.ReadLong(id);
    EXPECT_EQ(id, object->GetId());
    stream.ReadLong(id);
    EXPECT_EQ(id, -1);
}

TEST_F(ObjectManagerTest, UndoManagerDeletingAnObjectTakesItOutOfTheTable) {
    const int countBefore = Objects().GetObjectCount(kTestClass);
    CTestKernelObject* object = Create();
    const LONG id = object->GetId();
    undo.Undo();
    EXPECT_EQ(Objects().FindById(id), object);
    // A new change drops the undone creation.
    Create();
    EXPECT_EQ(Objects().FindById(id), nullptr);
    EXPECT_EQ(Objects().GetObjectCount(kTestClass), countBefore + 1);
}

// The records are written as the version the stream declares, whatever stream is given: a
// saved link keeps its lag unit, and the workspace loads again.
TEST_F(ObjectManagerTest, WrittenWorkspaceWithLinksReadsBack) {
    CKTProject* project = kernel->GetProjectManager()->CreateProject();
    CKTTask* first = kernel->GetTaskManager()->InsertChild(project->GetRootTask(), 0);
    CKTTask* second = kernel->GetTaskManager()->InsertChild(project->GetRootTask(), 1);
    ASSERT_EQ(kernel->GetLinkManager()->AddLink(first, second, FinishToStart, 0.5, kduHour),
              NoError);
    CKTKernelMemoryStream written;
    Objects().WriteAll(written);

    CSUUndoManager otherUndo{30};
    otherUndo.BeginGroup();
    CKTKernel other(otherUndo);
    otherUndo.EndGroup();
    // The fixture's own test object travels with the workspace.
    RegisterTestClass(*other.GetObjectManager(), kTestClass);
    CKTKernelMemoryStream read(written.GetBytes(), IKTKernelStreamBase::kModeFile);
    ASSERT_NO_THROW(other.GetObjectManager()->ReadAll(read));
    EXPECT_TRUE(read.IsAtEnd());
    IteratorT<IKTLink*> links = other.GetLinkManager()->GetLinks();
    ASSERT_FALSE(links.IsDone());
    EXPECT_EQ(links.GetCurrent()->GetLag(), 0.5);
    EXPECT_EQ(links.GetCurrent()->GetLagUnit(), kduHour);
}

// A list of references kept in creation order loses exactly the ids asked for, wherever they lie
// in it; a list found out of order loses them too.
TEST_F(ObjectManagerTest, ReferencesInCreationOrderLoseExactlyTheIdsAskedFor) {
    std::vector<CTestKernelObject*> made;
    for (int i = 0; i < 8; ++i)
        made.push_back(Create());
    struct Case {
        const char* what;
        std::vector<int> listed; // indices into `made`, in list order
        std::vector<int> erased;
        std::vector<int> left;
    };
    const Case cases[] = {
        {"the last", {0, 1, 2, 3, 4, 5, 6, 7}, {7}, {0, 1, 2, 3, 4, 5, 6}},
        {"the first", {0, 1, 2, 3, 4, 5, 6, 7}, {0}, {1, 2, 3, 4, 5, 6, 7}},
        {"some apart, asked out of order", {0, 1, 2, 3, 4, 5, 6, 7}, {5, 1, 3}, {0, 2, 4, 6, 7}},
        {"one not listed", {0, 1, 2}, {6}, {0, 1, 2}},
        {"a list out of order", {1, 0, 3, 2}, {1}, {0, 3, 2}},
    };
    for (const Case& c : cases) {
        std::vector<CKTObjectPtrT<CTestKernelObject>> list;
        for (int index : c.listed)
            list.emplace_back(made[static_cast<std::size_t>(index)]);
        std::vector<LONG> ids;
        for (int index : c.erased)
            ids.push_back(made[static_cast<std::size_t>(index)]->GetId());
        KTEraseListedInCreationOrder(list, ids);
        std::vector<int> left;
        for (const CKTObjectPtrT<CTestKernelObject>& listed : list)
            left.push_back(
                static_cast<int>(std::find(made.begin(), made.end(), listed.Get()) - made.begin()));
        EXPECT_EQ(left, c.left) << c.what;
    }
}
