/*
 * Gathers the asset recipes into two lists, each built on first use, and turns a single recipe
 * into finished samples or pixels. Each render seeds its own generator from the asset's name, so
 * adding or reordering recipes leaves the random streams of the others alone.
 */
#include "assetgen/Catalogue.h"

#include <cmath>
#include <stdexcept>

namespace morva::assetgen {

const SoundList& soundCatalogue() {
    static const SoundList list = [] {
        SoundList l;
        addFootstepSounds(l);
        addDoorSounds(l);
        addObjectSounds(l);
        addMechanismSounds(l);
        addWeaponSounds(l);
        addCarSounds(l);
        addPlayerSounds(l);
        addCreatureSounds(l);
        addMorvaSounds(l);
        addInterfaceSounds(l);
        addAmbienceSounds(l);
        addMusic(l);
        return l;
    }();
    return list;
}

const TextureList& textureCatalogue() {
    static const TextureList list = [] {
        TextureList l;
        addHouseTextures(l);
        addOutdoorTextures(l);
        addOverlayTextures(l);
        addInterfaceTextures(l);
        addLetteringTextures(l);
        return l;
    }();
    return list;
}

Buffer renderSound(const SoundAsset& asset) {
    Rng rng(seedFromName(asset.name));
    Buffer b = asset.make(rng);
    // Checked first because the mean below divides by the sample count.
    if (b.empty()) throw std::runtime_error("sound " + asset.name + " has no samples");
    for (float s : b)
        if (!std::isfinite(s)) throw std::runtime_error("sound " + asset.name + " has non-finite samples");
    if (asset.loop) {
        // A constant offset keeps the seam intact, unlike a high-pass.
        double mean = 0;
        for (float s : b) mean += s;
        mean /= double(b.size());
        for (float& s : b) s -= float(mean);
    } else {
        // The offset goes first so it can't hide the quiet tail, and the fade follows the trim so
        // it lands on the final end.
        b = highpass(b, 25.0f);
        trimTail(b, 0.001f);
        fadeEdges(b, 0.002f, 0.03f);
    }
    // Last, since the steps above change the peak.
    normalize(b, asset.peak);
    return b;
}

Image renderTexture(const TextureAsset& asset) {
    Rng rng(seedFromName(asset.name));
    return asset.make(rng);
}

} // namespace morva::assetgen
