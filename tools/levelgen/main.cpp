// levelgen: validates, generates, solves and draws the level pack.
//
//   levelgen validate [--catalogue FILE] [--stats] [--timing] PATH...
//   levelgen generate --seed S --out DIR [--catalogue FILE] [--count N]
//   levelgen solve FILE [--catalogue FILE]
//   levelgen render FILE --out PNG [--catalogue FILE]
//   levelgen curve DIR --out PNG [--catalogue FILE]
//
// Exit status: 0 success, 1 a check failed, 2 bad usage or unreadable input.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "Picture.h"
#include "levels/Face.h"
#include "levels/Generator.h"
#include "levels/LevelCheck.h"
#include "levels/LevelFile.h"
#include "levels/Solver.h"

namespace fs = std::filesystem;
using namespace levels;

namespace {

constexpr const char* kDefaultCatalogue = "assets/StreamingAssets/myJson.json";

// The parsed command line. Options and flags are stored with their leading dashes, so lookups must
// include them. A non-empty error means the rest may be incomplete.
struct Args {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // --name value
    std::vector<std::string> flags;              // --name
    std::string error;

    bool Flag(const std::string& name) const { return std::find(flags.begin(), flags.end(), name) != flags.end(); }
    // With the default fallback an option that was not given and one given as an empty text look
    // the same, and the verbs treat both as absent.
    std::string Option(const std::string& name, const std::string& fallback = {}) const {
        auto it = options.find(name);
        return it == options.end() ? fallback : it->second;
    }
};

// Starts at index 2 because argv[1] is the verb. The accepted names are the same for all verbs, so
// one that a verb has no use for is parsed and then ignored. If an option is repeated, its last
// value counts. Parsing goes on after an error, and a later error replaces an earlier one.
Args ParseArgs(int argc, char** argv, const std::vector<std::string>& valued, const std::vector<std::string>& flags) {
    Args args;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        // rfind with position 0 tests for a prefix, so a word with a single dash is taken as a
        // path.
        if (a.rfind("--", 0) != 0) {
            args.positional.push_back(a);
        } else if (std::find(valued.begin(), valued.end(), a) != valued.end()) {
            if (i + 1 >= argc)
                args.error = a + " needs a value";
            else
                args.options[a] = argv[++i];
        } else if (std::find(flags.begin(), flags.end(), a) != flags.end()) {
            args.flags.push_back(a);
        } else {
            args.error = "unknown option " + a;
        }
    }
    return args;
}

// An empty problem prints the usage alone. The result is the exit status for bad usage, so callers
// can return it directly.
int Usage(const std::string& problem) {
    if (!problem.empty()) std::cerr << "levelgen: " << problem << "\n";
    std::cerr << "usage:\n"
                 "  levelgen validate [--catalogue FILE] [--stats] [--timing] PATH...\n"
                 "  levelgen generate --seed S --out DIR [--catalogue FILE] [--count N]\n"
                 "  levelgen solve FILE [--catalogue FILE]\n"
                 "  levelgen render FILE --out PNG [--catalogue FILE]\n"
                 "  levelgen curve DIR --out PNG [--catalogue FILE]\n";
    return 2;
}

// Prints its own message on failure and leaves the catalogue untouched; the verbs then only return
// 2.
bool LoadCatalogue(const Args& args, Catalogue& catalogue) {
    const std::string path = args.Option("--catalogue", kDefaultCatalogue);
    Loaded<Catalogue> loaded = LoadCatalogueFile(path);
    if (!loaded.value) {
        std::cerr << path << ": catalogue " << loaded.error << "\n";
        return false;
    }
    catalogue = std::move(*loaded.value);
    return true;
}

