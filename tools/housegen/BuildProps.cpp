// Furniture and fittings, each kind a handful of boxes in its own frame:
// origin on the floor at the middle of its footprint, +z its front.
#include <cmath>
#include <functional>
#include <map>

#include "housegen/Build.h"
#include "housegen/SceneJson.h"

namespace morva::housegen {

namespace {

// The working state handed to a builder: the prop's object plus the size and surface settled for
// it. buildProp has already placed and turned root, so parts are given in the prop's own frame and
// need no pos added. root is a reference, so a Kit must not outlive the object it was made for.
struct Kit {
    Json& root;
    // Where the plan puts the prop. Ordinary builders leave it alone; block and catchfloor need it
    // because they write root's position afresh.
    V3 pos;
    // Full extents, not half. Some builders are drawn to fixed numbers and follow this partly or
    // not at all, so a new size in the plan does not rescale each kind.
    V3 size;
    Surface s; // the prop's own surface (default or given)

    // Passes false to box(), where the playhouse's walls pass true. What blocks the way is added
    // apart from the parts, by solid() or by a collider of the builder's own.
    void part(const std::string& name, V3 mn, V3 mx, const Surface& surf) {
        addChild(root, box(name, mn, mx, surf, false));
    }
    void part(const std::string& name, V3 mn, V3 mx) { part(name, mn, mx, s); }
    // A generated shape where a box of those extents would be.
    void shaped(const std::string& name, const char* mesh, V3 mn, V3 mx, const Surface& surf) {
        // The bare mesh name becomes a path, so "knob" gives "meshes/knob.mesh".
        addChild(root, shapedBox(name, std::string("meshes/") + mesh + ".mesh", mn, mx, surf));
    }
    void shaped(const std::string& name, const char* mesh, V3 mn, V3 mx) { shaped(name, mesh, mn, mx, s); }
    // One collider for the whole prop, lifted by half its height because the origin is on the
    // floor: a table 1.15 high gets its centre at 0.575. It is taken from size and not from the
    // parts, so whatever sticks out past size, such as a cornice or a flue, lies outside it.
    void solid() { addComponent(root, boxCollider({0, size.y / 2, 0}, size)); }
    // Turned legs (or, given the mesh, posts) at the four corners.
    void legs(double w, double d, double h, double t, const Surface& surf, const char* mesh = "turned_leg") {
        // Bit 0 of i picks the side in x and bit 1 the side in z, which gives the four corners.
        // The centre is set in by t, so the outer face ends t/2 inside the edge: with w 1.9 and t
        // 0.09 the right legs run from x 0.815 to 0.905, the edge being at 0.95.
        for (int i = 0; i < 4; ++i) {
            const double x = (i & 1 ? 1 : -1) * (w / 2 - t), z = (i & 2 ? 1 : -1) * (d / 2 - t);
            shaped("Leg", mesh, {x - t / 2, 0, z - t / 2}, {x + t / 2, h, z + t / 2}, surf);
        }
    }
    // A knob on the front (+z) face at x, y.
    void knob(double x, double y, double z) {
        // z is the face the knob sits on: it starts there and stands 5 cm proud, 7 cm across.
        shaped("Knob", "knob", {x - 0.035, y - 0.035, z}, {x + 0.035, y + 0.035, z + 0.05},
               {"textures/metal.png", {0.55, 0.45, 0.25}, 1});
    }
    // A board standing on the floor from a to b (x, z), its length turned to
    // follow them: the sides of a tapering coffin.
    void board(const std::string& name, double ax, double az, double bx, double bz, double h, double t) {
        const double dx = bx - ax, dz = bz - az, len = std::sqrt(dx * dx + dz * dz);
        // Built with its length along x and centred on the origin in x and z, so that the turn is
        // about its own middle; the next step moves that middle to halfway between a and b.
        Json o = shapedBox(name, "meshes/bevel_box.mesh", {-len / 2, 0, -t / 2}, {len / 2, h, t / 2}, s);
        o["position"] = vec((ax + bx) / 2, h / 2, (az + bz) / 2);
        // A positive turn about y carries +x towards -z, hence the minus sign. In the default
        // coffin the board from (0.3, -1.25) to (0.5, -0.5) has dx 0.2 and dz 0.75, which comes to
        // about -75 degrees.
        setRotationY(o, -std::atan2(dz, dx) * 180 / 3.14159265358979);
        addChild(root, std::move(o));
    }
};

// For trim that stays dark whatever surface the prop itself is given. Made on the first call and
// shared after that.
const Surface& dark() {
    static const Surface s = look::darkWood();
    return s;
}
Surface white() { return {"textures/plaster_ceiling.png", {0.78, 0.78, 0.74}, 1}; }

using Builder = std::function<void(Kit&)>;

// What a kind falls back on when the plan gives no size or surface, and the function that builds
// it. The table below fills these by position, so the order of the fields matters.
struct Kind {
    V3 size;
    Surface surface;
    Builder build;
};

// The table is made on the first call, so the look functions are not run during static start-up.
// The builders capture nothing and get all they need through the Kit. A key is the kind as the
// plan spells it; if a key stood here twice, just one of the two entries would survive.
const std::map<std::string, Kind>& kinds() {
    static const std::map<std::string, Kind> k = {
        {"bed",
         {{1.7, 0.95, 2.7},
          look::fabric({0.55, 0.5, 0.46}),
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z;
              // Turned posts at the corners, tall at the head.
              for (int i = 0; i < 4; ++i) {
                  // Set in by 5 cm but 6 cm thick to each side, so the posts stand 1 cm outside
                  // the footprint.
                  const double x = (i & 1 ? 1 : -1) * (w / 2 - 0.05), z = (i & 2 ? 1 : -1) * (d / 2 - 0.05);
                  // The foot is at +z, where bit 1 is set: with h 0.95 the posts rise to 1.3 there
                  // and to 1.95 at the head.
                  const double top = i & 2 ? h + 0.35 : h + 1.0;
                  k.shaped("Post", "bed_post", {x - 0.06, 0, z - 0.06}, {x + 0.06, top, z + 0.06}, dark());
              }
              k.shaped("Frame", "bevel_box", {-w / 2 + 0.04, 0.35, -d / 2 + 0.04}, {w / 2 - 0.04, 0.5, d / 2 - 0.04},
                       dark());
              // The height h is the top of the blanket, and the mattress ends 8 cm under it. A bed
              // must be higher than 0.58, or the mattress would have its top below its bottom.
              k.shaped("Mattress", "cushion", {-w / 2 + 0.07, 0.5, -d / 2 + 0.12}, {w / 2 - 0.07, h - 0.08, d / 2 - 0.1},
                       white());
              // Starts below the mattress top (0.75 against 0.87 at the default height), so the
              // two overlap and no gap shows. It begins 0.75 from the head end and the pillow
              // stops at 0.65, which leaves a strip of mattress between them.
              k.shaped("Blanket", "cushion", {-w / 2 + 0.04, h - 0.2, -d / 2 + 0.75}, {w / 2 - 0.04, h, d / 2 - 0.08});
              k.shaped("Pillow", "cushion", {-w / 2 + 0.2, h - 0.1, -d / 2 + 0.15}, {w / 2 - 0.2, h + 0.1, -d / 2 + 0.65},
                       white());
              // Panelled head and foot boards between the posts, facing the mattress.
              k.shaped("Headboard", "panel_door", {-w / 2 + 0.08, 0.3, -d / 2 + 0.02}, {w / 2 - 0.08, h + 0.75, -d / 2 + 0.08},
                       dark());
              // Made around z 0 and then moved, so the half turn swings it about its own middle
              // and not about the middle of the bed.
              Json foot = shapedBox("Footboard", "meshes/panel_door.mesh", {-w / 2 + 0.08, 0.3, -0.03},
                                    {w / 2 - 0.08, h + 0.2, 0.03}, dark());
              // The height is the midpoint of the board's lower and upper edges: for h 0.95 they
              // are 0.3 and 1.15, giving 0.725.
              foot["position"] = vec(0, (0.3 + h + 0.2) / 2, d / 2 - 0.05);
              setRotationY(foot, 180);
              addChild(k.root, std::move(foot));
              // Ends at h, so the posts and the headboard rise above the collider.
              addComponent(k.root, boxCollider({0, h / 2, 0}, {w, h, d}));
          }}},
        {"wardrobe",
         {{2.0, 3.2, 0.9},
          look::darkWood(),
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z;
              // Stops 4 cm short of the front; the two door panels fill that depth and end flush
              // with the footprint.
              k.shaped("Body", "bevel_box", {-w / 2, 0.12, -d / 2}, {w / 2, h - 0.15, d / 2 - 0.04});
              k.shaped("Plinth", "bevel_box", {-w / 2 - 0.04, 0, -d / 2}, {w / 2 + 0.04, 0.12, d / 2});
              k.shaped("Cornice", "bevel_box", {-w / 2 - 0.06, h - 0.15, -d / 2}, {w / 2 + 0.06, h, d / 2 + 0.04});
              // The doors here are fixed panels, not moving parts. They keep 1 cm each side of the
              // middle, so a 2 cm seam shows, and the knobs sit close to it.
              k.shaped("DoorLeft", "panel_door", {-w / 2 + 0.03, 0.15, d / 2 - 0.04}, {-0.01, h - 0.2, d / 2});
              k.shaped("DoorRight", "panel_door", {0.01, 0.15, d / 2 - 0.04}, {w / 2 - 0.03, h - 0.2, d / 2});
              k.knob(-0.09, h / 2, d / 2);
              k.knob(0.09, h / 2, d / 2);
              k.solid();
          }}},
        {"table",
         {{1.9, 1.15, 1.1},
          look::darkWood(),
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z;
              // The legs end at the underside of the top, which is 6 cm thick.
              k.legs(w, d, h - 0.06, 0.09, k.s);
              k.part("Apron", {-w / 2 + 0.06, h - 0.2, -d / 2 + 0.06}, {w / 2 - 0.06, h - 0.06, d / 2 - 0.06});
              k.shaped("Top", "bevel_box", {-w / 2, h - 0.06, -d / 2}, {w / 2, h, d / 2});
              // The box reaches from the floor to the table top, so the space between the legs is
              // blocked too.
              k.solid();
          }}},
        {"chair",
         {{0.7, 1.6, 0.7},
          look::darkWood(),
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z;
              // The seat height is fixed at 0.68 to 0.74; h moves just the back. It has to be well
              // over 0.9, since the spindles run from the seat to h - 0.16.
              k.legs(w, d, 0.68, 0.06, k.s);
              k.shaped("Seat", "bevel_box", {-w / 2, 0.68, -d / 2}, {w / 2, 0.74, d / 2});
              // The back: two turned uprights, a rail across the top and spindles between.
              for (int side = -1; side <= 1; side += 2)
                  k.shaped("Upright", "turned_leg", {side * (w / 2 - 0.06) - 0.03, 0.74, -d / 2 + 0.01},
                           {side * (w / 2 - 0.06) + 0.03, h, -d / 2 + 0.07});
              k.shaped("Rail", "bevel_box", {-w / 2 + 0.03, h - 0.16, -d / 2 + 0.02}, {w / 2 - 0.03, h - 0.02, -d / 2 + 0.06});
              for (int i = -1; i <= 1; ++i)
                  k.shaped("Spindle", "turned_leg", {i * 0.15 - 0.015, 0.74, -d / 2 + 0.025},
                           {i * 0.15 + 0.015, h - 0.16, -d / 2 + 0.055});
              // A fixed metre high whatever h is, so the upper part of the default back, which
              // ends at 1.6, is above the collider.
              addComponent(k.root, boxCollider({0, 0.5, 0}, {w, 1.0, d}));
          }}},
        {"bookshelf",
         {{3.0, 3.3, 0.6},
          look::darkWood(),
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z;
              k.part("Back", {-w / 2, 0, -d / 2}, {w / 2, h, -d / 2 + 0.04});
              k.part("SideLeft", {-w / 2, 0, -d / 2}, {-w / 2 + 0.06, h, d / 2});
              k.part("SideRight", {w / 2 - 0.06, 0, -d / 2}, {w / 2, h, d / 2});
              const Color spines[] = {
                  {0.42, 0.16, 0.12}, {0.2, 0.26, 0.18}, {0.44, 0.36, 0.22}, {0.18, 0.18, 0.26}, {0.34, 0.24, 0.16}};
              for (int i = 0; i < 6; ++i) {
                  // Dividing by 5.5 and not 5 keeps the sixth shelf below the top of the sides:
                  // with h 3.3 the shelves are about 0.58 apart and the last lies at about 2.96.
                  const double y = 0.05 + i * (h - 0.1) / 5.5;
                  k.part("Shelf", {-w / 2 + 0.06, y, -d / 2}, {w / 2 - 0.06, y + 0.05, d / 2});
                  // The top shelf stays empty.
                  if (i == 5) break;
                  double x = -w / 2 + 0.1;
                  for (int b = 0; b < 4; ++b) {
                      // Widths and heights come from the indices and not from a random source, so
                      // the same plan gives the same scene each time. Widths run from 0.35 to 0.79
                      // and heights from 0.32 to 0.42. The tallest books need a case of about 2.7
                      // or more, or they would reach into the shelf above.
                      const double bw = 0.35 + 0.11 * ((i * 3 + b * 7) % 5), bh = 0.32 + 0.05 * ((i + b) % 3);
                      // Ends the row before a block would run into the side. On the second shelf
                      // of the default case the fourth block would start at 0.64 and end at 1.43,
                      // past the limit of 1.4, so that shelf gets three.
                      if (x + bw > w / 2 - 0.1) break;
                      k.part("Books", {x, y + 0.05, -d / 2 + 0.08}, {x + bw, y + 0.05 + bh, d / 2 - 0.06},
                             {"textures/fabric.png", spines[(i + b * 2) % 5], 2});
                      // The gap to the next block switches between 8 and 18 cm.
                      x += bw + 0.08 + 0.1 * ((i + b) % 2);
                  }
              }
              k.solid();
          }}},
        {"sofa",
         {{3.0, 1.3, 1.3},
          look::fabric({0.36, 0.22, 0.2}),
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z;
              // The seat and arm heights are fixed, so h changes the back alone. The seat starts
              // at 0.12, the height of the legs added below.
              k.part("Seat", {-w / 2, 0.12, -d / 2}, {w / 2, 0.68, d / 2});
              k.part("Back", {-w / 2, 0.68, -d / 2}, {w / 2, h, -d / 2 + 0.3});
              k.part("ArmLeft", {-w / 2, 0.68, -d / 2}, {-w / 2 + 0.25, 0.95, d / 2});
              k.part("ArmRight", {w / 2 - 0.25, 0.68, -d / 2}, {w / 2, 0.95, d / 2});
              k.legs(w, d, 0.12, 0.08, dark());
              k.solid();
          }}},
        {"armchair",
         {{1.3, 1.6, 1.2},
          look::fabric({0.3, 0.32, 0.24}),
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z;
              k.part("Seat", {-w / 2, 0.12, -d / 2}, {w / 2, 0.68, d / 2});
              k.part("Back", {-w / 2, 0.68, -d / 2}, {w / 2, h, -d / 2 + 0.28});
              k.part("ArmLeft", {-w / 2, 0.68, -d / 2}, {-w / 2 + 0.22, 1.0, d / 2});
              k.part("ArmRight", {w / 2 - 0.22, 0.68, -d / 2}, {w / 2, 1.0, d / 2});
              k.solid();
          }}},
        // The carcass of a glass cabinet; its doors are moving parts of their own.
        {"cabinet",
         {{1.7, 2.9, 0.7},
          look::darkWood(),
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z;
              k.part("Back", {-w / 2, 0, -d / 2}, {w / 2, h, -d / 2 + 0.04});
              // The sides and the base stop 6 cm behind the front edge, which leaves the doors
              // their room under the overhanging top.
              k.part("SideLeft", {-w / 2, 0, -d / 2}, {-w / 2 + 0.06, h, d / 2 - 0.06});
              k.part("SideRight", {w / 2 - 0.06, 0, -d / 2}, {w / 2, h, d / 2 - 0.06});
              k.part("Base", {-w / 2, 0, -d / 2}, {w / 2, 0.3, d / 2 - 0.06});
              k.part("Top", {-w / 2 - 0.04, h - 0.08, -d / 2}, {w / 2 + 0.04, h, d / 2});
              for (int i = 1; i < 4; ++i) {
                  // Divides the space above the base into four, with i 0 left out because the
                  // base's own top is there. For h 2.9 the shelves come at 0.925, 1.55 and 2.175.
                  const double y = 0.3 + i * (h - 0.4) / 4;
                  k.part("Shelf", {-w / 2 + 0.06, y, -d / 2}, {w / 2 - 0.06, y + 0.03, d / 2 - 0.08},
                         {"textures/glass.png", {0.6, 0.62, 0.6}, 1});
              }
              k.solid();
          }}},
        {"counter",
         {{2.4, 1.35, 0.95},
          look::darkWood(),
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z;
              k.part("Body", {-w / 2, 0.1, -d / 2}, {w / 2, h - 0.06, d / 2 - 0.03});
              // Set back 7 cm behind the body's front as a toe space, while the top reaches 3 cm
              // past the footprint.
              k.part("Kick", {-w / 2, 0, -d / 2}, {w / 2, 0.1, d / 2 - 0.1}, look::plain({0.1, 0.09, 0.08}));
              k.part("Top", {-w / 2, h - 0.06, -d / 2}, {w / 2, h, d / 2 + 0.03},
                     {"textures/tiles.png", {0.55, 0.55, 0.5}, 1});
              k.solid();
          }}},
        {"wallcupboard",
         {{2.4, 1.0, 0.5},
          look::darkWood(),
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z;
              // The box begins at y 0 like that of a standing prop, so the height it hangs at has
              // to come from the position in the plan.
              k.part("Body", {-w / 2, 0, -d / 2}, {w / 2, h, d / 2});
              k.solid();
          }}},
        {"stove",
         {{1.0, 1.35, 0.9},
          {"textures/metal.png", {0.3, 0.3, 0.3}, 1},
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z;
              k.part("Body", {-w / 2, 0, -d / 2}, {w / 2, h, d / 2});
              k.part("Oven", {-w / 2 + 0.1, 0.25, d / 2}, {w / 2 - 0.1, 0.95, d / 2 + 0.02},
                     look::plain({0.05, 0.05, 0.05}));
              // Bit 0 of i picks the column and i / 2 the row: x from -0.35 or 0.05, z from -0.3
              // or 0.1, each plate 0.3 across. These are fixed, so a narrower stove would leave
              // them hanging over its edge.
              for (int i = 0; i < 4; ++i)
                  k.part("Plate", {-0.35 + (i & 1) * 0.4, h, -0.3 + (i / 2) * 0.4},
                         {-0.05 + (i & 1) * 0.4, h + 0.02, -0.0 + (i / 2) * 0.4}, look::plain({0.08, 0.08, 0.08}));
              // The flue goes 2.2 above the stove and is outside the collider, which ends at h.
              k.part("Pipe", {-0.1, h, -d / 2}, {0.1, h + 2.2, -d / 2 + 0.2}, look::rust());
              k.solid();
          }}},
        {"fridge",
         {{1.1, 2.7, 0.95},
          {"textures/metal.png", {0.7, 0.7, 0.66}, 0.5},
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z;
              k.part("Body", {-w / 2, 0, -d / 2}, {w / 2, h, d / 2 - 0.06});
              k.solid();
          }}},
        {"bathtub",
         {{1.2, 0.95, 2.6},
          white(),
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z;
              k.part("Bottom", {-w / 2, 0.15, -d / 2}, {w / 2, 0.3, d / 2});
              k.part("SideLeft", {-w / 2, 0.15, -d / 2}, {-w / 2 + 0.1, h, d / 2});
              k.part("SideRight", {w / 2 - 0.1, 0.15, -d / 2}, {w / 2, h, d / 2});
              k.part("End", {-w / 2, 0.15, -d / 2}, {w / 2, h, -d / 2 + 0.1});
              k.part("End", {-w / 2, 0.15, d / 2 - 0.1}, {w / 2, h, d / 2});
              // Lies on the bottom slab and between the inner faces of the walls. Its level is
              // fixed at 0.55, so the rim at h has to be higher.
              k.part("Water", {-w / 2 + 0.1, 0.3, -d / 2 + 0.1}, {w / 2 - 0.1, 0.55, d / 2 - 0.1},
                     look::plain({0.16, 0.18, 0.12}));
              k.legs(w, d, 0.15, 0.1, look::metal());
              k.solid();
          }}},
        {"toilet",
         {{0.7, 1.3, 1.0},
          white(),
          [](Kit& k) {
              // The parts have fixed measures; size reaches nothing but the collider, so a plan
              // that changes it changes what blocks the way and not what is seen.
              k.part("Bowl", {-0.3, 0, -0.1}, {0.3, 0.65, 0.5});
              k.part("Tank", {-0.35, 0.65, -0.5}, {0.35, 1.3, -0.25});
              k.part("Seat", {-0.32, 0.65, -0.25}, {0.32, 0.7, 0.5}, dark());
              k.solid();
          }}},
        {"washbasin",
         {{1.0, 1.35, 0.6},
          white(),
          [](Kit& k) {
              k.part("Basin", {-0.5, 1.05, -0.3}, {0.5, 1.3, 0.3});
              k.part("Stand", {-0.12, 0, -0.3}, {0.12, 1.05, 0.0});
              k.part("Mirror", {-0.45, 1.6, -0.3}, {0.45, 2.6, -0.27}, {"textures/glass.png", {0.35, 0.4, 0.42}, 1});
              // Also fixed, so size has no effect at all on this kind. It ends at the basin's top,
              // below the mirror.
              addComponent(k.root, boxCollider({0, 0.65, 0}, {1.0, 1.3, 0.6}));
          }}},
        {"saunabench",
         {{3.3, 1.2, 1.2},
          look::saunaWood(),
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z;
              // Both steps go down to the floor and meet at z 0, the lower one in front at half
              // the height of the upper.
              k.part("Lower", {-w / 2, 0, 0}, {w / 2, h * 0.5, d / 2});
              k.part("Upper", {-w / 2, 0, -d / 2}, {w / 2, h, 0});
              k.solid();
          }}},
        {"saunastove",
         {{0.9, 1.3, 0.9},
          look::rust(),
          [](Kit& k) {
              k.part("Body", {-0.45, 0, -0.45}, {0.45, 0.95, 0.45});
              k.part("Stones", {-0.42, 0.95, -0.42}, {0.42, 1.3, 0.42}, look::cellarStone());
              // Stands 5 cm clear of the body and is wider than it, so with the default size it
              // lies in front of the collider.
              k.part("Guard", {-0.55, 0, 0.5}, {0.55, 1.0, 0.55}, look::saunaWood());
              k.solid();
          }}},
        {"shelf",
         {{2.4, 2.8, 0.7},
          look::rust(),
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z;
              for (int i = 0; i < 4; ++i) {
                  // The first board is at 0.15 and the last ends 1 cm under h: with h 2.8 they
                  // start at 0.15, about 1.02, about 1.88 and 2.75.
                  const double y = 0.15 + i * (h - 0.2) / 3;
                  k.part("Board", {-w / 2, y, -d / 2}, {w / 2, y + 0.04, d / 2});
                  // Nothing is put on the top board. On the others the box shifts and widens on
                  // odd boards and grows taller with i, so that they don't look alike.
                  if (i < 3)
                      k.part("Junk", {-w / 2 + 0.2 + 0.3 * (i % 2), y + 0.04, -d / 2 + 0.1},
                             {-w / 2 + 0.8 + 0.4 * (i % 2), y + 0.4 + 0.1 * i, d / 2 - 0.1}, dark());
              }
              for (int i = 0; i < 4; ++i) {
                  const double x = (i & 1 ? 1 : -1) * (w / 2 - 0.03), z = (i & 2 ? 1 : -1) * (d / 2 - 0.03);
                  k.part("Post", {x - 0.03, 0, z - 0.03}, {x + 0.03, h, z + 0.03});
              }
              k.solid();
          }}},
        {"crate",
         {{1.0, 1.0, 1.0},
          look::darkWood(),
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z;
              k.part("Body", {-w / 2, 0, -d / 2}, {w / 2, h, d / 2});
              // Stands 2 cm out on all four sides, so its faces don't fall in the same plane as
              // the body's and flicker.
              k.part("Slat", {-w / 2 - 0.02, h * 0.45, -d / 2 - 0.02}, {w / 2 + 0.02, h * 0.55, d / 2 + 0.02});
              k.solid();
          }}},
        {"barrel",
         {{0.9, 1.3, 0.9},
          look::darkWood(),
          [](Kit& k) {
              // The y scale of a cylinder is half its height: centred at h / 2 with scale h / 2 it
              // fills the span from 0 to h that the collider has. The hoops, at 0.03, are
              // therefore 6 cm tall.
              addChild(k.root,
                       shape("Body", "cylinder", {0, k.size.y / 2, 0}, {k.size.x, k.size.y / 2, k.size.z}, k.s));
              addChild(k.root, shape("Hoop", "cylinder", {0, k.size.y * 0.75, 0},
                                     {k.size.x + 0.03, 0.03, k.size.z + 0.03}, look::rust()));
              addChild(k.root, shape("Hoop", "cylinder", {0, k.size.y * 0.25, 0},
                                     {k.size.x + 0.03, 0.03, k.size.z + 0.03}, look::rust()));
              k.solid();
          }}},
        {"boiler",
         {{1.4, 2.8, 1.4},
          look::rust(),
          [](Kit& k) {
              addChild(k.root, shape("Tank", "cylinder", {0, 1.4, 0}, {1.4, 1.4, 1.4}, k.s));
              k.part("Pipe", {-0.08, 2.8, -0.08}, {0.08, 3.6, 0.08}, look::metal());
              // Leaves the tank sideways and runs to x 2.0, well past the collider's edge at 0.7.
              k.part("Pipe", {0.5, 0.6, -0.08}, {2.0, 0.76, 0.08}, look::metal());
              k.solid();
          }}},
        {"coffin",
         {{1.0, 0.85, 2.5},
          {"textures/dark_wood.png", {0.35, 0.27, 0.22}, 0.8},
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z;
              // Six boards round the coffin's outline: narrow at the head, broadest
              // at the shoulders, tapering to the foot; open at the top.
              const double hx = w * 0.3, sx = w / 2, fx = w * 0.36, sz = -d / 2 + d * 0.3;
              // The points go round the outline in order, because each board joins a point to the
              // next one. The names follow the same order: board i starts at point i.
              const double pts[6][2] = {{-hx, -d / 2}, {hx, -d / 2}, {sx, sz}, {fx, d / 2}, {-fx, d / 2}, {-sx, sz}};
              const char* names[6] = {"Head", "SideRight", "SideRight", "Foot", "SideLeft", "SideLeft"};
              for (int i = 0; i < 6; ++i) {
                  const auto& a = pts[i];
                  // The remainder brings the sixth board back to the first point and closes the
                  // outline.
                  const auto& b = pts[(i + 1) % 6];
                  k.board(names[i], a[0], a[1], b[0], b[1], h, 0.07);
              }
              k.shaped("Bottom", "coffin", {-w / 2, 0, -d / 2}, {w / 2, 0.12, d / 2});
              k.shaped("Lining", "cushion", {-w / 2 + 0.12, 0.12, -d / 2 + 0.12}, {w / 2 - 0.12, 0.22, d / 2 - 0.12},
                       look::fabric({0.4, 0.12, 0.12}));
              k.solid();
          }}},
        {"trunk",
         {{1.4, 0.9, 0.8},
          look::darkWood(),
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z;
              k.part("Body", {-w / 2, 0, -d / 2}, {w / 2, h, d / 2});
              k.part("Band", {-w / 2 - 0.02, h - 0.15, -d / 2 - 0.02}, {w / 2 + 0.02, h - 0.08, d / 2 + 0.02},
                     look::rust());
              k.solid();
          }}},
        {"rug",
         {{3.0, 0.02, 2.0},
          look::carpet({0.5, 0.3, 0.26}),
          [](Kit& k) {
              // No collider, so the rug's 2 cm edge is nothing to stumble on.
              k.part("Rug", {-k.size.x / 2, 0.0, -k.size.z / 2}, {k.size.x / 2, k.size.y, k.size.z / 2});
          }}},
        {"fireplace",
         {{2.2, 2.2, 0.8},
          look::brick(),
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z;
              // The pillars are 0.45 wide and the part above starts at 1.3, which leaves an
              // opening 1.3 by 1.3 at the default size. A fireplace must be higher than 1.3 and
              // wider than 0.9 to keep one.
              k.part("Left", {-w / 2, 0, -d / 2}, {-w / 2 + 0.45, h, d / 2});
              k.part("Right", {w / 2 - 0.45, 0, -d / 2}, {w / 2, h, d / 2});
              k.part("Top", {-w / 2, 1.3, -d / 2}, {w / 2, h, d / 2});
              k.part("Back", {-w / 2, 0, -d / 2}, {w / 2, h, -d / 2 + 0.1}, look::plain({0.03, 0.03, 0.03}));
              k.part("Hearth", {-w / 2 - 0.2, 0, -d / 2}, {w / 2 + 0.2, 0.08, d / 2 + 0.4}, look::cellarStone());
              k.part("Mantel", {-w / 2 - 0.15, h, -d / 2}, {w / 2 + 0.15, h + 0.1, d / 2 + 0.1}, dark());
              k.part("Ash", {-0.5, 0.08, -0.2}, {0.5, 0.16, 0.2}, look::plain({0.12, 0.11, 0.1}));
              // Fills the opening as well, so nobody can step into the hearth; the mantel and the
              // front of the hearth slab reach past it.
              k.solid();
          }}},
        // Hung on a wall: the origin is where it touches the wall, +z into the room.
        {"painting",
         {{1.0, 0.8, 0.05},
          look::fabric({0.3, 0.25, 0.18}),
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y;
              // Four rounded mouldings round the canvas, gilt gone dark.
              const Surface gilt{"textures/dark_wood.png", {0.45, 0.35, 0.18}, 2};
              const double f = 0.08;
              // From the wall outwards: backing to 3 cm, canvas to 4, frame to 6, so the canvas
              // lies 2 cm deep in its frame.
              k.part("Backing", {-w / 2, 0, 0}, {w / 2, h, 0.03}, gilt);
              // The size is that of the canvas and the frame goes around it, making the default
              // 1.16 by 0.96 overall. The upper and lower mouldings take the corners and the side
              // ones fit between them, so none overlap.
              k.shaped("Frame", "moulding", {-w / 2 - f, -f, 0}, {w / 2 + f, 0, 0.06}, gilt);
              k.shaped("Frame", "moulding", {-w / 2 - f, h, 0}, {w / 2 + f, h + f, 0.06}, gilt);
              k.shaped("Frame", "moulding", {-w / 2 - f, 0, 0}, {-w / 2, h, 0.06}, gilt);
              k.shaped("Frame", "moulding", {w / 2, 0, 0}, {w / 2 + f, h, 0.06}, gilt);
              k.part("Canvas", {-w / 2, 0, 0.03}, {w / 2, h, 0.04});
          }}},
        {"clock",
         {{0.75, 2.9, 0.45},
          look::darkWood(),
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z;
              k.shaped("Case", "bevel_box", {-w / 2, 0, -d / 2}, {w / 2, h - 0.5, d / 2});
              // The cuckoo's house on top, under its pitched roof.
              k.shaped("Head", "gable_house", {-w / 2 - 0.08, h - 0.5, -d / 2}, {w / 2 + 0.08, h + 0.2, d / 2 + 0.03});
              k.part("Face", {-0.25, h - 0.45, d / 2 + 0.03}, {0.25, h - 0.05, d / 2 + 0.04},
                     {"textures/plaster_ceiling.png", {0.7, 0.66, 0.55}, 1});
              k.part("Window", {-0.15, 0.8, d / 2}, {0.15, 1.8, d / 2 + 0.01},
                     {"textures/glass.png", {0.2, 0.2, 0.2}, 1});
              k.solid();
          }}},
        {"workbench",
         {{2.6, 1.3, 1.0},
          look::darkWood(),
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z;
              k.legs(w, d, h - 0.1, 0.12, k.s);
              k.part("Top", {-w / 2, h - 0.1, -d / 2}, {w / 2, h, d / 2});
              // The board and the vice rise above h and so above the collider, which ends at the
              // bench top.
              k.part("Board", {-w / 2, h, -d / 2}, {w / 2, h + 1.4, -d / 2 + 0.05},
                     {"textures/dark_wood.png", {0.4, 0.32, 0.24}, 1});
              k.part("Vice", {w / 2 - 0.4, h, d / 2 - 0.3}, {w / 2 - 0.1, h + 0.2, d / 2}, look::metal());
              k.solid();
          }}},
        {"tires",
         {{1.0, 1.2, 1.0},
          look::plain({0.06, 0.06, 0.06}),
          [](Kit& k) {
              // Centres 0.3 apart with a half height of 0.14, so 2 cm stays open between tires and
              // the stack ends at 1.19, just inside the default collider of 1.2.
              for (int i = 0; i < 4; ++i)
                  addChild(k.root, shape("Tire", "cylinder", {0, 0.15 + i * 0.3, 0}, {1.0, 0.14, 1.0}, k.s));
              k.solid();
          }}},
        // A plain solid block: walls inside rooms, plinths, roofs of sheds.
        {"block",
         {{1, 1, 1},
          look::darkWood(),
          [](Kit& k) {
              // Here root itself is the box, with no child parts. Its scale carries the size, so
              // the collider is given none, and anything added under it would be stretched too.
              addComponent(k.root, renderer(k.s));
              k.root["scale"] = vec(k.size);
              // Replaces the position buildProp set, raised by half the height so that the plan's
              // y is still the underside. The rotation is left as it was.
              k.root["position"] = vec(k.pos + V3{0, k.size.y / 2, 0});
              addComponent(k.root, boxCollider());
          }}},
        // An invisible trigger volume (the catch floor under the world).
        {"catchfloor",
         {{100, 4, 100},
          look::plain({1, 1, 1}),
          [](Kit& k) {
              // Nothing is drawn because no renderer is added; the surface in the table is unused.
              // As with the block, the plan's y is the bottom of the volume.
              k.root["position"] = vec(k.pos + V3{0, k.size.y / 2, 0});
              k.root["scale"] = vec(k.size);
              addComponent(k.root, Json{{"type", "BoxCollider"}, {"isTrigger", true}});
          }}},
        // Dust lying on the floor, drawn over it.
        {"dust",
         {{2.0, 0.01, 1.0},
          {"textures/dust_overlay.png", {0.55, 0.52, 0.48, 0.55}, 1},
          [](Kit& k) {
              // Lifted 1.2 cm so that it doesn't share a plane with the floor and flicker. The y
              // of size plays no part.
              addChild(k.root, shape("Dust", "plane", {0, 0.012, 0}, {k.size.x, 1, k.size.z}, k.s, "transparent"));
          }}},
        // A cobweb across a corner, hung at its height.
        {"cobweb",
         {{1.2, 1.2, 0.01},
          {"textures/dust_overlay.png", {0.8, 0.8, 0.78, 0.45}, 1},
          [](Kit& k) {
              // Centred on the origin, unlike the standing kinds, so the plan's position is the
              // middle of the web.
              Json q = shape("Web", "quad", {0, 0, 0}, {k.size.x, k.size.y, 1}, k.s, "transparent");
              addChild(k.root, q);
          }}},
        {"spidernest",
         {{2.2, 1.6, 2.2},
          {"textures/dust_overlay.png", {0.75, 0.74, 0.7, 0.85}, 1},
          [](Kit& k) {
              // The nest is as deep as it is wide: w serves for both and size.z is not read.
              const double w = k.size.x, h = k.size.y;
              addChild(k.root, shape("Sac", "sphere", {0, h * 0.45, 0}, {w, h * 0.9, w}, k.s, "transparent"));
              addChild(k.root, shape("Sac", "sphere", {w * 0.3, h * 0.3, w * 0.2}, {w * 0.5, h * 0.5, w * 0.5}, k.s,
                                     "transparent"));
              addChild(k.root, shape("Sac", "sphere", {-w * 0.3, h * 0.25, -w * 0.25}, {w * 0.45, h * 0.45, w * 0.4},
                                     k.s, "transparent"));
              // Sheets at 0, 45, 90 and 135 degrees cross in the middle, so the nest shows webs
              // from any side. They reach from 0.2 h to 1.6 h, higher than the collider.
              for (int i = 0; i < 4; ++i) {
                  Json web = shape("Web", "quad", {0, h * 0.9, 0}, {w * 1.8, h * 1.4, 1},
                                   {"textures/dust_overlay.png", {0.85, 0.85, 0.82, 0.35}, 1}, "transparent");
                  setRotationY(web, 45.0 * i);
                  addChild(k.root, web);
              }
              addComponent(k.root, boxCollider({0, h / 2, 0}, {w, h, w}));
          }}},
        {"bars",
         {{3.0, 3.6, 0.1},
          look::rust(),
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y;
              // Rounds down, so the bars are never closer than 0.22: a width of 3.0 gives n 13,
              // fourteen bars and a spacing of about 0.23. The width must be at least 0.22, since
              // n is divided by below.
              const int n = static_cast<int>(w / 0.22);
              // Up to and including n, to have a bar at both ends.
              for (int i = 0; i <= n; ++i) {
                  const double x = -w / 2 + i * w / n;
                  k.part("Bar", {x - 0.025, 0, -0.025}, {x + 0.025, h, 0.025});
              }
              k.part("Rail", {-w / 2, h - 0.1, -0.04}, {w / 2, h, 0.04});
              k.part("Rail", {-w / 2, 0.1, -0.04}, {w / 2, 0.2, 0.04});
              addComponent(k.root, boxCollider({0, h / 2, 0}, {w, h, 0.1}));
          }}},
        {"tree",
         {{0.7, 9.0, 0.7},
          {"textures/dark_wood.png", {0.28, 0.24, 0.2}, 0.5},
          [](Kit& k) {
              const double h = k.size.y;
              // Centre and half height are both 0.3 h, so the trunk ends at 0.6 h, inside the
              // lower crown, which starts at 0.43 h.
              addChild(k.root, shape("Trunk", "cylinder", {0, h * 0.3, 0}, {k.size.x, h * 0.3, k.size.x}, k.s));
              const Surface leaves{"textures/grass.png", {0.16, 0.22, 0.15}, 1};
              addChild(k.root, shape("Crown", "sphere", {0, h * 0.68, 0}, {h * 0.55, h * 0.5, h * 0.55}, leaves));
              addChild(k.root, shape("Crown", "sphere", {h * 0.12, h * 0.86, -h * 0.05}, {h * 0.38, h * 0.35, h * 0.38},
                                     leaves));
              // Covers the trunk alone; the crowns can be passed through.
              addComponent(k.root, boxCollider({0, h * 0.3, 0}, {k.size.x, h * 0.6, k.size.x}));
          }}},
        {"bush",
         {{2.0, 1.4, 2.0},
          {"textures/grass.png", {0.18, 0.24, 0.16}, 1},
          [](Kit& k) {
              addChild(k.root, shape("Leaves", "sphere", {0, k.size.y / 2, 0}, k.size, k.s));
              k.solid();
          }}},
        // A fence run along local x, too high to climb.
        {"fence",
         {{10.0, 3.1, 0.12},
          {"textures/dark_wood.png", {0.36, 0.3, 0.26}, 0.7},
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y;
              k.part("Boards", {-w / 2, 0, -0.04}, {w / 2, h, 0.04});
              // The small margin keeps rounding from dropping the last post. A run of 10 gets five
              // posts, from -5 to 5; a run that is no multiple of 2.5 has no post at its right
              // end.
              for (double x = -w / 2; x <= w / 2 + 1e-6; x += 2.5)
                  k.part("Post", {x - 0.07, 0, -0.09}, {x + 0.07, h + 0.15, 0.09});
              k.part("Rail", {-w / 2, h * 0.3, 0.04}, {w / 2, h * 0.3 + 0.12, 0.1});
              k.part("Rail", {-w / 2, h * 0.8, 0.04}, {w / 2, h * 0.8 + 0.12, 0.1});
              // A fixed 0.2 thick, whatever size.z says, to take in the posts, which are 0.18
              // deep.
              addComponent(k.root, boxCollider({0, h / 2, 0}, {w, h, 0.2}));
          }}},
        {"well",
         {{2.4, 1.1, 2.4},
          look::cellarStone(),
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y;
              addChild(k.root, shape("Ring", "cylinder", {0, h / 2, 0}, {w, h / 2, w}, k.s));
              // The ring is a full cylinder, so the water has to show above it: with a half
              // thickness of 0.06 its top is 1 cm over the rim.
              addChild(k.root, shape("Water", "cylinder", {0, h - 0.05, 0}, {w - 0.35, 0.06, w - 0.35},
                                     look::plain({0.02, 0.03, 0.03}), "unlit"));
              k.part("PostLeft", {-w / 2 + 0.05, 0, -0.08}, {-w / 2 + 0.2, h + 2.2, 0.08}, dark());
              k.part("PostRight", {w / 2 - 0.2, 0, -0.08}, {w / 2 - 0.05, h + 2.2, 0.08}, dark());
              k.part("Axle", {-w / 2 + 0.1, h + 1.5, -0.06}, {w / 2 - 0.1, h + 1.62, 0.06}, look::rust());
              // The extents given here don't matter in the end, as position and scale are both set
              // again below.
              Json roofL = box("Roof", {-w / 2 - 0.2, -0.03, -0.9}, {0.05, 0.03, 0.9},
                               {"textures/dark_wood.png", {0.3, 0.25, 0.22}, 1}, false);
              roofL["position"] = vec(-w / 4, h + 2.45, 0);
              roofL["scale"] = vec(w / 2 + 0.4, 0.06, 1.9);
              // A positive turn about z lifts the +x end, so the left half rises towards the
              // middle; the right half is a copy with the opposite angle, and they meet in a
              // ridge.
              roofL["rotation"] = vec(0, 0, 30);
              addChild(k.root, roofL);
              Json roofR = roofL;
              roofR["position"] = vec(w / 4, h + 2.45, 0);
              roofR["rotation"] = vec(0, 0, -30);
              addChild(k.root, roofR);
              // Ends at the rim, so the posts, axle and roof don't block anything.
              addComponent(k.root, boxCollider({0, h / 2, 0}, {w, h, w}));
          }}},
        // A child's playhouse: only a crouching player fits through its door.
        {"playhouse",
         {{3.4, 2.6, 3.4},
          {"textures/dark_wood.png", {0.5, 0.28, 0.22}, 0.8},
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z, t = 0.1;
              const Surface roof{"textures/dark_wood.png", {0.26, 0.24, 0.22}, 1};
              // The walls, floor and ceiling pass true to box() and there is no solid() call: one
              // collider over the whole house would fill the room inside.
              auto wall = [&](V3 mn, V3 mx) { addChild(k.root, box("Wall", mn, mx, k.s, true)); };
              addChild(k.root, box("Golv", {-w / 2, 0, -d / 2}, {w / 2, 0.1, d / 2}, look::woodFloor(), true, "golv"));
              wall({-w / 2, 0, -d / 2}, {w / 2, h, -d / 2 + t});
              wall({-w / 2, 0, -d / 2}, {-w / 2 + t, h, d / 2});
              wall({w / 2 - t, 0, -d / 2}, {w / 2, h, d / 2});
              // Front with a low door.
              wall({-w / 2, 0, d / 2 - t}, {-0.6, h, d / 2});
              // The front is two side pieces and a lintel around a doorway from x -0.6 to 0.6, up
              // to 2.0. The house must stay wider than 1.2 and higher than 2.0 for these to keep
              // their extents the right way round.
              wall({0.6, 0, d / 2 - t}, {w / 2, h, d / 2});
              wall({-0.6, 2.0, d / 2 - t}, {0.6, h, d / 2});
              addChild(k.root, box("Ceiling", {-w / 2, h, -d / 2}, {w / 2, h + 0.08, d / 2}, k.s, true));
              Json rl = box("Roof", {-1, -0.04, -1}, {1, 0.04, 1}, roof, false);
              // The 0.45 is about half the rise of a 28.6 degree slope over 1.7, so it fits the
              // default width. It doesn't follow w: another width needs another number.
              rl["position"] = vec(-w / 4, h + 0.45, 0);
              // The slope's length is half the width over the cosine of the pitch, plus 0.3 for
              // the overhang: about 2.24 by default. The 0.5 is in radians and is the same angle
              // as the 28.6 degrees below, so change both together.
              rl["scale"] = vec(w / 2 / std::cos(0.5) + 0.3, 0.08, d + 0.4);
              rl["rotation"] = vec(0, 0, 28.6);
              addChild(k.root, rl);
              Json rr = rl;
              rr["position"] = vec(w / 4, h + 0.45, 0);
              rr["rotation"] = vec(0, 0, -28.6);
              addChild(k.root, rr);
          }}},
        {"nightstand",
         {{0.7, 0.9, 0.6},
          look::darkWood(),
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z;
              k.part("Body", {-w / 2, 0.1, -d / 2}, {w / 2, h, d / 2});
              k.legs(w, d, 0.1, 0.05, k.s);
              k.solid();
          }}},
        // A chest of drawers; the drawers themselves are moving parts.
        {"dresser",
         {{1.6, 1.4, 0.7},
          look::darkWood(),
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y, d = k.size.z;
              // Stops 5 cm behind the front edge, leaving that depth under the overhanging top for
              // the drawers' fronts.
              k.part("Body", {-w / 2, 0.1, -d / 2}, {w / 2, h - 0.05, d / 2 - 0.05});
              k.part("Top", {-w / 2 - 0.03, h - 0.05, -d / 2}, {w / 2 + 0.03, h, d / 2});
              // The smaller depth draws both pairs of legs in by 2.5 cm, which keeps the front
              // pair under the shortened body.
              k.legs(w, d - 0.05, 0.1, 0.06, k.s);
              k.solid();
          }}},
        {"pipe",
         {{0.2, 3.6, 0.2},
          look::rust(),
          [](Kit& k) {
              k.part("Pipe", {-k.size.x / 2, 0, -k.size.z / 2}, {k.size.x / 2, k.size.y, k.size.z / 2});
          }}},
        {"mirror",
         {{0.9, 1.3, 0.04},
          {"textures/glass.png", {0.3, 0.34, 0.36}, 1},
          [](Kit& k) {
              const double w = k.size.x, h = k.size.y;
              // As with the painting, size is that of the glass, the frame goes 6 cm past it on
              // all sides, and z 0 is the wall.
              k.part("Frame", {-w / 2 - 0.06, -0.06, 0}, {w / 2 + 0.06, h + 0.06, 0.03}, dark());
              k.part("Glass", {-w / 2, 0, 0.03}, {w / 2, h, 0.04});
          }}},
        {"guillotine",
         {{1.6, 3.3, 1.0},
          look::darkWood(),
          [](Kit& k) {
              k.part("Block", {-0.8, 0, -0.5}, {0.8, 0.8, 0.5});
              k.part("PostLeft", {-0.6, 0.8, -0.08}, {-0.45, 3.3, 0.08});
              k.part("PostRight", {0.45, 0.8, -0.08}, {0.6, 3.3, 0.08});
              k.part("Beam", {-0.7, 3.2, -0.1}, {0.7, 3.35, 0.1});
              // The block alone, so the posts and the beam have no collider. The numbers here are
              // fixed and size is not read.
              addComponent(k.root, boxCollider({0, 0.4, 0}, {1.6, 0.8, 1.0}));
          }}},
    };
    return k;
}

} // namespace

