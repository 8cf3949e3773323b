// Loaders for textures, sprites and materials.
//
// A material file is JSON; every member is optional:
//   {"shader": "gray", "color": [1, 0, 0, 1], "mainTexture": "Textures/wood",
//    "mainTextureOffset": [0, 0], "mainTextureScale": [1, 1],
//    "colors": {"_TintColor": "#ff8000"}}
// Colours are [r, g, b, a] in 0..1 or HTML strings ("#rrggbb", "#rrggbbaa", "red").
// A picture may have import settings beside it (see ApplyImportSettings).

#include "RenderResources.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace engine {

namespace {

// Import settings beside a picture, "<name>.import.json": {"wrap": "clamp"|"repeat",
// "filter": "point"|"bilinear"|"mipmapped"|"trilinear", "border": [left, bottom, right, top]}; the
// border (in pixels) is the nine-slice border of the picture as a sprite. Missing members
// keep the defaults, bad ones are reported and keep them too.
std::filesystem::path ImportSettingsFile(const std::filesystem::path& picture) {
    std::filesystem::path file = picture;
    // Replaces the picture's own extension: "wood.png" has its settings in "wood.import.json".
    file.replace_extension(".import.json");
    return file;
}

// The settings object, or null when there is none (a damaged file is reported once, by the
// texture's reading).
nlohmann::json ReadImportSettings(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return nullptr;
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    // A discarded value is neither null nor an object, which lets callers tell a damaged file from
    // a missing one. A valid document that is not an object, such as a list, counts as damaged
    // too.
    return data.is_object() ? data : nlohmann::json(nlohmann::json::value_t::discarded);
}

void ApplyImportSettings(Texture& texture, const std::filesystem::path& picture) {
    const std::filesystem::path file = ImportSettingsFile(picture);
    const nlohmann::json data = ReadImportSettings(file);
    // Must precede the object check, because null is not an object either and a picture without
    // settings is no error.
    if (data.is_null()) return;
    if (!data.is_object()) {
        Log::Error("Texture: ", file.string(), " is not a JSON object");
        return;
    }
    if (auto it = data.find("wrap"); it != data.end()) {
        // Comparing with a literal needs no type check: a number or list is simply unequal to each
        // name and ends in the error branch, where dump prints whatever it was.
        if (*it == "clamp") texture.wrap = WrapMode::Clamp;
        else if (*it == "repeat") texture.wrap = WrapMode::Repeat;
        else Log::Error("Texture: ", file.string(), ": unknown wrap ", it->dump());
    }
    if (auto it = data.find("filter"); it != data.end()) {
        if (*it == "point") texture.filter = FilterMode::Point;
        else if (*it == "bilinear") texture.filter = FilterMode::Bilinear;
        else if (*it == "trilinear") texture.filter = FilterMode::Trilinear;
        else if (*it == "mipmapped") texture.filter = FilterMode::Mipmapped;
        else Log::Error("Texture: ", file.string(), ": unknown filter ", it->dump());
    }
}

// Returns nullptr without looking at the settings when the picture cannot be loaded.
std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& file) {
    std::shared_ptr<Texture> texture = Texture::LoadPng(file.string());
    if (!texture) return nullptr;
    texture->name = file.stem().string();
    ApplyImportSettings(*texture, file);
    return texture;
}

