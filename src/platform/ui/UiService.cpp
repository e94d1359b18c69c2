/*
 * Routes touches and keys to canvas widgets and texture buttons, and builds the frame's list of
 * quads and texts. layout flattens the canvas trees into nodes_ in drawing order, with one range
 * per root canvas in passes_; hit testing reads them backwards and drawing reads them forwards, so
 * the widget seen on top is the one hit. beginFrame refreshes the layout before it routes touches
 * and then keys, and lateFrame refreshes it again before it builds the draw list. Presses are
 * remembered from down to up in presses_ for fingers and keyPresses_ for keys.
 */
#include "platform/ui/UiService.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/SceneSections.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenTexture.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"

namespace morva {

namespace {
// Nothing is read from a scene's "ui" section yet.
[[maybe_unused]] const bool kUiSectionRegistered = SceneSections::add(
    "ui", [](const nlohmann::json& v, std::vector<std::string>& p) { SceneSections::holdsNothingYet("ui", v, p); });
} // namespace

namespace {

// The product is not clamped, and hover tints above 1 can push a component past 1.
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The corners come from the normalized rectangle, but the signs of the original size decide the
// mirroring: a width of -50 swaps the horizontal texture coordinates to run from 1 to 0.
UiDrawItem quad(const PixelRect& r, Color color, const std::string& texture) {
    UiDrawItem item;
    const PixelRect n = r.normalized();
    item.min = n.min();
    item.max = n.max();
    item.color = color;
    item.texture = texture;
    // A mirrored placement shows the picture mirrored.
    if (r.width < 0) std::swap(item.uvMin.x, item.uvMax.x);
    if (r.height < 0) std::swap(item.uvMin.y, item.uvMax.y);
    return item;
}

UiDrawItem textItem(const PixelRect& r, const std::string& text, float fontSize, Color color, UiDrawItem::Align align,
                    bool bold) {
    UiDrawItem item = quad(r, color, "");
    item.kind = UiDrawItem::Kind::Text;
    item.text = text;
    item.fontSize = fontSize;
    item.align = align;
    item.bold = bold;
    return item;
}

// Does not look at interactable. A greyed widget is therefore still found as the press target, and
// a tap on it does not pass to a widget further up the tree.
Selectable* selectableOn(const GameObject& obj) {
    for (const auto& c : obj.components())
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->enabled()) return s;
    return nullptr;
}

bool hasLiveHandler(const GameObject& obj) {
    for (const auto& c : obj.components())
        if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

template <class F> void forEachHandler(Engine& e, GameObject& obj, const char* what, F&& f) {
    // The pointers are copied first, so a handler that adds a component does not upset the loop.
    // Each handler is guarded on its own, and its state is tested just before its call, since an
    // earlier handler may have disabled it.
    std::vector<Component*> comps;
    for (const auto& c : obj.components()) comps.push_back(c.get());
    for (Component* c : comps)
        if (auto* h = dynamic_cast<PointerHandler*>(c); h && c->isActiveAndEnabled())
            e.guarded(c, what, [&] { f(*h); });
}

constexpr float kCaptionPadding = 10; // reference pixels
// Texture buttons have no colours of their own for hover and press; these
// match a canvas button's default look.
constexpr Color kTextureHover{1.3f, 1.22f, 1.15f, 1}, kTexturePressed{0.75f, 0.72f, 0.7f, 1};

} // namespace

UiService::UiService(Engine& engine) : engine_(engine) {}

Input* UiService::input() const { return engine_.findService<Input>(); }

// ---- registration ---------------------------------------------------------------

void UiService::addCanvas(Canvas& c) {
    // Enabling a canvas twice must not list it twice, or its tree would be laid out and drawn
    // twice.
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
    laidOut_ = false;
}
void UiService::removeCanvas(Canvas& c) {
    std::erase(canvases_, &c);
    laidOut_ = false;
}
void UiService::addScreenTexture(ScreenTexture& t) {
    if (std::find(textures_.begin(), textures_.end(), &t) == textures_.end()) textures_.push_back(&t);
}
void UiService::removeScreenTexture(ScreenTexture& t) { std::erase(textures_, &t); }

// The lists of seen values may still point at the component, but with laidOut_ false layoutStale
// returns before reading them, and layout clears them.
void UiService::componentDestroyed(Component& c) {
    std::erase(canvases_, &c);
    std::erase(textures_, &c);
    nodes_.clear(); // may point at it
    passes_.clear();
    laidOut_ = false;
}

void UiService::sceneUnloading() {
    // A key holding a texture button has a virtual finger down in Input. It is lifted here because
    // routeKeys can no longer do it once the entry is gone. Presses on canvas widgets are just
    // forgotten, with no click.
    if (Input* in = input())
        for (const KeyPress& k : keyPresses_)
            if (k.texture) in->fingerUp(k.finger);
    keyPresses_.clear();
    presses_.clear();
    openDropdown_.reset();
}

// ---- layout -----------------------------------------------------------------------

bool UiService::layoutStale() const {
    // laidOut_ must be tested before the loops below, which follow stored pointers that
    // componentDestroyed may have made stale.
    if (!laidOut_ || laidOutAt_ != engine_.structureStamp() || canvasCount_ != canvases_.size() ||
        laidOutWidth_ != engine_.screenWidth() || laidOutHeight_ != engine_.screenHeight())
        return true;
    // Sort orders, anchors and toggle states can change without any notice to this service, so the
    // values used by the last layout are compared with the present ones.
    for (const CanvasSeen& c : canvasesSeen_)
        if (c.canvas->sortOrder != c.sortOrder || c.canvas->scale() != c.scale) return true;
    for (const RectSeen& r : rectsSeen_)
        if (r.rect->anchorMin != r.anchorMin || r.rect->anchorMax != r.anchorMax || r.rect->offsetMin != r.offsetMin ||
            r.rect->offsetMax != r.offsetMax)
            return true;
    for (const ToggleSeen& t : togglesSeen_)
        if (t.toggle->isOn() != t.on || t.toggle->graphic.get() != t.graphic) return true;
    return false;
}

void UiService::layoutIfChanged() {
    if (layoutStale()) layout();
}

// Records what it used along with what it built. Anything new that affects placement, order or
// visibility has to be recorded here and compared in layoutStale, or a change to it goes
// unnoticed.
void UiService::layout() {
    nodes_.clear();
    passes_.clear();
    hiddenGraphics_.clear();
    rectsSeen_.clear();
    togglesSeen_.clear();
    canvasesSeen_.clear();
    laidOut_ = true;
    laidOutAt_ = engine_.structureStamp();
    laidOutWidth_ = engine_.screenWidth();
    laidOutHeight_ = engine_.screenHeight();
    canvasCount_ = canvases_.size();
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_) {
        // A canvas below an enabled one is drawn as part of that outer tree. It becomes a root of
        // its own only when no canvas above it is enabled.
        bool nested = false;
        for (const GameObject* o = c->gameObject().parent(); o && !nested; o = o->parent())
            if (const Canvas* outer = o->getComponent<Canvas>(); outer && outer->enabled()) nested = true;
        if (!nested && c->isActiveAndEnabled()) roots.push_back(c);
    }
    // Stable, so canvases with equal sort order keep the order in which they were added.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    const PixelRect screen{0, 0, float(engine_.screenWidth()), float(engine_.screenHeight())};
    for (Canvas* c : roots) {
        const size_t first = nodes_.size();
        const float scale = c->scale();
        canvasesSeen_.push_back({c, c->sortOrder, scale});
        walk(c->gameObject(), screen, scale, true, false);
        // The range is half open: if the first canvas yields 5 nodes and the second 3, the passes
        // are 0 to 5 and 5 to 8.
        passes_.push_back({c, first, nodes_.size()});
    }
}

