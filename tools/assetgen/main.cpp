// assetgen: draws the pictures and synthesises the sounds of the box.
//
//   assetgen --out DIR [--catalogue myJson.json] [--font FONT.ttf]
//       writes DIR/Resources/<path>.png and DIR/Resources/Audio/<name>.wav
//   assetgen --contact-sheet PNG [--catalogue ...] [--font ...]
//       writes one picture showing every generated picture with its name
// Both may be given in one run.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Art.h"
#include "Sound.h"

#ifndef ASSETGEN_DEFAULT_CATALOGUE
// A build can define its own path. This fallback is relative, so it resolves against the working
// directory.
#define ASSETGEN_DEFAULT_CATALOGUE "assets/StreamingAssets/myJson.json"
#endif
#ifndef ASSETGEN_DEFAULT_FONT
#define ASSETGEN_DEFAULT_FONT "/usr/share/fonts/truetype/lato/Lato-Black.ttf"
#endif

namespace fs = std::filesystem;

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: assetgen [--out DIR] [--contact-sheet PNG] [--catalogue JSON] [--font TTF]\n"
                 "  at least one of --out and --contact-sheet\n");
    // Status 2 marks bad usage; failures to read or write return 1.
    return 2;
}

// The img names of the catalogue rows, in the order of its key list (rows missing from the
// list follow in key order), without repeats.
bool ReadImgNames(const std::string& path, std::vector<std::string>& names, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot open";
        return false;
    }
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // test catches together with a wrong structure.
    const nlohmann::json doc = nlohmann::json::parse(file, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("toolData") || !doc["toolData"].is_object()) {
        error = path + ": not a catalogue (no toolData object)";
        return false;
    }
    const nlohmann::json& rows = doc["toolData"];
    std::vector<std::string> keys;
    // Object members are named by text, so the number 12 in the list becomes "12" to match its
    // row.
    if (doc.contains("toolDataKeyList") && doc["toolDataKeyList"].is_array())
        for (const auto& key : doc["toolDataKeyList"])
            keys.push_back(key.is_number() ? std::to_string(key.get<long>()) : key.dump());
    // The default nlohmann object keeps its members sorted as text, so among the appended rows
    // "10" comes before "2".
    for (const auto& [key, row] : rows.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    for (const std::string& key : keys) {
        // A listed key without a row is passed over and is not an error.
        if (!rows.contains(key)) continue;
        const nlohmann::json& row = rows[key];
        if (!row.is_object() || !row.contains("img") || !row["img"].is_string()) {
            // One bad row fails the whole read. Names gathered before it stay in the vector, so
            // the caller has to go by the return value.
            error = path + ": row " + key + " has no img name";
            return false;
        }
        const std::string img = row["img"].get<std::string>();
        if (img.empty() || img.find('/') != std::string::npos || img.find("..") != std::string::npos) {
            error = path + ": row " + key + " has an unusable img name \"" + img + "\"";
            return false;
        }
        // Rows may share a picture; the first row that uses a name fixes its place.
        if (std::find(names.begin(), names.end(), img) == names.end()) names.push_back(img);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, sheet, catalogue = ASSETGEN_DEFAULT_CATALOGUE, font = ASSETGEN_DEFAULT_FONT;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option takes a value, so an argument in last place is refused before its name is
        // looked at.
        if (i + 1 >= argc) return Usage();
        if (arg == "--out")
            out = argv[++i];
        else if (arg == "--contact-sheet")
            sheet = argv[++i];
        else if (arg == "--catalogue")
            catalogue = argv[++i];
        else if (arg == "--font")
            font = argv[++i];
        else
            return Usage();
    }
    // Catalogue and font have defaults, so the two outputs are all that has to be demanded.
    if (out.empty() && sheet.empty()) return Usage();

    std::vector<std::string> imgs;
    std::string error;
    if (!ReadImgNames(catalogue, imgs, error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    const assetgen::Glyphs glyphs(font);
    if (!glyphs.Ok()) {
        std::fprintf(stderr, "assetgen: %s: cannot open the font\n", font.c_str());
        return 1;
    }
    // The sounds are made on a second thread while the pictures are drawn.
    std::future<std::vector<assetgen::Clip>> clips;
    // The future is filled only when there is an output folder, and get() below sits under the
    // same condition. An early return still waits for the thread, because the destructor of a
    // future made by std::async blocks until the work is done.
    if (!out.empty()) clips = std::async(std::launch::async, [] { return assetgen::SynthesiseAll(); });
    std::vector<assetgen::Picture> pictures = assetgen::DrawAllPictures(imgs, glyphs);
    // The list deduces one function pointer type, so a drawing function added here needs the same
    // signature as the others.
    for (auto draw : {assetgen::DrawScreenPictures, assetgen::DrawTopBarPictures, assetgen::DrawLotteryPictures,
                      assetgen::DrawChestPictures, assetgen::DrawGiftPictures,
                      assetgen::DrawPanelPictures, assetgen::DrawSkinPictures,
                      assetgen::DrawGuidePictures, assetgen::DrawRedeemPictures})
        for (assetgen::Picture& picture : draw(glyphs)) pictures.push_back(std::move(picture));

    if (!out.empty()) {
        const fs::path root = fs::path(out) / "Resources";
        // This code is not read: a folder that cannot be made is left for the write that follows
        // to report.
        std::error_code ec;
        for (const assetgen::Picture& picture : pictures) {
            const fs::path file = root / (picture.path + ".png");
            fs::create_directories(file.parent_path(), ec);
            if (!picture.image.WritePng(file.string())) {
                std::fprintf(stderr, "assetgen: %s: cannot write\n", file.c_str());
                return 1;
            }
            // Four zeros stand for no border.
            const bool sliced = picture.border != std::array<int, 4>{};
            // Settings are written only for a picture that departs from the defaults. One that
            // repeats and has a border of 8 on each side gets {"wrap": "repeat", "border": [8, 8,
            // 8, 8]}.
            if (picture.repeats || picture.mipmapped || sliced) {
                const fs::path settings = root / (picture.path + ".import.json");
                const auto& b = picture.border;
                std::vector<std::string> members;
                if (picture.repeats) members.push_back("\"wrap\": \"repeat\"");
                if (picture.mipmapped) members.push_back("\"filter\": \"mipmapped\"");
                if (sliced)
                    members.push_back("\"border\": [" + std::to_string(b[0]) + ", " + std::to_string(b[1]) + ", " +
                                      std::to_string(b[2]) + ", " + std::to_string(b[3]) + "]");
                std::string text;
                // The first member brings the opening brace and later ones a comma. The condition
                // above guarantees at least one member, without which the brace would be lost.
                for (const std::string& member : members) text += (text.empty() ? "{" : ", ") + member;
                std::ofstream(settings) << text << "}\n";
                if (!fs::exists(settings)) {
                    std::fprintf(stderr, "assetgen: %s: cannot write\n", settings.c_str());
                    return 1;
                }
            }
        }
        fs::create_directories(root / "Audio", ec);
        // get() waits for the sounds, rethrows an exception from their thread, and can be called
        // just once on this future.
        for (const assetgen::Clip& clip : clips.get()) {
            const fs::path file = root / "Audio" / (clip.name + ".wav");
            if (!assetgen::WriteWav(file.string(), clip.samples)) {
                std::fprintf(stderr, "assetgen: %s: cannot write\n", file.c_str());
                return 1;
            }
        }
    }
    // The sheet comes last, so a failed write above ends the run without one.
    if (!sheet.empty()) {
        if (!assetgen::DrawContactSheet(pictures, glyphs).WritePng(sheet)) {
            std::fprintf(stderr, "assetgen: %s: cannot write\n", sheet.c_str());
            return 1;
        }
    }
    return 0;
}
