/*
 * Drives a recording panel through showing, hiding, scene loading and pausing, and compares the
 * exact frame of each hook with the expected one. The panel writes show and hide hooks to its own
 * list and creation and subscription hooks to a list shared by every panel, so the first tells
 * when a panel changed and the second in what order panels were set up or torn down. The fixture
 * clears the shared list, points the content root at the test panels and fixes the ease before
 * each test. The table test and the sequence test build one panel by hand, while the manager tests
 * load a scene and reach its panels through the canvas.
 */
#include "game/framework/ui/CanvasElement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/content/Content.h"
#include "engine/core/content/SceneManager.h"
#include "engine/core/log/Log.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Ref.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/Time.h"
#include "engine/tween/Tweens.h"
#include "game/GameTypes.h"
#include "game/framework/events/Events.h"
#include "game/framework/ui/CanvasManager.h"
#include "support/TestWorld.h"

namespace {

using Zorvik::Events;
using Zorvik::UI::CanvasElement;

// The macro has to expand to a string literal, because the folder name is joined to it by literal
// concatenation.
const std::string kFixtures = KELVANE_FIXTURE_DIR "/panels";

/// The order in which every panel's creation and subscription hooks ran, as "name:Hook".
std::vector<std::string> creationOrder;

/// A panel that notes its hooks: "Hook@frame" in its own list for the show and hide hooks, and
/// "name:Hook" in `creationOrder` for the others. With `showsOnPause` it shows on GamePaused and hides
/// on GameResumed.
class UiTestPanel : public CanvasElement {
public:
    // Read in both Subscribe and Unsubscribe, so it must hold its final value before the first and
    // not change before the second; otherwise handlers would be left behind or never added.
    bool showsOnPause = false;
    std::vector<std::string> hooks;

    using CanvasElement::Hide;
    using CanvasElement::InstantHide;
    using CanvasElement::InstantShow;
    using CanvasElement::Show;

    // Records the call before looking at the flag, so panels that ignore pausing still appear in
    // the order list.
    void Subscribe() override {
        creationOrder.push_back(name() + ":Subscribe");
        if (showsOnPause) {
            Events::GamePaused += {this, &UiTestPanel::Show};
            Events::GameResumed += {this, &UiTestPanel::Hide};
        }
    }
    // Removes the same object and method pairs that Subscribe added, under the same flag.
    void Unsubscribe() override {
        creationOrder.push_back(name() + ":Unsubscribe");
        if (showsOnPause) {
            Events::GamePaused -= {this, &UiTestPanel::Show};
            Events::GameResumed -= {this, &UiTestPanel::Hide};
        }
    }

    static void Reflect(eng::TypeBuilder<UiTestPanel>& type) {
        type.Field<&UiTestPanel::showsOnPause>("showsOnPause");
    }

protected:
    // Awake and Start go to the shared list because the tests compare their order across panels;
    // the show and hide hooks matter per panel and go to its own list.
    void Awake() override { creationOrder.push_back(name() + ":Awake"); }
    void Start() override { creationOrder.push_back(name() + ":Start"); }
    void OnStartShowing() override { Note("StartShowing"); }
    void OnFinishShowing() override { Note("FinishShowing"); }
    void OnStartHiding() override { Note("StartHiding"); }
    void OnFinishHiding() override {
        // Still on here: the object goes off only after this hook.
        Note(gameObject().activeSelf() ? "FinishHiding" : "FinishHiding(off)");
    }

private:
    // The frame is read when the hook runs, so an entry such as "FinishShowing@4" pins both the
    // event and its timing.
    void Note(const std::string& hook) {
        hooks.push_back(hook + "@" + std::to_string(eng::Time::frameCount()));
    }
};

// Shared setup for the panel tests. The content root and the time scale are global to the process,
// so the destructor puts both back for whichever test runs next.
class CanvasElementTest : public testing::Test {
protected:
    CanvasElementTest() {
        // The fixture is constructed anew for every test, but a function-local static is
        // initialised once, so the types are registered a single time per process.
        static const bool registered = [] {
            Kelvane::RegisterGameTypes();
            eng::RegisterType<UiTestPanel, CanvasElement>("UiTestPanel");
            return true;
        }();
        (void)registered;
        // A linear ease makes tween values simple fractions of the elapsed time, which the scale
        // check in the sequence test relies on.
        eng::Tweens::SetDefaultEase(eng::Ease::Linear);
        creationOrder.clear();
        previousRoot_ = eng::Content::Root();
        eng::Content::SetRoot(kFixtures);
    }
    ~CanvasElementTest() override {
        eng::Content::SetRoot(previousRoot_);
        eng::Time::SetTimeScale(1);
    }

