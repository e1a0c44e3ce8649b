/*
 * Checks how a terrain turns world positions into layer weights, a dominant layer and a height.
 * Each test gets a fresh terrain placed away from the origin, so a query must first be shifted
 * into terrain space. Samples lie 10 units apart, with weights changing only along X and heights
 * only along Z.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "support/TestWorld.h"

namespace {

using eng::Vector3;
using eng::Vector4;

// A 3 x 3 weight map over a 20 x 20 terrain at (10, 0, -10): layer 0 on the -X column, layer 1 on the
// +X column, an even mix of both in the middle column.
class TerrainWeights : public ::testing::Test {
protected:
    void SetUp() override {
        eng::GameObject& object = eng::GameObject::Create("Terrain");
        object.transform().SetPosition({10, 0, -10});
        terrain_ = &object.AddComponent<eng::Terrain>();
        terrain_->SetSize({20, 4, 20});
        std::vector<Vector4> weights;
        for (int row = 0; row < 3; ++row) {
            // The middle sample sums to 2, so the even mix the tests expect needs it scaled to a
            // sum of 1.
            weights.insert(weights.end(), {{1, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 0, 0}});
        }
        terrain_->SetData(std::make_shared<eng::TerrainData>(
            3, std::vector<float>{0, 0, 0, 0.5f, 0.5f, 0.5f, 1, 1, 1}, std::move(weights)));
    }

    test::TestWorld world_;
    eng::Terrain* terrain_ = nullptr;
};

// At local x 0.5 of a 10-unit cell the blend is 0.95 * 1 + 0.05 * 0.5 = 0.975. Blending the raw
// (1, 1) and scaling afterwards would give about 0.952. The y of 7 plays no part.
TEST_F(TerrainWeights, OneLayerDominatesAtItsColumn) {
    const auto weights = terrain_->LayerWeightsAt({10.5f, 7, -5});
    ASSERT_TRUE(weights);
    // A twentieth of the way to the middle column, whose samples are half and half.
    EXPECT_NEAR(weights->x, 0.975f, 1e-3);
    EXPECT_NEAR(weights->y, 0.025f, 1e-3);
    EXPECT_EQ(terrain_->DominantLayerAt({10.5f, 7, -5}), 0);
    EXPECT_EQ(terrain_->DominantLayerAt({29.5f, 0, 9}), 1);
}

TEST_F(TerrainWeights, TheMiddleIsAnEvenBlendThatAddsUpToOne) {
    const auto weights = terrain_->LayerWeightsAt({20, 0, 0});
    ASSERT_TRUE(weights);
    EXPECT_NEAR(weights->x, 0.5f, 1e-4);
    EXPECT_NEAR(weights->y, 0.5f, 1e-4);
    EXPECT_NEAR(weights->x + weights->y + weights->z + weights->w, 1, 1e-5);
}

// Each point misses one edge by 0.1. No layer is reported as -1 because 0 is a valid index.
TEST_F(TerrainWeights, PointsOutsideTheTerrainHaveNoWeights) {
    for (const Vector3& p :
         {Vector3(9.9f, 0, 0), Vector3(30.1f, 0, 0), Vector3(20, 0, -10.1f), Vector3(20, 0, 10.1f)}) {
        EXPECT_FALSE(terrain_->LayerWeightsAt(p)) << p.x << ", " << p.z;
        EXPECT_EQ(terrain_->DominantLayerAt(p), -1);
    }
}

// Stored heights are fractions of the terrain's height: 0.5 in the middle row times 4 gives 2.
TEST_F(TerrainWeights, HeightsRiseAlongTheRowsToTheTerrainsHeight) {
    EXPECT_NEAR(terrain_->SampleHeight({20, 0, -10}), 0, 1e-5);
    EXPECT_NEAR(terrain_->SampleHeight({20, 0, 0}), 2, 1e-4);
    EXPECT_NEAR(terrain_->SampleHeight({20, 0, 10}), 4, 1e-4);
}

}  // namespace
