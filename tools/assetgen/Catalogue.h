#pragma once
#include "assetgen/Dsp.h"
#include "assetgen/Image.h"
#include "assetgen/Rng.h"

#include <functional>
#include <string>
#include <vector>

namespace morva::assetgen {

// One generated clip: written as sounds/<name>.wav.
struct SoundAsset {
    std::string name;
    std::string description;
    bool loop = false; // a seamless loop (no fades; its end runs into its start)
    float peak = 0.8f; // peak level after normalising
    std::function<Buffer(Rng&)> make;
};

// One generated image: written as textures/<name>.png.
struct TextureAsset {
    std::string name;
    std::string description;
    bool tiles = true; // repeats seamlessly in both directions
    std::function<Image(Rng&)> make;
};

using SoundList = std::vector<SoundAsset>;
using TextureList = std::vector<TextureAsset>;

// Every asset the tool writes, in a fixed order.
const SoundList& soundCatalogue();
const TextureList& textureCatalogue();

// Renders one asset exactly as it is written: seeded from its name,
// normalised, edges faded (one-shots) or left seamless (loops).
// Throws std::runtime_error if a recipe produced no samples or non-finite values.
Buffer renderSound(const SoundAsset& asset);
Image renderTexture(const TextureAsset& asset);

// Recipe groups, one per file.
void addFootstepSounds(SoundList& out);
void addDoorSounds(SoundList& out);
void addObjectSounds(SoundList& out);
void addMechanismSounds(SoundList& out);
void addWeaponSounds(SoundList& out);
void addCarSounds(SoundList& out);
void addPlayerSounds(SoundList& out);
void addCreatureSounds(SoundList& out);
void addMorvaSounds(SoundList& out);
void addInterfaceSounds(SoundList& out);
void addAmbienceSounds(SoundList& out);
void addMusic(SoundList& out);

void addHouseTextures(TextureList& out);
void addOutdoorTextures(TextureList& out);
void addOverlayTextures(TextureList& out);
void addInterfaceTextures(TextureList& out);
void addLetteringTextures(TextureList& out);

} // namespace morva::assetgen
