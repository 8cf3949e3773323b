/*
 * Maps the economy's JSON document onto its typed tables. The JSON library finds the from_json
 * overloads by argument type: the one for UIConfigData splits the document into tables and key
 * lists, and the row overloads fill single records. The reads go through the engine's helpers, so
 * a missing member leaves the default in place while a wrong type ends the load with an exception.
 */
#include "economy/UIConfigData.h"

#include <string>

#include "engine/JsonRead.h"

namespace {

using Json = nlohmann::ordered_json;

// Members and tables are read by the engine's one rule: a missing or null member keeps the
// value it has, a value of the wrong type throws; a table key that is not decimal integer text
// throws too.
template <class T>
void Read(const Json& j, const char* name, T& value) {
    engine::ReadMember(j, name, value);
}

}  // namespace

// A document that omits one of these four lists leaves it as set here; queueKeyList and
// languageKeyList start empty. The weight bands must stay in rising order without gaps, each upper
// bound being the next lower one, because WZManage::GetSkinWeightKey takes the first band that
// fits and falls back to the last.
UIConfigData::UIConfigData()
    : SkinExchangeKeyList{1, 2, 3, 4, 5, 6},
      SkinExchangeChildKeyList{"Lantern Keeper", "Tide Dancer",   "Coral Scout",   "Driftwood Sailor", "Firefly Kid",
                               "Iron Duchess",   "Steam Brawler", "Cog Mechanic",  "Bolt Runner",      "Rust Rookie",
                               "Star Druid",     "Comet Rider",   "Moss Golem",    "Spore Sprite",     "Crater Hopper",
                               "Storm Captain",  "Rain Gunner",   "Puddle Parrot", "Deck Swabber",     "Bubble Lookout",
                               "Galaxy Chef",    "Moon Baker",    "Orbit Waiter",  "Crumb Robot",      "Sugar Pilot",
                               "Frost Queen",    "Snow Archer",   "Ice Knight",    "Yeti Cub",         "Sled Courier"},
      SkinWeightKeyList{"0,0.6", "0.6,0.7", "0.7,0.8", "0.8,0.9", "0.9,0.95", "0.95,0.999", "0.999,1"},
      SkinProductionWeightKeyList{"S", "A", "B"} {}

// The `id` inside the row is what WZManage::CreatorInitSelect stores as the player's choice, while
// WZManage::Init groups skins by their `type`. The two must agree, or a chosen game has no skins.
void from_json(const Json& j, SkinExchange& row) {
    Read(j, "id", row.id);
    Read(j, "CNName", row.CNName);
    Read(j, "img", row.img);
    Read(j, "btnImgS", row.btnImgS);
    Read(j, "btnImgB", row.btnImgB);
    Read(j, "chooseGameImg", row.chooseGameImg);
    Read(j, "moneyImgS", row.moneyImgS);
    Read(j, "moneyImgBig", row.moneyImgBig);
    Read(j, "tiXianIcon", row.tiXianIcon);
    Read(j, "tiXianIconB", row.tiXianIconB);
    Read(j, "duiRat", row.duiRat);
    Read(j, "priority", row.priority);
}

// `grade` has to name a row of SkinProductionWeight and a grade known to WZManage; the look-ups by
// grade there throw for another text.
void from_json(const Json& j, SkinExchangeChild& row) {
    Read(j, "title", row.title);
    Read(j, "img", row.img);
    Read(j, "content", row.content);
    Read(j, "type", row.type);
    Read(j, "piecesImg", row.piecesImg);
    Read(j, "grade", row.grade);
}

// Weight j belongs to the j-th skin of the game in that slot. A list longer than the game's skins
// makes WZManage::GetArrSkinId throw.
void from_json(const Json& j, SkinWeight& row) {
    Read(j, "rat", row.rat);
    Read(j, "arr_int", row.arr_int);
    Read(j, "arr2_int", row.arr2_int);
    Read(j, "arr3_int", row.arr3_int);
}

// The lists must fit together: "0,10,20" in arrRang makes two bands, so arr_string needs two
// entries, each with as many weights as arrProduce has amounts.
void from_json(const Json& j, SkinProductionWeight& row) {
    Read(j, "grade", row.grade);
    Read(j, "arrRang", row.arrRang);
    Read(j, "arrProduce", row.arrProduce);
    Read(j, "arr_string", row.arr_string);
}

// WZManage::GetQueue finds a row by its table key, not by this `day`.
void from_json(const Json& j, queue& row) {
    Read(j, "day", row.day);
    Read(j, "queue1", row.queue1);
}

void from_json(const Json& j, language& row) {
    Read(j, "English", row.English);
    Read(j, "Portuguese", row.Portuguese);
    Read(j, "Malaysian", row.Malaysian);
    Read(j, "Indonesia", row.Indonesia);
    Read(j, "Thailand", row.Thailand);
    Read(j, "Vietnam", row.Vietnam);
    Read(j, "Spanish", row.Spanish);
    Read(j, "Russian", row.Russian);
    Read(j, "French", row.French);
    Read(j, "German", row.German);
    Read(j, "Hindi", row.Hindi);
    Read(j, "Japanese", row.Japanese);
    Read(j, "Korean", row.Korean);
    Read(j, "Turkish", row.Turkish);
    Read(j, "Arabic", row.Arabic);
    Read(j, "Filipino", row.Filipino);
}

// An exception in a later table leaves `data` partly filled. MyUIJson::Parse fills an object of
// its own, which is dropped in that case, so readers don't see a partial load.
void from_json(const Json& j, UIConfigData& data) {
    engine::ReadIntTable(j, "SkinExchange", data.SkinExchange);
    Read(j, "SkinExchangeKeyList", data.SkinExchangeKeyList);
    engine::ReadTable(j, "SkinExchangeChild", data.SkinExchangeChild);
    Read(j, "SkinExchangeChildKeyList", data.SkinExchangeChildKeyList);
    engine::ReadTable(j, "SkinWeight", data.SkinWeight);
    Read(j, "SkinWeightKeyList", data.SkinWeightKeyList);
    engine::ReadTable(j, "SkinProductionWeight", data.SkinProductionWeight);
    Read(j, "SkinProductionWeightKeyList", data.SkinProductionWeightKeyList);
    engine::ReadIntTable(j, "queue", data.queue);
    Read(j, "queueKeyList", data.queueKeyList);
    engine::ReadTable(j, "language", data.language);
    Read(j, "languageKeyList", data.languageKeyList);
}
