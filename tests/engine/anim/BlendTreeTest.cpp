#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/anim/BlendTree.h"

namespace {

using eng::BlendTree;
using eng::Vector2;
using Type = BlendTree::Type;

/// A centre and the four directions, as the locomotion blends lay them out.
BlendTree Cross(Type type) {
    return BlendTree(type, 0, 1,
                     {{0, 0, {0, 0}}, {1, 0, {0, 1}}, {2, 0, {0, -1}}, {3, 0, {-1, 0}}, {4, 0, {1, 0}}});
}

std::vector<float> Weights(const BlendTree& tree, Vector2 point) {
    std::array<float, BlendTree::kMaxChildren> out{};
    tree.Weights(point, out);
    return {out.begin(), out.begin() + static_cast<std::ptrdiff_t>(tree.children().size())};
}

struct WeightCase {
    Type type;
    Vector2 point;
    std::vector<float> weights;
};

TEST(BlendTree, WeightsAtKnownPoints) {
    const BlendTree line(Type::Simple1D, 0, -1, {{0, -1, {}}, {1, 0, {}}, {2, 1, {}}});
    const WeightCase cases[] = {
        {Type::Simple1D, {-2, 0}, {1, 0, 0}},
        {Type::Simple1D, {-0.5f, 0}, {0.5f, 0.5f, 0}},
        {Type::Simple1D, {0.25f, 0}, {0, 0.75f, 0.25f}},
        {Type::Simple1D, {3, 0}, {0, 0, 1}},
        {Type::SimpleDirectional2D, {0, 0}, {1, 0, 0, 0, 0}},
        {Type::SimpleDirectional2D, {0, 1}, {0, 1, 0, 0, 0}},
        {Type::SimpleDirectional2D, {0, 0.5f}, {0.5f, 0.5f, 0, 0, 0}},
        {Type::SimpleDirectional2D, {0.25f, 0.25f}, {0.5f, 0.25f, 0, 0, 0.25f}},
        {Type::SimpleDirectional2D, {-1, -1}, {0, 0, 0.5f, 0.5f, 0}},
        {Type::SimpleDirectional2D, {0, 3}, {0, 1, 0, 0, 0}},
        {Type::Freeform2D, {0, 0}, {1, 0, 0, 0, 0}},
        {Type::Freeform2D, {1, 0}, {0, 0, 0, 0, 1}},
        {Type::Freeform2D, {0, 0.5f}, {0.5f, 0.5f, 0, 0, 0}},
    };
    for (const WeightCase& c : cases) {
        const std::vector<float> got =
            c.type == Type::Simple1D ? Weights(line, c.point) : Weights(Cross(c.type), c.point);
        ASSERT_EQ(got.size(), c.weights.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.weights[i], 1e-5f)
                << static_cast<int>(c.type) << " at " << c.point.x << ", " << c.point.y << " child " << i;
    }
}

TEST(BlendTree, TwoDimensionalWeightsAreNeverNegativeAndSumToOneEverywhere) {
    for (const Type type : {Type::SimpleDirectional2D, Type::Freeform2D}) {
        const BlendTree tree = Cross(type);
        for (float x = -1.5f; x <= 1.5f; x += 0.25f) {
            for (float y = -1.5f; y <= 1.5f; y += 0.25f) {
                float sum = 0;
                for (const float w : Weights(tree, {x, y})) {
                    EXPECT_GE(w, 0);
                    sum += w;
                }
                EXPECT_NEAR(sum, 1, 1e-5f) << static_cast<int>(type) << " at " << x << ", " << y;
            }
        }
    }
}

}  // namespace
