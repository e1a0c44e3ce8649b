/*
 * Checks baking and the on-disk cache of baked meshes. A bake looks in the cache directory under a
 * key made from geometry and settings, loads a file that passes its checks, and otherwise builds
 * the mesh and writes the file; the counters and the log tell which of these happened. The cache
 * tests run bakes in separate worlds that share only a temporary directory, or edit the encoded
 * bytes directly. The remaining tests cover input that cannot be baked, or only after correction,
 * and very fine cells.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/detail/Fnv1a.h"
#include "engine/nav/detail/NavMeshBuilder.h"
#include "engine/nav/detail/NavMeshCacheFile.h"
#include "engine/nav/detail/NavMeshKey.h"
#include "engine/nav/detail/TriangleSoup.h"
#include "support/NavGeometry.h"
#include "support/TempDir.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using eng::NavBakeCounters;
using Bytes = std::vector<std::uint8_t>;

/// Bakes `sources` in a fresh world caching in `dir`; returns what the bake did.
NavBakeCounters BakeIn(const std::string& dir, const eng::NavMeshSources& sources,
                       const eng::NavMeshBuildSettings& settings = {}) {
    // A new world for each call has no mesh in memory and its counters at zero, so anything reused
    // must have come from `dir`.
    test::TestWorld world;
    eng::Navigation& nav = world.world().Service<eng::Navigation>();
    nav.SetCacheDirectory(dir);
    EXPECT_TRUE(nav.Bake(sources, settings));
    return nav.counters();
}

std::vector<fs::path> CacheFiles(const std::string& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
    return files;
}

Bytes Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators copy raw bytes, where formatted reads would skip whitespace; the
    // empty braces make the end iterator.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& path, const Bytes& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // the next bake reads them.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/// Rewrites the trailing checksum so that only the deeper checks can catch a change.
void Reseal(Bytes& bytes) {
    eng::detail::Fnv1a hash;
    // The last 8 bytes are the checksum itself and stay out of the sum. The buffer must hold at
    // least 8 bytes, or the unsigned subtraction wraps round.
    hash.Add(bytes.data(), bytes.size() - 8);
    const std::uint64_t sum = hash.value();
    std::memcpy(bytes.data() + bytes.size() - 8, &sum, 8);
}

TEST(NavMeshCache, ASecondBakeOfTheSameSceneLoadsTheCacheAndAChangeBakesAgain) {
    test::TempDir dir;
    const NavBakeCounters first = BakeIn(dir.path(), test::Arena());
    EXPECT_EQ(first.baked, 1);
    EXPECT_EQ(first.loadedFromCache, 0);
    ASSERT_EQ(CacheFiles(dir.path()).size(), 1u);

    {
        test::TestWorld world;
        eng::Navigation& nav = world.world().Service<eng::Navigation>();
        nav.SetCacheDirectory(dir.path());
        eng::LogCapture log;
        ASSERT_TRUE(nav.Bake(test::Arena(), {}));
        EXPECT_EQ(nav.counters().loadedFromCache, 1);
        EXPECT_EQ(nav.counters().baked, 0);
        EXPECT_TRUE(log.Contains("loaded from the cache"));
        // The cached mesh is a working one.
        eng::GameObject& object = eng::GameObject::Create("Walker");
        object.transform().SetPosition({0, 0, -8});
        eng::NavMeshAgent& agent = object.AddComponent<eng::NavMeshAgent>();
        ASSERT_TRUE(agent.SetDestination({0, 0, 8}));
        EXPECT_TRUE(world.StepUntil([&] { return !agent.hasPath(); }, 1500));
        EXPECT_NEAR(object.transform().position().z, 8, 0.1f);
        // The same geometry again is already there.
        EXPECT_TRUE(nav.Bake(test::Arena(), {}));
        // Still 1: repeating the bake in the same world succeeds without reading the file a second
        // time.
        EXPECT_EQ(nav.counters().loadedFromCache, 1);
    }

    eng::NavMeshSources moved = test::Arena();
    test::AddWall(moved, -10, 10, 2, 2);
    EXPECT_EQ(BakeIn(dir.path(), moved).baked, 1);
    eng::NavMeshBuildSettings wider;
    wider.agentRadius = 0.8f;
    EXPECT_EQ(BakeIn(dir.path(), test::Arena(), wider).baked, 1);
    // One file each for the arena, the arena with the extra wall and the wider agent. A new key
    // adds a file and leaves the others, so the walled arena loads again below.
    EXPECT_EQ(CacheFiles(dir.path()).size(), 3u);
    EXPECT_EQ(BakeIn(dir.path(), moved).loadedFromCache, 1);
}

TEST(NavMeshCache, DamagedFilesAreRejectedAndBakedAgain) {
    test::TempDir dir;
    BakeIn(dir.path(), test::Floor(20));
    // at() throws if the bake wrote no file, which ends the test here instead of reading past an
    // empty list.
    const fs::path file = CacheFiles(dir.path()).at(0);
    const Bytes good = Read(file);
    const std::vector<std::pair<const char*, std::function<void(Bytes&)>>> damages = {
        {"empty", [](Bytes& b) { b.clear(); }},
        {"truncated", [](Bytes& b) { b.resize(b.size() / 2); }},
        {"header byte flipped", [](Bytes& b) { b[12] ^= 0x01; }},
        {"tile byte flipped", [](Bytes& b) { b[b.size() / 2] ^= 0x40; }},
        {"checksum byte flipped", [](Bytes& b) { b.back() ^= 0x80; }},
        {"bytes appended", [](Bytes& b) { b.insert(b.end(), 16, 0); }},
    };
    for (const auto& [name, damage] : damages) {
        // Each damage is applied to a fresh copy of the good bytes, so the cases do not add up.
        Bytes bytes = good;
        damage(bytes);
        Write(file, bytes);
        eng::LogCapture log;
        const NavBakeCounters counters = BakeIn(dir.path(), test::Floor(20));
        EXPECT_EQ(counters.rejectedCacheFiles, 1) << name;
        EXPECT_EQ(counters.baked, 1) << name;
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1u) << name;
        EXPECT_TRUE(log.Contains("rejected")) << name;
        // The new bake must overwrite the damaged file with identical bytes. This holds only while
        // building and encoding are deterministic; a time stamp in the file, for example, would
        // break it.
        EXPECT_EQ(Read(file), good) << name;
    }
}

TEST(NavMeshCacheFile, ChecksTheTilesThemselvesNotOnlyTheChecksum) {
    const eng::detail::TriangleSoup soup = eng::detail::TriangleSoup::From(test::Arena());
    const std::uint64_t key = eng::detail::NavMeshKey(soup, {});
    const Bytes good =
        eng::detail::NavMeshCacheFile::Encode(key, eng::detail::NavMeshBuilder::Build(soup, {}));
    std::string problem;
    ASSERT_TRUE(eng::detail::NavMeshCacheFile::Decode(good, key, problem)) << problem;
    // The bytes are intact here, so only the key can cause the refusal.
    EXPECT_FALSE(eng::detail::NavMeshCacheFile::Decode(good, key + 1, problem));
    EXPECT_EQ(problem, "baked for other geometry or settings");

    // The first tile starts after the 60-byte file header and its own 12-byte entry header; a
    // Detour tile header holds its polygon count at byte 24.
    constexpr std::size_t kTile = 60 + 12;
    // The tile starts at 60 + 12 = 72, so these edits hit bytes 72, 80 and 96 of the file.
    const std::vector<std::pair<std::size_t, std::uint8_t>> edits = {
        {kTile + 0, 0x00},   // tile magic
        {kTile + 8, 0x07},   // tile grid x
        {kTile + 24, 0x7f},  // polygon count
    };
    for (const auto& [offset, value] : edits) {
        Bytes bytes = good;
        bytes[offset] = value;
        // Without a matching checksum the file could be refused for that alone, and the tile
        // checks would go untested.
        Reseal(bytes);
        EXPECT_FALSE(eng::detail::NavMeshCacheFile::Decode(bytes, key, problem)) << offset;
        EXPECT_NE(problem.find("tile 0"), std::string::npos) << problem;
    }
}

TEST(NavMeshBake, NothingWalkableLeavesNoMeshAndAgentsWithInvalidPaths) {
    test::TestWorld world;
    eng::Navigation& nav = world.world().Service<eng::Navigation>();
    eng::NavMeshSources sources;
    // There is geometry here, but its area rules it out, unlike the empty sources baked further
    // down.
    sources.AddBox({0, 0, 0}, eng::Quaternion::identity, {10, 1, 10}, eng::NavMeshArea::NotWalkable);
    {
        eng::LogCapture log;
        EXPECT_FALSE(nav.Bake(sources, {}));
        // Counts entries of every level, so the failed bake may log one message and no more.
        EXPECT_EQ(log.Entries().size(), 1u);
        EXPECT_TRUE(log.Contains("nothing walkable"));
    }
    EXPECT_FALSE(nav.hasNavMesh());
    EXPECT_FALSE(nav.Bake(eng::NavMeshSources(), {}));

    eng::GameObject& object = eng::GameObject::Create("Walker");
    eng::NavMeshAgent& agent = object.AddComponent<eng::NavMeshAgent>();
    eng::LogCapture log;
    EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
    EXPECT_FALSE(agent.SetDestination({2, 0, 2}));
    // Two refusals give one warning: a missing mesh is reported once per agent here, not at each
    // call.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1u);
    EXPECT_EQ(agent.pathStatus(), eng::NavPathStatus::Invalid);
    EXPECT_FALSE(agent.hasPath());
    world.Step(5);
    EXPECT_EQ(object.transform().position(), eng::Vector3::zero);
}

TEST(NavMeshBake, SteepAndOutOfRangeInputIsRefusedOrCorrected) {
    eng::NavMeshSources sources;
    eng::LogCapture log;
    // Index 2 is out of range with only two vertices. The next two calls fail on a NaN coordinate
    // and on a negative box size.
    EXPECT_FALSE(sources.AddMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}, eng::NavMeshArea::Walkable));
    EXPECT_FALSE(sources.AddMesh({{0, NAN, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}, eng::NavMeshArea::Walkable));
    EXPECT_FALSE(
        sources.AddBox({0, 0, 0}, eng::Quaternion::identity, {1, -1, 1}, eng::NavMeshArea::Walkable));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 3u);
    // Refused input must leave nothing behind, not even the valid vertices.
    EXPECT_TRUE(sources.empty());

    eng::NavMeshBuildSettings bad;
    bad.agentRadius = NAN;
    bad.agentMaxSlope = 120;
    // Corrected returns a repaired copy: a NaN radius falls back to the default, while a slope of
    // 120 is clamped to 89. Each repaired field gives one warning.
    const eng::NavMeshBuildSettings fixed = bad.Corrected("test");
    EXPECT_EQ(fixed.agentRadius, eng::NavMeshBuildSettings().agentRadius);
    EXPECT_EQ(fixed.agentMaxSlope, 89);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2u);

    // A 10 m floor tilted 60 degrees is too steep for the default 45 degree agent.
    test::TestWorld world;
    eng::NavMeshSources ramp;
    ramp.AddBox({0, 0, 0}, eng::Quaternion::Euler(60, 0, 0), {10, 0.2f, 10}, eng::NavMeshArea::Walkable);
    EXPECT_FALSE(world.world().Service<eng::Navigation>().Bake(ramp, {}));
    // Starting from empty sources removes the steep box, so the gentle 20 degree one is baked
    // alone.
    ramp = eng::NavMeshSources();
    ramp.AddBox({0, 0, 0}, eng::Quaternion::Euler(20, 0, 0), {10, 0.2f, 10}, eng::NavMeshArea::Walkable);
    EXPECT_TRUE(world.world().Service<eng::Navigation>().Bake(ramp, {}));
}

TEST(NavMeshBake, FineCellSizesDownToTheLimitBake) {
    // The finest cells bake as the coarse ones do, heights sampled over the whole mesh.
    for (const float cellSize : {eng::NavMeshBuildSettings::kMinCellSize, 0.1f, 0.14f}) {
        SCOPED_TRACE(cellSize);
        test::TestWorld world;
        eng::NavMeshSources sources = test::Floor(8);
        test::AddWall(sources, 0, 0, 4, 1);
        eng::NavMeshBuildSettings settings;
        settings.cellSize = cellSize;
        eng::Navigation& nav = world.world().Service<eng::Navigation>();
        ASSERT_TRUE(nav.Bake(sources, settings));
        // The probe at (3, 3) is on open floor, clear of the wall in the middle.
        const auto ground = nav.SamplePosition({3, 0, 3}, {0.2f, 0.5f, 0.2f});
        ASSERT_TRUE(ground);
        // The allowed height error grows with the cells: 0.2 for cells of 0.1, and 0.28 for 0.14.
        EXPECT_NEAR(ground->y, 0, 2 * cellSize);
    }
}

}  // namespace
