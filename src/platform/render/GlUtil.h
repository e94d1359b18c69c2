#pragma once
// Small helpers over raw OpenGL objects. Include only from .cpp files of this folder.
#include <epoxy/gl.h>

#include <string>

namespace morva::gl {

// Compiles and links a program from GLSL 3.30 sources with the given
// #define lines; throws std::runtime_error with the driver's log on failure.
GLuint buildProgram(const char* label, const std::string& defines, const char* vertex, const char* fragment);

struct Program {
    GLuint id = 0;
    GLint loc(const char* name) const { return glGetUniformLocation(id, name); }
};

// Colour + depth render target with an sampled colour texture.
struct RenderTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool srgb = false;
    // (Re)allocates at this size; false when the framebuffer is incomplete.
    bool ensure(int w, int h, bool srgbColor, bool linearFilter);
    void release();
};

// Depth-only target for a shadow map.
struct DepthTarget {
    GLuint fbo = 0, depth = 0;
    int size = 0;
    bool ensure(int s);
    void release();
};

} // namespace morva::gl
