#pragma once
#include <string>

#include "housegen/Json.h"
#include "housegen/Plan.h"

namespace morva::housegen {

// The house scene file: settings, the moving parts as templates and the
// house under one root object "House".
Json buildScene(const Plan& plan);
// A scene file that includes the house and puts every moving part in its
// resting place, for looking at the house and walking it without the game.
Json buildMovablesScene(const Plan& plan);

// The pieces buildScene puts together.
void buildShell(const Plan& plan, Json& house, std::vector<Movable>& movables);
void buildStairs(const Plan& plan, Json& house);
void buildProp(const Prop& prop, Json& parent);
Json buildMovable(const Movable& m);
// The rooms as cells and their openings as portals, for the renderer's culling.
Json buildCells(const Plan& plan);
void buildLamp(const Lamp& lamp, Json& parent);

// "House/GroundFloor/Kitchen" -> that group under the root, made when missing.
Json& groupAt(Json& house, const std::string& path);

} // namespace morva::housegen
