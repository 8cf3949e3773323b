// The encrypted local storage: file format checked against OpenSSL's command-line tool, the
// cache rules, damaged files, and writes that survive a kill or fail without harm.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "core/Crypto.h"
#include "core/LocalStorage.h"
#include "core/Util.h"
#include "game/sdk/SdkTestSupport.h"
#include "support/KilledWriter.h"

namespace {

using GF::Util;
using Storage = GF::Util::LocalStorage;

// Stores values through Util's SetItem and GetItem, then looks at the same key from another side:
// raw bytes, Crypto::Decrypt, the openssl tool or the cache flag. A plain value is wrapped in an
// object under "data", while a Profile is stored as its own object. GetItem answers from the cache
// once a key has been read, so a test that needs the file must use an unread key or
// ReadFromPersistentData. SetItem alone does not make a key cached.
struct Profile {
    std::string name = "none";
    int level = 1;
};
// Members missing from the JSON keep the values of a default Profile. Output lists members
// alphabetically, so level comes before name in the expected texts.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Profile, name, level)

std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The unsigned type matters: where char is signed, a byte of 0x80 or more would give a
    // negative index into digits.
    for (unsigned char c : bytes) {
        // High half first, so 0xEF becomes "ef".
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Runs a shell command, returning its standard output.
std::string Shell(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    // A pipe that cannot be opened gives an empty result, the same as a command that prints
    // nothing, so callers have to check for it.
    if (!pipe) return out;
    char buffer[256];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
    return out;
}

class LocalStorageTest : public sdktest::SdkTest {
protected:
    std::filesystem::path FileOf(const std::string& key) const { return data.Path() / Storage::JsonFilePath(key); }
    std::string Bytes(const std::string& key) const {
        std::ifstream in(FileOf(key), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void WriteBytes(const std::string& key, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the next call reads it.
        std::ofstream(FileOf(key), std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string Key() { return Hex(BOXPAINT_STORAGE_KEY); }
};

TEST_F(LocalStorageTest, WrappedInt12IsWhatOpensslMakesOfTheJsonAfterAByteOrderMark) {
    Util::Instance().SetItem("score", 12);
    const std::string bytes = Bytes("score");
    // Stops the test here on a short file, because substr(3) would throw.
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    const std::string base64 = bytes.substr(3);

    // ECB takes no initialization vector and the key is given directly, so equal input gives equal
    // output and the texts can be compared. The printf form adds no newline, which would change
    // the cipher text, and -A keeps the Base64 on one line.
    const std::string expected =
        Shell("printf '%s' '{\"data\":12}' | openssl enc -aes-256-ecb -nosalt -K " + Key() + " -base64 -A");
    ASSERT_FALSE(expected.empty()) << "openssl did not answer";
    EXPECT_EQ(base64, expected);

    // And the other way: openssl reads our file (without the mark) back to the JSON text.
    const std::filesystem::path plain = data.Path() / "score.b64";
    std::ofstream(plain, std::ios::binary) << base64;
    EXPECT_EQ(Shell("openssl enc -d -aes-256-ecb -K " + Key() + " -base64 -A -in '" + plain.string() + "'"),
              "{\"data\":12}");
}

TEST_F(LocalStorageTest, AFileWrittenByOpensslIsRead) {
    const std::string base64 =
        Shell("printf '%s' '{\"data\":\"héllo\"}' | openssl enc -aes-256-ecb -nosalt -K " + Key() + " -base64 -A");
    WriteBytes("greeting", base64);  // no byte-order mark: readers take both
    EXPECT_EQ(Util::Instance().GetItem("greeting", "default"), "héllo");
}

TEST_F(LocalStorageTest, FirstReadOfANewKeyReturnsTheDefaultAndCreatesItsFile) {
    EXPECT_DOUBLE_EQ(Util::Instance().GetItem("ratio", 0.25), 0.25);
    ASSERT_TRUE(std::filesystem::exists(FileOf("ratio")));
    // substr(3) drops the byte-order mark, which is not part of the Base64 text.
    EXPECT_EQ(GF::Crypto::Decrypt(Bytes("ratio").substr(3)), "{\"data\":0.25}");

    const Profile p = Util::Instance().GetItem("profile", Profile{"ann", 4});
    EXPECT_EQ(p.name, "ann");
    EXPECT_EQ(GF::Crypto::Decrypt(Bytes("profile").substr(3)), "{\"level\":4,\"name\":\"ann\"}");
}

TEST_F(LocalStorageTest, WritingAnUnreadKeyLeavesTheCacheAndTheNextReadLoadsTheFile) {
    Util::Instance().SetItem("flag", true);
    EXPECT_FALSE(Storage::IsCached("flag"));
    // The default is false, so a true answer can only come from the file.
    EXPECT_TRUE(Util::Instance().GetItem("flag", false));
    EXPECT_TRUE(Storage::IsCached("flag"));
}

TEST_F(LocalStorageTest, WritingAReadKeyUpdatesCacheAndFileAndTheNextReadNeedsNoFile) {
    EXPECT_EQ(Util::Instance().GetItem("coins", 5), 5);
    Util::Instance().SetItem("coins", 9);
    EXPECT_EQ(GF::Crypto::Decrypt(Bytes("coins").substr(3)), "{\"data\":9}");
    WriteBytes("coins", "damaged");  // the cache answers; the file is not read again
    // With a damaged file and a default of 0, only the cache can supply 9.
    EXPECT_EQ(Util::Instance().GetItem("coins", 0), 9);
}

TEST_F(LocalStorageTest, AfterRemoveFileACachedKeyStaysAndAnUncachedOneIsRecreatedWithItsDefault) {
    // The read caches 3 and creates the file; the SetItem below creates a file without caching.
    // Both files are then removed, which leaves the cache as the only difference between the keys.
    Util::Instance().GetItem("cached", 3);
    Util::Instance().SetItem("uncached", 8);
    Util::Instance().RemoveFile(Storage::JsonFilePath("cached"));
    Util::Instance().RemoveFile(Storage::JsonFilePath("uncached"));
    EXPECT_EQ(Util::Instance().GetItem("cached", 0), 3);
    EXPECT_FALSE(std::filesystem::exists(FileOf("cached")));
    EXPECT_EQ(Util::Instance().GetItem("uncached", 1), 1);
    EXPECT_EQ(GF::Crypto::Decrypt(Bytes("uncached").substr(3)), "{\"data\":1}");
}

TEST_F(LocalStorageTest, DamagedFilesRaiseToTheReaderWithoutFillingTheCache) {
    // This key is 32 characters, the 32 bytes AES-256 needs, so only its value is wrong. Text and
    // key are fixed, so the padding fails the same way on every run.
    const std::string otherKeyCipher = Shell("printf '%s' '{\"data\":12}' | openssl enc -aes-256-ecb -nosalt -K " +
                                             Hex("0123456789abcdef0123456789abcdef") + " -base64 -A");
    const std::string valid = GF::Crypto::Encrypt("{\"data\":12}");
    struct Case {
        const char* what;
        std::string content;
    };
    // The cases stop at different stages of reading. "short" is 5 bytes where a cipher block is
    // 16, and cutting one character from valid leaves a length that is not a multiple of four.
    const Case cases[] = {
        {"not Base64", "\xEF\xBB\xBF%%%%not base64%%%%"},
        {"Base64 of a length that is no whole block", "\xEF\xBB\xBF" + GF::Crypto::ToBase64("short")},
        {"another key (bad padding)", otherKeyCipher},
        {"truncated Base64", valid.substr(0, valid.size() - 1)},
        {"decrypts but is no JSON", GF::Crypto::Encrypt("not json")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same key serves every case. That works only while failed reads stay out of the
        // cache; a cached value would answer the next case without opening its file.
        WriteBytes("broken", c.content);
        EXPECT_ANY_THROW(Util::Instance().GetItem("broken", 0));
        EXPECT_FALSE(Storage::IsCached("broken"));
    }
}

TEST_F(LocalStorageTest, ACachedKeyReadWithAnotherTypeIsAnInvalidCast) {
    Util::Instance().GetItem("mixed", 4);
    // The cache keeps the int 4 with its type, so a key has to be read with the same type
    // throughout a run.
    EXPECT_THROW(Util::Instance().GetItem("mixed", std::string("x")), std::bad_any_cast);
}

TEST_F(LocalStorageTest, KeysThatWouldLeaveTheDataFolderAreRefused) {
    EXPECT_THROW(Util::Instance().SetItem("../escape", 1), std::invalid_argument);
    EXPECT_THROW(Util::Instance().GetItem("sub/dir", 1), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(data.Path().parent_path() / "ls_..json"));
}

// The name encodes the level throughout, so a file mixing two writes would not match.
std::string Payload(int level) {
    // For level 7 the unit is 14 bytes of UTF-8, and 18725 repeats make 262150 bytes, the first
    // whole number of units to reach 256 KiB.
    const std::string unit = "第" + std::to_string(level) + "次写入;";
    std::string payload;
    while (payload.size() < 256 * 1024) payload += unit;
    return payload;
}

std::vector<std::string> NamesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // rfind limited to position 0 tests only the start of the name.
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
}

TEST_F(LocalStorageTest, WritesSurviveAProcessKilledAtRandomPointsOfAWriteLoop) {
    const std::string path = Storage::JsonFilePath("save");
    testsupport::KillWritersAtRandom(
        12,
        [](int first) {
            // The loop has no end of its own, so the writer stops by being killed or by an
            // exception. _exit then leaves at once, without running the test program's exit
            // handlers.
            try {
                for (int level = first;; ++level) Util::Instance().SetItem("save", Profile{Payload(level), level});
            } catch (...) {
                ::_exit(3);
            }
        },
        // The file as another process reads it: it must decrypt, parse and agree with itself.
        [&]() -> int {
            if (!std::filesystem::exists(FileOf("save"))) return testsupport::kNoFileYet;
            try {
                // Reads the file directly; GetItem would cache the first version and keep
                // returning it after later writes.
                const Profile p = Util::Instance().ReadFromPersistentData<Profile>(path);
                // The name is rebuilt from the stored level, so a file that parses but mixes two
                // writes still counts as torn.
                return p.name == Payload(p.level) ? p.level : testsupport::kTorn;
            } catch (const std::exception&) {
                return testsupport::kTorn;
            }
        });
    // The next write removes what the killed writers left.
    Util::Instance().SetItem("save", Profile{"done", 0});
    EXPECT_EQ(NamesStartingWith(data.Path(), path + ".tmp"), std::vector<std::string>{});
    EXPECT_EQ(Util::Instance().ReadFromPersistentData<Profile>(path).name, "done");
}

TEST_F(LocalStorageTest, AWriteIntoAnUnwritableFolderKeepsTheOldFileAndRaisesTheFailedStep) {
    Util::Instance().SetItem("coins", 5);
    const std::string before = Bytes("coins");
    // Creating a file needs write permission on its folder, so removing it makes the write fail at
    // its first step.
    std::filesystem::permissions(data.Path(),
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    // Permission bits do not bind root: write as an unprivileged user for the moment of the call.
    const bool asRoot = ::geteuid() == 0;
    // Only the effective user changes, which lets the process return to root below. If the switch
    // fails, the folder's permission is restored before the test is skipped.
    if (asRoot && ::seteuid(65534) != 0) {
        std::filesystem::permissions(data.Path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        GTEST_SKIP() << "cannot drop root to make the folder unwritable";
    }
    // The message is kept and checked later: a failed assertion at this point would leave the test
    // with the folder locked and the user switched.
    std::string message;
    try {
        Util::Instance().SetItem("coins", 9);
    } catch (const std::runtime_error& e) {
        message = e.what();
    }
    if (asRoot) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    std::filesystem::permissions(data.Path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);

    // The failing path is the temporary file beside the target, so the stored file had not been
    // touched yet.
    EXPECT_NE(message.find("cannot create " + (data.Path() / (Storage::JsonFilePath("coins") + ".tmp-")).string()),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("Permission denied"), std::string::npos) << message;
    EXPECT_EQ(Bytes("coins"), before);
    // The key was never read before, so 5 comes from the old file, and the failed 9 did not reach
    // the cache.
    EXPECT_EQ(Util::Instance().GetItem("coins", 0), 5);
}

TEST(CryptoTest, RoundTripsAndUsesStrictBase64) {
    // The 16-character text fills a block exactly, so padding adds a whole second block: 32 bytes,
    // or 44 Base64 characters.
    for (const std::string& text :
         {std::string(), std::string("a"), std::string(16, 'x'), std::string("{\"k\":\"中文\"}")}) {
        const std::string cipher = GF::Crypto::Encrypt(text);
        EXPECT_EQ(cipher.size() % 4, 0u);
        EXPECT_EQ(cipher.find('\n'), std::string::npos);
        EXPECT_EQ(GF::Crypto::Decrypt(cipher), text);
    }
    EXPECT_EQ(GF::Crypto::FromBase64("aGk="), "hi");
    // A space inside the text and padding before the end are both refused rather than skipped.
    EXPECT_THROW(GF::Crypto::FromBase64("aG k="), GF::CryptoError);
    EXPECT_THROW(GF::Crypto::FromBase64("a=Gk"), GF::CryptoError);
}

}  // namespace
