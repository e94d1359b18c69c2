/*
 * Renders the sound and texture catalogues to disk with a small pool of threads, then prunes files
 * the catalogues no longer list. Workers take positions from a shared atomic counter, map them to
 * a sound or a texture and write one file per job. The first exception is stored and rethrown once
 * the threads are joined. Pruning comes after that rethrow, so a failed run prunes nothing.
 */
#include "assetgen/Generate.h"

#include "assetgen/Catalogue.h"
#include "assetgen/Wav.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace morva::assetgen {

namespace {

// Matches on the stem: with ext ".wav", "door.wav" stays if keep holds "door". Subfolders and
// other extensions are left alone.
void removeStale(const std::filesystem::path& dir, const std::string& ext, const std::set<std::string>& keep,
                 std::vector<std::string>& removed) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ext) continue;
        if (keep.count(entry.path().stem().string())) continue;
        std::filesystem::remove(entry.path());
        removed.push_back(entry.path().string());
    }
}

} // namespace

GenerationReport generateAll(const std::filesystem::path& outDir, unsigned threads) {
    const SoundList& sounds = soundCatalogue();
    const TextureList& textures = textureCatalogue();
    const auto soundDir = outDir / "sounds";
    const auto textureDir = outDir / "textures";
    std::filesystem::create_directories(soundDir);
    std::filesystem::create_directories(textureDir);

    // Jobs: longest first (loops, then the rest) so the workers finish together.
    std::vector<std::size_t> order(sounds.size() + textures.size());
    // One index range spans both lists: with 3 sounds and 2 textures, 0 to 2 are sounds, and 3 and
    // 4 are textures 0 and 1.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_partition(order.begin(), order.end(),
                          [&](std::size_t i) { return i < sounds.size() && sounds[i].loop; });

    std::atomic<std::size_t> next{0};
    std::atomic<std::uintmax_t> bytes{0};
    std::mutex errorMutex;
    std::exception_ptr firstError;
    auto worker = [&] {
        for (;;) {
            const std::size_t k = next.fetch_add(1);
            if (k >= order.size()) return;
            const std::size_t i = order[k];
            try {
                std::filesystem::path path;
                if (i < sounds.size()) {
                    path = soundDir / (sounds[i].name + ".wav");
                    writeWav(path, renderSound(sounds[i]), kRate);
                } else {
                    const TextureAsset& t = textures[i - sounds.size()];
                    path = textureDir / (t.name + ".png");
                    writePng(path, renderTexture(t));
                }
                bytes += std::filesystem::file_size(path);
            } catch (...) {
                std::lock_guard lock(errorMutex);
                if (!firstError) firstError = std::current_exception();
                // Moving the counter to the end stops further jobs from being taken; those already
                // running still finish.
                next = order.size();
            }
        }
    };
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    threads = std::min<unsigned>(threads, unsigned(order.size()));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread is a worker too, which also covers empty catalogues,
    // where threads is 0.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    // The workers hold references to locals of this function, so they must be joined before it
    // returns or throws.
    for (std::thread& t : pool) t.join();
    if (firstError) std::rethrow_exception(firstError);

    GenerationReport report;
    report.sounds = int(sounds.size());
    report.textures = int(textures.size());
    report.bytes = bytes;
    std::set<std::string> soundNames, textureNames;
    for (const auto& s : sounds) soundNames.insert(s.name);
    for (const auto& t : textures) textureNames.insert(t.name);
    removeStale(soundDir, ".wav", soundNames, report.removed);
    removeStale(textureDir, ".png", textureNames, report.removed);
    return report;
}

} // namespace morva::assetgen
