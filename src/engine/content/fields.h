#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/codec.h"

namespace cubeburst {

/// One listed field of a record or component. `owner` points at the record, or at the Entity base
/// of a component.
class Field {
public:
    Field(std::string_view name, std::type_index type) : name(name), type(type) {}
    virtual ~Field() = default;

    virtual void Read(void* owner, const Value& value, const Reading& reading) const = 0;
    virtual Value Write(const void* owner) const = 0;
    virtual void Copy(const void* from, void* to, const Copies& copies) const = 0;

    // The fast way in and out, for animation. `data` points at an instance of `type`.
    virtual void Assign(void* owner, const void* data) const = 0;
    virtual void Fetch(const void* owner, void* data) const = 0;

    const std::string_view name;
    const std::type_index type;
};

class FieldList {
public:
    void Add(std::shared_ptr<const Field> field) { fields.push_back(std::move(field)); }
    const Field* Find(std::string_view name) const;
    /// Fails at `usedAt`, naming the nearest field, when there is none of that name.
    const Field& Require(std::string_view name, const Value& usedAt) const;
    const std::vector<std::shared_ptr<const Field>>& All() const { return fields; }

    /// Changes only the fields that the map names.
    void Read(void* owner, const Value& map, const Reading& reading) const;
    Value Write(const void* owner) const;
    void Copy(const void* from, void* to, const Copies& copies) const;

private:
    std::vector<std::shared_ptr<const Field>> fields;
};

namespace detail {

/// Everything about a data member that depends on its type alone, compiled once for each type.
template <class T>
class DataField : public Field {
public:
    explicit DataField(std::string_view name) : Field(name, typeid(T)) {}

    void Read(void* owner, const Value& value, const Reading& reading) const final {
        Codec<T>::Read(In(owner), value, reading);
    }
    Value Write(const void* owner) const final { return Codec<T>::Write(In(owner)); }
    void Copy(const void* from, void* to, const Copies& copies) const final {
        CopyField(In(from), In(to), copies);
    }
    void Assign(void* owner, const void* data) const final {
        In(owner) = *static_cast<const T*>(data);
    }
    void Fetch(const void* owner, void* data) const final { *static_cast<T*>(data) = In(owner); }

private:
    virtual T& In(const void* owner) const = 0;
};

template <class Owner>
Owner& OwnerAt(const void* owner) {
    using Stored = std::conditional_t<std::is_base_of_v<Entity, Owner>, Entity, Owner>;
    return static_cast<Owner&>(*static_cast<Stored*>(const_cast<void*>(owner)));
}

template <class Owner, class T>
class MemberField final : public DataField<T> {
public:
    MemberField(std::string_view name, T Owner::*member) : DataField<T>(name), member(member) {}

private:
    T& In(const void* owner) const override { return OwnerAt<Owner>(owner).*member; }

    T Owner::*member;
};

template <class Owner, class Getter, class Setter>
class PropertyField final : public Field {
    using T = std::remove_cvref_t<std::invoke_result_t<Getter, Owner&>>;

public:
    PropertyField(std::string_view name, Getter get, Setter set)
        : Field(name, typeid(T)), get(get), set(set) {}

    void Read(void* owner, const Value& value, const Reading& reading) const override {
        T data = Get(owner);
        Codec<T>::Read(data, value, reading);
        Assign(owner, &data);
    }
    Value Write(const void* owner) const override { return Codec<T>::Write(Get(owner)); }
    void Copy(const void* from, void* to, const Copies& copies) const override {
        T data{};
        CopyField(Get(from), data, copies);
        Assign(to, &data);
    }
    void Assign(void* owner, const void* data) const override {
        std::invoke(set, OwnerAt<Owner>(owner), *static_cast<const T*>(data));
    }
    void Fetch(const void* owner, void* data) const override {
        *static_cast<T*>(data) = Get(owner);
    }

private:
    T Get(const void* owner) const { return std::invoke(get, OwnerAt<Owner>(owner)); }

    Getter get;
    Setter set;
};

/// A value that can be looked at but is neither set nor copied.
class ReadoutField final : public Field {
public:
    ReadoutField(std::string_view name, std::function<Value(const void*)> get)
        : Field(name, typeid(void)), get(std::move(get)) {}

    void Read(void*, const Value& value, const Reading&) const override;
    Value Write(const void* owner) const override { return get(owner); }
    void Copy(const void*, void*, const Copies&) const override {}
    void Assign(void*, const void*) const override {}
    void Fetch(const void*, void*) const override {}

private:
    std::function<Value(const void*)> get;
};

} // namespace detail

/// What the FIELDS, PROPERTY and READOUT lines of a class talk to.
template <class Owner>
class FieldLister {
public:
    explicit FieldLister(FieldList& list) : list(list) {}

    template <class T, class Declarer>
    void Member(std::string_view name, T Declarer::*member) {
        list.Add(std::shared_ptr<const Field>(
            static_cast<const Field*>(new detail::MemberField<Owner, T>(name, member))));
    }

    template <class Getter, class Setter>
    void Property(std::string_view name, Getter get, Setter set) {
        list.Add(std::make_shared<detail::PropertyField<Owner, Getter, Setter>>(name, get, set));
    }

    template <class Getter>
    void Readout(std::string_view name, Getter get) {
        list.Add(std::make_shared<detail::ReadoutField>(name, [get](const void* owner) {
            return Encode(std::invoke(get, detail::OwnerAt<Owner>(owner)));
        }));
    }

private:
    FieldList& list;
};

template <class T>
concept Record = requires {
    { T::Fields() } -> std::same_as<const FieldList&>;
};

template <Record T>
struct Codec<T> {
    static void Read(T& record, const Value& value, const Reading& reading) {
        T::Fields().Read(&record, value, reading);
    }
    static Value Write(const T& record) { return T::Fields().Write(&record); }
    static void Copy(const T& from, T& to, const Copies& copies) {
        to = from;
        T::Fields().Copy(&from, &to, copies);
    }
};

} // namespace cubeburst

/// First line of a plain struct that content or JSON can fill; RECORD in the .cpp lists its fields.
#define DECLARE_RECORD(Name) \
    using Self = Name; \
    static const ::cubeburst::FieldList& Fields(); \
    static void Describe(::cubeburst::FieldLister<Name>& lister)

///     RECORD(Weapon::Values) { FIELDS(damage, fireRate, range); }
#define RECORD(Name) \
    const ::cubeburst::FieldList& Name::Fields() { \
        static const ::cubeburst::FieldList fields = [] { \
            ::cubeburst::FieldList list; \
            ::cubeburst::FieldLister<Name> lister(list); \
            Describe(lister); \
            return list; \
        }(); \
        return fields; \
    } \
    void Name::Describe([[maybe_unused]] ::cubeburst::FieldLister<Name>& lister)

/// Lists up to 64 data members, public or not. A class may have several such lines.
#define FIELDS(...) CUBEBURST_FOR_EACH(CUBEBURST_FIELD, __VA_ARGS__) static_assert(true)
#define CUBEBURST_FIELD(name) lister.Member(#name, &Self::name);
/// Lists a field that is reached through two member functions.
#define PROPERTY(name, getter, setter) lister.Property(#name, &Self::getter, &Self::setter)
/// Lists the result of a member function, for tests and tools to look at.
#define READOUT(name, getter) lister.Readout(#name, &Self::getter)
