#pragma once

#include "game/framework/core/IAutoLoadable.h"

namespace Zorvik::Core {

/// Auto-loadable: creates the one "ApplicationManager" object at start-up.
class ApplicationManagerLoader final : public IAutoLoadable {
public:
    static void Initialize();
};

}  // namespace Zorvik::Core
