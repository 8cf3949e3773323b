// boxpaint: parses the command line, builds the application, loads the main scene and runs
// it, headless or in real time, then writes what the command line asked for.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "Automation.h"
#include "CommandLine.h"
#include "GameSetup.h"
#include "PathChecks.h"
#include "Script.h"
#include "StateDump.h"
#include "ToolkitDemo.h"
#include "engine/Application.h"
#include "engine/Automation.h"
#include "engine/Clock.h"
#include "engine/DataFolderLock.h"
#include "engine/JavaError.h"
#include "engine/JavaVm.h"
#include "engine/LeakCheck.h"
#include "engine/Log.h"
#include "engine/PicturePreload.h"
#include "engine/Prefab.h"
#include "engine/Preferences.h"
#include "engine/ProgramLocation.h"
#include "engine/Random.h"
#include "ui/Localization.h"
#include "ui/screens/UIAgree55.h"

namespace {

using namespace boxpaint::app;

// The XDG data folder of the game: $XDG_DATA_HOME/boxpaint, or ~/.local/share/boxpaint.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "boxpaint";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "boxpaint";
    return std::filesystem::current_path() / ".boxpaint";
}

// The content folder beside the program, installed or in the build tree alike; empty when
// the program's folder is unknown.
std::filesystem::path ContentFolder() {
    const std::filesystem::path folder = engine::ProgramLocation::Folder();
    if (folder.empty()) return {};
    return (folder / BOXPAINT_CONTENT_FROM_BINARY).lexically_normal();
}

// The code the desktop bridge reports for --lang: the one whose column serves the language
// named (a standard tag such as "id" or "pt-BR"), or English with a warning when none does.
std::string SystemLanguage(const Options& options) {
    if (!options.language) return "";
    if (auto code = Localization::CodeForTag(*options.language)) return *code;
    engine::Log::Warning("--lang ", *options.language, ": no translation serves this language; showing English");
    return "en";
}

// The SDK stand-in's jar for --bridge java: the --classpath jar, or boxpaint-sdkstub.jar in the
// --classpath folder or else in the program's folder.
std::filesystem::path StandInJar(const Options& options) {
    constexpr const char* kJar = "boxpaint-sdkstub.jar";
    if (options.classpath) {
        std::error_code error;
        return std::filesystem::is_directory(*options.classpath, error) ? *options.classpath / kJar
                                                                         : *options.classpath;
    }
    return engine::ProgramLocation::Folder() / kJar;
}

// Starts the Java virtual machine on the stand-in's jar. When it cannot start, says why; the
// SDK then finds no native side and runs on the empty bridge.
void StartJavaBridge(const Options& options) {
    const std::filesystem::path jar = StandInJar(options);
    std::error_code error;
    if (!std::filesystem::is_regular_file(jar, error)) {
        engine::Log::Error("--bridge java: no SDK stand-in at ", jar.string(), " (name it with --classpath)");
        return;
    }
    try {
        engine::JavaVmOptions vm;
        vm.classPath = {jar};
        engine::JavaVm::Start(vm);
    } catch (const engine::JavaError& failure) {
        engine::Log::Error("--bridge java: the Java virtual machine did not start: ", failure.what());
    }
}

// The run's exit status once it has quit and saved: 128 + the signal that ended it (143 for
// SIGTERM, 130 for SIGINT), as shells report a process a signal ended; 0 otherwise.
int QuitStatus(const engine::Application& app) {
    const int sig = app.TerminationSignal();
    return sig != 0 ? 128 + sig : 0;
}

// Exit status of a run whose last save of the preferences (the player record) failed.
constexpr int kExitNotSaved = 3;

// Takes the data folder for this process, or says on standard error why not: another game
// holds it, or it is not a folder that can be written. Nothing in the folder changes then.
bool ClaimDataFolder(const engine::DataFolderLock& lock) {
    if (lock.Held()) return true;
    std::cerr << "boxpaint: " << lock.Message()
              << (lock.GetStatus() == engine::DataFolderLock::Status::InUse
                      ? "; another game is running on it (give it another --data-dir)"
                      : "; name a folder that can be written with --data-dir")
              << "\n";
    return false;
}

// A save that fails once the file has grown past a file-size limit is an error to report,
// never a reason for the process to be killed with the record unsaved.
void KeepRunningPastFileSizeLimits() { std::signal(SIGXFSZ, SIG_IGN); }

// Whether the last save of the preferences, which hold the player record, reached the disk;
// if not, says so on standard error as the run ends.
bool RecordSaved(engine::Application& app) {
    const engine::Preferences& prefs = app.GetRuntime().GetPreferences();
    if (!prefs.LastSaveFailed()) return true;
    std::cerr << "boxpaint: the player record could not be saved to " << prefs.File().string()
              << "; the file holds the last save that succeeded\n";
    return false;
}

