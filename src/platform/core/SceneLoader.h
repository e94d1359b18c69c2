#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace morva {

class Engine;
class Assets;
class GameObject;

// Reads scene files: JSON with "templates" and "objects", each object with
// name, tag, layer, active, transform, components and children. Everything is
// checked before anything goes live; errors name file, object path and field.
class SceneLoader {
public:
    // Limits far above any real scene (the house is about 1.3 MB, 14 levels
    // of JSON, 5 of objects, 3,000 objects); beyond them a file is refused.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;
    static constexpr int kMaxNesting = 200;
    static constexpr size_t kMaxIncludeDepth = 16;
    static constexpr size_t kMaxIncludedFiles = 256;
    static constexpr size_t kMaxObjects = 250000;
    static constexpr size_t kMaxObjectDepth = 100;
    // Reads a scene file with its "include" files spliced in. Includes stay
    // inside the file's own folder or the asset folders. SceneError on failure.
    static nlohmann::json readFile(const std::filesystem::path& file, const Assets& assets = noAssets());
    static nlohmann::json parse(const std::string& text, const std::string& label);
    // Builds the document into a scratch engine (finding files through
    // assets) and throws SceneError with every problem found.
    static void check(const nlohmann::json& doc, const std::string& label, const Assets& assets = noAssets());
    // Builds the document's templates and objects into engine, not yet live;
    // on any error nothing stays behind and SceneError is thrown.
    static std::vector<GameObject*> build(Engine& engine, const nlohmann::json& doc, const std::string& label);
    // check() plus the scene contract each placed type declares. Empty when clean.
    static std::vector<std::string> validate(const std::filesystem::path& file, const Assets& assets);
    static std::vector<std::string> validateDocument(const nlohmann::json& doc, const std::string& label,
                                                     const Assets& assets = noAssets());
    static const Assets& noAssets();
    // The assets of the engine whose scene this thread is building, null
    // otherwise: field values naming files (sounds) are checked against them
    // as they are set, so checking a file finds what loading it would.
    static const Assets* assetsBeingBuilt();

    // Top-level sections that services read; anything else is a typo.
    static const std::vector<std::string>& sections();
};

} // namespace morva
