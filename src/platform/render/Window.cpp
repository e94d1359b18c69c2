/*
 * Opens an SDL window with an OpenGL 3.3 core context, turns SDL events into input calls and
 * drives the engine's frame loop. Each turn of the loop drains the events, then either idles in
 * the background or advances the engine by the time passed, swaps the buffers and sleeps off what
 * is left of the frame budget. Keys, buttons and touches that are down are remembered, so that
 * losing the foreground can release them. Positions reach the input sink in drawable pixels
 * counted from the lower-left corner.
 */
#include "platform/render/Window.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/input/InputTypes.h"
#include "platform/render/GlContext.h"
#include "platform/render/Renderer.h"

namespace morva {

namespace {

// Owns the GL context but only borrows the window, so it must be destroyed before the window is.
class WindowContext : public GlContext {
public:
    WindowContext(SDL_Window* w, SDL_GLContext c) : window_(w), context_(c) {}
    ~WindowContext() override { SDL_GL_DeleteContext(context_); }
    bool makeCurrent() override {
        // Skips the switch when the context is already current, so callers can ask often at little
        // cost.
        if (SDL_GL_GetCurrentContext() == context_) return true;
        return SDL_GL_MakeCurrent(window_, context_) == 0;
    }
    bool presents() const override { return true; }

private:
    SDL_Window* window_;
    SDL_GLContext context_;
};

// Lower-cased SDL key name, empty for a key SDL has no name for. The cast to unsigned char matters
// because tolower is undefined for negative values, which bytes of non-ASCII names can be.
std::string keyName(SDL_Keycode sym) {
    std::string n = SDL_GetKeyName(sym);
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return n;
}

// Resident memory of this process in MB (0 where /proc is not there).
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The first two fields are total and resident size, both counted in pages.
    if (!(statm >> pages >> resident)) return 0;
    // A page is taken as 4096 bytes: 25600 resident pages give 100 MB.
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

} // namespace

// Returns null with a message in error when a step fails, after undoing the earlier steps in
// reverse: a failed context destroys the window, then shuts the subsystems down.
std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string& error) {
    // The driver is chosen while the video subsystem starts, so the hint has to be set before
    // that.
    if (!o.videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, o.videoDriver.c_str());
    // Touches come as touches, the mouse as the mouse; no copies of either.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Asked for a window without naming a driver, SDL may still settle on one
    // that shows nothing; the game would then run unseen.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // The hint also reflects the SDL_VIDEODRIVER environment variable, so an invisible driver
    // requested there is accepted as deliberate.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (o.videoDriver.empty() && !(asked && *asked) && (driver == "offscreen" || driver == "dummy")) {
        error = "no display to open a window on (only SDL's " + driver + " video driver started)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they come before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0); // the 3D view has its own depth buffer
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(1, o.width), std::max(1, o.height), flags);
    if (!w) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GLContext c = SDL_GL_CreateContext(w);
    if (!c) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<Window> win(new Window());
    win->window_ = w;
    // From here the context is deleted by its wrapper and the window by ~Window, so no manual
    // clean-up follows.
    win->context_ = std::make_unique<WindowContext>(w, c);
    win->context_->makeCurrent();
    // The swap interval applies to the current context, hence after makeCurrent.
    if (o.vsync) SDL_GL_SetSwapInterval(1); // may be refused (Xvfb); the frame cap covers that
    // On a high-density display the drawable has more pixels than the window has units; width_ and
    // height_ hold the pixels.
    SDL_GL_GetDrawableSize(w, &win->width_, &win->height_);
    win->fullscreen_ = o.fullscreen;
    return win;
}

