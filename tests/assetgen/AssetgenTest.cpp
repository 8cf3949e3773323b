// The assetgen program: the files it writes for the catalogue, their sizes and formats, the
// tiling backgrounds, the sound levels and that two runs agree byte for byte.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// Written out here rather than taken from the tool, so a name lost there shows.
const std::vector<std::string> kSounds = {"adopt",       "button",        "coin",         "fly",         "slide1",
                                          "slide2",      "upgrade",       "win",          "zhuanChang",  "chouJiangOne",
                                          "bgmMain",     "bgmGame",       "chest_moving", "chest_open",  "chest_reward",
                                          "diamond_get", "diamond_reach", "diamond_roll", "reward_show", "skin_reach",
                                          "skin_show",   "kaic",          "gift_show",    "yanhua"};
// The position is the link to the pictures: colour i belongs to huaKuaiImg/i.png. ExpectedFiles
// counts those pictures on its own, up to 4, so the two must stay in step.
const std::vector<std::string> kWallColors = {"#03d286", "#9965fd", "#12bbff", "#E350E1"};
// Ends in a slash because names are appended directly. It also serves as the prefix that tells
// these textures from other pictures.
const char* kTexture = "Prefab/MapPrefab/texture/";

using ProgramRun = testsupport::ProgramRun;

// The tests read two things from the result, the exit status and the output, and put the output
// into their failure messages.
ProgramRun Assetgen(const std::string& args) { return testsupport::RunProgram(ASSETGEN_BINARY, args); }

// The stream buffer iterators take the bytes as they are and skip no white space. A file that
// cannot be opened gives an empty vector, not an error, so callers see it as a file without
// content.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Pixels lie row by row from the top, four bytes each, with no padding between rows. A width of 0
// means that the picture could not be read.
struct Png {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // With a width of 256, pixel (3, 2) starts at (2 * 256 + 3) * 4 = 2060. Nothing checks the
    // range, so x and y must lie inside the picture, and the pointer holds only as long as rgba is
    // unchanged.
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

Png ReadPng(const fs::path& path) {
    Png png;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the rest of the code can count on four
    // bytes a pixel. The channels variable merely receives the file's own count.
    unsigned char* data = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4);
    // Returns a fresh Png, so that a failed read has zero sizes and no pixels.
    if (!data) return {};
    png.rgba.assign(data, data + static_cast<std::size_t>(png.width) * png.height * 4);
    // The pixels were copied above, so the Png owns its data and the decoder's buffer can go.
    stbi_image_free(data);
    return png;
}

// When valid is false, problem says why. Samples of several channels are interleaved, so sample i
// of channel c stands at i * channels + c.
struct Wav {
    bool valid = false;
    std::string problem;
    int channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
    // 88200 samples in 2 channels at 44100 Hz give 88200 / 2 / 44100 = 1 second. A header that was
    // never read leaves zeros and gives 0 seconds rather than a division by zero.
    double Seconds() const { return channels && rate ? static_cast<double>(samples.size()) / channels / rate : 0; }
};

