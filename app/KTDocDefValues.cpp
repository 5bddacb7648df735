#include "app/KTDocDefValues.h"

#include "app/KTStrings.h"
#include "kernel/DateTimeParts.h"

std::wstring CKTDocDefValues::GetDefaultProjectName() {
    return ktstr::kProjectName + std::to_wstring(m_projectCounter++);
}

std::wstring CKTDocDefValues::GetDefaultTaskName() {
    return ktstr::kTaskName + std::to_wstring(m_taskCounter++);
}

std::wstring CKTDocDefValues::GetDefaultResourceName() {
    return ktstr::kResourceName + std::to_wstring(m_resourceCounter++);
}

double CKTDocDefValues::GetDefaultStartDate() {
    DateTimeParts today;
    today.SetToday();
    return today.ToOleDate();
}
