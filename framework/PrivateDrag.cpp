/*
 * Reads a framework drag out of an OLE data object. The constructor returns early at the first
 * step that fails, and valid turns true only after the last, so test it before using info or
 * payload.
 */
#include "framework/PrivateDrag.h"

#include "framework/ClipboardFormats.h"

PrivateDrag::PrivateDrag(COleDataObject* data) {
    const auto infoFormat = static_cast<CLIPFORMAT>(GetDragInfoClipboardFormat());
    const auto objectFormat = static_cast<CLIPFORMAT>(GetObjectClipboardFormat());
    if (!data->IsDataAvailable(infoFormat) || !data->IsDataAvailable(objectFormat))
        return;
    LockedBlock infoBlock(data, infoFormat);
    if (!DragInfo::Read(infoBlock.Bytes(), infoBlock.Size(), info))
        return;
    // payload.bytes points into this block, so the block is kept as a member, while infoBlock is
    // needed only for the read above.
    object = std::make_unique<LockedBlock>(data, objectFormat);
    if (object->Bytes() == nullptr)
        return;
    payload.size = static_cast<std::int32_t>(object->Size());
    payload.bytes = object->Bytes();
    valid = true;
}
