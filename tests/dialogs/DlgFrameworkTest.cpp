// The dialog-controller framework without windows: listeners and notification, the
// controller's show paths and the factory's pairs.

#include "dialogs/KTBaseDlgController.h"
#include "dialogs/KTBaseDlgDataObject.h"
#include "dialogs/KTDialogManipulator.h"
#include "dialogs/KTDlgControllerFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Value : CKTBaseDlgDataObject {
    void Reset() override { value = 0; }
    void Set(int v) {
        // An equal value leaves the changed flag alone, and the tests rely on this to tell a real
        // edit from a value written back.
        if (v != value) {
            value = v;
            SetChanged();
        }
    }
    int value = 0;
};

struct Recorder : CKTBaseDlgDataObjectListener {
    Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    // The name is logged before the callback runs, so when a callback notifies again, the nested
    // entries come after this one.
    void OnDataChanged() override {
        log.push_back(name);
        if (onChanged)
            onChanged();
    }
    std::vector<std::string>& log;
    std::string name;
    std::function<void()> onChanged;
};

TEST(DlgFramework, ListenersJoinOnceAndAreToldInOrderButTheOneExcepted) {
    std::vector<std::string> log;
    Value data;
    Recorder a(log, "a"), b(log, "b"), c(log, "c");
    data.AddListener(&a);
    data.AddListener(&b);
    data.AddListener(&a);
    data.AddListener(&c);
    Recorder stranger(log, "x");
    // Removing a listener that never joined, or a null one, must leave the list as it was; the log
    // expected below still holds both a and c.
    data.RemoveListener(&stranger);
    data.RemoveListener(nullptr);

    // NotifyListeners is gated by the changed flag: data is fresh here, so the call must reach no
    // one.
    data.NotifyListeners(nullptr);
    EXPECT_TRUE(log.empty()) << "nothing changed, nobody told";

    data.Set(5);
    // Joined are a, b, a again and c. With b excepted the log must read a, c: the second
    // AddListener of a adds no second call, and the flag is clear afterwards.
    data.NotifyListeners(&b);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    EXPECT_FALSE(data.IsChanged());
}

// OK → apply → events reload the object → the dialog shows it, inside the first loop.
TEST(DlgFramework, NotifyingAgainFromAListenerEndsWithTheFlagClearAndNobodyTwice) {
    std::vector<std::string> log;
    Value data;
    Recorder controller(log, "controller"), dialog(log, "dialog");
    data.AddListener(&controller);
    data.AddListener(&dialog);
    // Set(1) and the outer call, which excepts the dialog, reach the controller. Its callback
    // raises the value to 2 and notifies with itself excepted, which reaches the dialog. Back in
    // the outer loop nobody is left to tell, so each name is logged once and the flag stays clear.
    controller.onChanged = [&] {
        data.Set(data.value + 1);
        data.NotifyListeners(&controller);
    };
    data.Set(1);
    data.NotifyListeners(&dialog);
    EXPECT_EQ(log, (std::vector<std::string>{"controller", "dialog"}));
    EXPECT_FALSE(data.IsChanged());
    EXPECT_EQ(data.value, 2);
}

TEST(DlgFramework, ABroadcasterGoingFirstLetsItsListenersGo) {
    std::vector<std::string> log;
    Recorder listener(log, "a");
    {
        // The inner scope destroys the broadcaster while its listener lives on; the listener's
        // back pointer must be cleared, or its own destructor would later work with a dead object.
        Value data;
        data.AddListener(&listener);
        EXPECT_EQ(listener.GetBroadcaster(), &data);
    }
    EXPECT_EQ(listener.GetBroadcaster(), nullptr);
    {
        Value data;
        auto leaving = std::make_unique<Recorder>(log, "b");
        data.AddListener(leaving.get());
        // The opposite order: the listener goes first and must take itself off the list, since the
        // notification below would otherwise call a destroyed object.
        leaving.reset();
        data.Set(1);
        data.NotifyListeners(nullptr);
    }
    EXPECT_TRUE(log.empty());
}

