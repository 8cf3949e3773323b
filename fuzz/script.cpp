// The automation script as --script reads it. A refused script names its file, the line
// where it can and the problem; an accepted one is a list of actions in frame order, each
// with the line it came from.

#include <algorithm>
#include <sstream>
#include <string>
#include <variant>

#include "FuzzDriver.h"
#include "Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace boxpaint::app;
    const std::string text(fuzz::AsText(data, size));
    std::istringstream in(text);
    const ScriptResult result = ParseScript(in, "fuzz.script");
    if (const auto* error = std::get_if<ScriptError>(&result)) {
        fuzz::Require(!error->message.empty(), "a refused script says why");
        fuzz::Require(error->Text().rfind("fuzz.script", 0) == 0, "a script error names its file", error->Text());
        fuzz::Require(error->line >= 0, "a script error's line is a line");
        return 0;
    }
    const auto& actions = std::get<std::vector<Action>>(result);
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    std::int64_t frame = 0;
    for (const Action& action : actions) {
        const ActionSource& source = SourceOf(action);
        fuzz::Require(source.frame >= frame, "script actions are in frame order");
        fuzz::Require(source.line >= 1 && source.line <= lines, "a script action has its line");
        frame = source.frame;
    }
    return 0;
}
