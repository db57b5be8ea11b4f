#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/content/codec.h"

namespace cubeburst {

class Class;

namespace detail {

/// Stands between an entity and the references to it, and outlives whichever goes first.
struct Anchor {
    Entity* entity = nullptr; // null once the entity's memory is gone
    int holders = 1;          // the references, and the entity itself
    bool alive = true;
};

void Release(Anchor* anchor);
[[noreturn]] void ThrowEmptyReference(const std::type_info& pointerType);

} // namespace detail

/// What objects and components have in common: an identity that a Ref can watch.
class Entity {
public:
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity();

    virtual const Class& GetClass() const = 0;
    bool IsAlive() const { return anchor->alive; }

    /// A number that no other entity of this run has. Values and tools name entities by it.
    int Id() const;
    /// Null when that entity is gone.
    static Entity* WithId(int id);

protected:
    Entity();

private:
    template <class>
    friend class Ref;
    friend class Engine;
    friend class World;

    static void RestartIds();

    detail::Anchor* anchor;
    mutable int id = 0;
};

/// The only way to keep an object or a component. It tests false once its target is destroyed and
/// never dangles; using it then throws, which ends that one hook or routine as a fault.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(U* target)
        : anchor(target ? Hold(static_cast<const Entity*>(target)->anchor) : nullptr) {}
    template <class U>
    requires(!std::same_as<U, T> && std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other)
        : anchor(Hold(other.anchor)) {}
    Ref(const Ref& other) : anchor(Hold(other.anchor)) {}
    Ref(Ref&& other) noexcept : anchor(std::exchange(other.anchor, nullptr)) {}
    ~Ref() {
        if (anchor) detail::Release(anchor);
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(anchor, other.anchor);
        return *this;
    }

    explicit operator bool() const { return anchor && anchor->alive; }
    /// Null when there is no live target. Never keep the pointer.
    T* Get() const { return *this ? static_cast<T*>(anchor->entity) : nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        // Spelled out, not `!*this`, so that clang's analyzer follows the check even when it does
        // not look into operator bool.
        if (!anchor || !anchor->alive) [[unlikely]]
            detail::ThrowEmptyReference(typeid(T*));
        return *static_cast<T*>(anchor->entity);
    }

    /// True when there was a target and it has been destroyed.
    bool WasDestroyed() const { return anchor && !anchor->alive; }
    /// The target, dead or alive, for reading its last values. The dead are kept until the next
    /// scene replaces theirs; after that, and for an unset reference, this is null.
    const T* Last() const { return anchor ? static_cast<const T*>(anchor->entity) : nullptr; }

    /// Empty unless the target is a U.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    /// All references without a live target are equal.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Target() == other.Target();
    }
    bool operator==(const Entity* other) const { return Target() == other; }

private:
    template <class>
    friend class Ref;

    static detail::Anchor* Hold(detail::Anchor* held) {
        if (held) ++held->holders;
        return held;
    }
    const Entity* Target() const { return anchor && anchor->alive ? anchor->entity : nullptr; }

    detail::Anchor* anchor = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

/// Finds what a reference in content means, or throws a ContentError. See docs/content.md.
Entity* ResolveReference(const Value& value, const Class& wanted, const Reading& reading);

template <class T>
struct Codec<Ref<T>> {
    static void Read(Ref<T>& ref, const Value& value, const Reading& reading) {
        ref = static_cast<T*>(ResolveReference(value, T::StaticClass(), reading));
    }
    static Value Write(const Ref<T>& ref) { return ref ? Value(ref->Id()) : Value(); }
    static void Copy(const Ref<T>& from, Ref<T>& to, const Copies& copies) {
        const auto copy = copies.find(from.Get());
        to = copy == copies.end() ? from : Ref<T>(static_cast<T*>(copy->second));
    }
};

} // namespace cubeburst
