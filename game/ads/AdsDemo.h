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

/// Shows the ad facade at work: its buttons call operations of the registered facade's object
/// through Call, the newest lines the ad code logs go into a text, and a timetable of calls can play
/// by itself (for unattended runs and screenshots).
class AdsDemo : public eng::Behaviour {
public:
    /// Calls `operation` once `at` real seconds have passed since the demo started.
    struct Step {
        float at = 0;
        std::string operation;
        static void Reflect(eng::reflect::RecordBuilder<Step>& record);
    };

    static void Reflect(eng::TypeBuilder<AdsDemo>& type);

    eng::Ref<eng::Text> log;
    /// How many of the newest lines the text keeps.
    int lines = 14;
    std::vector<Step> steps;

    /// Calls the operation on the first component of the facade's object that has it (the facade,
    /// then its drivers); skipped with a warning when there is no facade or no such operation.
    void Call(const std::string& operation);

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
