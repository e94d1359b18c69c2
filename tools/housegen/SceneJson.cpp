/*
 * Builds the JSON objects and components that make up a scene file. object makes the named base,
 * box and the shape functions add a scale and a renderer to it, and addChild or group hangs the
 * result in a parent's "children" list. Most values equal to a default are left out to keep the
 * file short.
 */
#include "housegen/SceneJson.h"

namespace morva::housegen {

Json object(const std::string& name, V3 pos, const std::string& tag) {
    Json o = Json::object();
    o["name"] = name;
    if (!tag.empty() && tag != "Untagged") o["tag"] = tag;
    if (pos.x != 0 || pos.y != 0 || pos.z != 0) o["position"] = vec(pos);
    return o;
}

Json& addChild(Json& parent, Json child) {
    // Indexing a missing key creates it as null, which the next line turns into an empty list.
    Json& list = parent["children"];
    if (list.is_null()) list = Json::array();
    list.push_back(std::move(child));
    return list.back();
}

Json& group(Json& parent, const std::string& name) {
    Json& list = parent["children"];
    if (list.is_null()) list = Json::array();
    // Relies on every child having a name, as those made by object() do.
    for (Json& c : list)
        if (c["name"] == name) return c;
    return addChild(parent, object(name));
}

void setRotationY(Json& obj, double degrees) {
    // Compared after rounding, so an angle like 0.0004 writes no rotation; an earlier rotation is
    // then left as it was.
    if (round3(degrees) != 0) obj["rotation"] = vec(0, degrees, 0);
}

void addComponent(Json& obj, Json component) {
    Json& list = obj["components"];
    if (list.is_null()) list = Json::array();
    list.push_back(std::move(component));
}

Json renderer(const Surface& s, const std::string& mesh, const std::string& shader) {
    Json r = Json::object();
    r["type"] = "MeshRenderer";
    if (mesh != "box") r["mesh"] = mesh;
    if (!s.texture.empty()) r["mainTexture"] = s.texture;
    r["color"] = color(s.color);
    if (!shader.empty()) r["shader"] = shader;
    // Repeats are the same along both axes, and mean nothing without a texture.
    if (!s.texture.empty() && round3(s.tile) != 1) r["textureScale"] = Json::array({round3(s.tile), round3(s.tile)});
    return r;
}

Json boxCollider(V3 center, V3 size) {
    Json c = Json::object();
    c["type"] = "BoxCollider";
    if (center.x != 0 || center.y != 0 || center.z != 0) c["center"] = vec(center);
    if (size.x != 1 || size.y != 1 || size.z != 1) c["size"] = vec(size);
    return c;
}

Json ignoredByNavigation() {
    return Json{{"type", "NavMeshModifier"}, {"ignoreFromBuild", true}, {"applyToChildren", true}};
}

Json box(const std::string& name, V3 mn, V3 mx, const Surface& s, bool solid, const std::string& tag) {
    // Corners (0,0,0) and (2,3,4) give position (1,1.5,2) and scale (2,3,4). mn must be the lower
    // corner on each axis, or the scale turns negative.
    Json o = object(name, (mn + mx) * 0.5, tag);
    o["scale"] = vec(mx - mn);
    addComponent(o, renderer(s));
    // The default unit collider is enough, since the object's scale stretches it along with the
    // mesh.
    if (solid) addComponent(o, boxCollider());
    return o;
}

Json shapedBox(const std::string& name, const std::string& mesh, V3 mn, V3 mx, const Surface& s,
               const std::string& shader) {
    Json o = object(name, (mn + mx) * 0.5);
    o["scale"] = vec(mx - mn);
    addComponent(o, renderer(s, mesh, shader));
    return o;
}

Json shape(const std::string& name, const std::string& mesh, V3 pos, V3 scale, const Surface& s,
           const std::string& shader) {
    Json o = object(name, pos);
    o["scale"] = vec(scale);
    addComponent(o, renderer(s, mesh, shader));
    return o;
}

} // namespace morva::housegen
