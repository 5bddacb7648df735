/*
 * Supplies the selection test for each task list, while the base class collects, sorts and writes
 * the rows. CollectRows calls IsTaskSelected once per item it walks. The constructor's flag has to
 * agree with the test: true makes the base ask for a date period, and a test that uses IsInPeriod
 * selects nothing without one.
 */
#pragma once
// The nine task lists: every task, unstarted, completed, in progress, each also within a date
// period, and the top-level tasks. Each differs from the others only in what it selects.

#include "reports/KTReportTaskBase.h"

class CKTReportTaskAll : public CKTReportTaskBase {
public:
    CKTReportTaskAll() : CKTReportTaskBase({2, 215, 213, 214, 244}, false) {}

protected:
    // Phases are listed too, as nothing is filtered out.
    bool IsTaskSelected(IKTTreeItem*) override { return true; }
};

class CKTReportTaskAllPeriod : public CKTReportTaskBase {
public:
    CKTReportTaskAllPeriod() : CKTReportTaskBase({3, 227, 225, 226, 248}, true) {}

protected:
    bool IsTaskSelected(IKTTreeItem* item) override { return IsInPeriod(item); }
};

class CKTReportTaskBegin : public CKTReportTaskBase {
public:
    CKTReportTaskBegin() : CKTReportTaskBase({4, 218, 216, 217, 245}, false) {}

protected:
    bool IsTaskSelected(IKTTreeItem* item) override { return IsTaskNotStarted(item); }
};

class CKTReportTaskBeginPeriod : public CKTReportTaskBase {
public:
    CKTReportTaskBeginPeriod() : CKTReportTaskBase({5, 230, 228, 229, 249}, true) {}

protected:
    bool IsTaskSelected(IKTTreeItem* item) override {
        // The two tests are independent: progress comes from percent complete, the period from the
        // design dates, and today's date plays no part.
        return IsTaskNotStarted(item) && IsInPeriod(item);
    }
};

class CKTReportTaskEnd : public CKTReportTaskBase {
public:
    CKTReportTaskEnd() : CKTReportTaskBase({6, 221, 219, 220, 246}, false) {}

protected:
    bool IsTaskSelected(IKTTreeItem* item) override { return IsTaskCompleted(item); }
};

class CKTReportTaskEndPeriod : public CKTReportTaskBase {
public:
    CKTReportTaskEndPeriod() : CKTReportTaskBase({7, 233, 231, 232, 250}, true) {}

protected:
    bool IsTaskSelected(IKTTreeItem* item) override {
        // The whole span counts, not the finish alone: for a period of days 10 to 12, a completed
        // task planned from 11 to 20 is listed.
        return IsTaskCompleted(item) && IsInPeriod(item);
    }
};

class CKTReportTaskProcess : public CKTReportTaskBase {
public:
    CKTReportTaskProcess() : CKTReportTaskBase({8, 224, 222, 223, 247}, false) {}

protected:
    bool IsTaskSelected(IKTTreeItem* item) override { return IsTaskInProgress(item); }
};

class CKTReportTaskProcessPeriod : public CKTReportTaskBase {
public:
    CKTReportTaskProcessPeriod() : CKTReportTaskBase({9, 236, 234, 235, 251}, true) {}

protected:
    bool IsTaskSelected(IKTTreeItem* item) override {
        return IsTaskInProgress(item) && IsInPeriod(item);
    }
};

class CKTReportTaskFirstLevel : public CKTReportTaskBase {
public:
    CKTReportTaskFirstLevel() : CKTReportTaskBase({10, 239, 237, 238, 252}, false) {}

protected:
    bool IsTaskSelected(IKTTreeItem* item) override;
};
