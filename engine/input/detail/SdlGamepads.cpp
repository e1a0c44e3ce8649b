/*
 * Keeps one SDL controller handle open per instance id: Open turns a device index into that id and
 * stores the handle, Close finds it by id, and the destructor closes whatever remains.
 */
#include "engine/input/detail/SdlGamepads.h"

#include <SDL2/SDL.h>

#include <map>
#include <string>

#include "engine/core/log/Log.h"

namespace eng::detail {

struct SdlGamepads::Handles {
    std::map<std::int64_t, SDL_GameController*> open;
};

SdlGamepads::SdlGamepads(World&) : handles_(std::make_unique<Handles>()) {}

SdlGamepads::~SdlGamepads() {
    // After SDL_Quit the handles are already gone with SDL.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        return;
    for (const auto& [id, controller] : handles_->open) SDL_GameControllerClose(controller);
}

std::optional<std::int64_t> SdlGamepads::Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("input: gamepad " + std::to_string(deviceIndex) +
                     " could not be opened: " + SDL_GetError());
        return std::nullopt;
    }
    // The device index shifts as devices come and go, while the instance id stays with the device
    // until it is unplugged, so the id is the key.
    const std::int64_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("input: gamepad connected: ") + (name ? name : "unnamed"));
    // SDL counts opens; a device reported twice stays open once.
    if (!handles_->open.emplace(id, controller).second)
        SDL_GameControllerClose(controller);
    return id;
}

void SdlGamepads::Close(std::int64_t instanceId) {
    const auto found = handles_->open.find(instanceId);
    if (found == handles_->open.end())
        return;
    // The handle is read from the entry, so the entry is erased only after the close.
    SDL_GameControllerClose(found->second);
    handles_->open.erase(found);
}

}  // namespace eng::detail
