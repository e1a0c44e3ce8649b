#include "game/enemies/EnemyDebugDraw.h"

#include <string_view>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/core/world/World.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/DebugLines.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/ZombieBehaviour.h"
#include "game/player/PlayerBehaviour.h"

namespace Kelvane {
namespace {

constexpr int kArcSegments = 12;
constexpr float kGroundLift = 0.05f;  // lines on the ground sit just above it

bool Engaged(std::string_view state) {
    return state == "Chase" || state == "Attack";
}

/// The cone's two edges and the arc between them, `fov` degrees each side of the body's forward
/// direction, level at the eyes' height.
void DrawCone(eng::DebugLines& lines, const eng::Transform& body, eng::Vector3 eyes, float fov, float reach,
              eng::Color color) {
    eng::Vector3 forward = body.forward();
    forward.y = 0;
    forward = forward.normalized();
    eng::Vector3 previous = eyes + eng::Quaternion::AngleAxis(-fov, eng::Vector3::up) * forward * reach;
    lines.DrawLine(eyes, previous, color);
    for (int i = 1; i <= kArcSegments; ++i) {
        const float angle = -fov + 2 * fov * static_cast<float>(i) / kArcSegments;
        const eng::Vector3 next =
            eyes + eng::Quaternion::AngleAxis(angle, eng::Vector3::up) * forward * reach;
        lines.DrawLine(previous, next, color);
        previous = next;
    }
    lines.DrawLine(eyes, previous, color);
}

void DrawHearing(eng::DebugLines& lines, eng::Vector3 feet, const PlayerBehaviour* player) {
    if (!player || player->Noise() <= 0)
        return;
    const bool heard = player->Noise() > eng::Vector3::Distance(feet, player->GetPosition());
    lines.DrawCircle(feet + eng::Vector3{0, kGroundLift, 0}, eng::Vector3::up, player->Noise(),
                     heard ? EnemyDebugDraw::kHeardColor : EnemyDebugDraw::kHearingColor);
}

void DrawPath(eng::DebugLines& lines, const eng::NavMeshAgent* agent, eng::Vector3 feet) {
    if (!agent || !agent->hasPath())
        return;
    const eng::Vector3 lift{0, kGroundLift, 0};
    lines.DrawLine(feet + lift, agent->steeringTarget() + lift, EnemyDebugDraw::kPathColor);
    lines.DrawLine(agent->steeringTarget() + lift, agent->destination() + lift, EnemyDebugDraw::kPathColor);
}

}  // namespace

EnemyDebugDraw::EnemyDebugDraw(eng::World& world) : world_(world) {
    keySystem_ = world_.AddSystem(eng::FramePhase::AfterUpdate, [this] {
        if (world_.Service<eng::InputSystem>().GetKeyDown(kKey))
            enabled_ = !enabled_;
    });
    // Drawn after the crowd's step, so that the paths are this frame's.
    drawSystem_ = world_.AddSystem(eng::FramePhase::Animation, [this] {
        if (enabled_)
            Draw();
    });
}

EnemyDebugDraw::~EnemyDebugDraw() {
    world_.RemoveSystem(drawSystem_);
    world_.RemoveSystem(keySystem_);
}

void EnemyDebugDraw::Draw() {
    for (const eng::GameObject* root : world_.Roots(world_.activeScene())) {
        for (const EnemyBehaviour* soldier : root->GetComponentsInChildren<EnemyBehaviour>())
            DrawSoldier(*soldier);
        for (const ZombieBehaviour* zombie : root->GetComponentsInChildren<ZombieBehaviour>())
            DrawEnemy(*zombie, zombie->playerDetectionRadius);
    }
}

void EnemyDebugDraw::DrawSoldier(const EnemyBehaviour& soldier) {
    if (!DrawEnemy(soldier, soldier.InnerAttackRadius))
        return;
    const EnemyBehaviour::EnemyBehaviourDebugFriend view(soldier);
    if (view.IsAttacking()) {
        auto& lines = world_.Service<eng::DebugLines>();
        lines.DrawLine(view.GetEyesPos(), view.AimPoint(), kAimColor);
        lines.DrawSphere(view.AimPoint(), 0.15f, kAimColor);
    }
}

bool EnemyDebugDraw::DrawEnemy(const EnemyCharacter& enemy, float coneReach) {
    if (!enemy.IsAlive())
        return false;
    auto& lines = world_.Service<eng::DebugLines>();
    const EnemyCharacter::DebugFriend view(enemy);
    const eng::Transform& body = enemy.transform();
    DrawCone(lines, body, view.GetEyesPos(), view.GetFov(), coneReach,
             Engaged(view.StateName()) ? kSeenColor : kConeColor);
    DrawHearing(lines, body.position(), PlayerBehaviour::GetInstance());
    DrawPath(lines, enemy.GetComponent<eng::NavMeshAgent>(), body.position());
    return true;
}

}  // namespace Kelvane
