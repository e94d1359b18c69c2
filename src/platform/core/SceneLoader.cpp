/*
 * Reads a JSON scene, splices in its includes and builds its objects inside an engine, gathering
 * problems so that one run can report many. Text passes a depth check, parsing and include merging
 * before a Builder makes the templates and then the objects. Field values wait until the whole
 * tree stands, because a reference may name an object written later; parent moves and the bounds
 * check follow. A recorded problem discards what was built and throws SceneError. Validation runs
 * the same build in a scratch engine, then checks what the component types require of the scene.
 */
#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/FileRead.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneSections.h"

namespace morva {
using nlohmann::json;

// The list is put together once, at the first call. "include" is not in it because expandIncludes
// removes that key while reading; a document handed straight to build with the key still there is
// reported as having an unknown section.
const std::vector<std::string>& SceneLoader::sections() {
    static const std::vector<std::string> s = [] {
        std::vector<std::string> all{"name", "comment", "templates", "objects"};
        for (const std::string& n : SceneSections::names()) all.push_back(n);
        return all;
    }();
    return s;
}

namespace {

size_t lineAt(const std::string& text, size_t byte) {
    return 1 + std::count(text.begin(), text.begin() + std::min(byte, text.size()), '\n');
}

// The byte where brackets first nest deeper than the limit, or npos. Every
// later step (copies, checks, messages) walks the document recursively, so
// depth is bounded before parsing; a bracket in a string does not count.
size_t tooDeepAt(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string early, which would make later brackets count wrongly.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > SceneLoader::kMaxNesting) return i;
        } else if (c == ']' || c == '}') {
            // A stray closing bracket can take the depth below zero. That does not hide deep
            // nesting, since the parser rejects such text at that bracket.
            --depth;
        }
    }
    return std::string::npos;
}

// The JSON library starts its messages with a bracketed exception id; the text after the first "]
// " is what a reader of the scene needs.
std::string withoutExceptionId(const std::string& what) {
    auto p = what.find("] ");
    return p == std::string::npos ? what : what.substr(p + 2);
}

} // namespace

json SceneLoader::parse(const std::string& text, const std::string& label) {
    if (const size_t at = tooDeepAt(text); at != std::string::npos)
        throw SceneError(label + ": line " + std::to_string(lineAt(text, at)) +
                         ": lists and objects nest deeper than " + std::to_string(kMaxNesting) + " levels");
    // parse_error derives from json::exception, so its handler must come first, or the byte offset
    // would be lost to the general one.
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        // Turn the byte offset into a line number a person can find.
        throw SceneError(label + ": line " + std::to_string(lineAt(text, e.byte)) +
                         ": malformed JSON: " + withoutExceptionId(e.what()));
    } catch (const json::exception& e) {
        // A number beyond the double range and the like carry no position;
        // the number quoted in the message finds its line.
        std::string where;
        const std::string what = e.what();
        // Takes the text between the first pair of quotes, such as 1e999, and looks for its first
        // occurrence in the document. If there are no quotes or no match, the message goes out
        // without a line.
        const size_t q = what.find('\'');
        const size_t q2 = q == std::string::npos ? q : what.find('\'', q + 1);
        if (q2 != std::string::npos)
            if (const size_t at = text.find(what.substr(q + 1, q2 - q - 1)); at != std::string::npos)
                where = "line " + std::to_string(lineAt(text, at)) + ": ";
        throw SceneError(label + ": " + where + "malformed JSON: " + withoutExceptionId(what));
    }
}

