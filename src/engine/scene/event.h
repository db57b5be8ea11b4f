#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/faults.h"

namespace cubeburst {

/// A call set in content: `{target: Gate, call: Open}` or `{target: Hint, call: SetActive, with:
/// false}`. Without `target` it goes to the event's own object; without `with` it gets the event's
/// arguments.
struct Binding {
    Ref<Entity> target;
    const Operation* operation = nullptr;
    std::optional<Value::List> arguments;

    /// Does nothing once the target is gone.
    void Call(Arguments eventArguments = {}) const;
};

template <>
struct Codec<Binding> {
    static void Read(Binding& binding, const Value& value, const Reading& reading);
    static Value Write(const Binding& binding);
    static void Copy(const Binding& from, Binding& to, const Copies& copies);
};

/// Calls its bindings and then its listeners, over a copy of both, so that any of them may change
/// the event or destroy its owner. A listener goes when its owner does.
template <class... Args>
class Event {
public:
    using Action = std::function<void(Args...)>;

    void Add(Entity& owner, Action action) {
        std::erase_if(listeners, [](const Listener& listener) { return !listener.owner; });
        listeners.push_back({&owner, std::move(action)});
    }

    /// `clicked.Add(*this, &Shop::Buy);`
    template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method>
    void Add(Owner& owner, Method method) {
        Add(owner, [&owner, method](Args... args) { (owner.*method)(args...); });
    }

    /// Removes every listener of that owner.
    void Remove(const Entity& owner) {
        std::erase_if(listeners,
                      [&](const Listener& listener) { return listener.owner == &owner; });
    }
    /// Removes every listener. The bindings stay.
    void Clear() { listeners.clear(); }
    bool IsEmpty() const { return bindings.empty() && listeners.empty(); }

    void operator()(Args... args) const {
        const Event copy = *this;
        if (!copy.bindings.empty()) {
            Value::List arguments;
            if constexpr ((kTravels<std::remove_cvref_t<Args>> && ...))
                arguments = {ToArgument(args)...};
            for (const Binding& binding : copy.bindings) binding.Call(arguments);
        }
        for (const Listener& listener : copy.listeners) {
            if (listener.owner) Guarded(listener.owner.Get(), [&] { listener.action(args...); });
        }
    }

private:
    friend struct Codec<Event>;

    template <class T>
    static constexpr bool kTravels = Encodable<T> || std::is_base_of_v<Entity, T>;

    struct Listener {
        Ref<Entity> owner;
        Action action;
    };

    std::vector<Binding> bindings;
    std::vector<Listener> listeners;
};

/// One binding, or a list of them.
template <class... Args>
struct Codec<Event<Args...>> {
    static void Read(Event<Args...>& event, const Value& value, const Reading& reading) {
        event.bindings =
            Decode<std::vector<Binding>>(value.IsMap() ? Value::ListOf({value}) : value, reading);
    }
    static Value Write(const Event<Args...>& event) { return Encode(event.bindings); }
    static void Copy(const Event<Args...>& from, Event<Args...>& to, const Copies& copies) {
        CopyField(from.bindings, to.bindings, copies);
    }
};

} // namespace cubeburst