struct Dialog : CKTDialogManipulator {
    void DataToControls() override { ++shown; }
    void ControlsToData() override {}
    void Show() override { ++opened; }
    void Close() override {}
    bool IsShown() override { return false; }
    void ReleaseResources() override { log->push_back("release " + name); }
    ~Dialog() override { log->push_back("dialog " + name); }
    int shown = 0;
    int opened = 0;
    std::vector<std::string>* log = nullptr;
    std::string name;
};

struct Controller : CKTBaseDlgController {
    CKTBaseDlgDataObject* CreateDataObject() override { return new Value; }
    void ApplyToKernel() override { ++applied; }
    // The cast relies on CreateDataObject above making a Value.
    void LoadFromKernel() override { static_cast<Value*>(GetDataObject())->Set(7); }
    void ResetTarget() override { target = false; }
    bool IsTargetInvalid() override { return !target; }
    ~Controller() override { log->push_back("controller " + name); }
    bool target = true;
    int applied = 0;
    std::vector<std::string>* log = nullptr;
    std::string name;
};

struct Factory : CKTDlgControllerFactory {
    explicit Factory(std::vector<std::string>& log) : log(log) {}
    // Both destructors and ReleaseResources write through the log pointer, which is null until it
    // is set here, so instances have to be made through this method.
    Pair Make(const std::string& name) {
        ++made;
        auto* controller = new Controller;
        auto* dialog = new Dialog;
        controller->log = dialog->log = &log;
        controller->name = dialog->name = name;
        return Join(controller, dialog);
    }
    Pair CreateProjectPair() override { return Make("0"); }
    Pair CreateTaskPair() override { return Make("1"); }
    Pair CreateWorkspacePair() override { return Make("2"); }
    Pair CreateColumnsPair() override { return Make("3"); }
    // A kind may have no pair: these two return nulls without counting in made, which is why made
    // is 4 for six creators and GetController(dckReportList) is null.
    Pair CreateReportListPair() override { return {nullptr, nullptr}; }
    Pair CreateReportPropertyPair() override { return {nullptr, nullptr}; }
    std::vector<std::string>& log;
    int made = 0;
};

TEST(DlgFramework, TheFirstRequestMakesEveryPairAndTheFactoryDeletesThemInKindOrder) {
    // The log stands outside the factory's scope because the controllers and dialogs still write
    // to it while the factory is being destroyed.
    std::vector<std::string> log;
    {
        Factory factory(log);
        // Asking for the columns kind alone makes the other pairs too; later requests, even for a
        // kind without a pair or out of range, must not create again.
        auto* controller = factory.Get<Controller>(dckColumnCustomization);
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(factory.made, 4);
        EXPECT_EQ(factory.GetController(dckReportList), nullptr);
        EXPECT_EQ(factory.GetController(6), nullptr);
        EXPECT_EQ(factory.GetController(dckProject), factory.GetController(0));
        EXPECT_EQ(factory.made, 4);

        // Edit: loaded, the dialog told, shown; an invalid target shows nothing.
        auto* dialog = static_cast<Dialog*>(controller->GetManipulator());
        const int shownBefore = dialog->shown;
        controller->ShowForEdit();
        EXPECT_EQ(dialog->shown, shownBefore + 1);
        EXPECT_EQ(dialog->opened, 1);
        controller->target = false;
        controller->ShowForEdit();
        EXPECT_EQ(dialog->opened, 1);

        // The dialog's commit reaches the controller only when a value differs.
        dialog->Commit();
        EXPECT_EQ(controller->applied, 0);
        // The loaded value is 7, so 9 is a real change, and the second Commit must call
        // ApplyToKernel exactly once.
        static_cast<Value*>(dialog->GetDataObject())->Set(9);
        dialog->Commit();
        EXPECT_EQ(controller->applied, 1);
    }
    // Within each pair the controller goes first, then the dialog releases its resources and is
    // deleted; the digits are the kinds in ascending order.
    EXPECT_EQ(log,
              (std::vector<std::string>{"controller 0", "release 0", "dialog 0", "controller 1",
                                        "release 1", "dialog 1", "controller 2", "release 2",
                                        "dialog 2", "controller 3", "release 3", "dialog 3"}));
}

} // namespace
