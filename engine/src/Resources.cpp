/*
 * Finds files under an ordered list of asset roots, turns them into objects through a loader
 * picked by type, and caches the results. The loader table and the address-to-path table are
 * shared by the whole process, while the roots and the cache belong to one Resources object.
 * LoadRaw ties them together: it asks the cache, then looks for a loader, then for a file, and
 * records a success in both the cache and the path table.
 */
#include "engine/Resources.h"

#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

namespace {

struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::Loader load;
};

std::map<std::type_index, LoaderEntry>& Loaders() {
    static std::map<std::type_index, LoaderEntry> loaders;
    return loaders;
}

// Loaded resources by address, for writing resource fields back as paths.
std::unordered_map<const void*, std::string>& PathsByResource() {
    static std::unordered_map<const void*, std::string> paths;
    return paths;
}

std::shared_ptr<TextAsset> LoadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    auto asset = std::make_shared<TextAsset>();
    asset->text = text.str();
    return asset;
}

}  // namespace

Resources::Resources(std::vector<std::filesystem::path> roots) : m_roots(std::move(roots)) {
    // The loader table outlives this object, so a later Resources must not replace a TextAsset
    // loader that is already registered.
    if (!Loaders().count(std::type_index(typeid(TextAsset))))
        RegisterLoader<TextAsset>({".json", ".txt", ".bytes", ".csv"}, LoadText);
}

Resources& Resources::Current() { return Runtime::Current().GetResources(); }

void Resources::AddLoader(std::type_index type, std::vector<std::string> extensions, Loader loader) {
    // A second registration for the same type replaces the first, extensions included.
    Loaders().insert_or_assign(type, LoaderEntry{std::move(extensions), std::move(loader)});
}

std::string Resources::PathOf(const void* resource) {
    auto it = PathsByResource().find(resource);
    return it == PathsByResource().end() ? std::string{} : it->second;
}

bool Resources::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return false;
    return path.find('\0') == std::string_view::npos;
}

std::optional<std::filesystem::path> Resources::FindResourceFile(std::string_view path,
                                                                 const std::vector<std::string>& extensions) const {
    if (!IsSafeRelativePath(path)) return std::nullopt;
    // Root order beats extension order: all extensions are tried in the first root before the
    // second root is looked at.
    for (const auto& root : m_roots)
        for (const std::string& ext : extensions) {
            // The extension is added as text, so "ui/v1.2" becomes "ui/v1.2.json";
            // replace_extension would cut off the ".2".
            std::filesystem::path file = root / "Resources" / std::filesystem::path(std::string(path) + ext);
            // With an error_code, a file that cannot be queried counts as absent instead of
            // throwing.
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    return std::nullopt;
}

std::optional<std::filesystem::path> Resources::FindAssetFile(std::string_view relative) const {
    if (!IsSafeRelativePath(relative)) return std::nullopt;
    for (const auto& root : m_roots) {
        std::filesystem::path file = root / std::filesystem::path(relative);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::shared_ptr<void> Resources::LoadRaw(std::type_index type, std::string_view path) {
    // The type is part of the key, so one path loaded as two types gives two separate entries.
    const auto key = std::make_pair(type, std::string(path));
    if (auto it = m_cache.find(key); it != m_cache.end()) return it->second;
    auto loader = Loaders().find(type);
    if (loader == Loaders().end()) {
        Log::Error("Resources: no loader for the type asked for ", path);
        return nullptr;
    }
    if (!IsSafeRelativePath(path)) {
        Log::Error("Resources: refused path '", path, "' (it must stay inside the asset roots)");
        return nullptr;
    }
    std::shared_ptr<void> resource;
    if (auto file = FindResourceFile(path, loader->second.extensions)) resource = loader->second.load(*file);
    // Missing resources are not cached, so content added later (e.g. generated assets) loads.
    if (resource) {
        m_cache.emplace(key, resource);
        PathsByResource()[resource.get()] = std::string(path);
    }
    return resource;
}

std::vector<std::string> Resources::CachedPaths(std::type_index type) const {
    std::vector<std::string> paths;
    for (const auto& [key, resource] : m_cache)
        if (key.first == type) paths.push_back(key.second);
    return paths;
}

void Resources::AddRootFirst(std::filesystem::path root) {
    m_roots.insert(m_roots.begin(), std::move(root));
    // The new root may hold files that shadow ones found earlier, so later loads must search
    // again. Resources still held elsewhere live on through their shared_ptr.
    m_cache.clear();
}

void Resources::ClearCache() { m_cache.clear(); }

}  // namespace engine
