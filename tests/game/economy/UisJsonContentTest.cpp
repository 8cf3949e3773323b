// Checks the economy configuration document shipped in assets/StreamingAssets: the shape of its
// six tables, the consistency of the skin, weight, production and queue tables, and that every
// translation row is complete and keeps the markup, line feeds and numbers of its key.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;  // keeps document order, which skin positions depend on

// Parses the shipped JSON document once for the suite and lets the tests examine it directly,
// without going through the game's loader. The tables refer to one another: a skin row names its
// game by number and its production row by grade, its position among that game's skins selects an
// entry in the weight lists, and displayed texts are keys of the language table. The tests follow
// these links with small helpers that split lists, collect markup and list a game's skins. They
// share the static document and only read it, so their order does not matter.
const char* const kDocumentPath = BOXPAINT_TEST_DATA "/../../assets/StreamingAssets/myUISJson.json";

// Spelled exactly as the members of a language row. Rows must have as many members as this list,
// so a new language has to be added here and in the document together.
const std::vector<std::string> kColumns = {"English", "Portuguese", "Malaysian", "Indonesia", "Thailand", "Vietnam",
                                           "Spanish", "Russian",    "French",    "German",    "Hindi",    "Japanese",
                                           "Korean",  "Turkish",    "Arabic",    "Filipino"};

// Each entry is a pair of bounds, and each band starts where the one before it ends, covering 0 to
// 1 without a gap. The entries are compared as text, so "0,0.60" would not match "0,0.6".
const std::vector<std::string> kBands = {"0,0.6", "0.6,0.7", "0.7,0.8", "0.8,0.9", "0.9,0.95", "0.95,0.999", "0.999,1"};

// Gives the value at which a grade's last production band must end, and doubles as the list of
// grades a skin may have.
const std::map<std::string, double> kGradeTotal = {{"S", 100.0}, {"A", 75.0}, {"B", 50.0}};

// Game titles are brand names and are shown untranslated in every language.
const std::set<std::string> kUntranslatedNames = {"Lantern Isles",  "Gearbound Arena", "Moss & Meteor",
                                                  "Puddle Pirates", "Astro Bakery",    "Frostvale Heroes"};

// This is a lookup key, compared character by character: the two blanks after "the" and the blank
// before each closing tag belong to it.
const std::string kConsentKey =
    "Agree the  <color=#ffffff>#u#hPrivacy Policy#h#u </color> & <color=#ffffff>#u#hTerms of Use#h#u </color>";

// An empty text gives no parts, and a trailing comma adds no empty part: "a,b," gives a and b. An
// empty part in the middle is kept, so "a,,b" gives three.
std::vector<std::string> SplitComma(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, ',')) parts.push_back(part);
    return parts;
}

// std::stod skips leading blanks, so "0, 25" gives 0 and 25, but it throws on an empty or
// non-numeric part. Such an entry in the document ends the test with an exception rather than
// being passed over.
std::vector<double> SplitNumbers(const std::string& text) {
    std::vector<double> numbers;
    for (const std::string& part : SplitComma(text)) numbers.push_back(std::stod(part));
    return numbers;
}

// The tokens a translation must carry over unchanged: colour tags, underline and link markers,
// line feeds and every digit (the code replaces numbers such as "300" or "9980" in the text).
std::multiset<std::string> MarkupTokens(const std::string& text) {
    // The result is a multiset because translation may move words around: counts matter, order
    // does not. A colour tag is matched whole, so digits inside it are not counted separately.
    // "<color=#00AB02>9980</color>" gives six tokens: the opening tag, 9, 9, 8, 0 and the closing
    // tag.
    static const std::regex token(R"(<color=[^>]*>|</color>|#u|#h|\n|[0-9])");
    std::multiset<std::string> tokens;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it)
        tokens.insert(it->str());
    return tokens;
}

// Texts between "#h" pairs, in order.
std::vector<std::string> LinkTexts(const std::string& text) {
    std::vector<std::string> links;
    std::size_t pos = 0;
    while (true) {
        const std::size_t open = text.find("#h", pos);
        if (open == std::string::npos) break;
        const std::size_t close = text.find("#h", open + 2);
        if (close == std::string::npos) {
            // A marker without a partner yields this placeholder, so the comparison with the
            // expected texts fails instead of the link silently disappearing.
            links.push_back("<unclosed>");
            break;
        }
        links.push_back(text.substr(open + 2, close - open - 2));
        // Moving past the closing marker keeps it from being taken as the next opening one: "#hA#h
        // or #hB#h" gives A and B, not " or ".
        pos = close + 2;
    }
    return links;
}

