#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/reflect/detail/EngineTypeOrder.h"

namespace {

using eng::reflect::PendingEngineType;

// Looked up by name only: the source files of several of these types (RectTransform, Graphic, Text)
// hold nothing but their registration, which only a whole link of the engine modules keeps.
TEST(EngineTypes, ComeFirstWithEveryBaseBeforeItsDerivedTypes) {
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Component", ""},        {"Behaviour", "Component"},     {"Transform", "Component"},
        {"Graphic", "Behaviour"}, {"RectTransform", "Transform"}, {"Image", "Graphic"},
        {"Text", "Graphic"},      {"AudioSource", "Behaviour"},   {"AudioListener", "Behaviour"}};
    const std::vector<const eng::TypeInfo*>& all = eng::TypeRegistry::All();
    ASSERT_GE(all.size(), expected.size());
    EXPECT_EQ(all[0]->name, "Component");
    const auto indexOf = [&](const eng::TypeInfo* type) {
        return std::find(all.begin(), all.end(), type) - all.begin();
    };
    for (const auto& [name, base] : expected) {
        const eng::TypeInfo* type = eng::TypeRegistry::Find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->base ? type->base->name : "", base) << name;
        if (type->base) {
            EXPECT_LT(indexOf(type->base), indexOf(type)) << name;
        }
    }
}

TEST(EngineTypes, CarryTheFieldsTheirClassesReflect) {
    const std::vector<std::pair<std::string, std::string>> fields = {{"Transform", "localRotation"},
                                                                     {"RectTransform", "pivot"},
                                                                     {"RectTransform", "localScale"},
                                                                     {"Graphic", "color"},
                                                                     {"Image", "fillAmount"},
                                                                     {"Text", "text"},
                                                                     {"Text", "color"}};
    for (const auto& [type, field] : fields) {
        const eng::TypeInfo* info = eng::TypeRegistry::Find(type);
        ASSERT_NE(info, nullptr) << type;
        EXPECT_NE(info->FindField(field), nullptr) << type << "." << field;
    }
}

struct Root {};
struct Left {};
struct Right {};
struct LeftChild {};

// Names chosen so that neither the name alone nor any one input order gives the answer.
TEST(EngineTypeOrder, IsBasesFirstThenByNameWhateverTheInputOrder) {
    std::vector<PendingEngineType> types = {{"Zeta", typeid(Root), typeid(void), nullptr},
                                            {"Beta", typeid(LeftChild), typeid(Left), nullptr},
                                            {"Alpha", typeid(Right), typeid(Root), nullptr},
                                            {"Gamma", typeid(Left), typeid(Root), nullptr}};
    const auto byType = [](const PendingEngineType& a, const PendingEngineType& b) {
        return a.type < b.type;
    };
    std::sort(types.begin(), types.end(), byType);
    do {
        std::vector<std::string> names;
        for (const PendingEngineType& t : eng::reflect::InRegistrationOrder(types))
            names.emplace_back(t.name);
        EXPECT_EQ(names, (std::vector<std::string>{"Zeta", "Alpha", "Gamma", "Beta"}));
    } while (std::next_permutation(types.begin(), types.end(), byType));
}

TEST(EngineTypeOrder, ReportsABaseThatIsNotAnEngineType) {
    eng::LogCapture log;
    const auto ordered =
        eng::reflect::InRegistrationOrder({{"Orphan", typeid(LeftChild), typeid(Left), nullptr}});
    ASSERT_EQ(ordered.size(), 1u);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Orphan"));
}

}  // namespace
