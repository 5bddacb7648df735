/*
 * Passes each request for a default on to the implementation that was set, and answers with an
 * empty name or date 0.0 without one, sparing callers the null test.
 */
#include "kernel/KTDefValues.h"

std::wstring CKTDefValues::GetDefaultProjectName() const {
    return m_values != nullptr ? m_values->GetDefaultProjectName() : std::wstring();
}

std::wstring CKTDefValues::GetDefaultTaskName() const {
    return m_values != nullptr ? m_values->GetDefaultTaskName() : std::wstring();
}

std::wstring CKTDefValues::GetDefaultResourceName() const {
    return m_values != nullptr ? m_values->GetDefaultResourceName() : std::wstring();
}

double CKTDefValues::GetDefaultStartDate() const {
    return m_values != nullptr ? m_values->GetDefaultStartDate() : 0.0;
}