class UisJsonContentTest : public ::testing::Test {
protected:
    // Google Test runs this once before the first test of the suite. If the file cannot be opened,
    // the assertion leaves before parsing and s_doc stays null; malformed JSON makes parse throw.
    static void SetUpTestSuite() {
        std::ifstream in(kDocumentPath, std::ios::binary);
        ASSERT_TRUE(in) << "cannot open " << kDocumentPath;
        s_doc = Json::parse(in);
    }

    static const Json& Doc() { return s_doc; }

    // Skin titles of a game in document order (their positions for the weight lists).
    static std::vector<std::string> SkinsOfGame(int gameId) {
        std::vector<std::string> titles;
        for (const auto& [title, row] : s_doc.at("SkinExchangeChild").items())
            if (row.at("type").get<int>() == gameId) titles.push_back(title);
        return titles;
    }

    // Uses at() throughout, so an unknown title throws instead of adding an empty row, as
    // operator[] on a mutable document would.
    static std::string GradeOf(const std::string& title) {
        return s_doc.at("SkinExchangeChild").at(title).at("grade").get<std::string>();
    }

    static bool HasRow(const std::string& key) { return s_doc.at("language").contains(key); }

private:
    static inline Json s_doc;
};

TEST_F(UisJsonContentTest, SixTablesWithKeyListsMatchingTheirRows) {
    const std::vector<std::pair<std::string, std::string>> tables = {
        {"SkinExchange", "SkinExchangeKeyList"},
        {"SkinExchangeChild", "SkinExchangeChildKeyList"},
        {"SkinWeight", "SkinWeightKeyList"},
        {"SkinProductionWeight", "SkinProductionWeightKeyList"},
        {"queue", "queueKeyList"},
        {"language", "languageKeyList"}};
    for (const auto& [table, keyList] : tables) {
        SCOPED_TRACE(table);
        ASSERT_TRUE(Doc().contains(table) && Doc().at(table).is_object());
        ASSERT_TRUE(Doc().contains(keyList) && Doc().at(keyList).is_array());
        // The lists hold either texts or integers, whereas JSON member names are texts. Integers
        // are therefore written out, 1 becoming "1", before the two sides are compared.
        std::vector<std::string> listed;
        for (const Json& key : Doc().at(keyList))
            listed.push_back(key.is_string() ? key.get<std::string>() : std::to_string(key.get<int>()));
        std::vector<std::string> rows;
        for (const auto& [key, row] : Doc().at(table).items()) rows.push_back(key);
        // A set drops repeats, so a list 1, 1, 2 has size 3 against 2. Checking this apart from
        // the comparison below names the cause when a key is listed twice.
        EXPECT_EQ(listed.size(), std::set<std::string>(listed.begin(), listed.end()).size()) << "duplicate keys";
        // Both sides are sorted because this check is about which keys exist. The order of the
        // lists that need one is checked after the loop.
        std::sort(listed.begin(), listed.end());
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(listed, rows);
    }

    // The two lists the game reads keep the order the rules expect.
    EXPECT_EQ(Doc().at("SkinExchangeKeyList"), Json::parse("[1,2,3,4,5,6]"));
    EXPECT_EQ(Doc().at("SkinWeightKeyList").get<std::vector<std::string>>(), kBands);
    EXPECT_EQ(Doc().at("SkinProductionWeightKeyList").get<std::vector<std::string>>(),
              (std::vector<std::string>{"S", "A", "B"}));

    // A row's own key field equals its map key.
    for (const auto& [key, row] : Doc().at("SkinExchange").items())
        EXPECT_EQ(std::to_string(row.at("id").get<int>()), key);
    // Skins are found by map key but also carry their own title; the two must not drift apart when
    // a skin is renamed.
    for (const auto& [key, row] : Doc().at("SkinExchangeChild").items())
        EXPECT_EQ(row.at("title").get<std::string>(), key);
    for (const auto& [key, row] : Doc().at("SkinWeight").items()) EXPECT_EQ(row.at("rat").get<std::string>(), key);
    for (const auto& [key, row] : Doc().at("SkinProductionWeight").items())
        EXPECT_EQ(row.at("grade").get<std::string>(), key);
    for (const auto& [key, row] : Doc().at("queue").items()) EXPECT_EQ(std::to_string(row.at("day").get<int>()), key);
}

