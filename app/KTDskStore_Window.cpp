/*
 * Writes or reads the window record's values in array order, with no count in front of them.
 */
#include "app/KTDskStore_Window.h"

#include "app/KTSerializationStream.h"

void CKTDskStore_Window::Serialize(IKTSerializationStream& stream) {
    if (stream.IsStoring()) {
        for (LONG value : values) {
            stream.WriteInt32(value);
        }
        return;
    }
    values[0] = 0;
    for (LONG& value : values) {
        stream.ReadInt32(&value);
    }
}
