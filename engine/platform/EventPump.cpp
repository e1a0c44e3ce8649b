#include "engine/platform/EventPump.h"

#include <SDL.h>

#include "engine/core/world/World.h"
#include "engine/input/detail/SdlEventSink.h"
#include "engine/platform/Application.h"

namespace eng {

void EventPump::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        detail::DeliverSdlEvent(world_, &event);
        if (event.type == SDL_QUIT) {
            Application::Quit();
            continue;
        }
        if (event.type != SDL_WINDOWEVENT)
            continue;
        switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                world_.SendApplicationFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                world_.SendApplicationFocus(false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                SetPaused(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                SetPaused(false);
                break;
            case SDL_WINDOWEVENT_CLOSE:
                Application::Quit();
                break;
            default:
                break;
        }
    }
}

void EventPump::SetPaused(bool paused) {
    // Restoring a window that was never minimised is not a resume.
    if (paused == paused_)
        return;
    paused_ = paused;
    world_.SendApplicationPause(paused);
}

}  // namespace eng