// Lowest byte first: 44 AC 00 00 in hex gives 0xAC44, which is 44100. The top byte is cast before
// its shift, because as an int a value of 0x80 or more would be shifted into the sign bit. The
// caller must make sure that four bytes are there.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
// Two bytes, lowest first. The sum is at most 65535, so the cast loses nothing.
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Walks the RIFF chunks, so a header whose sizes disagree with the file is caught.
Wav ReadWav(const fs::path& path) {
    Wav wav;
    const std::vector<std::uint8_t> b = ReadBytes(path);
    // The size comes first in the condition because the comparisons read as far as byte 12.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        wav.problem = "no RIFF/WAVE header";
        return wav;
    }
    // The RIFF size leaves out its own field and the four letters before it, so a file of 100
    // bytes must state 92.
    if (U32(b, 4) + 8 != b.size()) {
        wav.problem = "RIFF size " + std::to_string(U32(b, 4)) + " does not match the file";
        return wav;
    }
    bool haveFormat = false;
    // Chunks start after the 12-byte header, each with four letters and a size. The loop goes on
    // while another 8-byte chunk header fits.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(reinterpret_cast<const char*>(&b[at]), 4);
        const std::uint32_t size = U32(b, at + 4);
        // Tested before the content is touched, because the copy of the samples below trusts this
        // size.
        if (at + 8 + size > b.size()) {
            wav.problem = "chunk " + id + " runs past the end";
            return wav;
        }
        if (id == "fmt ") {
            // Format tag 1 is plain PCM. The fields that follow are read at their fixed places:
            // channels at 10 bytes from the chunk's start, rate at 12, byte rate at 16, block
            // align at 20 and bits at 22.
            if (U16(b, at + 8) != 1) {
                wav.problem = "not PCM";
                return wav;
            }
            wav.channels = U16(b, at + 10);
            wav.rate = static_cast<int>(U32(b, at + 12));
            wav.bits = U16(b, at + 22);
            // Both values follow from the other three. For 44100 Hz, 2 channels and 16 bits the
            // byte rate must be 176400 and the block align 4.
            if (U32(b, at + 16) != static_cast<std::uint32_t>(wav.rate * wav.channels * wav.bits / 8) ||
                U16(b, at + 20) != wav.channels * wav.bits / 8) {
                wav.problem = "byte rate or block align inconsistent";
                return wav;
            }
            haveFormat = true;
        } else if (id == "data") {
            // Without a format the samples could not be told apart by channel, so the order of the
            // two chunks is enforced.
            if (!haveFormat) {
                wav.problem = "data before fmt";
                return wav;
            }
            // Two bytes are taken for a sample whatever wav.bits says; the sound test checks
            // separately that it says 16. The copy takes the bytes as they lie, which is right on
            // a little-endian machine.
            wav.samples.resize(size / 2);
            std::memcpy(wav.samples.data(), &b[at + 8], size / 2 * 2);
        }
        // A chunk of odd length is followed by one padding byte that its size does not count: size
        // 5 moves on by 8 + 5 + 1 = 14. Chunks with other names are passed over in the same way.
        at += 8 + size + (size & 1);
    }
    // Faults found in the loop have returned already, so what is left to catch here is a file that
    // lacks a chunk or has an empty data chunk.
    wav.valid = haveFormat && !wav.samples.empty();
    if (!wav.valid && wav.problem.empty()) wav.problem = "no samples";
    return wav;
}

// Several rows may name the same img, as each row is one tool. The set keeps one of each and puts
// them in alphabetical order, whatever the order of the rows.
std::vector<std::string> CatalogueImgs() {
    std::ifstream file(ASSETGEN_CATALOGUE);
    const nlohmann::json doc = nlohmann::json::parse(file);
    std::set<std::string> names;
    for (const auto& [key, row] : doc["toolData"].items()) names.insert(row["img"].get<std::string>());
    return {names.begin(), names.end()};
}

// Every resource path (under Resources/, with extension) the box needs.
std::vector<std::string> ExpectedFiles() {
    // This list is the measure for several tests: the files that must exist, the pictures whose
    // sizes are checked and the lowest count for the comparison of two runs.
    std::vector<std::string> files;
    for (const char* piece : {"plan", "wuDing", "di"}) files.push_back(std::string(kTexture) + piece + ".png");
    for (const std::string& img : CatalogueImgs()) files.push_back(kTexture + img + ".png");
    for (int i = 0; i < 4; ++i) files.push_back("huaKuaiImg/" + std::to_string(i) + ".png");
    for (const char* theme : {"0", "2"}) {
        files.push_back(std::string("uiBgImg/") + theme + ".png");
        files.push_back(std::string("uiBgImg/") + theme + "-plan.png");
    }
    // The digits have consecutive character codes in C++, so the loop variable can go straight
    // into the name.
    for (char d = '0'; d <= '9'; ++d) files.push_back(std::string("number/") + d + ".png");
    for (const std::string& sound : kSounds) files.push_back("Audio/" + sound + ".wav");
    return files;
}

// One complete run, shared by every test of the output; the determinism test makes a second.
class AssetgenOutput : public testing::Test {
protected:
    // Runs once before the first test of the suite. The folder is cleared first because an earlier
    // process with the same id may have left one behind, and old files could hide what this run
    // failed to write.
    static void SetUpTestSuite() {
        s_base = fs::temp_directory_path() / ("assetgen_test_" + std::to_string(getpid()));
        fs::remove_all(s_base);
        s_first = Assetgen("--out " + (s_base / "a").string());
    }
    static void TearDownTestSuite() { fs::remove_all(s_base); }
    // A failed assertion here keeps the test body from running. If the shared run failed, each
    // test therefore shows the program's own output rather than a row of missing files.
    void SetUp() override { ASSERT_EQ(s_first.status, 0) << s_first.output; }

