/*
 * Holds the sheet's working copy of a task and reports edits through SetChanged. The object owns
 * its rows, and each row is made with a pointer back to it, through which Touch passes on changes.
 * Candidate tasks are added in any order and then put in place by SortTasks, which also builds the
 * index FindTaskIndex reads, so lookups by id belong after the sort. Texts come from the format
 * manager, which is held but not owned.
 */
#include "dialogs/KTTaskDlgDataObject.h"

#include "dialogs/KTDialogDates.h"

#include "app/KTFormatManager.h"

#include <algorithm>
#include <numeric>

// A row without an owner can be changed without anyone being told.
void CKTTaskItemBase::Touch() {
    if (m_owner != nullptr)
        m_owner->SetChanged();
}

// The fields are assigned directly and not through Set, so Reset itself reports no change.
void CKTTaskDlgDataObject::Reset() {
    m_name.clear();
    m_note.clear();
    m_duration = 1.0;
    m_durationUnit = kduDay;
    m_start = m_finish = m_deadline = TodayAtMidnight();
    m_complete = 0.0;
    m_milestone = false;
    m_hasDeadline = false;
    m_baseCost = 0.0;
    m_cost = 0.0;
    m_assignments.clear();
    m_links.clear();
    m_tasks.clear();
}

void CKTTaskDlgDataObject::AddLink(int predecessorId, EKTLinkType type, double lag,
                                   EKTDurationUnit lagUnit, int linkId) {
    // The row is filled before it joins the list, so the list doesn't hold a half-filled link
    // while its setters run.
    auto link = std::make_unique<CKTDataObjectItem_L>(this);
    link->SetPredecessorId(predecessorId);
    link->SetType(type);
    link->SetLag(lag);
    link->SetLagUnit(lagUnit);
    link->SetLinkId(linkId);
    m_links.push_back(std::move(link));
    SetChanged();
}

void CKTTaskDlgDataObject::AddResourceAssignment(int resourceId, bool assigned,
                                                 const std::wstring& name, double units, int type,
                                                 const std::wstring& typeText) {
    auto assignment = std::make_unique<CKTDataObjectItem_RA>(this);
    assignment->SetResourceId(resourceId);
    assignment->SetAssigned(assigned);
    assignment->SetName(name);
    assignment->SetUnits(units);
    assignment->SetResourceType(type);
    assignment->SetTypeText(typeText);
    m_assignments.push_back(std::move(assignment));
    SetChanged();
}

void CKTTaskDlgDataObject::AddTask(int taskId, const std::wstring& name) {
    m_tasks.push_back(std::make_unique<CKTDataObjectItem_T>(this, taskId, name));
    SetChanged();
}

void CKTTaskDlgDataObject::RemoveLinkAt(std::size_t index) {
    // An index past the end is ignored and reports nothing.
    if (index >= m_links.size())
        return;
    m_links.erase(m_links.begin() + static_cast<std::ptrdiff_t>(index));
    SetChanged();
}

void CKTTaskDlgDataObject::RemoveAllLinks() {
    // Goes through RemoveLinkAt, so each link removed reports a change and an already empty list
    // reports none.
    while (!m_links.empty())
        RemoveLinkAt(0);
}

void CKTTaskDlgDataObject::RemoveAssignmentAt(std::size_t index) {
    if (index < m_assignments.size())
        m_assignments.erase(m_assignments.begin() + static_cast<std::ptrdiff_t>(index));
}

void CKTTaskDlgDataObject::RemoveAllAssignments() {
    while (!m_assignments.empty())
        RemoveAssignmentAt(0);
}

namespace {

// A name as UTF-16 code units: characters beyond the basic plane become their surrogate
// pairs, which sort below U+E000..U+FFFF.
std::u16string Utf16Key(const std::wstring& text) {
    std::u16string key;
    key.reserve(text.size());
    for (const wchar_t c : text) {
        const auto code = static_cast<char32_t>(c);
        // U+1F600 less 0x10000 is 0xF600; its upper bits give 0xD83D and its lower ten bits
        // 0xDE00. Where wchar_t has 16 bits this branch isn't reached, and pairs already in the
        // text are copied unit by unit.
        if (code > 0xFFFF) {
            key.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            key.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            key.push_back(static_cast<char16_t>(code));
        }
    }
    return key;
}

} // namespace

void CKTTaskDlgDataObject::SortTasks() {
    // Each key is built once here instead of at every comparison.
    std::vector<std::u16string> keys;
    keys.reserve(m_tasks.size());
    for (const auto& task : m_tasks)
        keys.push_back(Utf16Key(task->GetName()));
    // Positions are sorted, not the tasks, because keys[i] belongs to m_tasks[i] only while the
    // tasks stay where they are.
    std::vector<std::size_t> order(m_tasks.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<std::unique_ptr<CKTDataObjectItem_T>> sorted;
    sorted.reserve(m_tasks.size());
    // Each position occurs once in order, so no row is moved from twice.
    for (const std::size_t index : order)
        sorted.push_back(std::move(m_tasks[index]));
    m_tasks = std::move(sorted);
    // Rebuilt from nothing after the move, since old positions no longer apply and ids of deleted
    // tasks must go.
    m_taskIndex.clear();
    for (std::size_t index = 0; index < m_tasks.size(); ++index)
        m_taskIndex[m_tasks[index]->GetTaskId()] = static_cast<int>(index);
}

int CKTTaskDlgDataObject::FindTaskIndex(int taskId) const {
    // AddTask doesn't fill the index, so a new id is found only after SortTasks has run.
    const auto found = m_taskIndex.find(taskId);
    return found != m_taskIndex.end() ? found->second : -1;
}

std::wstring CKTTaskDlgDataObject::FormatDuration(double value, EKTDurationUnit unit) const {
    // Without a format manager the text is empty, here and in the three methods below.
    return m_formatManager != nullptr ? m_formatManager->FormatDuration(value, unit)
                                      : std::wstring();
}

std::wstring CKTTaskDlgDataObject::FormatCost(double value) const {
    return m_formatManager != nullptr ? m_formatManager->FormatCost(value) : std::wstring();
}

std::wstring CKTTaskDlgDataObject::FormatPercent(double value) const {
    return m_formatManager != nullptr ? m_formatManager->FormatPercent(value) : std::wstring();
}

std::wstring CKTTaskDlgDataObject::GetLinkTypeText(EKTLinkType type) const {
    return m_formatManager != nullptr ? m_formatManager->FormatLinkType(type) : std::wstring();
}
