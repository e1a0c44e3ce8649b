#include "game/enemies/Helicopter.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/log/Log.h"
#include "engine/core/world/Time.h"
#include "engine/tween/Easing.h"
#include "game/framework/events/Events.h"

namespace Kelvane {

using Zorvik::Events;

namespace {

constexpr float kTurnSeconds = 2;

}  // namespace

void Helicopter::Reflect(eng::TypeBuilder<Helicopter>& type) {
    type.Field<&Helicopter::rotor>("rotor")
        .Field<&Helicopter::motorSound>("motorSound")
        .Field<&Helicopter::points>("points")
        .Field<&Helicopter::rotorSpeed>("rotorSpeed");
}

void Helicopter::Awake() {
    if (points.size() == 1)
        eng::Log::Error("Helicopter: points count must be more than 1.");
    Events::GamePaused += {this, &Helicopter::StopMotor};
    Events::GameResumed += {this, &Helicopter::PlayMotor};
    const std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i) {
        eng::Transform* at = points[i].point.Get();
        const eng::Transform* following = points[(i + 1) % count].point.Get();
        if (at && following)
            at->LookAt(following->position());
    }
    if (count >= 2) {
        if (const eng::Transform* first = points[0].point.Get())
            transform().SetPositionAndRotation(first->position(), first->rotation());
    }
    UpdateNextPoint();
    Move();
}

void Helicopter::OnDestroy() {
    Events::GamePaused -= {this, &Helicopter::StopMotor};
    Events::GameResumed -= {this, &Helicopter::PlayMotor};
}

void Helicopter::UpdateNextPoint() {
    if (points.size() < 2)
        return;
    ++nextPointIndex;
    nextPoint = points[static_cast<std::size_t>(nextPointIndex) % points.size()];
}

void Helicopter::Move() {
    const eng::Transform* target = nextPoint.point.Get();
    if (points.size() < 2 || !target)
        return;
    const eng::Quaternion heading = target->rotation();
    Sequence({Zorvik::Core::Base::Move(target->position(), nextPoint.moveTime).SetEase(eng::Ease::InOutQuad),
              OnFinish([this] { UpdateNextPoint(); }),
              Rotate(heading, kTurnSeconds).SetEase(eng::Ease::InOutQuad), OnFinish([this] { Move(); })});
}

void Helicopter::Update() {
    if (eng::Transform* spinning = rotor.Get())
        spinning->RotateAround(spinning->position(), spinning->up(), rotorSpeed * eng::Time::deltaTime());
}

void Helicopter::StopMotor() {
    if (eng::AudioSource* sound = motorSound.Get())
        sound->Stop();
}

void Helicopter::PlayMotor() {
    if (eng::AudioSource* sound = motorSound.Get())
        sound->Play();
}

}  // namespace Kelvane
