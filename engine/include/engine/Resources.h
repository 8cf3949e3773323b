#pragma once
// Resources: content loaded by path without extension ("UIPrefabs/UIGame", "Map/Level_3"),
// searched in an ordered list of asset roots (each root's Resources/ folder). A missing
// resource returns nullptr; the caller decides what to log. Loaded resources are cached.
// Loaders are registered per resource type with the file extensions they read, so that one
// path can be a text asset for one caller and a template for another.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// A text file loaded as it is (JSON level files, configuration).
class TextAsset {
public:
    std::string text;
};

class Resources {
public:
    using Loader = std::function<std::shared_ptr<void>(const std::filesystem::path&)>;

    explicit Resources(std::vector<std::filesystem::path> roots);

    // Typed load through the current runtime.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(Current().LoadRaw(std::type_index(typeid(T)), path));
    }
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions,
                               std::function<std::shared_ptr<T>(const std::filesystem::path&)> load) {
        AddLoader(
            std::type_index(typeid(T)), std::move(extensions),
            [load = std::move(load)](const std::filesystem::path& p) -> std::shared_ptr<void> { return load(p); });
    }
    static void AddLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);
    // The resource path a loaded resource came from ("" if it was not loaded by path).
    static std::string PathOf(const void* resource);
    static Resources& Current();

    std::shared_ptr<void> LoadRaw(std::type_index type, std::string_view path);
    // The file of a resource path with one of the given extensions, first root first.
    std::optional<std::filesystem::path> FindResourceFile(std::string_view path,
                                                          const std::vector<std::string>& extensions) const;
    // A file relative to an asset root itself ("Scenes/Main.json", "StreamingAssets/x.json").
    std::optional<std::filesystem::path> FindAssetFile(std::string_view relative) const;

    const std::vector<std::filesystem::path>& Roots() const { return m_roots; }
    // The paths of the cached resources of `type`, in path order.
    std::vector<std::string> CachedPaths(std::type_index type) const;
    void AddRootFirst(std::filesystem::path root);
    void ClearCache();

    // A resource path may not leave its root: no absolute paths, no ".." parts.
    static bool IsSafeRelativePath(std::string_view path);

private:
    std::vector<std::filesystem::path> m_roots;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> m_cache;
};

}  // namespace engine