TEST_F(UisJsonContentTest, GamesHavePicturesPayoutsAndDistinctPriorities) {
    const std::vector<std::string> pictures = {"img",       "btnImgS",     "btnImgB",    "chooseGameImg",
                                               "moneyImgS", "moneyImgBig", "tiXianIcon", "tiXianIconB"};
    std::set<int> priorities;
    ASSERT_EQ(Doc().at("SkinExchange").size(), 6u);
    for (const auto& [key, game] : Doc().at("SkinExchange").items()) {
        SCOPED_TRACE(key);
        for (const std::string& field : pictures) EXPECT_FALSE(game.at(field).get<std::string>().empty()) << field;
        EXPECT_GT(game.at("duiRat").get<int>(), 0);
        // Equal priorities collapse into one set entry, so the size check after the loop fails as
        // soon as two games share one.
        priorities.insert(game.at("priority").get<int>());
        // A game name needs a language row even though its translations may repeat it unchanged.
        EXPECT_TRUE(HasRow(game.at("CNName").get<std::string>()));
    }
    // Equal priorities would make the automatic choice of games depend on sort stability.
    EXPECT_EQ(priorities.size(), 6u);
}

TEST_F(UisJsonContentTest, ThirtySkinsFivePerGameWithAllGrades) {
    const Json& skins = Doc().at("SkinExchangeChild");
    ASSERT_EQ(skins.size(), 30u);
    for (const auto& [title, skin] : skins.items()) {
        SCOPED_TRACE(title);
        EXPECT_EQ(kGradeTotal.count(skin.at("grade").get<std::string>()), 1u);
        // The skin stores its game as a number, while the SkinExchange table is keyed by text.
        EXPECT_TRUE(Doc().at("SkinExchange").contains(std::to_string(skin.at("type").get<int>())));
        EXPECT_FALSE(skin.at("img").get<std::string>().empty());
        EXPECT_FALSE(skin.at("piecesImg").get<std::string>().empty());
        EXPECT_TRUE(HasRow(title));
        const std::string content = skin.at("content").get<std::string>();
        // An empty description is allowed, but one that is filled in is itself a language key and
        // needs a row.
        EXPECT_TRUE(content.empty() || HasRow(content)) << content;
    }
    std::size_t described = 0;
    for (const auto& [title, skin] : skins.items()) described += skin.at("content").get<std::string>().empty() ? 0 : 1;
    EXPECT_GT(described, 0u);
    EXPECT_LT(described, 30u) << "both card layouts should be in use";

    for (int game = 1; game <= 6; ++game) {
        SCOPED_TRACE(game);
        const std::vector<std::string> titles = SkinsOfGame(game);
        EXPECT_EQ(titles.size(), 5u);
        std::set<std::string> grades;
        for (const std::string& title : titles) grades.insert(GradeOf(title));
        // Equality of the sets means each of the three grades occurs at least once among a game's
        // five skins and no other grade does. How the remaining two are spread is left to the
        // weight test below.
        EXPECT_EQ(grades, (std::set<std::string>{"S", "A", "B"}));
    }
}

