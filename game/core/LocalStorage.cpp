// The wrapped single-value operations of Util's encrypted store.

#include "core/LocalStorage.h"

namespace GF {

// The false marks a single value, so "abc" is stored as {"data":"abc"} and unwrapped again on
// reading; the same holds for the overloads below.
std::string Util::GetItem(const std::string& localStorageKey, const std::string& defaultValue) {
    return LocalStorage::GetItem<std::string>(localStorageKey, defaultValue, false);
}
// A cached entry is read as exactly int: a key cached through the double overload raises
// std::bad_any_cast here, with no numeric conversion.
int Util::GetItem(const std::string& localStorageKey, int defaultValue) {
    return LocalStorage::GetItem<int>(localStorageKey, defaultValue, false);
}
double Util::GetItem(const std::string& localStorageKey, double defaultValue) {
    return LocalStorage::GetItem<double>(localStorageKey, defaultValue, false);
}
bool Util::GetItem(const std::string& localStorageKey, bool defaultValue) {
    return LocalStorage::GetItem<bool>(localStorageKey, defaultValue, false);
}
void Util::SetItem(const std::string& localStorageKey, const std::string& value) {
    LocalStorage::SetItem<std::string>(localStorageKey, value, false);
}
// For a cached key the entry is replaced together with its type, so afterwards the key must be
// read as int.
void Util::SetItem(const std::string& localStorageKey, int value) {
    LocalStorage::SetItem<int>(localStorageKey, value, false);
}
void Util::SetItem(const std::string& localStorageKey, double value) {
    LocalStorage::SetItem<double>(localStorageKey, value, false);
}
void Util::SetItem(const std::string& localStorageKey, bool value) {
    LocalStorage::SetItem<bool>(localStorageKey, value, false);
}

}  // namespace GF
