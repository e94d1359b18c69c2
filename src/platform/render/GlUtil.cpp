/*
 * Builds shader programs and allocates framebuffers with their attachments. buildProgram compiles
 * both stages and links them, and turns a failure into an exception after deleting the objects
 * made so far. The ensure methods keep a target that still matches and otherwise release and
 * rebuild it, which leaves framebuffer 0 bound. All of this needs a current context, and release
 * has to be called explicitly, since the targets have no destructor.
 */
#include "platform/render/GlUtil.h"

#include <stdexcept>
#include <vector>

namespace morva::gl {

namespace {
GLuint compile(const char* label, GLenum kind, const std::string& defines, const char* src) {
    // GLSL wants #version ahead of all other code, so the defines go in behind it and src must not
    // bring its own. The #line restarts the count, so line numbers in the log match src however
    // many defines there are.
    const std::string text = std::string("#version 330 core\n") + defines + "\n#line 1\n" + src;
    const char* p = text.c_str();
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so log.data() is a valid empty string even when the driver has
        // no log.
        std::vector<char> log(static_cast<size_t>(len > 0 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        glDeleteShader(s);
        throw std::runtime_error(std::string(label) + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader: " + log.data());
    }
    return s;
}
} // namespace

GLuint buildProgram(const char* label, const std::string& defines, const char* vertex, const char* fragment) {
    GLuint vs = compile(label, GL_VERTEX_SHADER, defines, vertex);
    GLuint fs = 0;
    try {
        fs = compile(label, GL_FRAGMENT_SHADER, defines, fragment);
    } catch (...) {
        // compile deletes only its own shader when it throws, so the finished vertex shader is
        // freed here.
        glDeleteShader(vs);
        throw;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are merely flagged for deletion and go away with the program, so their
    // names need not be kept.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 0 ? len : 1));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        glDeleteProgram(p);
        throw std::runtime_error(std::string(label) + " program link: " + log.data());
    }
    return p;
}

bool RenderTarget::ensure(int w, int h, bool srgbColor, bool linearFilter) {
    if (fbo && w == width && h == height && srgbColor == srgb) return true;
    release();
    width = w;
    height = h;
    srgb = srgbColor;
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    // With the sRGB format, sampling converts to linear values. The null pointer only reserves
    // storage, so the contents start undefined.
    glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const GLint filter = linearFilter ? GL_LINEAR : GL_NEAREST;
    // The default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete, so the filter is set explicitly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void RenderTarget::release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    // Zeroed names make a second release harmless and force the next ensure to rebuild.
    fbo = color = depth = 0;
    width = height = 0;
}

bool DepthTarget::ensure(int s) {
    if (fbo && s == size) return true;
    release();
    size = s;
    glGenTextures(1, &depth);
    glBindTexture(GL_TEXTURE_2D, depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, s, s, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // Lookups outside the map read depth 1, the far end, so GL_LEQUAL passes for references up to
    // 1 and everything beyond the map counts as lit.
    const float border[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    // A shadow sampler now returns the result of the comparison, 1 where the reference is not
    // behind the stored depth, instead of the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    // There is no colour attachment, and drivers may call the framebuffer incomplete while a
    // colour buffer is selected. The setting belongs to the bound framebuffer, so it must come
    // before the unbinding below.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void DepthTarget::release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (depth) glDeleteTextures(1, &depth);
    fbo = depth = 0;
    size = 0;
}

} // namespace morva::gl
