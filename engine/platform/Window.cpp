#include "engine/platform/Window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include <cstdlib>
#include <string_view>

#include "engine/core/log/Log.h"

namespace eng {
namespace {

constexpr int kGlMajor = 3;
constexpr int kGlMinor = 3;

std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "unknown";
}

// Mesa's EGL unloads its driver from an exit handler, which leaves the driver's own allocations
// without a reference, and leak checkers then report them. Keeping the driver mapped until the
// process ends keeps them reachable.
void KeepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) -> int {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("_dri.so") != std::string_view::npos ||
                name.find("libgallium") != std::string_view::npos)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// A window is for a person to look at: without an X or Wayland display SDL would still find a
// driver that draws nowhere visible. Naming a driver in SDL_VIDEODRIVER (a console's kmsdrm, say)
// is taken as knowing better.
bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, WindowFailure& failure,
                                     std::string& error) {
    failure = WindowFailure::None;
    if (settings.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else if (!HasDisplay()) {
        failure = WindowFailure::NoDisplay;
        error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failure = WindowFailure::NoDisplay;
        error = std::string("no display could be opened (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.offscreen)
        flags |= SDL_WINDOW_HIDDEN;
    else if (settings.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* sdlWindow = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!sdlWindow) {
        failure = WindowFailure::NoDisplay;
        error = std::string("no window could be opened (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context || epoxy_gl_version() < kGlMajor * 10 + kGlMinor || !epoxy_is_desktop_gl()) {
        failure = WindowFailure::NoOpenGl;
        error = std::string("no OpenGL 3.3 core profile context: ") +
                (context ? "the driver offers only OpenGL " + GlString(GL_VERSION) : SDL_GetError()) +
                "; a GL 3.3 driver is needed (Mesa's llvmpipe from libgl1-mesa-dri works without a GPU)";
        if (context)
            SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(sdlWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    KeepGlDriverLoaded();
    std::unique_ptr<Window> window(new Window());
    window->window_ = sdlWindow;
    window->context_ = context;
    window->offscreen_ = settings.offscreen;
    window->fullscreen_ = settings.fullscreen && !settings.offscreen;
    window->gl_ = {GlString(GL_VENDOR), GlString(GL_RENDERER), GlString(GL_VERSION)};
    window->SetVsync(settings.vsync && !settings.offscreen);
    return window;
}

Window::~Window() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::width() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return w;
}

int Window::height() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return h;
}

bool Window::touchScreen() const {
    return !offscreen_ && SDL_GetNumTouchDevices() > 0;
}

void Window::SetFullscreen(bool fullscreen) {
    if (offscreen_ || fullscreen == fullscreen_)
        return;
    if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_),
                                fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("fullscreen could not be switched: ") + SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
}

void Window::SetVsync(bool vsync) {
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0) {
        if (vsync)
            Log::Warning(std::string("vsync is not available: ") + SDL_GetError());
        vsync_ = false;
        return;
    }
    vsync_ = vsync;
}

void Window::Present() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

}  // namespace eng
