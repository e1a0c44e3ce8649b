#pragma once

namespace Zorvik::Core {

/// Marks a type whose static initialisation the start-up auto-loader runs once, before the first
/// scene. The type registers its initialisation with `TypeBuilder::AutoLoad`.
class IAutoLoadable {
public:
    virtual ~IAutoLoadable() = default;
};

}  // namespace Zorvik::Core
