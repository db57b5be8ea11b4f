#pragma once

#include <vector>

#include "frame/singleton_behaviour.h"

namespace cubeburst {

/// The registry in which managers find each other. A look-up matches the exact class, never a base.
/// While there is no registry it finds nothing and keeps nothing.
class Locator : public SingletonBehaviour<Locator> {
    DECLARE_COMPONENT(Locator, Component);

public:
    /// Remembers its class, which can still be asked for after the component is destroyed.
    struct Entry {
        Ref<Component> component;
        const Class* type = nullptr;
    };

    /// Destroyed entries included.
    static const std::vector<Entry>& Service();
    static int Count() { return static_cast<int>(Service().size()); }

    /// Drops the destroyed entries and appends, even beside another of the same class.
    static void Add(Component& value);
    /// Appends only when the class has no entry, dead or alive; or else does what Overwrite does.
    static void Provide(Component& provided, bool overwrite);
    /// Replaces the first live entry of the class, and appends when the class has no entry at all.
    static void Overwrite(Component& provided);

    template <class T>
    static Ref<T> Get() {
        const int index = IndexOf<T>();
        return index < 0 ? nullptr : static_cast<T*>(Service()[index].component.Get());
    }
    /// Keeps `cached` filled: it is fetched again whenever its target has gone.
    template <class T>
    static const Ref<T>& Fetch(Ref<T>& cached) {
        if (!cached) cached = Get<T>();
        return cached;
    }
    template <class T>
    static bool Contains() {
        return IndexOf<T>() >= 0;
    }
    /// Destroyed entries count.
    template <class T>
    static bool ContainsTypeOf() {
        return HasEntry(T::StaticClass());
    }
    /// Of the first live entry, or -1.
    template <class T>
    static int IndexOf() {
        return IndexOfLive(T::StaticClass());
    }

    static void PrintAllServices(const Object& requestedBy);

private:
    static int IndexOfLive(const Class& type);
    static bool HasEntry(const Class& type);

    void OnCreate() override;

    std::vector<Entry> service;
};

/// A scene's own short list of components, found by exact class. The newest finder is the instance.
class Finder : public Component {
    DECLARE_COMPONENT(Finder, Component);

public:
    static bool Exists() { return static_cast<bool>(instance); }
    static const Ref<Finder>& Instance() { return instance; }
    static const std::vector<Ref<Component>>& Item() { return instance->item; }

    /// Drops the destroyed entries, and appends unless the class already has one.
    static void Add(Component& value);
    static void Remove(const Component& value);
    static bool Contains(const Component& value) { return FirstOf(value.GetClass()) != nullptr; }
    static void Clear();

    template <class T>
    static Ref<T> Get() {
        return static_cast<T*>(FirstOf(T::StaticClass()));
    }

private:
    static Component* FirstOf(const Class& type);

    void OnCreate() override;

    inline static Ref<Finder> instance;
    std::vector<Ref<Component>> item;
};

} // namespace cubeburst
