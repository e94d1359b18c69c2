/*
 * Plays named clips on a game object and blends those that run at the same time. Curves from
 * different states that drive the same value share one slot, and states refer to slots by index.
 * An advance moves each enabled state's clock and fade, adds its sampled curves into the slots by
 * weight, writes the touched slots to their targets, stops finished states and then fires the
 * events passed on the way. A state must be added under its name before it can be played, and
 * starting or fading only sets fields that the next advance acts on.
 */
#include "platform/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace morva {

namespace {

// Values that can't be mixed: half of "enabled" means nothing. For these accumulate() keeps the
// value of the strongest state instead of a weighted sum, and applySlot() reads bestValue.
bool discrete(CurveProperty p, FieldKind k) {
    return p == CurveProperty::Active || p == CurveProperty::Enabled ||
           (p == CurveProperty::Field && (k == FieldKind::Bool || k == FieldKind::Int));
}

// Blends n channels of the current value with the frame's weighted sums.
void blend(const float* sum, const float* wsum, float* cur, int n) {
    for (int c = 0; c < n; ++c) {
        // No curve wrote this channel, so it keeps its current value. That lets a clip animate one
        // axis and leave the others alone.
        if (wsum[c] <= 0) continue;
        // The sums are already multiplied by weight. Below a total of 1 the current value fills
        // the rest: current 10 and one clip at weight 0.25 with value 2 give 10 * 0.75 + 0.5 = 8.
        // From 1 up it is a plain weighted average: values 2 and 4 at weight 1 each give 6 / 2 =
        // 3.
        cur[c] = wsum[c] >= 1 ? sum[c] / wsum[c] : cur[c] * (1 - wsum[c]) + sum[c];
    }
}

} // namespace

// ---- AnimationState ----------------------------------------------------------

void AnimationState::setTime(float seconds) {
    // The time isn't limited to the clip length here; sampleTime() maps it into range. Events
    // jumped over don't fire, since the next advance collects from the new time onward.
    if (std::isfinite(seconds)) time_ = seconds;
}

// Sets the weight at once and cancels a running fade. Clearing fadingOut_ matters: a state set to
// weight 0 here stays enabled and keeps its clock running, while one faded to 0 is stopped by
// advance().
void AnimationState::setWeight(float w) {
    if (!std::isfinite(w)) return;
    weight_ = targetWeight_ = std::max(0.0f, w);
    fadeRate_ = 0;
    fadingOut_ = false;
}

// ---- ClipPlayer ----------------------------------------------------------------

AnimationState& ClipPlayer::addState(const std::string& name, ClipDataPtr clip) {
    // clip_ is dereferenced without a check when events are collected and curves sampled, so a
    // null clip becomes an empty one.
    if (!clip) clip = std::make_shared<AnimationClipData>();
    AnimationState* s = state(name);
    if (!s) {
        states_.push_back(std::make_unique<AnimationState>());
        s = states_.back().get();
        s->name_ = name;
    }
    // For a name that already exists, the clip is swapped in place: time, weight and enabled flag
    // carry on, and references to the state stay valid.
    s->clip_ = std::move(clip);
    s->length_ = s->clip_->effectiveLength();
    s->wrapMode_ = s->clip_->wrapMode;
    s->slots_.clear();
    // slots_ runs parallel to the clip's curves, entry i for curve i. accumulate() relies on that,
    // so the two must be rebuilt together.
    for (const ClipCurve& c : s->clip_->curves) s->slots_.push_back(slotFor(c));
    return *s;
}

