/*
 * Posts mouse and finger input to the fixture's world and compares the calls that interface
 * objects receive with an expected list, so both the set of events and their order are checked.
 * Recorders on the objects append to one shared log; a step runs the event system, which finds
 * what is under the pointer and sends the events to the nearest object that handles them. Where
 * one test runs several cases, it parks the pointer on empty space and clears the log before each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/ScriptedInput.h"

namespace {

using eng::Vector2;
using Log = std::vector<std::string>;

// The boxes overlap in the square from 150 to 200 on both axes. So (175, 175) is inside both,
// (120, 120) inside Back alone and (230, 230) inside Front alone, and the tests pick their points
// by this. Front is created second, which puts it on top.
class EventSystemTest : public test::UiFixture {
protected:
    // Two overlapping boxes: Back from (100, 100), Front from (150, 150), both 100 square.
    void SetUp() override {
        back_ = &Box("Back", canvas(), {100, 100}, {100, 100});
        front_ = &Box("Front", canvas(), {150, 150}, {100, 100});
        Record(*back_);
        Record(*front_);
    }
    eng::GameObject* back_ = nullptr;
    eng::GameObject* front_ = nullptr;
};

TEST_F(EventSystemTest, TheTopmostHitTargetGetsTheEventsInOrder) {
    MoveMouse({175, 175});
    PressMouse({175, 175});
    // One pixel away from the press is too little for a drag, so the recorder, which handles drags
    // too, logs a click and no BeginDrag.
    ReleaseMouse({176, 175});
    MoveMouse({400, 400});
    EXPECT_EQ(log_, (Log{"Front.Enter", "Front.Down", "Front.Up", "Front.Click", "Front.Exit"}));
}

TEST_F(EventSystemTest, HiddenAndNonRaycastElementsLetPointersThrough) {
    struct Case {
        const char* name;
        std::function<void(eng::GameObject&)> change;
    };
    const Case cases[] = {
        {"switched off", [](eng::GameObject& o) { o.SetActive(false); }},
        {"graphic disabled", [](eng::GameObject& o) { o.GetComponent<eng::Image>()->SetEnabled(false); }},
        {"not a raycast target",
         [](eng::GameObject& o) { o.GetComponent<eng::Image>()->SetRaycastTarget(false); }},
    };
    for (const Case& c : cases) {
        // Undo the previous case first, so that each case tests a single change.
        front_->SetActive(true);
        front_->GetComponent<eng::Image>()->SetEnabled(true);
        front_->GetComponent<eng::Image>()->SetRaycastTarget(true);
        c.change(*front_);
        // The previous case left the pointer on Back. Moving it to empty space and then clearing
        // the log drops the Exit this causes and makes the next Click begin with a new Enter;
        // without it Back.Enter would be missing from the second case on.
        MoveMouse({400, 400});
        log_.clear();
        Click({175, 175});
        EXPECT_EQ(log_, (Log{"Back.Enter", "Back.Down", "Back.Up", "Back.Click"})) << c.name;
    }
    // An invisible graphic still takes hits.
    front_->SetActive(true);
    front_->GetComponent<eng::Image>()->SetEnabled(true);
    front_->GetComponent<eng::Image>()->SetRaycastTarget(true);
    front_->GetComponent<eng::Image>()->SetColor(eng::Color::clear);
    MoveMouse({400, 400});
    log_.clear();
    Click({175, 175});
    EXPECT_EQ(log_, (Log{"Front.Enter", "Front.Down", "Front.Up", "Front.Click"}));
}

TEST_F(EventSystemTest, EventsGoUpToTheNearestHandlerAndEnterExitFollowTheHierarchy) {
    // Panel spans x 400 to 700 and has no image, so it is hit only through its children: Left at
    // 400 to 500 and Right at 600 to 700.
    eng::GameObject& panel = Element("Panel", canvas(), {400, 100}, {300, 100});
    Record(panel);
    Box("Left", panel, {0, 0}, {100, 100});  // no handlers of its own
    auto& right = Box("Right", panel, {200, 0}, {100, 100});
    Record(right);
    MoveMouse({450, 150});
    PressMouse({450, 150});
    ReleaseMouse({450, 150});
    EXPECT_EQ(log_, (Log{"Panel.Enter", "Panel.Down", "Panel.Up", "Panel.Click"}));
    log_.clear();
    // From one child to another: the panel, common to both, is neither left nor entered.
    MoveMouse({650, 150});
    // x = 950 is past Right and Panel, which both end at 700. The exits run from the child up to
    // the parent.
    MoveMouse({950, 150});
    EXPECT_EQ(log_, (Log{"Right.Enter", "Right.Exit", "Panel.Exit"}));
}

TEST_F(EventSystemTest, ReleaseElsewhereGivesUpButNoClick) {
    // No move comes first: the press carries its own position, and Enter is sent ahead of Down.
    // The release then jumps to empty space, so Up still goes to the pressed object, Exit follows,
    // and no drag has begun.
    PressMouse({120, 120});
    ReleaseMouse({400, 400});
    EXPECT_EQ(log_, (Log{"Back.Enter", "Back.Down", "Back.Up", "Back.Exit"}));
}

TEST_F(EventSystemTest, DragsStartPastTheThresholdAndCarryTheDeltaSincePreviousEvent) {
    PressMouse({110, 110});
    MoveMouse({113, 110});  // under the 5-pixel threshold
    // This is (7, 4) from the press, about 8 pixels, so the drag begins. Its first delta is
    // counted from the previous move at (113, 110), which gives (4, 4) and not (7, 4).
    MoveMouse({117, 114});
    MoveMouse({127, 114});
    ReleaseMouse({127, 114});
    // Back is both the pressed and the dragged object and the pointer is still on it, so the click
    // is kept and comes between Up and EndDrag.
    EXPECT_EQ(log_, (Log{"Back.Enter", "Back.Down", "Back.BeginDrag", "Back.Drag(4,4)", "Back.Drag(10,0)",
                         "Back.Up", "Back.Click", "Back.EndDrag"}));
}

TEST_F(EventSystemTest, ADragTakenOverByAParentIsNoClickOfTheChild) {
    // Handles presses but neither enters nor drags, so those go up to the parent list while the
    // presses stop here.
    class PressOnly : public eng::Behaviour,
                      public eng::PointerDownHandler,
                      public eng::PointerUpHandler,
                      public eng::PointerClickHandler {
    public:
        Log* log = nullptr;
        void OnPointerDown(eng::PointerEventData&) override { log->push_back("Button.Down"); }
        void OnPointerUp(eng::PointerEventData&) override { log->push_back("Button.Up"); }
        void OnPointerClick(eng::PointerEventData&) override { log->push_back("Button.Click"); }
    };
    eng::GameObject& list = Element("List", canvas(), {400, 100}, {200, 300});
    Record(list);
    Box("Button", list, {0, 0}, {200, 50}).AddComponent<PressOnly>().log = &log_;
    PressMouse({450, 110});
    // 25 pixels is past the threshold but still inside the button, which covers y 100 to 150. The
    // missing click is therefore due to the list taking the drag. Button.Up is sent at that
    // moment, ahead of the first Drag, and not at the release.
    MoveMouse({450, 135});
    ReleaseMouse({450, 135});
    EXPECT_EQ(log_, (Log{"List.Enter", "Button.Down", "List.BeginDrag", "Button.Up", "List.Drag(0,25)",
                         "List.EndDrag"}));
}

TEST_F(EventSystemTest, EachFingerIsItsOwnPointer) {
    // Both fingers act in the same frames, and their events are handled in the order posted.
    // Finger 11 starts a drag on Back by moving (10, 6), about 12 pixels, while finger 12 taps
    // Front without moving; neither disturbs the other's press.
    input().Post(eng::InputEvent::FingerDown(11, {120, 120}));
    input().Post(eng::InputEvent::FingerDown(12, {240, 240}));
    Step();
    input().Post(eng::InputEvent::FingerMove(11, {130, 126}));
    input().Post(eng::InputEvent::FingerUp(12, {240, 240}));
    Step();
    input().Post(eng::InputEvent::FingerMove(11, {131, 126}));
    input().Post(eng::InputEvent::FingerUp(11, {131, 126}));
    Step();
    EXPECT_EQ(log_, (Log{"Back.Enter", "Back.Down", "Front.Enter", "Front.Down", "Back.BeginDrag",
                         "Back.Drag(10,6)", "Front.Up", "Front.Click", "Front.Exit", "Back.Drag(1,0)",
                         "Back.Up", "Back.Click", "Back.EndDrag", "Back.Exit"}));
    // A finger is over the interface only while it touches.
    EXPECT_FALSE(events().IsPointerOverUI(0));
}

TEST_F(EventSystemTest, PressesThatHitNothingFallThroughToTheGame) {
    PressMouse({500, 500});
    EXPECT_FALSE(events().IsPointerPressedOnUI());
    EXPECT_FALSE(events().pressConsumedThisFrame());
    EXPECT_FALSE(events().IsPointerOverUI());
    ReleaseMouse({500, 500});
    PressMouse({120, 120});
    EXPECT_TRUE(events().IsPointerPressedOnUI());
    EXPECT_TRUE(events().pressConsumedThisFrame());
    EXPECT_TRUE(events().IsPointerOverUI());
    // A frame without input: the consumed flag lasts for the frame of the press, the pressed state
    // until the release.
    Step();
    EXPECT_FALSE(events().pressConsumedThisFrame());
    EXPECT_TRUE(events().IsPointerPressedOnUI());  // held down on it
    ReleaseMouse({500, 500});
    EXPECT_FALSE(events().IsPointerPressedOnUI());
    // Other mouse buttons do nothing to the interface, but their presses on it count as consumed.
    input().Post(eng::InputEvent::MouseButtonDown(1, {120, 120}));
    Step();
    EXPECT_TRUE(events().pressConsumedThisFrame());
    // The one Down comes from the earlier press with button 0; the press with button 1 added none.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "Back.Down"), 1);
}

TEST_F(EventSystemTest, ScriptedInputDrivesThePointersOfAHeadlessRun) {
    auto& script = world_.world().Service<eng::ScriptedInput>();
    script.At(2, eng::InputEvent::MouseMove({230, 230}, {}));
    script.At(3, eng::InputEvent::MouseButtonDown(0, {230, 230}));
    script.At(4, eng::InputEvent::MouseButtonUp(0, {230, 230}));
    // The last scripted entry is for frame 4, so four steps are needed to reach the release and
    // its click.
    Step(4);
    EXPECT_EQ(log_, (Log{"Front.Enter", "Front.Down", "Front.Up", "Front.Click"}));
}

TEST_F(EventSystemTest, TheInterfaceMovingUnderAStillMouseEntersAndExits) {
    MoveMouse({320, 320});
    EXPECT_TRUE(log_.empty());
    // Front now covers 300 to 400 on both axes and so lies under the pointer at (320, 320). No
    // input is posted after this, so the Enter depends on the hit test running in idle frames too.
    front_->rectTransform()->SetAnchoredPosition({300, 300});
    Step();
    front_->SetActive(false);
    Step();
    EXPECT_EQ(log_, (Log{"Front.Enter"}));  // an object switched off gets no exit
    EXPECT_FALSE(events().IsPointerOverUI());
}

}  // namespace
