// Font resources: the fallback lists of the game's two fonts, the face chosen per character,
// and what happens with families or files that are missing.

#include <unistd.h>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TextTestSupport.h"

namespace {

using namespace enginetest;

// Adds nothing to the base fixture, which supplies `normal` and `black`; it only gives these tests
// a suite name of their own.
class FontTest : public TextTest {};

// Keeps the face order, so comparing the result with a list checks the fallback order as well as
// the names.
std::vector<std::string> Families(const engine::Font& font) {
    std::vector<std::string> out;
    for (const auto& face : font.Faces()) out.push_back(face.family);
    return out;
}

TEST_F(FontTest, ResourcesListTheirFacesInFallbackOrder) {
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(black, nullptr);
    const std::vector<std::string> normalFamilies{"Noto Sans",        "Noto Sans Thai",   "Noto Sans Devanagari",
                                                  "Noto Sans Arabic", "Noto Sans CJK JP", "Noto Sans CJK KR"};
    EXPECT_EQ(Families(*normal), normalFamilies);
    // Lato Black goes in front of the whole Normal list, giving seven entries. Every shared face
    // therefore sits one place later here: Thai is 1 in Normal and 2 in this list.
    std::vector<std::string> blackFamilies{"Lato Black"};
    blackFamilies.insert(blackFamilies.end(), normalFamilies.begin(), normalFamilies.end());
    EXPECT_EQ(Families(*black), blackFamilies);

    // Both CJK faces come from one collection, Japanese first, Korean second.
    const auto faces = normal->Faces();
    // Places 4 and 5 are the JP and KR entries of the list above. They name the same file, and
    // `index` tells the two faces inside it apart.
    EXPECT_EQ(faces[4].file, faces[5].file);
    EXPECT_EQ(faces[4].index, 0);
    EXPECT_EQ(faces[5].index, 1);
    EXPECT_NE(black->Faces()[0].file.find("Lato-Black"), std::string::npos);
    // A family that cannot be found is skipped with a warning, so a count of zero shows that
    // nothing was dropped while loading.
    EXPECT_EQ(engine::Log::WarningCount(), 0);
}

// One character with the place of the face expected to serve it in each font; -1 means that no
// face in the list has the glyph.
struct CoverageCase {
    // Becomes the suffix of the test's name, so it must be unique in the list and use only
    // characters gtest accepts there.
    const char* name;
    char32_t codepoint;
    int normalFace;  // index into the Normal list
    int blackFace;   // index into the Arial Black list
};

class FontCoverageTest : public TextTest, public ::testing::WithParamInterface<CoverageCase> {};

TEST_P(FontCoverageTest, TheFirstFaceWithTheGlyphServesIt) {
    const CoverageCase& c = GetParam();
    EXPECT_EQ(normal->FaceFor(c.codepoint), c.normalFace);
    EXPECT_EQ(black->FaceFor(c.codepoint), c.blackFace);
}

// Latin, Vietnamese and Cyrillic give 0 in both fonts because Lato Black has those glyphs itself.
// The other scripts pass over it and land one place later than in Normal, such as Kana at 4 and 5.
// The unassigned code point stays -1 in both.
INSTANTIATE_TEST_SUITE_P(Scripts, FontCoverageTest,
                         ::testing::Values(CoverageCase{"Latin", U'A', 0, 0}, CoverageCase{"Vietnamese", U'ệ', 0, 0},
                                           CoverageCase{"Cyrillic", U'Ж', 0, 0}, CoverageCase{"Thai", U'ก', 1, 2},
                                           CoverageCase{"Devanagari", U'ह', 2, 3}, CoverageCase{"Arabic", U'ع', 3, 4},
                                           CoverageCase{"Kana", U'あ', 4, 5}, CoverageCase{"Han", U'規', 4, 5},
                                           CoverageCase{"Unassigned", char32_t{0x10FFFD}, -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Puts a temporary resource root ahead of the existing ones, so descriptions written by a test can
// be loaded by path while `Font/Normal` still resolves.
class FontFileTest : public TextTest {
protected:
    FontFileTest() {
        // The process id keeps test processes that run side by side out of each other's folder.
        root = std::filesystem::temp_directory_path() / ("boxpaint-font-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Resources" / "Font");
        runtime.GetResources().AddRootFirst(root);
    }
    ~FontFileTest() override { std::filesystem::remove_all(root); }
    // Takes the bare name: "Partial" becomes Resources/Font/Partial.json and is loaded as
    // "Font/Partial". The temporary stream closes at the end of the statement, so the file is
    // complete before a load follows.
    void Write(const std::string& name, const std::string& json) {
        std::ofstream(root / "Resources" / "Font" / (name + ".json")) << json;
    }
    std::filesystem::path root;
};

TEST_F(FontFileTest, MissingFamiliesAreSkippedWithAWarning) {
    Write("Partial", R"({"faces": ["No Such Family Anywhere", "Noto Sans Thai"]})");
    auto font = engine::Resources::Load<engine::Font>("Font/Partial");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(Families(*font), std::vector<std::string>{"Noto Sans Thai"});
    EXPECT_EQ(engine::Log::WarningCount(), 1);
}

TEST_F(FontFileTest, AFaceMayBeAFileBesideTheDescription) {
    // The path reported by the loaded font supplies a real font file to copy.
    const std::string lato = black->Faces()[0].file;
    std::filesystem::copy_file(lato, root / "Resources" / "Font" / "Local.ttf");
    Write("ByFile", R"({"faces": [{"file": "Local.ttf"}], "then": "Font/Normal"})");
    auto font = engine::Resources::Load<engine::Font>("Font/ByFile");
    ASSERT_NE(font, nullptr);
    // One local face plus the six of `Font/Normal` that "then" appends.
    ASSERT_EQ(font->Faces().size(), 7u);
    EXPECT_EQ(font->Faces()[0].file, (root / "Resources" / "Font" / "Local.ttf").string());
    EXPECT_EQ(font->FaceFor(U'A'), 0);
    // Thai is face 1 in Normal and moves to 2 behind the local file.
    EXPECT_EQ(font->FaceFor(U'ก'), 2);
}

TEST_F(FontFileTest, UnusableDescriptionsFallBackToTheSystemListWithOneErrorEach) {
    Write("NotJson", "this is not a font");
    Write("NoFaces", R"({"faces": ["No Such Family Anywhere"]})");
    Write("BrokenLink", R"({"faces": ["Lato Black"], "then": "Font/NotJson"})");
    Write("MissingLink", R"({"faces": ["Lato Black"], "then": "Font/Absent"})");
    const auto system = engine::Font::SystemDefault();
    ASSERT_NE(system, nullptr);
    // Only the presence of a face is checked, as the order of the system list is not fixed here.
    for (char32_t c : {U'A', U'あ', U'規', U'ก', U'ह', U'ع', U'Ж'}) EXPECT_GE(system->FaceFor(c), 0) << int(c);

    // These compare pointers: the load must return the shared system font itself, not a font with
    // equal faces.
    EXPECT_EQ(engine::Resources::Load<engine::Font>("Font/NotJson"), system);
    EXPECT_EQ(engine::Resources::Load<engine::Font>("Font/NoFaces"), system);
    // A broken or missing link keeps the faces read before it, the system's list after them.
    for (const char* path : {"Font/BrokenLink", "Font/MissingLink"}) {
        const auto font = engine::Resources::Load<engine::Font>(path);
        ASSERT_NE(font, nullptr) << path;
        EXPECT_EQ(font->Faces()[0].family, "Lato Black") << path;
        EXPECT_EQ(font->FaceFor(U'A'), 0) << path;
        // An index above 0 means that a face after Lato Black serves the kana, so the system list
        // was appended.
        EXPECT_GT(font->FaceFor(U'あ'), 0) << path;
    }
    // A description that is not there at all is the caller's to replace.
    EXPECT_EQ(engine::Resources::Load<engine::Font>("Font/Absent"), nullptr);
    EXPECT_EQ(engine::Font::Fallback("Font/Absent", "is missing"), system);

    // NotJson (reached twice), NoFaces, Absent (a link and a caller): one error each, and
    // loading them again says nothing more.
    EXPECT_EQ(engine::Log::ErrorCount(), 3);
    // Emptying the cache makes the loads below read the descriptions again. The error count still
    // stays at 3, so the record of what was already reported must outlive the cache.
    engine::Resources::Current().ClearCache();
    for (const char* path : {"Font/NotJson", "Font/NoFaces", "Font/BrokenLink", "Font/MissingLink"})
        EXPECT_NE(engine::Resources::Load<engine::Font>(path), nullptr) << path;
    EXPECT_EQ(engine::Font::Fallback("Font/Absent", "is missing"), system);
    EXPECT_EQ(engine::Log::ErrorCount(), 3);
}

}  // namespace