    // The program puts its tree in a Resources folder below the one given to --out, so a path is
    // looked up under the run's name and then Resources.
    static fs::path Resource(const std::string& path, const char* run = "a") {
        return s_base / run / "Resources" / path;
    }

    // Shared by the whole suite: it holds run a, the second run b and the contact sheet. A test
    // that writes here needs a name of its own and must leave run a alone, as other tests read it.
    static inline fs::path s_base;
    static inline ProgramRun s_first;
};

TEST_F(AssetgenOutput, WritesEveryExpectedFile) {
    const std::vector<std::string> expected = ExpectedFiles();
    // In order: 3 box pieces, 17 imgs, 4 slider pictures, 4 backgrounds, 10 digits and 24 sounds,
    // 62 in all. The count catches a catalogue that lost a name, which the loop below could not
    // see since it would not look for that file.
    EXPECT_EQ(expected.size(), 3 + 17 + 4 + 4 + 10 + 24u) << "the catalogue should name 17 distinct imgs";
    for (const std::string& file : expected) EXPECT_TRUE(fs::is_regular_file(Resource(file))) << file;
    // The decorations the templates may name: one tree and three more per theme.
    for (const char* theme : {"0", "2"}) {
        // The trees and decorations are checked apart because ExpectedFiles does not list them,
        // and its total above would change if it did.
        EXPECT_TRUE(fs::is_regular_file(Resource(std::string("uiBgImg/") + theme + "-tree.png"))) << theme;
        for (int n = 1; n <= 3; ++n)
            EXPECT_TRUE(
                fs::is_regular_file(Resource(std::string("uiBgImg/") + theme + "-deco-" + std::to_string(n) + ".png")));
    }
}

TEST_F(AssetgenOutput, PicturesHaveTheirSizes) {
    // v & (v - 1) clears the lowest set bit, so a power of two leaves nothing: 256 & 255 is 0, but
    // 192 & 191 is 128. The test for v > 0 keeps out 0, which would pass otherwise.
    auto isPowerOfTwo = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
    for (const std::string& file : ExpectedFiles()) {
        if (file.rfind("Audio/", 0) == 0) continue;
        const Png png = ReadPng(Resource(file));
        ASSERT_GT(png.width, 0) << file << " is not a readable PNG";
        // These two are wide strips and need not be square. The -plan pictures of the same themes
        // are not named here, so they go through the square and power of two checks.
        if (file == "uiBgImg/0.png" || file == "uiBgImg/2.png") {
            EXPECT_EQ(png.width, 1638) << file;  // one picture width of the scrolling background
            EXPECT_GE(png.height, 512) << file;
            continue;
        }
        EXPECT_EQ(png.width, png.height) << file;
        EXPECT_TRUE(isPowerOfTwo(png.width)) << file << " is " << png.width << " wide";
        if (file.rfind(kTexture, 0) == 0) {
            EXPECT_GE(png.width, 128) << file;
        }
    }
}

// The left and right edge columns must continue each other: in every row the step across
// the seam is no bigger than the steps just inside it on either side (with a tolerance for
// anti-aliasing). A shape cut at one edge, or a hill line that jumps, breaks many rows; a
// crisp vertical edge that happens to fall on the seam breaks only a few, hence the allowance.
TEST_F(AssetgenOutput, BackgroundsTileSideToSide) {
    for (const char* file : {"uiBgImg/0.png", "uiBgImg/2.png", "uiBgImg/0-plan.png", "uiBgImg/2-plan.png"}) {
        const Png png = ReadPng(Resource(file));
        // Four columns are needed, so that the two at the seam and one further in on either side
        // are all different.
        ASSERT_GT(png.width, 3) << file;
        // How far one colour or alpha channel changes between two columns in the same row.
        auto step = [&](int a, int b, int y, int c) { return std::abs(png.At(a, y)[c] - png.At(b, y)[c]); };
        auto brokenRows = [&](int left, int right) {  // right is the column after left, wrapping
            int broken = 0;
            // For a width of 1638 the seam is left 1637 and right 0, which gives 1636 and 1 as the
            // columns inside it. Adding the width before the remainder keeps the result from going
            // negative when left is 0.
            const int beforeLeft = (left + png.width - 1) % png.width, afterRight = (right + 1) % png.width;
            // If the steps inside are 3 and 5, the seam may step by up to 17, and 18 breaks the
            // row. The break ends the loop over the channels, so a row counts once even when
            // several channels jump.
            for (int y = 0; y < png.height; ++y)
                for (int c = 0; c < 4; ++c)
                    if (step(left, right, y, c) >
                        std::max(step(beforeLeft, left, y, c), step(right, afterRight, y, c)) + 12) {
                        ++broken;
                        break;
                    }
            return broken;
        };
        // One row in fifty, rounded down: 10 rows for a height of 512.
        const int allowed = png.height / 50;
        EXPECT_LE(brokenRows(png.width - 1, 0), allowed) << file << ": the seam breaks rows";
        // The same measure across a real cut of the picture (first column against the middle
        // one) must see the break, or it proves nothing.
        int cut = 0;
        // Here the bound is a flat 12, without the neighbouring steps, and again a row counts
        // once.
        for (int y = 0; y < png.height; ++y)
            for (int c = 0; c < 4; ++c)
                if (step(0, png.width / 2, y, c) > 12) {
                    ++cut;
                    break;
                }
        EXPECT_GT(cut, allowed) << file << ": the first and middle columns look alike, the check is blind";
    }
}

