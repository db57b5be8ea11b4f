#pragma once

#include "engine/scene/component.h"

namespace cubeburst {

/// Gives the component class T one static instance.
template <class T>
class SingletonBehaviour : public Component {
public:
    static bool Exists() { return static_cast<bool>(instance); }
    static const Ref<T>& I() { return instance; }

    inline static Ref<T> instance;

protected:
    virtual void SetInstance() { instance = static_cast<T*>(this); }

private:
    friend T; // only as the base of T
    SingletonBehaviour() = default;
};

/// For the OnCreate of a manager that outlives the scenes. The first copy becomes the instance and
/// is kept; a later one destroys its object, and the answer is false.
template <class T>
bool KeepFirstCopy(Ref<T>& instance, T& newcomer) {
    if (instance && instance != &newcomer) {
        newcomer.object().Destroy();
        return false;
    }
    instance = &newcomer;
    newcomer.object().KeepAcrossLoads();
    return true;
}

} // namespace cubeburst
