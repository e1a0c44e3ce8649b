#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/Ref.h"

namespace eng {
class Text;
template <class T>
class TypeBuilder;
namespace reflect {
template <class R>
class RecordBuilder;
}
}  // namespace eng

/// Shows the ad facade at work: the newest lines the ad code logs go into a text, and a timetable
/// of operations on the facade's object can play by itself (for unattended runs and screenshots).
class AdsDemo : public eng::Behaviour {
public:
    /// Calls `operation` of the facade object's `component` once `at` real seconds have passed
    /// since the demo started.
    struct Step {
        float at = 0;
        std::string component = "Ads";
        std::string operation;
        static void Reflect(eng::reflect::RecordBuilder<Step>& record);
    };

    static void Reflect(eng::TypeBuilder<AdsDemo>& type);

    eng::Ref<eng::Text> log;
    /// How many of the newest lines the text keeps.
    int lines = 14;
    std::vector<Step> steps;

protected:
    void Start() override;
    void Update() override;

private:
    void RunDueSteps();
    void CollectAdLines();

    eng::LogCapture capture_;
    std::deque<std::string> shown_;
    float startedAt_ = 0;
    std::size_t nextStep_ = 0;
};
