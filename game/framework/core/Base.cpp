/*
 * Gives a game component one set of calls to read, set and animate its transform and graphic, and
 * keeps a list of its sequences. Position calls first ask Rect(): a non-null result sends them to
 * the anchored 2D position, null to the transform. Single-axis setters read the whole vector, swap
 * one component and write it back. Tween calls only build and return a tween; Sequence chains such
 * tweens and records the result in `sequences`, the one piece of state here. Entries leave that
 * list through the kill callback, PruneSequences or KillSequences, which OnDisable calls.
 */
#include "game/framework/core/Base.h"

#include <algorithm>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Layers.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/object/Ref.h"
#include "engine/core/sched/Routine.h"
#include "engine/core/world/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/core/NotImplementedException.h"

namespace Zorvik::Core {

namespace {

// Shared by the six Z position operations: the two getters, the two setters, MoveZ and MoveLocalZ.
constexpr const char* kNoRectZ = "RectTransfrom does not have anchoredPosition.z";

// A coroutine, so its parameters are taken by value: they have to live in its frame after
// DelayAction has returned, where a reference could dangle.
eng::Routine DelayRoutine(float delay, std::function<void()> action, bool timeIndependent) {
    float remaining = delay;
    // Time is subtracted before the wait, so the current frame counts. With a delay of 0.05 and
    // frames of 0.02 the remainder goes 0.03, 0.01, -0.01, and the action runs after the third
    // wait. A delay of exactly 0 still enters the loop and waits one frame; a negative one skips
    // it and waits for none.
    while (remaining >= 0) {
        remaining -= timeIndependent ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime();
        co_await eng::NextFrame();
    }
    action();
}

// Works on a copy and returns it, so the caller has to store or pass on the result; the vector it
// was given stays as it was.
eng::Vector3 WithX(eng::Vector3 v, float x) {
    return {x, v.y, v.z};
}
eng::Vector3 WithY(eng::Vector3 v, float y) {
    return {v.x, y, v.z};
}
eng::Vector3 WithZ(eng::Vector3 v, float z) {
    return {v.x, v.y, z};
}

}  // namespace

void Base::Activate() {
    gameObject().SetActive(true);
}
void Base::Deactivate() {
    gameObject().SetActive(false);
}

eng::RoutineHandle Base::DelayAction(float delay, std::function<void()> action, bool timeIndependent) {
    return StartRoutine(DelayRoutine(delay, std::move(action), timeIndependent));
}

void Base::Unparent() {
    transform().SetParent(nullptr, true);
}
void Base::SetSiblingIndex(int index) {
    transform().SetSiblingIndex(index);
}

// Null means the object has no RectTransform; callers use that as the test for a world object and
// must check before dereferencing.
eng::RectTransform* Base::Rect() const {
    return gameObject().rectTransform();
}

// --- getters ---------------------------------------------------------------------------------

eng::Vector3 Base::GetPosition() const {
    // Z is filled with 0 for an interface element and is not a reading; GetPositionZ throws
    // instead of passing that 0 on.
    if (auto* r = Rect())
        return {r->anchoredPosition().x, r->anchoredPosition().y, 0};
    return transform().position();
}
float Base::GetPositionX() const {
    return GetPosition().x;
}
float Base::GetPositionY() const {
    return GetPosition().y;
}
float Base::GetPositionZ() const {
    if (Rect())
        throw NotImplementedException(kNoRectZ);
    return transform().position().z;
}
eng::Vector3 Base::GetLocalPosition() const {
    // For interface elements the anchored position serves as both the plain and the local
    // position. The call is virtual, so an override of GetPosition also decides this result.
    if (Rect())
        return GetPosition();
    return transform().localPosition();
}
float Base::GetLocalPositionX() const {
    return GetLocalPosition().x;
}
float Base::GetLocalPositionY() const {
    return GetLocalPosition().y;
}
float Base::GetLocalPositionZ() const {
    if (Rect())
        throw NotImplementedException(kNoRectZ);
    return transform().localPosition().z;
}
eng::Quaternion Base::GetRotation() const {
    return transform().rotation();
}
eng::Quaternion Base::GetLocalRotation() const {
    return transform().localRotation();
}
eng::Vector3 Base::GetEulerRotation() const {
    return transform().eulerAngles();
}
eng::Vector3 Base::GetLocalEulerRotation() const {
    return transform().localEulerAngles();
}
float Base::GetRotationX() const {
    return GetEulerRotation().x;
}
float Base::GetRotationY() const {
    return GetEulerRotation().y;
}
float Base::GetRotationZ() const {
    return GetEulerRotation().z;
}
float Base::GetLocalRotationX() const {
    return GetLocalEulerRotation().x;
}
float Base::GetLocalRotationY() const {
    return GetLocalEulerRotation().y;
}
float Base::GetLocalRotationZ() const {
    return GetLocalEulerRotation().z;
}
eng::Vector3 Base::GetScale() const {
    // The local scale, the same value SetScale writes, so the read-change-write in SetScaleX and
    // its siblings works on one quantity.
    return transform().localScale();
}
float Base::GetScaleX() const {
    return GetScale().x;
}
float Base::GetScaleY() const {
    return GetScale().y;
}
float Base::GetScaleZ() const {
    return GetScale().z;
}

// --- setters ---------------------------------------------------------------------------------

void Base::SetPosition(eng::Vector3 p) {
    if (auto* r = Rect()) {
        // p.z is dropped here without an exception, which lets SetPositionX and SetPositionY pass
        // on the full vector they got from GetPosition.
        r->SetAnchoredPosition({p.x, p.y});
        return;
    }
    transform().SetPosition(p);
}
void Base::SetPositionX(float x) {
    // Goes through the virtual getter and setter, so a subclass that overrides SetPosition sees
    // single-axis moves too. From (3, 4, 5), SetPositionX(7) writes (7, 4, 5).
    SetPosition(WithX(GetPosition(), x));
}
void Base::SetPositionY(float y) {
    SetPosition(WithY(GetPosition(), y));
}
void Base::SetPositionZ(float z) {
    // Tested up front because SetPosition would ignore the Z of an interface element silently.
    // Past this test the transform is used directly, so overrides of GetPosition and SetPosition
    // are not consulted.
    if (Rect())
        throw NotImplementedException(kNoRectZ);
    transform().SetPosition(WithZ(transform().position(), z));
}
void Base::SetLocalPosition(eng::Vector3 p) {
    if (Rect()) {
        SetPosition(p);
        return;
    }
    transform().SetLocalPosition(p);
}
void Base::SetLocalPositionX(float x) {
    SetLocalPosition(WithX(GetLocalPosition(), x));
}
void Base::SetLocalPositionY(float y) {
    SetLocalPosition(WithY(GetLocalPosition(), y));
}
void Base::SetLocalPositionZ(float z) {
    if (Rect())
        throw NotImplementedException(kNoRectZ);
    transform().SetLocalPosition(WithZ(transform().localPosition(), z));
}
void Base::SetRotation(eng::Quaternion r) {
    transform().SetRotation(r);
}
void Base::SetRotation(eng::Vector3 e) {
    transform().SetEulerAngles(e);
}
void Base::SetLocalRotation(eng::Quaternion r) {
    transform().SetLocalRotation(r);
}
void Base::SetLocalRotation(eng::Vector3 e) {
    transform().SetLocalEulerAngles(e);
}
void Base::SetRotationX(float d) {
    // All three Euler angles are written again: from (10, 20, 30), SetRotationX(90) passes (90,
    // 20, 30). The Vector3 argument selects the Euler overload rather than the quaternion one.
    SetRotation(WithX(GetEulerRotation(), d));
}
void Base::SetRotationY(float d) {
    SetRotation(WithY(GetEulerRotation(), d));
}
void Base::SetRotationZ(float d) {
    SetRotation(WithZ(GetEulerRotation(), d));
}
void Base::SetLocalRotationX(float d) {
    SetLocalRotation(WithX(GetLocalEulerRotation(), d));
}
void Base::SetLocalRotationY(float d) {
    SetLocalRotation(WithY(GetLocalEulerRotation(), d));
}
void Base::SetLocalRotationZ(float d) {
    SetLocalRotation(WithZ(GetLocalEulerRotation(), d));
}
void Base::SetScale(eng::Vector3 s) {
    transform().SetLocalScale(s);
}
void Base::SetScale(float s) {
    // The other scale setters all end in the Vector3 overload, so overriding that one is enough to
    // intercept every change of scale made through this class.
    SetScale(eng::Vector3{s, s, s});
}
void Base::SetScale(float x, float y, float z) {
    SetScale(eng::Vector3{x, y, z});
}
void Base::SetScaleX(float x) {
    SetScale(WithX(GetScale(), x));
}
void Base::SetScaleY(float y) {
    SetScale(WithY(GetScale(), y));
}
void Base::SetScaleZ(float z) {
    SetScale(WithZ(GetScale(), z));
}

// --- sequences -------------------------------------------------------------------------------

void Base::OnDisable() {
    KillSequences(false);
}

eng::Sequence Base::Sequence(std::initializer_list<eng::Tween> tweens) {
    eng::Sequence sequence = eng::Tweens::NewSequence();
    sequence.SetLink(gameObject());
    // Unscaled time keeps interface sequences moving while the game's time scale is 0.
    if (gameObject().layer() == eng::Layers::UI)
        sequence.SetUpdate(eng::TweenUpdateType::Unscaled);
    // Each tween starts where the previous one ends: MoveX(10, 1), Delay(0.5) and Fade(0, 0.25)
    // together last 1.75 seconds.
    for (const eng::Tween& tween : tweens) sequence.Append(tween);
    // By identity only: a handle captured in its own callback would keep the sequence alive for ever.
    // The owner is held weakly: destroyed without a disable hook (already switched off), it leaves its
    // sequences running on the object.
    sequence.OnKill([owner = eng::Ref<Base>(this), self = sequence.core().get()] {
        Base* base = owner.Get();
        if (!base)
            return;
        // `self` is only compared, never dereferenced. Finding no entry is accepted, and the check
        // is needed because erasing end() is undefined.
        auto it = std::find_if(base->sequences.begin(), base->sequences.end(),
                               [self](const eng::Sequence& s) { return s.core().get() == self; });
        if (it != base->sequences.end())
            base->sequences.erase(it);
    });
    // Listed only after the kill callback is attached, so a sequence added here can remove itself.
    // No id is set in this method, and lookups by id pass over a sequence whose id is empty.
    sequences.push_back(sequence);
    return sequence;
}

void Base::PauseSequence(std::string_view id) {
    // Dead entries go first, so that only active sequences are paused.
    PruneSequences();
    for (const eng::Sequence& s : sequences) {
        // An empty id matches nothing, so asking for "" leaves unnamed sequences alone. Ids need
        // not be unique: every match is paused.
        if (!s.id().empty() && s.id() == id)
            s.Pause();
    }
}

void Base::PauseSequences() {
    PruneSequences();
    for (const eng::Sequence& s : sequences) s.Pause();
}

void Base::ResumeSequence(std::string_view id) {
    PruneSequences();
    for (const eng::Sequence& s : sequences) {
        if (!s.id().empty() && s.id() == id)
            s.Play();
    }
}

void Base::ResumeSequences() {
    PruneSequences();
    for (const eng::Sequence& s : sequences) s.Play();
}

void Base::KillSequence(std::string_view id, bool complete) {
    // Killing removes the sequence from the list through its kill callback, so walk a copy.
    const std::vector<eng::Sequence> snapshot = sequences;
    // The snapshot's handles also keep each sequence alive while its callback erases the entry in
    // the member list.
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (!it->id().empty() && it->id() == id)
            it->Kill(complete);
    }
}

