#pragma once
#include <string>

#include "housegen/Json.h"
#include "housegen/Plan.h"

// Small builders for the scene file's objects and components.
namespace morva::housegen {

// An empty object at a local position.
Json object(const std::string& name, V3 pos = {}, const std::string& tag = "");
// Adds a child and returns it (references stay valid until the next add).
Json& addChild(Json& parent, Json child);
// The group child of that name, made when missing.
Json& group(Json& parent, const std::string& name);
void setRotationY(Json& obj, double degrees);
void addComponent(Json& obj, Json component);

Json renderer(const Surface& s, const std::string& mesh = "box", const std::string& shader = "");
Json boxCollider(V3 center = {}, V3 size = {1, 1, 1});
Json ignoredByNavigation();

// An axis-aligned box between two corners (in its parent's space), drawn with
// the surface and, when solid, with a collider.
Json box(const std::string& name, V3 min, V3 max, const Surface& s, bool solid, const std::string& tag = "");
// A generated shape (fitted to the unit cube) filling the box between two
// corners, not solid: a box of the same extents with shape.
Json shapedBox(const std::string& name, const std::string& mesh, V3 min, V3 max, const Surface& s,
               const std::string& shader = "");
// A built-in shape at a position with a size (scale), not solid.
Json shape(const std::string& name, const std::string& mesh, V3 pos, V3 scale, const Surface& s,
           const std::string& shader = "");

} // namespace morva::housegen
