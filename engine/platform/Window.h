#pragma once

#include <memory>
#include <string>

namespace eng {

/// How a window is opened.
struct WindowSettings {
    std::string title = "Kelvane";
    int width = 1280;  // pixels
    int height = 720;
    bool fullscreen = false;  // the desktop's resolution, borderless
    bool vsync = true;
    /// No visible window and no display needed: SDL's offscreen driver with an EGL surface.
    bool offscreen = false;
};

/// Why a window could not be opened.
enum class WindowFailure { None, NoDisplay, NoOpenGl };

/// The OpenGL implementation behind a window's context.
struct GlInfo {
    std::string vendor;
    std::string renderer;
    std::string version;
};

/// An SDL window with an OpenGL 3.3 core context, current on the thread that opened it for the
/// window's whole life. One window per process. Everything that draws with GL must be destroyed
/// before the window.
class Window {
public:
    /// Opens the window and makes its context current. On failure returns null, sets `failure` and
    /// `error` to one line naming what is missing.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, WindowFailure& failure,
                                        std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Size of the drawable area in pixels; follows resizes and fullscreen switches.
    int width() const;
    int height() const;
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool fullscreen);
    bool vsync() const { return vsync_; }
    /// Swaps in step with the display's refresh; logs and stays off when the driver refuses.
    void SetVsync(bool vsync);
    bool offscreen() const { return offscreen_; }
    const GlInfo& gl() const { return gl_; }
    /// Whether the platform reports a touch screen (never for an offscreen frame).
    bool touchScreen() const;

    /// Shows the frame drawn into the default framebuffer.
    void Present();

private:
    Window() = default;

    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool offscreen_ = false;
    GlInfo gl_;
};

}  // namespace eng