// The weight lists belong to slots, not games, so each list is checked against the skins at the
// same positions of every game: a list of the wrong length, or a rare skin placed where another
// game has a common one, shows up here.
TEST_F(UisJsonContentTest, WeightListsCoverEverySkinAndFavourCommonGrades) {
    // A smaller number means a rarer grade. The numbers are used just for comparison; the distance
    // between them has no effect.
    const std::map<std::string, int> rarity = {{"S", 0}, {"A", 1}, {"B", 2}};
    for (const std::string& band : kBands) {
        for (const char* field : {"arr_int", "arr2_int", "arr3_int"}) {
            SCOPED_TRACE(band + " " + field);
            const std::vector<int> weights = Doc().at("SkinWeight").at(band).at(field).get<std::vector<int>>();
            EXPECT_TRUE(std::all_of(weights.begin(), weights.end(), [](int w) { return w >= 0; }));
            // With all weights zero a weighted draw would have nothing to choose from. Single
            // zeros are fine.
            EXPECT_TRUE(std::any_of(weights.begin(), weights.end(), [](int w) { return w > 0; }));
            for (int game = 1; game <= 6; ++game) {
                const std::vector<std::string> titles = SkinsOfGame(game);
                // This must stop the test, because the loops below index the weights by skin
                // position.
                ASSERT_EQ(weights.size(), titles.size()) << "game " << game;
                for (std::size_t i = 0; i < titles.size(); ++i)
                    for (std::size_t j = 0; j < titles.size(); ++j) {
                        // Compares each pair of different grades, and the weights must differ
                        // strictly. For grades S, A, A, B, B the list 1, 5, 8, 20, 30 passes,
                        // while 1, 5, 20, 20, 30 fails because an A weighs as much as a B. Skins
                        // of equal grade may have any weights relative to each other.
                        if (rarity.at(GradeOf(titles[i])) < rarity.at(GradeOf(titles[j]))) {
                            EXPECT_LT(weights[i], weights[j]) << titles[i] << " vs " << titles[j];
                        }
                    }
            }
        }
    }
}

TEST_F(UisJsonContentTest, ProductionBandsLetEverySkinComplete) {
    for (const auto& [grade, total] : kGradeTotal) {
        SCOPED_TRACE(grade);
        // Three members work together. arrRang lists the boundaries, arrProduce the possible
        // amounts, and arr_string one weight list per band with one weight per amount. Boundaries
        // "0,40,75" make two bands, 0 to 40 and 40 to 75, and so need two weight lists.
        const Json& row = Doc().at("SkinProductionWeight").at(grade);
        const std::vector<double> bounds = SplitNumbers(row.at("arrRang").get<std::string>());
        const std::vector<double> amounts = SplitNumbers(row.at("arrProduce").get<std::string>());
        const std::vector<std::string> bandWeights = row.at("arr_string").get<std::vector<std::string>>();

        // A band needs two boundaries, and bounds[1] is read further down.
        ASSERT_GE(bounds.size(), 2u);
        EXPECT_EQ(bounds.front(), 0.0);
        EXPECT_TRUE(std::is_sorted(bounds.begin(), bounds.end()));
        // is_sorted accepts equal neighbours, which would make a band of zero width; this check
        // rules them out.
        EXPECT_EQ(std::adjacent_find(bounds.begin(), bounds.end()), bounds.end()) << "repeated boundary";
        // A count at or above the last boundary falls back to band 0 and its large amounts;
        // ending at the grade total keeps every incomplete skin inside a closing band.
        EXPECT_EQ(bounds.back(), total);
        ASSERT_EQ(bandWeights.size(), bounds.size() - 1);
        EXPECT_TRUE(std::all_of(amounts.begin(), amounts.end(), [](double a) { return a > 0.0; }));

        for (const std::string& entry : bandWeights) {
            const std::vector<double> weights = SplitNumbers(entry);
            // Weights and amounts are paired by index below, so a length mismatch has to end the
            // test here.
            ASSERT_EQ(weights.size(), amounts.size()) << entry;
            EXPECT_TRUE(std::all_of(weights.begin(), weights.end(), [](double w) { return w >= 0.0; })) << entry;
            EXPECT_TRUE(std::any_of(weights.begin(), weights.end(), [](double w) { return w > 0.0; })) << entry;
        }

        // A drop that would reach the total yields nothing, so the closing band must be able to
        // yield an amount no larger than the 0.1 pieces that may stay missing.
        const std::vector<double> last = SplitNumbers(bandWeights.back());
        // An amount counts only if the closing band can draw it. With amounts 5 and 0.1, closing
        // weights 0 and 10 pass, while 10 and 0 fail. The 1e-9 absorbs rounding in the comparison
        // with 0.1.
        bool smallAmount = false;
        for (std::size_t i = 0; i < amounts.size(); ++i)
            smallAmount = smallAmount || (amounts[i] <= 0.1 + 1e-9 && last[i] > 0.0);
        EXPECT_TRUE(smallAmount);

        // The first band's average drop lets a skin fill its first band within a few dozen drops.
        const std::vector<double> first = SplitNumbers(bandWeights.front());
        // Computes the weighted mean drop of the first band. Amounts 10 and 5 with weights 1 and 3
        // give a sum of 4 and a weighted total of 25, a mean of 6.25; a first boundary of 50 then
        // takes 8 drops, which lies within the limits below.
        double sum = 0.0;
        double weighted = 0.0;
        for (std::size_t i = 0; i < amounts.size(); ++i) {
            sum += first[i];
            weighted += first[i] * amounts[i];
        }
        const double dropsForFirstBand = bounds[1] / (weighted / sum);
        // The lower limit keeps the first band from being over in one or two average drops; the
        // upper one keeps it from dragging on.
        EXPECT_GE(dropsForFirstBand, 3.0);
        EXPECT_LE(dropsForFirstBand, 36.0);
    }
}

