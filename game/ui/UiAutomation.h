#pragma once
// The screens' part of the automation interface: the state dump's member "screens" and the
// script action "click".

#include <string_view>

#include <nlohmann/json.hpp>

class UiAutomation {
public:
    // {"registered": [identifier names by identifier value],
    //  "visible": {"Hide": [], "Main": [...], "Middle": [], "Tip": [], "Pop": []},
    //  "current": name or ""}; every list empty without a manager.
    static nlohmann::json Screens();
    // "SCREEN/rest": a real tap at the centre of the object `rest` below the registered
    // screen SCREEN (an object name anywhere below it, depth first, or a relative path).
    // "TestUi/rest" names an object of the scene's test panel, which no manager opens.
    // A missing, hidden or parked target logs a warning and returns false.
    static bool Click(std::string_view target);
    // Sets the dump member and the action handler (replacing the toolkit's own "click").
    static void Register();
};
