#pragma once
// The kind test shared by kernel events and kernel objects. An object counts as its own kind, as
// the further kinds its class is declared to belong to, and as 0, which every object matches.
// The declared kinds follow tables, not the C++ class hierarchy, so the test is a virtual of
// its own rather than a dynamic_cast.

template <class E> class RTTIBase {
public:
    virtual ~RTTIBase() = default;
    virtual bool IsKindOf(E kind) const = 0;
};
