/*
 * Turns the bytes of bitmap, icon and cursor files into resource data. A bitmap is copied without
 * its file header, while an icon or cursor file is split into its images and a directory that
 * refers to them by number. The numbers come from a counter the caller keeps. Word and Dword read
 * the fields and do not check bounds, so the size checks must come before them.
 */
#include "tools/rc/ImageFiles.h"

#include "tools/rc/BinaryWriter.h"

namespace rc {

namespace {

// Reads the low byte first, so 0x34 0x12 gives 0x1234. The caller makes sure that at + 1 is inside
// the data.
std::uint16_t Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t Dword(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return Word(bytes, at) | (static_cast<std::uint32_t>(Word(bytes, at + 2)) << 16);
}

// The sizes of the bitmap information headers there are: core, info and the later ones.
bool IsDibHeaderSize(std::uint32_t size) {
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

} // namespace

std::vector<std::uint8_t> PackedDibFromBmp(const std::vector<std::uint8_t>& file,
                                           const SourceLocation& where, const std::string& name) {
    // The order matters: 26 bytes, the file header and the smallest information header, must be
    // there before the size field at offset 14 is read. The last test keeps the announced header
    // inside the file.
    if (file.size() < 14 + 12 || file[0] != 'B' || file[1] != 'M' ||
        !IsDibHeaderSize(Dword(file, 14)) || 14 + Dword(file, 14) > file.size()) {
        throw RcError(where, name + " is not a bitmap file");
    }
    return std::vector<std::uint8_t>(file.begin() + 14, file.end());
}

IconResources IconsFromFile(const std::vector<std::uint8_t>& file, bool cursor,
                            std::uint16_t& nextId, const SourceLocation& where,
                            const std::string& name) {
    const std::uint16_t kind = cursor ? 2 : 1;
    const std::string what = cursor ? "cursor" : "icon";
    if (file.size() < 6 || Word(file, 0) != 0 || Word(file, 2) != kind || Word(file, 4) == 0) {
        throw RcError(where, name + " is not " + (cursor ? "a cursor" : "an icon") + " file");
    }
    const std::size_t count = Word(file, 4);
    // A file's entries take 16 bytes each, since they end in a 32-bit offset where the resource
    // has a 16-bit number. Two images need at least 6 + 32 = 38 bytes.
    if (6 + count * 16 > file.size()) {
        throw RcError(where, name + " is cut short");
    }
    IconResources result;
    BinaryWriter directory;
    directory.Word(0);
    directory.Word(kind);
    directory.Word(static_cast<std::uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + i * 16;
        const std::uint8_t width = file[entry];
        const std::uint8_t height = file[entry + 1];
        const std::uint32_t size = Dword(file, entry + 8);
        const std::uint32_t offset = Dword(file, entry + 12);
        // Size is compared with what remains after the offset, because the sum of the two could
        // wrap around in 32 bits.
        if (size == 0 || offset > file.size() || size > file.size() - offset) {
            throw RcError(where,
                          name + ": image " + std::to_string(i + 1) + " lies outside the file");
        }
        std::vector<std::uint8_t> image(file.begin() + offset, file.begin() + offset + size);
        // A bitmap image says its planes and depth itself; a PNG image leaves them to the
        // directory entry.
        const bool dib = size >= 16 && Dword(image, 0) == 40;
        // Offsets 12 and 14 hold the planes and depth of a 40-byte information header. They can be
        // read because dib asks for at least 16 bytes.
        std::uint16_t planes = dib ? Word(image, 12) : Word(file, entry + 4);
        std::uint16_t bitCount = dib ? Word(image, 14) : Word(file, entry + 6);
        // Stops before the 16-bit counter could wrap to 0, so 0xFFFE is the last number given out.
        if (nextId == 0xFFFF) {
            throw RcError(where, "too many " + what + " images");
        }
        const std::uint16_t id = nextId++;
        if (cursor) {
            // The file keeps the hot spot where an icon keeps planes and depth.
            BinaryWriter withHotSpot;
            withHotSpot.Word(Word(file, entry + 4));
            withHotSpot.Word(Word(file, entry + 6));
            withHotSpot.Bytes(image);
            image = withHotSpot.Take();
            planes = 1;
            // For a cursor the file's field at entry + 6 is the hot spot, so an image without a
            // bitmap header gets depth 0 rather than a coordinate.
            bitCount = dib ? bitCount : 0;
            // A byte of 0 means 256, which a word can hold. A height of 0 is written as 512 and
            // one of 32 as 64.
            directory.Word(width == 0 ? 256 : width);
            directory.Word(static_cast<std::uint16_t>((height == 0 ? 256 : height) * 2));
        } else {
            directory.Byte(width);
            directory.Byte(height);
            directory.Byte(file[entry + 2]);
            directory.Byte(0);
        }
        directory.Word(planes);
        directory.Word(bitCount);
        // Taken after the hot spot was put in front, so a cursor's size is 4 more than in the
        // file.
        directory.Dword(static_cast<std::uint32_t>(image.size()));
        directory.Word(id);
        result.images.push_back(std::move(image));
        result.ids.push_back(id);
    }
    result.directory = directory.Take();
    return result;
}

} // namespace rc
