#pragma once
// MyUIJson: reads the economy configuration "myUISJson.json" from the packaged data folder
// once and keeps the tables in `config` for every reader. The rows of the skin table keep
// their document order.

#include <memory>
#include <string>
#include <string_view>

#include "economy/UIConfigData.h"

class MyUIJson {
public:
    static constexpr const char* kFileName = "myUISJson.json";

    // The loaded tables; nullptr before Init and when the document could not be read.
    static std::shared_ptr<UIConfigData> config;

    // Reads the document and replaces `config`. An unreadable file leaves config null (the
    // read logs "error : " and the path); a document that does not parse, or whose members
    // have the wrong types, logs an error line and also leaves config null.
    static void Init();

    // The tables of a document text, over the constructor's defaults; throws on bad JSON.
    static std::shared_ptr<UIConfigData> Parse(std::string_view text);

    // The text of a file in the packaged data folder, "" on failure.
    static std::string ReadFromStreamAssets(std::string_view jsonFilePath);
    // The packaged data folder, the directory separator and `filePath`.
    static std::string GetFilePathOfStreamingAssetsPath(std::string_view filePath);
};
