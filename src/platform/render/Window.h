#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/core/Math.h"

struct SDL_Window;
union SDL_Event;

namespace morva {

class Engine;
class InputSink;
class GlContext;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false; // desktop-sized, borderless
    bool vsync = true;
    int maxFps = 60; // cap when the swap does not hold the pace (no vsync, Xvfb); 0 = none
    std::string title = "Morva";
    // SDL video driver ("x11", "wayland", "offscreen"); empty: $SDL_VIDEODRIVER or SDL's own choice.
    std::string videoDriver;
    bool hidden = false;
    // Print the frame rate and the process's memory on stderr every few seconds.
    bool reportFrameRate = false;
};

// The game's window: an SDL window with an OpenGL 3.3 core context. It turns
// SDL events into the game's input (touches in pixels from the lower-left
// corner, the left mouse button as finger 0, keys by lower-case name, mouse
// motion while the right button is held as look; F11 and Alt+Enter switch
// full screen and are not passed on), keeps the engine's screen
// size current, and pauses the engine while the window is in the background
// or minimised.
class Window {
public:
    // Null with the reason in error when no window can be opened.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event. Input goes to sink (may be null); focus
    // and size changes go to engine. False once the window has been closed.
    bool pollEvents(Engine& engine, InputSink* sink);
    // One event, as pollEvents handles it (tests feed events through here).
    bool handleEvent(const SDL_Event& e, Engine& engine, InputSink* sink);
    void swap();
    // Between a desktop-sized borderless window and the resizable one (F11, Alt+Enter).
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }

    int width() const { return width_; } // drawable size in pixels
    int height() const { return height_; }
    bool focused() const { return focused_; }
    bool minimised() const { return minimised_; }
    bool inForeground() const { return focused_ && !minimised_; }
    GlContext& context() { return *context_; }
    SDL_Window* sdlWindow() const { return window_; }
    const char* videoDriver() const;

private:
    Window() = default;
    Vec2 toPixels(int x, int y) const;
    void updateSize(Engine& engine);
    void applyPause(Engine& engine, InputSink* sink);
    void releaseHeld(InputSink* sink);
    int touchId(long long sdlFinger, bool create);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<GlContext> context_;
    int width_ = 0, height_ = 0;
    bool focused_ = true, minimised_ = false, paused_ = false;
    bool leftHeld_ = false, rightHeld_ = false, fullscreen_ = false;
    std::set<std::string> keysHeld_;
    std::unordered_map<long long, int> touches_; // SDL finger id -> our finger id (1..)
};

// The whole windowed game loop: opens the window, attaches the engine's
// renderer (adding one if there is none), then until the window is closed,
// the engine asks to quit or perFrame returns false: events, one
// engine.frame(dt) with the measured frame time (none while in the
// background), perFrame, swap. Returns 0, or 1 when no window could be opened.
int runWindowed(Engine& engine, const WindowOptions& options, InputSink* input, std::function<bool()> perFrame = {});

} // namespace morva