// Goes depth first, adding an object before its children, so children are drawn over their parent
// and later siblings over earlier ones. An inactive object, or one being destroyed, leaves out its
// whole subtree.
void UiService::walk(GameObject& obj, const PixelRect& parent, float scale, bool isRoot, bool inToggle) {
    if (!obj.activeSelf() || obj.destroying()) return;
    Image* image = nullptr;
    Text* text = nullptr;
    Selectable* selectable = nullptr;
    const UiRect* rect = nullptr;
    for (const auto& c : obj.components()) {
        auto* u = dynamic_cast<UiElement*>(c.get());
        if (!u) continue;
        switch (u->uiKind()) {
            case UiElement::Kind::Canvas:
                if (!isRoot && !u->enabled()) return; // a switched-off inner canvas hides its part
                break;
            // A UiRect counts even when disabled, unlike the drawn and pressed components, of
            // which the first enabled one is taken.
            case UiElement::Kind::Rect: rect = static_cast<const UiRect*>(u); break;
            case UiElement::Kind::Image:
                if (!image && u->enabled()) image = static_cast<Image*>(u);
                break;
            case UiElement::Kind::Text:
                if (!text && u->enabled()) text = static_cast<Text*>(u);
                break;
            case UiElement::Kind::Selectable:
                if (!selectable && u->enabled()) selectable = static_cast<Selectable*>(u);
                break;
        }
    }
    if (rect && !isRoot)
        rectsSeen_.push_back({rect, rect->anchorMin, rect->anchorMax, rect->offsetMin, rect->offsetMax});
    // The root fills the screen whatever its UiRect says, and an object without a UiRect takes
    // over its parent's rectangle.
    const PixelRect r = (isRoot || !rect) ? parent : rect->rectIn(parent, scale);
    if (image || text || selectable) {
        // Works for graphics visited after their toggle, as those below it in the tree are. A
        // hidden node is still added: it is not drawn, but it can still be hit.
        const bool hidden = std::find(hiddenGraphics_.begin(), hiddenGraphics_.end(), &obj) != hiddenGraphics_.end();
        // The last value marks a text inside a toggle as a touch target even without
        // raycastTarget, so tapping the label flips the toggle.
        nodes_.push_back({&obj, r, scale, image, text, selectable, hidden, inToggle && text && !selectable});
    }
    auto* toggle = dynamic_cast<Toggle*>(selectable);
    if (toggle) togglesSeen_.push_back({toggle, toggle->isOn(), toggle->graphic.get()});
    // Has to come before the walk into the children, otherwise the check mark's node would already
    // have been added as visible.
    if (toggle && !toggle->isOn())
        if (const GameObject* g = toggle->graphic.get()) hiddenGraphics_.push_back(g);
    for (GameObject* child : obj.children()) walk(*child, r, scale, false, inToggle || toggle);
}

