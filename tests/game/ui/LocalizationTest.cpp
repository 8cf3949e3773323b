// Localization: the column each language code reads, the fall-back to the key, the font per
// code, and the labels that re-text themselves on a language change.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "economy/MyUIJson.h"
#include "engine/Font.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "game/sdk/SdkTestSupport.h"
#include "sdk/DefaultProxy.h"
#include "sdk/Sdk.h"
#include "ui/Localization.h"
#include "ui/LocalizationEvent.h"
#include "ui/LocalizationText.h"

namespace {

// "Hello" has a distinct text in every column; "Tips" has an empty Japanese cell.
const char* const kTable = R"({"language": {
  "Hello": {"English": "Hello", "Portuguese": "Olá", "Malaysian": "Helo", "Indonesia": "Halo",
            "Thailand": "สวัสดี", "Vietnam": "Xin chào", "Spanish": "Hola", "Russian": "Привет",
            "French": "Bonjour", "German": "Hallo", "Hindi": "नमस्ते", "Japanese": "こんにちは",
            "Korean": "안녕하세요", "Turkish": "Merhaba", "Arabic": "مرحبا", "Filipino": "Kumusta"},
  "Tips": {"English": "Tips!", "Japanese": "", "German": "Tipps"}
}})";

// The localization state lives in statics that outlast a test, so the fixture sets them for each
// test and its destructor, which runs before the base's, drops the font and the table again.
class LocalizationTest : public sdktest::SdkTest {
protected:
    LocalizationTest() { Fresh(); }
    // The labels remove their listeners when the runtime tears the world down.
    ~LocalizationTest() override {
        Localization::curFont = nullptr;
        Localization::curLanguage = "en";
        MyUIJson::config = nullptr;
    }
    // The state of a new start: statics as before Init, the table loaded.
    void Fresh() {
        // Clear the listeners only while no label is alive: a label cut off here would miss later
        // changes, and removing a listener when the event has no entry raises an error.
        LocalizationEvent::dicEvents.clear();
        Localization::curLanguage = "en";
        Localization::curFont = nullptr;
        Localization::isOpen = true;
        // The small table above replaces any loaded one, so the expected texts depend on kTable
        // alone.
        MyUIJson::config = MyUIJson::Parse(kTable);
    }
    // The key is written straight to the field, which does not change the shown text, so
    // OnLocalize is called by hand. SetKey does both in one step.
    static LocalizationText* Label(const std::string& key) {
        auto* label = engine::GameObject::Create("label " + key, nullptr, true)->AddComponent<LocalizationText>();
        label->key = key;
        label->OnLocalize();
        return label;
    }
    static std::size_t Listeners() {
        // Looked up with find, since operator[] would add an empty entry and spoil the checks that
        // the event has none.
        auto it = LocalizationEvent::dicEvents.find(LocalizationEventType::ChangeLanguage);
        return it == LocalizationEvent::dicEvents.end() ? 0 : it->second.Count();
    }
    // The tests compare fonts as shared pointers, so an equal result means the very same loaded
    // font, not merely one from the same path.
    static std::shared_ptr<engine::Font> FontAt(const char* path) {
        return engine::Resources::Load<engine::Font>(path);
    }
};

TEST_F(LocalizationTest, EachCodeReadsItsColumnAndUnknownCodesReadEnglish) {
    const std::pair<const char*, const char*> cases[] = {
        {"en", "Hello"},    {"pt", "Olá"},        {"ms", "Helo"},       {"in", "Halo"},     {"th", "สวัสดี"},
        {"vi", "Xin chào"}, {"es", "Hola"},       {"ru", "Привет"},     {"fr", "Bonjour"},  {"de", "Hallo"},
        {"hi", "नमस्ते"},     {"ja", "こんにちは"}, {"ko", "안녕하세요"}, {"tr", "Merhaba"},  {"ar", "مرحبا"},
        {"fil", "Kumusta"}, {"id", "Hello"},      {"EN", "Hello"},      {"pt-BR", "Hello"}, {"", "Hello"},
    };
    for (const auto& [code, text] : cases) {
        SCOPED_TRACE(code);
        // Assigned directly, not through SetLanguage, so nothing is stored and no listener runs;
        // only the lookup is tested. It matches the whole code and its case: "EN", "pt-BR" and
        // "id" all read English.
        Localization::curLanguage = code;
        EXPECT_EQ(Localization::GetValue("Hello"), text);
    }
}

