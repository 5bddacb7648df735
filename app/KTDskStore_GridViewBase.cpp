/*
 * Keeps one grid's column records in a map by id, hands them out sorted by position, and stores
 * them with the default flag and the window record.
 */
#include "app/KTDskStore_GridViewBase.h"

#include "app/KTSerializationStream.h"

CKTDskStore_GridViewBase::CKTDskStore_GridViewBase()
    : m_window(std::make_unique<CKTDskStore_Window>()) {}

CKTDskStore_GridColumn* CKTDskStore_GridViewBase::GetColumn(LONG columnId) {
    auto& column = m_columns[columnId];
    if (column == nullptr) {
        column = std::make_unique<CKTDskStore_GridColumn>();
        column->columnId = columnId;
    }
    return column.get();
}

bool CKTDskStore_GridViewBase::GetSortedColumns(std::list<CKTDskStore_GridColumn*>& columns) const {
    columns.clear();
    for (const auto& [id, column] : m_columns) {
        columns.push_back(column.get());
    }
    // The list sort is stable, so columns with equal positions stay in ascending id order.
    columns.sort(CompareColumnsByIndex());
    return !columns.empty();
}

void CKTDskStore_GridViewBase::ClearColumns() {
    m_columns.clear();
}

void CKTDskStore_GridViewBase::Serialize(IKTSerializationStream& stream) {
    if (stream.IsStoring()) {
        stream.WriteInt32(static_cast<LONG>(m_columns.size()));
        for (const auto& [id, column] : m_columns) {
            stream.WriteInt32(id);
            column->Serialize(stream);
        }
        stream.WriteByte(m_default ? 1 : 0);
        m_window->Serialize(stream);
        return;
    }
    LONG count = 0;
    stream.ReadInt32(&count);
    // Each column takes 21 bytes, its id being stored twice: 4 in front and 17 in the record. The
    // test comes before ClearColumns, so a refused count leaves the present columns alone.
    if (stream.IsFailed() || !stream.CanHold(count, CKTDskStore_GridColumn::kStoredBytes)) {
        stream.SetFailed();
        return;
    }
    ClearColumns();
    for (LONG i = 0; i < count && !stream.IsFailed(); ++i) {
        LONG id = -1;
        stream.ReadInt32(&id);
        // An id that occurs twice in the data lands in the same record, and the later layout wins.
        GetColumn(id)->Serialize(stream);
    }
    BYTE flag = m_default ? 1 : 0;
    stream.ReadByte(&flag);
    m_default = flag != 0;
    m_window->Serialize(stream);
}