// ---- hit testing ----------------------------------------------------------------

GameObject* UiService::hitCached(Vec2 p) const {
    // Searches from the last node drawn to the first, so the topmost target wins. It relies on the
    // current layout; hitTest lays out first for callers outside the frame's own steps.
    for (auto pass = passes_.rbegin(); pass != passes_.rend(); ++pass)
        for (size_t i = pass->end; i-- > pass->first;) {
            const Node& n = nodes_[i];
            const bool target = (n.image && n.image->raycastTarget) || (n.text && n.text->raycastTarget) || n.label;
            if (target && n.rect.contains(p)) return n.object;
        }
    return nullptr;
}

// What is hit is often only a picture or label, so the nearest object upwards that has an enabled
// Selectable or a live handler gets the press. Null means that nothing there reacts, for instance
// on a bare panel.
GameObject* UiService::pressTarget(GameObject& hit) const {
    for (GameObject* o = &hit; o; o = o->parent()) {
        if (selectableOn(*o) || hasLiveHandler(*o)) return o;
        if (o->getComponent<Canvas>() && !o->parent()) break;
    }
    return nullptr;
}

GameObject* UiService::hitTest(Vec2 p) {
    layout();
    return hitCached(p);
}

GameObject* UiService::widgetAt(Vec2 p) {
    GameObject* hit = hitTest(p);
    return hit ? pressTarget(*hit) : nullptr;
}

// ---- drop-down list -------------------------------------------------------------

Dropdown* UiService::openDropdown() const {
    GameObject* o = openDropdown_.get();
    return o ? o->getComponent<Dropdown>() : nullptr;
}

// Held as an object reference, not a pointer to the Dropdown, and looked up again at each use, so
// a box that has gone away reads as no open list.
void UiService::setOpenDropdown(Dropdown* d) { openDropdown_ = d ? ObjectRef(&d->gameObject()) : ObjectRef(); }