namespace {

// includedAs: how the including file named it, so that a missing part is
// reported where it was asked for.
json readOne(const std::filesystem::path& file, const std::string& includedAs) {
    std::string text;
    try {
        text = readRegularFile(file, SceneLoader::kMaxFileBytes);
    } catch (const FileReadError& e) {
        // includedAs is empty for the outermost file, whose read error then stands alone. For a
        // part, it names the including file and the written name.
        throw SceneError(includedAs.empty() ? e.what() : includedAs + ": " + e.what());
    }
    return SceneLoader::parse(text, file.string());
}

// Where includes may lead and how far they have gone.
struct IncludeWalk {
    std::vector<std::filesystem::path> roots; // canonical folders includes stay inside
    std::vector<std::filesystem::path> stack; // canonical files, the outermost first
    // Counts inclusions over the whole walk and never goes down, unlike the stack. A part included
    // from two places therefore counts twice, which bounds the work when includes fan out.
    size_t files = 0;
};

// Compares path text, so both arguments must be canonical already. /a/scenes/x.json under
// /a/scenes gives x.json and passes; /a/scenes2/x.json gives ../scenes2/x.json and fails, although
// the two folder names begin alike.
bool inside(const std::filesystem::path& file, const std::filesystem::path& root) {
    const auto rel = file.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

// Splices the files named in "include" (relative to the including file) in
// front of its own templates and objects; its own sections win key by key.
// Lets a generated part, such as the house, live in its own file.
json expandIncludes(const std::filesystem::path& file, IncludeWalk& walk, const std::string& includedAs = {}) {
    json doc = readOne(file, includedAs);
    // A document that is not an object is handed back as it is: for an included part the caller
    // below reports it, for the scene itself the build does.
    if (!doc.is_object() || !doc.contains("include")) return doc;
    // This has to be a copy, because the next line removes the list from the document.
    const json inc = doc["include"];
    doc.erase("include");
    if (!inc.is_array()) throw SceneError(file.string() + ": include: must be a list of file names");
    json merged = json::object();
    for (const json& name : inc) {
        if (!name.is_string()) throw SceneError(file.string() + ": include: must be a list of file names");
        const std::string written = name.get<std::string>();
        const std::string what = file.string() + ": include: \"" + written + "\"";
        if (written.empty() || std::filesystem::path(written).is_absolute())
            throw SceneError(what + ": not a file name relative to the including file");
        const std::filesystem::path part = (file.parent_path() / written).lexically_normal();
        std::error_code ec;
        // Resolving symbolic links first makes the folder test judge where the file really lies
        // rather than how it was written. The weak form also accepts a path that does not exist,
        // so a missing part gets as far as readOne, which reports it with the including file's
        // name.
        const std::filesystem::path canon = std::filesystem::weakly_canonical(part, ec);
        if (ec || std::none_of(walk.roots.begin(), walk.roots.end(), [&](const auto& r) { return inside(canon, r); }))
            throw SceneError(what + ": leads out of the scene's folder and the asset folders");
        if (walk.stack.back() == canon) throw SceneError(what + ": the file includes itself");
        // If a.json includes b.json and that includes a.json again, the stack is a, b and the
        // match is at a, so the message shows a.json -> b.json -> a.json.
        if (auto loop = std::find(walk.stack.begin(), walk.stack.end(), canon); loop != walk.stack.end()) {
            std::string chain;
            for (auto it = loop; it != walk.stack.end(); ++it) chain += it->filename().string() + " -> ";
            throw SceneError(what + ": include cycle " + chain + canon.filename().string());
        }
        // The stack also holds the outermost file, so the limit counts the levels of included
        // files below the scene, not the scene itself.
        if (walk.stack.size() > SceneLoader::kMaxIncludeDepth)
            throw SceneError(what + ": includes nest deeper than " + std::to_string(SceneLoader::kMaxIncludeDepth) +
                             " files");
        if (++walk.files > SceneLoader::kMaxIncludedFiles)
            throw SceneError(what + ": more than " + std::to_string(SceneLoader::kMaxIncludedFiles) +
                             " included files in one scene");
        walk.stack.push_back(canon);
        // The path as written is passed on rather than the canonical one, so messages and the
        // part's own includes follow the folder it was named in. The stack entry must surround
        // this call, because the cycle and depth checks inside rely on it.
        json sub = expandIncludes(part, walk, what);
        walk.stack.pop_back();
        if (!sub.is_object()) throw SceneError(part.string() + ": the scene must be a JSON object");
        // Moved, not copied: a generated part can be large.
        for (auto& [k, v] : sub.items()) {
            if (k == "templates" || k == "objects") {
                if (!v.is_array()) continue; // the checker reports it with the file's own label
                // Indexing a missing key creates a null entry, which the next line turns into an
                // empty list. Lists grow in include order, so templates from one part are
                // available to the parts after it.
                json& list = merged[k];
                if (list.is_null()) list = json::array();
                for (json& o : v) list.push_back(std::move(o));
            } else if (v.is_object() && merged[k].is_object()) {
                // The merge goes one level deep: {"a": 1, "b": 2} followed by {"b": 3} gives {"a":
                // 1, "b": 3}, while a nested object under b would be replaced whole. Between two
                // includes the later one wins.
                merged[k].update(v);
            } else {
                merged[k] = std::move(v);
            }
        }
    }
    // The file's own content goes in last. That lets its values win over those of its includes,
    // and puts its objects after theirs, which "extend" needs because it finds objects made
    // earlier. A templates or objects entry that is not a list replaces the merged one, so the
    // build still reports it.
    for (auto& [k, v] : doc.items()) {
        if ((k == "templates" || k == "objects") && v.is_array() && merged.contains(k)) {
            for (json& o : v) merged[k].push_back(std::move(o));
        } else if (v.is_object() && merged.contains(k) && merged[k].is_object()) {
            merged[k].update(v);
        } else {
            merged[k] = std::move(v);
        }
    }
    return merged;
}

} // namespace

json SceneLoader::readFile(const std::filesystem::path& file, const Assets& assets) {
    IncludeWalk walk;
    std::error_code ec;
    const auto canon = std::filesystem::weakly_canonical(file, ec);
    // Includes may lead into the scene's own folder as well as the asset folders. The roots are
    // made canonical because inside compares them as text with canonical files.
    walk.roots.push_back(canon.parent_path());
    for (const auto& r : assets.roots()) walk.roots.push_back(std::filesystem::weakly_canonical(r, ec));
    // The scene must be on the stack before the walk starts: expandIncludes reads the last entry,
    // and an include leading back to the scene is recognised as a cycle through it.
    walk.stack.push_back(canon);
    return expandIncludes(file, walk);
}

namespace {

// The world's bounds: every object of a scene lies within this many metres
// of the origin on each axis, and no number a scene gives (a size, distance,
// speed or position) is larger than kNumberLimit. Far beyond the house, yet
// small enough that floats keep centimetres and that the walkable mesh's
// cell arithmetic stays within integers.
constexpr double kWorldExtent = 10000;
constexpr double kNumberLimit = 100000;

// A number, or a list of numbers, that is not finite or exceeds the limit.
bool beyondLimit(const json& j) {
    if (j.is_number()) {
        const double x = j.get<double>();
        // Written as a negated range test so that NaN, which fails both comparisons, counts as
        // beyond the limit.
        return !(x >= -kNumberLimit && x <= kNumberLimit);
    }
    // Looks at the direct elements and no deeper. Lists inside lists are covered by convert, which
    // comes back here for the elements of a list field.
    if (j.is_array())
        for (const json& e : j)
            if (e.is_number() && beyondLimit(e)) return true;
    return false;
}

const std::string kBeyondLimit = "numbers must lie within ±100000";

// A key listed here without a branch in applyKeys or a use in buildObject is accepted silently, as
// "comment" is, so a new key needs both.
const std::set<std::string> kObjectKeys{"name",     "tag",        "layer",  "active",     "position",
                                        "rotation", "quaternion", "scale",  "components", "children",
                                        "template", "comment",    "parent", "extend"};

struct ParentRequest {
    GameObject* object;
    std::string path;
    std::string where;
};

// One field value that has been read but not yet converted. It points into the document, so the
// document must not be changed while a build runs.
struct PendingField {
    Component* component;
    const FieldInfo* field;
    const json* value; // inside the document, which outlives the build
    // The object from which paths starting with "." or ".." are followed; for a template copy it
    // is the copy, not the template's object.
    GameObject* context;
    std::string where;
};

// Holds the state of a single build. Its lists are not cleared for another run and its name index
// is made once, so each document needs a new Builder.
class Builder {
public:
    Builder(Engine& e, std::string label) : e_(e), label_(std::move(label)) {}

