/*
 * Decodes the bytes of a dialog template into a DialogTemplate with its items. Read detects which
 * of the two layouts it has, reads the header in stored order, then calls ReadItem once per
 * control; a failure at any point yields no template, not a partial one. The order of the reads is
 * the format itself, so moving one shifts all that follow.
 */
#include "platform/user/DialogTemplate.h"

#include "platform/user/DialogTypes.h"

namespace platform::user {

namespace {

bool ReadItem(TemplateReader& reader, bool extended, DialogItemTemplate& item) {
    // Items start on 4-byte boundaries, while the strings and data before them can end off one.
    reader.Align(4);
    if (extended) {
        // The extended layout puts the help id first and swaps the two styles compared with the
        // older one.
        item.helpId = reader.Dword();
        item.exStyle = reader.Dword();
        item.style = reader.Dword();
    } else {
        item.style = reader.Dword();
        item.exStyle = reader.Dword();
    }
    item.x = reader.Short();
    item.y = reader.Short();
    item.cx = reader.Short();
    item.cy = reader.Short();
    item.id = extended ? reader.Dword() : reader.Word();
    item.windowClass = reader.ReadNameOrNumber();
    item.text = reader.ReadNameOrNumber();
    const WORD extra = reader.Word();
    if (extra) {
        // The control is handed the count word followed by the bytes.
        const auto bytes = reader.Bytes(extra);
        // The count goes in low byte first and does not include itself: a count of 6 gives 8
        // bytes, 06 00 and then the six.
        item.creationData.push_back(static_cast<std::uint8_t>(extra & 0xFF));
        item.creationData.push_back(static_cast<std::uint8_t>(extra >> 8));
        item.creationData.insert(item.creationData.end(), bytes.begin(), bytes.end());
    }
    return reader.Ok();
}

} // namespace

std::optional<DialogTemplate> DialogTemplate::Read(std::span<const std::uint8_t> bytes) {
    TemplateReader reader(bytes);
    DialogTemplate dialog;
    const WORD version = reader.Word();
    const WORD signature = reader.Word();
    const bool extended = version == 1 && signature == 0xFFFF;
    if (extended) {
        dialog.helpId = reader.Dword();
        dialog.exStyle = reader.Dword();
        dialog.style = reader.Dword();
    } else {
        // The older form has no version or signature; the two words just read were its style, so
        // reading restarts at the beginning.
        reader.Seek(0);
        dialog.style = reader.Dword();
        dialog.exStyle = reader.Dword();
    }
    const WORD count = reader.Word();
    dialog.x = reader.Short();
    dialog.y = reader.Short();
    dialog.cx = reader.Short();
    dialog.cy = reader.Short();
    dialog.menu = reader.ReadNameOrNumber();
    dialog.windowClass = reader.ReadNameOrNumber();
    dialog.title = reader.String();
    if (dialog.style & DS_SETFONT) {
        dialog.pointSize = reader.Word();
        // The older form stores only the point size and the typeface, so the other font fields
        // keep their zeros.
        if (extended) {
            dialog.weight = reader.Word();
            dialog.italic = reader.Byte();
            dialog.charset = reader.Byte();
        }
        dialog.typeface = reader.String();
    }
    // Checked before the list is sized, so a count from a failed header is never used.
    if (!reader.Ok())
        return std::nullopt;
    dialog.items.resize(count);
    for (DialogItemTemplate& item : dialog.items) {
        if (!ReadItem(reader, extended, item))
            return std::nullopt;
    }
    return dialog;
}

// A class given by name passes through unchanged; an unknown number gives an empty string, which
// the caller has to handle.
std::wstring DialogItemClassName(const NameOrNumber& windowClass) {
    if (!windowClass.isNumber)
        return windowClass.name;
    switch (windowClass.number) {
    case 0x80:
        return L"Button";
    case 0x81:
        return L"Edit";
    case 0x82:
        return L"Static";
    case 0x83:
        return L"ListBox";
    case 0x84:
        return L"ScrollBar";
    case 0x85:
        return L"ComboBox";
    default:
        return {};
    }
}

} // namespace platform::user
