#include "engine/core/object/Instantiate.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/log/Log.h"
#include "engine/core/object/Behaviour.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/World.h"

namespace eng {
namespace detail {

/// Copies one hierarchy and remaps its internal references.
class ObjectCopier {
public:
    explicit ObjectCopier(World& world) : world_(world) {}

    GameObject& Run(const GameObject& original, SceneHandle scene) {
        GameObject& root = CopyObject(original, scene, nullptr);
        std::sort(map_.begin(), map_.end());
        for (auto& [source, copy] : components_) Remap(*copy);
        return root;
    }

private:
    // The root is made dormant, its children under it, so nothing wakes before it is complete.
    GameObject& CopyObject(const GameObject& source, SceneHandle scene, Transform* parent) {
        GameObject& copy = world_.CreateObject(source.name(), source.transform().IsRect(), scene, true, parent);
        copy.SetTag(source.tag());
        copy.SetLayer(source.layer());
        copy.SetActive(source.activeSelf());
        map_.emplace_back(&source, &copy);
        CopyFields(source.transform(), copy.transform());
        map_.emplace_back(&source.transform(), &copy.transform());

        for (const auto& component : source.components()) {
            if (component.get() == &source.transform())
                continue;
            const TypeInfo* type = component->Type();
            if (!type || !type->create) {
                Log::Error("Instantiate: component of unregistered type on \"" + source.name() +
                           "\" is not copied");
                continue;
            }
            Component& added = copy.AddComponent(type->create());
            CopyFields(*component, added);
            if (auto* from = component->AsBehaviour()) {
                static_cast<Behaviour&>(added).SetEnabled(from->enabled());
            }
            map_.emplace_back(component.get(), &added);
            components_.emplace_back(component.get(), &added);
        }
        for (const Transform* child : source.transform().children())
            CopyObject(child->gameObject(), scene, &copy.transform());
        return copy;
    }

    static void CopyFields(const Component& from, Component& to) {
        const TypeInfo* type = from.Type();
        if (!type)
            return;
        void* dst = &to;
        void* src = const_cast<Component*>(&from);
        type->ForEachField([&](const FieldInfo& f) { f.copy(f.access(dst), f.access(src)); });
    }

    Object* Mapped(Object* target) const {
        auto it = std::lower_bound(
            map_.begin(), map_.end(), target,
            [](const std::pair<const Object*, Object*>& e, const Object* t) { return e.first < t; });
        return it != map_.end() && it->first == target ? it->second : nullptr;
    }

    void RemapField(const FieldInfo& f, void* field) const {
        switch (f.kind) {
            case FieldKind::ObjectRef:
            case FieldKind::ComponentRef:
                if (Object* mapped = Mapped(f.getRef(field)))
                    f.setRef(field, mapped);
                break;
            case FieldKind::Array:
                for (std::size_t i = 0, n = f.size(field); i < n; ++i) RemapField(*f.element, f.at(field, i));
                break;
            case FieldKind::Record:
                for (const FieldInfo& inner : f.record()->fields) RemapField(inner, inner.access(field));
                break;
            default:
                break;
        }
    }

    void Remap(Component& copy) const {
        const TypeInfo* type = copy.Type();
        void* owner = &copy;
        type->ForEachField([&](const FieldInfo& f) { RemapField(f, f.access(owner)); });
    }

    World& world_;
    std::vector<std::pair<const Object*, Object*>> map_;
    std::vector<std::pair<const Component*, Component*>> components_;
};

}  // namespace detail

GameObject& Copy(const GameObject& original, Transform* parent, const CopyOptions& options) {
    World& world = original.world();
    SceneHandle scene = options.scene.IsValid() ? options.scene : world.activeScene();
    GameObject& root = detail::ObjectCopier(world).Run(original, scene);
    if (options.cloneSuffix)
        root.SetName(root.name() + "(Clone)");
    if (parent)
        root.transform().SetParent(parent, false);
    if (!options.dormant)
        world.Wake(root);
    return root;
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return Copy(original, parent, {});
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    CopyOptions options;
    options.dormant = true;
    GameObject& copy = Copy(original, parent, options);
    copy.transform().SetPositionAndRotation(position, rotation);
    copy.world().Wake(copy);
    return copy;
}

}  // namespace eng
