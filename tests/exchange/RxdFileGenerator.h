/*
 * Turns a GenFile description into file bytes, with the Gen structs as plain input and Writer as a
 * growing buffer. Generate writes the header, pads up to the marker's offset, lays in any bytes
 * wanted ahead of it, then appends the marker, the version and the sections. Within the sections
 * Task recurses over the tree, so the children's records lie between their parent's head and tail.
 * The version decides which fields exist, so the number after the marker must be the one the
 * sections were written for.
 */
#pragma once
// rxd project files made from the format's tables, written apart from the importer's reader,
// for the tests, the benchmark and the fuzz seeds. A file is described by content (resources,
// a task tree, links) and laid out as the format stores it; the writer remembers where each
// count and length went, so a test can damage exactly that field.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace rxdgen {

using Bytes = std::vector<std::uint8_t>;

struct GenResource {
    std::string name;
    std::string note;
    std::int32_t kind = 0;
    std::int32_t id = 0;
    std::string eMail;
    double rate = 0.0;
};

// Completion is an amount out of a base: 1.0 of 4.0 is a quarter. Children are held by value, so
// copying a task copies its subtree, and each assignment pairs a resource's id, not its index,
// with units.
struct GenTask {
    std::int32_t deadlineFlag = 0;
    std::int32_t id = 0;
    std::string name;
    std::string note;
    double completionBase = 0.0;
    double completionAmount = 0.0;
    double deadline = 0.0;
    std::int32_t milestone = 0;
    double baseCost = 0.0;
    double start = 46083.0; // a Monday
    double finish = 46084.0;
    std::vector<GenTask> children;
    std::vector<std::pair<std::int32_t, double>> assignments;
    std::int32_t rowHeight = 0;
};

struct GenLink {
    std::int32_t predecessor = 0;
    std::int32_t successor = 0;
    std::int32_t type = 0;
};

struct GenFile {
    int version = 6;
    // At least 20, the header's length: three 4-byte integers, seven letters and a zero byte.
    // Generate resizes to this offset, so a smaller value would cut the header short.
    std::size_t markerAt = 21; // file offset of "PRJP"
    // Shorter files are padded with zeros to this size. 1044 is the 20 header bytes plus one
    // search block of 1024.
    std::size_t minSize = 1044;
    std::vector<std::pair<std::size_t, Bytes>> before; // bytes placed ahead of the marker
    std::int32_t scale = 0;
    // Monday first; 0 is a working day and 1 a day off. Written only from version 6 on.
    std::int32_t dayFlags[7] = {0, 0, 0, 0, 0, 1, 1};
    std::vector<GenResource> resources;
    std::string project = "Rxd plan";
    std::string company = "Firm";
    std::string author = "Ann";
    std::string currency = "EUR";
    std::int32_t position = 0;
    std::int32_t decimals = 3;
    GenTask root;
    std::vector<GenLink> links;
};

class Writer {
public:
    Bytes bytes;
    // Offsets of the counts and lengths, by name, for tests that damage them.
    std::map<std::string, std::size_t> at;