TEST_F(AssetgenOutput, SliderTexturesTakeTheWallColours) {
    for (std::size_t i = 0; i < kWallColors.size(); ++i) {
        const Png png = ReadPng(Resource("huaKuaiImg/" + std::to_string(i) + ".png"));
        ASSERT_GT(png.width, 0);
        // Skips the # and reads the rest as hex: #03d286 becomes red 3, green 210 and blue 134.
        const long wall = std::strtol(kWallColors[i].c_str() + 1, nullptr, 16);
        const int target[3] = {static_cast<int>((wall >> 16) & 255), static_cast<int>((wall >> 8) & 255),
                               static_cast<int>(wall & 255)};
        // The body inside the frame (the outer 7 % of each side) takes the wall colour.
        const int inset = png.width * 7 / 100;
        double mean[3] = {0, 0, 0};
        for (int y = inset; y < png.height - inset; ++y)
            for (int x = inset; x < png.width - inset; ++x)
                for (int c = 0; c < 3; ++c) mean[c] += png.At(x, y)[c];
        // For a picture 256 wide the inset is 17, so the mean runs over 222 * 222 = 49284 pixels.
        // With a target of 210 a mean from 174 to 246 passes, which leaves room for shading but
        // not for the wrong wall's colour across all three channels.
        for (int c = 0; c < 3; ++c) {
            mean[c] /= static_cast<double>(png.width - 2 * inset) * (png.height - 2 * inset);
            EXPECT_NEAR(mean[c], target[c], 36) << "huaKuaiImg/" << i << " channel " << c;
        }
        EXPECT_EQ(png.At(png.width / 2, png.height / 2)[3], 255) << "the slider face is opaque";
        // The frame that sets the block off: a dark edge, then a white ring, on every side.
        const int mid = png.width / 2, edge = png.width / 100, ring = png.width * 45 / 1000;
        // The four points lie in the middle of each side. The three channels together must stay
        // below 180, an average of 60.
        for (const auto& [x, y] : {std::pair{edge, mid}, std::pair{mid, edge}, std::pair{png.width - 1 - edge, mid},
                                   std::pair{mid, png.height - 1 - edge}})
            EXPECT_LT(png.At(x, y)[0] + png.At(x, y)[1] + png.At(x, y)[2], 3 * 60) << "huaKuaiImg/" << i << " edge";
        for (const auto& [x, y] : {std::pair{ring, mid}, std::pair{mid, ring}, std::pair{png.width - 1 - ring, mid},
                                   std::pair{mid, png.height - 1 - ring}})
            EXPECT_GT(std::min({png.At(x, y)[0], png.At(x, y)[1], png.At(x, y)[2]}), 230)
                << "huaKuaiImg/" << i << " ring";
    }
}

TEST_F(AssetgenOutput, ObstacleTexturesShowAShapeOnAClearGround) {
    for (const std::string& img : CatalogueImgs()) {
        // Skipped because the upper bound below would reject a block that fills its square.
        if (img == "huaKuai") continue;  // the slider's own block, opaque by design
        const Png png = ReadPng(Resource(kTexture + img + ".png"));
        ASSERT_GT(png.width, 0) << img;
        std::size_t opaque = 0;
        // Alpha above 200 counts as drawn, so faint shadows and the soft rim of a shape do not add
        // to the share.
        for (int y = 0; y < png.height; ++y)
            for (int x = 0; x < png.width; ++x) opaque += png.At(x, y)[3] > 200;
        // A picture of 256 by 256 has 65536 pixels, so it must draw more than 9830 of them and
        // fewer than 62260.
        const double share = static_cast<double>(opaque) / (png.width * png.height);
        EXPECT_GT(share, 0.15) << img << " draws almost nothing";
        EXPECT_LT(share, 0.95) << img << " fills its whole square";
    }
}

