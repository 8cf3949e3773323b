#pragma once
// MyJson: reads the tool catalogue "myJson.json" from the packaged data folder once and keeps
// it in `config` for the level controller.

#include <memory>
#include <string>
#include <string_view>

#include "puzzle/MapData.h"

class MyJson {
public:
    static constexpr const char* kFileName = "myJson.json";

    // The catalogue; nullptr before Init and when the document could not be read or parsed.
    static std::shared_ptr<ConfigData> config;

    // Reads and parses the catalogue into `config`. An unreadable file logs "error : " and
    // the path; a document that does not parse logs an error line; config is null then.
    static void Init();
    // The catalogue of a document text as the level library reads it, over the defaults;
    // throws std::invalid_argument with the library's message on bad JSON, types or keys.
    static ConfigData Parse(std::string_view text);

    // The text of a file in the packaged data folder, "" (with "error : " + path) on failure.
    static std::string ReadFromStreamAssets(std::string_view jsonFilePath);
    // The packaged data folder, the directory separator and `filePath`.
    static std::string GetFilePathOfStreamingAssetsPath(std::string_view filePath);
};
