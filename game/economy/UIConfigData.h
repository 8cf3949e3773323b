#pragma once
// UIConfigData: the economy's data tables as read from "myUISJson.json": the games whose
// currency and skins are offered, their skins, the skin-drop and piece-production weights, the
// queue-position curve of redeem orders and the localized interface texts. Each table is a map
// from row key to row plus a list of keys. The skin table keeps its rows in document order,
// because a skin's position within its game (its rank among that game's rows) indexes the
// weight lists.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// A game whose currency can be redeemed and whose skins can be collected.
struct SkinExchange {
    int id = 0;
    std::string CNName;  // localization key of the game's name
    std::string img;
    std::string btnImgS;
    std::string btnImgB;
    std::string chooseGameImg;
    std::string moneyImgS;
    std::string moneyImgBig;
    std::string tiXianIcon;
    std::string tiXianIconB;
    int duiRat = 0;    // currency a diamond redeem order pays
    int priority = 0;  // lower fills the player's game slots first
};

// One skin of one game (key: title).
struct SkinExchangeChild {
    std::string title;  // also the localization key of the skin's name
    std::string img;
    std::string content;  // localization key of a description; empty: none
    int type = 0;         // id of the game
    std::string piecesImg;
    std::string grade;  // "S", "A" or "B"
};

// Skin-drop weights of one diamond-progress band "lo,hi", one weight per skin position, for
// the games in the player's first, second and third slot.
struct SkinWeight {
    std::string rat;
    std::vector<int> arr_int;
    std::vector<int> arr2_int;
    std::vector<int> arr3_int;
};

// Piece amounts a drop yields for one grade: piece-count boundaries, amounts, and per band
// a comma-separated list of float weights, one per amount.
struct SkinProductionWeight {
    std::string grade;
    std::string arrRang;
    std::string arrProduce;
    std::vector<std::string> arr_string;
};

// The displayed queue position at the start of a day in the queue.
struct queue {
    int day = 0;
    int queue1 = 0;
};

// One interface text in each of the sixteen languages.
struct language {
    std::string English;
    std::string Portuguese;
    std::string Malaysian;
    std::string Indonesia;
    std::string Thailand;
    std::string Vietnam;
    std::string Spanish;
    std::string Russian;
    std::string French;
    std::string German;
    std::string Hindi;
    std::string Japanese;
    std::string Korean;
    std::string Turkish;
    std::string Arabic;
    std::string Filipino;
};

// A map that keeps its entries in insertion order (the document order of the rows), with
// lookup by key. Assigning to an existing key keeps its place.
template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;

    V& operator[](const K& key) {
        if (auto it = m_index.find(key); it != m_index.end()) return m_entries[it->second].second;
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(key, V{});
        return m_entries.back().second;
    }
    V* Find(const K& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    // The row of `key`; std::out_of_range when there is none.
    V& at(const K& key) { return m_entries[m_index.at(key)].second; }
    const V& at(const K& key) const { return m_entries[m_index.at(key)].second; }
    bool contains(const K& key) const { return m_index.count(key) != 0; }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() {
        m_entries.clear();
        m_index.clear();
    }

    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
    std::map<K, std::size_t> m_index;
};

class UIConfigData {
public:
    // Fills the key lists with their defaults; the maps come only from the document.
    UIConfigData();

    std::map<int, ::SkinExchange> SkinExchange;
    std::vector<int> SkinExchangeKeyList;
    OrderedMap<std::string, ::SkinExchangeChild> SkinExchangeChild;
    std::vector<std::string> SkinExchangeChildKeyList;
    std::map<std::string, ::SkinWeight> SkinWeight;
    std::vector<std::string> SkinWeightKeyList;
    std::map<std::string, ::SkinProductionWeight> SkinProductionWeight;
    std::vector<std::string> SkinProductionWeightKeyList;
    std::map<int, ::queue> queue;
    std::vector<int> queueKeyList;
    std::map<std::string, ::language> language;
    std::vector<std::string> languageKeyList;
};

// Reading from a document parsed with member order kept (nlohmann::ordered_json). Members
// missing from the document keep the record's values; unknown members are ignored; a member
// of the wrong type raises nlohmann::json::type_error.
void from_json(const nlohmann::ordered_json& j, SkinExchange& row);
void from_json(const nlohmann::ordered_json& j, SkinExchangeChild& row);
void from_json(const nlohmann::ordered_json& j, SkinWeight& row);
void from_json(const nlohmann::ordered_json& j, SkinProductionWeight& row);
void from_json(const nlohmann::ordered_json& j, queue& row);
void from_json(const nlohmann::ordered_json& j, language& row);
void from_json(const nlohmann::ordered_json& j, UIConfigData& data);