// The pictures the redeem and skin pages name in the interface configuration: per game a
// field of its SkinExchange row and the folder the screens look in, per skin its picture and
// its piece. Sizes are those the templates show them at.
struct NamedPicture {
    // The key to look up in the configuration row; the value found there is the picture's name
    // without its extension.
    const char* field;
    const char* folder;  // under UIRes/WZRes/
    int width, height;
};
// Two names here steer the test below. The picture under img must be fully opaque, and fields that
// start with money are also compared by colour.
const NamedPicture kGamePictures[] = {
    {"img", "", 852, 1386},         {"btnImgS", "", 200, 100},         {"btnImgB", "", 240, 120},
    {"chooseGameImg", "UiChooseGame/", 200, 200}, {"moneyImgBig", "money/", 90, 90},
    {"moneyImgS", "money/", 72, 72}, {"tiXianIcon", "tiXian/", 90, 90}, {"tiXianIconB", "tiXian/", 260, 180},
};
// The order counts: the test takes entry 0 as the skin's picture, which it compares with the other
// skins, and entry 1 as the piece, which it only checks by itself.
const NamedPicture kSkinPictures[] = {{"img", "skin/", 160, 160}, {"piecesImg", "pieces/", 150, 180}};

// Mean difference of two same-sized pictures over premultiplied colour and alpha, 0..255.
double Difference(const Png& a, const Png& b) {
    // The second picture must hold at least as many bytes as the first, whose size runs the loop.
    double sum = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        // Colour is weighted by alpha, so different colours under fully transparent pixels count
        // as equal. Two opaque pixels with red 200 and 180 add 20, and as the sum is divided by
        // four values a pixel, a picture made of them differs by 5.
        for (int c = 0; c < 3; ++c)
            sum += std::abs(a.rgba[i + c] * a.rgba[i + 3] - b.rgba[i + c] * b.rgba[i + 3]) / 255.0;
        sum += std::abs(a.rgba[i + 3] - b.rgba[i + 3]);
    }
    return sum / static_cast<double>(a.rgba.size());
}

// The colour a picture shows, its pixels weighted by their alpha.
std::array<double, 3> MeanColour(const Png& png) {
    std::array<double, 3> sum{};
    double weight = 0;
    for (std::size_t i = 0; i < png.rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c) sum[c] += png.rgba[i + c] * png.rgba[i + 3];
        weight += png.rgba[i + 3];
    }
    // The floor of 1 avoids dividing by zero for a picture that is wholly transparent, which comes
    // out black. Any visible pixel brings the weight to at least 1, so other results are not
    // affected.
    for (double& c : sum) c /= std::max(weight, 1.0);
    return sum;
}

