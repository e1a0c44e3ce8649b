#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "game/framework/events/Event.h"
#include "game/framework/events/EventField.h"

namespace Kelvane {
class EnemyBehaviour;
class EnemyBullet;
class PlayerWeapon;
class ZombieBehaviour;
}  // namespace Kelvane

/// Every game event in declaration order, as X(FieldName, payload types...). Declaring an event here
/// is all it takes: it becomes a field of Zorvik::Events and is named after that field.
#define ZORVIK_EVENTS(X)                            \
    X(ApplicationPaused)                            \
    X(ApplicationResumed)                           \
    X(SceneLoaded)                                  \
    X(EnemyCreated, Kelvane::EnemyBehaviour*)       \
    X(EnemyKilled, Kelvane::EnemyBehaviour*)        \
    X(EnemyHeadshot)                                \
    X(GamePaused)                                   \
    X(GameResumed)                                  \
    X(GameFinished)                                 \
    X(GameReplay)                                   \
    X(GameLoadHomeScene)                            \
    X(SceneUnload)                                  \
    X(JumpRequested)                                \
    X(CrouchRequested)                              \
    X(FireRequested)                                \
    X(ReloadRequested)                              \
    X(AimActivateRequested)                         \
    X(WeaponChooseStartRequest)                     \
    X(WeaponChooseFinishRequest)                    \
    X(SwapWeaponRequested, int)                     \
    X(DropWeaponRequested, int)                     \
    X(UseVehicleRequested)                          \
    X(GrenadeStartThrowRequest)                     \
    X(GrenadeFinishThrowRequest)                    \
    X(GamePauseRequested)                           \
    X(GameResumeRequested)                          \
    X(GameReplayRequested)                          \
    X(GameLoadHomeSceneRequested)                   \
    X(RequestMenu)                                  \
    X(RequestMenuSettings)                          \
    X(RequestMenuWeapon)                            \
    X(RequestMenuLocation)                          \
    X(RequestMenuDownloading, int)                  \
    X(MenuClickSound)                               \
    X(PlayerAimActivated)                           \
    X(PlayerAimDeactivated)                         \
    X(PlayerStartGrenadeThrow)                      \
    X(PlayerFinishGreandeThrow)                     \
    X(PlayerPickedUpWeapon, Kelvane::PlayerWeapon*) \
    X(PlayerDropWeapon, Kelvane::PlayerWeapon*)     \
    X(PlayerHideWeapon)                             \
    X(PlayerShowWeapon)                             \
    X(PlayerChangedWeapon)                          \
    X(PlayerReloaded)                               \
    X(PlayerStand)                                  \
    X(PlayerCrouch)                                 \
    X(PlayerFire)                                   \
    X(PlayerDied)                                   \
    X(PlayerDetectVehicle)                          \
    X(PlayerUndetectVehicle)                        \
    X(PlayerGetInVehicle)                           \
    X(PlayerGetOutVehicle)                          \
    X(PlayerChangedHP)                              \
    X(PlayerBulletHit, Kelvane::EnemyBullet*)       \
    X(PlayerZombieHit, Kelvane::ZombieBehaviour*)   \
    X(ZombieCreated, Kelvane::ZombieBehaviour*)     \
    X(ZobmieKilled, Kelvane::ZombieBehaviour*)      \
    X(ZombieHeadshot)

namespace Zorvik {

/// The process-wide registry of game events, used as
/// `Events::PlayerDied += {this, &PlayerBehaviour::OnPlayerDied};`
///
/// All events come into being together on the first use of any field (or of All()) and live until the
/// process ends; nothing ever replaces one. Main thread only.
class Events {
    struct Registry {
        /// Creates the registry on the first call.
        static Registry& Instance();

#define ZORVIK_EVENT_STORAGE(field, ...) Event<__VA_ARGS__> field{#field};
        ZORVIK_EVENTS(ZORVIK_EVENT_STORAGE)
#undef ZORVIK_EVENT_STORAGE

#define ZORVIK_EVENT_COUNT(field, ...) +1
        static constexpr std::size_t kCount = 0 ZORVIK_EVENTS(ZORVIK_EVENT_COUNT);
#undef ZORVIK_EVENT_COUNT

#define ZORVIK_EVENT_ADDRESS(field, ...) &field,
        std::array<IEvent*, kCount> all{ZORVIK_EVENTS(ZORVIK_EVENT_ADDRESS)};
#undef ZORVIK_EVENT_ADDRESS
    };

public:
    Events() = delete;

#define ZORVIK_EVENT_FIELD(field, ...) static constexpr EventField<Registry, &Registry::field> field{};
    ZORVIK_EVENTS(ZORVIK_EVENT_FIELD)
#undef ZORVIK_EVENT_FIELD

    /// Whether the registry exists yet; asking does not create it.
    static bool IsCreated();

    /// Every event in declaration order. Creates the registry if need be; the pointers stay valid for
    /// the rest of the run.
    static std::span<IEvent* const> All();

    /// Removes, from every event, each subscriber whose target is one of `objects`, with one warning
    /// per subscription (see IEvent::DropSubscribersOf); returns how many were removed.
    static std::size_t DropSubscribersOf(std::span<const eng::ObjectHandle> objects, std::string_view reason);
};

}  // namespace Zorvik