    // Shifting puts the lowest byte first whatever the host's byte order; -4 becomes fc ff ff ff.
    void Int32(std::int32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        }
    }
    void Byte(std::uint8_t value) { bytes.push_back(value); }
    void Double(double value) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        for (int i = 0; i < 8; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    }
    // A repeated name keeps its first offset. In a tree, "K" and "task name" thus point into the
    // root, whose head is written first, but "M" and "J" into the first leaf, whose tail is
    // written first.
    void Mark(const char* name) { at.try_emplace(name, bytes.size()); }
    void String(const std::string& text, const char* mark = nullptr) {
        if (mark != nullptr) {
            Mark(mark);
        }
        // The length counts bytes and no terminator follows, so an empty string is just four zero
        // bytes.
        Int32(static_cast<std::int32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }

    void Header() {
        Int32(5);
        Int32(0);
        Int32(7);
        for (char c : std::string("QUILMAP")) {
            Byte(static_cast<std::uint8_t>(c));
        }
        Byte(0);
    }
    void Resource(const GenResource& r) {
        String(r.name);
        String(r.note);
        Int32(r.kind);
        Int32(r.id);
        String(r.eMail);
        Double(r.rate);
    }
    // A task record up to and including its child count.
    void TaskHead(const GenTask& t, std::int32_t children) {
        Int32(0);
        Int32(0);
        Int32(t.deadlineFlag);
        Int32(t.id);
        Byte(0);
        Byte(0);
        String(t.name, "task name");
        String(t.note);
        Double(t.completionBase);
        Double(t.completionAmount);
        Double(t.deadline);
        Int32(t.milestone);
        Double(t.baseCost);
        Double(t.start);
        Double(t.finish);
        for (int i = 0; i < 6; ++i) {
            Double(0.0);
        }
        Int32(0);
        Double(0.0);
        // The child count must stay the last four bytes of the head, because the deep nesting test
        // patches it there.
        Mark("K");
        Int32(children);
    }
    // The rest of a task record after its children.
    void TaskTail(const GenTask& t, int version) {
        Mark("M");
        Int32(static_cast<std::int32_t>(t.assignments.size()));
        for (const auto& [resource, units] : t.assignments) {
            Int32(resource);
            Double(units);
        }
        Mark("J");
        Int32(1);
        Int32(99);
        if (version >= 2) {
            Int32(0);
            Int32(0);
            Int32(0);
        }
        if (version >= 4) {
            Int32(t.rowHeight);
        }
    }
    void Task(const GenTask& t, int version) {
        TaskHead(t, static_cast<std::int32_t>(t.children.size()));
        for (const GenTask& child : t.children) {
            Task(child, version);
        }
        TaskTail(t, version);
    }
    void Sections(const GenFile& f) {
        Mark("C");
        Int32(3);
        Byte(1);
        Byte(2);
        Byte(3);
        Double(0.0);
        Double(0.0);
        Int32(f.scale);
        if (f.version >= 6) {
            for (std::int32_t flag : f.dayFlags) {
                Int32(flag);
            }
        }
        Int32(0);
        Byte(0);
        // These nine bytes exist only up to version 3; reading them under the wrong version would
        // shift every later field.
        if (f.version <= 3) {
            Byte(0);
            Double(0.0);
        }
        for (int i = 0; i < 9; ++i) {
            Double(0.0);
        }
        Mark("R");
        Int32(static_cast<std::int32_t>(f.resources.size()));
        for (const GenResource& r : f.resources) {
            Resource(r);
        }
        Int32(0);
        Int32(0);
        String(f.project, "project name");
        String("ignored");
        String(f.company);
        String(f.author);
        String("");
        String("");
        String(f.currency);
        Int32(f.position);
        Mark("decimals");
        Int32(f.decimals);
        for (int list = 0; list < 5; ++list) {
            Mark("list");
            Int32(1);
            String("x");
        }
        Task(f.root, f.version);
        Mark("L");
        Int32(static_cast<std::int32_t>(f.links.size()));
        for (const GenLink& l : f.links) {
            Int32(l.predecessor);
            Int32(l.successor);
            Int32(l.type);
            Int32(0);
            Double(5.0);
        }
    }
};

// The optional keep receives the whole Writer, whose offsets count from the start of the file and
// so can be used directly on the returned bytes.
inline Bytes Generate(const GenFile& f, Writer* keep = nullptr) {
    Writer w;
    w.Header();
    w.bytes.resize(f.markerAt, 0);
    // The copy overwrites padding and does not grow the buffer, so each entry has to end at or
    // before markerAt.
    for (const auto& [offset, bytes] : f.before) {
        std::copy(bytes.begin(), bytes.end(),
                  w.bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    for (char c : std::string("PRJP")) {
        w.Byte(static_cast<std::uint8_t>(c));
    }
    w.Int32(f.version);
    w.Sections(f);
    if (w.bytes.size() < f.minSize) {
        w.bytes.resize(f.minSize, 0);
    }
    if (keep != nullptr) {
        *keep = w;
    }
    return w.bytes;
}

// Eight bytes, the tag and a version with no sections behind them, meant as a decoy for
// GenFile::before.
inline Bytes Marker(std::int32_t version) {
    Writer w;
    for (char c : std::string("PRJP")) {
        w.Byte(static_cast<std::uint8_t>(c));
    }
    w.Int32(version);
    return w.bytes;
}

// A plan: Root(Walls[Ann 50], Roof(Tiles), Done milestone), two resources, links.
inline GenFile Plan(int version) {
    GenFile f;
    f.version = version;
    f.resources = {{"Ann", "lead", 0, 11, "ann@example.org", 80.0}, {"Sand", "", 1, 12, "", 2.5}};
    f.root.id = 1;
    f.root.name = "Root";
    GenTask walls;
    walls.id = 2;
    walls.name = "Walls";
    walls.note = "brick";
    walls.completionBase = 4.0;
    walls.completionAmount = 1.0;
    walls.deadlineFlag = 1;
    walls.deadline = 46090.0;
    walls.baseCost = 100.0;
    // The ids match the resources above. The last entry has zero units and should yield no
    // assignment.
    walls.assignments = {{11, 50.0}, {12, 3.0}, {12, 0.0}};
    walls.rowHeight = 31;
    GenTask roof;
    roof.id = 3;
    roof.name = "Roof";
    roof.rowHeight = -4;
    GenTask tiles;
    tiles.id = 4;
    tiles.name = "Tiles";
    tiles.rowHeight = 25;
    roof.children = {tiles};
    GenTask done;
    done.id = 5;
    done.name = "Done";
    done.milestone = 1;
    f.root.rowHeight = 40;
    f.root.children = {walls, roof, done};
    // Links name tasks by id: Walls to Tiles, then Tiles to Done. The second has type 7, which the
    // import test expects to become finish-to-start like type 0.
    f.links = {{2, 4, 0}, {4, 5, 7}};
    return f;
}

} // namespace rxdgen
