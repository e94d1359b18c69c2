/*
 * Draws the interface items of a frame plan, followed by an optional corner label. UiBatch turns
 * the items into triangles in the uiVerts of RenderGpu and notes runs of equal texture;
 * drawInterface then uploads the vertices in one go and issues one draw call per run. The runs
 * hold positions within uiVerts, so both are started afresh on each call. List order is kept
 * throughout, so later items blend over earlier ones.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/RenderPasses.h"
#include "platform/ui/UiDrawList.h"

namespace morva {

namespace {

// first and count are in vertices of uiVerts, not in triangles or bytes.
struct UiRun {
    GLuint tex;
    size_t first, count;
};

// Quads and glyphs of the items as triangles, in runs of one texture each.
class UiBatch {
public:
    UiBatch(RenderGpu& g, std::vector<UiRun>& runs) : g_(g), runs_(runs) {}

    // Items before from are left out. Those that are fully transparent, have no fill or find no
    // atlas are skipped without being counted in uiItems.
    void add(const UiDrawList& list, size_t from, RenderStats& stats) {
        for (size_t ii = from; ii < list.items.size(); ++ii) {
            const UiDrawItem& it = list.items[ii];
            if (it.color.a <= 0) continue;
            if (it.kind == UiDrawItem::Kind::Quad) {
                const float fill = std::clamp(it.fill, 0.0f, 1.0f);
                if (fill <= 0) continue;
                // The fill cuts position and uv by the same fraction, so the image is cropped from
                // the right, not squeezed. With x from 10 to 110 and a fill of 0.25, the quad ends
                // at 35 and a uv range of 0 to 1 ends at 0.25.
                Vec2 b = it.max, ub = it.uvMax;
                b.x = it.min.x + (it.max.x - it.min.x) * fill;
                ub.x = it.uvMin.x + (it.uvMax.x - it.uvMin.x) * fill;
                const GLuint tex = it.texture.empty() ? g_.textures.white() : g_.textures.get(it.texture, false).id;
                quad(tex, it.min, b, it.uvMin, ub, it.color, 0);
            } else if (!it.text.empty()) {
                // In a text item the texture field carries the font name. The test is
                // case-sensitive: "bold" and "SemiBold" pick the bold atlas, "semibold" does not.
                const bool bold = it.texture == "bold" || it.texture.find("Bold") != std::string::npos;
                FontAtlas* atlas = g_.fonts.atlas(bold, it.fontSize);
                if (!atlas) continue;
                const GLuint tex = g_.atlasTexture(*atlas);
                g_.glyphs.clear();
                atlas->layout(it.text, it.min, it.max, it.align, it.wrap, g_.glyphs);
                for (const GlyphQuad& gq : g_.glyphs) quad(tex, gq.min, gq.max, gq.uvMin, gq.uvMax, it.color, 1);
            }
            ++stats.uiItems;
        }
    }

private:
    void quad(GLuint tex, Vec2 a, Vec2 b, Vec2 ua, Vec2 ub, const Color& c, float text) {
        // Only the last run is compared, so textures A, B, A give three runs; merging both A runs
        // would change what blends over what. The run is opened before the vertices go in, so that
        // first is the index of its first vertex.
        if (runs_.empty() || runs_.back().tex != tex) runs_.push_back({tex, g_.uiVerts.size(), 0});
        const UiVertex v[6] = {
            {a.x, a.y, ua.x, ua.y, c.r, c.g, c.b, c.a, text}, {b.x, a.y, ub.x, ua.y, c.r, c.g, c.b, c.a, text},
            {b.x, b.y, ub.x, ub.y, c.r, c.g, c.b, c.a, text}, {a.x, a.y, ua.x, ua.y, c.r, c.g, c.b, c.a, text},
            {b.x, b.y, ub.x, ub.y, c.r, c.g, c.b, c.a, text}, {a.x, b.y, ua.x, ub.y, c.r, c.g, c.b, c.a, text}};
        g_.uiVerts.insert(g_.uiVerts.end(), v, v + 6);
        runs_.back().count += 6;
    }

    RenderGpu& g_;
    std::vector<UiRun>& runs_;
};

// Small text on a dark plate in the top-left corner, above everything else.
UiDrawList cornerLabel(const std::string& text, const FramePlan& plan) {
    // A height of 720 gives size 16; 1080 would give 24 and is held at 22. Here y grows upwards,
    // so the top edge lies near plan.height.
    const float size = std::clamp(static_cast<float>(plan.height) / 45.0f, 11.0f, 22.0f);
    const float pad = size * 0.4f, top = static_cast<float>(plan.height) - pad;
    // The width is an estimate from the byte count, not a measurement: at size 16, ten characters
    // give 99.2 plus 12.8 of padding, 112 in all.
    const Vec2 min{pad, top - size * 1.5f}, max{pad + size * 0.62f * static_cast<float>(text.size()) + 2 * pad, top};
    UiDrawList list;
    UiDrawItem plate;
    plate.min = min;
    plate.max = max;
    plate.color = {0, 0, 0, 0.55f};
    list.items.push_back(plate);
    UiDrawItem label;
    label.kind = UiDrawItem::Kind::Text;
    label.min = min;
    label.max = max;
    label.text = text;
    label.fontSize = size;
    label.wrap = false;
    label.color = {0.92f, 0.9f, 0.85f, 1};
    list.items.push_back(label);
    return list;
}

} // namespace

void drawInterface(RenderGpu& g, const FramePlan& plan, const std::string& cornerText, RenderStats& stats) {
    g.uiVerts.clear();
    std::vector<UiRun> runs;
    UiBatch batch(g, runs);
    if (plan.ui) batch.add(*plan.ui, plan.uiFrom, stats);
    if (!cornerText.empty()) batch.add(cornerLabel(cornerText, plan), 0, stats);
    if (g.uiVerts.empty()) return;
    glUseProgram(g.ui.id);
    glUniform2f(g.ui.loc("uScreen"), static_cast<float>(plan.width), static_cast<float>(plan.height));
    glUniform1i(g.ui.loc("uTex"), 0);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque target stays opaque: 0.5 over 1 gives 0.5
    // + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(g.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.uiVerts.size() * sizeof(UiVertex)), g.uiVerts.data(),
                 GL_STREAM_DRAW);
    for (const UiRun& r : runs) {
        glBindTexture(GL_TEXTURE_2D, r.tex);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
        ++stats.drawCalls;
        stats.triangles += static_cast<long>(r.count / 3);
    }
    glDisable(GL_BLEND);
}

} // namespace morva
