#pragma once
#include <memory>
#include <string>

namespace morva {

// An OpenGL 3.3 core context the renderer draws with. A window owns one that
// presents to the screen; headless runs make an offscreen one on demand.
class GlContext {
public:
    virtual ~GlContext() = default;
    virtual bool makeCurrent() = 0;
    // True when framebuffer 0 is a visible window (drawn every frame).
    virtual bool presents() const { return false; }
    // "llvmpipe (LLVM 15…) | 4.5 (Core Profile) Mesa…", once current.
    std::string description() const;
};

// An offscreen context: EGL on Mesa's surfaceless platform, or else SDL's
// offscreen video driver. Null with the reason in error when neither works.
std::unique_ptr<GlContext> createOffscreenContext(std::string& error);

} // namespace morva
