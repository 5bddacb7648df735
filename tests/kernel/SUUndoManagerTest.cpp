/*
 * Exercises the undo manager through a small undoable object that holds one number. A test opens a
 * group, makes or writes numbers, closes or cancels the group, then steps with Undo and Redo and
 * compares version numbers, visible values and the change lists a recording listener received.
 * Many tests make their first objects in a construction group and then discard the history, so
 * that undo cannot take those objects away. The manager owns and deletes the numbers, while a
 * shared registry shows which still exist.
 */
#include "KernelFixture.h"

#include "kernel/SUUndoManager.h"
#include "kernel/SUUndoObjectBase.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

using namespace kerneltest;

namespace {

// A small undoable object holding one number. The registry knows which objects still exist,
// so tests see when the manager deletes one. Its history keeps either whole records or, for a
// number made plain, the number alone.
class CNumber : public CSUUndoObjectBase {
public:
    struct Prop : CSUPropT<Prop> {
        int value = 0;
        bool operator==(const Prop& other) const { return value == other.value; }
    };
    struct PlainProp : Prop {
        std::span<const SUPlainField> GetPlainFields() const override {
            // The array is built once, from whichever record asks first, and then returned for all
            // later ones. An entry therefore has to say where value lies within a record, not
            // within this particular one.
            static const SUPlainField fields[] = {PlainField(*this, &Prop::value)};
            return fields;
        }
        // value is the only field and GetPlainFields already lists it. A field added to the record
        // but not to that list would have to be compared here.
        bool HasSameOtherFields(const ISUProp& /*other*/) const override { return true; }
    };

    CNumber(CSUUndoManager& undo, std::set<CNumber*>& registry, int serial, bool plain = false)
        : CSUUndoObjectBase(&undo), serial(serial), m_registry(&registry), m_plain(plain) {
        m_registry->insert(this);
    }
    ~CNumber() override { m_registry->erase(this); }

    // Null when not alive now. Read as every getter reads: without writing.
    const int* Value() {
        // PlainProp derives from Prop, so the cast holds for both kinds that CreateProp makes. The
        // pointer returned leads into the record itself, not to a copy, so a later Set can show
        // through it.
        const auto* prop = static_cast<const Prop*>(ReadCurrentProp());
        return prop != nullptr ? &prop->value : nullptr;
    }
    // Unlike Value this has no null check, so the number must be alive. The tests call it only
    // inside an open group.
    void Set(int value) { static_cast<Prop*>(GetCurrentProp())->value = value; }

    const int serial;

protected:
    std::unique_ptr<ISUProp> CreateProp() const override {
        if (m_plain) {
            return std::make_unique<PlainProp>();
        }
        return std::make_unique<Prop>();
    }

private:
    std::set<CNumber*>* m_registry;
    bool m_plain;
};

// Places the manager in its history. Undo is possible while current is above oldest + 1, and redo
// while it is below newest: {12, 10, 12} allows one undo, {11, 10, 12} allows no undo but one
// redo.
struct Versions {
    int current, oldest, newest;
    bool operator==(const Versions&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Versions& v) {
    return out << "current " << v.current << " oldest " << v.oldest << " newest " << v.newest;
}

Versions VersionsOf(const CSUUndoManager& undo) {
    return {undo.GetCurrentVersion(), undo.GetOldestBound(), undo.GetNewestVersion()};
}

class UndoTest : public ::testing::Test {
protected:
    // Every caller has a group open, since the value is written at once. The pointer must not be
    // deleted by the test, and it dangles once the manager deletes the number with a dropped redo
    // branch.
    CNumber* Make(int value = 0) {
        auto* number = new CNumber(undo, registry, ++serials);
        number->Set(value);
        return number;
    }
    // Compares the address only, so it may be asked about a number already deleted. Ask before
    // making another one, because that could land on the same address.
    bool Exists(CNumber* number) const { return registry.count(number) != 0; }
    // Every object alive now, by serial.
    std::map<int, int> Visible() {
        // The registry is ordered by address, so the result is keyed by serial to make it
        // comparable. Dead numbers kept for undo or redo are still registered; their null Value
        // leaves them out.
        std::map<int, int> visible;
        for (CNumber* number : registry) {
            if (const int* value = number->Value()) {
                visible[number->serial] = *value;
            }
        }
        return visible;
    }

