#pragma once
// HttpEnum: the operations of the online-time service, relative to its base URL.

struct HttpEnum {
    static constexpr const char* insert = "insert";
    static constexpr const char* addOnLineTime = "addOnLineTime";
};
