#pragma once

#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace Zorvik {

/// A non-owning handler of an event: a target object and one of its member functions, or a free
/// (or static) function without target. Copying is cheap and allocates nothing; the target must
/// outlive every copy that may still be invoked.
///
/// Two callbacks are equal when they name the same target and the same function.
template <typename... Args>
class Callback {
public:
    /// Binds `method` to `target`. A member function of a base class binds too (`{this, &Base::F}`);
    /// the target is then the base subobject, so both spellings of one binding compare equal.
    template <typename Owner, std::derived_from<Owner> T>
    Callback(T* target, void (Owner::*method)(Args...))
        : target_(static_cast<Owner*>(target)), invoke_(&InvokeMethod<Owner>) {
        assert(target != nullptr && method != nullptr);
        Store(method);
    }

    Callback(void (*function)(Args...)) : invoke_(&InvokeFunction) {
        assert(function != nullptr);
        Store(function);
    }

    void operator()(Args... args) const { invoke_(target_, function_, args...); }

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
};

}  // namespace Zorvik