// Looks the kind up, settles size and surface, lets the kind's builder fill the object and hangs
// it under parent. The position and turn are set before the builder runs, so a builder may replace
// them.
void buildProp(const Prop& p, Json& parent) {
    const auto& all = kinds();
    auto it = all.find(p.kind);
    // Stops the whole run on an unknown kind, so that a misspelt one can't just leave a gap in the
    // house. The message gives the prop's name for finding it in the plan.
    if (it == all.end()) throw std::runtime_error("no prop kind \"" + p.kind + "\" (" + p.name + ")");
    Json o = object(p.name.empty() ? p.kind : p.name, p.pos, p.tag);
    setRotationY(o, p.rotY);
    // A prop given no surface (no texture, plain white) takes its kind's.
    const bool unset =
        p.surface.texture.empty() && p.surface.color.r == 1 && p.surface.color.g == 1 && p.surface.color.b == 1;
    // The x of size decides for all three: with x above 0 the plan's size is taken whole, zeros in
    // y or z included, and otherwise the kind's is. Likewise, a plain white prop without texture
    // can't be asked for, as that is how an unset surface is told.
    Kit k{o, p.pos, p.size.x > 0 ? p.size : it->second.size, unset ? it->second.surface : p.surface};
    it->second.build(k);
    // The Kit refers to o, so this move has to come after the builder is done.
    addChild(parent, std::move(o));
}

} // namespace morva::housegen