void Base::KillSequences(bool complete) {
    // With A, B and C listed, the copy is walked C, B, A while each kill callback erases its own
    // entry from the member list; iterating that list directly would leave the iterators invalid.
    const std::vector<eng::Sequence> snapshot = sequences;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) it->Kill(complete);
    // Removes entries whose kill ran no callback, such as a sequence that had already died with
    // another object.
    sequences.clear();
}

bool Base::ContainsSequence(std::string_view id) const {
    // A const method cannot prune, so dead entries still in the list are filtered out by IsActive
    // instead.
    return std::any_of(sequences.begin(), sequences.end(), [id](const eng::Sequence& s) {
        return s.IsActive() && !s.id().empty() && s.id() == id;
    });
}

bool Base::IsAnySequenceRunning() const {
    return std::any_of(sequences.begin(), sequences.end(),
                       [](const eng::Sequence& s) { return s.IsActive(); });
}

// A sequence that died with another object it animated ran no callback, so it is still listed.
void Base::PruneSequences() {
    // remove_if keeps the survivors in creation order, which the last-to-first killing depends on.
    sequences.erase(std::remove_if(sequences.begin(), sequences.end(),
                                   [](const eng::Sequence& s) { return !s.IsActive(); }),
                    sequences.end());
}

eng::Sequence Base::Delay(float delay) {
    // Neither linked to the object nor listed: used on its own, outside Sequence, it is not
    // reached by OnDisable or by the pause and kill methods.
    eng::Sequence sequence = eng::Tweens::NewSequence();
    sequence.AppendInterval(delay);
    return sequence;
}

