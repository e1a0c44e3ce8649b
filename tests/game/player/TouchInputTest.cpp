#include <gtest/gtest.h>

#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/RectTransform.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "game/GameTypes.h"
#include "game/framework/events/Events.h"
#include "game/player/SaveLoad.h"
#include "game/player/Touchpad.h"
#include "game/player/VirtualJoystick.h"
#include "support/TempPrefs.h"
#include "support/TestWorld.h"

namespace {

using eng::Vector2;
using Kelvane::Touchpad;
using Kelvane::VirtualJoystick;

eng::PointerEventData Pointer(Vector2 position, Vector2 delta = {}) {
    eng::PointerEventData data;
    data.position = position;
    data.delta = delta;
    return data;
}

class TouchInputTest : public testing::Test {
protected:
    TouchInputTest() { Kelvane::RegisterGameTypes(); }

    /// A pad on its own image, made the way a scene makes one: settings first, then it wakes.
    static Touchpad& Pad(bool raycastTarget = true, bool saveData = false) {
        eng::GameObject& object = eng::GameObject::Create("Touchpad", true);
        object.SetActive(false);
        object.AddComponent<eng::Image>().SetRaycastTarget(raycastTarget);
        auto& pad = object.AddComponent<Touchpad>();
        pad._saveData = saveData;
        object.SetActive(true);
        return pad;
    }

    test::TestWorld tw;
};

TEST_F(TouchInputTest, ADragIsHandedOutOnce) {
    Touchpad& pad = Pad();
    auto drag = Pointer({400, 300}, {100, -50});
    pad.OnPointerDown(drag);
    EXPECT_TRUE(pad.IsPressed());
    pad.OnDrag(drag);
    EXPECT_NEAR(pad.HorizontalValue(), 12.2f, 1e-4f);
    EXPECT_NEAR(pad.VerticalValue(), -6.1f, 1e-4f);
    EXPECT_EQ(pad.HorizontalValue(), 0);  // no drag since: the finger rests
    EXPECT_EQ(pad.VerticalValue(), 0);
    auto next = Pointer({410, 300}, {10, 0});
    pad.OnDrag(next);
    EXPECT_NEAR(pad.HorizontalValue(), 1.22f, 1e-4f);
    // A steady drag repeats its value: every drag is handed out, not only a changed value.
    pad.OnDrag(next);
    EXPECT_NEAR(pad.HorizontalValue(), 1.22f, 1e-4f);
    EXPECT_EQ(pad.HorizontalValue(), 0);
    pad.OnPointerUp(next);
    EXPECT_FALSE(pad.IsPressed());
    EXPECT_EQ(pad.HorizontalValue(), 0);
}

TEST_F(TouchInputTest, TheMultiplierFollowsAimingAndTheStoredSettings) {
    test::TempPrefs prefs;
    Touchpad& pad = Pad();
    auto drag = Pointer({0, 0}, {100, 0});
    Zorvik::Events::PlayerAimActivated.Call();
    pad.OnDrag(drag);
    EXPECT_NEAR(pad.HorizontalValue(), 100 * 0.0061f * 6, 1e-4f);
    Zorvik::Events::PlayerAimDeactivated.Call();
    pad.OnDrag(drag);
    EXPECT_NEAR(pad.HorizontalValue(), 100 * 0.0061f * 20, 1e-4f);

    ASSERT_TRUE(Kelvane::SaveLoad::SetTouchpadSensitivity(50));
    Touchpad& stored = Pad(true, true);
    stored.OnDrag(drag);
    EXPECT_NEAR(stored.HorizontalValue(), 100 * 0.0061f * 50, 1e-4f);
    Zorvik::Events::PlayerAimActivated.Call();
    stored.OnDrag(drag);
    EXPECT_NEAR(stored.HorizontalValue(), 100 * 0.0061f * 14, 1e-4f);  // the default aiming setting
    Zorvik::Events::PlayerAimDeactivated.Call();
}

TEST_F(TouchInputTest, AnImageThatTakesNoHitsIsReported) {
    eng::LogCapture log;
    Pad(false);
    EXPECT_TRUE(log.Contains("Touchpad: UI gameObject raycast value has to be true."));
}

TEST(VirtualJoystickRead, FingerToStick) {
    struct Case {
        Vector2 finger;
        float horizontal, vertical;
        bool run;
    };
    // A background 300 wide: radius 150, run band |x| < 100 above the circle.
    const Case cases[] = {
        {{0, 200}, 0, 1, true},        {{120, 200}, 0.5145f, 0.8575f, false},
        {{0, 100}, 0, 0.6667f, false}, {{-99, 151}, -0.5483f, 0.8363f, true},
        {{0, 150}, 0, 1, false},       {{100, 200}, 0.4472f, 0.8944f, false},
        {{-300, 0}, -1, 0, false},     {{30, -60}, 0.2f, -0.4f, false},
        {{0, -400}, 0, -1, false},
    };
    for (const Case& c : cases) {
        const VirtualJoystick::Reading r = VirtualJoystick::Read(c.finger, 300);
        EXPECT_NEAR(r.horizontal, c.horizontal, 1e-3f) << c.finger.x << ", " << c.finger.y;
        EXPECT_NEAR(r.vertical, c.vertical, 1e-3f) << c.finger.x << ", " << c.finger.y;
        EXPECT_EQ(r.run, c.run) << c.finger.x << ", " << c.finger.y;
        EXPECT_LE(r.knob.magnitude(), 150.001f);
    }
    const VirtualJoystick::Reading none = VirtualJoystick::Read({50, 50}, 0);
    EXPECT_EQ(none.horizontal, 0);
    EXPECT_EQ(none.vertical, 0);
}

class JoystickTest : public TouchInputTest {
protected:
    /// A stick 300 wide whose centre is at the screen point (200, 150) of an overlay.
    JoystickTest() {
        eng::GameObject& background = eng::GameObject::Create("Background", true);
        background.rectTransform()->SetSizeDelta({300, 300});
        background.rectTransform()->SetAnchoredPosition({200, 150});
        eng::GameObject& knob = eng::GameObject::Create("Knob", true);
        knob.transform().SetParent(&background.transform(), false);
        stick = &background.AddComponent<VirtualJoystick>();
        stick->_imgBackground = &background.AddComponent<eng::Image>();
        stick->_imgJoystick = &knob.AddComponent<eng::Image>();
        tw.Step();
    }

