/*
 * Drives the ad facade by operation name and mirrors the resulting log lines into a text. Each
 * frame first fires the steps that have come due, through the public Call, and then drains the log
 * capture, so lines logged during a step can show in the same frame. Start sets the time origin
 * the steps count from.
 */
#include "game/ads/AdsDemo.h"

#include <algorithm>
#include <string_view>

#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/Time.h"
#include "engine/ui/OperationCall.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads.h"

namespace {

/// What the ad code logs: the drivers' callback and readiness lines, the networks' and the facade's.
bool IsAdLine(std::string_view line) {
    // Matched at the start of the line only; the demo's own "AdsDemo:" warning does not pass as
    // "Ads:".
    for (std::string_view start :
         {"Handle", "Interstitial is not ready", "Rewarded ad is not ready", "Kestrel:", "Pylon:", "Ads:"}) {
        if (line.starts_with(start))
            return true;
    }
    return false;
}

}  // namespace

void AdsDemo::Step::Reflect(eng::reflect::RecordBuilder<Step>& record) {
    record.Field<&Step::at>("at").Field<&Step::operation>("operation");
}

void AdsDemo::Reflect(eng::TypeBuilder<AdsDemo>& type) {
    type.Field<&AdsDemo::log>("log")
        .Field<&AdsDemo::lines>("lines")
        .Field<&AdsDemo::steps>("steps")
        .Op<&AdsDemo::Call>("Call");
}

void AdsDemo::Start() {
    startedAt_ = eng::Time::unscaledTime();
    // Only what is logged from now on.
    capture_.Clear();
}

void AdsDemo::Update() {
    RunDueSteps();
    CollectAdLines();
}

void AdsDemo::RunDueSteps() {
    // Stops at the first step not yet due, so `steps` must be in ascending `at`: with 5 listed
    // before 3, both run at 5. Unscaled time keeps the game's time scale out of it.
    const float elapsed = eng::Time::unscaledTime() - startedAt_;
    while (nextStep_ < steps.size() && steps[nextStep_].at <= elapsed) Call(steps[nextStep_++].operation);
}

void AdsDemo::Call(const std::string& operation) {
    Ads* ads = Ads::InstanceOrWarn();
    if (!ads)
        return;
    eng::OperationCall call;
    call.target = &ads->gameObject();
    call.operation = operation;
    if (!call.Invoke({}))
        eng::Log::Warning("AdsDemo: the ad facade's object has no operation \"" + operation + "\"");
}

void AdsDemo::CollectAdLines() {
    if (capture_.Entries().empty())
        return;
    bool changed = false;
    for (const eng::LogEntry& entry : capture_.Entries()) {
        if (!IsAdLine(entry.message))
            continue;
        shown_.push_back(entry.message);
        changed = true;
    }
    // Clearing keeps an entry from being read twice. A negative `lines` counts as 0 below, since
    // its cast to size_t would be huge and trim nothing.
    capture_.Clear();
    while (shown_.size() > static_cast<std::size_t>(std::max(lines, 0))) shown_.pop_front();
    if (!changed || !log)
        return;
    std::string text;
    for (const std::string& line : shown_) text += line + "\n";
    log->SetText(std::move(text));
}
