#include "engine/core/reflect/TypeRegistry.h"

#include <unordered_map>
#include <utility>

#include "engine/core/log/Log.h"
#include "engine/core/object/Component.h"
#include "engine/core/reflect/EngineType.h"
#include "engine/core/reflect/detail/EngineTypeOrder.h"

namespace eng {
namespace {

struct Registry {
    std::vector<std::unique_ptr<TypeInfo>> owned;
    std::vector<const TypeInfo*> ordered;
    std::unordered_map<std::string, const TypeInfo*> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
    std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> enums;
    std::vector<reflect::PendingEngineType> pendingEngineTypes;
    bool engineTypesAdded = false;
};

Registry& Storage() {
    static Registry registry;
    return registry;
}

// Engine types are registered before anything can look a type up or add one; their registration
// itself looks up base types, hence a flag rather than a guarded static.
Registry& Initialised() {
    Registry& r = Storage();
    if (!r.engineTypesAdded) {
        r.engineTypesAdded = true;
        for (const reflect::PendingEngineType& type :
             reflect::InRegistrationOrder(std::exchange(r.pendingEngineTypes, {}))) {
            type.add(type.name);
        }
    }
    return r;
}

}  // namespace

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& byName = Initialised().byName;
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& byType = Initialised().byType;
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

const std::vector<const TypeInfo*>& TypeRegistry::All() {
    return Initialised().ordered;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) {
    auto& enums = Initialised().enums;
    auto it = enums.find(type);
    return it == enums.end() ? nullptr : it->second.get();
}

TypeInfo* TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    Registry& r = Initialised();
    if (r.byName.count(info->name) || r.byType.count(info->type)) {
        Log::Error("TypeRegistry: type \"" + info->name + "\" is already registered; keeping the first");
        return nullptr;
    }
    TypeInfo* raw = info.get();
    r.byName.emplace(raw->name, raw);
    r.byType.emplace(raw->type, raw);
    r.ordered.push_back(raw);
    r.owned.push_back(std::move(info));
    return raw;
}

void TypeRegistry::AddEnum(std::type_index type, std::unique_ptr<EnumInfo> info) {
    Storage().enums[type] = std::move(info);
}

void reflect::AddEngineType(const PendingEngineType& type) {
    Registry& r = Storage();
    if (r.engineTypesAdded) {
        type.add(type.name);
    } else {
        r.pendingEngineTypes.push_back(type);
    }
}

bool TypeRegistry::Invoke(Component& target, std::string_view operation, const OpArg& arg) {
    const TypeInfo* type = target.Type();
    const OpInfo* op = type ? type->FindOp(operation) : nullptr;
    if (!op) {
        Log::Error("Invoke: " + (type ? type->name : std::string("unregistered component")) + " on \"" +
                   target.name() + "\" has no operation \"" + std::string(operation) + "\"");
        return false;
    }
    if (op->arg != arg.kind) {
        Log::Error("Invoke: " + type->name + "." + op->name + " takes " + ToString(op->arg) + ", not " +
                   ToString(arg.kind));
        return false;
    }
    op->invoke(target, arg);
    return true;
}

}  // namespace eng