// Numbers inside names compare by value, so Level_2 comes before Level_10.
bool NaturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // isdigit is undefined for negative values, which a plain char can hold, hence the casts.
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            std::size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) ++ie;
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) ++je;
            const std::string na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            // The longer run of digits is the larger number, so nothing is converted and no length
            // can overflow. This relies on numbers without leading zeros. In Level_2 and Level_10
            // the runs have lengths 1 and 2, which settles the order.
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ie, j = je;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i, ++j;
        }
    }
    // Reached when one name runs out with no difference found. The shorter one comes first, and
    // equal names give false, as std::sort requires.
    return a.size() - i < b.size() - j;
}

// The level files named by the paths: files as given, folders by their *.json files.
std::vector<std::string> CollectFiles(const std::vector<std::string>& paths, bool& ok) {
    // Paths keep the order they were given in; only the content of a folder is sorted. ok is set
    // to false but not to true here, so the caller has to start it as true. A bad path does not
    // stop the others.
    std::vector<std::string> files;
    for (const std::string& p : paths) {
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            std::vector<std::string> inFolder;
            // Looks at the folder itself and not at its subfolders. The iterator's order is
            // unspecified, which is why the names are sorted afterwards.
            for (const auto& entry : fs::directory_iterator(p, ec))
                if (entry.is_regular_file() && entry.path().extension() == ".json")
                    inFolder.push_back(entry.path().string());
            std::sort(inFolder.begin(), inFolder.end(), NaturalLess);
            // An empty folder counts as a failure, so that a run which checked nothing there does
            // not pass.
            if (inFolder.empty()) {
                std::cout << p << ": no level files (*.json) in this folder\n";
                ok = false;
            }
            files.insert(files.end(), inFolder.begin(), inFolder.end());
        } else if (fs::exists(p, ec)) {
            files.push_back(p);
        } else {
            std::cout << p << ": no such file or folder\n";
            ok = false;
        }
    }
    return files;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

std::string SwipesText(int swipes) { return swipes < 0 ? "-" : std::to_string(swipes); }