    /// A hidden panel on an interface object.
    static UiTestPanel& MakeHiddenPanel(float showTime, float hideTime) {
        // The panel ends up switched off with an empty hook list: the case that only hides a
        // hidden panel expects no entries at all, so Deactivate must not run the hide hooks.
        eng::GameObject& object = eng::GameObject::Create("panel", true);
        object.SetLayer(eng::Layers::UI);
        auto& panel = object.AddComponent<UiTestPanel>();
        panel.showTime = showTime;
        panel.hideTime = hideTime;
        panel.Deactivate();
        return panel;
    }

    // Dereferences the search result directly, so call it only once a scene holding an object
    // named "Canvas" is loaded.
    static eng::GameObject& Canvas() { return *eng::GameObject::Find("Canvas"); }

    // Frames of a quarter second: a delay of 0.5 s started in frame F finishes in frame F + 3, one of
    // 0.25 s in F + 2 and one of 0 in F + 1.
    test::TestWorld tw{0.25f};

private:
    std::string previousRoot_;
};

// --- show and hide ---------------------------------------------------------------------------

TEST_F(CanvasElementTest, ShowAndHideFollowThePanelStates) {
    using Action = std::function<void(UiTestPanel&)>;
    const Action show = [](UiTestPanel& p) { p.Show(); };
    const Action instantShow = [](UiTestPanel& p) { p.InstantShow(); };
    const Action hide = [](UiTestPanel& p) { p.Hide(); };
    const Action instantHide = [](UiTestPanel& p) { p.InstantHide(); };
    // Each script entry is a frame and the call made in it. With 0.5 s, a show in frame 1 finishes
    // in frame 4; a second show in frame 2 moves the finish to 2 + 3 = 5, and the missing
    // "FinishShowing@4" proves that the first delay was dropped. The instant variants run the
    // start and finish hooks in the same frame.
    const struct {
        const char* name;
        float showTime;
        float hideTime;
        std::vector<std::pair<std::int64_t, Action>> script;
        std::vector<std::string> hooks;
        bool visible;
    } cases[] = {
        {"hiding a hidden panel", 0.5f, 0.5f, {{1, hide}, {2, instantHide}}, {}, false},
        {"show finishes after its time",
         0.5f,
         0.5f,
         {{1, show}},
         {"StartShowing@1", "FinishShowing@4"},
         true},
        {"show time 0 finishes on the next frame",
         0,
         0,
         {{1, show}},
         {"StartShowing@1", "FinishShowing@2"},
         true},
        {"hide before the show finished",
         0.5f,
         0.5f,
         {{1, show}, {2, hide}},
         {"StartShowing@1", "StartHiding@2", "FinishHiding@5"},
         false},
        {"show before the hide finished",
         0.5f,
         0.5f,
         {{1, instantShow}, {2, hide}, {3, show}},
         {"StartShowing@1", "FinishShowing@1", "StartHiding@2", "StartShowing@3", "FinishShowing@6"},
         true},
        {"showing a visible panel runs both hooks again",
         0.5f,
         0.5f,
         {{1, show}, {5, show}},
         {"StartShowing@1", "FinishShowing@4", "StartShowing@5", "FinishShowing@8"},
         true},
        {"a second show restarts the delay",
         0.5f,
         0.5f,
         {{1, show}, {2, show}},
         {"StartShowing@1", "StartShowing@2", "FinishShowing@5"},
         true},
        {"a second hide restarts the delay",
         0,
         0.25f,
         {{1, instantShow}, {2, hide}, {3, hide}},
         {"StartShowing@1", "FinishShowing@1", "StartHiding@2", "StartHiding@3", "FinishHiding@5"},
         false},
        {"instant hide while showing",
         0.5f,
         0.5f,
         {{1, show}, {2, instantHide}, {3, hide}},
         {"StartShowing@1", "StartHiding@2", "FinishHiding@2"},
         false},
        {"instant show while hiding",
         0.5f,
         0.5f,
         {{1, instantShow}, {2, hide}, {3, instantShow}},
         {"StartShowing@1", "FinishShowing@1", "StartHiding@2", "StartShowing@3", "FinishShowing@3"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per case restarts the frame count, which is why every script can begin at
        // frame 1.
        test::TestWorld world(0.25f);
        UiTestPanel& panel = MakeHiddenPanel(c.showTime, c.hideTime);
        // The actions are only queued here and run inside Step, so the panel and the case must
        // still exist then.
        for (const auto& [frame, action] : c.script) world.At(frame, [&panel, action] { action(panel); });
        // The last hook expected in any case falls in frame 8, so twelve frames leave four more in
        // which a stray late finish would show up.
        world.Step(12);
        EXPECT_EQ(panel.hooks, c.hooks);
        EXPECT_EQ(panel.gameObject().activeSelf(), c.visible);
    }
}

// The panel shrinks from 1 to 0 in one second, a quarter per frame. Hiding starts in frame 3 and,
// with 0.25 s to run, finishes in frame 5, before the sequence would have ended.
TEST_F(CanvasElementTest, HidingKillsTheSequencesThePanelStarted) {
    UiTestPanel& panel = MakeHiddenPanel(0, 0.25f);
    tw.At(1, [&] {
        panel.InstantShow();
        panel.Sequence({panel.Scale(0, 1)});
    });
    tw.At(3, [&] { panel.Hide(); });
    tw.Step(4);
    // One frame after Hide the sequence still runs, so it is the end of the hide that kills it,
    // not its start.
    EXPECT_TRUE(panel.IsAnySequenceRunning());
    tw.Step(1);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_FALSE(panel.IsAnySequenceRunning());
    // Killed where it stood after three of its four steps, not completed.
    EXPECT_NEAR(panel.GetScaleX(), 0.25f, 1e-4f);
}

// --- the manager -----------------------------------------------------------------------------

TEST_F(CanvasElementTest, TheManagerWakesAndSubscribesEveryPanelBelowItAndLeavesThemHidden) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Panels"));
    // B starts switched off in the scene; switching it on wakes its child C with it, so C is awake
    // before its own subscription too.
    const std::vector<std::string> created = {"A:Awake",     "A:Subscribe", "B:Awake", "C:Awake",
                                              "B:Subscribe", "C:Subscribe", "D:Awake", "D:Subscribe"};
    // Must stop the test when the list is too short, since the range built next would otherwise
    // reach past its end. Only the leading entries are compared because further hooks may follow
    // them.
    ASSERT_GE(creationOrder.size(), created.size()) << testing::PrintToString(creationOrder);
    EXPECT_EQ(std::vector<std::string>(creationOrder.begin(), creationOrder.begin() + created.size()),
              created);

    // The argument true lets the search return panels that are switched off; all four are hidden
    // by now. They come in the order A, B, C, D, which the indices below depend on.
    const std::vector<UiTestPanel*> panels = Canvas().GetComponentsInChildren<UiTestPanel>(true);
    ASSERT_EQ(panels.size(), 4u);
    for (const UiTestPanel* panel : panels) {
        SCOPED_TRACE(panel->name());
        EXPECT_FALSE(panel->gameObject().activeSelf());
    }
    EXPECT_FLOAT_EQ(panels[1]->showTime, 0.5f);
    EXPECT_FLOAT_EQ(panels[1]->hideTime, 0.25f);
    EXPECT_FLOAT_EQ(panels[0]->showTime, 0);
    // Gives active objects their first frames, so that any panel still switched on would have run
    // Start.
    tw.Step(2);
    std::vector<std::string> started;
    for (const std::string& entry : creationOrder) {
        if (entry.ends_with(":Start"))
            started.push_back(entry);
    }
    // Hidden panels have had no first frame; the panel outside the interface is left as it was.
    EXPECT_EQ(started, std::vector<std::string>{"Loose:Start"});
    EXPECT_TRUE(Canvas().activeSelf());
    EXPECT_TRUE(eng::GameObject::Find("Loose")->activeSelf());
}

// With the time scale at 0, delays measured in scaled time would never end. A has no delays, so it
// finishes one frame after each event; B needs 0.5 s to show, finishing at +3, and 0.25 s to hide,
// finishing at 4 + 2 = +6.
TEST_F(CanvasElementTest, HiddenPanelsShownByGamePausedFinishInRealTimeAtTimeScaleZero) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Panels"));
    const std::vector<UiTestPanel*> panels = Canvas().GetComponentsInChildren<UiTestPanel>(true);
    UiTestPanel& a = *panels[0];
    UiTestPanel& b = *panels[1];
    eng::Time::SetTimeScale(0);
    // Counted from the current frame, so the expectations do not depend on how many frames have
    // already passed.
    const std::int64_t paused = eng::Time::frameCount() + 1;
    tw.At(paused, [] { Events::GamePaused.Call(); });
    tw.At(paused + 4, [] { Events::GameResumed.Call(); });
    // Runs to seven frames after the pause, one beyond the last expected hook.
    tw.Step(8);
    const auto at = [paused](const char* hook, std::int64_t after) {
        return std::string(hook) + "@" + std::to_string(paused + after);
    };
    EXPECT_EQ(a.hooks, (std::vector<std::string>{at("StartShowing", 0), at("FinishShowing", 1),
                                                 at("StartHiding", 4), at("FinishHiding", 5)}));
    EXPECT_EQ(b.hooks, (std::vector<std::string>{at("StartShowing", 0), at("FinishShowing", 3),
                                                 at("StartHiding", 4), at("FinishHiding", 6)}));
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_FALSE(b.gameObject().activeSelf());
    // The fourth panel, D, reacts to neither event.
    EXPECT_TRUE(panels[3]->hooks.empty());
}

TEST_F(CanvasElementTest, TheManagersEndUnsubscribesItsPanelsInOrder) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Panels"));
    // Drops the entries from loading, so that only what the teardown records is compared.
    creationOrder.clear();
    // Opened before the scene change, so a warning from the teardown itself would be counted as
    // well.
    eng::LogCapture log;
    // Loading another scene ends the manager along with the old one, and that is what triggers the
    // unsubscribing.
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Empty"));
    EXPECT_EQ(creationOrder,
              (std::vector<std::string>{"A:Unsubscribe", "B:Unsubscribe", "C:Unsubscribe", "D:Unsubscribe"}));
    // Had a handler been left behind, the raise would find its object gone and warn.
    Events::GamePaused.Call();
    Events::GameResumed.Call();
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0u);
}

TEST_F(CanvasElementTest, APanelDestroyedBeforeItsManagerIsSkippedAtTheManagersEnd) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Panels"));
    UiTestPanel& d = *Canvas().GetComponentsInChildren<UiTestPanel>(true)[3];
    eng::Destroy(d.gameObject());
    // Lets the destruction take effect before the list is cleared, so anything D records while
    // going away stays out of the comparison.
    tw.Step();
    creationOrder.clear();
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Empty"));
    EXPECT_EQ(creationOrder, (std::vector<std::string>{"A:Unsubscribe", "B:Unsubscribe", "C:Unsubscribe"}));
}

}  // namespace
