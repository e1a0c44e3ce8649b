#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/content/Content.h"
#include "engine/core/content/PrefabStore.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/content/detail/SceneLoader.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "support/TestWorld.h"

// Content too deep or too big to keep as fixtures, written by each test, loaded, and answered with
// one problem where a limit is passed.
namespace {

namespace fs = std::filesystem;
using eng::SceneLoader;

constexpr int kMaxDepth = SceneLoader::kMaxDepth;
constexpr std::size_t kMaxNesting = eng::PrefabStore::kMaxNesting;

/// A content root in a temporary folder, with the scene "S" in its build list.
class GeneratedContent {
public:
    GeneratedContent() : root_(fs::temp_directory_path() / ("kelvane-limits-" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        Write("build.json", R"({"scenes": ["S"]})");
    }
    ~GeneratedContent() { fs::remove_all(root_); }
    GeneratedContent(const GeneratedContent&) = delete;
    GeneratedContent& operator=(const GeneratedContent&) = delete;

    void Write(const std::string& relative, const std::string& text) {
        const fs::path path = root_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    void Scene(const std::string& objects) { Write("scenes/S.json", R"({"objects": [)" + objects + "]}"); }
    void Prefab(const std::string& name, const std::string& root) {
        Write("prefabs/" + name + ".json", R"({"root": )" + root + "}");
    }

    std::string root() const { return root_.string(); }

private:
    fs::path root_;
};

/// A chain of `levels` children below a root named "L", ending in `leaf`.
std::string Chain(int levels, const std::string& leaf) {
    std::string node = leaf;
    for (int i = 0; i < levels; ++i) node = R"({"name": "L", "children": [)" + node + "]}";
    return node;
}

std::string Repeat(const std::string& text, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

/// `prefix` followed by the number.
std::string Numbered(std::string prefix, std::size_t number) {
    return prefix.append(std::to_string(number));
}

std::string Instance(const std::string& prefab) {
    return R"({"prefab": ")" + prefab + R"("})";
}

struct LimitCase {
    const char* label;
    /// Writes the scene and its prefabs; returns every error its load must log, in order, each as a
    /// part of its text.
    std::vector<std::string> (*make)(GeneratedContent&);
};

const LimitCase kLimitCases[] = {
    {"ChildrenDeeperThanTheHierarchyLimit",
     [](GeneratedContent& c) -> std::vector<std::string> {
         c.Scene(Chain(kMaxDepth + 1, R"({"name": "Bottom"})"));
         return {"scenes/S.json: objects[0]" + Repeat(".children[0]", kMaxDepth + 1) +
                 ": children nested more than 128 levels deep"};
     }},
    {"PrefabPuttingChildrenTooDeep",
     [](GeneratedContent& c) -> std::vector<std::string> {
         c.Prefab("Tall", Chain(100, R"({"name": "Bottom"})"));
         c.Scene(Chain(29, Instance("Tall")));
         return {"scenes/S.json: objects[0]" + Repeat(".children[0]", 29) +
                 ".prefab: prefab \"Tall\" puts children more than 128 levels deep here"};
     }},
    {"JsonNestedTooDeep",
     [](GeneratedContent& c) -> std::vector<std::string> {
         // Four levels are open where the position's value starts: its 509th bracket is the 513th level.
         const std::string before = R"({"objects": [{"name": "A", "transform": {"position": )";
         c.Write("scenes/S.json", before + Repeat("[", 600) + Repeat("]", 600) + "}}]}");
         const std::size_t column = before.size() + 509;
         return {"scenes/S.json: line 1, column " + std::to_string(column) +
                 ": arrays and objects nested more than 512 levels deep"};
     }},
    {"PrefabsEachNestingTheNext",
     [](GeneratedContent& c) -> std::vector<std::string> {
         const std::size_t count = kMaxNesting + 8;
         for (std::size_t i = 0; i + 1 < count; ++i)
             c.Prefab("Chain/P" + std::to_string(i), Instance("Chain/P" + std::to_string(i + 1)));
         c.Prefab("Chain/P" + std::to_string(count - 1), R"({"name": "End"})");
         c.Scene(Instance("Chain/P0"));
         // The scene loads P0, which loads P1, ...: P31's file asks for the 33rd.
         std::vector<std::string> errors = {
             "prefabs/Chain/P31.json: root.prefab: prefab \"Chain/P32\" is nested "
             "more than 32 prefabs deep"};
         for (int i = 30; i >= 0; --i) {
             errors.push_back("prefabs/Chain/P" + std::to_string(i) + ".json: root.prefab: prefab \"Chain/P" +
                              std::to_string(i + 1) + "\" has problems");
         }
         errors.push_back("scenes/S.json: objects[0].prefab: prefab \"Chain/P0\" has problems");
         return errors;
     }},
    // Each prefab holds the next twice: 2^20 objects if nothing stopped it.
    {"PrefabDiamondMakingTooManyObjects",
     [](GeneratedContent& c) -> std::vector<std::string> {
         for (int i = 0; i < 19; ++i) {
             const std::string next = Instance(Numbered("D", i + 1));
             c.Prefab(Numbered("D", i), R"({"name": "D", "children": [)" + next + ", " + next + "]}");
         }
         c.Prefab("D19", R"({"name": "D"})");
         c.Scene(Instance("D0"));
         // D3's template has 2^17 - 1 objects: D2 passes the limit with its second copy.
         std::vector<std::string> errors = {
             "prefabs/D2.json: root.children[1]: the file makes more than 200000 objects; loading stopped "
             "here"};
         for (int i = 1; i >= 0; --i) {
             for (int child = 0; child < 2; ++child) {
                 errors.push_back("prefabs/D" + std::to_string(i) + ".json: root.children[" +
                                  std::to_string(child) + "].prefab: prefab \"D" + std::to_string(i + 1) +
                                  "\" has problems");
             }
         }
         errors.push_back("scenes/S.json: objects[0].prefab: prefab \"D0\" has problems");
         return errors;
     }},
};

class ContentLimitsTest : public testing::TestWithParam<LimitCase> {
protected:
    void SetUp() override {
        previousRoot_ = eng::Content::Root();
        eng::Content::SetRoot(content_.root());
    }
    void TearDown() override { eng::Content::SetRoot(previousRoot_); }

    GeneratedContent content_;
    test::TestWorld tw;

private:
    std::string previousRoot_;
};

TEST_P(ContentLimitsTest, PassingALimitIsOneProblemAtItsPlace) {
    const std::vector<std::string> expected = GetParam().make(content_);
    eng::LogCapture log;
    EXPECT_FALSE(eng::SceneManager::LoadSceneNow("S"));

    std::vector<std::string> errors;
    for (const eng::LogEntry& e : log.Entries()) {
        if (e.level == eng::LogLevel::Error)
            errors.push_back(e.message);
    }
    ASSERT_EQ(errors.size(), expected.size()) << testing::PrintToString(errors);
    for (std::size_t i = 0; i < errors.size(); ++i) {
        EXPECT_NE(errors[i].find(expected[i]), std::string::npos) << errors[i] << "\n  should contain\n"
                                                                  << expected[i];
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Exception), 0u);
}

INSTANTIATE_TEST_SUITE_P(SceneLoad, ContentLimitsTest, testing::ValuesIn(kLimitCases),
                         [](const testing::TestParamInfo<LimitCase>& info) { return info.param.label; });

// Content at every limit loads: the deepest hierarchy, built through the deepest nesting of
// prefabs, each of them as deep as the room left for it allows.
TEST_F(ContentLimitsTest, ContentAtTheLimitsLoads) {
    const std::size_t prefabs = kMaxNesting;
    const int levels = kMaxDepth / static_cast<int>(prefabs + 1);
    for (std::size_t i = 0; i < prefabs; ++i) {
        const std::string leaf = i + 1 < prefabs ? Instance(Numbered("N", i + 1)) : R"({"name": "End"})";
        content_.Prefab(Numbered("N", i), Chain(levels, leaf));
    }
    const int sceneLevels = kMaxDepth - levels * static_cast<int>(prefabs);
    content_.Scene(Chain(sceneLevels, Instance("N0")));

    eng::LogCapture log;
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("S")) << testing::PrintToString(log.Entries().size());
    eng::Transform* at = &tw.world().Roots(tw.world().activeScene()).front()->transform();
    int depth = 0;
    while (at->childCount() > 0) {
        at = at->GetChild(0);
        ++depth;
    }
    EXPECT_EQ(at->name(), "End");
    EXPECT_EQ(depth, kMaxDepth);
}

}  // namespace
