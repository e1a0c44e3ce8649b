/*
 * Draws the interface's icons and basic shapes from geometry instead of loading image files. Small
 * functions build signed distances, a Painter collects them as an ordered list of added and cut
 * shapes, and Paint evaluates that list at each pixel to get the alpha of a white texture.
 * ProceduralIcons::ByName finds the recipe in the Icons table, or else in Framework, paints it and
 * wraps the texture in a sprite. The icon recipes use fixed coordinates on a 64 x 64 canvas with y
 * up, so a change of kIconSize would not scale them. The order of the steps matters throughout: a
 * cut removes only what was added before it.
 */
#include "engine/ui/ProceduralIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Vector2.h"

namespace eng {
namespace {

using Distance = std::function<float(Vector2)>;

// Signed distances (negative inside) in pixels, y up.
Distance Circle(Vector2 c, float r) {
    // The lambdas capture by value because they outlive the call that makes them: a Painter keeps
    // them until it is painted.
    return [=](Vector2 p) { return (p - c).magnitude() - r; };
}
Distance Ring(Vector2 c, float r, float width) {
    // The width is split evenly across the radius: radius 18 and width 7 cover 14.5 to 21.5 pixels
    // from the centre.
    return [=](Vector2 p) { return std::abs((p - c).magnitude() - r) - width * 0.5f; };
}
Distance Box(Vector2 center, Vector2 half, float radius = 0) {
    return [=](Vector2 p) {
        // The box is shrunk by the radius and the final subtraction grows it back, so rounding
        // never enlarges it. With half size 10 and radius 2, a point 10 to the right of the centre
        // has qx 2 and qy -8, so the result is 2 + 0 - 2 = 0, right on the edge.
        const float qx = std::abs(p.x - center.x) - half.x + radius;
        const float qy = std::abs(p.y - center.y) - half.y + radius;
        const float outside = Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)).magnitude();
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}
/// A box from corner to corner.
Distance Area(float x0, float y0, float x1, float y1, float radius = 0) {
    return Box({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, {(x1 - x0) * 0.5f, (y1 - y0) * 0.5f}, radius);
}
Distance Line(Vector2 a, Vector2 b, float width) {
    return [=](Vector2 p) {
        const Vector2 pa = p - a;
        const Vector2 ba = b - a;
        // h is the position of the nearest point along the segment, held between the ends, so the
        // line gets round caps that reach half its width past a and b. The lower bound on the
        // divisor keeps a line of zero length from dividing by zero; it becomes a dot.
        const float h = std::clamp(Vector2::Dot(pa, ba) / std::max(Vector2::Dot(ba, ba), 1e-6f), 0.0f, 1.0f);
        return (pa - ba * h).magnitude() - width * 0.5f;
    };
}
// Takes the corners in either winding, convex or not. There must be at least one corner, and
// neighbouring corners must differ, since an edge of zero length would divide by zero.
Distance Polygon(std::vector<Vector2> v) {
    return [v = std::move(v)](Vector2 p) {
        // Distances stay squared until the return, so one square root serves all the edges.
        float d = Vector2::Dot(p - v[0], p - v[0]);
        float sign = 1;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const Vector2 e = v[j] - v[i];
            const Vector2 w = p - v[i];
            const Vector2 b = w - e * std::clamp(Vector2::Dot(w, e) / Vector2::Dot(e, e), 0.0f, 1.0f);
            d = std::min(d, Vector2::Dot(b, b));
            // Each edge crossed by a horizontal ray from p flips the sign, so an odd number of
            // crossings means inside. One comparison includes the corner's height and the other
            // excludes it, so a corner shared by two edges is not counted twice.
            const bool c1 = p.y >= v[i].y;
            const bool c2 = p.y < v[j].y;
            const bool c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
                sign = -sign;
        }
        return sign * std::sqrt(d);
    };
}

/// Shapes added and cut out in order.
class Painter {
public:
    Painter& Add(Distance d) {
        steps_.push_back({std::move(d), false});
        return *this;
    }
    Painter& Cut(Distance d) {
        steps_.push_back({std::move(d), true});
        return *this;
    }

