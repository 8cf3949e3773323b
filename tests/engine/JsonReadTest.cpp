// The JSON member reader: missing and null members keep the field, the right type replaces it,
// a wrong type throws; integer tables refuse keys that are not decimal integer text.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/JsonRead.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

struct Row {
    int count = 5;
    std::string name = "default";
};

void from_json(const json& j, Row& row) {
    engine::ReadMember(j, "count", row.count);
    engine::ReadMember(j, "name", row.name);
}

void from_json(const ordered_json& j, Row& row) {
    engine::ReadMember(j, "count", row.count);
    engine::ReadMember(j, "name", row.name);
}

TEST(JsonRead, MembersFollowTheOneRule) {
    enum class Outcome { kept, read, throws };
    struct Case {
        const char* doc;
        Outcome outcome;
        int count;  // the field afterwards (starting at 5) when nothing throws
    };
    const Case cases[] = {
        {R"({})", Outcome::kept, 5},
        {R"({"other": 1})", Outcome::kept, 5},
        {R"({"count": null})", Outcome::kept, 5},
        {R"({"count": 8})", Outcome::read, 8},
        {R"({"count": -2})", Outcome::read, -2},
        {R"({"count": 2.75})", Outcome::read, 2},  // a fraction is cut off, as get_to does
        // Numbers an int cannot hold are refused, not wrapped or cast out of range.
        {R"({"count": 2147483647})", Outcome::read, 2147483647},
        {R"({"count": -2147483648})", Outcome::read, -2147483647 - 1},
        {R"({"count": 2147483648})", Outcome::throws, 0},
        {R"({"count": -2147483649})", Outcome::throws, 0},
        {R"({"count": 18446744073709551615})", Outcome::throws, 0},
        {R"({"count": 2147483647.5})", Outcome::read, 2147483647},
        {R"({"count": 2147483648.0})", Outcome::throws, 0},
        {R"({"count": 1.5e71})", Outcome::throws, 0},
        {R"({"count": "8"})", Outcome::throws, 0},
        {R"({"count": [8]})", Outcome::throws, 0},
        {R"({"count": {"v": 8}})", Outcome::throws, 0},
        {R"([1, 2])", Outcome::throws, 0},  // members are read from objects only
        {R"(7)", Outcome::throws, 0},
        {R"(null)", Outcome::throws, 0},
    };
    for (const Case& c : cases) {
        const json doc = json::parse(c.doc);
        int count = 5;
        if (c.outcome == Outcome::throws) {
            EXPECT_THROW(engine::ReadMember(doc, "count", count), json::type_error) << c.doc;
            EXPECT_EQ(count, 5) << c.doc;
            continue;
        }
        EXPECT_EQ(engine::ReadMember(doc, "count", count), c.outcome == Outcome::read) << c.doc;
        EXPECT_EQ(count, c.count) << c.doc;
    }

    // Strings, booleans and lists alike, in documents that keep member order too.
    const ordered_json doc = ordered_json::parse(R"({"name": null, "flag": 1, "list": [1, 2]})");
    std::string name = "kept";
    bool flag = false;
    std::vector<int> list{9};
    EXPECT_FALSE(engine::ReadMember(doc, "name", name));
    EXPECT_EQ(name, "kept");
    EXPECT_THROW(engine::ReadMember(doc, "flag", flag), ordered_json::type_error);  // a number is not a switch
    EXPECT_TRUE(engine::ReadMember(doc, "list", list));
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
}

TEST(JsonRead, FindMemberTreatsNullAsMissing) {
    const json doc = json::parse(R"({"a": null, "b": 0, "c": ""})");
    EXPECT_EQ(engine::FindMember(doc, "a"), nullptr);
    EXPECT_EQ(engine::FindMember(doc, "z"), nullptr);
    ASSERT_NE(engine::FindMember(doc, "b"), nullptr);
    EXPECT_EQ(*engine::FindMember(doc, "b"), 0);
    ASSERT_NE(engine::FindMember(doc, "c"), nullptr);  // an empty text is a value
    EXPECT_THROW((void)engine::FindMember(json::array(), "a"), json::type_error);
}

TEST(JsonRead, IntegerTableKeys) {
    struct Case {
        const char* key;
        bool ok;
        int number;
    };
    const Case cases[] = {
        {"0", true, 0},     {"12", true, 12}, {"-3", true, -3},  {"2147483647", true, 2147483647},
        {"", false, 0},     {"x", false, 0},  {"12a", false, 0}, {" 1", false, 0},
        {"1 ", false, 0},   {"+1", false, 0}, {"1.0", false, 0}, {"2147483648", false, 0},
        {"0x10", false, 0},
    };
    const json context = json::object();
    for (const Case& c : cases) {
        if (c.ok) {
            EXPECT_EQ(engine::ParseIntKey(c.key, context), c.number) << '"' << c.key << '"';
            continue;
        }
        try {
            (void)engine::ParseIntKey(c.key, context);
            ADD_FAILURE() << '"' << c.key << "\" was accepted";
        } catch (const json::type_error& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + c.key + "\""), std::string::npos) << e.what();
        }
    }
}

TEST(JsonRead, TablesReplaceTheFieldWhenPresent) {
    std::map<int, Row> byId{{99, Row{}}};
    const json doc = json::parse(R"({"rows": {"1": {"count": 2}, "-4": {"name": "n"}}, "none": null})");
    EXPECT_TRUE(engine::ReadIntTable(doc, "rows", byId));
    ASSERT_EQ(byId.size(), 2u);  // the row held before is gone
    EXPECT_EQ(byId.at(1).count, 2);
    EXPECT_EQ(byId.at(1).name, "default");  // a row's own missing members keep their defaults
    EXPECT_EQ(byId.at(-4).name, "n");

    EXPECT_FALSE(engine::ReadIntTable(doc, "none", byId));
    EXPECT_FALSE(engine::ReadIntTable(doc, "missing", byId));
    EXPECT_EQ(byId.size(), 2u);

    std::map<std::string, Row> byName;
    const ordered_json named = ordered_json::parse(R"({"rows": {"b": {"count": 1}, "a": {}}})");
    EXPECT_TRUE(engine::ReadTable(named, "rows", byName));
    EXPECT_EQ(byName.size(), 2u);
    EXPECT_EQ(byName.at("b").count, 1);

    // A bad key, a table that is not an object and a row of the wrong type all throw, and
    // leave the field as it was.
    for (const char* bad : {R"({"rows": {"1": {}, "one": {}}})", R"({"rows": [{"count": 1}]})",
                            R"({"rows": {"1": {"count": "many"}}})", R"({"rows": {"1": 3}})"}) {
        EXPECT_THROW(engine::ReadIntTable(json::parse(bad), "rows", byId), json::type_error) << bad;
        EXPECT_EQ(byId.size(), 2u) << bad;
        EXPECT_EQ(byId.at(1).count, 2) << bad;
    }
}

}  // namespace
