#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace cubeburst {

inline constexpr const char* kApplicationId = "com.halvenmoor.cubeburst";
/// Its static field "currentActivity" is the running activity.
inline constexpr const char* kPlayerClass = "com.halvenmoor.cubeburst.Player";
inline constexpr const char* kUriClass = "android.net.Uri";
inline constexpr const char* kIntentClass = "android.content.Intent";
inline constexpr const char* kCompanionProviderClass =
    "com.halvenmoor.pellucartransition.PellucarTransitionProvider";

/// A missing class or member, a refused argument, or a failure on the Java side.
class JavaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JavaObject;
/// A class or an instance. It is released with its last handle.
using JavaHandle = std::shared_ptr<JavaObject>;
using JavaValue = std::variant<std::monostate, bool, int, std::string, JavaHandle>;
using JavaArguments = std::vector<JavaValue>;

/// Throws a JavaError for another type, and for a null handle.
template <class T>
T JavaCast(const JavaValue& value) {
    const T* typed = std::get_if<T>(&value);
    if (!typed || value == JavaValue(JavaHandle()))
        throw JavaError("a Java value has the wrong type");
    return *typed;
}

/// Members by name: `JavaCast<bool>(provider->Call("InsertGame", {id}))`. On a class they are the
/// static ones. Every call is synchronous and may throw a JavaError.
class JavaObject {
public:
    virtual ~JavaObject() = default;

    virtual JavaValue Call(const std::string& method, const JavaArguments& arguments = {}) = 0;
    virtual JavaValue GetField(const std::string& field) = 0;
};

class JavaBridge {
public:
    /// The method of a class that makes an instance.
    static constexpr const char* kConstructor = "<init>";

    virtual ~JavaBridge() = default;

    /// Throws a JavaError when there is no such class.
    virtual JavaHandle FindClass(const std::string& name) = 0;

    JavaHandle New(const std::string& className, const JavaArguments& arguments) {
        return JavaCast<JavaHandle>(FindClass(className)->Call(kConstructor, arguments));
    }
    JavaHandle CurrentActivity() {
        return JavaCast<JavaHandle>(FindClass(kPlayerClass)->GetField("currentActivity"));
    }
};

/// A Java object whose members are written in C++.
class LocalJavaObject final : public JavaObject {
public:
    using Methods = std::map<std::string, std::function<JavaValue(const JavaArguments&)>>;
    using Fields = std::map<std::string, JavaValue>;

    static JavaHandle Make(Methods methods, Fields fields = {});

    JavaValue Call(const std::string& method, const JavaArguments& arguments) override;
    JavaValue GetField(const std::string& field) override;

private:
    Methods methods;
    Fields fields;
};

/// A bridge to the classes that are put into it.
class LocalJavaBridge final : public JavaBridge {
public:
    std::map<std::string, JavaHandle> classes;

    JavaHandle FindClass(const std::string& name) override;
};

/// With the player class, the companion provider, and intents that start nothing.
std::unique_ptr<LocalJavaBridge> MakeLocalJavaBridge();

} // namespace cubeburst