TEST_F(AssetgenOutput, DrawsEveryPictureOfTheRedeemAndSkinPages) {
    std::ifstream file(ASSETGEN_UI_CONFIG);
    const nlohmann::json config = nlohmann::json::parse(file);
    const std::string root = "UIRes/WZRes/";
    // Builds the path from the row, checks size and coverage, and returns the picture so that the
    // caller can compare it with others. A row without the field makes at() throw, which fails the
    // test.
    auto check = [&](const NamedPicture& named, const nlohmann::json& row, bool opaque) {
        const std::string path = root + named.folder + row.at(named.field).get<std::string>() + ".png";
        const Png png = ReadPng(Resource(path));
        EXPECT_EQ(png.width, named.width) << path;
        EXPECT_EQ(png.height, named.height) << path;
        std::size_t solid = 0;
        // Starts at 3 to visit the alpha bytes alone.
        for (std::size_t i = 3; i < png.rgba.size(); i += 4) solid += png.rgba[i] > 200;
        // An unreadable picture has no pixels. The floor of 1 then gives a share of 0, which fails
        // either check below, instead of a division by zero.
        const double share = static_cast<double>(solid) / std::max<std::size_t>(png.rgba.size() / 4, 1);
        if (opaque)
            EXPECT_EQ(share, 1.0) << path << " is the whole page behind the panels";
        else
            EXPECT_GT(share, 0.15) << path << " draws almost nothing";
        return png;
    };
    // Per field, the six games' pictures.
    std::map<std::string, std::vector<std::pair<std::string, Png>>> byField;
    // The field is turned into a std::string for the test against img because comparing the bare
    // pointers would not compare the letters.
    for (const auto& [id, row] : config.at("SkinExchange").items())
        for (const NamedPicture& named : kGamePictures)
            byField[named.field].emplace_back(id, check(named, row, std::string(named.field) == "img"));
    std::vector<std::pair<std::string, Png>> skins;
    for (const auto& [name, row] : config.at("SkinExchangeChild").items()) {
        skins.emplace_back(name, check(kSkinPictures[0], row, false));
        check(kSkinPictures[1], row, false);
    }
    // The counts stop the test early, since the loops over pairs below would run over too few
    // pictures, or none, without complaint.
    ASSERT_EQ(byField["img"].size(), 6u) << "the configuration has six games";
    ASSERT_EQ(skins.size(), 30u) << "and thirty skins";

    // No two games share a picture, and each game's currency has its own colour.
    for (const auto& [field, pictures] : byField)
        for (std::size_t a = 0; a < pictures.size(); ++a)
            for (std::size_t b = a + 1; b < pictures.size(); ++b) {
                // Each pair is compared once: six games make 15 pairs for each field.
                EXPECT_GT(Difference(pictures[a].second, pictures[b].second), 10)
                    << field << ": games " << pictures[a].first << " and " << pictures[b].first << " look alike";
                // The colour check applies to the two money pictures of each game; the other
                // fields end here.
                if (field.rfind("money", 0) != 0) continue;
                const auto ca = MeanColour(pictures[a].second), cb = MeanColour(pictures[b].second);
                // This is the straight distance between the two mean colours. Differences of 10, 5
                // and 5 give the root of 150, about 12.2, and just pass.
                EXPECT_GT(std::hypot(ca[0] - cb[0], ca[1] - cb[1], ca[2] - cb[2]), 12)
                    << field << ": games " << pictures[a].first << " and " << pictures[b].first
                    << " have currencies of one colour";
            }
    for (std::size_t a = 0; a < skins.size(); ++a)
        for (std::size_t b = a + 1; b < skins.size(); ++b)
            EXPECT_GT(Difference(skins[a].second, skins[b].second), 2)
                << skins[a].first << " and " << skins[b].first << " have one picture";
}

// Every sprite the redeem, order and skin templates name is drawn.
TEST_F(AssetgenOutput, DrawsEverySpriteTheRedeemAndSkinTemplatesName) {
    std::set<std::string> sprites;
    // A std::function, because the lambda has to call itself by name. A node without components or
    // children yields an empty array, which is what ends the descent.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        for (const auto& component : node.value("components", nlohmann::json::array()))
            if (component.contains("sprite")) sprites.insert(component["sprite"].get<std::string>());
        for (const auto& child : node.value("children", nlohmann::json::array())) walk(child);
    };
    for (const char* name : {"UIWithdraw", "UIOrderTip", "UIEnterID", "UISkinExchange", "UIMorePieces"}) {
        std::ifstream file(fs::path(ASSETGEN_TEMPLATES) / (std::string(name) + ".json"));
        // Stops before the parse, which would throw on a file that did not open and say less about
        // the cause.
        ASSERT_TRUE(file) << name;
        walk(nlohmann::json::parse(file));
    }
    // Shows that the walk found sprites at all; with an empty set the loop below would pass
    // without checking anything.
    EXPECT_TRUE(sprites.count("UIRes/WZRes/tiXian/row_red")) << "the order rows have their plates";
    for (const std::string& sprite : sprites)
        EXPECT_GT(ReadPng(Resource(sprite + ".png")).width, 0) << sprite << " is named but not drawn";
}