eng::Sequence Base::OnFinish(std::function<void()> callback) {
    eng::Sequence sequence = eng::Tweens::NewSequence();
    // The callback runs at its place in the chain, so it marks the end only when passed last to
    // Sequence. Like Delay, the result is not listed.
    sequence.AppendCallback(std::move(callback));
    return sequence;
}

// --- tweens ----------------------------------------------------------------------------------

eng::Tween Base::Bind(eng::Tween tween) {
    // Tweens::To receives only lambdas and values, so nothing else ties such a tween to an object.
    // The link is to this object even when the graphic belongs to another.
    tween.SetLink(gameObject());
    return tween;
}

eng::Tween Base::Move(eng::Vector3 end, float duration) {
    // end.z is ignored for an interface element, as in SetPosition.
    if (auto* r = Rect())
        return eng::TweenShortcuts::AnchorPos(*r, {end.x, end.y}, duration);
    return eng::TweenShortcuts::Move(transform(), end, duration);
}
eng::Tween Base::MoveX(float end, float duration) {
    if (auto* r = Rect())
        return eng::TweenShortcuts::AnchorPosX(*r, end, duration);
    return eng::TweenShortcuts::MoveX(transform(), end, duration);
}
eng::Tween Base::MoveY(float end, float duration) {
    if (auto* r = Rect())
        return eng::TweenShortcuts::AnchorPosY(*r, end, duration);
    return eng::TweenShortcuts::MoveY(transform(), end, duration);
}
eng::Tween Base::MoveZ(float end, float duration) {
    // Thrown while the tween is being requested, so a chain that includes it fails before Sequence
    // is entered.
    if (Rect())
        throw NotImplementedException(kNoRectZ);
    return eng::TweenShortcuts::MoveZ(transform(), end, duration);
}
eng::Tween Base::MoveLocal(eng::Vector3 end, float duration) {
    // Delegates to the virtual Move, so an override of Move also applies to local moves of
    // interface elements.
    if (Rect())
        return Move(end, duration);
    return eng::TweenShortcuts::MoveLocal(transform(), end, duration);
}
eng::Tween Base::MoveLocalX(float end, float duration) {
    if (Rect())
        return MoveX(end, duration);
    return eng::TweenShortcuts::MoveLocalX(transform(), end, duration);
}
eng::Tween Base::MoveLocalY(float end, float duration) {
    if (Rect())
        return MoveY(end, duration);
    return eng::TweenShortcuts::MoveLocalY(transform(), end, duration);
}
eng::Tween Base::MoveLocalZ(float end, float duration) {
    if (Rect())
        throw NotImplementedException(kNoRectZ);
    return eng::TweenShortcuts::MoveLocalZ(transform(), end, duration);
}
eng::Tween Base::Rotate(eng::Quaternion end, float duration) {
    return eng::TweenShortcuts::Rotate(transform(), end, duration);
}
eng::Tween Base::Rotate(eng::Vector3 endDegrees, float duration) {
    return eng::TweenShortcuts::Rotate(transform(), endDegrees, duration);
}
eng::Tween Base::RotateX(float end, float duration) {
    // The other two angles are read now, not when the tween starts. At (0, 0, 0),
    // Sequence({RotateX(90, 1), RotateY(45, 1)}) gives the second tween the target (0, 45, 0), not
    // (90, 45, 0). The other single-axis rotations work the same way.
    return Rotate(WithX(GetEulerRotation(), end), duration);
}
eng::Tween Base::RotateY(float end, float duration) {
    return Rotate(WithY(GetEulerRotation(), end), duration);
}
eng::Tween Base::RotateZ(float end, float duration) {
    return Rotate(WithZ(GetEulerRotation(), end), duration);
}
eng::Tween Base::RotateLocal(eng::Quaternion end, float duration) {
    return eng::TweenShortcuts::RotateLocal(transform(), end, duration);
}
eng::Tween Base::RotateLocal(eng::Vector3 endDegrees, float duration) {
    return eng::TweenShortcuts::RotateLocal(transform(), endDegrees, duration);
}
eng::Tween Base::RotateLocalX(float end, float duration) {
    return RotateLocal(WithX(GetLocalEulerRotation(), end), duration);
}
eng::Tween Base::RotateLocalY(float end, float duration) {
    return RotateLocal(WithY(GetLocalEulerRotation(), end), duration);
}
eng::Tween Base::RotateLocalZ(float end, float duration) {
    return RotateLocal(WithZ(GetLocalEulerRotation(), end), duration);
}
eng::Tween Base::Scale(eng::Vector3 end, float duration) {
    return eng::TweenShortcuts::Scale(transform(), end, duration);
}
eng::Tween Base::Scale(float end, float duration) {
    return eng::TweenShortcuts::Scale(transform(), end, duration);
}
eng::Tween Base::ScaleX(float end, float duration) {
    // Unlike RotateX, this hands over just the one axis value and captures nothing of the other
    // two.
    return eng::TweenShortcuts::ScaleX(transform(), end, duration);
}
eng::Tween Base::ScaleY(float end, float duration) {
    return eng::TweenShortcuts::ScaleY(transform(), end, duration);
}
eng::Tween Base::ScaleZ(float end, float duration) {
    return eng::TweenShortcuts::ScaleZ(transform(), end, duration);
}

