// The scene document: settings, moving parts as templates, the house tree.
#include "housegen/Build.h"

#include <algorithm>

#include "housegen/SceneJson.h"

namespace morva::housegen {

namespace {

// Shared by the house's lamps and the player's view light. The shadows key is left out, not set to
// false, for the other kinds of lamp.
Json light(const Lamp& l) {
    Json c = Json::object();
    c["type"] = "Light";
    c["lightType"] = "point";
    c["color"] = color(l.color);
    c["intensity"] = round3(l.intensity);
    c["range"] = round3(l.range);
    // A room's main lamp shadows the room below it, where the quality allows.
    if (l.kind == LampKind::Ceiling || l.kind == LampKind::Bulb) c["shadows"] = true;
    return c;
}

// Lamp bodies glow in their light's colour, paled towards white where they
// burn brightest (k towards 1), so the glow pass catches them; the light
// itself sits just below them.
Surface glow(const Lamp& l, double k) {
    // With k = 1 a channel of 0.5 becomes 0.5 + 0.5 * 0.45 = 0.725; with k = 0.5 it is paled less
    // and then halved, to about 0.306. The cap comes before the last factor.
    auto pale = [&](double c) { return std::min(1.0, c + (1 - c) * 0.45 * k) * k; };
    return look::plain({pale(l.color.r), pale(l.color.g), pale(l.color.b)});
}

// Puts a lower and an upper panel on both faces, in the leaf's own space with the hinge at x = 0.
// A leaf 2.1 high gets panels from 0.25 to 0.95 and from 1.15 to 1.85. The margins need a leaf
// wider than 0.36 and higher than 0.7, or the corners would cross.
void leafPanels(Json& leaf, double w, double h, double t, const Surface& s) {
    for (int side : {-1, 1}) {
        // On the -z face z1 lies below z0, which is why the box call sorts the two with min and
        // max.
        const double z0 = side * t / 2, z1 = z0 + side * 0.015;
        for (int i = 0; i < 2; ++i) {
            const double y0 = i == 0 ? 0.25 : h * 0.5 + 0.1, y1 = i == 0 ? h * 0.5 - 0.1 : h - 0.25;
            addChild(leaf, box("Panel", {0.18, y0, std::min(z0, z1)}, {w - 0.18, y1, std::max(z0, z1)}, s, false));
        }
    }
}

// Outside it is night: what stands in the garden, the facades and the roof are
// drawn as if under a weak moon, without taking the lamps, so the house reads
// from outside while no light leaks into the rooms.
void moonlit(Json& obj) {
    // Recolours the object and everything under it. Renderers that already name a shader, such as
    // glass and lamp shades, keep their look; as this pass sets a shader itself, visiting the same
    // object twice doesn't darken it twice.
    if (obj.contains("components"))
        for (Json& c : obj["components"])
            if (c["type"] == "MeshRenderer" && !c.contains("shader")) {
                c["shader"] = "unlit";
                // Taken after the shader key is inserted, since an insertion may move the object's
                // entries and leave an earlier reference dangling. The new colour is worked out in
                // full before it overwrites what k refers to.
                const Json& k = c["color"];
                // Blue is dimmed least, which gives the cold cast: a grey of 0.5 becomes 0.3,
                // 0.33, 0.425. Alpha is kept, or taken as 1 when the colour has three entries.
                c["color"] = color({k[0].get<double>() * 0.6, k[1].get<double>() * 0.66, k[2].get<double>() * 0.85,
                                    k.size() > 3 ? k[3].get<double>() : 1.0});
            }
    if (obj.contains("children"))
        for (Json& ch : obj["children"]) moonlit(ch);
}

// Looks for facades at any depth. Once a name starts with "Facade" the whole subtree is
// recoloured; otherwise the search goes on below. Children need a string name, or get() throws.
void moonlitFacades(Json& group) {
    if (!group.contains("children")) return;
    for (Json& ch : group["children"]) {
        if (ch["name"].get<std::string>().rfind("Facade", 0) == 0) moonlit(ch);
        else moonlitFacades(ch);
    }
}

} // namespace

// Makes the template for one moving part, with its origin at the point it turns about or slides
// from, so a behaviour only has to change the object's own transform. The kind string picks the
// geometry; an unknown kind gives an object with no geometry.
Json buildMovable(const Movable& m) {
    Json o = object(m.name, m.pos, m.tag);
    // Compared after rounding, so an angle of 0.0004 counts as zero and no rotation is written.
    if (round3(m.rot.x) != 0 || round3(m.rot.y) != 0 || round3(m.rot.z) != 0) o["rotation"] = vec(m.rot);
    const double w = m.size.x, h = m.size.y, t = m.size.z;
    const Surface knob = look::metal();
    const Surface darker{
        m.surface.texture, {m.surface.color.r * 0.8, m.surface.color.g * 0.8, m.surface.color.b * 0.8}, m.surface.tile};
    if (m.kind == "door" || m.kind == "garagedoor" || m.kind == "cupboard" || m.kind == "glassdoor" ||
        m.kind == "grating") {
        // Leaf from the hinge (origin) along +x, standing on its bottom edge.
        addComponent(o, boxCollider({w / 2, h / 2, 0}, {w, h, t}));
        if (m.kind == "grating") {
            // Rounds down, so the gaps are at least 0.16: a width of 1.0 gives n = 6 and seven
            // bars about 0.167 apart, the outer two on the edges. The width must reach 0.16, as n
            // divides below.
            const int n = static_cast<int>(w / 0.16);
            for (int i = 0; i <= n; ++i) {
                const double x = i * w / n;
                addChild(o, box("Bar", {x - 0.02, 0, -t / 2}, {x + 0.02, h, t / 2}, m.surface, false));
            }
            // Only top and bottom rails are needed; the first and last bars close the sides.
            addChild(o, box("Frame", {0, h - 0.06, -t / 2}, {w, h, t / 2}, m.surface, false));
            addChild(o, box("Frame", {0, 0, -t / 2}, {w, 0.06, t / 2}, m.surface, false));
        } else if (m.kind == "glassdoor") {
            addChild(o, box("Frame", {0, 0, -t / 2}, {0.06, h, t / 2}, m.surface, false));
            addChild(o, box("Frame", {w - 0.06, 0, -t / 2}, {w, h, t / 2}, m.surface, false));
            addChild(o, box("Frame", {0, 0, -t / 2}, {w, 0.06, t / 2}, m.surface, false));
            addChild(o, box("Frame", {0, h - 0.06, -t / 2}, {w, h, t / 2}, m.surface, false));
            Json glass = box("Glass", {0.06, 0.06, -0.005}, {w - 0.06, h - 0.06, 0.005},
                             {"textures/glass.png", {0.6, 0.66, 0.68, 0.25}, 1}, false);
            // Relies on box() putting the renderer first among the components. It must happen
            // before addChild, which is handed the finished pane.
            glass["components"][0]["shader"] = "transparent";
            addChild(o, glass);
            addChild(o, shape("Knob", "sphere", {w - 0.08, h * 0.5, t / 2 + 0.02}, {0.05, 0.05, 0.05}, knob));
        } else {
            Json leaf = box("Leaf", {0, 0, -t / 2}, {w, h, t / 2}, m.surface, false);
            addChild(o, leaf);
            if (m.kind == "door") {
                Json panels = object("Panels");
                leafPanels(panels, w, h, t, darker);
                addChild(o, panels);
                // One knob on each face at a fixed height of 1.45, whatever the leaf's height.
                // Cupboards and glass doors get a single knob on the +z face, at half height.
                for (int side : {-1, 1})
                    addChild(
                        o, shape("Knob", "sphere", {w - 0.14, 1.45, side * (t / 2 + 0.04)}, {0.09, 0.09, 0.09}, knob));
            } else if (m.kind == "garagedoor") {
                // Five ribs at sixths of the height, leaving out both edges: a door 2.4 high has
                // them centred at 0.4, 0.8, 1.2, 1.6 and 2.0.
                for (int i = 1; i < 6; ++i)
                    addChild(o, box("Rib", {0, i * h / 6 - 0.03, t / 2}, {w, i * h / 6 + 0.03, t / 2 + 0.02}, darker,
                                    false));
            } else {
                addChild(o, shape("Knob", "sphere", {w - 0.08, h * 0.5, t / 2 + 0.02}, {0.05, 0.05, 0.05}, knob));
            }
        }
    } else if (m.kind == "drawer") {
        // Drawer: front at the origin plane, box reaching back along -z; pulls out along +z.
        addComponent(o, boxCollider({0, h / 2, -t / 2}, {w, h, t}));
        addChild(o, box("Front", {-w / 2, 0, -0.03}, {w / 2, h, 0}, m.surface, false));
        // Starts where the 0.03 thick front ends and is narrower and lower than it, so the front
        // hides the box when shut. The depth must be more than 0.03.
        addChild(o, box("Box", {-w / 2 + 0.03, 0.02, -t}, {w / 2 - 0.03, h - 0.05, -0.03}, darker, false));
        addChild(o, box("Handle", {-0.12, h / 2 - 0.02, 0}, {0.12, h / 2 + 0.02, 0.04}, knob, false));
    } else if (m.kind == "hatch" || m.kind == "lid") {
        // Lies flat: from the hinge (origin) along +x, its length along +z.
        addComponent(o, boxCollider({w / 2, t / 2, t > 0 ? h / 2 : 0}, {w, t, h}));
        // The sizes change roles here: size.y is the length along z and size.z the thickness
        // upwards, so the leaf's top face lies at y = t.
        addChild(o, box("Leaf", {0, 0, 0}, {w, t, h}, m.surface, false));
        if (m.kind == "hatch")
            addChild(
                o, box("Handle", {w - 0.2, t, h / 2 - 0.15}, {w - 0.12, t + 0.05, h / 2 + 0.15}, look::rust(), false));
    } else if (m.kind == "bar") {
        // A beam from its pivot (origin) along +x.
        addComponent(o, boxCollider({w / 2, 0, 0}, {w, h, t}));
        // Centred on the pivot in y and z, unlike a door leaf, which stands on its origin, so the
        // beam swings about the middle of its end.
        addChild(o, box("Beam", {0, -h / 2, -t / 2}, {w, h / 2, t / 2}, m.surface, false));
    } else if (m.kind.rfind("prop:", 0) == 0) {
        // Furniture that moves as a whole (the bookshelf that slides aside).
        Prop p;
        // Drops the five characters of "prop:", so "prop:bookshelf" is built as the prop kind
        // "bookshelf". Position and rotation are already on o and aren't handed to the prop, which
        // would apply them twice.
        p.kind = m.kind.substr(5);
        p.name = "Body";
        p.size = m.size;
        p.surface = m.surface;
        buildProp(p, o);
    } else if (m.kind == "car") {
        // A small old car, front towards local +z.
        const Surface paint{"textures/metal.png", {0.22, 0.28, 0.3}, 0.6};
        const Surface black = look::plain({0.05, 0.05, 0.05});
        // Heights on the car are fixed numbers; only its width and length come from the size. This
        // box reaches from 0.2 to 1.7 above the ground.
        addComponent(o, boxCollider({0, 0.95, 0}, {w, 1.5, t}));
        // Stops 1.1 short of the front and 0.9 short of the back, the room the bonnet and boot lid
        // fill. At a length of 4 the body runs from z = -1.1 to 0.9, the bonnet on to 2.0 and the
        // lid back to -2.0.
        addChild(o, box("Body", {-w / 2, 0.45, -t / 2 + 0.9}, {w / 2, 1.25, t / 2 - 1.1}, paint, false));
        addChild(o, box("Cabin", {-w / 2 + 0.1, 1.25, -t / 2 + 1.0}, {w / 2 - 0.1, 2.05, 0.6}, paint, false));
        // Stands out 0.02 beyond the cabin on each side but ends inside it front and back, so the
        // glass shows on the sides only.
        Json glass = box("Windows", {-w / 2 + 0.08, 1.35, -t / 2 + 1.1}, {w / 2 - 0.08, 1.95, 0.5},
                         {"textures/glass.png", {0.2, 0.24, 0.26, 0.6}, 1}, false);
        addChild(o, glass);
        // A separate object with its origin on the edge next to the cabin, so that it can be
        // hinged there; its tag and collider let it be told apart from the car. The lid at the
        // back mirrors it, reaching towards -z.
        Json bonnet = object("MotorhuvCar", {0, 1.25, t / 2 - 1.1}, "motorhuvClosed");
        addComponent(bonnet, boxCollider({0, 0.03, 0.55}, {w, 0.06, 1.1}));
        addChild(bonnet, box("Bonnet", {-w / 2, -0.4, 0}, {w / 2, 0.06, 1.1}, paint, false));
        addChild(o, bonnet);
        Json trunk = object("Baklucka", {0, 1.25, -t / 2 + 0.9}, "bakluckaLocked");
        addComponent(trunk, boxCollider({0, 0.03, -0.45}, {w, 0.06, 0.9}));
        addChild(trunk, box("Lid", {-w / 2, -0.45, -0.9}, {w / 2, 0.06, 0}, paint, false));
        addChild(o, trunk);
        for (int i = 0; i < 4; ++i) {
            // Bit 0 of i picks the side and bit 1 the end: 0 and 1 are the back wheels, 2 and 3
            // the front ones.
            Json wheel =
                shape("Wheel", "cylinder", {(i & 1 ? 1 : -1) * (w / 2 - 0.1), 0.4, (i & 2 ? 1 : -1) * (t / 2 - 0.75)},
                      {0.8, 0.14, 0.8}, black);
            // The cylinder's axis stands along y; a quarter turn about z lays it across the car as
            // an axle.
            wheel["rotation"] = vec(0, 0, 90);
            addChild(o, wheel);
        }
        addChild(o, box("Bumper", {-w / 2, 0.4, t / 2 - 0.1}, {w / 2, 0.6, t / 2}, look::metal(), false));
        addChild(o, box("Bumper", {-w / 2, 0.4, -t / 2}, {w / 2, 0.6, -t / 2 + 0.1}, look::metal(), false));
        // The same box as the collider above; change both together, or walkers and physics will
        // disagree about where the car is.
        Json obstacle{{"type", "NavMeshObstacle"},
                      {"shape", "Box"},
                      {"center", vec(0, 0.95, 0)},
                      {"size", vec(w, 1.5, t)},
                      {"carving", true}};
        addComponent(o, obstacle);
    }
    // Stands after the whole chain of kinds, so each movable gets it, the car with its obstacle
    // included.
    addComponent(o, ignoredByNavigation());
    return o;
}

// The object's origin is the light point itself, and the visible parts are placed around it. A
// plan therefore gives the height of the light, not of the foot or the ceiling.
void buildLamp(const Lamp& l, Json& parent) {
    Json o = object(l.name, l.pos);
    addComponent(o, light(l));
    const Surface shade = glow(l, 1.0), bulb = glow(l, 1.0), cord = look::plain({0.05, 0.05, 0.05});
    switch (l.kind) {
        case LampKind::Ceiling:
            // Shade and bulb both sit above the origin, leaving the light just below them; the
            // cord ends at 0.9, where the ceiling is expected.
            addChild(o, box("Cord", {-0.015, 0.25, -0.015}, {0.015, 0.9, 0.015}, cord, false));
            addChild(o, shapedBox("Shade", "meshes/lamp_shade.mesh", {-0.35, 0.13, -0.35}, {0.35, 0.37, 0.35}, shade,
                                  "unlit"));
            addChild(o, shape("Bulb", "sphere", {0, 0.08, 0}, {0.16, 0.16, 0.16}, bulb, "unlit"));
            break;
        case LampKind::Table:
            // The foot is 0.6 below the light, so a table lamp on a top at 0.75 needs its position
            // at 1.35. A candlestick's foot is 0.5 below.
            addChild(o, shapedBox("Base", "meshes/lamp_base.mesh", {-0.1, -0.6, -0.1}, {0.1, -0.12, 0.1}, look::metal()));
            addChild(o, shapedBox("Shade", "meshes/lamp_shade.mesh", {-0.225, -0.12, -0.225}, {0.225, 0.22, 0.225}, shade,
                                  "unlit"));
            break;
        case LampKind::Wall:
            // Reaches 0.25 back along -z, and the lamp is given no rotation, so the wall is
            // expected on that side.
            addChild(o, box("Bracket", {-0.04, -0.04, -0.25}, {0.04, 0.04, 0}, look::metal(), false));
            addChild(o, shape("Shade", "sphere", {0, 0, 0}, {0.22, 0.28, 0.22}, shade, "unlit"));
            break;
        case LampKind::Bulb:
            addChild(o, box("Cord", {-0.01, 0.08, -0.01}, {0.01, 0.7, 0.01}, cord, false));
            addChild(o, shape("Bulb", "sphere", {0, 0, 0}, {0.14, 0.17, 0.14}, bulb, "unlit"));
            break;
        case LampKind::Candle:
            addChild(o, shapedBox("Candlestick", "meshes/candlestick.mesh", {-0.07, -0.5, -0.07}, {0.07, -0.26, 0.07},
                                  {"textures/metal.png", {0.5, 0.4, 0.22}, 1}));
            addChild(o, shape("Candle", "cylinder", {0, -0.15, 0}, {0.06, 0.12, 0.06}, look::plain({0.85, 0.82, 0.72}),
                              "unlit"));
            addChild(o, shape("Flame", "sphere", {0, 0.0, 0}, {0.04, 0.08, 0.04}, bulb, "additive"));
            break;
        case LampKind::Lantern:
            addChild(o, box("Frame", {-0.12, -0.2, -0.12}, {0.12, 0.2, 0.12},
                            {"textures/glass.png", {0.5, 0.4, 0.3, 0.5}, 1}, false));
            addChild(o, shape("Flame", "sphere", {0, 0, 0}, {0.08, 0.12, 0.08}, bulb, "additive"));
            break;
    }
    // Moved, since o isn't used again and a copy would duplicate the whole subtree.
    addChild(parent, std::move(o));
}

// Fills one house tree step by step and copies it into the document at the end. Moving parts don't
// go into that tree: they become templates, which buildMovablesScene places by name.
Json buildScene(const Plan& plan) {
    Json doc = Json::object();
    doc["name"] = "House";
    doc["comment"] =
        "Written by morva-housegen from tools/housegen; regenerate instead of editing (see docs/house.md).";
    // Morva's walkable area: she is about the player's size and cannot crouch,
    // so the crawl holes and the duct stay hers to lose the player in.
    doc["navigation"] = Json{{"agentRadius", 0.4}, {"agentHeight", 2.3}, {"agentClimb", 0.35}, {"agentSlope", 45},
                             {"cellSize", 0.1},    {"cellHeight", 0.05}, {"tileSize", 48}};
    doc["render"] = Json{{"fog", false},
                         {"fogColor", color({0.035, 0.035, 0.04})},
                         {"fogMode", "exponentialSquared"},
                         {"fogDensity", 0.085},
                         {"ambientLight", color({0.085, 0.078, 0.072})},
                         {"skyColor", color({0.045, 0.055, 0.08})},
                         {"vignette", 0.45},
                         {"grain", 0.06},
                         {"exposure", 1.0},
                         {"cells", buildCells(plan)}};

    Json house = object("House");
    // A copy, because the plan is const and buildShell gets the list to work on. Templates are
    // made from it afterwards, so parts added by the shell are included.
    std::vector<Movable> movables = plan.movables;
    buildShell(plan, house, movables);
    buildStairs(plan, house);
    for (const Prop& p : plan.props) buildProp(p, groupAt(house, p.group));
    for (const Lamp& l : plan.lamps) buildLamp(l, groupAt(house, l.group));
    // The night pass has to follow the shell, stairs, props and lamps, because it only recolours
    // what is already in the tree.
    moonlit(groupAt(house, "Outside"));
    moonlit(groupAt(house, "Roof"));
    moonlitFacades(house);
    // A reference into the house tree. Don't add children directly to house while it is in use: a
    // growing array can move its elements and leave it dangling.
    Json& places = groupAt(house, "Places");
    for (const Place& p : plan.places) {
        Json o = object(p.name, p.pos);
        setRotationY(o, p.rotY);
        // Written only when false, so a place without the key counts as active.
        if (!p.active) o["active"] = false;
        addChild(groupAt(places, p.group), std::move(o));
    }

    Json templates = Json::array();
    for (const Movable& m : movables) templates.push_back(buildMovable(m));
    // For the player rig to carry under its camera: enough to read the nearest
    // wall and the floor at one's feet, too weak to light a room.
    Json viewLight = object("PlayerViewLight", {0, -0.3, 0.2});
    // light() reads just the kind, colour, intensity and range, so the name, group and position
    // can stay blank. The Bulb kind also brings the shadows flag with it.
    addComponent(viewLight, light({"", "", {}, LampKind::Bulb, {0.75, 0.72, 0.68}, 0.55, 4.5}));
    templates.push_back(viewLight);
    doc["templates"] = templates;
    // Copies the tree as it stands, so later changes to house wouldn't reach the document.
    doc["objects"] = Json::array({house});
    return doc;
}

// Runs buildShell again on a throwaway tree only for its effect on the list, so that this scene
// names the same parts buildScene made templates for. Both must start from the same plan.
Json buildMovablesScene(const Plan& plan) {
    std::vector<Movable> movables = plan.movables;
    Json scratch = object("House");
    buildShell(plan, scratch, movables);
    Json doc = Json::object();
    doc["name"] = "HouseComplete";
    doc["comment"] =
        "The house with every moving part in its resting place, without behaviours. Written by morva-housegen.";
    doc["include"] = Json::array({"House.json"});
    Json parts = object("HouseMovables");
    // Each instance finds its template by the movable's name, so names must be unique. No position
    // is given, because the template already carries it.
    for (const Movable& m : movables) addChild(parts, Json{{"name", m.name}, {"template", m.name}});
    doc["objects"] = Json::array({parts});
    return doc;
}

} // namespace morva::housegen
