#pragma once

#include "engine/core/object/Component.h"

namespace Zorvik::Scriptable {

/// Base of configuration assets: data-only components on prefabs of the resource store, found by
/// type at start-up (ScriptableManager).
class AutoLoadableScriptable : public eng::Component {
protected:
    AutoLoadableScriptable() = default;
};

}  // namespace Zorvik::Scriptable
