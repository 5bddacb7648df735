/*
 * Describes the element tree of a Microsoft Project XML file to the tag registry and passes parse
 * events on to the serializer. RegisterTags has to run before parsing, since it binds each parent
 * and element name to the handlers for its start and end. The handlers keep no state of their own:
 * each one forwards to a single serializer method. Nested elements close before the ones around
 * them, so work done at an end tag can count on the element's children having been read.
 */
#include "exchange/MSProjectTags.h"

#include "exchange/MSProjectXmlSerializer.h"

#include <memory>

CMSProjectTags::CMSProjectTags() {
    SetSkipsUnknownInside(true);
}

// The cast is unchecked: these tags may only be attached to a CMSProjectXmlSerializer, as every
// handler goes through here.
CMSProjectXmlSerializer* CMSProjectTags::Serializer() const {
    return static_cast<CMSProjectXmlSerializer*>(GetSerializer());
}

// Takes the parent first, while RegisterTag wants the name first. A delegate is made only if there
// is a handler to call: ("Project", "CurrentDate", kText) registers no delegate and keeps
// attributes and text, whereas ("Tasks", "Task", kContainer, start, end) registers a delegate and
// keeps attributes alone.
bool CMSProjectTags::Register(const char* parent, const char* name, bool text, Handler start,
                              Handler end) {
    auto delegate = start != nullptr || end != nullptr
                        ? std::make_unique<CTagDelegateT<CMSProjectTags>>(this, start, end)
                        : nullptr;
    return RegisterTag(name, parent, std::move(delegate),
                       text ? CNewParamCell::kAttributes | CNewParamCell::kText
                            : CNewParamCell::kAttributes);
}

// The results are joined with &=, which does not short-circuit, so one failed registration does
// not stop the later ones but still makes the answer false.
bool CMSProjectTags::RegisterTags() {
    constexpr bool kText = true;
    constexpr bool kContainer = false;
    // One end handler serves all the simple project fields; it receives the element name and hands
    // it on, so a further field needs no handler of its own here.
    const Handler field = &CMSProjectTags::OnProjectFieldEnd;
    // The root element has no parent, which is expressed by the literal name "NULL", not by a null
    // pointer.
    bool ok = Register("NULL", "Project", kContainer, &CMSProjectTags::OnProjectStart);
    ok &= Register("Project", "Name", kText, nullptr, &CMSProjectTags::OnNameEnd);
    for (const char* name : {"Title", "Company", "Author", "StartDate", "FinishDate",
                             "CurrencyDigits", "CurrencySymbol", "CurrencySymbolPosition",
                             "DaysPerMonth", "MinutesPerDay", "MinutesPerWeek", "WeekStartDay"}) {
        ok &= Register("Project", name, kText, nullptr, field);
    }
    // These have their text collected but trigger no call when they end.
    for (const char* name : {"CalendarUID", "CurrentDate"}) {
        ok &= Register("Project", name, kText);
    }
    // Runs once, after the last Calendar has closed. A calendar may name a base that stands later
    // in the list, so derived calendars have to wait until all of them have been read.
    ok &= Register("Project", "Calendars", kContainer, nullptr, &CMSProjectTags::OnCalendarsEnd);
    for (const char* name : {"Tasks", "Resources", "Assignments"}) {
        ok &= Register("Project", name, kContainer);
    }
    ok &= Register("Calendars", "Calendar", kContainer, &CMSProjectTags::OnCalendarStart,
                   &CMSProjectTags::OnCalendarEnd);
    for (const char* name : {"UID", "Name", "IsBaseCalendar", "BaseCalendarUID"}) {
        ok &= Register("Calendar", name, kText);
    }
    ok &= Register("Calendar", "WeekDays", kContainer);
    // A WeekDay with two WorkingTime entries calls BuildWorkingTime twice and then BuildWeekDay
    // once, because the inner elements end first.
    ok &= Register("WeekDays", "WeekDay", kContainer, &CMSProjectTags::OnWeekDayStart,
                   &CMSProjectTags::OnWeekDayEnd);
    ok &= Register("WeekDay", "DayType", kText);
    ok &= Register("WeekDay", "DayWorking", kText);
    ok &= Register("WeekDay", "TimePeriod", kContainer);
    ok &= Register("WeekDay", "WorkingTimes", kContainer);
    ok &= Register("TimePeriod", "FromDate", kText);
    ok &= Register("TimePeriod", "ToDate", kText);
    ok &= Register("WorkingTimes", "WorkingTime", kContainer, nullptr,
                   &CMSProjectTags::OnWorkingTimeEnd);
    ok &= Register("WorkingTime", "FromTime", kText);
    ok &= Register("WorkingTime", "ToTime", kText);

    ok &= Register("Tasks", "Task", kContainer, &CMSProjectTags::OnTaskStart,
                   &CMSProjectTags::OnTaskEnd);
    for (const char* name : {"UID", "ID", "Name", "Notes", "IsNull"}) {
        ok &= Register("Task", name, kText);
    }
    // "Type" is also registered under PredecessorLink and Resource; names are told apart by their
    // parent, and only the task's own Type has a handler.
    ok &= Register("Task", "Type", kText, nullptr, &CMSProjectTags::OnTypeEnd);
    for (const char* name :
         {"OutlineNumber", "OutlineLevel", "Start", "Finish", "ConstraintDate", "ConstraintType",
          "Duration", "DurationFormat", "ActualStart", "Milestone", "FixedCostAccrual",
          "PercentComplete", "CalendarUID", "Manual"}) {
        ok &= Register("Task", name, kText);
    }
    // Baselines and predecessor links end inside their Task, so their build calls come before
    // BuildTask for the same task.
    ok &= Register("Task", "Baseline", kContainer, nullptr, &CMSProjectTags::OnBaselineEnd);
    ok &= Register("Task", "ActualDuration", kText);
    ok &= Register("Task", "Deadline", kText);
    // Handled at its start tag, before its own Start and Finish are read; those two names also
    // occur directly under Task.
    ok &= Register("Task", "TimephasedData", kContainer, &CMSProjectTags::OnTimephasedDataStart);
    ok &= Register("Task", "PredecessorLink", kContainer, nullptr,
                   &CMSProjectTags::OnPredecessorLinkEnd);
    ok &= Register("TimephasedData", "Start", kText);
    ok &= Register("TimephasedData", "Finish", kText);
    ok &= Register("Baseline", "Number", kText);
    ok &= Register("Baseline", "Cost", kText);
    for (const char* name : {"PredecessorUID", "Type", "CrossProject", "LinkLag", "LagFormat"}) {
        ok &= Register("PredecessorLink", name, kText);
    }
    ok &= Register("Resources", "Resource", kContainer, nullptr, &CMSProjectTags::OnResourceEnd);
    for (const char* name :
         {"UID", "ID", "Name", "IsNull", "Type", "EmailAddress", "MaxUnits", "AccrueAt",
          "StandardRate", "StandardRateFormat", "CalendarUID", "Notes"}) {
        ok &= Register("Resource", name, kText);
    }
    ok &= Register("Assignments", "Assignment", kContainer, nullptr,
                   &CMSProjectTags::OnAssignmentEnd);
    for (const char* name : {"UID", "TaskUID", "ResourceUID", "Units"}) {
        ok &= Register("Assignment", name, kText);
    }
    return ok;
}

