#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/object/GameObject.h"
#include "engine/core/object/Transform.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "support/TestWorld.h"

namespace test {

/// A deterministic world drawn for real into an offscreen frame through Mesa, with no display.
class OffscreenRender : public ::testing::Test {
protected:
    static constexpr int kWidth = 96;
    static constexpr int kHeight = 64;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        eng::WindowSettings settings;
        settings.width = width_;
        settings.height = height_;
        settings.offscreen = true;
        eng::WindowFailure failure = eng::WindowFailure::None;
        std::string error;
        window_ = eng::Window::Open(settings, failure, error);
        ASSERT_TRUE(window_) << error;
        world_ = std::make_unique<TestWorld>(1.0f / 60.0f);
        renderer_ = std::make_unique<eng::Renderer>(world_->world());
        renderer_->SetTargetSize(width_, height_);
    }
    void TearDown() override {
        renderer_.reset();
        world_.reset();
        window_.reset();
    }

    /// Steps frames and reads the last back.
    const eng::Texture& Render(int frames = 1) {
        world_->Step(frames);
        frame_ = std::make_unique<eng::Texture>(renderer_->CaptureFrame());
        return *frame_;
    }
    /// A pixel of the last frame, x from the left and y from the top.
    eng::Color Pixel(int x, int y) const { return frame_->GetPixel(x, y); }

    eng::Camera& AddCamera(eng::Vector3 position, eng::Vector3 euler) {
        eng::GameObject& object = eng::GameObject::Create("Camera");
        object.SetTag("MainCamera");
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        return object.AddComponent<eng::Camera>();
    }
    eng::Light& AddSun(eng::Vector3 euler) {
        eng::GameObject& object = eng::GameObject::Create("Sun");
        object.transform().SetEulerAngles(euler);
        return object.AddComponent<eng::Light>();
    }
    eng::MeshRenderer& AddMesh(const std::string& mesh, eng::Vector3 position, eng::Vector3 scale,
                               eng::Material material = {}) {
        eng::GameObject& object = eng::GameObject::Create(mesh);
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        auto& renderer = object.AddComponent<eng::MeshRenderer>();
        renderer.SetMesh(mesh);
        renderer.SetMaterial(std::move(material));
        return renderer;
    }

    // The frame's size; a fixture of its own may set another before SetUp.
    int width_ = kWidth;
    int height_ = kHeight;
    std::unique_ptr<eng::Window> window_;
    std::unique_ptr<TestWorld> world_;
    std::unique_ptr<eng::Renderer> renderer_;
    std::unique_ptr<eng::Texture> frame_;
};

}  // namespace test