    std::vector<GameObject*> run(const json& doc) {
        // Nothing further can be read from a document of the wrong shape, so this problem ends the
        // build at once instead of joining the others.
        if (!doc.is_object()) {
            error("", "the scene must be a JSON object");
            fail();
        }
        for (auto& [k, v] : doc.items()) {
            (void)v;
            const auto& s = SceneLoader::sections();
            if (std::find(s.begin(), s.end(), k) == s.end()) error("", "unknown section \"" + k + "\"");
        }
        if (doc.contains("name") && !doc["name"].is_string())
            error("name", "must be a string, got " + doc["name"].dump());
        // The services' sections are checked here, so a file they would refuse never builds.
        for (const std::string& p : SceneSections::check(doc)) error("", p);
        {
            // The inner block keeps the guard alive while objects are made, filled and attached,
            // and ends it before the final test for errors.
            Engine::BuildGuard guard(e_);
            if (doc.contains("templates")) {
                const json& ts = doc["templates"];
                if (!ts.is_array()) error("templates", "must be a list of objects");
                else
                    for (size_t i = 0; i < ts.size(); ++i) {
                        GameObject* t = buildObject(ts[i], nullptr, "templates[" + std::to_string(i) + "]");
                        if (!t) continue;
                        if (ownTemplates_.count(t->name())) error(t->name(), "template defined twice");
                        // A template is entered as soon as it is built, so those after it in the
                        // list can copy it.
                        ownTemplates_[t->name()] = t;
                        e_.registerTemplate(*t);
                    }
            }
            if (doc.contains("objects")) {
                const json& os = doc["objects"];
                if (!os.is_array()) error("objects", "must be a list of objects");
                else
                    for (size_t i = 0; i < os.size(); ++i)
                        buildObject(os[i], nullptr, "objects[" + std::to_string(i) + "]");
            }
            // References first: they name objects by the paths written in the file.
            for (auto& p : pending_) assign(p);
            // Moves come after the assignments because paths describe the tree as the file wrote
            // it, and a moved object would no longer sit where its path says.
            attachToParents();
            // World positions depend on the final parent, so this has to follow the moves. With no
            // rotation or scale, a local x of 50 under a parent at x 9980 lands at 10030 and is
            // reported.
            checkWorldBounds();
        }
        if (!errors_.empty()) fail();
        return created_;
    }

    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<GameObject*>& created() const { return created_; }

private:
    // Discards the build before throwing, so the caller gets either a complete scene or none of
    // it. The message holds one problem per line and at most 20 of them: 23 problems give 20 lines
    // and a closing "… and 3 more". validateDocument splits it at the line breaks again.
    [[noreturn]] void fail() {
        e_.discardUnbuilt(created_);
        created_.clear();
        std::string msg;
        const size_t shown = std::min<size_t>(errors_.size(), 20);
        for (size_t i = 0; i < shown; ++i) msg += (i ? "\n" : "") + errors_[i];
        if (errors_.size() > shown) msg += "\n… and " + std::to_string(errors_.size() - shown) + " more";
        throw SceneError(msg);
    }

