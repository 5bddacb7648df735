/*
 * Runs a list-walking algorithm over references kept in an owner object's versioned record, both
 * directly and through the iterator that wraps it. The algorithm subclass supplies only the list,
 * an element filter and a way to clone itself; stepping and end detection come from its base. The
 * fixture fills one owner with four elements in a single update, and the tests walk that list
 * forward, in reverse and filtered. Further tests change the list, an element or the owner in
 * mid-use to pin down what a walk sees after edits, deletions and undo.
 */
#include "KernelFixture.h"

#include "kernel/IteratorT.h"
#include "kernel/KTListAlgorithmT.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kerneltest;

namespace {

// Walks the list of an owner's record, optionally only the elements with an even value.
class CTestListWalk : public CKTListAlgorithmT<CTestKernelObject, ITestObject> {
public:
    CTestListWalk(CTestKernelObject* owner, bool reverse, bool evenOnly = false)
        : CKTListAlgorithmT(owner, reverse), m_owner(owner), m_evenOnly(evenOnly) {}

    // Copy-constructs the concrete type, so position, direction and filter all carry over and the
    // clone can then move separately. The owner itself is shared, not copied.
    std::unique_ptr<IteratorAlgorithmBaseT<CTestKernelObject, ITestObject>>
    CloneAlgorithm() const override {
        return std::make_unique<CTestListWalk>(*this);
    }

protected:
    // Asks the owner for its record on every call instead of keeping a pointer, because an edit or
    // undo can put another version in force. A null record gives a null list, which ends the walk.
    const List* GetList() const override {
        auto* prop = m_owner->GetProp();
        return prop != nullptr ? &prop->list : nullptr;
    }
    bool Matches(CTestKernelObject& element) const override {
        return !m_evenOnly || *element.GetValue() % 2 == 0;
    }

private:
    // Borrowed; the walk neither deletes it nor keeps it alive.
    CTestKernelObject* m_owner;
    bool m_evenOnly;
};

class ListWalkTest : public KernelFixture {
protected:
    ListWalkTest() {
        owner = Create();
        CKTUpdateGuard update(*kernel);
        for (int value : {10, 11, 12, 13}) {
            // elements[i] stands at list position i and holds 10 + i, so tests can tie positions
            // to objects: elements[2] holds 12.
            CTestKernelObject* element = Create(value);
            elements.push_back(element);
            owner->GetProp()->list.emplace_back(element);
        }
    }

    IteratorT<CTestKernelObject*> Walk(bool reverse, bool evenOnly = false) {
        return IteratorT<CTestKernelObject*>(
            CTestListWalk::Create<CTestListWalk>(owner, reverse, evenOnly));
    }

    // The iterator comes in by value, so draining it leaves the caller's own iterator where it
    // was.
    template <class T> static std::vector<int> Values(IteratorT<T> it) {
        std::vector<int> values;
        for (; !it.IsDone(); ++it) {
            values.push_back(*it.GetCurrent()->GetValue());
        }
        return values;
    }

    CTestKernelObject* owner = nullptr;
    std::vector<CTestKernelObject*> elements;
};

} // namespace

TEST_F(ListWalkTest, WalksForwardReverseAndFiltered) {
    struct Case {
        bool reverse, evenOnly;
        std::vector<int> expected;
    } cases[] = {{false, false, {10, 11, 12, 13}},
                 {true, false, {13, 12, 11, 10}},
                 {false, true, {10, 12}},
                 {true, true, {12, 10}}};
    for (const Case& c : cases) {
        EXPECT_EQ(Values(Walk(c.reverse, c.evenOnly)), c.expected) << c.reverse << c.evenOnly;
    }
    // The interface side walks the same elements.
    IteratorT<ITestObject*> byInterface(CTestListWalk::Create<CTestListWalk>(owner, false));
    EXPECT_EQ(Values(byInterface), (std::vector<int>{10, 11, 12, 13}));
}

