/*
 * Makes OpenGL 3.3 core contexts that need no visible window, and names the driver behind the
 * current one. createOffscreenContext tries EGL's surfaceless platform first and turns to SDL's
 * offscreen driver only when that yields null, keeping the reason of each failure apart. EGL
 * contexts share one display that outlives them, while an SDL context owns its window and one
 * reference on SDL's video subsystem. Either way the new context comes back already current on the
 * calling thread, so GL calls can follow at once.
 */
#include "platform/render/GlContext.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace morva {

std::string GlContext::description() const {
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString returns null on an error; each half then falls back to "?" on its own, because a
    // std::string must not be built from null.
    return std::string(r ? r : "?") + " | " + (v ? v : "?");
}

namespace {

// The surfaceless display is shared by every context of the process and
// never terminated: terminating it would pull the rug from other engines.
EGLDisplay surfacelessDisplay(std::string& error) {
    static EGLDisplay display = EGL_NO_DISPLAY;
    static std::string failure;
    static bool tried = false;
    // The outcome of the first call is kept, failure included: later calls do not probe EGL again
    // and get the same display and message.
    if (!tried) {
        tried = true;
        // With EGL_NO_DISPLAY the query yields the client extensions, which can be read before a
        // display exists. Null counts as an empty list.
        const char* exts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        const std::string clientExts = exts ? exts : "";
        if (clientExts.find("EGL_MESA_platform_surfaceless") == std::string::npos) {
            failure = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless missing)";
        } else {
            // An extension's entry point has to be looked up at run time; a null pointer ends as
            // EGL_NO_DISPLAY and shares its message.
            auto getDisplay =
                reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
            EGLDisplay d =
                getDisplay ? getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr) : EGL_NO_DISPLAY;
            EGLint major = 0, minor = 0;
            if (d == EGL_NO_DISPLAY) failure = "no EGL surfaceless display";
            else if (!eglInitialize(d, &major, &minor)) failure = "eglInitialize failed on the surfaceless display";
            else display = d;
        }
    }
    // On success failure is still empty, so this also clears whatever the caller had in error.
    error = failure;
    return display;
}

// Owns the context but only borrows the display, so the destructor must leave the display
// initialised.
class EglContext : public GlContext {
public:
    EglContext(EGLDisplay d, EGLContext c) : display_(d), context_(c) {}
    ~EglContext() override {
        // EGL puts off destroying a context that is still current, so it is unbound first.
        if (eglGetCurrentContext() == context_)
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    bool makeCurrent() override {
        if (eglGetCurrentContext() == context_) return true;
        return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
    }

private:
    EGLDisplay display_;
    EGLContext context_;
};

std::unique_ptr<GlContext> createEgl(std::string& error) {
    EGLDisplay d = surfacelessDisplay(error);
    if (d == EGL_NO_DISPLAY) return nullptr;
    // The bound API is per-thread state that starts out as OpenGL ES, so it is set before each
    // context creation.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = "EGL cannot bind the desktop OpenGL API";
        return nullptr;
    }
    EGLConfig config = EGL_NO_CONFIG_KHR;
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLint count = 0;
    // Without a matching config the context is requested with none at all; a driver that refuses
    // this shows up as the eglCreateContext error below.
    if (!eglChooseConfig(d, configAttribs, &config, 1, &count) || count == 0) config = EGL_NO_CONFIG_KHR;
    const EGLint contextAttribs[] = {
        EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext c = eglCreateContext(d, config, EGL_NO_CONTEXT, contextAttribs);
    if (c == EGL_NO_CONTEXT) {
        error = "eglCreateContext for OpenGL 3.3 core failed (EGL error " + std::to_string(eglGetError()) + ")";
        return nullptr;
    }
    // From here ctx owns c, so a failed makeCurrent destroys the context on return.
    auto ctx = std::make_unique<EglContext>(d, c);
    if (!ctx->makeCurrent()) {
        error = "eglMakeCurrent without a surface failed";
        return nullptr;
    }
    return ctx;
}

// A hidden window of SDL's offscreen driver; its context renders into our own framebuffers.
class SdlOffscreenContext : public GlContext {
public:
    SdlOffscreenContext(SDL_Window* w, SDL_GLContext c) : window_(w), context_(c) {}
    ~SdlOffscreenContext() override {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool makeCurrent() override { return SDL_GL_MakeCurrent(window_, context_) == 0; }

private:
    SDL_Window* window_;
    SDL_GLContext context_;
};

std::unique_ptr<GlContext> createSdlOffscreen(std::string& error) {
    // Named explicitly: SDL would otherwise fall back to whatever driver it finds.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // SDL counts these initialisations, so each failure path further down gives its reference back
    // with SDL_QuitSubSystem.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL offscreen video: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* w = SDL_CreateWindow("morva", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) {
        error = std::string("SDL offscreen window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext c = SDL_GL_CreateContext(w);
    if (!c) {
        error = std::string("SDL offscreen OpenGL 3.3 context: ") + SDL_GetError();
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::make_unique<SdlOffscreenContext>(w, c);
}

} // namespace

// error is written only when both ways fail, and then holds both reasons; if SDL steps in
// successfully, the EGL reason is dropped.
std::unique_ptr<GlContext> createOffscreenContext(std::string& error) {
    std::string eglError, sdlError;
    if (auto c = createEgl(eglError)) return c;
    if (auto c = createSdlOffscreen(sdlError)) return c;
    error = "no OpenGL available: " + eglError + "; " + sdlError;
    return nullptr;
}

} // namespace morva
