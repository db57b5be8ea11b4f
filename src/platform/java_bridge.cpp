/*
 * Imitates Java classes with C++ functions and values that are looked up by name.
 * MakeLocalJavaBridge fills the table of classes, FindClass picks one, and Call or GetField
 * reaches its member; an absent name at any step ends in the JavaError from Require. Classes and
 * instances are the same kind of object, so a constructor is just a method named kConstructor.
 */
#include "platform/java_bridge.h"

#include "platform/companion_provider.h"

namespace cubeburst {
namespace {

// The result refers into the map, so it must be used or copied while the map lives.
template <class Map>
const auto& Require(const Map& members, const std::string& kind, const std::string& name) {
    const auto member = members.find(name);
    if (member == members.end()) throw JavaError("there is no Java " + kind + " " + name);
    return member->second;
}

// Gives the empty value, which JavaCast refuses to turn into a handle, so calls cannot be chained
// on it.
JavaValue Ignore(const JavaArguments&) {
    return {};
}

JavaValue MakeUri(const JavaArguments&) {
    // This object has no members, and a call on it throws.
    return LocalJavaObject::Make({});
}

JavaValue MakeIntent(const JavaArguments&) {
    return LocalJavaObject::Make({{"addCategory", Ignore}, {"setFlags", Ignore}});
}

} // namespace

JavaHandle LocalJavaObject::Make(Methods methods, Fields fields) {
    const auto made = std::make_shared<LocalJavaObject>();
    made->methods = std::move(methods);
    made->fields = std::move(fields);
    return made;
}

JavaValue LocalJavaObject::Call(const std::string& method, const JavaArguments& arguments) {
    return Require(methods, "method", method)(arguments);
}

JavaValue LocalJavaObject::GetField(const std::string& field) {
    return Require(fields, "field", field);
}

JavaHandle LocalJavaBridge::FindClass(const std::string& name) {
    return Require(classes, "class", name);
}

std::unique_ptr<LocalJavaBridge> MakeLocalJavaBridge() {
    const JavaHandle activity = LocalJavaObject::Make(
        {{"getPackageName", [](const JavaArguments&) { return std::string(kApplicationId); }},
         {"startActivity", Ignore}});
    auto bridge = std::make_unique<LocalJavaBridge>();
    bridge->classes[kPlayerClass] = LocalJavaObject::Make({}, {{"currentActivity", activity}});
    bridge->classes[kCompanionProviderClass] = MakeCompanionProviderClass();
    bridge->classes[kUriClass] = LocalJavaObject::Make({{"fromParts", MakeUri}});
    bridge->classes[kIntentClass] = LocalJavaObject::Make({{JavaBridge::kConstructor, MakeIntent}});
    return bridge;
}

} // namespace cubeburst