TEST_F(AssetgenOutput, SoundsAreValidPcmBelowFullScale) {
    // Works out at about 29203.6, so a peak of 29203 passes and 29204 does not.
    const double limit = 32767 * std::pow(10.0, -1.0 / 20);  // -1 dBFS
    for (const std::string& name : kSounds) {
        const Wav wav = ReadWav(Resource("Audio/" + name + ".wav"));
        ASSERT_TRUE(wav.valid) << name << ": " << wav.problem;
        EXPECT_EQ(wav.rate, 44100) << name;
        EXPECT_EQ(wav.bits, 16) << name;
        EXPECT_TRUE(wav.channels == 1 || wav.channels == 2) << name;
        int peak = 0;
        double energy = 0;
        for (std::int16_t s : wav.samples) {
            // Taken as an int, the lowest sample, -32768, has the absolute value 32768, which 16
            // bits could not hold.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            energy += static_cast<double>(s) * s;
        }
        EXPECT_LE(peak, limit) << name << " peaks at " << peak;
        // The root of the mean square, so a single loud click does not make an otherwise silent
        // file pass. 300 is a little under one hundredth of full scale.
        EXPECT_GT(std::sqrt(energy / wav.samples.size()), 300) << name << " is close to silent";
        // The game music has bounds on both sides, the main music only a lower one, and the
        // remaining sounds must last from 0.05 to 3 seconds.
        if (name == "bgmGame") {
            EXPECT_GE(wav.Seconds(), 20) << name;
            EXPECT_LE(wav.Seconds(), 30) << name;
        } else if (name == "bgmMain") {
            EXPECT_GE(wav.Seconds(), 8) << name;
        } else {
            EXPECT_GE(wav.Seconds(), 0.05) << name;
            EXPECT_LE(wav.Seconds(), 3.0) << name << ": an effect should be short";
        }
    }
    // Tighter than the 3 seconds the loop allows to effects in general.
    EXPECT_LE(ReadWav(Resource("Audio/slide1.wav")).Seconds(), 0.5) << "a slide is a short whoosh";
    EXPECT_LE(ReadWav(Resource("Audio/button.wav")).Seconds(), 0.3) << "a click is short";
}

// The loop point must be no bigger a step than the music makes between any two samples.
TEST_F(AssetgenOutput, GameMusicLoopsWithoutASeam) {
    const Wav wav = ReadWav(Resource("Audio/bgmGame.wav"));
    ASSERT_TRUE(wav.valid) << wav.problem;
    // A frame is one sample for each channel, so 10 samples in 2 channels are 5 frames.
    const std::size_t frames = wav.samples.size() / wav.channels;
    // Each channel is followed by itself, since neighbours in the interleaved array can belong to
    // different channels.
    for (int c = 0; c < wav.channels; ++c) {
        int largest = 0;
        for (std::size_t i = 1; i < frames; ++i)
            largest = std::max(largest,
                               std::abs(wav.samples[i * wav.channels + c] - wav.samples[(i - 1) * wav.channels + c]));
        // The step a player makes from the last frame back to the first when the music repeats.
        const int seam = std::abs(wav.samples[c] - wav.samples[(frames - 1) * wav.channels + c]);
        EXPECT_LE(seam, largest) << "channel " << c;
        // Music faded to zero at both ends would have a seam of 0 and pass the check above, so at
        // least one of the two samples must differ from zero.
        EXPECT_GT(std::abs(wav.samples[c]) + std::abs(wav.samples[(frames - 1) * wav.channels + c]), 0)
            << "a faded loop point would be heard as a gap";
    }
}

TEST_F(AssetgenOutput, SoundsAreAllDifferent) {
    std::map<std::string, std::vector<std::int16_t>> samples;
    // Read once into a map, so that the pairs below do not open the files again and again. Each
    // pair is met once, 276 for 24 sounds.
    for (const std::string& name : kSounds) samples[name] = ReadWav(Resource("Audio/" + name + ".wav")).samples;
    for (auto a = samples.begin(); a != samples.end(); ++a)
        for (auto b = std::next(a); b != samples.end(); ++b) {
            // Compared over the shorter length, so one clip that merely extends another (or
            // the same synthesis cut to two lengths) still counts as alike.
            const std::size_t n = std::min(a->second.size(), b->second.size());
            ASSERT_GT(n, 0u) << a->first << " or " << b->first << " is empty";
            double diff = 0;
            // The subtraction is done in int, so even 32767 against -32768 gives 65535 without
            // overflow.
            for (std::size_t i = 0; i < n; ++i) diff += std::abs(a->second[i] - b->second[i]);
            EXPECT_GT(diff / n, 100) << a->first << " and " << b->first << " sound alike";
        }
}

TEST_F(AssetgenOutput, TwoRunsGiveIdenticalBytes) {
    // Same options but for the folder, so any difference comes from the program itself, such as an
    // unseeded random number or a time written into a file.
    const ProgramRun second = Assetgen("--out " + (s_base / "b").string());
    ASSERT_EQ(second.status, 0) << second.output;
    std::size_t compared = 0;
    // Walks whatever run a wrote, decorations and interface pictures included, not just the
    // expected list. A file that b lacks reads as no bytes and so differs from any file with
    // content.
    for (const auto& entry : fs::recursive_directory_iterator(s_base / "a")) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), s_base / "a");
        EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(s_base / "b" / relative)) << relative;
        ++compared;
    }
    // Guards against a walk that met few files or none. It is a lower bound because the run also
    // writes pictures that ExpectedFiles leaves out.
    EXPECT_GE(compared, ExpectedFiles().size());
}

