#pragma once
#include <string>
#include <vector>

#include "platform/core/ObjectRef.h"
#include "platform/core/Service.h"
#include "platform/input/PixelRect.h"
#include "platform/ui/Gui.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiDrawList.h"

namespace morva {

class Engine;
class Input;
class Canvas;
class Image;
class Text;
class Selectable;
class Dropdown;
class ScreenTexture;
class Toggle;
class UiRect;

// The user interface of one engine: lays out the canvases, routes touches
// and mapped keys to widgets (top-most first; a click is a press and a
// release over the same widget), runs the immediate-mode Gui and builds the
// frame's draw list. Add it after (or before) Input; it makes sure this
// frame's input is gathered before it routes anything.
class UiService : public Service {
public:
    explicit UiService(Engine& engine);
    const char* serviceName() const override { return "ui"; }

    // Back to front, screen pixels from the lower-left corner; built in lateFrame.
    const UiDrawList& drawList() const { return drawList_; }
    Gui& gui() { return gui_; }

    // A tap on an object as a user gives it (scripts' "press OBJECT", mapped
    // keys): a canvas widget gets down, up and its click at once; a texture
    // button gets a virtual finger at its centre (down next frame, up the one
    // after). False when there is nothing usable there.
    bool press(GameObject& obj);
    bool press(const std::string& objectName); // the active object of that name
    bool tapTexture(ScreenTexture& texture);

    // The object of the top-most touchable canvas graphic at a screen point,
    // and the widget that takes a press there (it or its nearest ancestor
    // with a widget or pointer handler). Laid out afresh for each call.
    GameObject* hitTest(Vec2 screenPoint);
    GameObject* widgetAt(Vec2 screenPoint);

    Dropdown* openDropdown() const;
    void setOpenDropdown(Dropdown* d);
    // Entry `index` of a drop-down's open list on screen.
    // The list opens below the box when it fits on screen, else above it,
    // else where most of it fits; it is always kept inside the screen.
    PixelRect dropdownItemRect(const Dropdown& d, int index) const;

    // Registration by the components themselves.
    void addCanvas(Canvas& c);
    void removeCanvas(Canvas& c);
    void addScreenTexture(ScreenTexture& t);
    void removeScreenTexture(ScreenTexture& t);

    // The two passes, public for benchmarks. layout() always lays out afresh;
    // the frame lays out only when something it depends on changed.
    void layout();
    void buildDrawList();

    void beginFrame() override;
    void lateFrame(float dt) override;
    void componentDestroyed(Component& c) override;
    void sceneUnloading() override;

private:
    struct Node {
        GameObject* object;
        PixelRect rect;
        float scale;
        Image* image;
        Text* text;
        Selectable* selectable;
        bool hidden; // a toggle's check mark while off
        bool label;  // a text inside a toggle: tapping it taps the toggle
    };
    struct CanvasPass {
        Canvas* canvas;
        size_t first, end; // node range
    };
    struct Press {
        int finger;
        ObjectRef target;
        int dropdownItem = -1; // pressing an entry of the open list
        bool blocker = false;  // a press that only closed the open list
    };
    struct KeyPress {
        std::string key;
        ObjectRef target;
        int finger = 0;
        bool texture = false; // a virtual finger on a texture button
    };

    // What the last layout read besides the scene's make-up (the engine's
    // structure stamp covers that): fields code may change at any time.
    struct RectSeen {
        const UiRect* rect;
        Vec2 anchorMin, anchorMax, offsetMin, offsetMax;
    };
    struct ToggleSeen {
        const Toggle* toggle;
        bool on;
        const GameObject* graphic;
    };
    struct CanvasSeen {
        const Canvas* canvas;
        int sortOrder;
        float scale;
    };

    Input* input() const;
    void layoutIfChanged();
    bool layoutStale() const;
    void walk(GameObject& obj, const PixelRect& parent, float scale, bool isRoot, bool inToggle);
    GameObject* hovered() const;
    bool texturePressed(const ScreenTexture& t) const;
    GameObject* hitCached(Vec2 p) const;
    GameObject* pressTarget(GameObject& hit) const;
    bool canvasPressable(GameObject& obj) const;
    bool pressDown(GameObject& target, const PointerEvent& ev);
    bool pressUp(GameObject& target, const PointerEvent& ev, bool click);
    int dropdownItemAt(Vec2 p) const;
    void routeTouches(Input& in);
    void routeKeys(Input& in);
    PointerEvent centreEvent(GameObject& obj, int finger) const;
    void closeDropdownIfGone();

    Engine& engine_;
    std::vector<Canvas*> canvases_;
    std::vector<ScreenTexture*> textures_;
    std::vector<Node> nodes_;
    std::vector<CanvasPass> passes_;
    std::vector<const GameObject*> hiddenGraphics_;
    bool laidOut_ = false;
    uint64_t laidOutAt_ = 0; // the engine's structure stamp then
    int laidOutWidth_ = 0, laidOutHeight_ = 0;
    size_t canvasCount_ = 0;
    std::vector<RectSeen> rectsSeen_;
    std::vector<ToggleSeen> togglesSeen_;
    std::vector<CanvasSeen> canvasesSeen_;
    std::vector<Press> presses_;
    std::vector<KeyPress> keyPresses_;
    ObjectRef openDropdown_;
    int nextVirtualFinger_ = 0;
    Gui gui_;
    UiDrawList drawList_;
};

} // namespace morva