int Validate(const Args& args) {
    if (args.positional.empty()) return Usage("validate needs at least one file or folder");
    Catalogue catalogue;
    if (!LoadCatalogue(args, catalogue)) return 2;
    // ok follows the paths and failedFiles the contents; the exit status is 0 only when both are
    // good.
    bool ok = true;
    const std::vector<std::string> files = CollectFiles(args.positional, ok);
    const bool stats = args.Flag("--stats"), timing = args.Flag("--timing");
    int failedFiles = 0, faceChecks = 0;
    double slowestSolve = 0, slowestLeast = 0;
    std::string slowestSolveAt, slowestLeastAt;
    for (const std::string& file : files) {
        // A file that cannot be loaded is counted as failed and the run goes on, so one pass
        // reports on the whole pack.
        Loaded<Level> loaded = LoadLevelFile(file);
        if (!loaded.value) {
            std::cout << file << ": malformed: " << loaded.error << "\n";
            ++failedFiles;
            continue;
        }
        const Level& level = *loaded.value;
        LevelCheck check = CheckLevel(level, catalogue);
        // Solve face by face here (rather than ValidateLevel) to time each face.
        for (Face face : kFaces) {
            const auto t0 = std::chrono::steady_clock::now();
            // A false result leaves the face out of both the count and the timing.
            if (!SolveFace(check, face)) continue;
            ++faceChecks;
            const double ms = Milliseconds(std::chrono::steady_clock::now() - t0);
            // With >= even a first measurement of zero is recorded, so the file name is filled in
            // once any face has been timed.
            if (ms >= slowestSolve) slowestSolve = ms, slowestSolveAt = file + " " + std::string(FaceName(face));
        }
        // The verdict is read after the SolveFace calls, which were handed the same check.
        if (!check.Ok()) {
            ++failedFiles;
            // One line per failing face; problems of the whole file come first.
            std::map<int, std::string> lines;
            for (const LevelProblem& p : check.problems) {
                // -1 sorts before the face numbers in the map, which puts problems of the whole
                // file on the first line.
                const int key = p.face ? static_cast<int>(*p.face) : -1;
                std::string& line = lines[key];
                // Problems that share a key are joined by a semicolon into one line.
                line += (line.empty() ? "" : "; ") + p.reason;
            }
            for (const auto& [key, reasons] : lines) {
                const std::string where = key < 0 ? "malformed" : std::string(FaceName(static_cast<Face>(key)));
                std::cout << file << ": " << where << ": " << reasons << "\n";
            }
            continue;
        }
        if (!stats) continue;
        std::array<int, 4> swipes{};
        int sum = 0, most = 0;
        for (Face face : kFaces) {
            const auto f = static_cast<std::size_t>(face);
            swipes[f] = -1;
            // Only files that passed get this far, and the code relies on each face then having a
            // board. A face without a slider keeps -1, is printed as "-" and stays out of the sum
            // and the maximum.
            if (!check.boards[f]->Start()) continue;
            const auto t0 = std::chrono::steady_clock::now();
            const SwipeSearch search = LeastSwipes(*check.boards[f]);
            const double ms = Milliseconds(std::chrono::steady_clock::now() - t0);
            if (ms >= slowestLeast) slowestLeast = ms, slowestLeastAt = file + " " + std::string(FaceName(face));
            swipes[f] = static_cast<int>(search.swipes.size());
            sum += swipes[f];
            most = std::max(most, swipes[f]);
        }
        std::map<int, int> ids;
        // The map brings the counts out in order of id, whatever the order of items in the file.
        for (const LevelItem& item : level.arrToolData) ++ids[item.id];
        std::string items;
        for (const auto& [id, count] : ids) {
            const ToolRow* row = catalogue.Find(id);
            items += (items.empty() ? "" : ", ") + std::to_string(count) + " " + (row ? row->name : std::to_string(id));
        }
        std::cout << fs::path(file).filename().string() << "  " << level.setX << "x" << level.setY << "x" << level.setZ
                  << "  items " << level.arrToolData.size() << " (" << items << ")  swipes";
        for (Face face : kFaces)
            std::cout << " " << FaceName(face) << " " << SwipesText(swipes[static_cast<std::size_t>(face)]);
        std::cout << "  sum " << sum << " max " << most << "\n";
    }
    if (timing) {
        // If no face was timed, this prints 0.000 ms and an empty name.
        std::printf("slowest solvability proof: %.3f ms (%s)\n", slowestSolve, slowestSolveAt.c_str());
        if (stats) std::printf("slowest least-swipes search: %.3f ms (%s)\n", slowestLeast, slowestLeastAt.c_str());
    }
    std::cout << "validated " << files.size() << " level files, " << faceChecks
              << " faces with a slider: " << failedFiles << " failed\n";
    return ok && failedFiles == 0 ? 0 : 1;
}

