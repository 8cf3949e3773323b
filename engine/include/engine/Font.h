#pragma once
// Font: an ordered fallback list of faces found through fontconfig by family name. Texts
// choose a face per run of characters: the first face of the list that has the glyphs.
// Loaded by resource path ("Font/Normal" reads Resources/Font/Normal.json):
//   {"faces": ["Noto Sans", "Noto Sans Thai", {"family": "Noto Sans CJK JP", "index": 0}],
//    "then": "Font/Other"}
// A face is a family name, or an object with "family" (and optionally "index", the face
// in a collection) or "file" (a font file, absolute or relative to the JSON file). "then"
// appends the faces of another font resource after these. Families that are not installed
// are skipped with a warning; a description that cannot be used falls back to the system's
// default list (SystemDefault).
// Each font owns one glyph atlas (white glyphs with alpha coverage) shared by its texts.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

namespace text {
class FontData;
}

struct FontFaceEntry {
    std::string family;  // a fontconfig family name, e.g. "Noto Sans Thai"
    std::string file;    // or a font file
    int index = -1;      // face in a collection; -1: fontconfig's answer (0 for files)
};

class Font {
public:
    struct FaceInfo {
        std::string family;
        std::string file;
        int index = 0;
    };

    Font(std::string name, const std::vector<FontFaceEntry>& faces);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads a font JSON file as described above. A file that cannot be read, is no font
    // description or has no installed face gives SystemDefault(); a "then" that is missing or
    // broken adds the system's list after the faces read. Each broken or missing description
    // is reported once a process, with one error line.
    static std::shared_ptr<Font> LoadJson(const std::filesystem::path& file);
    // The font of texts that have none: the system's sans-serif face.
    static std::shared_ptr<Font> Default();
    // The system's default list: fontconfig's fallback order for sans-serif, so that every
    // installed script has a face.
    static std::shared_ptr<Font> SystemDefault();
    // For a font resource `name` that could not be loaded (`why`, e.g. "is missing"): one
    // error line the first time a name is reported, and SystemDefault().
    static std::shared_ptr<Font> Fallback(const std::string& name, const std::string& why);

    const std::string& Name() const;
    // Unique for the life of the process (caches key on it rather than on addresses).
    std::uint64_t Id() const;
    // The faces found, in fallback order.
    std::vector<FaceInfo> Faces() const;
    // Index into Faces() of the first face with a glyph for the code point; -1 for none.
    int FaceFor(char32_t codepoint) const;

    // The glyph atlas. Its pixels change as glyphs are added; its size grows when full.
    std::shared_ptr<Texture> Atlas() const;
    // Changes whenever uvs computed before become wrong (the atlas grew or was rebuilt):
    // texts rebuild their meshes when they see it change.
    std::uint64_t AtlasEpoch() const;

    text::FontData& Data() const { return *m_data; }

private:
    std::unique_ptr<text::FontData> m_data;
};

// Registers the Font loader with Resources (done by the runtime).
void RegisterFontLoader();

}  // namespace engine
