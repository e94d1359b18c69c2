// Camera math with no graphics context: projection, viewport and screen
// points, rays, the view cone.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"

using namespace morva;

namespace {

// The tests check a camera's arithmetic in both directions: world points to viewport and screen,
// and pixels back to rays and points. They also compare the view cone with the frustum and check
// which camera counts as the main one. makeCamera puts a camera on a new object in the given
// engine, with a near plane of 0.3 and a far plane of 100 that a test may change afterwards. The
// expected values follow from the field of view and the engine's screen size, so both must be set
// before a result is read.
Camera& makeCamera(Engine& e, Vec3 pos, Vec3 euler, float fov = 60) {
    GameObject& o = e.createObject("Cam");
    o.transform().setPosition(pos);
    o.transform().setEulerAngles(euler);
    Camera& c = o.addComponent<Camera>();
    c.fieldOfView = fov;
    c.nearClipPlane = 0.3f;
    c.farClipPlane = 100;
    return c;
}

// The tolerance is absolute and the same for all three parts, though in viewport points x and y
// are fractions and z is a depth in world units.
void expectNear(Vec3 a, Vec3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

} // namespace

TEST(CameraMath, WorldToViewportTable) {
    Engine e; // 1280 x 720
    // Half of the 60 degree vertical field of view. The top edge at depth 10 is therefore at y =
    // 0.577 * 10 = 5.77.
    const float t = std::tan(glm::radians(30.0f));
    // The width follows from the height: the right edge at depth 10 is at x = 5.77 * 1.778 =
    // 10.26.
    const float aspect = 1280.0f / 720.0f;
    struct Case {
        const char* what;
        // In the expected point x and y run from 0 at the lower left to 1 at the upper right, and
        // z is the depth ahead of the camera. Points off screen are not clamped: twice as far left
        // as the edge gives 0.5 - 1 = -0.5.
        Vec3 camPos, camEuler, world, expected;
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"ahead of a moved camera", {3, 1, -2}, {0, 0, 0}, {3, 1, 8}, {0.5f, 0.5f, 10}},
        {"top edge", {0, 0, 0}, {0, 0, 0}, {0, t * 10, 10}, {0.5f, 1, 10}},
        {"right edge is +x", {0, 0, 0}, {0, 0, 0}, {t * aspect * 10, 0, 10}, {1, 0.5f, 10}},
        {"lower-left quarter", {0, 0, 0}, {0, 0, 0}, {-t * aspect * 5, -t * 5, 10}, {0.25f, 0.25f, 10}},
        {"off screen to the left", {0, 0, 0}, {0, 0, 0}, {-t * aspect * 20, 0, 10}, {-0.5f, 0.5f, 10}},
        {"turned right 90: +x is ahead", {0, 0, 0}, {0, 90, 0}, {5, 0, 0}, {0.5f, 0.5f, 5}},
        {"turned right 90: +z is on the left", {0, 0, 0}, {0, 90, 0}, {5, 0, t * aspect * 5}, {0, 0.5f, 5}},
        {"looking down 90: -y is ahead", {0, 10, 0}, {90, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 10}},
        {"looking down: +z is up on screen", {0, 10, 0}, {90, 0, 0}, {0, 0, t * 10}, {0.5f, 1, 10}},
    };
    for (const Case& c : cases) {
        Engine fresh;
        Camera& cam = makeCamera(fresh, c.camPos, c.camEuler);
        expectNear(cam.worldToViewportPoint(c.world), c.expected, 1e-3f, c.what);
    }
    // Behind the camera: the depth says so, whatever x and y come out as.
    Camera& cam = makeCamera(e, {0, 0, 0}, {0, 0, 0});
    EXPECT_NEAR(cam.worldToViewportPoint({0, 0, -4}).z, -4, 1e-4f);
    EXPECT_LT(cam.worldToViewportPoint({1, 2, -4}).z, 0);
    // In the camera's own plane the result stays finite.
    const Vec3 flat = cam.worldToViewportPoint({1, 0, 0});
    // The depth is zero here, so a plain perspective divide would divide by zero.
    EXPECT_TRUE(std::isfinite(flat.x) && std::isfinite(flat.y));
}

TEST(CameraMath, ScreenPointsUseTheEngineScreenSize) {
    Engine e;
    e.setScreenSize(800, 600);
    Camera& cam = makeCamera(e, {0, 0, 0}, {0, 0, 0});
    const Vec3 s = cam.worldToScreenPoint({0, 0, 3});
    EXPECT_NEAR(s.x, 400, 1e-2f);
    EXPECT_NEAR(s.y, 300, 1e-2f);
    EXPECT_NEAR(s.z, 3, 1e-4f);
    EXPECT_NEAR(cam.aspect(), 800.0f / 600.0f, 1e-6f);
    // The way back needs the depth in z, as a pixel alone only fixes a ray.
    expectNear(cam.screenToWorldPoint({400, 300, 3}), {0, 0, 3}, 1e-4f, "centre at depth 3");
}

