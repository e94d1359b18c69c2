#include "platform/render/Shaders.h"

namespace morva::shaders {

// Per vertex: position, normal, uv. Per instance: model matrix, colour
// (linear), uv scale/offset, and up to eight light indices packed in bytes.
// The lit variants fetch their lights here, per vertex, and hand them on as
// flat values: the software renderer then reads them once per triangle
// instead of gathering them from the light block for every pixel.
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUv;
layout(location = 9) in uvec4 iLights;
#ifdef SKINNED
// A figure bent by its bones: up to four per vertex, each a world matrix
// from the bind pose; its colours are in the vertices.
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec4 aJoints;
layout(location = 12) in vec4 aWeights;
layout(std140) uniform Bones { mat4 uBones[48]; };
#endif
uniform mat4 uViewProj;
uniform int uBoxUv;
invariant gl_Position;  // the depth pre-pass must land on exactly the same depths
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
#ifdef SKINNED
out vec4 vColor;
#else
flat out vec4 vColor;  // one colour per object: nothing to interpolate
#endif
#ifdef LIT
struct LightData {
    vec4 posInvRange2;  // position (far along the rays for directional ones), 1 / range^2 (0: no range)
    vec4 colorCone;     // linear colour * intensity, cone offset (1 with scale 0: no cone)
    vec4 dirSpot;       // direction, cone scale: cone = dot(-toLight, dir) * scale + offset
};
layout(std140) uniform Lights { LightData uLights[64]; };
flat out vec4 vL[3 * LIGHTS];
#endif
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
uniform int uShadowLight;
out vec4 vShadow;
flat out int vShadowSlot;
#endif
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
#ifdef SKINNED
    mat4 skin = uBones[int(aJoints.x)] * aWeights.x + uBones[int(aJoints.y)] * aWeights.y +
                uBones[int(aJoints.z)] * aWeights.z + uBones[int(aJoints.w)] * aWeights.w;
    vec4 world = m * (skin * vec4(aPos, 1.0));
    vec3 s2 = vec3(1.0);
    vNormal = mat3(m) * (mat3(skin) * aNormal);
#else
    vec4 world = m * vec4(aPos, 1.0);
    vec3 s2 = max(vec3(dot(m[0].xyz, m[0].xyz), dot(m[1].xyz, m[1].xyz), dot(m[2].xyz, m[2].xyz)), vec3(1e-12));
    // Inverse-transpose of a rotation-and-scale matrix, without the inverse.
    vNormal = mat3(m) * (aNormal / s2);
#endif
    vec2 uv = aUv;
    if (uBoxUv != 0) {
        // Texture tiles per world unit: position on the face, scaled by the object's size.
        vec3 p = aPos * sqrt(s2);
        vec3 an = abs(aNormal);
        if (an.x >= an.y && an.x >= an.z) uv = vec2(aNormal.x > 0.0 ? p.z : -p.z, p.y);
        else if (an.y >= an.z) uv = vec2(p.x, aNormal.y > 0.0 ? p.z : -p.z);
        else uv = vec2(aNormal.z > 0.0 ? -p.x : p.x, p.y);
    }
    vUv = uv * iUv.xy + iUv.zw;
#ifdef SKINNED
    vColor = iColor * aColor;
#else
    vColor = iColor;
#endif
    vWorld = world.xyz;
#ifdef SHADOWS
    vShadow = uShadowMatrix * world;
    vShadowSlot = -1;
#endif
#ifdef LIT
    uint count = iLights.z & 15u;
    for (int i = 0; i < LIGHTS; ++i) {
        uint bits = i < 4 ? iLights.x : iLights.y;
        uint idx = (bits >> (uint(i & 3) * 8u)) & 255u;
        // Slots past the object's lights stay dark.
        bool used = uint(i) < count;
        LightData L = uLights[used ? idx : 0u];
        vL[3 * i] = used ? L.posInvRange2 : vec4(0.0);
        vL[3 * i + 1] = used ? L.colorCone : vec4(0.0, 0.0, 0.0, 1.0);
        vL[3 * i + 2] = used ? L.dirSpot : vec4(0.0);
#ifdef SHADOWS
        if (used && int(idx) == uShadowLight) vShadowSlot = i;
#endif
    }
#endif
    gl_Position = uViewProj * world;
}
)";