int Run(const Options& options) {
    std::vector<Action> actions;
    if (options.script) {
        ScriptResult script = LoadScript(*options.script);
        if (auto* error = std::get_if<ScriptError>(&script)) {
            std::cerr << "boxpaint: " << error->Text() << "\n";
            return 2;
        }
        actions = std::get<std::vector<Action>>(std::move(script));
    }
    if (const auto fault = CheckPaths(options)) {
        std::cerr << "boxpaint: " << *fault << "\n";
        return 2;
    }

    const std::filesystem::path dataDir = options.dataDir.value_or(DefaultDataDir());
    const engine::DataFolderLock dataLock(dataDir, "boxpaint.lock");
    if (!ClaimDataFolder(dataLock)) return 2;
    KeepRunningPastFileSizeLimits();
    if (!engine::Log::OpenFile(dataDir / "boxpaint.log"))
        engine::Log::Warning("cannot write the log file in ", dataDir.string());

    engine::Log::Info("boxpaint ", BOXPAINT_VERSION, ": scene ", options.scene, ", data folder ", dataDir.string(),
                      options.headless ? ", headless" : "");

    // Without a seed the sequence keeps the seed it took from the system.
    if (options.seed) {
        engine::Random::Seed(*options.seed);
        engine::Log::Info("random seed ", *options.seed);
    }

    if (options.clock) {
        const ClockStart& c = *options.clock;
        engine::Clock::Inject(engine::DateTime{c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond});
    }

    engine::ApplicationConfig config;
    config.headless = options.headless;
    config.fixedFps = options.fps.value_or(60.0);
    config.fixedStepWithWindow = options.fps.has_value();
    config.vsync = options.vsync;
    config.windowWidth = options.windowWidth;
    config.windowHeight = options.windowHeight;
    config.frameLimit = options.frames.value_or(0);
    config.runtime.assetRoots = options.assetRoots;
    if (const std::filesystem::path content = ContentFolder(); !content.empty()) {
        config.runtime.assetRoots.push_back(content);
    } else {
        engine::Log::Error("cannot tell where the program is: name its content folder with --assets");
    }
    for (const std::filesystem::path& root : config.runtime.assetRoots)
        engine::Log::Info("resource root ", root.string());
    for (const std::string& warning : AssetRootWarnings(options)) engine::Log::Warning(warning);
    config.runtime.dataDir = dataDir;

    if (options.headless && !options.frames && actions.empty())
        engine::Log::Warning("headless with neither --frames nor a script: the run goes on until it is stopped");

    // The scene's pictures decode on a few threads while the window opens.
    engine::PicturePreload pictures(config.runtime.assetRoots, options.scene);
    engine::Application app(config);
    if (!app.WindowError().empty()) {
        std::cerr << "boxpaint: no window: " << app.WindowError() << " (--headless runs without one)\n";
        engine::Log::CloseFile();
        return 2;
    }
    game::LaunchOptions launch;
    launch.economy = options.economy == EconomyMode::On ? "on" : options.economy == EconomyMode::Off ? "off" : "remote";
    launch.language = SystemLanguage(options);
    launch.ads = AdsModeOf(options);
    launch.reportUrl = options.reportUrl.value_or("");
    launch.javaBridge = options.javaBridge;
    if (options.javaBridge) StartJavaBridge(options);
    game::RegisterGame(launch);
    // Declining the consent quits as closing the window does (quit notification, save).
    UIAgree55::quitApplication = [&app] { app.RequestQuit(); };
    ToolkitDemoPanel::Register();
    pictures.Finish(app.GetRuntime().GetResources());
    if (!engine::LoadScene(options.scene)) return 1;

    Automation automation(app, std::move(actions),
                          glm::vec2(static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)));
    app.Run([&](std::int64_t frame) { automation.BeforeFrame(frame); });

    if (options.dumpState && !WriteStateDump(*options.dumpState)) return 1;
    // The frame drawn last; a headless run has none and says so.
    if (options.screenshot && !app.SaveScreenshot(options.screenshot->string()) && app.HasWindow()) {
        engine::Log::CloseFile();
        return 1;
    }
    const bool saved = RecordSaved(app);
    engine::Log::CloseFile();
    // An unsaved record is what the caller most needs to hear of, even after a signal.
    return saved ? QuitStatus(app) : kExitNotSaved;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    CommandLineResult parsed = ParseCommandLine(args, BOXPAINT_VERSION);
    if (auto* exit = std::get_if<CommandLineExit>(&parsed)) {
        std::FILE* out = exit->status == 0 ? stdout : stderr;
        std::fprintf(out, "%s\n", exit->text.c_str());
        return exit->status;
    }
    const int status = Run(std::get<Options>(parsed));
    engine::CheckLeaksNow();
    return status;
}