// The lookup itself stays exact (above); a standard tag or locale name is first turned into
// the code of the column that serves it.
TEST_F(LocalizationTest, StandardTagsFindTheCodeOfTheColumnThatServesThem) {
    // Case, region and the choice of "-" or "_" do not matter, but the language part must match as
    // a whole: "ind" is not "in", "fi" is not "fil" and "english" is not "en". "id" and "tl" are
    // aliases, giving "in" and "fil".
    const std::pair<const char*, const char*> cases[] = {
        {"id", "in"},       {"id-ID", "in"}, {"in", "in"},    {"pt-BR", "pt"},  {"pt_PT", "pt"},
        {"PT-br", "pt"},    {"EN", "en"},    {"en_US", "en"}, {"es-419", "es"}, {"tl", "fil"},
        {"fil-PH", "fil"},  {"ms-MY", "ms"}, {"hi-IN", "hi"}, {"ar-EG", "ar"},  {"ja", "ja"},
        {"zh-Hant-TW", ""}, {"zh", ""},      {"zh-CN", ""},   {"zh_TW", ""},    {"xx", ""},
        {"", ""},           {"-pt", ""},     {"english", ""}, {"ind", ""},      {"fi", ""},
    };
    for (const auto& [tag, code] : cases) {
        SCOPED_TRACE(tag);
        const std::optional<std::string> found = Localization::CodeForTag(tag);
        // A tag without a column gives no value, which value_or turns into the empty string used
        // in the cases.
        EXPECT_EQ(found.value_or(""), code);
        // Every code found reads its own column, not the English fall-back.
        if (found && *found != "en") {
            Localization::curLanguage = *found;
            // "Hello" is both the key and the English cell, so this one comparison rules out both
            // fall-backs; English itself has to be skipped above for the same reason.
            EXPECT_NE(Localization::GetValue("Hello"), "Hello");
        }
    }
}

// The key "Tips" and its English cell "Tips!" differ on purpose, so the result shows which of them
// was used. A known language with no text gives the key, while an unknown code reads the English
// column.
TEST_F(LocalizationTest, AMissingRowAnEmptyKeyOrAnEmptyCellShowsTheKey) {
    Localization::curLanguage = "ja";
    EXPECT_EQ(Localization::GetValue("Tips"), "Tips");  // the key, not the English cell
    EXPECT_EQ(Localization::GetValue("LEVEL 12"), "LEVEL 12");
    EXPECT_EQ(Localization::GetValue(""), "");
    Localization::curLanguage = "ko";  // a cell the row does not carry
    EXPECT_EQ(Localization::GetValue("Tips"), "Tips");
    Localization::curLanguage = "de";
    EXPECT_EQ(Localization::GetValue("Tips"), "Tipps");
    MyUIJson::config = nullptr;  // no tables at all
    EXPECT_EQ(Localization::GetValue("Tips"), "Tips");
}

TEST_F(LocalizationTest, FontsFollowTheCode) {
    // These codes take the other font; every code not listed here, unknown or in the wrong case
    // such as "AR", gets the display font.
    for (const char* code : {"th", "ru", "vi", "ja", "ko", "ar"})
        EXPECT_STREQ(Localization::FontPathFor(code), "Font/Normal") << code;
    for (const char* code : {"en", "pt", "ms", "in", "id", "es", "fr", "de", "hi", "tr", "fil", "", "AR"})
        EXPECT_STREQ(Localization::FontPathFor(code), "Font/Arial Black") << code;
}