// The look's finishing touches, applied as each surface is drawn (linear
// light in, display values out): exposure, a soft shoulder for hot spots, a
// faint warm grade, vignette, the sRGB curve, and film grain that doubles as
// dither against banding in the dark. The scene image stores display values
// as they come: the software renderer's own sRGB conversion of every written
// pixel costs far more than the curve here. Blended layers (glass, dust,
// glows) therefore mix in display values.
const char* const kGradeFunctions = R"(
uniform vec4 uGrade;   // exposure, vignette, grain, noise seed
uniform vec4 uScreen;  // 1 / image width, 1 / image height, aspect, 1 / half-diagonal
vec2 hash2(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * vec3(0.1031, 0.1030, 0.0973));
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.xx + p3.yz) * p3.zy);
}
// The sRGB curve: its straight foot, and above it a close fit from three
// square roots (within a third of a display step; exact at 1).
vec3 toDisplay(vec3 c) {
    vec3 s1 = sqrt(c), s2 = sqrt(s1), s3 = sqrt(s2);
    vec3 curve = 0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * c;
    return mix(curve, 12.92 * c, lessThan(c, vec3(0.0031308)));
}
vec3 grade(vec3 c) {
    c *= uGrade.x;
    vec3 over = max(c - 0.8, 0.0);
    c = min(c, 0.8) + over / (1.0 + over * 2.5);
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luma), c, 0.85) * vec3(1.03, 1.0, 0.94);
    vec2 q = (gl_FragCoord.xy * uScreen.xy - 0.5) * vec2(uScreen.z, 1.0);
    c *= 1.0 - uGrade.y * smoothstep(0.35, 1.0, length(q) * uScreen.w);
    vec3 d = toDisplay(clamp(c, 0.0, 1.0));
#ifndef NO_GRAIN
    vec2 h = hash2(gl_FragCoord.xy + uGrade.w);
    float n = h.x + h.y - 1.0;  // triangular, -1..1
    // In display steps, stronger in the dark; the image clamps to 0..1 as it stores.
    d += n * (uGrade.z * (0.35 + 0.65 * (1.0 - luma)) + 1.0 / 255.0);
#endif
    return d;
}
)";

const char* const kSceneFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
#ifdef SKINNED
in vec4 vColor;
#else
flat in vec4 vColor;
#endif
uniform sampler2D uTex;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec4 uFog;  // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end
uniform vec3 uFogColor;
#ifdef LIT
flat in vec4 vL[3 * LIGHTS];
#endif
#ifdef SHADOWS
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
in vec4 vShadow;
flat in int vShadowSlot;
float shadowAt() {
    // Above a lamp's downward map, or beyond it: lit.
    if (vShadow.w <= 0.0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.z >= 1.0) return 1.0;
    float o = uShadowTexel * 0.75;
    float s = texture(uShadowMap, p + vec3(-o, -o, 0.0)) + texture(uShadowMap, p + vec3(o, -o, 0.0)) +
              texture(uShadowMap, p + vec3(-o, o, 0.0)) + texture(uShadowMap, p + vec3(o, o, 0.0));
    return s * 0.25;
}
#endif
out vec4 fragColor;

float fogFactor(float d) {
    if (uFog.x < 0.5) return 1.0;
    if (uFog.x < 1.5) return clamp((uFog.w - d) / max(uFog.w - uFog.z, 1e-4), 0.0, 1.0);
    float k = uFog.y * d;
    return uFog.x < 2.5 ? exp(-k) : exp(-k * k);
}

void main() {
    // Scene textures store the square root of linear light.
    vec4 tex = texture(uTex, vUv);
    vec4 albedo = vec4(tex.rgb * tex.rgb, tex.a) * vColor;
#ifdef LIT
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    // A little more ambient from above gives shape to faces no lamp reaches.
    vec3 light = uAmbient * (0.8 + 0.2 * n.y);
#ifdef SHADOWS
    float shadow = vShadowSlot >= 0 ? shadowAt() : 1.0;
#endif
    for (int i = 0; i < LIGHTS; ++i) {
        // No branches on the light's type: a directional light is one far
        // away with no range, a point light a spot with an open cone.
        vec4 P = vL[3 * i], C = vL[3 * i + 1], D = vL[3 * i + 2];
        vec3 d = P.xyz - vWorld;
        float d2 = max(dot(d, d), 1e-8);
        vec3 toLight = d * inversesqrt(d2);
        float x2 = d2 * P.w;
        float win = clamp(1.0 - x2 * x2, 0.0, 1.0);
        float att = win * win / (1.0 + 25.0 * x2);
        float cone = clamp(dot(-toLight, D.xyz) * D.w + C.w, 0.0, 1.0);
        att *= cone * cone * (3.0 - 2.0 * cone);
        float ndl = max(dot(n, toLight), 0.0) * att;
#ifdef SHADOWS
        if (i == vShadowSlot) ndl *= shadow;
#endif
        light += C.rgb * ndl;
    }
    vec3 rgb = albedo.rgb * light;
#else
    vec3 rgb = albedo.rgb;
#endif
    float f = fogFactor(length(vWorld - uCameraPos));
#ifdef ADDITIVE
    rgb *= f;
#else
    rgb = mix(uFogColor, rgb, f);
#endif
    fragColor = vec4(grade(rgb), albedo.a);
}
)";

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
#ifdef SKINNED
layout(location = 11) in vec4 aJoints;
layout(location = 12) in vec4 aWeights;
layout(std140) uniform Bones { mat4 uBones[48]; };
#endif
uniform mat4 uViewProj;
invariant gl_Position;
void main() {
#ifdef SKINNED
    mat4 skin = uBones[int(aJoints.x)] * aWeights.x + uBones[int(aJoints.y)] * aWeights.y +
                uBones[int(aJoints.z)] * aWeights.z + uBones[int(aJoints.w)] * aWeights.w;
    vec4 world = mat4(iM0, iM1, iM2, iM3) * (skin * vec4(aPos, 1.0));
#else
    vec4 world = mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0);
