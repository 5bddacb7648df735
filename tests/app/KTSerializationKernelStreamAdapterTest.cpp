#include "DocumentFixture.h"

#include "app/KTSerializationKernelStreamAdapter.h"

#include <gmock/gmock.h>

#include <random>
#include <variant>

namespace apptest {
namespace {

using Value = std::variant<BYTE, LONG, double, std::wstring>;

// Values of every size in a random order, so that each kind lies across the edges of the
// archive's buffer somewhere and is followed there by each other kind.
std::vector<Value> MixedValues() {
    std::vector<Value> values;
    std::minstd_rand random(24);
    for (int i = 0; i < 12000; ++i) {
        switch (random() % 7) {
        case 0:
        case 4:
            values.emplace_back(static_cast<BYTE>(i));
            break;
        case 1:
        case 5:
            values.emplace_back(static_cast<LONG>(i * 7919 - 1000000));
            break;
        case 2:
            values.emplace_back(i * 0.25 - 17.0);
            break;
        default:
            values.emplace_back(std::wstring(static_cast<std::size_t>(i % 11), L'a' + i % 26));
            break;
        }
    }
    return values;
}

void WriteValue(CKTSerializationKernelStreamAdapter& adapter, const Value& value) {
    std::visit(
        [&adapter](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, BYTE>) {
                adapter.WriteByte(v);
            } else if constexpr (std::is_same_v<T, LONG>) {
                adapter.WriteLong(v);
            } else if constexpr (std::is_same_v<T, double>) {
                adapter.WriteDouble(v);
            } else {
                adapter.WriteString(v);
            }
        },
        value);
}

Value ReadLike(CKTSerializationKernelStreamAdapter& adapter, const Value& like) {
    return std::visit(
        [&adapter](const auto& v) -> Value {
            using T = std::decay_t<decltype(v)>;
            T read{};
            if constexpr (std::is_same_v<T, BYTE>) {
                EXPECT_TRUE(adapter.ReadByte(read));
            } else if constexpr (std::is_same_v<T, LONG>) {
                EXPECT_TRUE(adapter.ReadLong(read));
            } else if constexpr (std::is_same_v<T, double>) {
                EXPECT_TRUE(adapter.ReadDouble(read));
            } else {
                EXPECT_TRUE(adapter.ReadString(read));
            }
            return read;
        },
        like);
}

// The bytes of the values written through an adapter into a memory archive.
Bytes WrittenThroughAnAdapter(const std::vector<Value>& values) {
    Archive out(nullptr, 0, Archive::kStoring);
    {
        CKTSerializationStream_Arch stream(&out);
        CKTSerializationKernelStreamAdapter adapter(&stream, IKTKernelStreamBase::kModeFile);
        for (const Value& value : values) {
            WriteValue(adapter, value);
        }
    }
    return Written(out);
}

TEST(KTSerializationKernelStreamAdapterTest, ValuesAcrossBufferEdgesReadBackAsWritten) {
    const std::vector<Value> values = MixedValues();
    Bytes bytes = WrittenThroughAnAdapter(values);
    ASSERT_GT(bytes.size(), 4u * kStreamBufferSize);

    Archive in(bytes.data(), bytes.size(), Archive::kLoading);
    CKTSerializationStream_Arch stream(&in);
    CKTSerializationKernelStreamAdapter adapter(&stream, IKTKernelStreamBase::kModeFile);
    std::uint64_t left = bytes.size();
    for (std::size_t i = 0; i < values.size(); ++i) {
        ASSERT_EQ(ReadLike(adapter, values[i]), values[i]) << "value " << i;
        // What is left counts the values taken, whether or not the stream has heard of them.
        ASSERT_LT(adapter.GetBytesLeft(), left);
        left = adapter.GetBytesLeft();
    }
    EXPECT_TRUE(adapter.IsAtEnd());
    BYTE past = 1;
    EXPECT_FALSE(adapter.ReadByte(past));
    EXPECT_EQ(past, 0);
    EXPECT_TRUE(adapter.IsFailed());
}

// A string too long to hold goes to the typed stream itself, after what was held before it.
TEST(KTSerializationKernelStreamAdapterTest, AStringLongerThanABlockKeepsItsPlace) {
    const std::vector<Value> values = {static_cast<LONG>(7), std::wstring(40000, L'q'),
                                       static_cast<BYTE>(9), std::wstring(L"after")};
    Bytes bytes = WrittenThroughAnAdapter(values);
    EXPECT_EQ(bytes.size(), 4u + 4u + 80000u + 1u + 4u + 10u);
    Archive in(bytes.data(), bytes.size(), Archive::kLoading);
    CKTSerializationStream_Arch stream(&in);
    CKTSerializationKernelStreamAdapter adapter(&stream, IKTKernelStreamBase::kModeFile);
    for (const Value& value : values) {
        EXPECT_EQ(ReadLike(adapter, value), value);
    }
    EXPECT_TRUE(adapter.IsAtEnd());
}

// Once a reader calls the data invalid, nothing more is taken from what was ready.
TEST(KTSerializationKernelStreamAdapterTest, NothingIsReadAfterTheStreamFailed) {
    Bytes bytes(64, 0x11);
    Archive in(bytes.data(), bytes.size(), Archive::kLoading);
    CKTSerializationStream_Arch stream(&in);
    CKTSerializationKernelStreamAdapter adapter(&stream, IKTKernelStreamBase::kModeFile);
    LONG value = 0;
    EXPECT_TRUE(adapter.ReadLong(value));
    EXPECT_EQ(value, 0x11111111);
    adapter.SetFailed();
    EXPECT_FALSE(adapter.ReadLong(value));
    EXPECT_EQ(value, 0);
}

} // namespace
} // namespace apptest
