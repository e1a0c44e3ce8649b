#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/content/Content.h"
#include "engine/core/content/PrefabStore.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "game/GameTypes.h"
#include "game/framework/events/Events.h"
#include "game/player/FootsetpData.h"
#include "game/player/FootstepSounds.h"
#include "game/player/MenuSoundManager.h"
#include "support/PhysicsScene.h"
#include "support/TestWorld.h"

namespace {

using eng::Vector3;
using eng::Vector4;
using Kelvane::FootstepSounds;
using Kelvane::TextureType;

TextureType Ground(const char* name, std::vector<std::string> textures, std::vector<std::string> clips) {
    TextureType type{name, std::move(textures), {}};
    for (const std::string& clip : clips) type.footstepSounds.push_back({clip, eng::AudioClips::Get(clip)});
    return type;
}

/// A character with its footsteps over grounds placed under it; frames of 20 ms.
class FootstepTest : public testing::Test {
protected:
    FootstepTest() {
        Kelvane::RegisterGameTypes();
        auto& table = eng::GameObject::Create("Surfaces").AddComponent<Kelvane::FootsetpData>();
        table.textureTypes = {
            Ground("concrete", {"concrete", "asphalt"}, {"step_concrete"}),
            Ground("sand", {"sand"}, {"step_sand"}),
            Ground("grass", {"grass"}, {"step_grass"}),
            Ground("metal", {"metal"}, {"step_metal"}),
            Ground("wood", {"wood"}, {"step_wood"}),
            Ground("water", {"water"}, {"step_water"}),
        };
        data = &table;
        eng::GameObject& character = eng::GameObject::Create("Character");
        source = &character.AddComponent<eng::AudioSource>();
        source->SetPlayOnAwake(false);
        steps = &character.AddComponent<FootstepSounds>();
        steps->audioSource = source;
        steps->footsetpData = data;
    }

    /// A 4 m slab whose top is `drop` below the character's feet, drawn with `texture`.
    static eng::GameObject& Slab(const std::string& texture, float drop = 0) {
        eng::GameObject& slab = test::MakeBox("Slab", {0, -drop - 0.5f, 0}, {4, 1, 4}).gameObject();
        slab.AddComponent<eng::MeshRenderer>().SetMaterial({.texture = texture});
        return slab;
    }

    /// The clip the step played, "" when none.
    std::string Step() {
        source->Stop();
        source->SetClip(nullptr);
        steps->PlayFootstepSound();
        return source->isPlaying() ? source->clip()->name() : "";
    }

    /// Waits out the lock-out of the last step.
    void Rest() { tw.Step(10); }