PixelRect UiService::dropdownItemRect(const Dropdown& d, int index) const {
    const PixelRect box = uiScreenRect(d.gameObject()).value_or(PixelRect{}).normalized();
    const float h = box.height;
    const int n = static_cast<int>(d.options.size());
    const float screenW = float(engine_.screenWidth()), screenH = float(engine_.screenHeight());
    const float listH = float(n) * h;
    const float below = box.y, above = screenH - (box.y + box.height);
    // Top edge of the list: under the box, over it, or the side with more room.
    float top = box.y;
    // On a screen 720 high, a box at y 100 and 40 high with 5 options needs 200. Only 100 is free
    // below and 580 above, so the top becomes 100 + 40 + 200 = 340 and the list ends exactly on
    // the box.
    if (below < listH && (above >= listH || above > below)) top = box.y + box.height + listH;
    // Keeps the list on the screen; one taller than the screen starts at the top edge and runs off
    // the bottom.
    top = std::clamp(top, std::min(listH, screenH), screenH);
    const float x = std::clamp(box.x, 0.0f, std::max(0.0f, screenW - box.width));
    // Entry 0 is the topmost, and each entry is as high as the box. With top 340 and height 40,
    // entry 0 lies at y 300 and entry 4 at 140.
    return {x, top - float(index + 1) * h, box.width, h};
}

int UiService::dropdownItemAt(Vec2 p) const {
    const Dropdown* d = openDropdown();
    if (!d) return -1;
    for (int i = 0; i < static_cast<int>(d->options.size()); ++i)
        if (dropdownItemRect(*d, i).contains(p)) return i;
    return -1;
}

void UiService::closeDropdownIfGone() {
    if (openDropdown_.empty()) return;
    const Dropdown* d = openDropdown();
    // Without this the list would stay open, taking every new touch, after its box was disabled or
    // greyed out.
    if (!d || !d->isInteractable()) openDropdown_.reset();
}

// ---- pressing ---------------------------------------------------------------------

bool UiService::canvasPressable(GameObject& obj) const {
    if (!obj.activeInHierarchy()) return false;
    // The Selectable decides alone: when it is greyed out, a live handler on the same object does
    // not make it pressable.
    if (Selectable* s = selectableOn(obj)) return s->isInteractable();
    return hasLiveHandler(obj);
}

bool UiService::pressDown(GameObject& target, const PointerEvent& ev) {
    Selectable* s = selectableOn(target);
    if (s && !s->isInteractable()) return false; // greyed out: no reaction at all
    // A count, not a flag, so a widget held by two fingers still looks pressed when one lifts.
    // pressDown adds one only when it returns true; callers must pair just those with pressUp.
    if (s) ++s->presses_;
    forEachHandler(engine_, target, "onPointerDown", [&](PointerHandler& h) { h.onPointerDown(ev); });
    return true;
}

bool UiService::pressUp(GameObject& target, const PointerEvent& ev, bool click) {
    Selectable* s = selectableOn(target);
    // Released before the handlers and the click run, so they already see the widget as no longer
    // held by this finger.
    if (s && s->presses_ > 0) --s->presses_;
    forEachHandler(engine_, target, "onPointerUp", [&](PointerHandler& h) { h.onPointerUp(ev); });
    // Tested after the handlers, since one of them may have switched the object off. Without a
    // Selectable the press itself is the whole action, so the result is true.
    if (!click || !target.activeInHierarchy()) return false;
    if (s) return s->click();
    return true;
}

PointerEvent UiService::centreEvent(GameObject& obj, int finger) const {
    const auto r = uiScreenRect(obj);
    return {finger, r ? r->centre() : Vec2{0, 0}};
}

// Down and up happen within this one call, at the centre of the widget, so nothing is stored in
// presses_. An object with no canvas widget to press is tried as a texture button, which goes
// through Input and takes effect over the following frames.
bool UiService::press(GameObject& obj) {
    if (obj.activeInHierarchy() && (selectableOn(obj) || hasLiveHandler(obj))) {
        const PointerEvent ev = centreEvent(obj, Input::kVirtualFingerBase + nextVirtualFinger_++);
        if (!pressDown(obj, ev)) return false;
        return pressUp(obj, ev, true);
    }
    if (auto* t = obj.getComponent<ScreenTexture>()) return tapTexture(*t);
    return false;
}

