#include "engine/ads/AdCanvasOverlay.h"

#include <cmath>

#include "engine/ads/AdClickArea.h"
#include "engine/ads/AdScreen.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/RectTransform.h"
#include "engine/core/world/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

// Canvas units of a 1280 x 720 screen.
constexpr Vector2 kReferenceScreen{1280, 720};
constexpr Vector2 kStandardBanner{320, 50};
constexpr float kBannerHeight = 50;
constexpr Color kLabelColor{1, 1, 1, 1};
constexpr Color kMarkColor{1, 1, 1, 0.7f};

/// Where a rectangle sits in its parent: anchors, pivot, offset from the anchor, size.
struct Placement {
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
};

Placement Stretched(float inset = 0) {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}};
}

/// A banner's place: its corner or edge, standard size or the full width.
Placement BannerPlacement(AdSlot slot, AdBannerWidth width) {
    const bool top = slot == AdSlot::TopLeft || slot == AdSlot::Top || slot == AdSlot::TopRight;
    const float y = top ? 1.0f : 0.0f;
    float x = 0.5f;
    if (slot == AdSlot::TopLeft || slot == AdSlot::BottomLeft)
        x = 0;
    if (slot == AdSlot::TopRight || slot == AdSlot::BottomRight)
        x = 1;
    if (width == AdBannerWidth::FullWidth)
        return {{0, y}, {1, y}, {0.5f, y}, {0, 0}, {0, kBannerHeight}};
    return {{x, y}, {x, y}, {x, y}, {0, 0}, kStandardBanner};
}

GameObject& Element(World& world, const std::string& name, Transform& parent, const Placement& at) {
    GameObject& object = world.CreateObject(name, true, parent.gameObject().scene(), false, &parent);
    RectTransform& rect = *object.rectTransform();
    rect.SetAnchorMin(at.anchorMin);
    rect.SetAnchorMax(at.anchorMax);
    rect.SetPivot(at.pivot);
    rect.SetAnchoredPosition(at.position);
    rect.SetSizeDelta(at.sizeDelta);
    return object;
}

/// A text that shrinks to fit its rectangle, on one line unless `wrap`.
Text& Label(World& world, const std::string& name, Transform& parent, const Placement& at,
            const std::string& value, int size, Color color, bool wrap = false) {
    Text& text = Element(world, name, parent, at).AddComponent<Text>();
    text.SetHorizontalOverflow(wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow);
    // Labels are the networks' text, never markup.
    text.SetSupportRichText(false);
    text.SetText(value);
    text.SetFontSize(size);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextSizes(8, size);
    text.SetColor(color);
    text.SetRaycastTarget(false);
    return text;
}

void Clickable(GameObject& object, std::function<void()> action) {
    object.AddComponent<AdClickArea>().SetAction(std::move(action));
}

std::string Countdown(const AdFullScreenView& ad, int seconds) {
    const std::string count = std::to_string(seconds) + " s";
    return ad.kind == AdFullScreenKind::RewardedVideo ? "Reward in " + count : "Closes in " + count;
}

}  // namespace

AdCanvasOverlay::AdCanvasOverlay(World& world, AdScreen& screen) : world_(world), screen_(screen) {}

Transform& AdCanvasOverlay::Layer(bool fullScreen) {
    if (!canvas_) {
        GameObject& canvas = world_.CreateObject("Ad overlay", true, world_.keptScene());
        Canvas& drawn = canvas.AddComponent<Canvas>();
        drawn.SetSortingOrder(kSortingOrder);
        CanvasScaler& scaler = canvas.AddComponent<CanvasScaler>();
        scaler.SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution(kReferenceScreen);
        scaler.SetMatchWidthOrHeight(0.5f);
        canvas_ = &canvas;
        // Full-screen ads are drawn over the banners.
        banners_ = &Element(world_, "Banners", canvas.transform(), Stretched());
        fullScreens_ = &Element(world_, "Full-screen ads", canvas.transform(), Stretched());
    }
    return (fullScreen ? fullScreens_ : banners_)->transform();
}

void AdCanvasOverlay::BannerShown(const AdBannerView& banner) {
    GameObject& strip = Element(world_, "Banner " + std::to_string(banner.id), Layer(false),
                                BannerPlacement(banner.slot, banner.width));
    strip.AddComponent<Image>().SetColor(banner.background);
    Clickable(strip, [&screen = screen_, id = banner.id] { screen.ClickBanner(id); });
    Label(world_, "Label", strip.transform(), Stretched(6), banner.label, 16, kLabelColor);
    bannerObjects_[banner.id] = &strip;
}

void AdCanvasOverlay::BannerHidden(std::uint64_t id) {
    const auto found = bannerObjects_.find(id);
    if (found == bannerObjects_.end())
        return;
    Remove(found->second);
    bannerObjects_.erase(found);
}

void AdCanvasOverlay::FullScreenShown(const AdFullScreenView& ad) {
    GameObject& panel = Element(world_, "Full-screen ad " + std::to_string(ad.id), Layer(true), Stretched());
    panel.AddComponent<Image>().SetColor(ad.background);
    Clickable(panel, [&screen = screen_, id = ad.id] { screen.Click(id, AdClickTarget::Content); });
    Transform& inside = panel.transform();
    Label(world_, "Badge", inside, {{0, 1}, {0, 1}, {0, 1}, {24, -20}, {80, 36}}, "Ad", 22, kMarkColor);
    Label(world_, "Label", inside, {{0.1f, 0.45f}, {0.9f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, ad.label, 48,
          kLabelColor, true);
    FullScreen& shown = fullScreenObjects_[ad.id];
    shown.root = &panel;
    shown.shownSeconds = static_cast<int>(std::ceil(ad.secondsLeft));
    shown.countdown =
        &Label(world_, "Countdown", inside, {{0.2f, 0.25f}, {0.8f, 0.38f}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
               Countdown(ad, shown.shownSeconds), 32, kMarkColor);
    if (ad.kind == AdFullScreenKind::Interstitial) {
        GameObject& close = Element(world_, "Close", inside, {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {64, 64}});
        Image& mark = close.AddComponent<Image>();
        mark.SetSprite("icons/close");
        mark.SetPreserveAspect(true);
        Clickable(close, [&screen = screen_, id = ad.id] { screen.Click(id, AdClickTarget::Close); });
    }
}

void AdCanvasOverlay::FullScreenChanged(const AdFullScreenView& ad) {
    const auto found = fullScreenObjects_.find(ad.id);
    if (found == fullScreenObjects_.end())
        return;
    // Whole seconds only: the text is laid out again only when its number changes.
    const int seconds = static_cast<int>(std::ceil(ad.secondsLeft));
    if (seconds == found->second.shownSeconds || !found->second.countdown)
        return;
    found->second.shownSeconds = seconds;
    found->second.countdown->SetText(Countdown(ad, seconds));
}

void AdCanvasOverlay::FullScreenHidden(std::uint64_t id) {
    const auto found = fullScreenObjects_.find(id);
    if (found == fullScreenObjects_.end())
        return;
    Remove(found->second.root);
    fullScreenObjects_.erase(found);
}

void AdCanvasOverlay::Remove(Ref<GameObject> object) {
    if (!object)
        return;
    // Off at once, so that it is neither drawn nor clicked in the rest of this frame.
    object->SetActive(false);
    Destroy(object.Get());
}

}  // namespace eng
