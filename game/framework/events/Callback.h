#pragma once

#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <typeinfo>

#include "engine/core/object/Object.h"

// GCC can name the very function a member-function pointer calls on a given object (a documented
// extension of the compiler), which makes each invocation one plain indirect call instead of a
// trampoline followed by a member-function-pointer call. Other compilers take the portable path.
#if defined(__GNUC__) && !defined(__clang__)
#define ZORVIK_DIRECT_MEMBER_CALLS 1
#else
#define ZORVIK_DIRECT_MEMBER_CALLS 0
#endif

namespace Zorvik {

/// A non-owning handler of an event: a target object and one of its member functions, or a free
/// (or static) function without target. Copying is cheap and allocates nothing.
///
/// A target that is an engine object (a component, a game object; as its type at the binding shows)
/// is also known by its object handle, taken when the callback is made, so that a callback whose
/// target was destroyed reads as not live instead of being invoked on freed memory. Any other target
/// must outlive every copy that may still be invoked; such callbacks, and free functions, are always
/// live.
///
/// Two callbacks are equal when they name the same target and the same function.
template <typename... Args>
class Callback {
public:
    /// Binds `method` to `target`. A member function of a base class binds too (`{this, &Base::F}`);
    /// the target is then the base subobject, so both spellings of one binding compare equal.
    template <typename Owner, std::derived_from<Owner> T>
    Callback(T* target, void (Owner::*method)(Args...))
        : target_(static_cast<Owner*>(target)), invoke_(&InvokeMethod<Owner>), type_(&typeid(*target)) {
        assert(target != nullptr && method != nullptr);
        if constexpr (std::is_convertible_v<T*, const eng::Object*>)
            object_ = static_cast<const eng::Object*>(target)->Handle();
        Store(method);
#if ZORVIK_DIRECT_MEMBER_CALLS
        // Only for a pointer that needs no adjustment of the object (its second word is zero, as for
        // a member of Owner itself): the function then takes the Owner pointer as it is. The target's
        // dynamic type is fixed, so naming the overrider now is the same as dispatching later.
        std::uintptr_t words[2];
        std::memcpy(words, function_.bytes, sizeof words);
        if (words[1] == 0) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
            using Bound = void (*)(Owner*, Args...);
            direct_ = reinterpret_cast<Direct>((Bound)(static_cast<Owner*>(target)->*method));
#pragma GCC diagnostic pop
        }
#endif
    }

    Callback(void (*function)(Args...)) : invoke_(&InvokeFunction), type_(&typeid(function)) {
        assert(function != nullptr);
        Store(function);
    }

    /// Invokes the handler. Nothing of the callback is read once the handler runs, so the handler may
    /// destroy the very callback it was invoked through.
    void operator()(Args... args) const {
        if (direct_)
            direct_(target_, args...);
        else
            invoke_(target_, function_, args...);
    }

    /// False once the target engine object has been destroyed; true for every other callback.
    bool IsLive() const {
        return object_ == eng::ObjectHandle{} || eng::Object::Resolve(object_) != nullptr;
    }

    /// The target engine object's handle; the null handle for other targets and free functions.
    eng::ObjectHandle object() const {
        return object_;
    }

    /// The target's type when the callback was made (its most derived type if it is polymorphic), or
    /// the function's type for a free function.
    const std::type_info& targetType() const {
        return *type_;
    }

    // The trampoline stands for the target's type (and for free versus member function), so equal
    // pointer bytes of member functions of unrelated classes do not compare equal.
    bool operator==(const Callback& other) const {
        return target_ == other.target_ && invoke_ == other.invoke_ &&
               std::memcmp(function_.bytes, other.function_.bytes, kFunctionSize) == 0;
    }

private:
    // A member-function pointer is two words on the Itanium ABI, for every class.
    static constexpr std::size_t kFunctionSize = 2 * sizeof(void*);

    // Passed by value, so that a call keeps the callback in registers.
    struct Function {
        alignas(void*) unsigned char bytes[kFunctionSize];
    };

    using Invoker = void (*)(void* target, Function function, Args... args);
    using Direct = void (*)(void* target, Args... args);

    template <typename F>
    void Store(F function) {
        static_assert(sizeof(F) <= kFunctionSize && std::is_trivially_copyable_v<F>);
        std::memcpy(function_.bytes, &function, sizeof function);
    }

    template <typename F>
    static F Load(const Function& stored) {
        F function;
        std::memcpy(&function, stored.bytes, sizeof function);
        return function;
    }

    template <typename T>
    static void InvokeMethod(void* target, Function function, Args... args) {
        (static_cast<T*>(target)->*Load<void (T::*)(Args...)>(function))(args...);
    }

    static void InvokeFunction(void*, Function function, Args... args) {
        Load<void (*)(Args...)>(function)(args...);
    }

    void* target_ = nullptr;
    // Zero-filled so that the unused tail of a shorter pointer never disturbs the comparison.
    Function function_ = {};
    Invoker invoke_;
    Direct direct_ = nullptr;  // the member function itself, where the compiler can name it
    eng::ObjectHandle object_;
    const std::type_info* type_;
};

}  // namespace Zorvik