bool UiService::press(const std::string& objectName) {
    GameObject* o = engine_.find(objectName);
    return o && press(*o);
}

bool UiService::tapTexture(ScreenTexture& texture) {
    Input* in = input();
    if (!in || !texture.isActiveAndEnabled()) return false;
    // Each press gets a fresh number from the virtual range, so it cannot be confused with another
    // press still held.
    const int finger = Input::kVirtualFingerBase + nextVirtualFinger_++;
    in->fingerDown(finger, texture.screenRect().normalized().centre());
    in->fingerUp(finger); // input keeps the up for the frame after the down
    return true;
}

// ---- routing ----------------------------------------------------------------------

void UiService::routeTouches(Input& in) {
    for (const Touch& t : in.touches()) {
        if (t.fingerId >= Input::kVirtualFingerBase && t.phase == TouchPhase::Began) {
            // Virtual fingers stand for texture buttons; canvas widgets are pressed directly.
            continue;
        }
        const PointerEvent ev{t.fingerId, t.position};
        if (t.phase == TouchPhase::Began) {
            if (!openDropdown_.empty()) {
                // Looked up before the reset, because dropdownItemAt finds nothing once the list
                // is closed.
                const int item = dropdownItemAt(t.position);
                if (item < 0) openDropdown_.reset();
                // While a list is open it takes every new touch. A touch outside the entries
                // closes it and is kept as a blocker until lifted, so tapping the box again only
                // closes the list and does not open it anew.
                presses_.push_back({t.fingerId, openDropdown_, item, item < 0});
                in.claimTouch(t.fingerId);
                continue;
            }
            GameObject* hit = hitCached(t.position);
            GameObject* target = hit ? pressTarget(*hit) : nullptr;
            if (!target) continue;
            // Claimed even if pressDown then refuses, so a touch on a greyed widget is still taken
            // by the user interface.
            in.claimTouch(t.fingerId);
            if (pressDown(*target, ev)) presses_.push_back({t.fingerId, ObjectRef(target)});
            continue;
        }
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) continue;
        auto it =
            std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.finger == t.fingerId; });
        if (it == presses_.end()) continue;
        // Copied and erased before any handler or listener runs, so no iterator into presses_ is
        // held while they do.
        const Press p = *it;
        presses_.erase(it);
        const bool ended = t.phase == TouchPhase::Ended;
        if (p.blocker) continue;
        if (p.dropdownItem >= 0) {
            Dropdown* d = openDropdown();
            // Chosen only if the finger lifts over the entry it came down on, with the same list
            // still open; sliding to another entry chooses nothing.
            if (ended && d && p.target == ObjectRef(&d->gameObject()) && dropdownItemAt(t.position) == p.dropdownItem)
                d->choose(p.dropdownItem);
            continue;
        }
        if (GameObject* target = p.target.get()) {
            // Clicks only if the finger lifts over the same widget, compared by press target, so
            // coming down on a button's picture and lifting on its label still counts. The up
            // itself is sent either way.
            GameObject* now = hitCached(t.position);
            pressUp(*target, ev, ended && now && pressTarget(*now) == target);
        }
    }
    // Presses whose finger vanished without an end (a scene change) are let go.
    std::erase_if(presses_, [&](const Press& p) {
        // Drop-down entries and blockers never counted as a press on a widget, so they are dropped
        // without an up. The position is unknown and given as (0, 0).
        if (in.findTouch(p.finger)) return false;
        if (GameObject* target = p.target.get(); target && p.dropdownItem < 0 && !p.blocker)
            pressUp(*target, {p.finger, {0, 0}}, false);
        return true;
    });
}

