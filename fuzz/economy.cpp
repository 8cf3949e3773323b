// The economy configuration as the game reads it at start-up ("myUISJson.json"). A document
// that does not parse or has members of the wrong type is refused with an exception, which
// MyUIJson::Init turns into its error line; one that parses gives the tables, each row under
// its key.

#include <exception>
#include <memory>

#include "FuzzDriver.h"
#include "economy/MyUIJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::shared_ptr<UIConfigData> config;
    try {
        config = MyUIJson::Parse(fuzz::AsText(data, size));
    } catch (const std::exception&) {
        return 0;
    }
    fuzz::Require(config != nullptr, "a read configuration has tables");
    for (const auto& [title, row] : config->SkinExchangeChild)
        fuzz::Require(config->SkinExchangeChild.Find(title) == &row, "a skin row is found under its key", title);
    return 0;
}