Window::~Window() {
    // The context goes first, while the window it was made for still exists.
    context_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

const char* Window::videoDriver() const { return SDL_GetCurrentVideoDriver(); }

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::setFullscreen(bool on) {
    // The flag changes only when SDL accepts the switch, so the next toggle starts from the real
    // state.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

// Scales window units to drawable pixels and flips y. In an 800x600 window with a 1600x1200
// drawable, (0, 0) at the top left becomes (1, 1199), and y = 599 becomes 1. A window size of zero
// leaves the scale at 1.
Vec2 Window::toPixels(int x, int y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(width_) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(height_) / static_cast<float>(wh) : 1.0f;
    // Pixel centres, counted from the lower-left corner.
    return {(static_cast<float>(x) + 0.5f) * sx, (static_cast<float>(wh - y) - 0.5f) * sy};
}

void Window::updateSize(Engine& engine) {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    // A zero size, as a window without area can report, is not passed on; the engine keeps its
    // last one.
    if (width_ > 0 && height_ > 0) engine.setScreenSize(width_, height_);
}

// Maps SDL's finger number to a small id. Only a finger going down may create one; an unknown
// finger otherwise gives -1, as when releaseHeld has already let it go. If 1 and 2 are down and 1
// lifts, the next finger takes 1 again.
int Window::touchId(long long finger, bool create) {
    auto it = touches_.find(finger);
    if (it != touches_.end()) return it->second;
    if (!create) return -1;
    // The lowest free id from 1: the mouse is finger 0.
    int id = 1;
    while (std::any_of(touches_.begin(), touches_.end(), [&](const auto& kv) { return kv.second == id; })) ++id;
    touches_[finger] = id;
    return id;
}

void Window::releaseHeld(InputSink* sink) {
    // Whatever is held when the game goes to the background is let go, so
    // nothing stays pressed on return.
    if (sink) {
        // Without a sink there is nobody to tell, but the held state below is still cleared.
        for (const auto& k : keysHeld_) sink->key(k, false);
        if (leftHeld_) sink->fingerUp(0);
        for (auto& [finger, id] : touches_) sink->fingerUp(id);
    }
    keysHeld_.clear();
    touches_.clear();
    leftHeld_ = false;
    // Gives the pointer back, since the button release that would do so may never reach a window
    // in the background.
    if (rightHeld_) SDL_SetRelativeMouseMode(SDL_FALSE);
    rightHeld_ = false;
}

void Window::applyPause(Engine& engine, InputSink* sink) {
    const bool pause = !inForeground();
    // Acts only on a change, so it can be called after every window event.
    if (pause == paused_) return;
    paused_ = pause;
    // Releases go out before the engine is paused, while input can still be taken as part of
    // normal running.
    if (pause) releaseHeld(sink);
    engine.setPaused(pause);
}

// Returns false only when the user asks to quit or close. Other events update the window's state
// and go to the sink if there is one.
bool Window::handleEvent(const SDL_Event& e, Engine& engine, InputSink* sink) {
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: return false;
                case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: updateSize(engine); break;
                default: break;
            }
            applyPause(engine, sink);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats are dropped, so a held key gives the sink a single press.
            if (e.key.repeat) break;
            const bool fullscreenKey =
                e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT));
            if (fullscreenKey) {
                // Only the press toggles; a matching release is swallowed too, so neither reaches
                // the game.
                if (e.type == SDL_KEYDOWN) setFullscreen(!fullscreen_);
                break;
            }
            const std::string name = keyName(e.key.keysym.sym);
            if (name.empty()) break;
            const bool down = e.type == SDL_KEYDOWN;
            if (down) keysHeld_.insert(name);
            else keysHeld_.erase(name);
            if (sink) sink->key(name, down);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // The comparison with leftHeld_ drops a release whose press was already ended by
            // releaseHeld, so finger 0 is not lifted twice.
            if (e.button.button == SDL_BUTTON_LEFT && down != leftHeld_) {
                leftHeld_ = down;
                if (sink) {
                    if (down) sink->fingerDown(0, toPixels(e.button.x, e.button.y));
                    else sink->fingerUp(0);
                }
            } else if (e.button.button == SDL_BUTTON_RIGHT && down != rightHeld_) {
                rightHeld_ = down;
                // Relative mode keeps the pointer in the window while looking around.
                SDL_SetRelativeMouseMode(down ? SDL_TRUE : SDL_FALSE);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            // Mouse events that SDL makes from touches are ignored; the finger events below
            // already report them.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // While the right button looks around, neither the finger nor the pointer moves; the
            // motion goes to mouseLook instead.
            if (leftHeld_ && sink && !rightHeld_) sink->fingerMove(0, toPixels(e.motion.x, e.motion.y));
            if (sink && !rightHeld_) sink->pointerMove(toPixels(e.motion.x, e.motion.y));
            if (rightHeld_ && sink) {
                int ww = 0, wh = 0;
                SDL_GetWindowSize(window_, &ww, &wh);
                const float sx = ww > 0 ? static_cast<float>(width_) / static_cast<float>(ww) : 1.0f;
                const float sy = wh > 0 ? static_cast<float>(height_) / static_cast<float>(wh) : 1.0f;
                // Relative motion is scaled to pixels like a position, and y is negated because
                // SDL counts downwards: 10 units up at a scale of 2 is +20.
                sink->mouseLook({static_cast<float>(e.motion.xrel) * sx, -static_cast<float>(e.motion.yrel) * sy});
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int id = touchId(static_cast<long long>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            // SDL gives finger positions as fractions from the top left: y = 0.25 in a drawable
            // 1080 high becomes 810 from the bottom.
            const Vec2 p{e.tfinger.x * static_cast<float>(width_), (1.0f - e.tfinger.y) * static_cast<float>(height_)};
            if (sink) {
                if (e.type == SDL_FINGERDOWN) sink->fingerDown(id, p);
                else if (e.type == SDL_FINGERMOTION) sink->fingerMove(id, p);
                else sink->fingerUp(id);
            }
            // Erased after the sink has been told, which frees the id for the next finger.
            if (e.type == SDL_FINGERUP) touches_.erase(static_cast<long long>(e.tfinger.fingerId));
            break;
        }
        default: break;
    }
    return true;
}