    std::shared_ptr<const Texture> Paint(int width, int height) const {
        // All bytes start at 255 and only alpha is overwritten below, so even fully transparent
        // pixels stay white and blending at the edges brings in no dark colour.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 255);
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x) {
                // Pixel centres, y up from the bottom row; the texture's rows run from the top.
                const Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(height - 1 - row) + 0.5f);
                // Starts far outside every shape, so a painter without steps gives a transparent
                // texture and a cut that comes first has no effect.
                float d = 1e9f;
                // Adding takes the smaller distance (union); cutting takes the larger of the
                // distance so far and the negated shape (difference).
                for (const Step& step : steps_)
                    d = step.cut ? std::max(d, -step.distance(p)) : std::min(d, step.distance(p));
                // The edge fades over one pixel: a distance of -0.5 or less gives 255, 0.5 or more
                // gives 0, and 0.25 gives 0.25 * 255 = 63.75, rounded to 64.
                const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                pixels[(static_cast<std::size_t>(row) * width + x) * 4 + 3] =
                    static_cast<std::uint8_t>(std::lround(coverage * 255));
            }
        }
        return std::make_shared<const Texture>(width, height, std::move(pixels));
    }

private:
    struct Step {
        Distance distance;
        bool cut;
    };
    std::vector<Step> steps_;
};

// --- weapons, drawn pointing right --------------------------------------------------------------

Painter Rifle(float length, bool curvedMagazine) {
    // The length moves only the receiver's front and the barrel. With 46 the receiver spans x 14
    // to 37 and the barrel runs on to 56, plus 1.5 for its round cap. Stock, grip and magazine
    // stay where they are.
    Painter p;
    p.Add(Area(14, 30, 14 + length * 0.5f, 38, 1.5f))               // receiver
        .Add(Line({14 + length * 0.5f, 35}, {10 + length, 35}, 3))  // barrel
        .Add(Polygon({{2, 28}, {14, 32}, {14, 38}, {2, 37}}))       // stock
        .Add(Line({22, 30}, {19, 21}, 5));                          // grip
    if (curvedMagazine)
        p.Add(Polygon({{30, 30}, {37, 30}, {40, 17}, {33, 16}}));
    else
        p.Add(Area(30, 18, 36, 30));
    return p;
}

Painter Pistol() {
    Painter p;
    return p.Add(Area(14, 34, 50, 43, 2))
        .Add(Polygon({{16, 35}, {27, 35}, {24, 18}, {13, 18}}))
        .Add(Ring({30, 31}, 4, 2));
}

