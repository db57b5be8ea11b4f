/*
 * Converts document values to numbers, text, vectors, rotations, colours and enumerations, and
 * back. One macro makes the simple codecs from an expression for each direction, while types with
 * several written forms choose by the kind or length of the value. Compound types decode their
 * parts with the same `reading`, so its flags reach down to each number. A colour's name is looked
 * up in the theme document through Content.
 */
#include "engine/content/codec.h"

#include <fmt/core.h>

#include "engine/content/content.h"
#include "engine/core/text.h"

namespace cubeburst {
namespace {

Value ThemeColor(const Value& name) {
    const Value palette = Content::Read("theme", name)["palette"];
    if (const Value* color = palette.Find(name.AsText())) return *color;
    std::vector<std::string_view> known;
    for (const auto& [key, color] : palette.Members()) known.push_back(key);
    name.Fail(UnknownName("colour", name.AsText(), known));
}

template <class Vector>
Vector ReadVector(const Value& value, const Reading& reading) {
    using Scalar = typename Vector::value_type;
    if (value.IsNumber()) return Vector(Decode<Scalar>(value, reading));
    // The array codec refuses a list of the wrong length, so [1, 2] is an error for a Vec3 instead
    // of leaving z unset.
    const auto axes = Decode<std::array<Scalar, Vector::length()>>(value, reading);
    Vector vector;
    for (int axis = 0; axis < Vector::length(); ++axis) vector[axis] = axes[axis];
    return vector;
}

template <class Vector>
Value WriteVector(const Vector& vector) {
    Value list;
    for (int axis = 0; axis < Vector::length(); ++axis) list.Push(vector[axis]);
    return list;
}

} // namespace

// A reader that throws does so before the assignment, so the field keeps its former value.
#define DEFINE_CODEC(Type, reader, writer) \
    void Codec<Type>::Read(Type& data, const Value& value, \
                           [[maybe_unused]] const Reading& reading) { \
        data = reader; \
    } \
    Value Codec<Type>::Write(const Type& data) { \
        return writer; \
    } \
    static_assert(true)

DEFINE_CODEC(bool, value.AsBool(), data);
// With truncateNumbers, 2.7 is read as a double and cut to 2. Each axis of an IVec2 or IVec3 comes
// through here and follows the flag too.
DEFINE_CODEC(int, reading.truncateNumbers ? TruncateToInt(value.AsDouble()) : value.AsInt(), data);
DEFINE_CODEC(std::int64_t, value.AsInteger(), data);
DEFINE_CODEC(float, value.AsFloat(), data);
DEFINE_CODEC(double, value.AsDouble(), data);
DEFINE_CODEC(std::string, value.IsInteger() ? std::to_string(value.AsInteger()) : value.AsText(),
             data);
DEFINE_CODEC(Value, value, data);
DEFINE_CODEC(Vec2, ReadVector<Vec2>(value, reading), WriteVector(data));
DEFINE_CODEC(Vec3, ReadVector<Vec3>(value, reading), WriteVector(data));
DEFINE_CODEC(Vec4, ReadVector<Vec4>(value, reading), WriteVector(data));
DEFINE_CODEC(IVec2, ReadVector<IVec2>(value, reading), WriteVector(data));
DEFINE_CODEC(IVec3, ReadVector<IVec3>(value, reading), WriteVector(data));

#undef DEFINE_CODEC

void Codec<Quat>::Read(Quat& data, const Value& value, const Reading& reading) {
    if (value.Items().size() != 4) {
        data = Euler(Decode<Vec3>(value, reading));
        return;
    }
    const Vec4 parts = Decode<Vec4>(value, reading);
    // The constructor takes w first, though documents list it last. Normalising accepts scaled
    // input: [0, 0, 0, 2] becomes (0, 0, 0, 1).
    data = glm::normalize(Quat(parts.w, parts.x, parts.y, parts.z));
}

Value Codec<Quat>::Write(const Quat& data) {
    return Value::ListOf({data.x, data.y, data.z, data.w});
}

void Codec<Color>::Read(Color& data, const Value& value, const Reading& reading) {
    if (value.IsList()) {
        const Vec4 parts = value.Items().size() == 3 ? Vec4(Decode<Vec3>(value, reading), 1)
                                                     : Decode<Vec4>(value, reading);
        data = {parts.r, parts.g, parts.b, parts.a};
        return;
    }
    // The palette's entry goes through this same function, so it may be a hex text, a list or
    // another colour's name.
    if (value.IsText() && !value.AsText().starts_with('#'))
        return Read(data, ThemeColor(value), reading);
    // An unquoted #ff0000 is a comment in YAML, so its text never arrives here. That case ends at
    // the same message as malformed hex.
    const std::optional<Color> color =
        value.IsText() ? Color::FromHex(value.AsText()) : std::nullopt;
    if (!color) value.Fail("expected a colour: \"#rrggbb\" in quotes, or a list of channels");
    data = *color;
}

Value Codec<Color>::Write(const Color& data) {
    return Value::ListOf({data.r, data.g, data.b, data.a});
}

void Codec<Rect>::Read(Rect& data, const Value& value, const Reading& reading) {
    const auto parts = Decode<std::array<float, 4>>(value, reading);
    data = {parts[0], parts[1], parts[2], parts[3]};
}

Value Codec<Rect>::Write(const Rect& data) {
    return Value::ListOf({data.x, data.y, data.width, data.height});
}

void Codec<Bounds>::Read(Bounds& data, const Value& value, const Reading& reading) {
    value.AllowKeys({"min", "max"});
    data = {Decode<Vec3>(value["min"], reading), Decode<Vec3>(value["max"], reading)};
}

Value Codec<Bounds>::Write(const Bounds& data) {
    return Value::MapOf({{"min", Encode(data.min)}, {"max", Encode(data.max)}});
}

int detail::ReadEnum(const Value& value, std::span<const std::string_view> names) {
    if (value.IsInteger()) {
        // A negative number wraps round to a huge index, so the one upper bound also refuses -1.
        // An empty name marks a number that has no value.
        const auto index = static_cast<std::size_t>(value.AsInteger());
        if (index >= names.size() || names[index].empty())
            value.Fail(fmt::format("no value has the number {}", value.AsInteger()));
        return static_cast<int>(index);
    }
    // An empty text would match the first gap in the numbering, so a match with an empty name is
    // refused as well.
    const auto found = std::ranges::find(names, value.AsText());
    if (found == names.end() || found->empty())
        value.Fail(UnknownName("value", value.AsText(), names));
    return static_cast<int>(found - names.begin());
}

} // namespace cubeburst
