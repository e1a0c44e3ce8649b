#pragma once

namespace eng {
class Image;
class Transform;
}  // namespace eng

namespace Kelvane {

/// What the soldiers' and the zombies' floating health bars share.
class FloatingBar {
public:
    FloatingBar() = delete;

    /// The bar's full length stands for this much health.
    static constexpr float kFullHealth = 100;

    /// Turns the bar to look at the player, keeping only its heading; nothing without either.
    static void FacePlayer(eng::Transform* holder, const eng::Transform* player);
    /// Fill amount = health / kFullHealth.
    static void Fill(eng::Image* fill, float health);
    static void Hide(eng::Transform* holder);
};

}  // namespace Kelvane