TEST(CameraMath, ScreenPointToRayRoundTrip) {
    Engine e;
    Camera& cam = makeCamera(e, {1, 1.6f, -3}, {15, 40, 0}, 70);
    // The centre, two opposite corners and two places in between, seen by a camera that is both
    // pitched and yawed so that a swapped axis or sign shows.
    const Vec2 pixels[] = {{640, 360}, {0, 0}, {1279, 719}, {100, 600}, {1200, 50}};
    for (const Vec2& p : pixels) {
        const Ray ray = cam.screenPointToRay(p);
        // With a unit direction, getPoint takes a true distance.
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
        EXPECT_NEAR(cam.worldToViewportPoint(ray.origin).z, cam.nearClipPlane, 1e-4f) << "starts on the near plane";
        for (float d : {0.5f, 7.0f, 40.0f}) {
            const Vec3 back = cam.worldToScreenPoint(ray.getPoint(d));
            EXPECT_NEAR(back.x, p.x, 0.05f) << "pixel " << p.x << "," << p.y << " at " << d;
            EXPECT_NEAR(back.y, p.y, 0.05f) << "pixel " << p.x << "," << p.y << " at " << d;
            // A point behind the eye on the same line would land on the same pixel, so x and y
            // alone can't tell the two apart.
            EXPECT_GT(back.z, 0);
        }
    }
    // The centre ray is the camera's forward.
    const Ray centre = cam.viewportPointToRay({0.5f, 0.5f});
    expectNear(centre.direction, cam.transform().forward(), 1e-5f, "centre ray");
}

TEST(CameraMath, ViewConeAndFrustumTests) {
    Engine e;
    Camera& cam = makeCamera(e, {0, 0, 0}, {0, 0, 0}, 60);
    cam.farClipPlane = 20;
    // The cone looks at the angles only, while the frustum also applies the near and far planes.
    // At depth 5 the limits are 2.89 up or down and 5.13 to either side, so (2, -2, 5) is inside
    // both.
    struct Case {
        Vec3 p;
        bool cone, frustum;
    };
    const Case cases[] = {
        {{0, 0, 5}, true, true},    {{0, 0, 0.1f}, true, false}, // in front, nearer than the near plane
        {{0, 0, 50}, true, false},                               // beyond the far plane: still in the cone
        {{0, 0, -5}, false, false},                              // behind
        {{0, 4, 5}, false, false},                               // above the top edge (tan 30 * 5 = 2.9)
        {{-9, 0, 5}, false, false},                              // left of the view
        {{2, -2, 5}, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cam.isInViewCone(c.p), c.cone) << c.p.x << "," << c.p.y << "," << c.p.z;
        EXPECT_EQ(cam.isInFrustum(c.p), c.frustum) << c.p.x << "," << c.p.y << "," << c.p.z;
        // The camera's own test and its frustum object must agree on every point.
        EXPECT_EQ(cam.frustum().contains(c.p), c.frustum) << c.p.x << "," << c.p.y << "," << c.p.z;
    }
    // Boxes partly inside count as visible; wholly outside do not.
    const Frustum f = cam.frustum();
    // None of its corners is in view: at z = 1 the upper limit is 0.58 and the corners are at 1. A
    // test of corners alone would lose this box.
    Bounds straddling{{-1, -1, -1}, {1, 1, 1}}; // round the eye
    Bounds behind{{-1, -1, -6}, {1, 1, -4}};
    Bounds farAway{{-1, -1, 30}, {1, 1, 32}};
    // At z = 5 the right limit is 5.13, so the side at x = 4 is inside although the box's middle,
    // at x = 7, is not.
    Bounds edge{{4, -1, 5}, {10, 1, 6}}; // pokes into the right edge
    EXPECT_TRUE(f.intersects(straddling));
    EXPECT_FALSE(f.intersects(behind));
    EXPECT_FALSE(f.intersects(farAway));
    EXPECT_TRUE(f.intersects(edge));
}

TEST(CameraMath, ProjectionDepthRangeAndMainCamera) {
    Engine e;
    Camera& cam = makeCamera(e, {0, 0, 0}, {0, 0, 0});
    const Mat4 vp = cam.projectionMatrix(16.0f / 9.0f) * cam.viewMatrix();
    // The camera sits at the origin looking along +z, so a world z is also a depth. Dividing by w
    // gives OpenGL's range, -1 at the near plane and 1 at the far plane.
    auto ndcZ = [&](float d) {
        const Vec4 c = vp * Vec4(0, 0, d, 1);
        return c.z / c.w;
    };
    EXPECT_NEAR(ndcZ(cam.nearClipPlane), -1, 1e-4f);
    EXPECT_NEAR(ndcZ(cam.farClipPlane), 1, 1e-3f);

    EXPECT_EQ(Camera::main(e), nullptr) << "neither tagged nor named";
    GameObject& named = e.createObject("Main Camera");
    Camera& byName = named.addComponent<Camera>();
    EXPECT_EQ(Camera::main(e), &byName);
    GameObject& tagged = e.createObject("Eye");
    tagged.setTag("MainCamera");
    Camera& byTag = tagged.addComponent<Camera>();
    // The tag wins over the name, even though the named camera was there first and is still
    // enabled.
    EXPECT_EQ(Camera::main(e), &byTag);
    byTag.setEnabled(false); // a disabled camera (an enemy's eye) is not the player's view
    EXPECT_EQ(Camera::main(e), &byName);
}