AnimationState* ClipPlayer::state(std::string_view name) {
    for (auto& s : states_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

const AnimationState* ClipPlayer::state(std::string_view name) const {
    for (auto& s : states_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

int ClipPlayer::slotFor(const ClipCurve& c) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        // The channel is not part of the key, so separate curves for x and y of one position share
        // a slot and are kept apart by their per-channel weights.
        if (s.path == c.path && s.property == c.property && s.component == c.component && s.field == c.field)
            return static_cast<int>(i);
    }
    Slot s;
    s.path = c.path;
    s.property = c.property;
    s.component = c.component;
    s.field = c.field;
    s.fieldKind = c.fieldKind;
    if (!c.component.empty()) {
        // The type and field are looked up once, when the slot is made, so the per-frame work
        // needs no search by name.
        s.type = Registry::global().find(c.component);
        if (s.type && !c.field.empty()) s.fieldInfo = s.type->field(c.field);
    }
    slots_.push_back(std::move(s));
    // Slots are only ever appended, which keeps the indices held by other states valid.
    return static_cast<int>(slots_.size() - 1);
}

void ClipPlayer::startState(AnimationState& s, bool restart) {
    // Only a stopped state starts from weight 0. Restarting a running one keeps its weight, so a
    // cross-fade into it goes on from the current blend.
    if (!s.enabled_) s.weight_ = 0;
    s.enabled_ = true;
    s.fresh_ = true;
    s.ending_ = false;
    if (restart) s.time_ = 0;
}

// Also rewinds to 0, so a later play without restart begins at the start unless setTime() is
// called in between.
void ClipPlayer::stopState(AnimationState& s) {
    s.enabled_ = false;
    s.fresh_ = false;
    s.ending_ = false;
    s.fadingOut_ = false;
    s.time_ = 0;
    s.weight_ = s.targetWeight_ = 0;
    s.fadeRate_ = 0;
}

bool ClipPlayer::play(const std::string& name, bool restart) {
    AnimationState* s = state(name);
    if (!s) return false;
    for (auto& o : states_)
        if (o.get() != s && o->enabled_) stopState(*o);
    // Without restart, a state that is already running keeps its time and only snaps to full
    // weight.
    if (!s->enabled_ || restart) startState(*s, restart);
    s->weight_ = s->targetWeight_ = 1;
    s->fadeRate_ = 0;
    s->fadingOut_ = false;
    return true;
}

bool ClipPlayer::crossFade(const std::string& name, float fadeTime, bool restart) {
    // Written as a negated test so that a NaN fade time also ends up in play(); it keeps the
    // division below from seeing zero.
    if (!(fadeTime > 0)) return play(name, restart);
    AnimationState* s = state(name);
    if (!s) return false;
    if (!s->enabled_ || restart) startState(*s, restart);
    // A fixed rate, so a cross-fade repeated every frame still completes.
    const float rate = 1.0f / fadeTime;
    s->targetWeight_ = 1;
    s->fadeRate_ = rate;
    s->fadingOut_ = false;
    for (auto& o : states_)
        if (o.get() != s && o->enabled_) {
            o->targetWeight_ = 0;
            o->fadeRate_ = rate;
            o->fadingOut_ = true;
        }
    return true;
}

void ClipPlayer::stop() {
    for (auto& s : states_) stopState(*s);
}

void ClipPlayer::stop(const std::string& name) {
    if (AnimationState* s = state(name)) stopState(*s);
}

bool ClipPlayer::isPlaying() const {
    for (auto& s : states_)
        if (s->enabled_) return true;
    return false;
}

bool ClipPlayer::isPlaying(std::string_view name) const {
    const AnimationState* s = state(name);
    return s && s->enabled_;
}

// The enabled state with the greatest weight; on a tie the one added first wins, and with nothing
// enabled the result is null.
const AnimationState* ClipPlayer::leadingState() const {
    const AnimationState* best = nullptr;
    for (auto& s : states_)
        if (s->enabled_ && (!best || s->weight_ > best->weight_)) best = s.get();
    return best;
}

// ---- one frame -------------------------------------------------------------------

void ClipPlayer::advance(float dt) {
    // A bad step counts as zero, so the pose is still evaluated but no clock moves.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    std::vector<ClipEvent> fired;
    bool any = false;
    for (auto& s : states_)
        if (s->enabled_) {
            advanceState(*s, dt, fired);
            any = true;
        }
    // With nothing enabled no target is written, so objects keep the last values they were given.
    if (!any) return;
    for (Slot& slot : slots_) {
        slot.touched = false;
        std::fill(std::begin(slot.sum), std::end(slot.sum), 0.0f);
        std::fill(std::begin(slot.wsum), std::end(slot.wsum), 0.0f);
        slot.qsum = Quat(0, 0, 0, 0);
        slot.qw = 0;
        slot.bestWeight = 0;
        slot.bestValue = 0;
    }
    for (auto& s : states_)
        if (s->enabled_) accumulate(*s);
    apply();
    // Stopping comes after apply(), so a state that ends this frame still shows its final pose.
    // Stopping earlier would zero its weight and lose it.
    for (auto& s : states_)
        if (s->enabled_ && (s->ending_ || (s->fadingOut_ && s->weight_ <= 0))) stopState(*s);
    // Events go last, from copies, because an operation may start or stop clips on this very
    // player while no loop over the states is running.
    for (const ClipEvent& e : fired) fire(e);
}

void ClipPlayer::advanceState(AnimationState& s, float dt, std::vector<ClipEvent>& fired) {
    if (s.fadeRate_ > 0) {
        const float step = s.fadeRate_ * dt;
        // Lands exactly on the target when the rest is within one step, with a little slack for
        // rounding. A fade of 0.5 s has rate 2, so steps of 0.1 s change the weight by 0.2 and
        // finish in five.
        if (std::fabs(s.targetWeight_ - s.weight_) <= step + 1e-5f) {
            s.weight_ = s.targetWeight_;
            s.fadeRate_ = 0;
        } else {
            s.weight_ += s.targetWeight_ > s.weight_ ? step : -step;
        }
    }
    if (s.fresh_) {
        // Shown at its start this frame; time runs from the next one, so a
        // clip started during a frame is still playing when the next frame's
        // behaviours look.
        s.fresh_ = false;
        // The inclusive range fires events that sit exactly on the start time. Later ranges leave
        // out their start, so these don't fire twice.
        collectEvents(s, s.time_, s.time_, true, fired);
        return;
    }
    const float prev = s.time_;
    float t = prev + dt * s.speed_;
    const float len = s.length_;
    switch (s.wrapMode_) {
        case WrapMode::Once:
            // With holdAtEnd_ the state never ends by itself: it stays enabled and keeps posing at
            // the limit.
            if (s.holdAtEnd_) {
                t = std::clamp(t, 0.0f, len);
            } else if (s.speed_ >= 0 && t >= len) {
                t = len;
                s.ending_ = true;
            } else if (s.speed_ < 0 && t <= 0) {
                t = 0;
                s.ending_ = true;
            }
            break;
        case WrapMode::ClampForever: t = std::clamp(t, 0.0f, len); break;
        case WrapMode::Loop:
        case WrapMode::PingPong:
            // For a clip with length, the time is left unwrapped and keeps growing, so
            // collectEvents() can tell how many loops a step crossed.
            if (len <= 0) t = 0;
            break;
    }
    s.time_ = t;
    collectEvents(s, prev, t, false, fired);
}

void ClipPlayer::collectEvents(const AnimationState& s, float from, float to, bool inclusiveStart,
                               std::vector<ClipEvent>& fired) const {
    const auto& events = s.clip_->events;
    if (events.empty()) return;
    const bool forward = to >= from;
    auto inRange = [&](float x) {
        if (forward) return (x > from || (inclusiveStart && x >= from)) && x <= to;
        return (x < from || (inclusiveStart && x <= from)) && x >= to;
    };
    struct Hit {
        float at;
        size_t index;
    };
    std::vector<Hit> hits;
    const float len = s.length_;
    const bool wraps = (s.wrapMode_ == WrapMode::Loop || s.wrapMode_ == WrapMode::PingPong) && len > 0;
    const float lo = std::min(from, to), hi = std::max(from, to);
    for (size_t i = 0; i < events.size(); ++i) {
        // An event placed after the clip's length fires at its end.
        const float e = std::min(events[i].time, len);
        if (!wraps) {
            if (inRange(e)) hits.push_back({e, i});
            continue;
        }
        // Unwrapped positions of the event: once per loop, or on the way out
        // and back for a ping-pong clip.
        const float period = s.wrapMode_ == WrapMode::Loop ? len : 2 * len;
        float positions[2] = {e, 2 * len - e};
        // An event at either turning point of a ping-pong clip is met once per period, so it gets
        // a single position. Counting both would fire an event at the far end twice.
        const int count = (s.wrapMode_ == WrapMode::PingPong && e > 0 && e < len) ? 2 : 1;
        for (int p = 0; p < count; ++p) {
            // Finds the first repeat at or after the low end. With length 2, an event at 0.5 and a
            // step from 1.8 to 2.6, k = ceil(0.65) = 1 gives x = 2.5, which fires; the next, 4.5,
            // is past the range.
            float k = std::ceil((lo - positions[p]) / period);
            // The cap bounds the work when one step spans a great many loops of a very short clip.
            for (int guard = 0; guard < 1000; ++guard, k += 1) {
                const float x = positions[p] + k * period;
                if (x > hi) break;
                if (inRange(x)) hits.push_back({x, i});
            }
        }
    }
    // Events fire in the order the clock passes them, reversed when playing backwards; those at
    // the same time keep their order in the clip.
    std::stable_sort(hits.begin(), hits.end(),
                     [&](const Hit& a, const Hit& b) { return forward ? a.at < b.at : a.at > b.at; });
    for (const Hit& h : hits) fired.push_back(events[h.index]);
}

float ClipPlayer::sampleTime(const AnimationState& s) const {
    const float len = s.length_;
    if (len <= 0) return 0;
    const float t = s.time_;
    switch (s.wrapMode_) {
        case WrapMode::Loop: {
            // fmod keeps the sign of the time, so backward play needs the shift: length 2 at time
            // -0.5 gives 1.5.
            float m = std::fmod(t, len);
            return m < 0 ? m + len : m;
        }
        case WrapMode::PingPong: {
            float m = std::fmod(t, 2 * len);
            if (m < 0) m += 2 * len;
            // The second half of the period runs back: length 2 at time 3 samples at 4 - 3 = 1.
            return m <= len ? m : 2 * len - m;
        }
        default: return std::clamp(t, 0.0f, len);
    }
}

void ClipPlayer::accumulate(AnimationState& s) {
    const float w = s.weight_;
    if (w <= 0) return;
    const float t = sampleTime(s);
    const auto& curves = s.clip_->curves;
    // Room for the widest value, a quaternion or a colour; a curve's dims must not exceed 4.
    float v[4];
    for (size_t i = 0; i < curves.size(); ++i) {
        const ClipCurve& c = curves[i];
        Slot& slot = slots_[static_cast<size_t>(s.slots_[i])];
        c.sample(t, v);
        slot.touched = true;
        if (discrete(slot.property, slot.fieldKind)) {
            // The strict comparison lets the earlier state win when weights are equal.
            if (w > slot.bestWeight) {
                slot.bestWeight = w;
                slot.bestValue = v[0];
            }
        } else if (slot.property == CurveProperty::Rotation) {
            // Keys hold x, y, z, w, but the constructor takes w first.
            Quat q(v[3], v[0], v[1], v[2]);
            // q and -q are the same rotation. Flipping to the side of the running sum keeps two
            // similar rotations from cancelling out.
            if (glm::dot(slot.qsum, q) < 0) q = -q;
            slot.qsum += q * w;
            slot.qw += w;
        } else if (c.channel >= 0) {
            slot.sum[c.channel] += w * v[0];
            slot.wsum[c.channel] += w;
        } else {
            for (int d = 0; d < c.dims; ++d) {
                slot.sum[d] += w * v[d];
                slot.wsum[d] += w;
            }
        }
    }
}

void ClipPlayer::apply() {
    for (Slot& slot : slots_)
        if (slot.touched) applySlot(slot);
}

void ClipPlayer::report(const std::string& message) { owner_.engine().reportFailure(&owner_, "animation", message); }

GameObject* ClipPlayer::resolve(Slot& slot) {
    // The found object is kept between frames and looked up again once it is gone or being
    // destroyed.
    if (GameObject* o = slot.target.get())
        if (!o->destroying()) return o;
    GameObject& root = owner_.gameObject();
    GameObject* o = slot.path.empty() ? &root : root.findDescendant(slot.path);
    if (!o) {
        // Reported once per slot, otherwise a missing child would give a message every frame.
        if (!slot.missingReported) report("no child \"" + slot.path + "\" under \"" + root.path() + "\" to animate");
        slot.missingReported = true;
        slot.target = ObjectRef();
        return nullptr;
    }
    slot.target = ObjectRef(o);
    return o;
}

Component* ClipPlayer::component(Slot& slot, GameObject& target) {
    Component* c = slot.type ? target.getComponent(*slot.type) : nullptr;
    if (!c && !slot.missingReported) {
        report("\"" + target.path() + "\" has no " + slot.component + " to animate");
        slot.missingReported = true;
    }
    return c;
}

void ClipPlayer::applySlot(Slot& slot) {
    GameObject* target = resolve(slot);
    if (!target) return;
    Transform& tr = target->transform();
    switch (slot.property) {
        case CurveProperty::Position: {
            Vec3 p = tr.localPosition();
            blend(slot.sum, slot.wsum, glm::value_ptr(p), 3);
            tr.setLocalPosition(p);
            return;
        }
        case CurveProperty::Scale: {
            Vec3 s = tr.localScale();
            blend(slot.sum, slot.wsum, glm::value_ptr(s), 3);
            tr.setLocalScale(s);
            return;
        }
        case CurveProperty::Euler: {
            // Many angle triples give the same rotation, so converting back could return different
            // angles and make unanimated channels jump. The last angles are reused as long as the
            // rotation is still the one this slot wrote; if something else turned the object, they
            // are derived afresh.
            Vec3 e = (slot.haveEuler && tr.localRotation() == slot.lastQuat) ? slot.lastEuler
                                                                             : eulerFromQuat(tr.localRotation());
            blend(slot.sum, slot.wsum, glm::value_ptr(e), 3);
            tr.setLocalRotation(quatFromEuler(e));
            // Read back from the transform, so that the comparison next frame is against the value
            // as stored.
            slot.lastQuat = tr.localRotation();
            slot.lastEuler = e;
            slot.haveEuler = true;
            return;
        }
        case CurveProperty::Rotation: {
            if (slot.qw <= 0) return;
            Quat q = slot.qsum;
            if (slot.qw < 1) {
                Quat cur = tr.localRotation();
                if (glm::dot(cur, q) < 0) cur = -cur;
                // The sum already carries its weight, so the current rotation only fills up the
                // remainder, after being flipped to the same side.
                q = cur * (1 - slot.qw) + q;
            }
            // A weighted sum of quaternions isn't of unit length; normalizing also makes a
            // division by the total weight unnecessary.
            tr.setLocalRotation(glm::normalize(q));
            return;
        }
        case CurveProperty::Active: target->setActive(slot.bestValue > 0.5f); return;
        case CurveProperty::Enabled:
            if (Component* c = component(slot, *target)) c->setEnabled(slot.bestValue > 0.5f);
            return;
        case CurveProperty::Field: break;
    }
    Component* c = component(slot, *target);
    const FieldInfo* f = slot.fieldInfo;
    // A field needs both accessors, since blending starts from its current value.
    if (!c || !f || !f->set || !f->get) return;
    try {
        switch (slot.fieldKind) {
            case FieldKind::Bool: f->set(*c, Value(slot.bestValue > 0.5f)); return;
            // Rounds to the nearest whole number, so a sampled 2.6 is written as 3.
            case FieldKind::Int: f->set(*c, Value(static_cast<int>(std::lround(slot.bestValue)))); return;
            case FieldKind::Float: {
                float v = f->get(*c).toFloat();
                blend(slot.sum, slot.wsum, &v, 1);
                f->set(*c, Value(v));
                return;
            }
            case FieldKind::Vec2: {
                Vec2 v = f->get(*c).as<Vec2>();
                blend(slot.sum, slot.wsum, glm::value_ptr(v), 2);
                f->set(*c, Value(v));
                return;
            }
            case FieldKind::Vec3: {
                Vec3 v = f->get(*c).as<Vec3>();
                blend(slot.sum, slot.wsum, glm::value_ptr(v), 3);
                f->set(*c, Value(v));
                return;
            }
            case FieldKind::Color: {
                const Color cur = f->get(*c).as<Color>();
                float v[4] = {cur.r, cur.g, cur.b, cur.a};
                blend(slot.sum, slot.wsum, v, 4);
                f->set(*c, Value(Color{v[0], v[1], v[2], v[3]}));
                return;
            }
            default: return;
        }
    } catch (const std::exception& e) {
        // A property setter that refuses the value stops only this curve.
        report(slot.component + "." + slot.field + " on \"" + target->path() + "\": " + e.what());
    }
}

void ClipPlayer::fire(const ClipEvent& e) {
    GameObject& o = owner_.gameObject();
    std::vector<Component*> comps;
    // The calls below run over this copied list, not the object's own, because an operation may
    // change the components.
    for (auto& c : o.components()) comps.push_back(c.get());
    bool handled = false;
    for (Component* c : comps) {
        const TypeInfo* t = c->type();
        const OpInfo* op = t ? t->op(e.function) : nullptr;
        // Only operations without parameters can be called, as an event carries no arguments.
        // Every component that has a matching one is called, not just the first.
        if (!op || !op->params.empty()) continue;
        handled = true;
        owner_.engine().guarded(c, "animation event", [&] { op->call(*c, {}); });
    }
    if (!handled) report("clip event \"" + e.function + "\": no component on \"" + o.path() + "\" has that operation");
}

} // namespace morva