// Gets the picture by calling LoadTexture directly, not through Resources, so wrap and filter are
// already applied when the sprite is made. The settings file is then read a second time for the
// border.
std::shared_ptr<Sprite> LoadSprite(const std::filesystem::path& file) {
    std::shared_ptr<Texture> texture = LoadTexture(file);
    if (!texture) return nullptr;
    std::shared_ptr<Sprite> sprite = Sprite::FromTexture(std::move(texture));
    const std::filesystem::path settings = ImportSettingsFile(file);
    const nlohmann::json data = ReadImportSettings(settings);
    // Silent for a damaged file as well, since LoadTexture has just reported it.
    if (!data.is_object()) return sprite;
    if (auto it = data.find("border"); it != data.end()) {
        // All four numbers are checked before any is used, so a border is taken whole or not at
        // all: [4, 4, 4, -1] is reported and the sprite keeps its default.
        const bool good = it->is_array() && it->size() == 4 &&
                          std::all_of(it->begin(), it->end(), [](const nlohmann::json& v) { return v.is_number() && v.get<float>() >= 0.0f; });
        if (good)
            sprite->border = glm::vec4((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>());
        else
            Log::Error("Sprite: ", settings.string(), ": bad border ", it->dump());
    }
    return sprite;
}

// Returns nullopt for anything unusable and logs nothing; the caller knows which member to name.
std::optional<Color> ReadColor(const nlohmann::json& value) {
    if (value.is_string()) return ParseHtmlColor(value.get<std::string>());
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // A list of three numbers overwrites the first three channels and leaves the fourth at its
        // starting value.
        Color c{1.0f};
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) return std::nullopt;
            c[static_cast<int>(i)] = value[i].get<float>();
        }
        return c;
    }
    return std::nullopt;
}

std::optional<glm::vec2> ReadVec2(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return std::nullopt;
    return glm::vec2(value[0].get<float>(), value[1].get<float>());
}

std::shared_ptr<Material> LoadMaterial(const std::filesystem::path& file) {
    std::ifstream in(file);
    // There is no separate check for opening the file: parsing a stream that failed to open also
    // gives a discarded value and ends in the error below.
    const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        Log::Error("Material: ", file.string(), " is not a JSON object");
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    material->name = file.stem().string();
    // Reports a member and nothing more. The material keeps its default there and is still
    // returned, so one bad member does not cost the whole material.
    auto bad = [&](const char* member) { Log::Error("Material: bad \"", member, "\" in ", file.string()); };
    if (auto it = data.find("shader"); it != data.end()) {
        if (it->is_string())
            material->shader = it->get<std::string>();
        else
            bad("shader");
    }
    if (auto it = data.find("color"); it != data.end()) {
        if (auto c = ReadColor(*it))
            material->SetColor(*c);
        else
            bad("color");
    }
    // Entries are handled one by one: a bad colour is logged under "colors", without its property
    // name, and the others still apply.
    if (auto it = data.find("colors"); it != data.end()) {
        if (!it->is_object())
            bad("colors");
        else
            for (const auto& [property, value] : it->items()) {
                if (auto c = ReadColor(value))
                    material->SetColor(property, *c);
                else
                    bad("colors");
            }
    }
    // The assignment inside the condition stores the texture and tests it at once; when loading
    // fails, mainTexture is null and the material is returned without a texture. This asks
    // Resources for another resource while a loader is running, so Resources must allow nested
    // loads.
    if (auto it = data.find("mainTexture"); it != data.end()) {
        if (!it->is_string())
            bad("mainTexture");
        else if (!(material->mainTexture = Resources::Load<Texture>(it->get<std::string>())))
            Log::Error("Material: missing texture ", it->get<std::string>(), " in ", file.string());
    }
    if (auto it = data.find("mainTextureOffset"); it != data.end()) {
        if (auto v = ReadVec2(*it))
            material->mainTextureOffset = *v;
        else
            bad("mainTextureOffset");
    }
    if (auto it = data.find("mainTextureScale"); it != data.end()) {
        if (auto v = ReadVec2(*it))
            material->mainTextureScale = *v;
        else
            bad("mainTextureScale");
    }
    return material;
}

}  // namespace

// The same extension can serve several types: ".png" has one loader giving a Texture and one
// giving a Sprite. The Texture loader must be registered before a material that names a
// mainTexture is loaded.
void RegisterRenderResourceLoaders() {
    Resources::RegisterLoader<Texture>({".png"}, LoadTexture);
    Resources::RegisterLoader<Sprite>({".png"}, LoadSprite);
    Resources::RegisterLoader<Material>({".json"}, LoadMaterial);
}

}  // namespace engine