Painter Ak() {
    return Rifle(46, true);
}
Painter AkScope() {
    Painter p = Rifle(46, true);
    // The scope starts at y 41, three pixels above the receiver's top at 38, and the two short
    // posts bridge that gap.
    return p.Add(Area(24, 41, 40, 46, 2)).Add(Line({28, 38}, {28, 41}, 2)).Add(Line({36, 38}, {36, 41}, 2));
}
Painter M4() {
    Painter p = Rifle(44, false);
    // The slot begins at y 39, one pixel above the receiver's top, so the cut opens the handle
    // without biting into the receiver.
    return p.Add(Area(20, 38, 34, 43, 1)).Cut(Area(23, 39, 31, 41));
}
// Built without Rifle because its magazine, at x 12 to 18, sits behind the grip, while Rifle puts
// it in front.
Painter Aug() {
    Painter p;
    return p.Add(Area(6, 29, 44, 39, 5))
        .Add(Line({44, 35}, {60, 35}, 3))
        .Add(Area(12, 17, 18, 29))
        .Add(Line({30, 29}, {28, 20}, 5))
        .Add(Area(22, 42, 38, 46, 2))
        .Add(Line({30, 39}, {30, 42}, 2));
}
Painter Val() {
    Painter p;
    return p.Add(Area(18, 30, 38, 38, 1.5f))
        .Add(Area(38, 31, 60, 37, 2))  // thick integral silencer
        .Add(Ring({10, 33}, 6, 2.5f))
        .Add(Line({25, 30}, {22, 21}, 5))
        .Add(Area(31, 20, 36, 30));
}
Painter M60() {
    Painter p = Rifle(48, false);
    // Two legs spread from one point on the barrel. The wide box covers Rifle's straight magazine
    // except for its lowest two pixels.
    return p.Add(Line({50, 34}, {46, 18}, 2)).Add(Line({50, 34}, {56, 18}, 2)).Add(Area(28, 20, 38, 30, 1));
}
Painter Minigun() {
    Painter p;
    // Barrels 3 pixels wide set 5 apart leave gaps of 2 pixels, enough to keep them distinct at
    // this size.
    return p.Add(Line({30, 30}, {60, 30}, 3))
        .Add(Line({30, 35}, {60, 35}, 3))
        .Add(Line({30, 40}, {60, 40}, 3))
        .Add(Area(46, 27, 50, 43, 1))
        .Add(Area(10, 26, 32, 44, 4))
        .Add(Circle({16, 18}, 8))
        .Cut(Circle({16, 18}, 3));
}
Painter Grenade() {
    Painter p;
    // The grooves are cut before the top parts are added. The upright groove ends at about y
    // 42.75, inside the cap that starts at 41, and would notch it if it were cut later.
    return p.Add(Circle({30, 26}, 17))
        .Cut(Line({14, 26}, {46, 26}, 1.5f))
        .Cut(Line({30, 10}, {30, 42}, 1.5f))
        .Add(Area(25, 41, 35, 48, 1))
        .Add(Line({35, 46}, {46, 36}, 3))
        .Add(Ring({22, 50}, 5, 2));
}

// --- controls -----------------------------------------------------------------------------------

constexpr Vector2 kCenter{32, 32};

