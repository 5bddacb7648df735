// Command lookup in message maps: derived entries first, id ranges, handlers that decline,
// update handlers and the question "is there a handler".

#include "platform/afx/CmdTarget.h"
#include "platform/afx/CmdUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tests also send this value plus one, which has no entry and must find no handler.
constexpr UINT kEditNotification = 0x0300;

class BaseTarget : public CCmdTarget {
public:
    // Handlers write here in the order they run, so a test sees which one was chosen and also that
    // no other ran. The derived class uses the same log.
    std::vector<std::string> log;
    void OnShared() { log.push_back("base shared"); }
    void OnOverridden() { log.push_back("base overridden"); }
    void OnBaseOnly() { log.push_back("base only"); }

    DECLARE_MESSAGE_MAP()
};

// 101 and 102 have entries in the derived map as well, so on a DerivedTarget only 100 gets its
// handler from here. "base overridden" or "base only" in a log would mean that the lookup went
// past the derived entry.
BEGIN_MESSAGE_MAP(BaseTarget, CCmdTarget)
ON_COMMAND(100, &BaseTarget::OnShared)
ON_COMMAND(101, &BaseTarget::OnOverridden)
ON_COMMAND(102, &BaseTarget::OnBaseOnly)
END_MESSAGE_MAP()

class DerivedTarget : public BaseTarget {
public:
    // Switches a test sets before it sends a command: whether OnMaybe declines, what OnUpdate
    // passes to Enable, and whether OnUpdate lets the request go on.
    BOOL declineEx = FALSE;
    BOOL enable = TRUE;
    bool continueRouting = false;

    void OnOverriddenHere() { log.push_back("derived overridden"); }
    // The result of an ON_COMMAND_EX handler decides whether the command counts as handled. The
    // call is logged before that, so a declined command still leaves its trace.
    BOOL OnMaybe(UINT id) {
        log.push_back("ex " + std::to_string(id));
        return !declineEx;
    }
    void OnRange(UINT id) { log.push_back("range " + std::to_string(id)); }
    void OnUpdate(CCmdUI* ui) {
        log.push_back("update " + std::to_string(ui->m_nID));
        ui->Enable(enable);
        if (continueRouting)
            ui->ContinueRouting();
    }
    void OnEditChanged() { log.push_back("edit changed"); }
    void OnItemNotify(NMHDR* header, LRESULT* result) {
        log.push_back("notify " + std::to_string(header->idFrom));
        *result = 42;
    }

    DECLARE_MESSAGE_MAP()
};

// These entries are searched before those of BaseTarget. OnUpdate serves both 101 and the range,
// which is why it logs the id from the CCmdUI.
BEGIN_MESSAGE_MAP(DerivedTarget, BaseTarget)
ON_COMMAND(101, &DerivedTarget::OnOverriddenHere)
ON_COMMAND_EX(102, &DerivedTarget::OnMaybe)
ON_COMMAND_RANGE(200, 209, &DerivedTarget::OnRange)
ON_UPDATE_COMMAND_UI(101, &DerivedTarget::OnUpdate)
ON_UPDATE_COMMAND_UI_RANGE(200, 209, &DerivedTarget::OnUpdate)
ON_CONTROL(kEditNotification, 300, &DerivedTarget::OnEditChanged)
ON_NOTIFY(-12, 400, &DerivedTarget::OnItemNotify)
END_MESSAGE_MAP()

TEST(CmdTargetTest, CommandsFindTheMostDerivedEntryWithinTheirIdRange) {
    struct Case {
        UINT id;
        BOOL handled;
        std::vector<std::string> log;
    };
    // Both ends of the range belong to it: 200 and 209 are found, 199 and 210 are not. 300 has an
    // entry, but for kEditNotification, so as a plain command it finds nothing.
    const Case cases[] = {
        {100, TRUE, {"base shared"}},
        {101, TRUE, {"derived overridden"}},
        {102, TRUE, {"ex 102"}},
        {200, TRUE, {"range 200"}},
        {209, TRUE, {"range 209"}},
        {210, FALSE, {}},
        {199, FALSE, {}},
        {300, FALSE, {}},
    };
    for (const Case& c : cases) {
        DerivedTarget target;
        EXPECT_EQ(target.OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr), c.handled) << c.id;
        EXPECT_EQ(target.log, c.log) << c.id;
    }
}

