#pragma once

#include <bitset>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/content/fields.h"
#include "engine/scene/ref.h"

namespace cubeburst {

class Component;

// Every hook of a component whose absence the engine takes advantage of.
#define CUBEBURST_HOOKS \
    Start, PhysicsStep, Frame, AfterFrame, Overlay, ContactBegin, ContactStay, ContactEnd, \
        TriggerBegin, TriggerStay, TriggerEnd, PointerEnter, PointerExit, PointerDown, PointerUp, \
        PointerClick, DragBegin, Drag, DragEnd, Focus, Pause, Quit, HierarchyChanged

enum class Hook { CUBEBURST_HOOKS, Count };

using Arguments = std::span<const Value>;

/// A member function that messages, event bindings, delayed calls and tools reach by name.
/// Arguments left out count as zero or empty; surplus ones are dropped.
struct Operation {
    std::string_view name;
    std::size_t parameterCount = 0;
    std::function<void(Entity& target, Arguments arguments)> call;
    /// Throws a ContentError when `call` could not take these arguments.
    void (*check)(Arguments arguments) = nullptr;
};

/// What the engine knows of a component class, its inherited fields and operations included.
class Class {
public:
    /// A class's order: lower ones get every hook first. Classes of equal order go in content
    /// order.
    static constexpr int kEngineOrder = -1000;

    static const Class* Named(std::string_view name);
    /// Fails at `usedAt`, naming the nearest class, when there is none of that name.
    static const Class& Require(std::string_view name, const Value& usedAt);
    static std::vector<const Class*> All();
    static bool Register(const Class& (*get)());

    bool IsA(const Class& other) const {
        for (const Class* ancestor = this; ancestor; ancestor = ancestor->base) {
            if (ancestor == &other) return true;
        }
        return false;
    }
    bool Defines(Hook hook) const { return hooks[static_cast<std::size_t>(hook)]; }
    const Operation* FindOperation(std::string_view operationName) const;

    std::string_view name;
    /// The name in stored snapshots. It differs from `name` for very few classes.
    std::string_view storedName;
    const Class* base = nullptr;
    /// Null for an abstract class.
    std::unique_ptr<Component> (*create)() = nullptr;
    FieldList fields;
    std::vector<Operation> operations;
    std::bitset<static_cast<std::size_t>(Hook::Count)> hooks;
    int order = 0;
};

/// Packs one argument of a message. Objects and components travel by id.
template <class T>
Value ToArgument(const T& argument) {
    if constexpr (std::is_base_of_v<Entity, T>) {
        return argument.Id();
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
        return std::string_view(argument);
    } else {
        return Encode(argument);
    }
}

namespace detail {

/// How a parameter is held between being decoded and being passed.
template <class Parameter>
struct Passing {
    using Bare = std::remove_cvref_t<Parameter>;
    using Held = std::conditional_t<std::is_same_v<Bare, std::string_view>, std::string, Bare>;
    static Held& Pass(Held& held) { return held; }
};

template <class Parameter>
requires std::is_base_of_v<Entity, std::remove_cvref_t<Parameter>>
struct Passing<Parameter> {
    using Held = Ref<std::remove_cvref_t<Parameter>>;
    static auto& Pass(Held& held) { return *held; }
};

template <class... Parameters>
auto DecodeArguments(Arguments arguments) {
    std::tuple<typename Passing<Parameters>::Held...> held;
    std::size_t index = 0;
    [[maybe_unused]] const auto read = [&]<class T>(T& one) {
        if (index < arguments.size())
            Codec<T>::Read(one, arguments[index++], {.truncateNumbers = true});
    };
    std::apply([&](auto&... each) { (read(each), ...); }, held);
    return held;
}

template <class Member>
struct DeclaredIn;
template <class Type, class Declarer>
struct DeclaredIn<Type Declarer::*> {
    using type = Declarer;
};

} // namespace detail

class Routine;

/// What the lines of a COMPONENT block talk to.
template <class Self>
class ClassLister : public FieldLister<Self> {
public:
    /// Describes Self, starting from what its base class has.
    static Class Build(std::string_view name) {
        Class described;
        if constexpr (!std::is_same_v<typename Self::Base, Entity>) {
            described = Self::Base::StaticClass();
            described.base = &Self::Base::StaticClass();
        }
        described.name = described.storedName = name;
        described.create = nullptr;
        ClassLister lister(described);
        if constexpr (std::is_base_of_v<Component, Self>) lister.DescribeComponent();
        Self::Describe(lister);
        return described;
    }