int Generate(const Args& args) {
    const std::string seedText = args.Option("--seed"), out = args.Option("--out");
    if (seedText.empty() || out.empty()) return Usage("generate needs --seed and --out");
    std::uint64_t seed = 0;
    // Without --count the whole pack is generated.
    int count = kPackSize;
    try {
        std::size_t used = 0;
        // Base 0 lets the prefix choose the number system: 16, 0x10 and 020 are the same seed.
        seed = std::stoull(seedText, &used, 0);
        // stoull stops at the first character it cannot use. For 12abc used is 2 and the length 5,
        // so the text is refused.
        if (used != seedText.size()) throw std::invalid_argument(seedText);
        count = std::stoi(args.Option("--count", std::to_string(kPackSize)));
    } catch (const std::exception&) {
        return Usage("--seed and --count take numbers");
    }
    if (count < 1 || count > kPackSize) return Usage("--count must lie in 1.." + std::to_string(kPackSize));
    Catalogue catalogue;
    if (!LoadCatalogue(args, catalogue)) return 2;
    std::error_code ec;
    // The error code is not read; a folder that could not be made shows when the first file fails
    // to open.
    fs::create_directories(out, ec);
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        GeneratedLevel generated;
        try {
            // An exception ends the whole run, while a level that merely fails its check is
            // counted and left out below. Files written before either stay in place.
            generated = GenerateLevel(seed, i, catalogue);
        } catch (const std::exception& e) {
            std::cerr << "level " << i << ": " << e.what() << "\n";
            return 1;
        }
        // Nothing is written that the validator would refuse.
        const LevelCheck check = ValidateLevel(generated.level, catalogue);
        for (const LevelProblem& p : check.problems)
            std::cerr << "level " << i << ": " << (p.face ? std::string(FaceName(*p.face)) : "level") << ": "
                      << p.reason << "\n";
        if (!check.Ok()) {
            ++failed;
            continue;
        }
        // Levels count from 0, and a skipped level leaves a hole in the numbering.
        const fs::path path = fs::path(out) / ("Level_" + std::to_string(i) + ".json");
        // Binary mode keeps the line ends the same on each platform, and trunc replaces a level
        // left by an earlier run.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << LevelToText(generated.level);
        // One test covers a failed open as well, because writing to a stream that is not open sets
        // its fail state.
        if (!file) {
            std::cerr << path.string() << ": cannot be written\n";
            return 2;
        }
    }
    std::cout << "generated " << count - failed << " levels in " << out << " (seed " << seedText << ")\n";
    return failed == 0 ? 0 : 1;
}

// Loads one level and checks it; prints the problems and returns false when it is broken.
bool LoadChecked(const std::string& file, const Catalogue& catalogue, Level& level, LevelCheck& check) {
    Loaded<Level> loaded = LoadLevelFile(file);
    if (!loaded.value) {
        std::cerr << file << ": malformed: " << loaded.error << "\n";
        return false;
    }
    // The level is handed over before it is checked, so after a false result the caller may still
    // hold a level that loaded but has problems. Render depends on that. If loading fails, level
    // and check stay as they were.
    level = std::move(*loaded.value);
    check = CheckLevel(level, catalogue);
    for (const LevelProblem& p : check.problems)
        std::cerr << file << ": " << (p.face ? std::string(FaceName(*p.face)) : "malformed") << ": " << p.reason
                  << "\n";
    return check.Ok();
}

int Solve(const Args& args) {
    if (args.positional.size() != 1) return Usage("solve needs one level file");
    Catalogue catalogue;
    if (!LoadCatalogue(args, catalogue)) return 2;
    Level level;
    LevelCheck check;
    // Going on only after a good check is what allows the boards to be dereferenced without a test
    // below.
    if (!LoadChecked(args.positional[0], catalogue, level, check)) return 1;
    int status = 0;
    for (Face face : kFaces) {
        const auto& board = *check.boards[static_cast<std::size_t>(face)];
        std::cout << FaceName(face) << ":";
        if (!board.Start()) {
            std::cout << " no slider\n";
            continue;
        }
        const SwipeSearch search = LeastSwipes(board);
        // A face that cannot be solved sets the status to 1, but the remaining faces are still
        // printed.
        if (search.status != SwipeSearch::Status::solved) {
            std::cout << " unsolvable\n";
            status = 1;
            continue;
        }
        for (Swipe s : search.swipes) std::cout << " " << SwipeName(s);
        std::cout << "  (" << search.swipes.size() << " swipes)\n";
    }
    return status;
}