bool Window::pollEvents(Engine& engine, InputSink* sink) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!handleEvent(e, engine, sink)) open = false;
    return open;
}

// Runs until the window closes, the engine asks to quit or perFrame returns false. Returns 1 when
// no window could be opened, otherwise 0.
int runWindowed(Engine& engine, const WindowOptions& options, InputSink* input, std::function<bool()> perFrame) {
    std::string error;
    std::unique_ptr<Window> win = Window::open(options, error);
    if (!win) {
        std::fprintf(stderr, "morva: %s\n", error.c_str());
        return 1;
    }
    // An existing renderer is reused; otherwise the engine is given a new one and owns it.
    Renderer* renderer = engine.findService<Renderer>();
    if (!renderer) renderer = &engine.addService(std::make_unique<Renderer>(engine));
    renderer->attachContext(win->context());
    engine.setScreenSize(std::max(1, win->width()), std::max(1, win->height()));

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const auto frameBudget =
        options.maxFps > 0 ? std::chrono::duration<double>(1.0 / options.maxFps) : std::chrono::duration<double>(0);
    auto reportStart = last;
    long reportFrames = 0;
    double worstMs = 0;
    while (true) {
        const auto frameStart = Clock::now();
        if (!win->pollEvents(engine, input) || engine.quitRequested()) break;
        // The wait is passed no event to fill, so whatever wakes it stays queued for the next
        // pollEvents. It lasts at most 100 ms.
        if (!win->inForeground()) {
            // In the background nothing runs and no time passes.
            SDL_WaitEventTimeout(nullptr, 100);
            // Restarting the clock keeps the time spent away out of the first step after
            // returning.
            last = Clock::now();
            continue;
        }
        const auto now = Clock::now();
        // A long stall advances the game by at most 0.1 s: after a 2 s hitch, 1.9 s are dropped.
        // The report below uses the uncapped time, so the hitch still shows as the worst frame.
        const float dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
        if (options.reportFrameRate) {
            worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(now - last).count());
            ++reportFrames;
            const double seconds = std::chrono::duration<double>(now - reportStart).count();
            // Averages cover at least 5 s: 300 frames in 5 s print as 60.0 fps and 16.7 ms. The
            // counters then start afresh.
            if (seconds >= 5) {
                std::fprintf(stderr, "morva: %.1f fps (%.1f ms a frame, worst %.1f ms), %.0f MB resident\n",
                             static_cast<double>(reportFrames) / seconds,
                             seconds * 1e3 / static_cast<double>(reportFrames), worstMs, residentMegabytes());
                reportStart = now;
                reportFrames = 0;
                worstMs = 0;
            }
        }
        last = now;
        engine.frame(dt);
        // Leaving here or on the next line skips the swap, so the last frame is not shown.
        if (perFrame && !perFrame()) break;
        if (engine.quitRequested()) break;
        win->swap();
        const auto spent = Clock::now() - frameStart;
        // Time spent counts from before the events were polled and includes any wait in the swap.
        // With maxFps 50 the budget is 20 ms, so a frame that took 12 ms sleeps 8; a maxFps of 0
        // or less never sleeps.
        if (frameBudget.count() > 0 && spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
    }
    // Must happen while the window and its context still exist; both go when win is destroyed on
    // return, but the engine keeps the renderer.
    renderer->detachContext();
    return 0;
}

} // namespace morva
