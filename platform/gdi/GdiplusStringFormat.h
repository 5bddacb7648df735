#pragma once
// How DrawString lays text out: flags, alignment across and down the layout rectangle,
// trimming. The typographic format has no padding and shows only whole lines.

#include "platform/gdi/GdiplusTypes.h"

namespace Gdiplus {

class StringFormat {
public:
    explicit StringFormat(INT flags = 0, WORD language = 0);
    StringFormat(const StringFormat& other) = default;
    StringFormat& operator=(const StringFormat& other) = default;

    static const StringFormat* GenericDefault();
    static const StringFormat* GenericTypographic();

    StringFormat* Clone() const { return new StringFormat(*this); }
    Status SetFormatFlags(INT flags);
    INT GetFormatFlags() const { return flags_; }
    Status SetAlignment(StringAlignment align);
    StringAlignment GetAlignment() const { return align_; }
    Status SetLineAlignment(StringAlignment align);
    StringAlignment GetLineAlignment() const { return lineAlign_; }
    Status SetTrimming(StringTrimming trimming);
    StringTrimming GetTrimming() const { return trimming_; }
    Status SetHotkeyPrefix(INT) { return Ok; }
    Status GetLastStatus() const { return Ok; }
    bool IsTypographic() const { return typographic_; }

private:
    INT flags_;
    StringAlignment align_ = StringAlignmentNear;
    StringAlignment lineAlign_ = StringAlignmentNear;
    StringTrimming trimming_ = StringTrimmingCharacter;
    bool typographic_ = false;
};

} // namespace Gdiplus
