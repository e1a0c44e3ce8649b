/*
 * Gives interface tests a world with a canvas, helpers to build elements on it and helpers to feed
 * it input. An input helper posts an event and then steps a frame, so the resulting calls have
 * been delivered when it returns. EventRecorder components turn those calls into text in one log,
 * which tests compare and clear. Elements are placed by their bottom-left corners, so positions in
 * a test can be added up by hand.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/RectTransform.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "support/TestWorld.h"

namespace test {

/// Appends "<object>.<event>" for every interface event it receives (drags with their delta).
class EventRecorder : public eng::Behaviour,
                      public eng::PointerDownHandler,
                      public eng::PointerUpHandler,
                      public eng::PointerClickHandler,
                      public eng::PointerEnterHandler,
                      public eng::PointerExitHandler,
                      public eng::BeginDragHandler,
                      public eng::DragHandler,
                      public eng::EndDragHandler,
                      public eng::BackHandler {
public:
    // Not owned. Record points it at the fixture's log; while it is null, events are received but
    // not recorded.
    std::vector<std::string>* log = nullptr;
    // When false, Back is still recorded but the event is left unused.
    bool useBack = true;

    void OnPointerDown(eng::PointerEventData&) override { Add("Down"); }
    void OnPointerUp(eng::PointerEventData&) override { Add("Up"); }
    void OnPointerClick(eng::PointerEventData&) override { Add("Click"); }
    void OnPointerEnter(eng::PointerEventData&) override { Add("Enter"); }
    void OnPointerExit(eng::PointerEventData&) override { Add("Exit"); }
    void OnBeginDrag(eng::PointerEventData&) override { Add("BeginDrag"); }
    // The delta is cut to whole numbers towards zero, so 4.9 is logged as 4 and -0.5 as 0. Moves
    // by whole pixels keep the log exact.
    void OnDrag(eng::PointerEventData& data) override {
        Add("Drag(" + std::to_string(static_cast<int>(data.delta.x)) + "," +
            std::to_string(static_cast<int>(data.delta.y)) + ")");
    }
    void OnEndDrag(eng::PointerEventData&) override { Add("EndDrag"); }
    void OnBack(eng::BaseEventData& data) override {
        Add("Back");
        if (useBack)
            data.Use();
    }

private:
    // The object's name is the prefix, so recorded objects need different names to be told apart
    // in the log.
    void Add(const std::string& what) {
        if (log)
            log->push_back(name() + "." + what);
    }
};

/// A world with an overlay canvas on a screen of a given size, and pointers and keys posted to its
/// input system as a device would.
class UiFixture : public ::testing::Test {
protected:
    // Tests pass the same size to the canvases' Draw as the input system gets here, so pointer and
    // drawn positions agree.
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    // world_ has to exist before the body runs, because the input system is fetched from it. The
    // canvas is ready before a derived class's constructor body or SetUp, so both may add elements
    // to it.
    UiFixture() : world_(1.0f / 60.0f) {
        input().SetScreenSize(kWidth, kHeight);
        canvasObject_ = &eng::GameObject::Create("Canvas", true);
        canvas_ = &canvasObject_->AddComponent<eng::Canvas>();
    }

    eng::InputSystem& input() { return world_.world().Service<eng::InputSystem>(); }
    eng::EventSystem& events() { return world_.world().Service<eng::EventSystem>(); }
    eng::CanvasSystem& canvases() { return world_.world().Service<eng::CanvasSystem>(); }
    eng::GameObject& canvas() { return *canvasObject_; }
    void Step(int frames = 1) { world_.Step(frames); }

    /// An element under `parent` whose bottom-left corner is at `min` in the parent (bottom-left
    /// anchors and pivot), `size` big.
    eng::GameObject& Element(const std::string& name, eng::GameObject& parent, eng::Vector2 min,
                             eng::Vector2 size) {
        // The true asks for an object with a RectTransform, which is dereferenced below without a
        // check.
        eng::GameObject& object = eng::GameObject::Create(name, true);
        object.transform().SetParent(&parent.transform(), false);
        eng::RectTransform& rect = *object.rectTransform();
        // With anchors and pivot all at the bottom left, the position is that corner and the size
        // delta is the full size. Nested positions add up: a child at (200, 0) in a panel at (400,
        // 100) starts at (600, 100) on the canvas.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(min);
        rect.SetSizeDelta(size);
        return object;
    }
    /// An element with an image, drawn and hit over its rectangle.
    eng::GameObject& Box(const std::string& name, eng::GameObject& parent, eng::Vector2 min,
                         eng::Vector2 size) {
        // Where boxes with the same parent overlap, the one made later is on top and takes the
        // hits.
        eng::GameObject& object = Element(name, parent, min, size);
        object.AddComponent<eng::Image>();
        return object;
    }
    // The recorder handles presses, clicks and drags, so these stop at this object. Leave it off a
    // child whose events should reach its parent.
    EventRecorder& Record(eng::GameObject& object) {
        auto& recorder = object.AddComponent<EventRecorder>();
        recorder.log = &log_;
        return recorder;
    }

    // One frame each: the events reach the interface in that frame's Input phase.
    void MoveMouse(eng::Vector2 at) {
        input().Post(eng::InputEvent::MouseMove(at, {}));
        Step();
    }
    // No MoveMouse is needed first: the press brings its own position, and an object newly under
    // the pointer gets Enter before Down.
    void PressMouse(eng::Vector2 at) {
        input().Post(eng::InputEvent::MouseButtonDown(0, at));
        Step();
    }
    void ReleaseMouse(eng::Vector2 at) {
        input().Post(eng::InputEvent::MouseButtonUp(0, at));
        Step();
    }
    // Takes three frames. An object the pointer was not on before logs Enter, Down, Up and Click;
    // if it was already there, Enter is missing.
    void Click(eng::Vector2 at) {
        MoveMouse(at);
        PressMouse(at);
        ReleaseMouse(at);
    }
    // Down and up go into separate frames, so the key is held for one whole frame and is up again
    // on return.
    void Key(eng::KeyCode key) {
        input().Post(eng::InputEvent::KeyDown(key));
        Step();
        input().Post(eng::InputEvent::KeyUp(key));
        Step();
    }

    TestWorld world_;
    eng::GameObject* canvasObject_ = nullptr;
    eng::Canvas* canvas_ = nullptr;
    // Shared by all recorders, so it keeps the order of events across objects and not just within
    // one.
    std::vector<std::string> log_;
};

}  // namespace test
