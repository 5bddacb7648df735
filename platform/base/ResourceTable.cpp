#include "platform/base/ResourceTable.h"

#include <algorithm>
#include <functional>
#include <map>
#include <unordered_map>

namespace platform {

namespace {

struct Registry {
    std::vector<const ResourceTable*> tables;
    std::unordered_map<const ResourceEntry*, std::uintptr_t> handleOf;
    std::unordered_map<std::uintptr_t, const ResourceEntry*> entryOf;
    std::uintptr_t nextHandle = 1;
    std::map<std::pair<const ResourceEntry*, std::size_t>, std::wstring> texts;
};

// Reached from the constructors of generated tables during static initialisation, so it is
// built on first use rather than in an order the linker chooses.
Registry& State() {
    // Never destroyed: a global object of the program may use it while the process ends.
    static auto* registry = new Registry;
    return *registry;
}

bool Contains(const ResourceTable& table, const ResourceEntry* entry) {
    // std::less orders pointers into different arrays too.
    const std::less<const ResourceEntry*> before;
    return !before(entry, table.entries) && before(entry, table.entries + table.count);
}

} // namespace

ResourceTableRegistration::ResourceTableRegistration(const ResourceTable& table) : m_table(&table) {
    State().tables.push_back(m_table);
}

ResourceTableRegistration::~ResourceTableRegistration() {
    Registry& state = State();
    std::erase(state.tables, m_table);
    std::erase_if(state.handleOf,
                  [this](const auto& item) { return Contains(*m_table, item.first); });
    std::erase_if(state.entryOf,
                  [this](const auto& item) { return Contains(*m_table, item.second); });
    std::erase_if(state.texts,
                  [this](const auto& item) { return Contains(*m_table, item.first.first); });
}

const std::vector<const ResourceTable*>& RegisteredResourceTables() {
    return State().tables;
}

HRSRC ResourceHandleOf(const ResourceEntry& entry) {
    Registry& state = State();
    auto [it, added] = state.handleOf.try_emplace(&entry, state.nextHandle);
    if (added) {
        state.entryOf[state.nextHandle++] = &entry;
    }
    return reinterpret_cast<HRSRC>(it->second);
}

const ResourceEntry* ResourceEntryOf(HRSRC handle) {
    const Registry& state = State();
    auto it = state.entryOf.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == state.entryOf.end() ? nullptr : it->second;
}

const std::wstring& KeptResourceText(const ResourceEntry& entry, std::size_t index,
                                     std::wstring text) {
    return State().texts.try_emplace({&entry, index}, std::move(text)).first->second;
}

} // namespace platform
