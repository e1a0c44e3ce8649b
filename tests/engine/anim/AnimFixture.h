#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Rig.h"
#include "engine/core/content/Content.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "support/TestWorld.h"

namespace animtest {

/// Records the animation events it receives into a log shared by every receiver, so calls stay
/// visible after a receiver is destroyed.
class EventReceiver : public eng::Behaviour {
public:
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    void Step(int foot) { Log().push_back(label + ":Step" + std::to_string(foot)); }
    void Shot() { Log().push_back(label + ":Shot"); }
    void Call(std::string operation) { Log().push_back(label + ":" + operation); }
    // The operations the shipped characters' clips call, each recorded by name.
    void StartChangingWeapon() { Call("StartChangingWeapon"); }
    void UnequipEvent() { Call("UnequipEvent"); }
    void FinishChangingWeapon() { Call("FinishChangingWeapon"); }
    void PlayFootstepSound() { Call("PlayFootstepSound"); }

    static void Reflect(eng::TypeBuilder<EventReceiver>& type) {
        type.Op<&EventReceiver::Step>("Step")
            .Op<&EventReceiver::Shot>("Shot")
            .Op<&EventReceiver::StartChangingWeapon>("StartChangingWeapon")
            .Op<&EventReceiver::UnequipEvent>("UnequipEvent")
            .Op<&EventReceiver::FinishChangingWeapon>("FinishChangingWeapon")
            .Op<&EventReceiver::PlayFootstepSound>("PlayFootstepSound");
    }

    std::string label = "r";
};

inline void RegisterReceiver() {
    static const bool once =
        (eng::RegisterType<EventReceiver, eng::Behaviour>("AnimTestEventReceiver"), true);
    (void)once;
}

/// A world whose content root is the animation fixtures (or the shipped content).
class AnimTest : public testing::Test {
protected:
    explicit AnimTest(const char* root = KELVANE_FIXTURE_DIR "/anim", float frameTime = 0.1f)
        : tw_(frameTime) {
        eng::Content::SetRoot(root);
        RegisterReceiver();
        EventReceiver::Log().clear();
    }

    /// An object with one "Hips" bone and an animator playing the controller file.
    eng::Animator& Character(const std::string& controller, const std::string& name = "Character") {
        eng::GameObject& object = eng::GameObject::Create(name);
        eng::GameObject& hips = eng::GameObject::Create("Hips");
        hips.transform().SetParent(&object.transform(), false);
        return WithAnimator(object, controller);
    }

    /// A humanoid built from the shipped rig, with an animator playing the controller file.
    eng::Animator& Humanoid(const std::string& controller, const std::string& name = "Humanoid") {
        eng::GameObject& object = eng::GameObject::Create(name);
        object.AddComponent<eng::Rig>().SetRigPath("anim/rigs/Humanoid.json");
        return WithAnimator(object, controller);
    }

    eng::Animator& WithAnimator(eng::GameObject& object, const std::string& controller) {
        auto& animator = object.AddComponent<eng::Animator>();
        animator.SetController(tw_.world().Service<eng::AnimationLibrary>().Controller(controller));
        return animator;
    }

    test::TestWorld tw_;
};

}  // namespace animtest