    void error(const std::string& where, const std::string& what) {
        errors_.push_back(label_ + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    // The length must match exactly. On failure, out may already be partly written, so callers use
    // it only after a true result.
    static bool readVec(const json& j, size_t n, float* out) {
        if (!j.is_array() || j.size() != n) return false;
        for (size_t i = 0; i < n; ++i) {
            if (!j[i].is_number()) return false;
            out[i] = j[i].get<float>();
        }
        return true;
    }

    // Builds one entry with its components and subtree. Null means that the entry was refused; for
    // other problems it records the error and carries on, so later mistakes in the same object are
    // reported in the same run.
    GameObject* buildObject(const json& j, GameObject* parent, const std::string& fallbackWhere) {
        if (!j.is_object()) {
            error(fallbackWhere, "an object must be a JSON object");
            return nullptr;
        }
        std::string name = "GameObject";
        if (j.contains("name")) {
            if (!j["name"].is_string() || j["name"].get<std::string>().empty()) {
                error(fallbackWhere, "name must be a non-empty string");
            } else {
                name = j["name"].get<std::string>();
                // A slash separates the segments of an object path, so an object with one in its
                // name could not be reached by a reference.
                if (name.find('/') != std::string::npos) error(fallbackWhere, "name \"" + name + "\" contains '/'");
            }
        }
        const std::string where = parent ? parent->path() + "/" + name : name;
        // A root has no parent, giving depth 0 + 1. The test comes before the recursion into
        // children, so it also bounds how deep this method calls itself.
        if (depthOf(parent) + 1 > SceneLoader::kMaxObjectDepth) {
            error(where, "objects nest deeper than " + std::to_string(SceneLoader::kMaxObjectDepth) + " levels");
            return nullptr;
        }
        for (auto& [k, v] : j.items()) {
            (void)v;
            if (!kObjectKeys.count(k)) error(where, "unknown key \"" + k + "\"");
        }

        GameObject* obj = nullptr;
        if (j.contains("extend")) return extendObject(j, parent, fallbackWhere);
        if (j.contains("template")) {
            if (!j["template"].is_string()) {
                error(where, "template must be a template name");
            } else if (GameObject* t = findTemplate(j["template"].get<std::string>());
                       t && depthOf(parent) + heightOf(*t) > SceneLoader::kMaxObjectDepth) {
                // The deepest level of the copy is the parent's depth plus the template's height:
                // a template 2 levels high under an object at level 3 reaches level 5.
                error(where, "a copy of template \"" + t->name() + "\" here nests objects deeper than " +
                                 std::to_string(SceneLoader::kMaxObjectDepth) + " levels");
                return nullptr;
            } else if (t) {
                Engine::CloneMap map;
                obj = &cloneInto(*t, parent, map);
                // Without a name of its own the copy keeps the template's, not the default
                // "GameObject" set above.
                obj->setName(j.contains("name") ? name : t->name());
                Engine::remapClone(map);
            } else {
                error(where,
                      "no template named \"" + j["template"].get<std::string>() + "\" (templates must come first)");
            }
        }
        // Also reached when the template is missing or misnamed. A plain object then takes its
        // place, so the remaining keys and children are still checked before the build fails.
        if (!obj) obj = &newObject(name, parent);

        // The request is only noted here, since the target may stand later in the file and the
        // tree must keep its written shape until references are resolved.
        if (j.contains("parent")) {
            if (parent) error(where, "only a top-level object can name a parent");
            else if (!j["parent"].is_string()) error(where, "parent must be an object path");
            else parentRequests_.push_back({obj, j["parent"].get<std::string>(), where});
        }
        // Unknown keys were reported above, so applyKeys is told not to report them a second time.
        applyKeys(j, *obj, where, false);
        if (j.contains("children")) {
            const json& ch = j["children"];
            const bool fromCopy = fromTemplate_.count(obj) != 0;
            if (!ch.is_array()) error(where, "children must be a list");
            else
                for (size_t i = 0; i < ch.size(); ++i) {
                    const json& cj = ch[i];
                    // A child named like one from the template overrides it.
                    GameObject* existing = nullptr;
                    if (fromCopy && cj.is_object() && cj.contains("name") && cj["name"].is_string() &&
                        !cj.contains("template"))
                        existing = obj->findChild(cj["name"].get<std::string>());
                    // The child must itself come from the template. Two added children that share
                    // a name therefore become two objects, instead of the second changing the
                    // first.
                    if (existing && fromTemplate_.count(existing)) overrideObject(cj, *existing);
                    else buildObject(cj, obj, where + "/children[" + std::to_string(i) + "]");
                }
        }
        return obj;
    }

    // {"extend": "Root/Child"}: more keys, components and children for an object
    // an included file made, such as behaviours on a generated part.
    GameObject* extendObject(const json& j, GameObject* parent, const std::string& where) {
        if (parent || !j["extend"].is_string()) {
            error(where, "extend must be the path of an object made before, on a top-level entry");
            return nullptr;
        }
        for (const char* k : {"name", "template", "parent"})
            if (j.contains(k)) error(where, std::string("extend cannot be combined with \"") + k + "\"");
        const std::string path = j["extend"].get<std::string>();
        GameObject* obj = nullptr;
        size_t start = 0;
        // Follows the path one segment at a time: for "Root/Child" it picks the root, then asks it
        // for Child. The lookup table behind resolvePath cannot serve here, because it is filled
        // once and the tree is still growing.
        for (bool first = true;; first = false) {
            const size_t s = path.find('/', start);
            const std::string part = path.substr(start, s == std::string::npos ? std::string::npos : s - start);
            if (first) {
                // Searches the objects made so far, which include the templates. Those are roots
                // as well and have to be skipped, so that a template sharing the name is not
                // extended in place of the scene's object.
                for (GameObject* o : created_)
                    if (!o->parent() && o->name() == part && !fromTemplateRoot(o)) {
                        obj = o;
                        break;
                    }
            } else {
                obj = obj->findChild(part);
            }
            if (!obj || s == std::string::npos) break;
            start = s + 1;
        }
        if (!obj) {
            error(where, "extend: no object \"" + path + "\" made before this entry");
            return nullptr;
        }
        applyKeys(j, *obj, path, false);
        // Children are added here without matching names against existing ones, unlike the
        // children given to a template copy.
        if (j.contains("children")) {
            if (!j["children"].is_array()) error(path, "children must be a list");
            else
                for (size_t i = 0; i < j["children"].size(); ++i)
                    buildObject(j["children"][i], obj, path + "/children[" + std::to_string(i) + "]");
        }
        return obj;
    }
    bool fromTemplateRoot(const GameObject* o) const {
        for (const auto& [name, t] : ownTemplates_)
            if (t == o) return true;
        return false;
    }

    // Every object of the build is made here: templates copied into templates
    // can multiply without end, so the count stops the build at once.
    GameObject& newObject(const std::string& name, GameObject* parent) {
        // Tested before creation, so exactly kMaxObjects objects fit. Template copies come through
        // here too, by way of the makeObject hook.
        if (created_.size() >= SceneLoader::kMaxObjects) {
            // First in the message, which shows only the first problems.
            errors_.insert(errors_.begin(), label_ + ": more than " + std::to_string(SceneLoader::kMaxObjects) +
                                                " objects in one scene (templates copied into templates multiply)");
            fail();
        }
        GameObject& o = e_.createObject(name, parent);
        // Recorded at once, so that fail can discard a half-built tree. The path index, the bounds
        // check and validation also work from this list and would miss an object created any other
        // way.
        created_.push_back(&o);
        return o;
    }

    void overrideObject(const json& j, GameObject& obj) {
        // Re-enter buildObject's key handling on an existing object.
        const std::string where = obj.path();
        // Keys of an override have not passed through buildObject's check, so here unknown ones
        // must be reported.
        applyKeys(j, obj, where, true);
        if (j.contains("children") && j["children"].is_array())
            for (size_t i = 0; i < j["children"].size(); ++i) {
                const json& cj = j["children"][i];
                GameObject* existing = (cj.is_object() && cj.contains("name") && cj["name"].is_string())
                                           ? obj.findChild(cj["name"].get<std::string>())
                                           : nullptr;
                // A named child that exists is changed in place and an unknown one is added, so an
                // override needs to list just the parts that differ.
                if (existing) overrideObject(cj, *existing);
                else buildObject(cj, &obj, where + "/children[" + std::to_string(i) + "]");
            }
    }

    // The keys of an object other than its name, place in the tree and template.
    void applyKeys(const json& j, GameObject& obj, const std::string& where, bool checkKeys) {
        float v[4];
        // The JSON library keeps object keys sorted, so the order in the file does not matter:
        // components are added before the position is set, and rotation comes after quaternion and
        // wins when both are given.
        for (auto& [k, val] : j.items()) {
            if (k == "name" || k == "children" || k == "template" || k == "parent") continue;
            if (!kObjectKeys.count(k)) {
                if (checkKeys) error(where, "unknown key \"" + k + "\"");
                continue;
            }
            // Tested before the shape of the value. Something that is neither a number nor a list
            // passes here and gets the more fitting message of its own branch.
            if ((k == "position" || k == "rotation" || k == "quaternion" || k == "scale") && beyondLimit(val)) {
                error(where, k + ": " + kBeyondLimit + ", got " + val.dump());
                continue;
            }
            if (k == "tag") {
                if (val.is_string()) obj.setTag(val.get<std::string>());
                else error(where, "tag must be a string");
            } else if (k == "layer") {
                if (val.is_number_integer() && val.get<int>() >= 0 && val.get<int>() <= 31)
                    obj.setLayer(val.get<int>());
                else error(where, "layer must be an integer 0..31");
            } else if (k == "active") {
                if (val.is_boolean()) obj.setActive(val.get<bool>());
                else error(where, "active must be true or false");
            } else if (k == "position") {
                if (readVec(val, 3, v)) obj.transform().setLocalPosition({v[0], v[1], v[2]});
                else error(where, "position must be [x, y, z]");
            } else if (k == "rotation") {
                if (readVec(val, 3, v)) obj.transform().setLocalRotation(quatFromEuler({v[0], v[1], v[2]}));
                else error(where, "rotation must be Euler angles [x, y, z] in degrees");
            } else if (k == "quaternion") {
                // The file gives x, y, z, w, while the constructor takes w first. Normalising
                // accepts other lengths: [0, 0, 0, 2] becomes the identity rotation.
                if (readVec(val, 4, v)) obj.transform().setLocalRotation(glm::normalize(Quat(v[3], v[0], v[1], v[2])));
                else error(where, "quaternion must be [x, y, z, w]");
            } else if (k == "scale") {
                // A single number scales evenly, so 2 means [2, 2, 2].
                if (val.is_number()) obj.transform().setLocalScale(Vec3(val.get<float>()));
                else if (readVec(val, 3, v)) obj.transform().setLocalScale({v[0], v[1], v[2]});
                else error(where, "scale must be a number or [x, y, z]");
            } else if (k == "components") {
                if (!val.is_array()) {
                    error(where, "components must be a list");
                    continue;
                }
                // Remembers which components this list has already reached. On a copy with two
                // components of one type, the first entry of that type changes the first and the
                // second entry the second, instead of both hitting the same one.
                std::set<Component*> matched;
                for (const json& cj : val) buildComponent(cj, obj, where, matched);
            }
        }
    }

    GameObject& cloneInto(const GameObject& t, GameObject* parent, Engine::CloneMap& map) {
        Engine::CloneHooks hooks;
        hooks.makeObject = [this](const std::string& name, GameObject* under) -> GameObject& {
            GameObject& o = newObject(name, under);
            // The mark is what later lets children and components of the copy be overridden rather
            // than added.
            fromTemplate_.insert(&o);
            return o;
        };
        // The template's own field values are not assigned yet: the copy
        // gets the same assignments, its relative paths read from the copy.
        hooks.copied = [this](const Component& original, Component& copy) {
            // The index list is copied because addPending inserts into the same map during the
            // loop. Each new record is complete before it is appended, so no reference into
            // pending_ is held while that vector grows.
            if (auto it = pendingOf_.find(&original); it != pendingOf_.end())
                for (const size_t i : std::vector<size_t>(it->second))
                    addPending({&copy, pending_[i].field, pending_[i].value, &copy.gameObject(), pending_[i].where});
        };
        return e_.cloneTree(t, parent, map, hooks);
    }

    void buildComponent(const json& cj, GameObject& obj, const std::string& where, std::set<Component*>& matched) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            error(where, "a component must be an object with a \"type\"");
            return;
        }
        const std::string typeName = cj["type"].get<std::string>();
        const TypeInfo* ti = Registry::global().find(typeName);
        if (!ti) {
            error(where, "unknown component type \"" + typeName + "\"");
            return;
        }
        // create is empty for a type registered as abstract and for a class that cannot be default
        // constructed.
        if (!ti->create) {
            error(where, "component type \"" + typeName + "\" cannot be placed (abstract)");
            return;
        }
        // Overrides on a template copy reach its existing component of that type.
        Component* comp = nullptr;
        // Reuse is limited to objects that came from a template; elsewhere two entries of one type
        // give two components. Types are compared by registry entry, so a derived component is not
        // taken for its base.
        for (auto& c : obj.components())
            if (c->type() == ti && !matched.count(c.get()) && fromTemplate_.count(&obj)) {
                comp = c.get();
                break;
            }
        if (!comp) comp = &obj.addComponent(*ti);
        matched.insert(comp);
        const std::string cwhere = where + ": " + typeName;
        for (auto& [k, v] : cj.items()) {
            if (k == "type" || k == "comment") continue;
            // Applied at once rather than queued, as it is a plain switch and not one of the
            // reflected fields.
            if (k == "enabled") {
                if (v.is_boolean()) comp->setEnabled(v.get<bool>());
                else error(cwhere + ".enabled", "must be true or false");
                continue;
            }
            const FieldInfo* f = ti->field(k);
            if (!f) {
                error(cwhere, "unknown field \"" + k + "\"");
                continue;
            }
            // A property registered without a setter has an empty set function, which would throw
            // when called.
            if (!f->set) {
                error(cwhere + "." + k, "is read-only");
                continue;
            }
            // Queued values are assigned in order. If a template sets a field to 2 and the entry
            // overrides it with 5, the copied 2 was queued during cloning and the 5 comes after
            // it, so 5 stays.
            addPending({comp, f, &v, &obj, cwhere + "." + k});
        }
    }