TEST_F(ListWalkTest, EmptyListsAndEmptyIteratorsAreDoneAtOnce) {
    CTestKernelObject* empty = Create();
    for (bool reverse : {false, true}) {
        IteratorT<CTestKernelObject*> it(CTestListWalk::Create<CTestListWalk>(empty, reverse));
        EXPECT_TRUE(it.IsDone());
        EXPECT_EQ(it.GetCurrent(), nullptr);
        // A reverse walk starts at size - 1, which is -1 for an empty list, while a forward walk
        // starts at 0, which equals the size. Both lie outside the list.
        EXPECT_EQ(static_cast<const CTestListWalk*>(it.GetAlgorithm())->GetIndex(),
                  reverse ? -1 : 0);
    }
    IteratorT<CTestKernelObject*> none;
    EXPECT_TRUE(none.IsDone());
    EXPECT_EQ(none.GetCurrent(), nullptr);
    // With no algorithm inside, stepping and copying must both do nothing harmful.
    ++none;
    IteratorT<CTestKernelObject*> copy(none);
    EXPECT_TRUE(copy.IsDone());
}

TEST_F(ListWalkTest, StepsPastEitherEndAreDone) {
    auto forward = CTestListWalk::Create<CTestListWalk>(owner, false);
    forward->Prev();
    EXPECT_TRUE(forward->IsDone());

    auto reverse = CTestListWalk::Create<CTestListWalk>(owner, true);
    for (int i = 0; i < 4; ++i) {
        reverse->Next();
    }
    EXPECT_TRUE(reverse->IsDone());
    // Four steps from index 3 lead to -1. Being done is not final: one step back lands on index 0
    // again.
    reverse->Prev();
    CTestKernelObject* current = nullptr;
    EXPECT_EQ(reverse->GetCurrent(current), elements[0]);
}

TEST_F(ListWalkTest, CopiesMoveOnTheirOwnAndPostfixYieldsTheOldElement) {
    IteratorT<CTestKernelObject*> it = Walk(false);
    IteratorT<CTestKernelObject*> before = it++;
    EXPECT_EQ(before.GetCurrent(), elements[0]);
    EXPECT_EQ(it.GetCurrent(), elements[1]);

    IteratorT<CTestKernelObject*> copy = it;
    ++copy;
    EXPECT_EQ(it.GetCurrent(), elements[1]);
    EXPECT_EQ(copy.GetCurrent(), elements[2]);

    auto a = CTestListWalk::Create<CTestListWalk>(owner, false);
    auto b = CTestListWalk::Create<CTestListWalk>(owner, false);
    auto other = CTestListWalk::Create<CTestListWalk>(elements[0], false);
    const IteratorAlgorithmT<ITestObject*>& aSide = *a;
    EXPECT_TRUE(aSide.IsEqual(*b));
    b->Next();
    EXPECT_FALSE(aSide.IsEqual(*b));
    // Both walks stand at their start, so only the differing owner can make them unequal.
    EXPECT_FALSE(aSide.IsEqual(*other));
}

TEST_F(ListWalkTest, EachStepSeesTheListOfTheCurrentVersion) {
    // A deleted element still in the list is stepped over.
    Delete(elements[1]);
    EXPECT_EQ(Values(Walk(false)), (std::vector<int>{10, 12, 13}));
    EXPECT_EQ(Values(Walk(true)), (std::vector<int>{13, 12, 10}));

    // An undo between two steps changes what the next step sees.
    IteratorT<CTestKernelObject*> it = Walk(false);
    ++it;
    EXPECT_EQ(it.GetCurrent(), elements[2]);
    {
        CKTUpdateGuard update(*kernel);
        owner->GetProp()->list.erase(owner->GetProp()->list.begin());
    }
    // The walk keeps an index, not an element. It stood at index 2 on 12; erasing the front leaves
    // three entries with 13 at index 2, so stepping to index 3 ends the walk without visiting 13.
    ++it;
    EXPECT_TRUE(it.IsDone());
    // Takes back only the erase. The earlier deletion of 11 stands, so two steps from 10 pass 12
    // and reach 13.
    undo.Undo();
    IteratorT<CTestKernelObject*> again = Walk(false);
    ++again;
    ++again;
    EXPECT_EQ(again.GetCurrent(), elements[3]);

    // A dead owner has no list.
    Delete(owner);
    EXPECT_TRUE(Walk(false).IsDone());
}