int Render(const Args& args) {
    const std::string out = args.Option("--out");
    if (args.positional.size() != 1 || out.empty()) return Usage("render needs one level file and --out");
    Catalogue catalogue;
    if (!LoadCatalogue(args, catalogue)) return 2;
    Level level;
    LevelCheck check;
    // The result is kept instead of ending the run, so a level with problems is still drawn for
    // inspection and the exit status is 1.
    const bool ok = LoadChecked(args.positional[0], catalogue, level, check);
    // Only the width is tested here. RenderLevel tests all three sizes itself, and its error text
    // leads to status 2.
    if (level.setX <= 0) return 1;
    // The double spaces matter: RenderLevel breaks the title at the second one, which puts the
    // swipe counts on a line of their own.
    std::string title = fs::path(args.positional[0]).stem().string() + "  " + std::to_string(level.setX) + "x" +
                        std::to_string(level.setY) + "x" + std::to_string(level.setZ) + "  least swipes:";
    for (Face face : kFaces) {
        const auto& board = check.boards[static_cast<std::size_t>(face)];
        // A broken level can get here without a board for some face, which shows as "?". A face
        // without a slider shows "-", one without a solution "x", and any other its number of
        // swipes.
        std::string s = "?";
        if (board && !board->Start())
            s = "-";
        else if (board) {
            const SwipeSearch search = LeastSwipes(*board);
            s = search.status == SwipeSearch::Status::solved ? std::to_string(search.swipes.size()) : "x";
        }
        title += " " + std::string(FaceName(face)) + " " + s;
    }
    const std::string error = levelgen::RenderLevel(level, catalogue, title, out);
    if (!error.empty()) {
        std::cerr << "levelgen: " << error << "\n";
        return 2;
    }
    std::cout << "wrote " << out << "\n";
    return ok ? 0 : 1;
}

int Curve(const Args& args) {
    const std::string out = args.Option("--out");
    if (args.positional.size() != 1 || out.empty()) return Usage("curve needs one folder and --out");
    Catalogue catalogue;
    if (!LoadCatalogue(args, catalogue)) return 2;
    bool ok = true;
    std::vector<levelgen::CurvePoint> points;
    // CollectFiles sorts a folder by number, so the curve runs in level order. It also clears ok
    // when the folder is absent or empty.
    for (const std::string& file : CollectFiles(args.positional, ok)) {
        Level level;
        LevelCheck check;
        // A refused level adds no point, so later ones move left: the horizontal axis counts the
        // points that were plotted, which need not match the numbers in the file names.
        if (!LoadChecked(file, catalogue, level, check)) {
            ok = false;
            continue;
        }
        levelgen::CurvePoint p{level.setX, level.setY, level.setZ, {}};
        for (Face face : kFaces) {
            const auto f = static_cast<std::size_t>(face);
            p.swipes[f] = -1;
            if (!check.boards[f]->Start()) continue;
            const SwipeSearch search = LeastSwipes(*check.boards[f]);
            // An unsolved face gets the same -1 as one without a slider, and RenderCurve counts
            // both as zero.
            p.swipes[f] = search.status == SwipeSearch::Status::solved ? static_cast<int>(search.swipes.size()) : -1;
        }
        points.push_back(p);
    }
    // With no usable level the list is empty; RenderCurve then returns an error text and the
    // status is 2.
    const std::string error = levelgen::RenderCurve(points, out);
    if (!error.empty()) {
        std::cerr << "levelgen: " << error << "\n";
        return 2;
    }
    std::cout << "wrote " << out << " (" << points.size() << " levels)\n";
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage("");
    const std::string verb = argv[1];
    const std::vector<std::string> valued{"--catalogue", "--seed", "--out", "--count"};
    const Args args = ParseArgs(argc, argv, valued, {"--stats", "--timing"});
    // Options are checked before the verb, so with both wrong the message names the option.
    if (!args.error.empty()) return Usage(args.error);
    if (verb == "validate") return Validate(args);
    if (verb == "generate") return Generate(args);
    if (verb == "solve") return Solve(args);
    if (verb == "render") return Render(args);
    if (verb == "curve") return Curve(args);
    // The comma operator drops the 2 that Usage returns, because asking for help is a success. As
    // a verb, --help stands at argv[1], which ParseArgs does not read.
    if (verb == "--help" || verb == "help") return Usage(""), 0;
    return Usage("unknown verb " + verb);
}
