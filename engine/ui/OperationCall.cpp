/*
 * Turns a call kept as data, a target object and an operation's name, into a real call on one of
 * the target's components. Resolve does the lookup, and both Check and Invoke go through it and
 * apply the same test of argument kinds. Check adds the reason for a failure as text, while Invoke
 * just returns false. Nothing is cached between calls, so a target that has gone or an operation
 * that no longer resolves is noticed at the next call.
 */
#include "engine/ui/OperationCall.h"

#include "engine/core/object/GameObject.h"
#include "engine/core/reflect/TypeRegistry.h"

namespace eng {

namespace {

const char* KindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::String:
            return "a string";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::Object:
            return "an object";
    }
    return "an argument";
}

}  // namespace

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
    // The first component with the operation wins; the same name on a later component is not
    // reached.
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
    // Only a passed event value can have the wrong kind, such as a Float for an operation that
    // takes a Bool. Without passValue the call has a fixed argument for each kind.
    if (passValue && resolved.op->arg != valueKind) {
        problem = "\"" + operation + "\" takes " + KindName(resolved.op->arg) + ", but the event passes " +
                  KindName(valueKind);
        return false;
    }
    return true;
}

bool OperationCall::Invoke(const OpArg& value) const {
    const Resolved resolved = Resolve();
    if (!resolved.op || (passValue && resolved.op->arg != value.kind))
        return false;
    OpArg arg = passValue ? value : OpArg{};
    // With passValue the kinds are already equal here. Otherwise the kind comes from the
    // operation, and all five fixed arguments are filled in below without choosing between them.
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
