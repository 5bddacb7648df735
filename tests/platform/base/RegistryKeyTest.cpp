#include "platform/base/RegistryKey.h"

#include "platform/base/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <random>
#include <string>
#include <vector>

namespace {

// The values of a key against a model that keeps them in a list searched from the front:
// names equal without regard to ASCII case, values in the order first set, a value set again
// keeping its place, a deleted one leaving no gap. Deletions and settings are mixed in runs,
// as a file of "=-" lines among its values mixes them.
TEST(RegistryKeyValues, FollowAPlainListModel) {
    struct Model {
        std::wstring name;
        std::uint8_t byte;
    };
    const auto same = [](const std::wstring& a, const std::wstring& b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::towupper(a[i]) != std::towupper(b[i]))
                return false;
        return true;
    };
    std::mt19937 random(7);
    platform::RegistryKey key(L"K", nullptr, 1);
    std::vector<Model> model;
    for (int step = 0; step < 20000; ++step) {
        std::wstring name = L"value" + std::to_wstring(random() % 300);
        if (random() % 2 == 0)
            name[0] = L'V';
        const auto found = std::find_if(model.begin(), model.end(),
                                        [&](const Model& m) { return same(m.name, name); });
        // Runs of deletions, then runs of settings.
        if ((step / 500) % 2 == 1) {
            EXPECT_EQ(key.DeleteValue(name), found != model.end()) << step;
            if (found != model.end())
                model.erase(found);
        } else {
            const auto byte = static_cast<std::uint8_t>(step);
            EXPECT_EQ(key.SetValue(name, REG_BINARY, {byte}), found == model.end()) << step;
            if (found == model.end())
                model.push_back({name, byte});
            else
                found->byte = byte;
        }
        const platform::RegistryValue* value = key.FindValue(name);
        ASSERT_EQ(value != nullptr, (step / 500) % 2 == 0) << step;
        if (step % 97 == 0 || step % 500 == 499) {
            const std::vector<platform::RegistryValue>& values = key.Values();
            ASSERT_EQ(values.size(), model.size()) << step;
            for (std::size_t i = 0; i < model.size(); ++i) {
                EXPECT_EQ(values[i].name, model[i].name) << step;
                EXPECT_EQ(values[i].data, std::vector<std::uint8_t>{model[i].byte}) << step;
            }
        }
    }
}

} // namespace