#endif
    gl_Position = uViewProj * world;
}
)";

const char* const kDepthFragment = R"(
void main() {}
)";

// Two triangles that cover the screen exactly, from gl_VertexID alone (six
// vertices): the software renderer fills a screen-aligned rectangle on a
// quicker path than one oversized triangle it has to clip.
const char* const kFullscreenVertex = R"(
out vec2 vUv;
const vec2 kCorners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 0.0), vec2(1.0, 1.0),
                                 vec2(0.0, 1.0));
void main() {
    vec2 p = kCorners[gl_VertexID];
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vUv;
uniform vec3 uSky;  // linear
out vec4 fragColor;
void main() { fragColor = vec4(grade(uSky * mix(0.45, 1.0, smoothstep(0.1, 0.9, vUv.y))), 1.0); }
)";

// The finished scene image (display values) scaled to the screen, with the
// glow screened over it, through the player's brightness curve, under the
// full-screen flat overlays the interface starts with (fades), mixed in here
// rather than blended over every pixel again. Each step is built in only when
// the frame needs it: on the software renderer this pass covers every pixel
// of the screen, and a step left out there is time saved on each.
const char* const kUpscaleFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec4 uOverlay;  // colour already weighted by its cover, share of the scene left
uniform float uGamma;   // display curve: below 1 lifts the darks
uniform sampler2D uBloom;
uniform float uBloomStrength;
out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vUv).rgb;
#ifdef BLOOM
    // Screened over the scene: the glow lights the dark round a lamp and
    // leaves what is bright already about as it was.
    c += min(texture(uBloom, vUv).rgb * uBloomStrength, vec3(1.0)) * (1.0 - c);
#endif
#ifdef GAMMA
    c = pow(c, vec3(uGamma));
#endif
#ifdef OVERLAY
    c = c * uOverlay.a + uOverlay.rgb;
#endif
    fragColor = vec4(c, 1.0);
}
)";

// The glow: the scene image's bright shining parts at a sixth of its size, kept
// above a threshold (four filtered taps spread over the texels under each
// pixel), then spread by a separable blur (five filtered taps, nine texels).
const char* const kBloomBrightFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;  // of the source
uniform float uThreshold;
out vec4 fragColor;
void main() {
    // Alpha marks what shines of itself; lit surfaces, however bright, do not glow.
    vec4 a = texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)), b = texture(uSource, vUv + uTexel * vec2(1.0, -1.0)),
         d = texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)), e = texture(uSource, vUv + uTexel * vec2(1.0, 1.0));
    vec3 c = (a.rgb * a.a + b.rgb * b.a + d.rgb * d.a + e.rgb * e.a) * 0.25;
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    // From nothing at the threshold to all of it at white.
    float keep = clamp((luma - uThreshold) / (1.0 - uThreshold), 0.0, 1.0);
    fragColor = vec4(c * keep, 1.0);
}
)";

const char* const kBloomBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;  // one texel across or down
out vec4 fragColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb * 0.2270270;
    c += (texture(uSource, vUv + uStep * 1.3846154).rgb + texture(uSource, vUv - uStep * 1.3846154).rgb) * 0.3162162;
    c += (texture(uSource, vUv + uStep * 3.2307692).rgb + texture(uSource, vUv - uStep * 3.2307692).rgb) * 0.0702703;
    fragColor = vec4(c, 1.0);
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aText;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vText;
void main() {
    vUv = aUv;
    vColor = aColor;
    vText = aText;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vText;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    if (vText > 0.5) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = t * vColor;
}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec3 p = iPosSize.xyz + (uCamRight * aCorner.x + uCamUp * aCorner.y) * iPosSize.w;
    vCorner = aCorner;
    vColor = iColor;
    vWorld = p;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uCameraPos;
uniform vec4 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
float fogFactor(float d) {
    if (uFog.x < 0.5) return 1.0;
    if (uFog.x < 1.5) return clamp((uFog.w - d) / max(uFog.w - uFog.z, 1e-4), 0.0, 1.0);
    float k = uFog.y * d;
    return uFog.x < 2.5 ? exp(-k) : exp(-k * k);
}
void main() {
    float r = length(vCorner) * 2.0;
    float a = vColor.a * (1.0 - smoothstep(0.3, 1.0, r));
    if (a <= 0.002) discard;
    vec3 rgb = mix(uFogColor, vColor.rgb, fogFactor(length(vWorld - uCameraPos)));
    fragColor = vec4(grade(rgb), a);
}
)";

} // namespace morva::shaders
