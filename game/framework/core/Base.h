#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/Behaviour.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace eng {
class Graphic;
class RectTransform;
}  // namespace eng

namespace Zorvik::Core {

/// The common base of the game's components: transform shortcuts that work alike for world objects
/// and interface elements (for which "position" is the anchored 2D position and there is no Z),
/// tweens of the object's own transform and graphic, a list of the object's tween sequences findable
/// by id, and delayed actions. Switching the object off kills its sequences where they stand; a
/// subclass overriding OnDisable must call Base::OnDisable.
class Base : public eng::Behaviour {
public:
    void Activate();
    void Deactivate();
    /// Calls `action` once the summed frame durations (real ones when `timeIndependent`, scaled
    /// otherwise) exceed `delay`, counting from the frame it starts in; a delay of 0 fires on the next
    /// frame. Stops without calling when the object is switched off or destroyed.
    eng::RoutineHandle DelayAction(float delay, std::function<void()> action, bool timeIndependent);

    virtual void Unparent();
    virtual void SetSiblingIndex(int index);

    // Interface elements throw NotImplementedException for every Z position operation.
    virtual eng::Vector3 GetPosition() const;
    virtual float GetPositionX() const;
    virtual float GetPositionY() const;
    virtual float GetPositionZ() const;
    virtual eng::Vector3 GetLocalPosition() const;
    virtual float GetLocalPositionX() const;
    virtual float GetLocalPositionY() const;
    virtual float GetLocalPositionZ() const;
    virtual eng::Quaternion GetRotation() const;
    virtual eng::Quaternion GetLocalRotation() const;
    virtual eng::Vector3 GetEulerRotation() const;
    virtual eng::Vector3 GetLocalEulerRotation() const;
    virtual float GetRotationX() const;
    virtual float GetRotationY() const;
    virtual float GetRotationZ() const;
    virtual float GetLocalRotationX() const;
    virtual float GetLocalRotationY() const;
    virtual float GetLocalRotationZ() const;
    virtual eng::Vector3 GetScale() const;
    virtual float GetScaleX() const;
    virtual float GetScaleY() const;
    virtual float GetScaleZ() const;

    virtual void SetPosition(eng::Vector3 position);
    virtual void SetPositionX(float x);
    virtual void SetPositionY(float y);
    virtual void SetPositionZ(float z);
    virtual void SetLocalPosition(eng::Vector3 position);
    virtual void SetLocalPositionX(float x);
    virtual void SetLocalPositionY(float y);
    virtual void SetLocalPositionZ(float z);
    virtual void SetRotation(eng::Quaternion rotation);
    virtual void SetRotation(eng::Vector3 eulerDegrees);
    virtual void SetLocalRotation(eng::Quaternion rotation);
    virtual void SetLocalRotation(eng::Vector3 eulerDegrees);
    virtual void SetRotationX(float degrees);
    virtual void SetRotationY(float degrees);
    virtual void SetRotationZ(float degrees);
    virtual void SetLocalRotationX(float degrees);
    virtual void SetLocalRotationY(float degrees);
    virtual void SetLocalRotationZ(float degrees);
    virtual void SetScale(eng::Vector3 scale);
    virtual void SetScale(float scale);
    virtual void SetScale(float x, float y, float z);
    virtual void SetScaleX(float x);
    virtual void SetScaleY(float y);
    virtual void SetScaleZ(float z);

    /// Chains the tweens one after another in a new sequence owned by this object's list (real time
    /// on the "UI" layer); it leaves the list when it completes or is killed. Starts on the next frame.
    virtual eng::Sequence Sequence(std::initializer_list<eng::Tween> tweens);
    virtual void PauseSequence(std::string_view id);
    virtual void PauseSequences();
    virtual void ResumeSequence(std::string_view id);
    virtual void ResumeSequences();
    /// From the last to the first, kills (completing first when asked) every sequence with this id.
    virtual void KillSequence(std::string_view id, bool complete);
    virtual void KillSequences(bool complete);
    virtual bool ContainsSequence(std::string_view id) const;
    /// Paused sequences count; finished and killed ones do not.
    virtual bool IsAnySequenceRunning() const;
    /// A sequence holding only a pause, for use inside Sequence.
    virtual eng::Sequence Delay(float delay);
    /// A sequence holding only the callback, for use inside Sequence.
    virtual eng::Sequence OnFinish(std::function<void()> callback);

    // Tweens of this object, bound to it, starting on the next frame; none joins the sequence list.
    virtual eng::Tween Move(eng::Vector3 end, float duration);
    virtual eng::Tween MoveX(float end, float duration);
    virtual eng::Tween MoveY(float end, float duration);
    virtual eng::Tween MoveZ(float end, float duration);
    virtual eng::Tween MoveLocal(eng::Vector3 end, float duration);
    virtual eng::Tween MoveLocalX(float end, float duration);
    virtual eng::Tween MoveLocalY(float end, float duration);
    virtual eng::Tween MoveLocalZ(float end, float duration);
    virtual eng::Tween Rotate(eng::Quaternion end, float duration);
    virtual eng::Tween Rotate(eng::Vector3 endDegrees, float duration);
    virtual eng::Tween RotateX(float end, float duration);
    virtual eng::Tween RotateY(float end, float duration);
    virtual eng::Tween RotateZ(float end, float duration);
    virtual eng::Tween RotateLocal(eng::Quaternion end, float duration);
    virtual eng::Tween RotateLocal(eng::Vector3 endDegrees, float duration);
    virtual eng::Tween RotateLocalX(float end, float duration);
    virtual eng::Tween RotateLocalY(float end, float duration);
    virtual eng::Tween RotateLocalZ(float end, float duration);
    virtual eng::Tween Scale(eng::Vector3 end, float duration);
    virtual eng::Tween Scale(float end, float duration);
    virtual eng::Tween ScaleX(float end, float duration);
    virtual eng::Tween ScaleY(float end, float duration);
    virtual eng::Tween ScaleZ(float end, float duration);
    /// Alpha of this object's graphic (its image, else its text); throws NotImplementedException
    /// without either, as do the other graphic operations.
    virtual eng::Tween Fade(float end, float duration);
    virtual eng::Tween Color(eng::Color end, float duration);
    virtual float GetFade() const;
    virtual void SetFade(float fade);
    virtual eng::Color GetColor() const;
    virtual void SetColor(eng::Color color);

protected:
    void OnDisable() override;

    /// Tweens of the alpha / colour of any graphic (this object's or another's), bound to this object;
    /// the graphic is held weakly, so one destroyed mid-tween is not touched again.
    eng::Tween FadeOf(eng::Graphic& graphic, float end, float duration);
    eng::Tween ColorOf(eng::Graphic& graphic, eng::Color end, float duration);

    std::vector<eng::Sequence> sequences;

private:
    void PruneSequences();
    eng::RectTransform* Rect() const;
    eng::Graphic& Graphic() const;
    eng::Tween Bind(eng::Tween tween);
};

}  // namespace Zorvik::Core