Painter Bullet() {
    Painter p;
    // The tip's corner radius equals its half width of 8, which makes the top a half circle ending
    // at y 52.
    return p.Add(Area(24, 10, 40, 40)).Add(Box({32, 40}, {8, 12}, 8)).Add(Area(22, 8, 42, 13, 1));
}
Painter CircularArrow(bool clockwise) {
    Painter p;
    // The wedge opens the ring between about 14 and 45 degrees, counted counter-clockwise from the
    // right. The arrowhead overlaps that wedge, so it has to be added after the cut.
    p.Add(Ring(kCenter, 18, 7)).Cut(Polygon({{32, 32}, {64, 64}, {64, 40}}));
    if (clockwise)
        p.Add(Polygon({{40, 40}, {58, 50}, {58, 34}}));
    else
        p.Add(Polygon({{44, 60}, {62, 44}, {46, 42}}));
    return p;
}
Painter Crosshair(bool hostile) {
    Painter p;
    if (hostile) {
        return p.Add(Line({14, 14}, {26, 26}, 4))
            .Add(Line({50, 50}, {38, 38}, 4))
            .Add(Line({14, 50}, {26, 38}, 4))
            .Add(Line({50, 14}, {38, 26}, 4))
            .Add(Circle(kCenter, 3));
    }
    // The strokes cross the ring and stop 12 pixels from the centre, 10 with their round caps,
    // which leaves clear space around the dot of radius 3.
    return p.Add(Ring(kCenter, 18, 4))
        .Add(Line({32, 4}, {32, 20}, 4))
        .Add(Line({32, 44}, {32, 60}, 4))
        .Add(Line({4, 32}, {20, 32}, 4))
        .Add(Line({44, 32}, {60, 32}, 4))
        .Add(Circle(kCenter, 3));
}
Painter Chevron(bool up) {
    Painter p;
    // The two forms mirror each other about y 32, so each pair of heights sums to 64: tips 50 and
    // 14, bases 30 and 34. The bar's edges follow the same rule, 8 with 56 and 16 with 48.
    const float tip = up ? 50 : 14;
    const float base = up ? 30 : 34;
    p.Add(Line({12, base}, {32, tip}, 8)).Add(Line({52, base}, {32, tip}, 8));
    return p.Add(up ? Area(10, 8, 54, 16, 3) : Area(10, 48, 54, 56, 3));
}
Painter Arrow(float degrees) {
    const float a = degrees * Mathf::Deg2Rad;
    // Turns a point given relative to the centre counter-clockwise by the angle. The arrow is laid
    // out pointing right: at 90 degrees its tip (24, 0) lands on (32, 56), so it points up. No
    // part reaches more than 27 pixels from the centre, so it fits the canvas at any angle.
    auto at = [a](float x, float y) {
        return Vector2(32 + x * std::cos(a) - y * std::sin(a), 32 + x * std::sin(a) + y * std::cos(a));
    };
    Painter p;
    return p.Add(Polygon({at(24, 0), at(-4, 20), at(-4, -20)})).Add(Line(at(-22, 0), at(0, 0), 10));
}
Painter Pause() {
    Painter p;
    return p.Add(Area(16, 12, 27, 52, 2)).Add(Area(37, 12, 48, 52, 2));
}
Painter Play() {
    Painter p;
    return p.Add(Polygon({{18, 10}, {18, 54}, {54, 32}}));
}
Painter Home() {
    Painter p;
    return p.Add(Polygon({{6, 32}, {32, 56}, {58, 32}})).Add(Area(14, 8, 50, 34)).Cut(Area(27, 8, 37, 24));
}
Painter Settings() {
    Painter p;
    p.Add(Circle(kCenter, 17));
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * Mathf::PI / 4;
        // Eight spokes, 45 degrees apart, reach 29.5 pixels with their caps and show as teeth
        // beyond the disc of radius 17. They all start at the centre, so the hole has to be cut
        // after the loop.
        p.Add(Line(kCenter, kCenter + Vector2(std::cos(a), std::sin(a)) * 25, 9));
    }
    return p.Cut(Circle(kCenter, 8));
}
Painter Speaker(bool on) {
    Painter p;
    if (on) {
        // The sound waves first, cut to their right halves, so the cut leaves the speaker whole.
        p.Add(Ring({30, 32}, 12, 3.5f)).Add(Ring({30, 32}, 22, 3.5f)).Cut(Area(0, 0, 34, 64));
    } else {
        p.Add(Line({38, 22}, {58, 42}, 5)).Add(Line({38, 42}, {58, 22}, 5));
    }
    return p.Add(Area(6, 24, 18, 40)).Add(Polygon({{14, 24}, {30, 10}, {30, 54}, {14, 40}}));
}
Painter Lock() {
    Painter p;
    // The ring merges with the body below y 36, so only its upper arc shows as the shackle. Its
    // lowest stretch runs through the keyhole, which is why the keyhole is cut after it.
    return p.Add(Area(12, 6, 52, 36, 4))
        .Add(Ring({32, 38}, 13, 6))
        .Cut(Area(0, 0, 64, 6))
        .Cut(Circle({32, 24}, 4));
}
Painter Car() {
    Painter p;
    // The windows are cut before the wheels are added, and the hubs are cut last so that they
    // pierce the finished wheels.
    return p.Add(Area(4, 18, 60, 32, 4))
        .Add(Polygon({{14, 31}, {20, 44}, {44, 44}, {52, 31}}))
        .Cut(Polygon({{19, 32}, {23, 41}, {31, 41}, {31, 32}}))
        .Cut(Polygon({{34, 32}, {34, 41}, {42, 41}, {47, 32}}))
        .Add(Circle({16, 16}, 7))
        .Add(Circle({48, 16}, 7))
        .Cut(Circle({16, 16}, 2.5f))
        .Cut(Circle({48, 16}, 2.5f));
}
Painter CarWithArrow(bool entering) {
    Painter p = Car();
    p.Cut(Area(36, 44, 64, 64));
    const Vector2 from = entering ? Vector2(60, 60) : Vector2(42, 48);
    const Vector2 to = entering ? Vector2(44, 48) : Vector2(58, 60);
    // Unit vectors along and across the arrow let one recipe serve both directions; from and to
    // must differ for this. Entering gives (-16, -12) / 20 = (-0.8, -0.6).
    const Vector2 dir = (to - from).normalized();
    const Vector2 side(-dir.y, dir.x);
    // The shaft stops 4 pixels short of the end point so that its round cap stays hidden in the
    // head. The head runs from 8 pixels before that point to 2 past it and is 12 wide.
    return p.Add(Line(from, to - dir * 4, 4))
        .Add(Polygon({to + dir * 2, to - dir * 8 + side * 6, to - dir * 8 - side * 6}));
}
Painter Brake() {
    Painter p;
    // The side cuts split the outer ring into an upper and a lower arc. They miss the inner ring,
    // which spans only x 13 to 51.
    return p.Add(Ring(kCenter, 16, 6))
        .Add(Ring(kCenter, 26, 4))
        .Cut(Area(0, 24, 12, 40))
        .Cut(Area(52, 24, 64, 40))
        .Add(Area(29, 26, 35, 44, 1))
        .Add(Circle({32, 20}, 3));
}
Painter Slots() {
    Painter p;
    return p.Add(Area(8, 36, 28, 56, 3))
        .Add(Area(36, 36, 56, 56, 3))
        .Add(Area(8, 8, 28, 28, 3))
        .Add(Area(36, 8, 56, 28, 3));
}
Painter Cash() {
    Painter p;
    // Hollows the note to a frame 4 pixels wide; the circles come afterwards, or the cut would
    // remove them.
    return p.Add(Area(4, 14, 60, 50, 4))
        .Cut(Area(8, 18, 56, 46, 2))
        .Add(Circle(kCenter, 10))
        .Add(Circle({14, 32}, 3))
        .Add(Circle({50, 32}, 3));
}
Painter HitMarker() {
    Painter p;
    // A single outline with inward corners, which Polygon fills correctly because it counts edge
    // crossings.
    return p.Add(Polygon({{32, 60}, {12, 30}, {24, 30}, {24, 10}, {40, 10}, {40, 30}, {52, 30}}));
}
Painter Radar() {
    Painter p;
    return p.Add(Ring(kCenter, 28, 3))
        .Add(Ring(kCenter, 18, 2))
        .Add(Ring(kCenter, 8, 2))
        .Add(Line(kCenter, {52, 52}, 3));
}
Painter Close() {
    Painter p;
    return p.Add(Line({14, 14}, {50, 50}, 9)).Add(Line({14, 50}, {50, 14}, 9));
}
Painter Checkmark() {
    Painter p;
    // The strokes share the point (26, 16), where their round caps form a smooth corner.
    return p.Add(Line({10, 34}, {26, 16}, 9)).Add(Line({26, 16}, {54, 50}, 9));
}
Painter Joystick(bool knob) {
    Painter p;
    if (knob)
        return p.Add(Circle(kCenter, 30)).Cut(Ring(kCenter, 22, 3));
    return p.Add(Ring(kCenter, 29, 4))
        .Add(Polygon({{32, 56}, {26, 48}, {38, 48}}))
        .Add(Polygon({{32, 8}, {38, 16}, {26, 16}}))
        .Add(Circle(kCenter, 4));
}

