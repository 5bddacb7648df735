/*
 * Gathers from the source tree the facts a README can be checked against. ReadProgramFacts
 * compiles the resource scripts and walks their menus, then collects the folders, the libraries
 * with their links from the layers manifest, and the text of the benchmarks. Folder names get a
 * trailing slash throughout, so the collections can be compared with each other directly. A script
 * that does not compile, a menu that does not load or an unreadable manifest throws instead of
 * returning partial facts.
 */
#include "ReadmeFacts.h"

#include "platform/base/TextEncoding.h"
#include "platform/user/MenuApi.h"
#include "tests/layers/LayerCheck.h"
#include "tools/rc/ScriptCompiler.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// The text a menu shows for an item: the mnemonics' ampersands taken out, "&&" kept as "&".
std::wstring Shown(const std::wstring& text) {
    std::wstring shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Stepping over the ampersand and copying the next character unseen keeps the second one
        // of a pair. A lone ampersand at the very end has nothing after it and stays.
        if (text[i] == L'&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

// Goes down into popups and records only the items at the ends: "&Save\tCtrl+S" in the popup
// "&File" becomes "File > Save" with the key "Ctrl+S". A popup itself gets no entry.
void AddItems(HMENU menu, const std::string& path, std::map<std::string, std::string>& items) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        const int length = GetMenuStringW(menu, i, text, 256, MF_BYPOSITION);
        if (length <= 0) {
            continue; // a separator
        }
        const std::wstring whole(text, static_cast<std::size_t>(length));
        const std::size_t tab = whole.find(L'\t');
        // Without a tab, find gives npos and substr takes the whole text as the name.
        const std::string name = platform::WideToUtf8(Shown(whole.substr(0, tab)));
        const std::string key =
            tab == std::wstring::npos ? "" : platform::WideToUtf8(whole.substr(tab + 1));
        const std::string itemPath = path.empty() ? name : path + " > " + name;
        if (HMENU popup = GetSubMenu(menu, i)) {
            AddItems(popup, itemPath, items);
        } else {
            // emplace keeps the first entry, so a path met again in a later menu or script does
            // not replace its key.
            items.emplace(itemPath, key);
        }
    }
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

ReadmeFacts ReadProgramFacts(const fs::path& sourceRoot, const std::vector<fs::path>& scripts,
                             const fs::path& layersManifest) {
    ReadmeFacts facts;
    for (const fs::path& script : scripts) {
        rc::CompileOutput compiled;
        try {
            compiled = rc::CompileScript(script, {sourceRoot});
        } catch (const rc::RcError& error) {
            throw std::runtime_error(error.Describe());
        }
        for (const rc::CompiledResource& resource : compiled.resources) {
            if (resource.type != rc::ResourceId::Number(rc::type::kMenu)) {
                continue;
            }
            HMENU menu = LoadMenuIndirectW(resource.data.data());
            if (menu == nullptr) {
                throw std::runtime_error("a menu of " + script.string() + " does not load");
            }
            AddItems(menu, "", facts.menuItems);
            DestroyMenu(menu);
        }
    }

    // The iterator is written out because depth and disable_recursion_pending are called on it,
    // which a range-for would hide.
    for (auto entry = fs::recursive_directory_iterator(sourceRoot);
         entry != fs::recursive_directory_iterator(); ++entry) {
        if (!entry->is_directory()) {
            continue;
        }
        const std::string name = entry->path().filename().string();
        // Version control's folders and the build trees are not the program's.
        if (name.front() == '.' || (entry.depth() == 0 && name.rfind("build", 0) == 0)) {
            // Without this, continue would leave out the folder's own name but still descend into
            // it.
            entry.disable_recursion_pending();
            continue;
        }
        facts.folders.insert(entry->path().lexically_relative(sourceRoot).string() + "/");
        if (entry.depth() == 0 && fs::exists(entry->path() / "CMakeLists.txt")) {
            facts.builtFolders.insert(name + "/");
        }
    }

    LayerCheck layers;
    std::ifstream manifest(layersManifest);
    std::string error;
    // If the manifest did not open, Read is not called and the error text stays empty.
    if (!manifest || !layers.Read(manifest, error)) {
        throw std::runtime_error("cannot read " + layersManifest.string() + " " + error);
    }
    for (const auto& [folder, library] : layers.GetFolders()) {
        facts.libraries.emplace(folder.string() + "/", library);
        facts.links.emplace(library, layers.GetLinks(library));
    }

    // Takes the direct entries of bench only, without descending.
    for (const auto& entry : fs::directory_iterator(sourceRoot / "bench")) {
        facts.benchmarkSources += ReadFile(entry.path());
    }
    return facts;
}
