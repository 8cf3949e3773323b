/*
 * Backs the framework's file access, timers and vibration with engine facilities. Reads of
 * packaged text search the asset roots and report failure as an empty string, while reads and
 * writes of text in the data folder go through PersistentFileOrThrow and raise on failure. The
 * templates in LocalStorage.h encrypt and decrypt that text; the code here only adds or strips the
 * byte-order mark.
 */
#include "core/Util.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/FileWrite.h"
#include "engine/Log.h"
#include "engine/Network.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Tweens.h"
#include "engine/Vibration.h"
#include "engine/WebRequest.h"

namespace GF {

namespace {

constexpr char kSeparator = '/';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A function-local static is built on first use, so Instance works even when called during another
// file's static initialization.
std::unique_ptr<Util>& InstanceSlot() {
    static std::unique_ptr<Util> instance;
    return instance;
}

std::string Join(const std::string& root, std::string_view relative) {
    std::string out = root;
    out += kSeparator;
    out += relative;
    return out;
}

}  // namespace

Util& Util::Instance() {
    std::unique_ptr<Util>& slot = InstanceSlot();
    // The constructor is private, which std::make_unique could not reach; hence the plain new
    // inside a member.
    if (!slot) slot.reset(new Util());
    return *slot;
}

// Keeps the object itself, so references obtained from Instance stay valid; no instance is created
// just to be cleared.
void Util::Reset() {
    if (InstanceSlot()) InstanceSlot()->m_ConfigDataDictionary.clear();
}

engine::TweenRef Util::Delay2Do(engine::Behaviour& owner, float time, std::function<void()> complete,
                                std::function<void()> update) {
    // The tween's value goes unused; it serves as a clock. With a time of 2 it runs from 2 to 0 in
    // 2 seconds, at a constant rate because the ease is set to linear.
    engine::TweenRef tween = engine::Tweens::Value(time, 0.0f, time, [](float) {});
    tween.SetEase(engine::Ease::Linear).SetOwner(owner);
    if (update) tween.OnUpdate(std::move(update));
    if (complete) tween.OnComplete(std::move(complete));
    return tween;
}

std::string Util::GetPathsInfo() const {
    return "streamingAssetsPath: " + streamingAssetsPath() + " persistentDataPath: " + persistentDataPath() +
           " dataPath: " + dataPath() + " ";
}

std::string Util::streamingAssetsPath() const {
    // The first asset root that packages data files; the first root when none does.
    const auto& roots = engine::Resources::Current().Roots();
    for (const auto& root : roots) {
        // The error_code overload turns a root that cannot be examined into a plain false, so the
        // search moves on instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_directory(root / "StreamingAssets", ec)) return (root / "StreamingAssets").string();
    }
    return roots.empty() ? std::string("StreamingAssets") : (roots.front() / "StreamingAssets").string();
}

std::string Util::persistentDataPath() const { return engine::Runtime::Current().Config().dataDir.string(); }

std::string Util::dataPath() const {
    const auto& roots = engine::Resources::Current().Roots();
    return roots.empty() ? std::string() : roots.front().string();
}

std::string Util::GetFilePathOfStreamingAssetsPath(std::string_view filePath) const {
    return Join(streamingAssetsPath(), filePath);
}

std::string Util::GetFilePathOfPersistentDataPath(std::string_view filePath) const {
    return Join(persistentDataPath(), filePath);
}

std::string Util::ReadStreamAssetsText(std::string_view jsonFilePath) {
    std::string fullPath = GetFilePathOfStreamingAssetsPath(jsonFilePath);
    if (!engine::Resources::IsSafeRelativePath(jsonFilePath)) {
        engine::Log::Error("error : ", fullPath);
        return {};
    }
    // Over every asset root, so that an extra root (--assets) can replace a packaged file.
    if (auto found = engine::Resources::Current().FindAssetFile("StreamingAssets/" + std::string(jsonFilePath)))
        fullPath = found->string();
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(fullPath);
    if (request->HasError()) {
        engine::Log::Error("error : ", fullPath);
        return {};
    }
    while (!request->IsDone()) std::this_thread::yield();
    // The request may fail only while being waited for, so the error is tested a second time
    // before the text is taken.
    return request->HasError() ? std::string() : request->Text();
}

bool Util::IsFileExistInPersistentDataPath(std::string_view filePath) const {
    // An empty data folder is ruled out first: Join would turn it into "/name", a path at the root
    // of the file system.
    if (persistentDataPath().empty() || !engine::Resources::IsSafeRelativePath(filePath)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(GetFilePathOfPersistentDataPath(filePath), ec);
}

void Util::RemoveFile(std::string_view jsonFilePath) {
    if (!IsFileExistInPersistentDataPath(jsonFilePath)) {
        engine::Log::Info("File ", jsonFilePath, " is not Exist in ", persistentDataPath(), "!");
        return;
    }
    std::error_code ec;
    // A file that has vanished since the check above sets no error, so only a real failure to
    // delete is logged.
    std::filesystem::remove(GetFilePathOfPersistentDataPath(jsonFilePath), ec);
    if (ec) engine::Log::Error("cannot remove ", GetFilePathOfPersistentDataPath(jsonFilePath), ": ", ec.message());
}

bool Util::IsNetworkReachability() const {
    return engine::Network::Reachability() != engine::NetworkReachability::NotReachable;
}

void Util::Vibrate() { engine::Vibration::Vibrate(); }
void Util::Vibrate(std::int64_t milliseconds) { engine::Vibration::Vibrate(milliseconds); }
void Util::Vibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat) {
    engine::Vibration::Vibrate(pattern, repeat);
}
void Util::Cancel() { engine::Vibration::Cancel(); }

std::string Util::PersistentFileOrThrow(std::string_view filePath) const {
    if (persistentDataPath().empty()) throw std::runtime_error("no writable data folder for " + std::string(filePath));
    // Stricter than the safe-path test alone: "a/b.json" is refused for its separator, so the
    // files read and written here lie directly in the data folder.
    if (!engine::Resources::IsSafeRelativePath(filePath) || filePath.find_first_of("/\\") != std::string_view::npos)
        throw std::invalid_argument("not a file name of the data folder: " + std::string(filePath));
    return GetFilePathOfPersistentDataPath(filePath);
}

std::string Util::ReadAllPersistentText(std::string_view jsonFilePath) const {
    const std::string path = PersistentFileOrThrow(jsonFilePath);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    // rfind with position 0 tests only the start of the text. The three bytes of the mark must go
    // before the text is decrypted; a file without them is returned as it stands.
    if (text.rfind(kByteOrderMark, 0) == 0) text.erase(0, kByteOrderMark.size());
    return text;
}

void Util::WriteAllPersistentText(std::string_view jsonFilePath, const std::string& text) const {
    const std::string path = PersistentFileOrThrow(jsonFilePath);
    std::error_code ec;
    // A folder that exists already is no error; ec keeps this call from throwing and leaves it to
    // the write below to report a failure.
    std::filesystem::create_directories(persistentDataPath(), ec);
    std::string content(kByteOrderMark);
    content += text;
    // Replaced whole, never truncated in place: a kill mid-write leaves the old or the new file.
    if (const auto failure = engine::WriteFileAtomically(path, content)) throw std::runtime_error(failure->Message());
}

}  // namespace GF
