#pragma once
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
    // Reads a scene file with its "include" files spliced in. SceneError on failure.
    static nlohmann::json readFile(const std::filesystem::path& file);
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

    // Top-level sections that services read; anything else is a typo.
    static const std::vector<std::string>& sections();
};

} // namespace morva
