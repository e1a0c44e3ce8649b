/*
 * Reuses copies of templates, keeping a separate pool for each concrete element type. A start-up
 * scan of the resource store fills the map of pools, so it has to run before an element is asked
 * for or given back. Handing out prefers a random parked copy and copies a random template when
 * none is parked; the copy then sits in the active list until its return runs its hooks, switches
 * it off, moves it under the holder and strips leftover event subscriptions. Both lists hold weak
 * references, so operations that touch copies first sweep out the dead ones.
 */
#include "game/framework/pool/PoolsManager.h"

#include <algorithm>

#include "engine/core/content/Resources.h"
#include "engine/core/log/Log.h"
#include "engine/core/math/Random.h"
#include "engine/core/object/GameObject.h"
#include "engine/core/object/Instantiate.h"
#include "engine/core/object/Transform.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/core/world/World.h"
#include "game/framework/events/Events.h"

namespace Zorvik::Pool {

std::unordered_map<std::type_index, std::unique_ptr<PoolsManager::Pool>> PoolsManager::pools;

namespace {

std::string SimpleName(std::type_index type) {
    const eng::TypeInfo* info = eng::TypeRegistry::Find(type);
    std::string name = info ? info->name : type.name();
    // Cuts after the last dot or colon: "Kelvane::EnemyBullet" has its last colon at index 8, so
    // the text from index 9, "EnemyBullet", remains and the holder is called "pool.EnemyBullet".
    const std::size_t cut = name.find_last_of(".:");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

// The object, its descendants and all their components.
void CollectHandles(const eng::GameObject& object, std::vector<eng::ObjectHandle>& handles) {
    // A subscription can target the game object itself or a component on it, so both kinds of
    // handle are gathered at each level of the hierarchy.
    handles.push_back(object.Handle());
    for (const auto& component : object.components()) handles.push_back(component->Handle());
    for (const eng::Transform* child : object.transform().children())
        CollectHandles(child->gameObject(), handles);
}

}  // namespace

PoolsManager::Pool::Pool(std::type_index type) : type_(type), holderName_("pool." + SimpleName(type)) {
    // Assigned in the body because holder is declared before holderName_: in the initialiser list
    // it would be built first, and MakeHolder would read a name that does not exist yet.
    holder = &MakeHolder();
}

eng::GameObject& PoolsManager::Pool::MakeHolder() const {
    eng::GameObject& made = eng::GameObject::Create(holderName_);
    eng::DontDestroyOnLoad(made);
    return made;
}

eng::GameObject& PoolsManager::Pool::Holder() {
    if (!holder) {
        eng::Log::Warning("PoolsManager: " + holderName_ + " was destroyed outside its pool; made a new one");
        holder = &MakeHolder();
    }
    return *holder;
}

void PoolsManager::Pool::AddElementTemplate(PoolableElement& element) {
    elementTemplates.emplace_back(&element);
}

PoolableElement& PoolsManager::Pool::Instantiate() {
    const int index = eng::Random::Range(0, static_cast<int>(elementTemplates.size()));
    const eng::GameObject& original = elementTemplates[static_cast<std::size_t>(index)]->gameObject();
    eng::CopyOptions options;
    options.cloneSuffix = false;  // a copy bears exactly the template's name
    eng::GameObject& copy = eng::Copy(original, nullptr, options);
    eng::DontDestroyOnLoad(copy);
    copy.transform().SetParent(&Holder().transform(), false);
    PoolableElement* element = nullptr;
    for (const auto& component : copy.components()) {
        eng::Component& candidate = *component;
        // Compares the exact dynamic type, so a component of a class derived from type_ does not
        // match. This keeps copies in line with the key their pool is stored under.
        if (std::type_index(typeid(candidate)) == type_) {
            element = static_cast<PoolableElement*>(&candidate);
            break;
        }
    }
    // A fresh copy is switched off just like a parked one, so preCreate can configure it before
    // RetrieveElementActions activates it.
    element->Deactivate();
    return *element;
}

PoolableElement& PoolsManager::Pool::GetFromInactiveElements() {
    const int index = eng::Random::Range(0, static_cast<int>(inactiveElements.size()));
    // RetrieveElement has already swept dead references and checked that the list is not empty.
    // The pointer is read before the erase, which shifts later entries into this index.
    PoolableElement* element = inactiveElements[static_cast<std::size_t>(index)].Get();
    inactiveElements.erase(inactiveElements.begin() + index);
    return *element;
}

void PoolsManager::Pool::DropDestroyed() {
    const auto gone = [](const eng::Ref<PoolableElement>& e) { return !e; };
    const std::size_t before = activeElements.size() + inactiveElements.size();
    std::erase_if(activeElements, gone);
    std::erase_if(inactiveElements, gone);
    // With 3 active and 2 parked copies, before is 5; if one of each is gone, 5 - 2 - 1 gives 2
    // dropped.
    const std::size_t dropped = before - activeElements.size() - inactiveElements.size();
    if (dropped > 0) {
        eng::Log::Warning("PoolsManager: " + holderName_ + " drops " + std::to_string(dropped) +
                          (dropped == 1 ? " copy" : " copies") + " destroyed outside the pool");
    }
}

// The copy's own hooks come first, so that the leftovers removed last are only what they missed.
void PoolsManager::Pool::ReturnElementActions(PoolableElement& element) {
    element.Unsubscribe();
    element.OnReturned();
    element.Deactivate();
    element.transform().SetParent(&Holder().transform(), false);
    std::vector<eng::ObjectHandle> hierarchy;
    CollectHandles(element.gameObject(), hierarchy);
    Events::DropSubscribersOf(hierarchy, "still subscribed when its pool copy was parked");
}

void PoolsManager::Pool::ReturnElement(PoolableElement& element) {
    DropDestroyed();
    auto it = std::find(activeElements.begin(), activeElements.end(), &element);
    // A second return, or the return of a copy this pool never handed out, would put one object in
    // the parked list twice and later hand it out twice; it is refused instead.
    if (it == activeElements.end()) {
        eng::Log::Warning("PoolsManager: \"" + element.name() + "\" is not handed out by its pool; ignored");
        return;
    }
    ReturnElementActions(element);
    activeElements.erase(it);
    inactiveElements.push_back(&element);
}

void PoolsManager::Pool::ReturnAllElements() {
    DropDestroyed();
    for (const eng::Ref<PoolableElement>& element : activeElements) ReturnElementActions(*element);
    inactiveElements.insert(inactiveElements.end(), activeElements.begin(), activeElements.end());
    activeElements.clear();
}

// Templates and holder stay, so the pool remains usable: the next retrieval finds nothing parked
// and copies a template again.
void PoolsManager::Pool::DestroyElements() {
    DropDestroyed();
    for (const eng::Ref<PoolableElement>& element : activeElements) eng::Destroy(element->gameObject());
    for (const eng::Ref<PoolableElement>& element : inactiveElements) eng::Destroy(element->gameObject());
    activeElements.clear();
    inactiveElements.clear();
}

void PoolsManager::Initialize() {
    CreatePools();
}

void PoolsManager::CreatePools() {
    pools.clear();
    for (eng::GameObject* template_ : eng::Resources::LoadAll("")) {
        auto* element = template_->GetComponent<PoolableElement>();
        if (!element)
            continue;
        const std::type_index type(typeid(*element));
        // The first template of a type makes an empty entry here, which is filled at once. A pool
        // therefore exists only together with at least one template, which Instantiate relies on
        // when it picks one.
        auto& pool = pools[type];
        if (!pool)
            pool = std::make_unique<Pool>(type);
        pool->AddElementTemplate(*element);
    }
}

PoolsManager::Pool& PoolsManager::PoolOf(std::type_index type) {
    return *pools.at(type);
}

void PoolsManager::ReturnElement(PoolableElement& element) {
    // typeid on a reference gives the dynamic type, so an element passed as its base class still
    // reaches the pool of its concrete type.
    PoolOf(typeid(element)).ReturnElement(element);
}

}  // namespace Zorvik::Pool
