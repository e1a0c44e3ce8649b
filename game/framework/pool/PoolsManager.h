#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/object/Ref.h"
#include "game/framework/core/IAutoLoadable.h"
#include "game/framework/pool/PoolableElement.h"

namespace eng {
class GameObject;
}

namespace Zorvik::Pool {

/// One pool per concrete element type: templates found in the resource store at start-up, copies
/// parked switched off under one holder object per type. Pools, holders and copies outlive scene
/// loads; a holder destroyed all the same is replaced, with one warning, when its pool next needs it.
/// A parked copy receives no event: parking removes every subscription of its hierarchy that its
/// hooks left behind, with a warning per subscription. Main thread only.
class PoolsManager final : public Core::IAutoLoadable {
public:
    class Pool {
    public:
        explicit Pool(std::type_index type);

        void AddElementTemplate(PoolableElement& element);
        template <class T>
        T& RetrieveElement(const std::function<void(T&)>& preCreate) {
            DropDestroyed();
            PoolableElement& element = inactiveElements.empty() ? Instantiate() : GetFromInactiveElements();
            T& typed = static_cast<T&>(element);
            RetrieveElementActions<T>(typed, preCreate);
            return typed;
        }
        void ReturnElement(PoolableElement& element);
        void ReturnAllElements();
        template <class T>
        std::vector<T*> GetActiveElements() const {
            std::vector<T*> out;
            out.reserve(activeElements.size());
            for (const eng::Ref<PoolableElement>& e : activeElements) {
                if (PoolableElement* element = e.Get())
                    out.push_back(static_cast<T*>(element));
            }
            return out;
        }
        void DestroyElements();

        std::vector<eng::Ref<PoolableElement>> elementTemplates;
        // Weak, so that a copy destroyed outside the pool (with a scene it was moved into) is
        // noticed and dropped instead of being touched after its end.
        std::vector<eng::Ref<PoolableElement>> activeElements;
        std::vector<eng::Ref<PoolableElement>> inactiveElements;
        // Weak, so that a holder destroyed by someone else is noticed and replaced.
        eng::Ref<eng::GameObject> holder;

    private:
        /// The holder, made anew (with one warning) when it was destroyed.
        eng::GameObject& Holder();
        eng::GameObject& MakeHolder() const;
        PoolableElement& Instantiate();
        PoolableElement& GetFromInactiveElements();
        /// Forgets copies destroyed by someone else, with one warning.
        void DropDestroyed();
        // Handing out mirrors parking: into the active list, preCreate on the still parked copy (so it
        // is configured before its OnEnable), switched on, then Subscribe and OnRetrieved.
        template <class T>
        void RetrieveElementActions(T& element, const std::function<void(T&)>& preCreate) {
            activeElements.push_back(&element);
            if (preCreate)
                preCreate(element);
            element.Activate();
            element.Subscribe();
            element.OnRetrieved();
        }
        void ReturnElementActions(PoolableElement& element);

        std::type_index type_;
        std::string holderName_;
    };

    PoolsManager() = delete;

    /// Hands out an element of type T; throws std::out_of_range when T has no pool.
    template <class T>
    static T& RetrieveElement(const std::function<void(T&)>& preCreate = {}) {
        return PoolOf(typeid(T)).template RetrieveElement<T>(preCreate);
    }
    /// Parks the element in the pool of its concrete type; throws std::out_of_range, changing
    /// nothing, when that type has no pool.
    static void ReturnElement(PoolableElement& element);
    template <class T>
    static void ReturnElements() {
        PoolOf(typeid(T)).ReturnAllElements();
    }
    template <class T>
    static std::vector<T*> GetActiveElements() {
        return PoolOf(typeid(T)).template GetActiveElements<T>();
    }
    template <class T>
    static void DestroyElements() {
        PoolOf(typeid(T)).DestroyElements();
    }

    /// The start-up build (auto-loaded): one pool per concrete type of the poolable templates in
    /// the resource store, in load order.
    static void Initialize();

    static std::unordered_map<std::type_index, std::unique_ptr<Pool>> pools;

private:
    static void CreatePools();
    static Pool& PoolOf(std::type_index type);
};

}  // namespace Zorvik::Pool