    void assign(const PendingField& p) {
        std::string problem;
        Value v = convert(*p.value, p.field->kind, p.field->elementKind, *p.field, p.context, problem);
        if (!problem.empty()) {
            error(p.where, problem);
            return;
        }
        // A setter may refuse a value by throwing. It is recorded like any other problem, with the
        // field's place, and the remaining fields are still assigned.
        try {
            p.field->set(*p.component, v);
        } catch (const std::exception& ex) {
            error(p.where, ex.what());
        }
    }

    // Failure is signalled through problem alone: the empty Value returned with it means nothing
    // by itself, so callers must test the string before using the result.
    Value convert(const json& j, FieldKind kind, FieldKind elementKind, const FieldInfo& f, GameObject* ctx,
                  std::string& problem) {
        auto wrong = [&](const std::string& expected) {
            problem = "expected " + expected + ", got " + j.dump();
            return Value();
        };
        float v[4];
        // Integers and enums are left out because they have range rules of their own: 2000000 is a
        // valid integer field. Lists are left out because their elements come back through this
        // method one by one.
        if (kind != FieldKind::Int && kind != FieldKind::Enum && kind != FieldKind::List && beyondLimit(j)) {
            problem = kBeyondLimit + ", got " + j.dump();
            return Value();
        }
        switch (kind) {
            case FieldKind::Bool: return j.is_boolean() ? Value(j.get<bool>()) : wrong("true or false");
            case FieldKind::Int:
                // The parser stores 3.0 as a floating-point number, so it is refused here; a value
                // such as 3000000000 is refused rather than cut to 32 bits.
                if (j.is_number_integer()) {
                    const auto n = j.get<int64_t>();
                    if (n < INT32_MIN || n > INT32_MAX) return wrong("a 32-bit integer");
                    return Value(static_cast<int>(n));
                }
                return wrong("an integer");
            case FieldKind::Float: return j.is_number() ? Value(j.get<float>()) : wrong("a number");
            case FieldKind::String: return j.is_string() ? Value(j.get<std::string>()) : wrong("a string");
            case FieldKind::Vec2: return readVec(j, 2, v) ? Value(Vec2(v[0], v[1])) : wrong("[x, y]");
            case FieldKind::Vec3: return readVec(j, 3, v) ? Value(Vec3(v[0], v[1], v[2])) : wrong("[x, y, z]");
            case FieldKind::Color:
                // Tries four components first, then three with full opacity, and last the text
                // form.
                if (readVec(j, 4, v)) return Value(Color{v[0], v[1], v[2], v[3]});
                if (readVec(j, 3, v)) return Value(Color{v[0], v[1], v[2], 1});
                if (j.is_string()) {
                    std::string s = j.get<std::string>();
                    if (s.size() == 7 || s.size() == 9) {
                        // Checking the digits first means stoi meets nothing it cannot read.
                        // "#ff8000" gives 255, 128 and 0 over 255, that is 1, about 0.502 and 0,
                        // with alpha 1 because there is no fourth pair.
                        if (s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                            auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
                            return Value(Color{byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f});
                        }
                    }
                }
                return wrong("a colour [r, g, b(, a)] or \"#rrggbb\"");
            case FieldKind::Enum:
                if (j.is_string()) {
                    // The position in the name table is the enum's value, so the third name gives
                    // 2.
                    auto it = std::find(f.enumNames.begin(), f.enumNames.end(), j.get<std::string>());
                    if (it != f.enumNames.end()) return Value(static_cast<int>(it - f.enumNames.begin()));
                    std::string names;
                    for (auto& n : f.enumNames) names += (names.empty() ? "" : ", ") + n;
                    return wrong("one of " + names);
                }
                if (j.is_number_integer()) {
                    const auto n = j.get<int64_t>();
                    if (n >= 0 && n < static_cast<int64_t>(f.enumNames.size())) return Value(static_cast<int>(n));
                    return wrong("one of 0.." + std::to_string(f.enumNames.size() - 1) + " or its name");
                }
                return wrong("an enum name");
            case FieldKind::Object:
            case FieldKind::Component: {
                // Null is a proper value here, an empty reference. A path that finds nothing is an
                // error.
                if (j.is_null()) return Value(ObjectRef());
                if (!j.is_string()) return wrong("an object path or null");
                GameObject* target = resolvePath(j.get<std::string>(), ctx, problem);
                if (!target) return Value();
                if (kind == FieldKind::Component && !f.componentType.empty()) {
                    const TypeInfo* ct = Registry::global().find(f.componentType);
                    // The reference stores just the object, so a missing component would otherwise
                    // go unnoticed until the field is used. The test is skipped when the wanted
                    // type is not registered.
                    if (ct && !target->getComponent(*ct)) {
                        problem = "\"" + j.get<std::string>() + "\" has no " + f.componentType;
                        return Value();
                    }
                }
                return Value(ObjectRef(target));
            }
            case FieldKind::List: {
                if (!j.is_array()) return wrong("a list");
                ValueList out;
                for (const json& e : j) {
                    // Elements share the list's field description, which carries the component
                    // type to look for. The first bad element ends the conversion, so a list
                    // yields one message.
                    Value x = convert(e, elementKind, FieldKind::Int, f, ctx, problem);
                    if (!problem.empty()) return Value();
                    out.push_back(std::move(x));
                }
                return Value(std::move(out));
            }
        }
        return wrong("a value");
    }