// --- graphic ---------------------------------------------------------------------------------

eng::Graphic& Base::Graphic() const {
    // The image wins when the object has both. The lookup is repeated on each call, so a component
    // added later is found, and the returned reference is not owned by the caller.
    if (auto* image = GetComponent<eng::Image>())
        return *image;
    if (auto* text = GetComponent<eng::Text>())
        return *text;
    throw NotImplementedException();
}

eng::Tween Base::FadeOf(eng::Graphic& target, float end, float duration) {
    // Captured by value in both lambdas, which outlive this call; a plain reference to `target`
    // could dangle. Once the graphic is gone the getter yields 0 and the setter does nothing.
    const eng::Ref<eng::Graphic> graphic(&target);
    return Bind(eng::Tweens::To([graphic] { return graphic ? graphic->color().a : 0.0f; },
                                [graphic](float a) {
                                    if (!graphic)
                                        return;
                                    // The colour is read again on each step and only its alpha
                                    // replaced, so red, green and blue changed meanwhile by other
                                    // code survive.
                                    eng::Color c = graphic->color();
                                    c.a = a;
                                    graphic->SetColor(c);
                                },
                                end, duration));
}

eng::Tween Base::ColorOf(eng::Graphic& target, eng::Color end, float duration) {
    const eng::Ref<eng::Graphic> graphic(&target);
    // Unlike FadeOf, this writes the whole colour, alpha included. To keep the present alpha,
    // `end` must carry it; a fade running on the same graphic would compete for that component.
    return Bind(eng::Tweens::To([graphic] { return graphic ? graphic->color() : eng::Color(); },
                                [graphic](eng::Color c) {
                                    if (graphic)
                                        graphic->SetColor(c);
                                },
                                end, duration));
}

eng::Tween Base::Fade(float end, float duration) {
    // Graphic() is resolved at this call, so the exception for an object without image or text
    // comes before any tween exists.
    return FadeOf(Graphic(), end, duration);
}

eng::Tween Base::Color(eng::Color end, float duration) {
    return ColorOf(Graphic(), end, duration);
}

float Base::GetFade() const {
    return Graphic().color().a;
}

void Base::SetFade(float fade) {
    eng::Graphic& graphic = Graphic();
    eng::Color c = graphic.color();
    // Stored as given, with no clamping here; the other three components are written back
    // unchanged.
    c.a = fade;
    graphic.SetColor(c);
}

eng::Color Base::GetColor() const {
    return Graphic().color();
}
void Base::SetColor(eng::Color color) {
    Graphic().SetColor(color);
}

}  // namespace Zorvik::Core
