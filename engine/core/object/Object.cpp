#include "engine/core/object/Object.h"

#include <vector>

namespace eng {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the null handle
    std::vector<std::uint32_t> freeSlots;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() {
    ObjectTable& table = Table();
    std::uint32_t index;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.slots.size());
        table.slots.push_back({});
    }
    table.slots[index].object = this;
    handle_ = {index, table.slots[index].generation};
}

Object::~Object() {
    ObjectTable& table = Table();
    Slot& slot = table.slots[handle_.index];
    slot.object = nullptr;
    ++slot.generation;
    table.freeSlots.push_back(handle_.index);
    ++destroyedCount_;
}

Object* Object::Resolve(ObjectHandle handle) {
    const ObjectTable& table = Table();
    if (handle.index == 0 || handle.index >= table.slots.size())
        return nullptr;
    const Slot& slot = table.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace eng