    VirtualJoystick* stick = nullptr;
};

TEST_F(JoystickTest, TheKnobFollowsTheFingerAndReturnsOnRelease) {
    auto down = Pointer({200, 350});
    stick->OnPointerDown(down);
    EXPECT_NEAR(stick->VerticalValue(), 1, 1e-5f);
    EXPECT_NEAR(stick->HorizontalValue(), 0, 1e-5f);
    EXPECT_TRUE(stick->IsRun());
    const eng::Transform& knob = stick->_imgJoystick->transform();
    EXPECT_NEAR(knob.localPosition().y, 150, 1e-3f);
    auto drag = Pointer({275, 150});
    stick->OnDrag(drag);
    EXPECT_NEAR(stick->HorizontalValue(), 0.5f, 1e-5f);
    EXPECT_FALSE(stick->IsRun());
    EXPECT_NEAR(knob.localPosition().x, 75, 1e-3f);
    stick->OnPointerUp(drag);
    EXPECT_EQ(stick->HorizontalValue(), 0);
    EXPECT_EQ(stick->VerticalValue(), 0);
    EXPECT_FALSE(stick->IsRun());
    EXPECT_EQ(knob.localPosition(), eng::Vector3::zero);
}

TEST_F(JoystickTest, ThroughACameraTheFingerMeetsTheSticksPlane) {
    auto& camera = eng::GameObject::Create("Camera").AddComponent<eng::Camera>();
    eng::Transform& background = stick->_imgBackground->transform();
    background.SetPosition({0, 0, 10});
    const eng::Vector3 onStick = camera.WorldToScreenPoint({0, 75, 10});
    auto data = Pointer({onStick.x, onStick.y});
    data.pressEventCamera = &camera;
    stick->OnPointerDown(data);
    EXPECT_NEAR(stick->VerticalValue(), 0.5f, 1e-3f);
    EXPECT_NEAR(stick->HorizontalValue(), 0, 1e-3f);
    // Behind the camera the plane cannot be met: the stick stays as it was.
    background.SetPosition({0, 0, -10});
    auto away = Pointer({onStick.x + 40, onStick.y - 80});
    away.pressEventCamera = &camera;
    stick->OnDrag(away);
    EXPECT_NEAR(stick->VerticalValue(), 0.5f, 1e-3f);
}

TEST_F(TouchInputTest, AStickWhoseBackgroundTakesNoHitsIsReported) {
    eng::LogCapture log;
    eng::GameObject& background = eng::GameObject::Create("Background", true);
    auto& stick = background.AddComponent<VirtualJoystick>();
    auto& image = background.AddComponent<eng::Image>();
    image.SetRaycastTarget(false);
    stick._imgBackground = &image;
    tw.Step();
    EXPECT_TRUE(
        log.Contains("VirtualJoystick (ImgBackground): UI gameObject raycastTarger value has to be true."));
}

}  // namespace
