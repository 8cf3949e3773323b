/*
 * Decodes the pictures listed by a scene on worker threads, so that loading them later costs less.
 * The constructors hand a list to Start, which finds the files on the calling thread and then
 * launches the workers, each filling in jobs that no other worker touches. Finish waits for them
 * and passes each good result through Texture to the resource cache on its own calling thread. The
 * destructor joins too, so the object can be dropped without Finish.
 */
#include "engine/PicturePreload.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <memory>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/StartupTimes.h"

namespace engine {

namespace {

constexpr unsigned kMaxThreads = 4;

struct ListedType {
    const char* name;
    std::type_index type;
};

const ListedType kListedTypes[] = {{"Sprite", std::type_index(typeid(Sprite))},
                                   {"Texture", std::type_index(typeid(Texture))}};

}  // namespace

std::vector<PicturePreload::Picture> PicturePreload::ListedIn(const nlohmann::json& scene, const std::string& source) {
    std::vector<Picture> pictures;
    if (!scene.is_object()) return pictures;
    const auto list = scene.find("preload");
    // A missing or null list is normal and stays silent; only a malformed one is logged.
    if (list == scene.end() || list->is_null()) return pictures;
    // One bad entry discards the whole list, including the pictures accepted before it.
    const auto refuse = [&](const std::string& why) {
        Log::Error(source, ": \"preload\" ", why, "; no picture is decoded ahead");
        return std::vector<Picture>{};
    };
    if (!list->is_object()) return refuse("is not an object of picture lists");
    for (const auto& [name, paths] : list->items()) {
        const auto known = std::find_if(std::begin(kListedTypes), std::end(kListedTypes),
                                        [&](const ListedType& t) { return name == t.name; });
        if (known == std::end(kListedTypes)) return refuse("names \"" + name + "\", neither Sprite nor Texture");
        if (!paths.is_array()) return refuse("has a \"" + name + "\" that is not a list of resource paths");
        for (const nlohmann::json& path : paths) {
            // The type is checked first, since get<std::string> throws on a value that is not a
            // string.
            if (!path.is_string() || !Resources::IsSafeRelativePath(path.get<std::string>()))
                return refuse("has an entry " + path.dump() + " that is not a resource path");
            pictures.push_back({known->type, path.get<std::string>()});
        }
    }
    return pictures;
}

unsigned PicturePreload::DefaultThreads() {
    // The cores this process is allowed on (taskset), not all of the machine's.
    cpu_set_t set;
    CPU_ZERO(&set);
    int cores = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
    // Used when the affinity call fails. It may return 0 as well, which the max below turns into
    // one thread. 8 cores give 7, cut to 4; 2 cores give 1.
    if (cores <= 0) cores = static_cast<int>(std::thread::hardware_concurrency());
    // One core stays with the thread that opens the window meanwhile: it is the one the
    // first frame waits for.
    return std::clamp(static_cast<unsigned>(std::max(cores - 1, 1)), 1u, kMaxThreads);
}

PicturePreload::PicturePreload(const std::vector<std::filesystem::path>& roots, std::string_view scene,
                               unsigned threads) {
    const Resources finder(roots);
    const auto file = finder.FindAssetFile(std::string(scene) + ".json");
    if (!file) return;  // loading the scene says so
    std::ifstream in(*file, std::ios::binary);
    // With exceptions turned off, broken JSON comes back as a discarded value.
    const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded()) return;  // loading the scene says so
    Start(roots, ListedIn(data, file->string()), threads);
}

PicturePreload::PicturePreload(const std::vector<std::filesystem::path>& roots, std::vector<Picture> pictures,
                               unsigned threads) {
    Start(roots, std::move(pictures), threads);
}

PicturePreload::~PicturePreload() { Join(); }

void PicturePreload::Start(const std::vector<std::filesystem::path>& roots, std::vector<Picture> pictures,
                           unsigned threads) {
    const Resources finder(roots);
    const std::vector<std::string> png{".png"};
    m_jobs.reserve(pictures.size());
    for (Picture& picture : pictures) {
        Job job{std::move(picture), {}, {}};
        // A picture without a file keeps an empty name, which both the workers and Finish skip.
        if (const auto file = finder.FindResourceFile(job.picture.path, png)) job.file = file->string();
        // The list must be complete before the first thread starts: the workers read its size and
        // elements without a lock.
        m_jobs.push_back(std::move(job));
    }
    // Each worker takes the next job by its index and writes only that job's result.
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    // The shared pointer keeps the counter alive after Start returns. `this` is captured plainly,
    // so the object must stay in place until Join.
    const auto work = [this, next] {
        // The atomic increment gives each index to one worker; a worker ends when its index is
        // past the last job.
        for (std::size_t i = (*next)++; i < m_jobs.size(); i = (*next)++)
            if (!m_jobs[i].file.empty()) m_jobs[i].decoded = Texture::DecodePng(m_jobs[i].file);
    };
    // No more threads than jobs, so an empty list starts none; a request for 0 counts as 1.
    const std::size_t count = std::min<std::size_t>(std::max(threads, 1u), m_jobs.size());
    m_threads.reserve(count);
    for (std::size_t t = 0; t < count; ++t) m_threads.emplace_back(work);
}

void PicturePreload::Join() {
    for (std::thread& thread : m_threads) thread.join();
    // Leaves nothing for a second Join, such as the destructor's after Finish; joining the same
    // thread twice would throw.
    m_threads.clear();
}

void PicturePreload::Finish(Resources& resources) {
    if (m_finished) return;
    m_finished = true;
    const double started = StartupTimes::Now();
    // Only after this may the decoded results be read here. The time recorded is the wait for the
    // workers, not their decoding.
    Join();
    StartupTimes::AddPictureTime(StartupTimes::Now() - started);
    const std::vector<std::string> png{".png"};
    for (Job& job : m_jobs) {
        if (job.file.empty() || !job.decoded.failure.empty()) continue;
        // Offered only for the file that this resource path finds now.
        const auto file = resources.FindResourceFile(job.picture.path, png);
        // If the path now leads to another file, the decoded picture is dropped, since it would
        // show the wrong content.
        if (!file || file->string() != job.file) continue;
        // The offer must come before LoadRaw, which is the load meant to take it.
        Texture::OfferDecoded(job.file, std::move(job.decoded));
        resources.LoadRaw(job.picture.type, job.picture.path);
        // Not taken when the resource was in the cache already.
        Texture::WithdrawOffers();
    }
    m_jobs.clear();
}

}  // namespace engine