    /// Lists one overload, or a member function under another name. An operation that returns a
    /// Routine starts it under the operation's name.
    template <class Result, class Declarer, class... Parameters>
    void Method(std::string_view name, Result (Declarer::*method)(Parameters...)) {
        AddOperation<Result, Parameters...>(name, method);
    }
    template <class Result, class Declarer, class... Parameters>
    void Method(std::string_view name, Result (Declarer::*method)(Parameters...) const) {
        AddOperation<Result, Parameters...>(name, method);
    }
    template <class Result, class... Parameters>
    void Method(std::string_view name, Result (*function)(Parameters...)) {
        AddOperation<Result, Parameters...>(
            name, [function](Self&, Parameters... parameters) { return function(parameters...); });
    }

    void Order(int order) { described.order = order; }
    void StoredName(std::string_view name) { described.storedName = name; }

private:
    explicit ClassLister(Class& described)
        : FieldLister<Self>(described.fields), described(described) {}

    template <class Result, class... Parameters, class Callable>
    void AddOperation(std::string_view name, Callable callable) {
        auto call = [name, callable](Entity& target, Arguments arguments) {
            auto& self = static_cast<Self&>(target);
            auto held = detail::DecodeArguments<Parameters...>(arguments);
            const auto invoke = [&](auto&... each) {
                return std::invoke(callable, self, detail::Passing<Parameters>::Pass(each)...);
            };
            if constexpr (std::is_same_v<Result, Routine>) {
                self.Start(name, std::apply(invoke, held));
            } else {
                static_cast<void>(name);
                static_cast<void>(std::apply(invoke, held));
            }
        };
        const auto check = [](Arguments arguments) {
            detail::DecodeArguments<Parameters...>(arguments);
        };
        std::erase_if(described.operations,
                      [name](const Operation& old) { return old.name == name; });
        described.operations.push_back({name, sizeof...(Parameters), std::move(call), check});
    }

    void DescribeComponent() {
        if constexpr (std::is_default_constructible_v<Self>) {
            described.create = [] { return std::unique_ptr<Component>(new Self); };
        }
        // A hook counts as defined unless its name still leads to the empty one in Component.
#define CUBEBURST_PROBE_HOOK(hook) \
    described.hooks[static_cast<std::size_t>(Hook::hook)] = !requires { \
        requires std::same_as<typename detail::DeclaredIn<decltype(&Self::On##hook)>::type, \
                              Component>; \
    };
        CUBEBURST_FOR_EACH(CUBEBURST_PROBE_HOOK, CUBEBURST_HOOKS)
#undef CUBEBURST_PROBE_HOOK
    }

    Class& described;
};

} // namespace cubeburst

/// The first line of every component class.
#define DECLARE_COMPONENT(Name, BaseName) \
public: \
    using Self = Name; \
    using Base = BaseName; \
    static const ::cubeburst::Class& StaticClass(); \
    const ::cubeburst::Class& GetClass() const override { \
        return StaticClass(); \
    } \
\
private: \
    friend class ::cubeburst::ClassLister<Name>; \
    static void Describe(::cubeburst::ClassLister<Name>& lister)

/// The one list of a component's fields and operations, in its .cpp:
///
///     COMPONENT(Trapdoor) {
///         FIELDS(warning, openTime, creak);
///         OPERATIONS(Open);
///     }
#define COMPONENT(Name) \
    [[maybe_unused]] static const bool CUBEBURST_UNIQUE(classRegistered) = \
        ::cubeburst::Class::Register(&Name::StaticClass); \
    const ::cubeburst::Class& Name::StaticClass() { \
        static const ::cubeburst::Class described = ::cubeburst::ClassLister<Name>::Build(#Name); \
        return described; \
    } \
    void Name::Describe([[maybe_unused]] ::cubeburst::ClassLister<Name>& lister)

#define OPERATIONS(...) CUBEBURST_FOR_EACH(CUBEBURST_OPERATION, __VA_ARGS__) static_assert(true)
#define CUBEBURST_OPERATION(name) lister.Method(#name, &Self::name);
/// Below 0 the class gets each hook before ordinary classes do, above 0 after them.
#define ORDER(order) lister.Order(order)