TEST_F(UisJsonContentTest, QueueFallsOverThirtyDays) {
    const Json& queue = Doc().at("queue");
    ASSERT_EQ(queue.size(), 30u);
    std::vector<int> positions;
    // Days are fetched by key, not by document order. Finding 0 to 29 in a table of exactly 30
    // rows also shows that there is no other day.
    for (int day = 0; day < 30; ++day) {
        ASSERT_TRUE(queue.contains(std::to_string(day))) << day;
        positions.push_back(queue.at(std::to_string(day)).at("queue1").get<int>());
    }
    EXPECT_GE(positions.front(), 9000);
    EXPECT_LE(positions.front(), 11000);
    EXPECT_GE(positions.back(), 100);
    // The last position stays between 100 and 999, so the queue shortens a great deal but does not
    // reach zero within the table.
    EXPECT_LT(positions.back(), 1000);
    // Each day must be strictly lower than the day before; two equal days in a row already fail.
    for (std::size_t i = 1; i < positions.size(); ++i) EXPECT_LT(positions[i], positions[i - 1]) << "day " << i;
}

TEST_F(UisJsonContentTest, EveryLanguageRowHasSixteenFilledColumns) {
    for (const auto& [key, row] : Doc().at("language").items()) {
        SCOPED_TRACE(key);
        // With the size equal and each listed column found below, a row cannot hold an additional
        // or misspelled column.
        EXPECT_EQ(row.size(), kColumns.size());
        for (const std::string& column : kColumns) {
            // Asserted before the value is read, since at() and get() would otherwise throw and
            // hide which column is at fault.
            ASSERT_TRUE(row.contains(column) && row.at(column).is_string()) << column;
            EXPECT_FALSE(row.at(column).get<std::string>().empty()) << column;
        }
        // The key is itself the English text. Changing the English wording therefore means
        // renaming the row and its entry in languageKeyList too, as well as the text the game
        // looks up.
        EXPECT_EQ(row.at("English").get<std::string>(), key);
    }
}

TEST_F(UisJsonContentTest, TranslationsDifferFromEnglishAndKeepMarkup) {
    for (const auto& [key, row] : Doc().at("language").items()) {
        SCOPED_TRACE(key);
        // The tokens of the key serve as the reference for all columns, which works because the
        // key is the English text.
        const std::multiset<std::string> expected = MarkupTokens(key);
        for (const std::string& column : kColumns) {
            const std::string text = row.at(column).get<std::string>();
            // The English column is a copy by design, and game names are exempt; any other text
            // equal to its key is treated as not translated.
            if (column != "English" && kUntranslatedNames.count(key) == 0) {
                EXPECT_NE(text, key) << column << " copies the English text";
            }
            // Applies to game names as well. Digits are matched as 0 to 9, so a translation that
            // writes numbers in another script's digits, as Arabic or Hindi text might, fails
            // here.
            EXPECT_EQ(MarkupTokens(text), expected) << column << ": " << text;
        }
    }
}

