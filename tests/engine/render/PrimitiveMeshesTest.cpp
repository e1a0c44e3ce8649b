#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/PrimitiveMeshes.h"

namespace {

using eng::Vector3;

// The built-in shapes and the distant versions of the round ones.
std::vector<std::pair<std::string, std::shared_ptr<const eng::Mesh>>> ShapesAndDistantVersions() {
    std::vector<std::pair<std::string, std::shared_ptr<const eng::Mesh>>> shapes;
    for (const char* name : {"box", "sphere", "capsule", "cylinder", "plane", "quad"}) {
        const auto mesh = eng::PrimitiveMeshes::ByName(name);
        shapes.emplace_back(name, mesh);
        if (mesh && mesh->distant())
            shapes.emplace_back(std::string(name) + " (distant)", mesh->distant());
    }
    return shapes;
}

// Every built-in shape is closed or flat, its triangles wound clockwise seen from outside (the
// renderer culls the other side), normals unit length and facing the same way as the faces.
TEST(PrimitiveMeshes, FacesWindOutwardsAlongTheirNormals) {
    for (const auto& [name, mesh] : ShapesAndDistantVersions()) {
        ASSERT_TRUE(mesh) << name;
        ASSERT_GT(mesh->triangleCount(), 0u) << name;
        const auto& p = mesh->positions();
        const auto& n = mesh->normals();
        const auto& index = mesh->indices();
        int inward = 0;
        for (std::size_t t = 0; t < index.size(); t += 3) {
            const Vector3 face = Vector3::Cross(p[index[t + 1]] - p[index[t]], p[index[t + 2]] - p[index[t]]);
            inward += Vector3::Dot(face, n[index[t]] + n[index[t + 1]] + n[index[t + 2]]) <= 0 ? 1 : 0;
        }
        EXPECT_EQ(inward, 0) << name;
        for (const Vector3& normal : n) EXPECT_NEAR(normal.magnitude(), 1, 1e-4) << name;
    }
    EXPECT_FALSE(eng::PrimitiveMeshes::ByName("teapot"));
}

TEST(PrimitiveMeshes, SizesMatchTheirDocumentedBounds) {
    struct Case {
        const char* name;
        Vector3 size;
    };
    for (const Case& c : {Case{"box", {1, 1, 1}}, Case{"sphere", {1, 1, 1}}, Case{"capsule", {1, 2, 1}},
                          Case{"cylinder", {1, 2, 1}}, Case{"plane", {10, 0, 10}}, Case{"quad", {1, 1, 0}}}) {
        const auto mesh = eng::PrimitiveMeshes::ByName(c.name);
        for (const eng::Mesh* version : {mesh.get(), mesh->distant().get()}) {
            if (!version)
                continue;
            const Vector3 size = version->bounds().size();
            EXPECT_NEAR(size.x, c.size.x, 1e-3) << c.name;
            EXPECT_NEAR(size.y, c.size.y, 1e-3) << c.name;
            EXPECT_NEAR(size.z, c.size.z, 1e-3) << c.name;
            EXPECT_NEAR(version->bounds().center.magnitude(), 0, 1e-3) << c.name;
        }
    }
}

// The round shapes carry a coarser version of themselves, with none of its own; flat-sided ones
// have nothing coarser to offer.
TEST(PrimitiveMeshes, RoundShapesCarryACoarserVersion) {
    for (const char* name : {"sphere", "capsule", "cylinder"}) {
        const auto mesh = eng::PrimitiveMeshes::ByName(name);
        ASSERT_TRUE(mesh->distant()) << name;
        EXPECT_LT(mesh->distant()->triangleCount(), mesh->triangleCount()) << name;
        EXPECT_FALSE(mesh->distant()->distant()) << name;
    }
    for (const char* name : {"box", "plane", "quad"})
        EXPECT_FALSE(eng::PrimitiveMeshes::ByName(name)->distant()) << name;
}

}  // namespace
