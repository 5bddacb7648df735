#pragma once
// A property record: the whole data of one undoable object at one version. Records are
// compared to find out whether a group changed an object, and copied between the working copy
// and the committed state. A load makes a record per object, so every record comes from the
// undo block pool.
//
// A record may name its plain fields (numbers, dates, flags: values copied byte for byte): the
// undo history then keeps only those of them that a change touched, instead of the whole record
// as it was. A change of any other field keeps the whole record.

#include "kernel/SUBlockPool.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

// Where a plain field lies in its record, counted from the record's ISUProp.
struct SUPlainField {
    std::uint16_t offset;
    std::uint16_t size;
};

class ISUProp {
public:
    static void* operator new(std::size_t size) { return CSUBlockPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) {
        CSUBlockPool::Release(block, size);
    }

    virtual ~ISUProp() = default;
    virtual bool IsEqual(const ISUProp& other) const = 0;
    virtual void CopyFrom(const ISUProp& other) = 0;
    virtual std::size_t GetRecordSize() const = 0;
    // At most 32; none when every change keeps the whole record.
    virtual std::span<const SUPlainField> GetPlainFields() const { return {}; }
    // Whether every field that is not plain holds exactly what the other record's does.
    virtual bool HasSameOtherFields(const ISUProp& /*other*/) const { return false; }

protected:
    // The place of a member of the record that names it.
    template <class Record, class Owner, class Value>
    static SUPlainField PlainField(const Record& record, Value Owner::*member) {
        static_assert(std::is_trivially_copyable_v<Value>, "a plain field is copied byte for byte");
        const auto* base = reinterpret_cast<const char*>(static_cast<const ISUProp*>(&record));
        const auto* field = reinterpret_cast<const char*>(&(record.*member));
        return {static_cast<std::uint16_t>(field - base),
                static_cast<std::uint16_t>(sizeof(Value))};
    }
};

// Implements the record operations from the record's own comparison (operator==, where each
// class puts its tolerance rules) and its copy assignment. Records of different classes never
// meet: an object only compares and copies records it made itself.
template <class Derived> class CSUPropT : public ISUProp {
public:
    bool IsEqual(const ISUProp& other) const override {
        return static_cast<const Derived&>(*this) == static_cast<const Derived&>(other);
    }
    void CopyFrom(const ISUProp& other) override {
        static_cast<Derived&>(*this) = static_cast<const Derived&>(other);
    }
    std::size_t GetRecordSize() const override { return sizeof(Derived); }
};