    void checkWorldBounds() {
        for (GameObject* o : created_) {
            // A template is not placed in the world, so its own position does not matter; its
            // copies are checked where they stand.
            if (o->isTemplate()) continue;
            const Vec3 p = o->transform().position();
            // Exactly 10000 still lies inside. The negated comparison in the loop also catches
            // NaN, and the break keeps it to one message per object, even when several axes are
            // out.
            for (int i = 0; i < 3; ++i)
                if (!(std::fabs(p[i]) <= kWorldExtent)) {
                    error(o->path(), "lies outside the world's bounds (±10000 m on each axis) at [" +
                                         std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
                                         "]");
                    break;
                }
        }
    }

    // Top-level objects may hang under an object from elsewhere in the scene
    // (typically an included file's marker), keeping their transform as local.
    // Every parent is found where the file placed it, before any move, so
    // objects naming each other's parts form a cycle, reported as one.
    void attachToParents() {
        // Works in three passes: find every target in the unmoved tree, drop requests that would
        // close a cycle, then move the rest. targets runs parallel to parentRequests_, so a failed
        // lookup still adds a null.
        std::vector<GameObject*> targets;
        std::unordered_map<const GameObject*, size_t> requestOf;
        for (size_t i = 0; i < parentRequests_.size(); ++i) {
            const ParentRequest& r = parentRequests_[i];
            std::string problem;
            GameObject* target = resolvePath(r.path, nullptr, problem);
            if (!target) error(r.where, "parent: " + (problem.empty() ? "no object \"" + r.path + "\"" : problem));
            targets.push_back(target);
            requestOf[r.object] = i;
        }
        for (size_t i = 0; i < parentRequests_.size(); ++i) {
            const ParentRequest& r = parentRequests_[i];
            if (!targets[i]) continue;
            // Follow the roots the parents sit under until one stays where it is.
            std::string chain = r.object->name();
            bool cycle = false;
            GameObject* at = targets[i];
            // The bound on steps matters when the walk enters a cycle that does not contain
            // r.object: C under A, while A and B name each other, would otherwise go round for
            // ever.
            for (size_t steps = 0; at && steps <= parentRequests_.size(); ++steps) {
                GameObject* root = at;
                while (root->parent()) root = root->parent();
                // Say A wants to go under B/x and B under A/y. From A the walk reaches root B,
                // follows its request to A/y and arrives at root A, so the message reads A -> B ->
                // A.
                if (root == r.object) {
                    cycle = true;
                    break;
                }
                auto it = requestOf.find(root);
                // This root has no request and stays where it is, so the chain ends without a
                // cycle.
                if (it == requestOf.end()) break;
                chain += " -> " + root->name();
                at = targets[it->second];
            }
            if (!cycle) continue;
            // The chain has not grown, so the very first target already lay within the object's
            // own subtree.
            if (chain == r.object->name()) error(r.where, "parent: \"" + r.path + "\" is inside the object itself");
            else error(r.where, "parent: the parents form a cycle " + chain + " -> " + r.object->name());
            // Dropping one request opens the cycle, so its other members pass the test afterwards
            // and the cycle is reported once.
            targets[i] = nullptr;
        }
        for (size_t i = 0; i < parentRequests_.size(); ++i) {
            if (!targets[i]) continue;
            const ParentRequest& r = parentRequests_[i];
            // Both values are measured after the earlier moves. A chain of moves is therefore
            // counted in full in either order: what already hangs under the object adds to its
            // height, what the target hangs under adds to its depth.
            if (depthOf(targets[i]) + heightOf(*r.object) > SceneLoader::kMaxObjectDepth)
                error(r.where, "parent: \"" + r.path + "\" would nest objects deeper than " +
                                   std::to_string(SceneLoader::kMaxObjectDepth) + " levels");
            else r.object->setParent(targets[i], false);
        }
    }

