#pragma once
// PicturePreload: decodes the pictures a scene names on a few threads before its first frame,
// then puts them into the resource cache, so that the scene's own loads find them there.
//
// A scene lists them in its file: "preload": {"Sprite": ["uiBgImg/2", ...], "Texture": [...]},
// resource paths as its loads ask for them. The constructor starts the decoding and returns
// at once (the caller opens the window meanwhile); Finish waits for it and loads every picture
// through the usual loaders on the calling thread, which take the decoded pixels instead of
// reading the file again. The worker threads only decode files into slots of their own, so
// nothing they touch is shared. A picture that does not decode is left out: the scene's own
// load reads it and logs its error line, as it would without the preload.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Texture.h"

namespace engine {

class Resources;

class PicturePreload {
public:
    struct Picture {
        std::type_index type;  // Sprite or Texture
        std::string path;      // resource path, without extension
    };

    // The pictures `scene` (a scene file's JSON) lists; an error line and nothing for a list
    // that is not made of resource paths under the two types.
    static std::vector<Picture> ListedIn(const nlohmann::json& scene, const std::string& source);
    // A few: one less than the cores this process may run on, at most 4, at least 1.
    static unsigned DefaultThreads();

    // Finds the scene file `scene` ("Scenes/Main", no extension) under `roots` and starts
    // decoding what it lists. No scene file, or no list: nothing to do.
    PicturePreload(const std::vector<std::filesystem::path>& roots, std::string_view scene,
                   unsigned threads = DefaultThreads());
    // Decodes `pictures`, found under `roots`.
    PicturePreload(const std::vector<std::filesystem::path>& roots, std::vector<Picture> pictures,
                   unsigned threads = DefaultThreads());
    ~PicturePreload();
    PicturePreload(const PicturePreload&) = delete;
    PicturePreload& operator=(const PicturePreload&) = delete;

    // Waits for the decoding, then loads the decoded pictures into `resources`' cache. Once;
    // later calls do nothing.
    void Finish(Resources& resources);

private:
    struct Job {
        Picture picture;
        std::string file;  // empty: not found under the roots
        Texture::Decoded decoded;
    };
    void Start(const std::vector<std::filesystem::path>& roots, std::vector<Picture> pictures, unsigned threads);
    void Join();

    std::vector<Job> m_jobs;
    std::vector<std::thread> m_threads;
    bool m_finished = false;
};

}  // namespace engine
