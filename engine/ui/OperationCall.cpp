#include "engine/ui/OperationCall.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace eng {

void OperationCall::Reflect(reflect::RecordBuilder<OperationCall>& record) {
    record.Field<&OperationCall::target>("target")
        .Field<&OperationCall::operation>("operation")
        .Field<&OperationCall::intArgument>("int")
        .Field<&OperationCall::floatArgument>("float")
        .Field<&OperationCall::stringArgument>("string")
        .Field<&OperationCall::boolArgument>("bool")
        .Field<&OperationCall::objectArgument>("object")
        .Field<&OperationCall::passValue>("passValue");
}

OperationCall::Resolved OperationCall::Resolve() const {
    GameObject* object = target.Get();
    if (!object)
        return {};
    for (const auto& component : object->components()) {
        const TypeInfo* type = component->Type();
        if (const OpInfo* op = type ? type->FindOp(operation) : nullptr)
            return {component.get(), op};
    }
    return {};
}

bool OperationCall::Check(ArgKind valueKind, std::string& problem) const {
    GameObject* object = target.Get();
    if (!object) {
        problem = "the call of \"" + operation + "\" has no target object";
        return false;
    }
    const Resolved resolved = Resolve();
    if (!resolved.op) {
        problem = "no component of \"" + object->name() + "\" has an operation \"" + operation + "\"";
        return false;
    }
    if (passValue && resolved.op->arg != valueKind) {
        problem = "\"" + operation + "\" takes " + ToString(resolved.op->arg) + ", but the event passes " +
                  ToString(valueKind);
        return false;
    }
    return true;
}

bool OperationCall::Invoke(const OpArg& value) const {
    const Resolved resolved = Resolve();
    if (!resolved.op || (passValue && resolved.op->arg != value.kind))
        return false;
    OpArg arg = passValue ? value : OpArg{};
    arg.kind = resolved.op->arg;
    if (!passValue) {
        arg.i = intArgument;
        arg.f = floatArgument;
        arg.s = stringArgument;
        arg.b = boolArgument;
        arg.object = objectArgument.Get();
    }
    resolved.op->invoke(*resolved.component, arg);
    return true;
}

}  // namespace eng