    // Levels from the root down to o: 1 for a root.
    static size_t depthOf(const GameObject* o) {
        size_t d = 0;
        for (; o; o = o->parent()) ++d;
        return d;
    }

    // Levels of the tree under o, o included.
    static size_t heightOf(const GameObject& o) {
        size_t most = 0;
        // Uses a list of its own in place of recursion, each entry carrying its level, and keeps
        // the greatest level seen.
        std::vector<std::pair<const GameObject*, size_t>> stack{{&o, 1}};
        while (!stack.empty()) {
            auto [g, level] = stack.back();
            stack.pop_back();
            most = std::max(most, level);
            for (const GameObject* c : g->children()) stack.push_back({c, level + 1});
        }
        return most;
    }

    // Returns the object, or null with the reason in problem. Fields pass the object they sit on
    // as ctx; parent requests pass null, so a relative path is refused for them.
    GameObject* resolvePath(const std::string& path, GameObject* ctx, std::string& problem) {
        // The prefix is nine characters long, which is where the template's name begins.
        if (path.rfind("template:", 0) == 0) {
            GameObject* t = findTemplate(path.substr(9));
            if (!t) problem = "no template named \"" + path.substr(9) + "\"";
            return t;
        }
        std::vector<std::string> parts;
        {
            size_t start = 0;
            // "A/B" splits into A and B. An empty path still gives one empty part, so reading
            // parts[0] below is valid.
            for (;;) {
                size_t s = path.find('/', start);
                parts.push_back(path.substr(start, s == std::string::npos ? std::string::npos : s - start));
                if (s == std::string::npos) break;
                start = s + 1;
            }
        }
        GameObject* cur = nullptr;
        size_t i = 0;
        if (parts[0] == "." || parts[0] == "..") {
            cur = ctx;
            // Dots count only at the front. "../Door" on a lamp inside Hall steps up to Hall and
            // then looks for Door among its children; a dot part further along is taken as a name.
            for (; i < parts.size() && (parts[i] == "." || parts[i] == ".."); ++i)
                if (parts[i] == "..") cur = cur ? cur->parent() : nullptr;
            if (!cur) {
                problem = "path \"" + path + "\" climbs above the scene root";
                return nullptr;
            }
        } else {
            // First segment: a root of this scene, or of the template the context lives in.
            const Named* root = named(nullptr, parts[0]);
            if (!root) {
                problem = "dangling reference: no object \"" + path + "\"";
                return nullptr;
            }
            // Several matches are an error rather than a silent choice of the first, because the
            // file does not say which one is meant.
            if (root->count > 1) {
                problem = "ambiguous reference \"" + path + "\": several roots are named \"" + parts[0] + "\"";
                return nullptr;
            }
            cur = root->first;
            i = 1;
        }
        for (; i < parts.size(); ++i) {
            const Named* next = named(cur, parts[i]);
            if (!next) {
                problem = "dangling reference: no object \"" + path + "\"";
                return nullptr;
            }
            if (next->count > 1) {
                problem = "ambiguous reference \"" + path + "\": \"" + cur->path() +
                          "\" has several children named \"" + parts[i] + "\"";
                return nullptr;
            }
            cur = next->first;
        }
        return cur;
    }

