/*
 * Keeps the report's column list and reads it back as text. Hidden columns stay in the list and
 * keep their index, so visibility changes only the text and the visible count.
 */
#include "reports/KTRParamColums.h"

#include "reports/KTReportStrings.h"

std::wstring CKTRParamColums::GetValueText() const {
    std::vector<std::wstring> names;
    for (const auto& column : m_columns) {
        if (column->IsVisible()) {
            names.push_back(column->GetName());
        }
    }
    return JoinNames(names);
}

IKTRColumnInfo* CKTRParamColums::GetColumn(int index) const {
    if (index < 0 || index >= GetColumnCount()) {
        return nullptr;
    }
    return m_columns[static_cast<std::size_t>(index)].get();
}

int CKTRParamColums::GetVisibleCount() const {
    int count = 0;
    for (const auto& column : m_columns) {
        count += column->IsVisible() ? 1 : 0;
    }
    return count;
}

// The old column objects are destroyed here, so pointers taken from GetColumn before this call
// must not be used after it.
void CKTRParamColums::SetColumns(const std::vector<ReportDefaultColumn>& columns) {
    m_columns.clear();
    for (const ReportDefaultColumn& column : columns) {
        m_columns.push_back(std::make_unique<CKTRColumnInfo>(column.name, true, column.sortable));
    }
}

int CKTRParamColums::GetNameId() const {
    return ktrstr::kColumnsParameter;
}