    // The registry outlives the manager, which deletes the objects it still holds.
    std::set<CNumber*> registry;
    CSUUndoManager undo{30};
    CRecordingUndoListener changes{&undo};
    int serials = 0;
};

} // namespace

// From a new manager through the construction group, the discarded history, one change, undo,
// redo, undo and a new change that drops the redo branch.
TEST_F(UndoTest, WorkedExampleOfVersions) {
    std::map<std::string, CNumber*> objects;
    // Turns the listener's list, keyed by object, into one keyed by name. A named object that was
    // not reported gets no entry, so the comparison also proves that base was left out.
    auto kindsOf = [&]() {
        std::map<std::string, int> kinds;
        for (const auto& [name, object] : objects) {
            auto it = changes.last.find(object);
            if (it != changes.last.end()) {
                kinds[name] = it->second;
            }
        }
        return kinds;
    };
    // An empty kinds skips both the notification count and the list for that step, and a lowest
    // snapshot of 0 skips the snapshot check. The first step needs the 0, since objects has no
    // base yet and the lookup would give null.
    struct Step {
        const char* what;
        std::function<void()> act;
        Versions versions;
        std::map<std::string, int> kinds; // expected change list, when the step notifies
        int lowestSnapshotOfBase;         // the oldest version the untouched object holds
    };
    const std::vector<Step> steps = {
        {"new manager", [] {}, {1, 0, 0}, {}, 0},
        {"construction group",
         [&] {
             undo.BeginGroup();
             objects["base"] = Make(1);
             objects["changed"] = Make(2);
             undo.EndGroup();
         },
         {1, 0, 1},
         {},
         1},
        {"discard history", [&] { undo.DiscardHistory(); }, {11, 10, 11}, {}, 11},
        {"change one, add one",
         [&] {
             undo.BeginGroup();
             EXPECT_EQ(VersionsOf(undo), (Versions{12, 10, 12}));
             objects["changed"]->Set(20);
             objects["added"] = Make(3);
             undo.EndGroup();
         },
         {12, 10, 12},
         {},
         11},
        // Only what the crossed version changed is listed: "base" is not.
        {"undo", [&] { undo.Undo(); }, {11, 10, 12}, {{"changed", 2}, {"added", 3}}, 11},
        {"redo", [&] { undo.Redo(); }, {12, 10, 12}, {{"changed", 2}, {"added", 1}}, 11},
        {"undo again", [&] { undo.Undo(); }, {11, 10, 12}, {{"changed", 2}, {"added", 3}}, 11},
        {"new change drops the redo branch",
         [&] {
             // BeginGroup itself deletes this object, as it belonged to the redo branch, so its
             // stale pointer is erased from objects right after. The new group then takes over
             // version number 12.
             CNumber* added = objects["added"];
             undo.BeginGroup();
             EXPECT_FALSE(Exists(added));
             objects.erase("added");
             EXPECT_EQ(*objects["changed"]->Value(), 2);
             EXPECT_EQ(VersionsOf(undo), (Versions{12, 10, 12}));
             objects["base"]->Set(10);
             undo.EndGroup();
         },
         {12, 10, 12},
         {},
         11},
    };
    for (const Step& step : steps) {
        const int callsBefore = changes.calls;
        step.act();
        EXPECT_EQ(VersionsOf(undo), step.versions) << step.what;
        if (!step.kinds.empty()) {
            EXPECT_EQ(changes.calls, callsBefore + 1) << step.what;
            EXPECT_EQ(kindsOf(), step.kinds) << step.what;
        }
        if (step.lowestSnapshotOfBase != 0) {
            int lowest = INT_MAX;
            int highest = INT_MIN;
            objects["base"]->GetVersionRange(lowest, highest);
            EXPECT_EQ(lowest, step.lowestSnapshotOfBase) << step.what;
        }
    }
    EXPECT_EQ(Visible(), (std::map<int, int>{{1, 10}, {2, 2}}));
}

TEST_F(UndoTest, DepthThirtyAfterFortyGroupsLeavesTwentyNineUndoSteps) {
    undo.BeginGroup();
    CNumber* number = Make(0);
    undo.EndGroup();
    undo.DiscardHistory();
    // The discarded history leaves version 11, so the forty groups end at 51 and the bound is 51 -
    // 30 = 21. Undo stops one above it, at 22, after 29 steps; version 22 is the group that wrote
    // 22 - 11 = 11.
    for (int i = 1; i <= 40; ++i) {
        undo.BeginGroup();
        number->Set(i);
        undo.EndGroup();
    }
    EXPECT_EQ(undo.GetNewestVersion() - undo.GetOldestBound(), 30);

    int steps = 0;
    while (undo.CanUndo()) {
        undo.Undo();
        ++steps;
    }
    undo.Undo();

    EXPECT_EQ(steps, 29);
    EXPECT_EQ(*number->Value(), 11);
    EXPECT_EQ(undo.GetCurrentVersion(), undo.GetOldestBound() + 1);
}

TEST_F(UndoTest, NewChangeAfterUndoDropsTheRedoBranch) {
    undo.BeginGroup();
    CNumber* kept = Make(1);
    CNumber* doomed = Make(2);
    undo.EndGroup();
    undo.DiscardHistory();

    // This group gets version 12, and after the undo the next group gets 12 again. A creation,
    // deletion or value still recorded under 12 from the dropped branch would then show up in the
    // new version.
    undo.BeginGroup();
    CNumber* created = Make(3);
    doomed->MarkDeleted();
    kept->Set(10);
    undo.EndGroup();
    undo.Undo();
    ASSERT_TRUE(undo.CanRedo());

    undo.BeginGroup();
    EXPECT_FALSE(Exists(created));
    EXPECT_EQ(doomed->GetDeletedVersion(), 0);
    kept->Set(11);
    undo.EndGroup();

    EXPECT_FALSE(undo.CanRedo());
    undo.Undo();
    EXPECT_EQ(Visible(), (std::map<int, int>{{kept->serial, 1}, {doomed->serial, 2}}));
    undo.Redo();
    EXPECT_EQ(Visible(), (std::map<int, int>{{kept->serial, 11}, {doomed->serial, 2}}));
}

TEST_F(UndoTest, GroupThatChangesNothingLeavesNoVersion) {
    undo.BeginGroup();
    CNumber* number = Make(1);
    undo.EndGroup();
    undo.DiscardHistory();
    const Versions before = VersionsOf(undo);

    undo.BeginGroup();
    // The number already holds 1, so the write makes no difference and the version taken by
    // BeginGroup is given back.
    number->Set(1);
    undo.EndGroup();
    EXPECT_EQ(VersionsOf(undo), before);

    // An object made and deleted within one group is gone at its end and leaves nothing.
    undo.BeginGroup();
    CNumber* temporary = Make(5);
    temporary->MarkDeleted();
    undo.EndGroup();
    EXPECT_FALSE(Exists(temporary));
    EXPECT_EQ(VersionsOf(undo), before);
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(UndoTest, UndoAndRedoOfCreationAndDeletionReportReappearAndVanish) {
    undo.BeginGroup();
    CNumber* old = Make(1);
    undo.EndGroup();
    undo.DiscardHistory();
    undo.BeginGroup();
    old->MarkDeleted();
    CNumber* fresh = Make(2);
    undo.EndGroup();

    undo.Undo();
    EXPECT_EQ(changes.last[old], suChangeReappears);
    EXPECT_EQ(changes.last[fresh], suChangeVanishes);
    EXPECT_EQ(Visible(), (std::map<int, int>{{old->serial, 1}}));

    undo.Redo();
    EXPECT_EQ(changes.last[old], suChangeVanishes);
    EXPECT_EQ(changes.last[fresh], suChangeReappears);
    EXPECT_EQ(Visible(), (std::map<int, int>{{fresh->serial, 2}}));
}

// Closing the group that made an object keeps its record as the first snapshot; what it
// shows afterwards, through edits, a cancelled group, undo and redo, is unchanged by that.
TEST_F(UndoTest, ObjectsMadeInAGroupKeepTheirStateThroughLaterSteps) {
    undo.BeginGroup();
    CNumber* earlier = Make(1);
    undo.EndGroup();
    undo.DiscardHistory();
    undo.BeginGroup();
    CNumber* written = Make(5);
    written->Set(6);
    // Constructed directly because Make writes a value at once; this number has to reach the end
    // of the group unwritten.
    auto* unused = new CNumber(undo, registry, ++serials);
    undo.EndGroup();
    const std::map<int, int> made{{earlier->serial, 1}, {written->serial, 6}, {unused->serial, 0}};
    EXPECT_EQ(Visible(), made);

    // A cancelled group leaves no version, so the two undos in a row further down cross just the
    // group that wrote 9 and the group that made both numbers.
    undo.BeginGroup();
    written->Set(7);
    unused->Set(8);
    undo.CancelGroup();
    EXPECT_EQ(Visible(), made);

    undo.BeginGroup();
    written->Set(9);
    undo.EndGroup();
    undo.Undo();
    EXPECT_EQ(Visible(), made);
    undo.Redo();
    EXPECT_EQ(Visible(), (std::map<int, int>{
                             {earlier->serial, 1}, {written->serial, 9}, {unused->serial, 0}}));
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(Visible(), (std::map<int, int>{{earlier->serial, 1}}));
    undo.Redo();
    EXPECT_EQ(Visible(), made);
}

TEST_F(UndoTest, CancelGroupRevertsEverythingAndWithdrawsItsVersion) {
    undo.BeginGroup();
    CNumber* changed = Make(1);
    CNumber* deleted = Make(2);
    undo.EndGroup();
    undo.DiscardHistory();
    const Versions before = VersionsOf(undo);

    undo.BeginGroup();
    changed->Set(10);
    deleted->MarkDeleted();
    CNumber* created = Make(3);
    undo.CancelGroup();

    EXPECT_EQ(VersionsOf(undo), before);
    EXPECT_FALSE(undo.IsInGroup());
    EXPECT_EQ(deleted->GetDeletedVersion(), 0);
    // The number made in the cancelled group is dead but still in memory, so it can be asked here;
    // the next BeginGroup deletes it.
    EXPECT_TRUE(created->IsDead());
    EXPECT_EQ(Visible(), (std::map<int, int>{{changed->serial, 1}, {deleted->serial, 2}}));

    // The withdrawn version number is handed out again, without the cancelled creation.
    undo.BeginGroup();
    EXPECT_FALSE(Exists(created));
    changed->Set(4);
    undo.EndGroup();
    EXPECT_EQ(undo.GetNewestVersion(), before.newest + 1);
    undo.Undo();
    EXPECT_EQ(Visible(), (std::map<int, int>{{changed->serial, 1}, {deleted->serial, 2}}));
}

TEST_F(UndoTest, SetDepthIgnoresNonPositiveValuesAndCutsAtOnce) {
    undo.BeginGroup();
    CNumber* number = Make(0);
    undo.EndGroup();
    undo.DiscardHistory();
    for (int i = 1; i <= 10; ++i) {
        undo.BeginGroup();
        number->Set(i);
        undo.EndGroup();
    }
    undo.SetDepth(0);
    undo.SetDepth(-3);
    EXPECT_EQ(undo.GetDepth(), 30);

    // Ten groups after version 11 end at 21. Depth 4 puts the bound at 17 without waiting for
    // another group, and undo stops at 18, so three steps back from the value 10 give 7.
    undo.SetDepth(4);
    EXPECT_EQ(undo.GetDepth(), 4);
    EXPECT_EQ(undo.GetOldestBound(), undo.GetNewestVersion() - 4);
    int steps = 0;
    while (undo.CanUndo()) {
        undo.Undo();
        ++steps;
    }
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(*number->Value(), 7);
}

// Cutting the history while an object waits to reload must not let it show a state the
// current version no longer has.
TEST_F(UndoTest, CuttingTheHistoryAfterUndoStillShowsTheUndoneState) {
    undo.BeginGroup();
    Make(0);
    undo.EndGroup();
    undo.DiscardHistory();
    undo.BeginGroup();
    CNumber* number = Make(1);
    undo.EndGroup();
    undo.BeginGroup();
    number->Set(2);
    undo.EndGroup();
    // Nothing may read the number between this undo and the cut, because a read would bring its
    // record up to date and the waiting state would no longer be tested.
    undo.Undo();

    undo.SetDepth(2);

    EXPECT_EQ(*number->Value(), 1);
}

TEST_F(UndoTest, StepsOutsideTheirPlaceDoNothing) {
    undo.BeginGroup();
    CNumber* number = Make(1);
    undo.EndGroup();
    undo.DiscardHistory();
    const Versions base = VersionsOf(undo);

    // Nothing below the oldest reachable version, nothing above the newest.
    undo.Undo();
    undo.Redo();
    undo.EndGroup();
    undo.CancelGroup();
    EXPECT_EQ(VersionsOf(undo), base);
    EXPECT_EQ(changes.calls, 0);

    // No undo or redo while a group is open.
    undo.BeginGroup();
    number->Set(2);
    undo.EndGroup();
    undo.BeginGroup();
    number->Set(3);
    undo.Undo();
    EXPECT_EQ(*number->Value(), 3);
    undo.EndGroup();
    EXPECT_EQ(changes.calls, 0);
    undo.Undo();
    EXPECT_EQ(*number->Value(), 2);
}

TEST_F(UndoTest, ListenerAndManagerForgetEachOtherWhicheverGoesFirst) {
    // One listener is destroyed before the manager and one after it. The manager has to drop the
    // first and clear the pointer held by the second, or one side would keep the address of a
    // destroyed object.
    auto manager = std::make_unique<CSUUndoManager>(5);
    auto early = std::make_unique<CRecordingUndoListener>(manager.get());
    CRecordingUndoListener late(manager.get());
    early.reset();
    manager.reset();
    EXPECT_EQ(late.GetUndoManager(), nullptr);
}

// Random groups of creations, changes and deletions, some cancelled, interleaved with undo and
// redo, checked against a history of visible states kept by the test itself. Every other
// number keeps its changes as plain values, the rest as whole records.
TEST_F(UndoTest, RandomEditsUndoAndRedoMatchTheRecordedHistory) {
    // The model is a list of visible states, history, and the index at of the current one. A depth
    // of n keeps n states and so n - 1 undo steps, which makes depth 1 the case without any undo.
    for (int depth : {1, 2, 5, 30}) {
        for (unsigned seed = 1; seed <= 5; ++seed) {
            std::set<CNumber*> live;
            CSUUndoManager manager(depth);
            CRecordingUndoListener reported(&manager);
            int serial = 0;
            auto visible = [&] {
                std::map<int, int> state;
                for (CNumber* number : live) {
                    if (const int* value = number->Value()) {
                        state[number->serial] = *value;
                    }
                }
                return state;
            };
            auto aliveNow = [&] {
                std::vector<CNumber*> alive;
                for (CNumber* number : live) {
                    if (!number->IsDead()) {
                        alive.push_back(number);
                    }
                }
                return alive;
            };

            manager.BeginGroup();
            auto make = [&] {
                ++serial;
                return new CNumber(manager, live, serial, serial % 2 == 0);
            };
            for (int i = 0; i < 3; ++i) {
                make()->Set(i);
            }
            manager.EndGroup();
            manager.DiscardHistory();

            std::vector<std::map<int, int>> history = {visible()};
            std::size_t at = 0;
            // Each pair of depth and seed starts its own sequence, such as 1 * 7919 + 30 = 7949.
            // The standard fixes the output of mt19937, and the plain remainder in pick keeps the
            // draws equal across libraries.
            std::mt19937 random(seed * 7919 + static_cast<unsigned>(depth));
            auto pick = [&](int n) {
                return static_cast<int>(random() % static_cast<unsigned>(n));
            };

            for (int round = 0; round < 300; ++round) {
                // Draws 0 and 1 undo, 2 and 3 redo, 4 runs a group and cancels it, and 5 to 9 run
                // a group and keep it.
                const int action = pick(10);
                SCOPED_TRACE("depth " + std::to_string(depth) + " seed " + std::to_string(seed) +
                             " round " + std::to_string(round));
                if (action < 2) {
                    const auto before = visible();
                    const int callsBefore = reported.calls;
                    manager.Undo();
                    ASSERT_EQ(reported.calls, callsBefore + (at > 0 ? 1 : 0));
                    if (at > 0) {
                        --at;
                    }
                    const auto after = visible();
                    ASSERT_EQ(after, history[at]);
                    if (reported.calls == callsBefore) {
                        continue;
                    }
                    // What appeared, what vanished and what changed, exactly.
                    std::set<int> vanished, appeared, hinted, expectVanished, expectAppeared,
                        expectChanged;
                    for (const auto& [object, kind] : reported.last) {
                        const int number = static_cast<CNumber*>(object)->serial;
                        (kind == suChangeVanishes    ? vanished
                         : kind == suChangeReappears ? appeared
                                                     : hinted)
                            .insert(number);
                    }
                    // The expected sets come from the two visible states alone. With before {1: 0,
                    // 2: 4} and after {1: 3, 5: 2}, number 2 vanished, 5 appeared and 1 changed,
                    // and the listener must have named just these.
                    for (const auto& [number, value] : before) {
                        if (!after.count(number)) {
                            expectVanished.insert(number);
                        } else if (after.at(number) != value) {
                            expectChanged.insert(number);
                        }
                    }
                    for (const auto& [number, value] : after) {
                        if (!before.count(number)) {
                            expectAppeared.insert(number);
                        }
                    }
                    EXPECT_EQ(vanished, expectVanished);
                    EXPECT_EQ(appeared, expectAppeared);
                    EXPECT_EQ(hinted, expectChanged);
                } else if (action < 4) {
                    manager.Redo();
                    if (at + 1 < history.size()) {
                        ++at;
                    }
                    ASSERT_EQ(visible(), history[at]);
                } else {
                    const bool cancel = action == 4;
                    manager.BeginGroup();
                    // Opening a group drops the redo branch even if the group is later cancelled
                    // or changes nothing, so the model is cut before the outcome is known. With
                    // four states and at 1, two remain.
                    history.resize(at + 1);
                    const int edits = 1 + pick(3);
                    for (int e = 0; e < edits; ++e) {
                        const auto alive = aliveNow();
                        // With no number alive the only possible edit is a creation. Otherwise 0
                        // creates, 3 deletes, and 1 and 2 write one of five values, so a write can
                        // repeat the value already there.
                        const int kind = alive.empty() ? 0 : pick(4);
                        if (kind == 0) {
                            make()->Set(pick(5));
                        } else if (kind == 3) {
                            alive[static_cast<std::size_t>(pick(static_cast<int>(alive.size())))]
                                ->MarkDeleted();
                        } else {
                            alive[static_cast<std::size_t>(pick(static_cast<int>(alive.size())))]
                                ->Set(pick(5));
                        }
                    }
                    const auto state = visible();
                    if (cancel) {
                        manager.CancelGroup();
                        ASSERT_EQ(visible(), history[at]);
                    } else {
                        manager.EndGroup();
                        // Serials are not reused, so equal states mean the group had no lasting
                        // effect, and the manager keeps no version for it.
                        if (state != history[at]) {
                            history.push_back(state);
                            ++at;
                        }
                        // The redo branch is gone, so at is the last index and shifts with the
                        // states dropped from the front: at depth 5 a sixth state gives drop 1,
                        // and at goes from 5 to 4.
                        if (history.size() > static_cast<std::size_t>(depth)) {
                            const std::size_t drop =
                                history.size() - static_cast<std::size_t>(depth);
                            history.erase(history.begin(),
                                          history.begin() + static_cast<long>(drop));
                            at -= drop;
                        }
                        ASSERT_EQ(visible(), history[at]);
                    }
                }
                ASSERT_EQ(manager.CanUndo(), at > 0);
                ASSERT_EQ(manager.CanRedo(), at + 1 < history.size());
            }
            // Undo k steps shows the state k groups back; redo comes back to the newest.
            const std::size_t newest = at;
            for (std::size_t k = 1; k <= newest; ++k) {
                manager.Undo();
                ASSERT_EQ(visible(), history[newest - k]);
            }
            for (std::size_t k = 1; k <= newest; ++k) {
                manager.Redo();
                ASSERT_EQ(visible(), history[k]);
            }
        }
    }
}

// A getter's record stays the object's record: whatever state the object was read in (just
// made, committed, undone, redone), a write made after the read shows through what was read,
// and the write is still undone exactly.
TEST_F(UndoTest, WhatAGetterReadShowsTheWritesThatFollow) {
    undo.BeginGroup();
    CNumber* fresh = Make(1);
    // Points at the value inside the record. If the next Set went to a new record instead, this
    // would still read 1.
    const int* made = fresh->Value();
    fresh->Set(2);
    EXPECT_EQ(*made, 2) << "read in the group that made it";
    undo.EndGroup();
    undo.DiscardHistory();
    struct Case {
        const char* state;
        int steps; // 0: left as committed; 1: one change undone; 2: undone and redone
    };
    for (const Case& c : {Case{"committed", 0}, Case{"undone", 1}, Case{"redone", 2}}) {
        SCOPED_TRACE(c.state);
        undo.BeginGroup();
        CNumber* number = Make(5);
        undo.EndGroup();
        if (c.steps > 0) {
            undo.BeginGroup();
            number->Set(6);
            undo.EndGroup();
            undo.Undo();
            if (c.steps > 1) {
                undo.Redo();
            }
        }
        const int before = c.steps == 2 ? 6 : 5;
        ASSERT_EQ(*number->Value(), before);
        undo.BeginGroup();
        // The read comes first and the write has to land in the very record that was read, so the
        // address stays the same. Even so, the undo below must bring the old value back.
        const int* read = number->Value();
        number->Set(before + 10);
        EXPECT_EQ(*read, before + 10);
        EXPECT_EQ(number->Value(), read);
        undo.EndGroup();
        undo.Undo();
        EXPECT_EQ(*number->Value(), before);
        undo.Redo();
        EXPECT_EQ(*number->Value(), before + 10);
    }
}

// Shortening the history cuts its old end only: what undo took back can still be redone.
TEST_F(UndoTest, CuttingTheHistoryKeepsTheRedoBranch) {
    undo.BeginGroup();
    CNumber* number = Make(0);
    undo.EndGroup();
    undo.DiscardHistory();
    for (int i = 1; i <= 3; ++i) {
        undo.BeginGroup();
        number->Set(i);
        undo.EndGroup();
    }
    undo.BeginGroup();
    CNumber* created = Make(7);
    number->Set(4);
    undo.EndGroup();
    undo.Undo();
    ASSERT_TRUE(created->IsDead());

    // The three edits are versions 12 to 14 and the undone group is 15. Depth 2 counts from the
    // newest, 15, not from the current 14, so the bound becomes 13: 15 can still be redone, and 14
    // is the lowest state left.
    undo.SetDepth(2);

    ASSERT_TRUE(undo.CanRedo());
    undo.Redo();
    ASSERT_TRUE(Exists(created));
    EXPECT_EQ(Visible(), (std::map<int, int>{{number->serial, 4}, {created->serial, 7}}));
    undo.Undo();
    EXPECT_EQ(Visible(), (std::map<int, int>{{number->serial, 3}}));
    EXPECT_FALSE(undo.CanUndo());
}

// The save point is the state a file holds: undo and redo come back to it, and a step that
// hands its version out again for another state loses it.
TEST_F(UndoTest, TheSavePointIsReachedAgainOnlyThroughItsOwnHistory) {
    undo.BeginGroup();
    CNumber* number = Make(1);
    undo.EndGroup();
    undo.DiscardHistory();
    EXPECT_TRUE(undo.IsAtSavePoint()) << "a new manager stands at it";
    const auto edit = [&](int value) {
        undo.BeginGroup();
        number->Set(value);
        undo.EndGroup();
    };

    edit(2);
    undo.SetSavePoint();
    edit(3);
    EXPECT_FALSE(undo.IsAtSavePoint());
    undo.Undo();
    EXPECT_TRUE(undo.IsAtSavePoint()) << "undone back to what was saved";
    undo.Redo();
    EXPECT_FALSE(undo.IsAtSavePoint());
    undo.Undo();
    edit(2);
    EXPECT_TRUE(undo.IsAtSavePoint()) << "a group that changes nothing stays at it";
    // These two edits get versions 13 and 14. The value is 2 again, but the save point belongs to
    // version 12.
    edit(5);
    edit(2);
    EXPECT_FALSE(undo.IsAtSavePoint()) << "changed back by hand is still two changes";
    undo.Undo();
    undo.Undo();
    EXPECT_TRUE(undo.IsAtSavePoint());

    // Below the save point a group, even one that changes nothing, drops the redo branch that
    // holds the saved state; the next change gets the saved state's version number.
    undo.Undo();
    EXPECT_EQ(*number->Value(), 1);
    edit(1);
    EXPECT_FALSE(undo.CanRedo());
    // This writes the saved value, 2, under the saved version number, 12. It still must not count
    // as saved, because the version that was saved went away with the redo branch.
    edit(2);
    EXPECT_FALSE(undo.IsAtSavePoint());

    undo.SetSavePoint();
    undo.DiscardHistory();
    EXPECT_TRUE(undo.IsAtSavePoint()) << "a discarded history keeps the state it shows";
}
