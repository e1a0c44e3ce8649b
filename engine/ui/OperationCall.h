#pragma once

#include <string>

#include "engine/core/object/Ref.h"
#include "engine/core/reflect/TypeInfo.h"

namespace eng {

class Component;
class GameObject;
namespace reflect {
template <class R>
class RecordBuilder;
}

/// A call of a reflected named operation on a component of a target object, set in a scene file:
/// what a button's click, a slider's or a toggle's change runs. In files:
///
///     {"target": {"path": "Canvas/Menu"}, "operation": "AllButtonHandlerFunction", "string": "Yes"}
///
/// The operation is looked up by name on the target's components, first to last, at each call. An
/// operation that takes an argument gets the member of its kind (`int`, `float`, `string`, `bool`,
/// `object`), or, with `passValue`, the value of the event (a slider's float, a toggle's bool).
struct OperationCall {
    Ref<GameObject> target;
    std::string operation;
    int intArgument = 0;
    float floatArgument = 0;
    std::string stringArgument;
    bool boolArgument = false;
    Ref<GameObject> objectArgument;
    bool passValue = false;

    /// The component of the target that has the operation, and the operation; both null when there is
    /// none (the target destroyed, or no component has an operation of that name).
    struct Resolved {
        Component* component = nullptr;
        const OpInfo* op = nullptr;
    };
    Resolved Resolve() const;

    /// Whether the call can run: a target is set and one of its components has the operation, taking
    /// an argument the call can give (`valueKind`: the kind of the event's value, None for none).
    /// Otherwise false with the reason in `problem`.
    bool Check(ArgKind valueKind, std::string& problem) const;

    /// Runs the call; `value` is the event's value (kind None when it has none). Returns false, and
    /// runs nothing, when the call cannot run (see Check).
    bool Invoke(const OpArg& value) const;

    static void Reflect(reflect::RecordBuilder<OperationCall>& record);
};

}  // namespace eng