TEST_F(LocalizationTest, InitTakesTheStoredLanguageOrElseTheDeviceLanguage) {
    sdk::DefaultProxy::SetSystemLanguage("hi");
    // The device language has to be set and the bridge started before Init, which asks for it when
    // no language is stored.
    sdk::Sdk::OnGameInit();  // the desktop bridge answers the device language
    Localization::Init();
    EXPECT_EQ(Localization::curLanguage, "hi");
    EXPECT_EQ(sdktest::CountLog("curLanguage: hi"), 1);
    ASSERT_TRUE(Localization::curFont);
    EXPECT_EQ(Localization::curFont, FontAt("Font/Arial Black"));
    EXPECT_EQ(Localization::GetValue("Hello"), "नमस्ते");
    EXPECT_FALSE(engine::Prefs::HasKey("Language"));  // the device language is not stored

    // The device still answers "hi" here, so reading "ar" proves that the stored choice wins.
    engine::Prefs::SetString("Language", "ar");
    Localization::Init();
    EXPECT_EQ(Localization::curLanguage, "ar");
    EXPECT_EQ(Localization::curFont, FontAt("Font/Normal"));
    EXPECT_EQ(Localization::GetValue("Hello"), "مرحبا");
    // The device language is a static setting as well, so it is emptied for the tests that follow.
    sdk::DefaultProxy::SetSystemLanguage("");
}

TEST_F(LocalizationTest, ABrokenFontDescriptionFallsBackToTheSystemListWithOneError) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("boxpaint-l10n-font-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Resources" / "Font");
    // This is valid JSON, but "faces" is a number, so the file parses and still fails as a font
    // description. The temporary stream closes at the end of the statement, so the text is on disk
    // before any font is loaded.
    std::ofstream(root / "Resources" / "Font" / "Normal.json") << R"({"faces": 3})";
    // Placed first, this root hides the packaged Font/Normal, the font that "ja" asks for.
    engine::Resources::Current().AddRootFirst(root);
    engine::Prefs::SetString("Language", "ja");

    // Every start, and the display font whose list goes on with the broken one, stay silent
    // after the first error; Japanese is drawn from the system's list all the same.
    for (int start = 0; start < 3; ++start) {
        Localization::Init();
        ASSERT_TRUE(Localization::curFont);
        EXPECT_EQ(Localization::curFont, engine::Font::SystemDefault());
        // FaceFor gives a negative number when no face has the character, so 0 is already a valid
        // face.
        EXPECT_GE(Localization::curFont->FaceFor(U'秘'), 0);
        const auto black = FontAt("Font/Arial Black");
        ASSERT_TRUE(black);
        EXPECT_GE(black->FaceFor(U'あ'), 0);
    }
    EXPECT_EQ(sdktest::CountLog("is not a font description"), 1);
    std::filesystem::remove_all(root);
}

TEST_F(LocalizationTest, SetLanguageReTextsLiveLabelsKeepsFontsAndIsStoredForTheNextStart) {
    engine::Prefs::SetString("Language", "ja");
    Localization::Init();
    const auto normal = FontAt("Font/Normal");
    ASSERT_EQ(Localization::curFont, normal);
    LocalizationText* hello = Label("Hello");
    LocalizationText* tips = Label("Tips");
    EXPECT_EQ(hello->GetText(), "こんにちは");
    EXPECT_EQ(tips->GetText(), "Tips");
    EXPECT_EQ(hello->GetFont(), normal);

    // One call stores the code and re-texts both live labels. "Tips" goes from its key, shown
    // because the Japanese cell is empty, to the German cell.
    Localization::SetLanguage("de");
    EXPECT_EQ(Localization::curLanguage, "de");
    EXPECT_EQ(engine::Prefs::GetString("Language"), "de");
    EXPECT_EQ(hello->GetText(), "Hallo");
    EXPECT_EQ(tips->GetText(), "Tipps");
    EXPECT_EQ(Localization::curFont, normal);  // the font follows only at the next start
    EXPECT_EQ(hello->GetFont(), normal);
    EXPECT_EQ(tips->GetFont(), normal);

    Restart();
    // Fresh puts curLanguage back to "en", so the "de" found after Init can only come from the
    // stored preference.
    Fresh();
    Localization::Init();
    EXPECT_EQ(Localization::curLanguage, "de");
    EXPECT_EQ(Localization::curFont, FontAt("Font/Arial Black"));
    EXPECT_EQ(Label("Hello")->GetFont(), FontAt("Font/Arial Black"));
}

