#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/content/Content.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/input/ScriptedInput.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "support/TestWorld.h"

namespace {

using eng::InputEvent;
using eng::KeyCode;
using eng::Vector3;

std::vector<eng::Transform*> ChildrenOf(const char* root) {
    std::vector<eng::Transform*> children;
    const eng::Transform& parent = eng::GameObject::Find(root)->transform();
    for (std::size_t i = 0; i < parent.childCount(); ++i) children.push_back(parent.GetChild(i));
    return children;
}

// The shipped physics demo, played headless with scripted keys and a click: every control moves
// what it drives, and what falls comes to rest.
TEST(DemoPhysicsScene, CratesSettleAndTheWalkerCarAndAgentsFollowTheirControls) {
    const std::string previousRoot = eng::Content::Root();
    eng::Content::SetRoot(KELVANE_CONTENT_DIR);
    {
        test::TestWorld world;
        eng::LogCapture log;
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Demo_Physics"));
        ASSERT_TRUE(world.world().Service<eng::Navigation>().hasNavMesh());
        eng::Transform& walker = eng::GameObject::Find("Walker")->transform();
        eng::Transform& car = eng::GameObject::Find("Car")->transform();
        const Vector3 walkerStart = walker.position();
        const Vector3 carStart = car.position();

        // Behind the wall from where the agents stand (they must walk round one of its ends), and
        // seen over it from the camera.
        const Vector3 target{4, 0, 6};
        const Vector3 pixel = eng::Camera::main()->WorldToScreenPoint(target);
        auto& input = world.world().Service<eng::ScriptedInput>();
        input.At(1, InputEvent::KeyDown(KeyCode::W));
        input.At(1, InputEvent::KeyDown(KeyCode::UpArrow));
        input.At(1, InputEvent::MouseMove({pixel.x, pixel.y}, {0, 0}));
        input.At(1, InputEvent::MouseButtonDown(0, {pixel.x, pixel.y}));
        input.At(2, InputEvent::MouseButtonUp(0, {pixel.x, pixel.y}));
        input.At(101, InputEvent::KeyUp(KeyCode::W));
        input.At(101, InputEvent::KeyUp(KeyCode::UpArrow));
        world.Step(400);

        // Two seconds of W at 4 m/s along +Z, past the wall's end, then standing on the floor.
        EXPECT_NEAR(walker.position().z - walkerStart.z, 8, 0.5f);
        EXPECT_NEAR(walker.position().x, walkerStart.x, 0.1f);
        EXPECT_TRUE(walker.GetComponent<eng::CharacterController>()->isGrounded());
        EXPECT_NEAR(walker.position().y, 0, 0.1f);

        // Driven forward for two seconds, then coasting and slowing.
        EXPECT_GT(car.position().z - carStart.z, 3);
        EXPECT_NEAR(car.position().x, carStart.x, 0.5f);
        EXPECT_LT(car.GetComponent<eng::Rigidbody>()->velocity().magnitude(),
                  (car.position() - carStart).magnitude() / 2);

        // Every crate rests on the floor or on another crate; the tops of the pyramid and of the
        // tower are still up on the third row.
        int onThirdRow = 0;
        for (eng::Transform* crate : ChildrenOf("Crates")) {
            EXPECT_GT(crate->position().y, 0.45f) << crate->gameObject().name();
            EXPECT_LT(crate->GetComponent<eng::Rigidbody>()->velocity().magnitude(), 0.05f);
            onThirdRow += crate->position().y > 2.3f && crate->position().y < 2.7f;
        }
        EXPECT_EQ(onThirdRow, 2);

        // The group at the clicked point on the ground: all stopped round it, the nearest on it but
        // for the room the others leave.
        float nearest = 1e9f;
        for (eng::Transform* agent : ChildrenOf("Agents")) {
            const Vector3 offset = agent->position() - target;
            const float away = Vector3(offset.x, 0, offset.z).magnitude();
            nearest = std::min(nearest, away);
            EXPECT_LT(away, 2.0f);
            EXPECT_FALSE(agent->GetComponent<eng::NavMeshAgent>()->hasPath());
        }
        EXPECT_LT(nearest, 0.8f);
        EXPECT_EQ(log.Count(eng::LogLevel::Warning) + log.Count(eng::LogLevel::Error), 0u);
    }
    eng::Content::SetRoot(previousRoot);
}

}  // namespace