void UiService::routeKeys(Input& in) {
    // Ups go before downs, so a key released and pressed again within one frame ends its old press
    // before starting a new one.
    for (const std::string& key : in.keysUpThisFrame())
        for (auto it = keyPresses_.begin(); it != keyPresses_.end();) {
            if (it->key != key) {
                ++it;
                continue;
            }
            // Copied because the erase destroys the entry, while its finger and target are still
            // needed.
            const KeyPress k = *it;
            it = keyPresses_.erase(it);
            // A texture button gets its up through Input, like a finger. A canvas widget is
            // released directly and always asked to click, as a key has no position that could
            // slide off.
            if (k.texture) in.fingerUp(k.finger);
            else if (GameObject* target = k.target.get()) pressUp(*target, centreEvent(*target, k.finger), true);
        }
    for (const std::string& key : in.keysDownThisFrame())
        for (const std::string& name : in.keyMap().buttonsFor(key)) {
            GameObject* o = engine_.find(name);
            if (!o) continue;
            if (canvasPressable(*o)) {
                const int finger = Input::kVirtualFingerBase + nextVirtualFinger_++;
                // The virtual finger here is only a number for the handlers. It is not put down in
                // Input, so the press lives in keyPresses_ and routeTouches does not let it go.
                if (pressDown(*o, centreEvent(*o, finger))) {
                    keyPresses_.push_back({key, ObjectRef(o), finger, false});
                    break;
                }
                continue;
            }
            if (auto* t = o->getComponent<ScreenTexture>(); t && t->isActiveAndEnabled()) {
                const int finger = Input::kVirtualFingerBase + nextVirtualFinger_++;
                in.fingerDown(finger, t->screenRect().normalized().centre());
                keyPresses_.push_back({key, ObjectRef(o), finger, true});
                break;
            }
        }
}

// ---- frame ------------------------------------------------------------------------

void UiService::beginFrame() {
    // The order matters: touches are renewed first, a vanished list is closed before it can
    // swallow them, and the layout is refreshed before hitCached uses it. Without Input there is
    // nothing to route, but the immediate controls are still reset.
    Input* in = input();
    if (in) in->beginFrame(); // this frame's touches first, whatever the service order
    gui_.beginFrame(in);
    closeDropdownIfGone();
    if (!in) return;
    layoutIfChanged();
    routeTouches(*in);
    routeKeys(*in);
}

void UiService::lateFrame(float /*dt*/) {
    // Both are repeated because the widgets may have changed since beginFrame, and the draw list
    // must not use nodes of an older layout.
    closeDropdownIfGone();
    layoutIfChanged();
    buildDrawList();
}

GameObject* UiService::hovered() const {
    const Input* in = input();
    // While a list is open the widgets under it do not light up.
    if (!in || !in->hasPointer() || !openDropdown_.empty()) return nullptr;
    GameObject* hit = hitCached(in->pointer());
    return hit ? pressTarget(*hit) : nullptr;
}

bool UiService::texturePressed(const ScreenTexture& t) const {
    const Input* in = input();
    if (!in) return false;
    // Asks only where the fingers are now, so a finger that slid onto the texture darkens it too,
    // and so does the virtual finger of a key.
    for (const Touch& touch : in->touches())
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled && t.hitTest(touch.position))
            return true;
    return false;
}