    test::TestWorld tw{0.02f};
    Kelvane::FootsetpData* data = nullptr;
    eng::AudioSource* source = nullptr;
    FootstepSounds* steps = nullptr;
};

TEST_F(FootstepTest, OnAMeshTheMainTextureChoosesTheSound) {
    const std::pair<const char*, const char*> cases[] = {
        {"concrete", "step_concrete"},
        {"asphalt", "step_concrete"},
        {"sand", "step_sand"},
        {"grass", "step_grass"},
        {"metal", "step_metal"},
        {"wood", "step_wood"},
        {"water", "step_water"},
        {"marble", ""},
        {"", ""},
    };
    for (auto [texture, clip] : cases) {
        eng::GameObject& slab = Slab(texture);
        EXPECT_EQ(Step(), clip) << texture;
        const float pitch = source->pitch();
        EXPECT_TRUE(*clip == 0 || (pitch >= 0.9f && pitch <= 1.0f)) << pitch;
        eng::Destroy(slab);
        Rest();
    }
}

TEST_F(FootstepTest, AtMostOneStepSoundsInALockOut) {
    Slab("metal");
    EXPECT_EQ(Step(), "step_metal");
    tw.Step(5);  // 0.1 s
    EXPECT_EQ(Step(), "");
    tw.Step(4);  // 0.18 s: the lock-out is over
    EXPECT_EQ(Step(), "step_metal");
}

TEST_F(FootstepTest, TheRayReachesThreeTenthsBelowTheFeet) {
    eng::GameObject& near = Slab("wood", 0.28f);
    EXPECT_EQ(Step(), "step_wood");
    eng::Destroy(near);
    Rest();
    Slab("wood", 0.32f);
    EXPECT_EQ(Step(), "");
    // The lock-out runs even when no ground was found.
    EXPECT_FALSE(steps->canPlaySound);
}

TEST_F(FootstepTest, TheSearchStopsAtAGroundWithoutSounds) {
    data->textureTypes = {
        Ground("a", {"grass"}, {"step_grass"}),
        Ground("b", {"sand"}, {}),
        Ground("c", {"metal"}, {"step_metal"}),
    };
    Slab("metal");
    EXPECT_EQ(Step(), "");
}

TEST_F(FootstepTest, TheShippedTableSoundsEveryGround) {
    eng::Content::SetRoot(KELVANE_CONTENT_DIR);
    std::vector<eng::ContentProblem> problems;
    const eng::GameObject* shipped =
        eng::PrefabStore::Of(tw.world()).Get("Audio/FootstepSurfaces", problems).root;
    ASSERT_NE(shipped, nullptr);
    steps->footsetpData = shipped->GetComponent<Kelvane::FootsetpData>();
    for (const char* ground : {"concrete", "sand", "grass", "metal", "wood", "water"}) {
        eng::GameObject& slab = Slab(ground);
        EXPECT_EQ(Step(), std::string("step_") + ground);
        eng::Destroy(slab);
        Rest();
    }
}

/// A 10 × 10 m terrain from (-5, -0.5, -5), on a box of its size, with a 4 × 4 weight map over
/// grass, sand and concrete.
class TerrainStepTest : public FootstepTest {
protected:
    TerrainStepTest() {
        eng::BoxCollider& box = test::MakeBox("Ground", {-5, -0.5f, -5}, {10, 1, 10});
        box.SetCenter({5, 0, 5});
        eng::GameObject& ground = box.gameObject();
        terrain = &ground.AddComponent<eng::Terrain>();
        terrain->SetSize({10, 1, 10});
        terrain->SetLayers({{.texture = "grass"}, {.texture = "sand"}, {.texture = "concrete"}});
        std::vector<Vector4> weights(16, Vector4{1, 0, 0, 0});
        weights[1 * 4 + 1] = {0.4f, 0.4f, 0.2f, 0};  // column 1, row 1: x in [-2.5, 0), z in [-2.5, 0)
        weights[1 * 4 + 2] = {0.1f, 0.7f, 0.2f, 0};  // column 2, row 1
        weights[2 * 4 + 1] = {0, 0, 0, 0};           // column 1, row 2
        weights[2 * 4 + 2] = {0, 0.2f, 0.3f, 0.5f};  // column 2, row 2: a fourth channel, but no fourth layer
        weights[3 * 4 + 3] = {0, 0, 1, 0};           // the far corner
        terrain->SetData(std::make_shared<eng::TerrainData>(4, std::vector<float>(16, 0), weights));
    }

    std::string StepAt(Vector3 point) {
        steps->transform().SetPosition(point);
        Rest();
        return Step();
    }

    eng::Terrain* terrain = nullptr;
};

TEST_F(TerrainStepTest, TheLayerWithTheLargestShareChoosesTheSound) {
    struct Case {
        Vector3 point;
        int layer;
        const char* clip;
    };
    const Case cases[] = {
        {{-1, 0, -1}, 0, "step_grass"},   // 0.4 / 0.4 / 0.2: the tie goes to the lower layer
        {{1, 0, -1}, 1, "step_sand"},     // 0.1 / 0.7 / 0.2
        {{-1, 0, 1}, 0, "step_grass"},    // no share at all
        {{1, 0, 1}, 2, "step_concrete"},  // the map's shares are those of the terrain's layers
        {{4.9f, 0, 4.9f}, 2, "step_concrete"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FootstepSounds::GetTerrainTexture(*terrain, c.point), c.layer)
            << c.point.x << ", " << c.point.z;
        EXPECT_EQ(StepAt(c.point), c.clip) << c.point.x << ", " << c.point.z;
        const float pitch = source->pitch();
        EXPECT_TRUE(*c.clip == 0 || (pitch >= 0.9f && pitch <= 1.1f)) << pitch;
    }
    // The far edge itself reads the last sample rather than running off the map.
    const std::vector<float> edge = FootstepSounds::GetTextureMix(*terrain, {5, 0, 5});
    EXPECT_EQ(edge, (std::vector<float>{0, 0, 1}));
    // A terrain without layers has nothing to sound like.
    terrain->SetLayers({});
    EXPECT_EQ(StepAt({1, 0, -1}), "");
}

TEST(MenuSoundManager, PlaysTheClickOnRequest) {
    test::TestWorld tw;
    Kelvane::RegisterGameTypes();
    eng::GameObject& menu = eng::GameObject::Create("MenuSounds");
    auto& click = menu.AddComponent<eng::AudioSource>();
    click.SetPlayOnAwake(false);
    click.SetClip(eng::AudioClips::Get("click"));
    menu.AddComponent<Kelvane::MenuSoundManager>().clickSource = &click;
    EXPECT_FALSE(click.isPlaying());
    Zorvik::Events::MenuClickSound.Call();
    EXPECT_TRUE(click.isPlaying());
}

}  // namespace