// A recipe under its name. The names are string literals, so views of them stay valid for the
// whole run; paint builds a fresh Painter at each call.
struct Entry {
    std::string_view name;
    std::function<Painter()> paint;
};

const std::vector<Entry>& Icons() {
    // Built once, at the first call. The search takes the first match, so a repeated name would
    // hide the later entry.
    static const std::vector<Entry> icons = {
        {"icons/weapon_pistol", Pistol},
        {"icons/weapon_ak", Ak},
        {"icons/weapon_akscope", AkScope},
        {"icons/weapon_m4a1", M4},
        {"icons/weapon_aug", Aug},
        {"icons/weapon_val", Val},
        {"icons/weapon_m60", M60},
        {"icons/weapon_minigun", Minigun},
        {"icons/grenade", Grenade},
        {"icons/fire", Bullet},
        {"icons/reload", [] { return CircularArrow(true); }},
        {"icons/replay", [] { return CircularArrow(false); }},
        {"icons/aim", [] { return Crosshair(false); }},
        {"icons/crosshair", [] { return Crosshair(false); }},
        {"icons/crosshair_enemy", [] { return Crosshair(true); }},
        {"icons/jump", [] { return Chevron(true); }},
        {"icons/crouch", [] { return Chevron(false); }},
        {"icons/arrow_right", [] { return Arrow(0); }},
        {"icons/arrow_up", [] { return Arrow(90); }},
        {"icons/arrow_left", [] { return Arrow(180); }},
        {"icons/arrow_down", [] { return Arrow(270); }},
        {"icons/pause", Pause},
        {"icons/play", Play},
        {"icons/home", Home},
        {"icons/settings", Settings},
        {"icons/sound_on", [] { return Speaker(true); }},
        {"icons/sound_off", [] { return Speaker(false); }},
        {"icons/lock", Lock},
        {"icons/car", Car},
        {"icons/car_enter", [] { return CarWithArrow(true); }},
        {"icons/car_exit", [] { return CarWithArrow(false); }},
        {"icons/brake", Brake},
        {"icons/weapon_choose", Slots},
        {"icons/cash", Cash},
        {"icons/hit_marker", HitMarker},
        {"icons/radar", Radar},
        {"icons/close", Close},
        {"icons/joystick", [] { return Joystick(false); }},
        {"icons/joystick_knob", [] { return Joystick(true); }},
    };
    return icons;
}