TEST_F(UisJsonContentTest, ConsentLineUsesTheLinkTextsOfEachLanguage) {
    // Also used for the four languages whose link texts stay in English. The rest of their consent
    // line must still be translated, because the test above rejects a plain copy of the key.
    const std::pair<std::string, std::string> english = {"Privacy Policy", "Terms of Use"};
    const std::map<std::string, std::pair<std::string, std::string>> links = {
        {"English", english},
        {"Portuguese", {"Política de Privacidade", "Termos de Uso"}},
        {"Malaysian", {"Dasar Privasi", "Syarat Penggunaan"}},
        {"Indonesia", {"Kebijakan Privasi", "Ketentuan Penggunaan"}},
        {"Thailand", {"นโยบายความเป็นส่วนตัว", "ข้อตกลงผู้ใช้"}},
        {"Vietnam", {"chính sách bảo mật", "Điều khoản Sử dụng"}},
        {"Spanish", {"Política de Privacidad", "Términos de Uso"}},
        {"Russian", {"политика конфиденциальности", "Условия использования"}},
        {"French", {"Politique de confidentialité", "Conditions d'utilisation"}},
        {"German", {"Datenschutzbestimmungen", "Nutzungsbedingungen"}},
        {"Hindi", {"गोपनीयता नीति", "उपयोग की शर्तें"}},
        {"Japanese", {"プライバシーポリシー", "利用規約"}},  // the terms of the settings buttons
        {"Korean", english},
        {"Turkish", english},
        {"Arabic", english},
        {"Filipino", english}};
    // The row is fetched with at() next, which would throw without this check.
    ASSERT_TRUE(HasRow(kConsentKey));
    const Json& row = Doc().at("language").at(kConsentKey);
    for (const std::string& column : kColumns) {
        const std::string text = row.at(column).get<std::string>();
        // at() throws for a column that has no entry in the table above, so a new language must be
        // given its link texts there.
        const auto& [privacy, terms] = links.at(column);
        // The order counts too: the privacy link comes first in each language, even where another
        // word order would read more naturally.
        EXPECT_EQ(LinkTexts(text), (std::vector<std::string>{privacy, terms})) << column << ": " << text;
        // Each link keeps its full markup: white, underlined, then the closing tag.
        EXPECT_NE(text.find("<color=#ffffff>#u#h" + privacy + "#h#u </color>"), std::string::npos) << column;
        // The search text includes the blank between "#u" and the closing tag, so a translation
        // that trims it fails although its link text is right.
        EXPECT_NE(text.find("<color=#ffffff>#u#h" + terms + "#h#u </color>"), std::string::npos) << column;
    }
}

TEST_F(UisJsonContentTest, EveryTextTheGameLooksUpHasARow) {
    // Adjacent literals join into one string, so each long notice is a single key. Blanks count as
    // well: the skin notice has one before its double line feeds, the diamond notice has none.
    const std::vector<std::string> keys = {
        kConsentKey,
        "LEVEL",
        "DIAMONDS",
        "Enter redeem Page",
        "You can choose one of the games you want to redeem.",
        "Collect enough diamonds to redeem to your player ID.",
        "You need to complete Lv.300",
        "You can also exchange gold coins for diamonds.",
        "·Your diamond redemption application will be issued to your Player ID within 3-5 business "
        "days[weekends not included].\n\n·Please confirm that your Player ID is unique and correct before "
        "submitting the redemption.\n\n·Diamonds obtained through gold coin exchange can also be used to "
        "exchange other in-game currencies.",
        "·Collect skin pieces by playing the game. \n\n·Watch the video to speed up the collection of pieces. "
        "\n\n·Cheating is strictly prohibited.\n\n·Once collected, enter the correct Player ID to redeem.",
        "Your current queue position is:  <color=#00AB02>9980</color>",
        "Not enough diamonds to redeem this pack, please check your balance.",
        "Not enough coins to exchange the diamonds.",
        "Please enter your Player ID",
        "YOU MUST WATCH 100 VIDEOS TO ACTIVATE ORDER.",
    };
    // Collects all keys without a row in one run instead of stopping at the first.
    for (const std::string& key : keys) EXPECT_TRUE(HasRow(key)) << key;

    // The code replaces these numbers in the translated text, so they must survive translation.
    const std::vector<std::pair<std::string, std::string>> replaced = {
        {"You need to complete Lv.300", "300"},
        {"Your current queue position is:  <color=#00AB02>9980</color>", "<color=#00AB02>9980</color>"},
        {"YOU MUST WATCH 100 VIDEOS TO ACTIVATE ORDER.", "100"}};
    // Stricter than the markup test, which counts digits wherever they stand: "3" and "00" apart
    // would satisfy it, but replacing "300" needs them together and in order. For the queue line
    // the whole coloured piece is searched, so its tags must stay directly around the number.
    for (const auto& [key, number] : replaced)
        for (const std::string& column : kColumns)
            EXPECT_NE(Doc().at("language").at(key).at(column).get<std::string>().find(number), std::string::npos)
                << key << " / " << column;
}

}  // namespace