void CMSProjectTags::OnProjectStart(const char*) {
    Serializer()->OnProjectStart();
}

void CMSProjectTags::OnNameEnd(const char*) {
    Serializer()->OnNameEnd();
}

void CMSProjectTags::OnProjectFieldEnd(const char* name) {
    Serializer()->SetProjectField(name);
}

void CMSProjectTags::OnCalendarStart(const char*) {
    Serializer()->OnCalendarStart();
}

void CMSProjectTags::OnCalendarEnd(const char*) {
    Serializer()->BuildCalendar();
}

void CMSProjectTags::OnCalendarsEnd(const char*) {
    Serializer()->BuildDerivedCalendars();
}

void CMSProjectTags::OnWeekDayStart(const char*) {
    Serializer()->OnWeekDayStart();
}

void CMSProjectTags::OnWeekDayEnd(const char*) {
    Serializer()->BuildWeekDay();
}

void CMSProjectTags::OnWorkingTimeEnd(const char*) {
    Serializer()->BuildWorkingTime();
}

void CMSProjectTags::OnTaskStart(const char*) {
    Serializer()->RememberDepth();
}

void CMSProjectTags::OnTaskEnd(const char*) {
    Serializer()->BuildTask();
}

void CMSProjectTags::OnTypeEnd(const char*) {
    Serializer()->CollectType();
}

void CMSProjectTags::OnBaselineEnd(const char*) {
    Serializer()->BuildBaseline();
}

void CMSProjectTags::OnTimephasedDataStart(const char*) {
    Serializer()->OnTimephasedDataStart();
}

void CMSProjectTags::OnPredecessorLinkEnd(const char*) {
    Serializer()->BuildPredecessorLink();
}

void CMSProjectTags::OnResourceEnd(const char*) {
    Serializer()->BuildResource();
}

void CMSProjectTags::OnAssignmentEnd(const char*) {
    Serializer()->BuildAssignment();
}