void UiService::buildDrawList() {
    drawList_.clear();
    auto& items = drawList_.items;

    // Screen textures first, lower z behind higher.
    std::vector<ScreenTexture*> textures;
    for (ScreenTexture* t : textures_)
        if (t->isActiveAndEnabled()) textures.push_back(t);
    std::stable_sort(textures.begin(), textures.end(), [](const ScreenTexture* a, const ScreenTexture* b) {
        return a->transform().position().z < b->transform().position().z;
    });
    const Input* in = input();
    // A texture lights up only where no canvas target lies under the pointer, even one that does
    // not react to presses, such as a panel.
    const bool pointerFree = in && in->hasPointer() && openDropdown_.empty() && !hitCached(in->pointer());
    // Called once for each kind, those under the canvases and those over the base ones; a fully
    // transparent texture is left out.
    auto drawTextures = [&](bool overCanvases) {
        for (const ScreenTexture* t : textures) {
            if (t->color.a <= 0 || t->overCanvases != overCanvases) continue;
            Color c = t->color;
            if (t->interactive) {
                if (texturePressed(*t)) c = times(c, kTexturePressed);
                else if (pointerFree && t->hitTest(in->pointer())) c = times(c, kTextureHover);
            }
            items.push_back(quad(t->screenRect(), c, t->texture));
        }
    };
    drawTextures(false);

    const GameObject* hover = hovered();

    bool raisedTexturesDrawn = false;
    // The passes are sorted, so the first one with a sort order above 0 marks the place for the
    // raised textures.
    for (const CanvasPass& pass : passes_) {
        // Over the base canvases' panels, under raised ones (a question, the loading screen).
        if (!raisedTexturesDrawn && pass.canvas->sortOrder > 0) {
            drawTextures(true);
            raisedTexturesDrawn = true;
        }
        for (size_t i = pass.first; i < pass.end; ++i) {
            const Node& n = nodes_[i];
            if (n.hidden) continue;
            if (n.image) {
                const Color c =
                    n.selectable ? times(n.image->color, n.selectable->tint(n.object == hover)) : n.image->color;
                if (c.a > 0) {
                    UiDrawItem q = quad(n.rect, c, n.image->sprite);
                    // Clamped only in the drawn item; the image's own fillAmount keeps whatever
                    // was set.
                    q.fill = std::clamp(n.image->fillAmount, 0.0f, 1.0f);
                    items.push_back(std::move(q));
                }
            }
            if (auto* d = dynamic_cast<Dropdown*>(n.selectable)) {
                const float pad = kCaptionPadding * n.scale;
                const PixelRect r = n.rect.normalized();
                const float size = float(d->fontSize) * n.scale;
                // Room is left for the arrow. With a box 200 wide, padding 10 and size 20, the
                // caption runs from 10 to 170 and the arrow from 170 to 190.
                items.push_back(textItem({r.x + pad, r.y, r.width - 2 * pad - size, r.height}, d->captionText(), size,
                                         d->textColor, UiDrawItem::Align::Left, false));
                // The arrow says the field opens a list, and which way it opens.
                const bool up = d->isExpanded() && dropdownItemRect(*d, 0).y > r.y;
                items.push_back(textItem({r.x + r.width - pad - size, r.y, size, r.height}, up ? "\u2191" : "\u2193",
                                         size, d->textColor, UiDrawItem::Align::Right, true));
            }
            if (n.text && n.text->color.a > 0)
                items.push_back(textItem(n.rect, n.text->text, float(n.text->fontSize) * n.scale, n.text->color,
                                         n.text->alignment, n.text->bold));
        }
    }
    // With no canvas above sort order 0 the loop never reached their place, so they are drawn now.
    if (!raisedTexturesDrawn) drawTextures(true);
    for (const UiDrawItem& g : gui_.items()) items.push_back(g);

    // The open list lies over everything else.
    if (const Dropdown* d = openDropdown()) {
        const int count = static_cast<int>(d->options.size());
        if (count > 0) {
            float scale = 1;
            // The list has no node of its own, so it borrows the scale of its box to match the
            // caption; 1 stands if the box has no node.
            for (const Node& n : nodes_)
                if (n.object == &d->gameObject()) scale = n.scale;
            const float pad = kCaptionPadding * scale;
            const PixelRect top = dropdownItemRect(*d, 0), bottom = dropdownItemRect(*d, count - 1);
            // One background behind the whole list, from the lower corner of the last entry to the
            // upper corner of the first.
            items.push_back(quad(PixelRect::fromCorners(bottom.min(), top.max()), d->listColor, ""));
            const int pointed = in && in->hasPointer() ? dropdownItemAt(in->pointer()) : -1;
            for (int i = 0; i < count; ++i) {
                const PixelRect r = dropdownItemRect(*d, i);
                // The chosen entry keeps its full highlight even under the pointer; another
                // pointed entry gets the same colour at half the alpha.
                if (i == d->value()) items.push_back(quad(r, d->highlightColor, ""));
                else if (i == pointed) items.push_back(quad(r, times(d->highlightColor, {1, 1, 1, 0.5f}), ""));
                // Added after the highlight, so the text lies over it.
                items.push_back(textItem({r.x + pad, r.y, r.width - 2 * pad, r.height},
                                         d->options[static_cast<size_t>(i)], float(d->fontSize) * scale, d->textColor,
                                         UiDrawItem::Align::Left, false));
            }
        }
    }
}

} // namespace morva