TEST_F(AssetgenOutput, ContactSheetShowsThePictures) {
    // The option is given alone, without --out, which is what the check for an absent tree below
    // relies on.
    const ProgramRun run = Assetgen("--contact-sheet " + (s_base / "sheet.png").string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(fs::exists(s_base / "Resources")) << "a sheet alone writes no asset tree";
    const Png sheet = ReadPng(s_base / "sheet.png");
    ASSERT_GT(sheet.width, 0);
    EXPECT_GE(sheet.width, 1000);
    EXPECT_GE(sheet.height, 1000);
}

// Unlike the suite above, each test here gets an empty folder and starts the program itself with
// its own arguments. The folder's name holds only the process id, so the tests share it in turn
// and SetUp clears it before use.
class AssetgenCommandLine : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("assetgen_cli_" + std::to_string(getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    // The temporary stream is closed at the end of its statement, so the program finds the whole
    // text. Cases that use the same name replace the file.
    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / name) << text;
        return m_dir / name;
    }
    fs::path m_dir;
};

TEST_F(AssetgenCommandLine, RefusesBadArgumentsAndCatalogues) {
    // Status 2 stands for a command line that cannot be used: no arguments, an option without its
    // value, or an unknown option. Files that are missing or wrong give status 1 below.
    EXPECT_EQ(Assetgen("").status, 2);
    EXPECT_EQ(Assetgen("--out").status, 2);
    EXPECT_EQ(Assetgen("--bogus x").status, 2);
    struct Case {
        const char* what;
        std::string catalogue;  // file text; empty: no file at all
        const char* message;
    };
    const Case cases[] = {
        {"missing file", "", "cannot open"},
        {"not JSON", "{ toolData", "not a catalogue"},
        {"no img", R"({"toolData": {"1": {"id": 1}}})", "row 1 has no img name"},
        {"img leaving the folder", R"({"toolData": {"1": {"img": "../escape"}}})", "unusable img name"},
    };
    for (const Case& c : cases) {
        // An empty text selects a path that was never written, so the first case tests an absent
        // file, not an empty one.
        const fs::path file = c.catalogue.empty() ? m_dir / "absent.json" : Write("cat.json", c.catalogue);
        const ProgramRun run = Assetgen("--out " + (m_dir / "out").string() + " --catalogue " + file.string());
        EXPECT_EQ(run.status, 1) << c.what;
        // The output must name the file as well as the reason, so that a user who passed several
        // paths can tell which was refused.
        EXPECT_NE(run.output.find(file.string()), std::string::npos) << c.what << ": " << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.what << ": " << run.output;
    }
    // No catalogue is passed, so the missing font is the one thing wrong with this call.
    const ProgramRun noFont =
        Assetgen("--out " + (m_dir / "out").string() + " --font " + (m_dir / "none.ttf").string());
    EXPECT_EQ(noFont.status, 1);
    EXPECT_NE(noFont.output.find("cannot open the font"), std::string::npos) << noFont.output;
}

TEST_F(AssetgenCommandLine, AnUnknownImgStillGetsATexture) {
    // The name is not one of the catalogue's usual imgs, and two rows share it, so the program has
    // to cope with both an unfamiliar name and a repeated one.
    const fs::path catalogue =
        Write("cat.json",
              R"({"toolData": {"1": {"img": "tool_kettle"}, "2": {"img": "tool_kettle"}}, "toolDataKeyList": [2, 1]})");
    const ProgramRun run = Assetgen("--out " + (m_dir / "out").string() + " --catalogue " + catalogue.string());
    ASSERT_EQ(run.status, 0) << run.output;
    const Png png = ReadPng(m_dir / "out/Resources" / kTexture / "tool_kettle.png");
    // Stricter than the test of the usual textures, which accepts any power of two from 128 up.
    EXPECT_EQ(png.width, 256);
    EXPECT_EQ(png.height, 256);
    EXPECT_FALSE(fs::exists(m_dir / "out/Resources" / kTexture / "tool_crate.png"))
        << "only the catalogue's imgs are drawn";
}

}  // namespace