// The derived entry for 102 ends the search even when its handler returns FALSE. BaseTarget has a
// handler for 102 too, and "base only" must not appear in the log.
TEST(CmdTargetTest, ADecliningExHandlerLeavesTheCommandUnhandledWithoutAskingTheBase) {
    DerivedTarget target;
    target.declineEx = TRUE;
    EXPECT_FALSE(target.OnCmdMsg(102, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(target.log, std::vector<std::string>{"ex 102"});
}

TEST(CmdTargetTest, UpdateHandlersDecideTheStateAndMayPassTheRequestOn) {
    DerivedTarget target;
    target.enable = FALSE;
    CTestCmdUI ui;
    ui.m_nID = 205;
    EXPECT_TRUE(target.OnCmdMsg(205, CN_UPDATE_COMMAND_UI, &ui, nullptr));
    EXPECT_FALSE(ui.m_bEnabled);

    // The handler for 101 runs, as the log shows, yet ContinueRouting makes OnCmdMsg return FALSE,
    // so a caller would go on to ask the next target.
    target.continueRouting = true;
    CTestCmdUI passed;
    passed.m_nID = 101;
    EXPECT_FALSE(target.OnCmdMsg(101, CN_UPDATE_COMMAND_UI, &passed, nullptr));
    EXPECT_EQ(target.log, (std::vector<std::string>{"update 205", "update 101"}));
}

// The second argument of DoUpdate asks for commands without a handler to be disabled. With TRUE
// only 150 goes grey; with FALSE even 150 stays enabled.
TEST(CmdTargetTest, DoUpdateDisablesOnlyCommandsWithoutAnyHandler) {
    struct Case {
        UINT id;
        BOOL enabled;
    };
    // 100: a command handler only; 101: an update handler that enables; 150: nothing.
    const Case cases[] = {{100, TRUE}, {101, TRUE}, {150, FALSE}};
    for (const Case& c : cases) {
        DerivedTarget target;
        CTestCmdUI ui;
        ui.m_nID = c.id;
        ui.DoUpdate(&target, TRUE);
        EXPECT_EQ(ui.m_bEnabled, c.enabled) << c.id;
        CTestCmdUI kept;
        kept.m_nID = c.id;
        kept.DoUpdate(&target, FALSE);
        EXPECT_TRUE(kept.m_bEnabled) << c.id;
    }
}

// A non-null info turns the call into a question: the target is filled in and the log stays empty.
// The target is the object asked, although the entry for 100 is in the base's map.
TEST(CmdTargetTest, HandlerInfoNamesTheTargetWithoutCallingTheHandler) {
    DerivedTarget target;
    AFX_CMDHANDLERINFO info{nullptr};
    EXPECT_TRUE(target.OnCmdMsg(100, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &target);
    EXPECT_TRUE(target.log.empty());
}

TEST(CmdTargetTest, ControlNotificationsAndNotifyCodesMatchTheirOwnEntries) {
    DerivedTarget target;
    EXPECT_TRUE(target.OnCmdMsg(300, kEditNotification, nullptr, nullptr));
    EXPECT_FALSE(target.OnCmdMsg(300, kEditNotification + 1, nullptr, nullptr));

    // A notification's code travels in the low word with WM_NOTIFY in the high word, so -12
    // becomes 0xFFF4. In the last call the header still says -12 while the code passed is -13: the
    // match goes by the code passed.
    NMHDR header{nullptr, 400, static_cast<UINT>(-12)};
    LRESULT result = 0;
    AFX_NOTIFY notify{&result, &header};
    EXPECT_TRUE(
        target.OnCmdMsg(400, MAKELONG(static_cast<WORD>(-12), WM_NOTIFY), &notify, nullptr));
    EXPECT_EQ(result, 42);
    EXPECT_FALSE(
        target.OnCmdMsg(400, MAKELONG(static_cast<WORD>(-13), WM_NOTIFY), &notify, nullptr));
    EXPECT_EQ(target.log, (std::vector<std::string>{"edit changed", "notify 400"}));
}

} // namespace
