/*
 * Carries one column's layout to or from the stream as 17 bytes, in the same field order both
 * ways.
 */
#include "app/KTDskStore_GridColumn.h"

#include "app/KTSerializationStream.h"

void CKTDskStore_GridColumn::Serialize(IKTSerializationStream& stream) {
    if (stream.IsStoring()) {
        stream.WriteInt32(columnId).WriteInt32(position).WriteDouble(width).WriteByte(shown ? 1
                                                                                            : 0);
        return;
    }
    BYTE flag = shown ? 1 : 0;
    stream.ReadInt32(&columnId).ReadInt32(&position).ReadDouble(&width).ReadByte(&flag);
    // Any byte other than 0 reads as shown.
    shown = flag != 0;
}
