/*
 * Holds text layout settings and hands out two ready-made formats, each built on first use, shared
 * by every caller and not to be deleted; a caller who wants changes copies one first.
 */
#include "platform/gdi/GdiplusStringFormat.h"

namespace Gdiplus {

StringFormat::StringFormat(INT flags, WORD) : flags_(flags) {}

const StringFormat* StringFormat::GenericDefault() {
    static const StringFormat format;
    return &format;
}

const StringFormat* StringFormat::GenericTypographic() {
    // The flags add up to 0x6004. The typographic mark has no setter, so other formats get it only
    // by copying this one.
    static const StringFormat format = [] {
        StringFormat f(StringFormatFlagsNoFitBlackBox | StringFormatFlagsLineLimit |
                       StringFormatFlagsNoClip);
        f.trimming_ = StringTrimmingNone;
        f.typographic_ = true;
        return f;
    }();
    return &format;
}

Status StringFormat::SetFormatFlags(INT flags) {
    flags_ = flags;
    return Ok;
}

Status StringFormat::SetAlignment(StringAlignment align) {
    if (align < StringAlignmentNear || align > StringAlignmentFar)
        return InvalidParameter;
    align_ = align;
    return Ok;
}

Status StringFormat::SetLineAlignment(StringAlignment align) {
    if (align < StringAlignmentNear || align > StringAlignmentFar)
        return InvalidParameter;
    lineAlign_ = align;
    return Ok;
}

Status StringFormat::SetTrimming(StringTrimming trimming) {
    trimming_ = trimming;
    return Ok;
}

} // namespace Gdiplus
