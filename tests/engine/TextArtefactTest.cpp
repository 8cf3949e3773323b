// The consent line in all sixteen languages, laid out by the text graphic and drawn on the
// CPU from its glyph quads and the font atlas into a PNG kept with the build
// (tests/artefacts/consent-lines.png) for a person to look at.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "engine/RichText.h"
#include "engine/Texture.h"
#include "support/TextPicture.h"
#include "text/Utf8.h"

namespace {

using namespace enginetest;

// One row of the table below. The text member carries the full markup, while privacy and terms are
// compared as they stand with the text of the first and second link, so they must be spelled
// exactly as inside LINK, without any tag.
struct ConsentLine {
    const char* language;
    bool normalFont;  // the languages that take "Font/Normal"; the rest "Font/Arial Black"
    const char* text;
    const char* privacy;
    const char* terms;
};

// Works by joining adjacent string literals, so x has to be a literal and not a variable.
// LINK("Terms of Use") gives "<color=#ffffff>#u#hTerms of Use#h#u </color>"; the space before the
// closing tag stands outside the #h pair, and the expected link texts do not have it.
#define LINK(x) "<color=#ffffff>#u#h" x "#h#u </color>"

// The row index is also the place in the picture, and the image height follows from the number of
// rows, so a new language needs nothing but a new entry here.
const ConsentLine kLines[] = {
    {"English", false, "Agree the  " LINK("Privacy Policy") " & " LINK("Terms of Use"), "Privacy Policy",
     "Terms of Use"},
    {"Portuguese", false, "Concordo com a  " LINK("Política de Privacidade") " e os " LINK("Termos de Uso"),
     "Política de Privacidade", "Termos de Uso"},
    {"Malay", false, "Bersetuju dengan  " LINK("Dasar Privasi") " & " LINK("Syarat Penggunaan"), "Dasar Privasi",
     "Syarat Penggunaan"},
    {"Indonesian", false, "Menyetujui  " LINK("Kebijakan Privasi") " & " LINK("Ketentuan Penggunaan"),
     "Kebijakan Privasi", "Ketentuan Penggunaan"},
    {"Thai", true, "ยอมรับ  " LINK("นโยบายความเป็นส่วนตัว") " และ " LINK("ข้อตกลงผู้ใช้"), "นโยบายความเป็นส่วนตัว", "ข้อตกลงผู้ใช้"},
    {"Vietnamese", true, "Đồng ý với  " LINK("chính sách bảo mật") " & " LINK("Điều khoản Sử dụng"),
     "chính sách bảo mật", "Điều khoản Sử dụng"},
    {"Spanish", false, "Acepto la  " LINK("Política de Privacidad") " y los " LINK("Términos de Uso"),
     "Política de Privacidad", "Términos de Uso"},
    {"Russian", true, "Принимаю:  " LINK("политика конфиденциальности") " и " LINK("Условия использования"),
     "политика конфиденциальности", "Условия использования"},
    {"French", false, "J'accepte la  " LINK("Politique de confidentialité") " et les " LINK("Conditions d'utilisation"),
     "Politique de confidentialité", "Conditions d'utilisation"},
    {"German", false, "Ich akzeptiere die  " LINK("Datenschutzbestimmungen") " & " LINK("Nutzungsbedingungen"),
     "Datenschutzbestimmungen", "Nutzungsbedingungen"},
    {"Hindi", false, "मैं  " LINK("गोपनीयता नीति") " और " LINK("उपयोग की शर्तें") " से सहमत हूँ", "गोपनीयता नीति",
     "उपयोग की शर्तें"},
    {"Japanese", true, LINK("秘密規約") "と" LINK("使用条件") "に同意します", "秘密規約", "使用条件"},
    {"Korean", true, LINK("Privacy Policy") " 및 " LINK("Terms of Use") "에 동의합니다", "Privacy Policy",
     "Terms of Use"},
    {"Turkish", false, LINK("Privacy Policy") " ve " LINK("Terms of Use") " metinlerini kabul ediyorum",
     "Privacy Policy", "Terms of Use"},
    {"Arabic", true, "أوافق على  " LINK("Privacy Policy") " و " LINK("Terms of Use"), "Privacy Policy", "Terms of Use"},
    {"Filipino", false, "Sumasang-ayon sa  " LINK("Privacy Policy") " at " LINK("Terms of Use"), "Privacy Policy",
     "Terms of Use"},
};

#undef LINK

class TextArtefactTest : public TextTest {};

TEST_F(TextArtefactTest, ConsentLinesOfAllLanguagesRenderWithTheirLinks) {
    constexpr int kWidth = 900;
    constexpr int kRowHeight = 44;
    constexpr int kCount = static_cast<int>(std::size(kLines));
    // Sixteen rows of 44 pixels and 8 more make 712: a margin of 4 above the first row and 4 below
    // the last.
    engine::Texture image(kWidth, kRowHeight * kCount + 8);
    {
        // Fills the background with one opaque colour, four bytes a pixel. The braces end the
        // reference to the pixels before the labels are drawn into the same image.
        std::vector<std::uint8_t>& pixels = image.EditPixels();
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = 28;
            pixels[i + 1] = 36;
            pixels[i + 2] = 64;
            pixels[i + 3] = 255;
        }
    }

    for (int row = 0; row < kCount; ++row) {
        const ConsentLine& line = kLines[row];
        SCOPED_TRACE(line.language);
        auto font = line.normalFont ? normal : black;
        // The box is 880 wide, which with the drawing offset of 10 leaves the same margin on both
        // sides of the 900-pixel picture.
        auto* label = MakeText<engine::RichText>(line.text, {kWidth - 20.0f, kRowHeight}, font, 24);
        label->color = engine::Color(0.72f, 0.75f, 0.82f, 1.0f);
        label->SetAlignment(engine::TextAnchor::MiddleCenter);
        // The colour was written straight to a field, which tells the label nothing, so the mesh
        // is marked for rebuilding by hand.
        label->SetVerticesDirty();

        // Both links, with the texts the screen looks up, on one line.
        const std::vector<engine::RichTextLink> links = label->Links();
        // An assertion and not an expectation, because the next lines index both links. A wrong
        // count ends the test before the picture is written, whereas a failed expectation lets the
        // remaining languages be drawn.
        ASSERT_EQ(links.size(), 2u);
        EXPECT_EQ(links[0].text, line.privacy);
        EXPECT_EQ(links[1].text, line.terms);
        EXPECT_EQ(label->Lines().size(), 1u);
        // Every shown character has a face: nothing falls back to the missing-glyph box.
        for (char32_t c : engine::text::DecodeUtf8(label->DisplayText()))
            EXPECT_GE(font->FaceFor(c), 0) << "U+" << std::hex << static_cast<unsigned>(c);
        // Glyph quads plus one underline per link.
        EXPECT_GE(label->Mesh().size(), 6u * 2u);
        // Row 0 starts at y = 4 and row 15 at 4 + 15 * 44 = 664, so the last row ends at 708 of
        // 712.
        testsupport::DrawText(*label, image, {10, 4 + row * kRowHeight});
    }

    // On Linux this link leads to the running test binary, so the folder lands beside it whatever
    // the working directory is.
    const std::filesystem::path dir = std::filesystem::canonical("/proc/self/exe").parent_path() / "artefacts";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "consent-lines.png";
    ASSERT_TRUE(image.SavePng(file.string()));
    // A rough check that something was drawn: a picture of one flat colour normally compresses far
    // below this size.
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
}

}  // namespace