std::shared_ptr<const Sprite> Make(std::string_view name, std::shared_ptr<const Texture> texture,
                                   float border) {
    // The size is read before the texture is moved into the sprite, which leaves the local pointer
    // empty.
    const Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return std::make_shared<const Sprite>(
        Sprite{std::string(name), std::move(texture), whole, {border, border, border, border}});
}

/// The framework's shapes, at their own sizes.
std::shared_ptr<const Sprite> Framework(std::string_view name) {
    Painter p;
    // The border of 16 contains the corner radius of 12, so the rounded corners lie outside the
    // stretched middle, here 16 pixels wide. The button keeps the same relation with 12 and 9.
    if (name == "ui/panel")
        return Make(name, p.Add(Area(0, 0, 48, 48, 12)).Paint(48, 48), 16);
    if (name == "ui/button")
        return Make(name, p.Add(Area(0, 0, 40, 40, 9)).Paint(40, 40), 12);
    // The box reaches one pixel past the texture on each side, so every pixel gets full alpha,
    // corners included.
    if (name == "ui/white")
        return Make(name, p.Add(Area(-1, -1, 9, 9)).Paint(8, 8), 0);
    // With radius 31.5 the half-pixel fade ends at 32, exactly the texture's edge, so the outline
    // is not clipped.
    if (name == "ui/circle")
        return Make(name, p.Add(Circle(kCenter, 31.5f)).Paint(64, 64), 0);
    if (name == "ui/ring")
        return Make(name, p.Add(Ring(kCenter, 29, 5)).Paint(64, 64), 0);
    if (name == "ui/knob")
        return Make(name, p.Add(Circle(kCenter, 31.5f)).Cut(Ring(kCenter, 24, 3)).Paint(64, 64), 0);
    if (name == "ui/checkmark")
        return Make(name, Checkmark().Paint(64, 64), 0);
    return nullptr;
}

// Must match the names tested in Framework: Names lists these, while ByName relies on the tests.
constexpr std::string_view kFrameworkNames[] = {"ui/panel", "ui/button", "ui/white",    "ui/circle",
                                                "ui/ring",  "ui/knob",   "ui/checkmark"};

}  // namespace

std::shared_ptr<const Sprite> ProceduralIcons::ByName(std::string_view name) {
    // Nothing is kept between calls: each one runs every step of the recipe for 64 * 64 = 4096
    // pixels, so hold on to the sprite.
    for (const Entry& icon : Icons()) {
        if (icon.name == name)
            return Make(name, icon.paint().Paint(kIconSize, kIconSize), 0);
    }
    return Framework(name);
}

std::vector<std::string_view> ProceduralIcons::Names() {
    std::vector<std::string_view> names;
    for (const Entry& icon : Icons()) names.push_back(icon.name);
    names.insert(names.end(), std::begin(kFrameworkNames), std::end(kFrameworkNames));
    return names;
}

}  // namespace eng