TEST_F(LocalizationTest, SettingKeyReTextsAtOnceAndComposedKeysShowUnchanged) {
    Localization::curLanguage = "fr";
    LocalizationText* label = Label("");
    label->SetKey("Hello");
    EXPECT_EQ(label->Key(), "Hello");
    EXPECT_EQ(label->GetText(), "Bonjour");
    label->SetKey("Hello 7");
    EXPECT_EQ(label->GetText(), "Hello 7");
    // The change re-texts this label too, but "Hello 7" has no row, so the lookup returns the key
    // again.
    Localization::SetLanguage("pt");
    EXPECT_EQ(label->GetText(), "Hello 7");
}

TEST_F(LocalizationTest, ALabelDestroyedBeforeAChangeIsNotCalled) {
    LocalizationText* kept = Label("Hello");
    LocalizationText* gone = Label("Tips");
    ASSERT_EQ(Listeners(), 2u);
    // Destroy only marks the object; the label and its listener are gone once FlushDestroyed has
    // run.
    engine::World::Current().Destroy(&gone->GetGameObject());
    engine::World::Current().FlushDestroyed();
    EXPECT_EQ(Listeners(), 1u);

    Localization::SetLanguage("es");  // would touch freed memory if the listener stayed
    EXPECT_EQ(kept->GetText(), "Hola");

    engine::World::Current().Destroy(&kept->GetGameObject());
    engine::World::Current().FlushDestroyed();
    // Removing the last listener must erase the event's entry too. Listeners() returns 0 for an
    // empty entry as well, so the map is asked directly.
    EXPECT_EQ(LocalizationEvent::dicEvents.count(LocalizationEventType::ChangeLanguage), 0u);
    EXPECT_NO_THROW(Localization::SetLanguage("en"));
}

TEST_F(LocalizationTest, TheEventReportsMisuseAndIsSilentWhileClosed) {
    const GF::CallBack<> listener([] {});
    // Caught by hand to compare the message as well as the type. ADD_FAILURE does not throw, so it
    // cannot end up in the catch below.
    try {
        LocalizationEvent::RemoveListener(LocalizationEventType::ChangeLanguage, listener);
        ADD_FAILURE() << "removing from an empty table did not raise";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "移除失败，事件码为空");
    }
    EXPECT_NO_THROW(LocalizationEvent::BroadCast(LocalizationEventType::ChangeLanguage));

    int calls = 0;
    const GF::CallBack<> counting([&calls] { ++calls; });
    // While isOpen is false, adding, broadcasting and removing all do nothing. The first add
    // leaves the table empty, and only the one made after reopening counts.
    Localization::isOpen = false;
    LocalizationEvent::AddListener(LocalizationEventType::ChangeLanguage, counting);
    EXPECT_TRUE(LocalizationEvent::dicEvents.empty());
    Localization::isOpen = true;
    LocalizationEvent::AddListener(LocalizationEventType::ChangeLanguage, counting);
    Localization::isOpen = false;
    LocalizationEvent::BroadCast(LocalizationEventType::ChangeLanguage);
    LocalizationEvent::RemoveListener(LocalizationEventType::ChangeLanguage, counting);
    EXPECT_EQ(calls, 0);
    Localization::isOpen = true;
    // The count going from 0 to 1 shows two things: the broadcast made while closed was dropped,
    // not kept for later, and the removal made while closed left the listener in place.
    LocalizationEvent::BroadCast(LocalizationEventType::ChangeLanguage);
    EXPECT_EQ(calls, 1);
}

}  // namespace
