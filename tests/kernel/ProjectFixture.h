#pragma once
// Shared set-up for the outline, task and project tests: a kernel as the document makes it with
// one project, helpers that build outlines through the interfaces the program uses, dates on
// the workspace calendar (Monday to Friday, 08:00 to 12:00 and 13:00 to 17:00) and a textual
// picture of an outline.

#include "KernelFixture.h"

#include "kernel/DateTimeParts.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kerneltest {

// 2024-01-08, a Monday, is day 45299.
constexpr double kMonday = 45299.0;
// One working day of 8 hours, in days of 24 working hours.
constexpr double kWorkDay = 1.0 / 3.0;
constexpr double kDateTolerance = 1e-6;

// The OLE date of a day and a time of day.
inline double Date(int year, int month, int day, int hour = 0, int minute = 0) {
    DateTimeParts parts;
    parts.year = year;
    parts.month = month;
    parts.day = day;
    parts.hour = hour;
    parts.minute = minute;
    return parts.ToOleDate();
}

// A date of the week starting Monday 2024-01-08: day 0 is that Monday.
inline double Week(int day, int hour = 0, int minute = 0) {
    return kMonday + day + (hour + minute / 60.0) / 24.0;
}

// "2024-01-08 08:00", for messages and pictures.
inline std::string DateText(double date) {
    DateTimeParts parts;
    parts.FromOleDate(date);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", parts.year, parts.month, parts.day,
                  parts.hour, parts.minute);
    return text;
}

inline std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// What the user interface hears: every event of the client bus, kept.
class CEventLog : public CKTKernelEventListenerBase {
public:
    void OnEvent(const CEvent<CKTKernelEventEnum>& event) override {
        events.push_back(event.Clone());
    }
    void Clear() { events.clear(); }
    int Count(CKTKernelEventEnum kind) const {
        return static_cast<int>(std::count_if(
            events.begin(), events.end(), [kind](const auto& e) { return e->GetType() == kind; }));
    }
    // How many events of the kind carry the task.
    int CountFor(CKTKernelEventEnum kind, IKTTask* task) const {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [kind, task](const auto& e) {
                const auto* taskEvent = dynamic_cast<const CKTKernelEventTask*>(e.get());
                return e->GetType() == kind && taskEvent != nullptr && taskEvent->GetTask() == task;
            }));
    }
    std::vector<int> Kinds() const {
        std::vector<int> kinds;
        for (const auto& event : events) {
            kinds.push_back(event->GetType());
        }
        return kinds;
    }

    std::vector<std::unique_ptr<CEvent<CKTKernelEventEnum>>> events;
};

class ProjectFixture : public KernelFixture {
protected:
    ProjectFixture() {
        project = Projects().CreateProject();
        undo.DiscardHistory();
        kernel->GetClientEventManager()->AddListener(&heard);
    }

    CKTProjectManager& Projects() { return *kernel->GetProjectManager(); }
    CKTTaskManager& Tasks() { return *kernel->GetTaskManager(); }
    CKTCalendarMS& Calendar() { return *kernel->GetCalendarManager()->GetDefaultCalendar(); }

    CKTTask* Root(CKTProject* of = nullptr) {
        return (of != nullptr ? of : project)->GetRootTask();
    }
    // A new subtask, appended unless a position is given.
    CKTTask* Add(CKTTask* parent, int position = INT_MAX) {
        return Tasks().InsertChild(parent, position);
    }
    CKTTask* AddNamed(CKTTask* parent, const std::wstring& name) {
        CKTTask* task = Add(parent);
        task->SetName(name);
        return task;
    }

    // Every task alive at the current version.
    std::vector<CKTTask*> AliveTasks() {
        std::vector<CKTTask*> tasks;
        for (IteratorT<IKTTask*> it = Tasks().GetTasks(false); !it.IsDone(); ++it) {
            tasks.push_back(dynamic_cast<CKTTask*>(it.GetCurrent()));
        }
        return tasks;
    }

    // Builds an outline under the task from "A B -B1 --B11 C": a leading '-' per level below
    // the task; each new task is named and appended under the last task one level up.
    std::map<std::string, CKTTask*> Build(CKTTask* under, const std::string& outline) {
        std::map<std::string, CKTTask*> tasks;
        std::vector<CKTTask*> parents = {under};
        std::size_t at = 0;
        while (at < outline.size()) {
            const std::size_t end = std::min(outline.find(' ', at), outline.size());
            std::string token = outline.substr(at, end - at);
            at = end + 1;
            const std::size_t level = token.find_first_not_of('-');
            const std::string name = token.substr(level);
            parents.resize(level + 1);
            CKTTask* task = AddNamed(parents.back(), std::wstring(name.begin(), name.end()));
            parents.push_back(task);
            tasks[name] = task;
        }
        return tasks;
    }

    // The outline below the root in pre-order, one "name@level#treePos" per item, items of
    // inserted projects included: "A@0#1 B@1#2".
    std::string Picture(CKTProject* of = nullptr) {
        CKTTreeItemManager* outline = (of != nullptr ? of : project)->GetOutline();
        std::string picture;
        for (IteratorT<CKTTreeItem*> it = outline->GetItemsOf(nullptr, true, false); !it.IsDone();
             ++it) {
            CKTTreeItem* item = it.GetCurrent();
            if (!picture.empty()) {
                picture += ' ';
            }
            picture += Narrow(item->GetTask()->GetName()) + '@' + std::to_string(item->GetLevel()) +
                       '#' + std::to_string(item->GetTreePos());
        }
        return picture;
    }

    // The design dates and duration, for comparing schedules in one expectation.
    static std::string Schedule(CKTTask* task) {
        return DateText(task->GetDesignStartDate()) + " - " +
               DateText(task->GetDesignFinishDate()) + " / " +
               std::to_string(static_cast<int>(std::lround(task->GetDesignDuration() * 24 * 60))) +
               " min";
    }

    CKTProject* project = nullptr;
    CEventLog heard;
};

} // namespace kerneltest