    // The built objects by parent and name as the file placed them, made once
    // the whole tree stands: a reference costs a lookup per path segment, and
    // parents named by top-level objects are found where the file put them.
    struct Named {
        // The earliest object made under that parent with that name; it is used only when count is
        // 1.
        GameObject* first = nullptr;
        int count = 0;
    };
    struct ParentAndNameHash {
        // Mixes the parent's address with the name. The map still compares full keys, so two pairs
        // with equal hashes cost time but are not confused.
        size_t operator()(const std::pair<const GameObject*, std::string>& k) const {
            return std::hash<const void*>()(k.first) * 31 + std::hash<std::string>()(k.second);
        }
    };
    std::unordered_map<std::pair<const GameObject*, std::string>, Named, ParentAndNameHash> byParentAndName_;
    bool indexed_ = false;
    const Named* named(const GameObject* parent, const std::string& name) {
        // Filled at the first lookup and not refreshed. That lookup comes from the assignments or
        // the parent requests, when the objects have all been made; calling this earlier would
        // freeze a half-built tree.
        if (!indexed_) {
            indexed_ = true;
            for (GameObject* o : created_) {
                Named& n = byParentAndName_[{o->parent(), o->name()}];
                if (!n.first) n.first = o;
                ++n.count;
            }
        }
        auto it = byParentAndName_.find({parent, name});
        return it == byParentAndName_.end() ? nullptr : &it->second;
    }

    Engine& e_;
    std::string label_;
    std::vector<std::string> errors_;
    // In order of creation, templates and their copies included.
    std::vector<GameObject*> created_;
    // Objects made by copying a template, at any depth of the copy.
    std::unordered_set<const GameObject*> fromTemplate_;
    std::vector<PendingField> pending_;
    std::unordered_map<const Component*, std::vector<size_t>> pendingOf_; // indices into pending_
    void addPending(PendingField p) {
        // The size before the append is the index the new record will have, so this line must stay
        // ahead of the push.
        pendingOf_[p.component].push_back(pending_.size());
        pending_.push_back(std::move(p));
    }
    std::vector<ParentRequest> parentRequests_;
    // This file's templates come first: a scene is built while the one it
    // replaces, with templates of the same names, is still there.
    std::unordered_map<std::string, GameObject*> ownTemplates_;
    // A name this file does not define falls back to the engine's templates.
    GameObject* findTemplate(const std::string& name) const {
        auto it = ownTemplates_.find(name);
        return it != ownTemplates_.end() ? it->second : e_.findTemplate(name);
    }
};

} // namespace

namespace {
// One pointer per thread, so builds running on different threads do not see each other's assets.
thread_local const Assets* tAssetsBeingBuilt = nullptr;
}

// Null except while build runs on the calling thread.
const Assets* SceneLoader::assetsBeingBuilt() { return tAssetsBeingBuilt; }

const Assets& SceneLoader::noAssets() {
    static const Assets none;
    return none;
}

std::vector<GameObject*> SceneLoader::build(Engine& engine, const json& doc, const std::string& label) {
    struct Building {
        const Assets* before;
        // The old pointer is kept and put back by the destructor, so a nested build restores the
        // outer one and a build that throws leaves no pointer behind.
        explicit Building(const Assets& a) : before(std::exchange(tAssetsBeingBuilt, &a)) {}
        ~Building() { tAssetsBeingBuilt = before; }
    } building(engine.assets());
    Builder b(engine, label);
    return b.run(doc);
}

// Success is a plain return and failure is the SceneError thrown by build. The objects go into an
// engine local to this call, so no scene of the caller is touched.
void SceneLoader::check(const json& doc, const std::string& label, const Assets& assets) {
    Engine scratch;
    scratch.assets() = assets;
    // Never live: freed in one pass rather than torn down object by object.
    scratch.discardUnbuilt(build(scratch, doc, label));
}

std::vector<std::string> SceneLoader::validateDocument(const json& doc, const std::string& label,
                                                       const Assets& assets) {
    Engine scratch;
    scratch.assets() = assets;
    std::vector<GameObject*> created;
    try {
        created = build(scratch, doc, label);
    } catch (const SceneError& e) {
        std::vector<std::string> out;
        // Undoes the joining done by fail, giving one entry per problem. Requirements are not
        // looked at in this case, as there is no finished scene to search.
        std::stringstream ss(e.what());
        for (std::string line; std::getline(ss, line);) out.push_back(line);
        return out;
    }
    std::vector<std::string> problems;
    std::set<std::string> names, tags;
    // Names and tags are gathered from placed objects, so a requirement is not met by something
    // that exists just as a template.
    for (GameObject* o : created)
        if (!o->isTemplate()) {
            names.insert(o->name());
            tags.insert(o->tag());
        }
    std::set<std::string> reported;
    for (GameObject* o : created)
        for (auto& c : o->components()) {
            const TypeInfo* t = c->type();
            // Climbing to the bases makes a derived component answer for what its base requires as
            // well.
            for (; t; t = t->base()) {
                // The set holds pairs of type and need, so ten objects of one type lacking the
                // same thing give one message. The differing separators keep an object named Door
                // apart from a tag Door.
                for (auto& n : t->requires_.objectNames)
                    if (!names.count(n) && reported.insert(t->name + "|" + n).second)
                        problems.push_back(label + ": " + t->name + " on \"" + o->path() +
                                           "\" needs an object named \"" + n + "\"");
                for (auto& tg : t->requires_.tags)
                    if (!tags.count(tg) && reported.insert(t->name + "#" + tg).second)
                        problems.push_back(label + ": " + t->name + " on \"" + o->path() +
                                           "\" needs an object tagged \"" + tg + "\"");
            }
        }
    scratch.discardUnbuilt(created);
    return problems;
}

std::vector<std::string> SceneLoader::validate(const std::filesystem::path& file, const Assets& assets) {
    try {
        // Reading and include errors stop at the first one, while the build behind
        // validateDocument gathers many.
        return validateDocument(readFile(file, assets), file.string(), assets);
    } catch (const SceneError& e) {
        // Build errors were already turned into a list by validateDocument, so this one comes from
        // reading, parsing or including.
        return {e.what()};
    } catch (const std::exception& e) {
        // Whatever went wrong, the next file is still checked.
        return {file.string() + ": " + e.what()};
    }
}

} // namespace morva
