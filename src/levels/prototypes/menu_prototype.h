#pragma once

#include <map>
#include <vector>

#include "engine/animation/ease.h"
#include "engine/content/asset.h"
#include "engine/render/texture.h"
#include "engine/scene/transform.h"

// A prototype of a menu whose views fade in and out over a scene while the camera moves between
// them.
namespace cubeburst {

class CanvasGroup;
class Image;

enum class View { none = -1, Home, Weapon, Shop };

class IUITransition {
public:
    virtual ~IUITransition() = default;

    virtual void TransitionIn() = 0;
    virtual void TransitionOut() = 0;
};

/// Fades its CanvasGroup, which takes input only once it is fully there.
class UIView : public Component, public IUITransition {
    DECLARE_COMPONENT(UIView, Component);

public:
    Ease m_EaseType = Ease::Linear;

    void TransitionIn() override { Fade(true); }
    void TransitionOut() override { Fade(false); }

private:
    void OnCreate() override;
    void Fade(bool shown);

    Ref<CanvasGroup> m_canvasGroup;
};

/// Moves the camera to the home view's pose, or out to that of the others.
class UICamera : public Component, public IUITransition {
    DECLARE_COMPONENT(UICamera, Component);

public:
    Ref<Transform> m_origialCameraPosition, m_targetCameraPosition;
    Ease m_EaseType = Ease::BounceOut;

    void TransitionIn() override { MoveTo(*m_origialCameraPosition); }
    void TransitionOut() override { MoveTo(*m_targetCameraPosition); }

private:
    void MoveTo(const Transform& pose);
};

/// Switches between the views.
class UIMaster : public Component {
    DECLARE_COMPONENT(UIMaster, Component);

public:
    inline static Ref<UIMaster> Instance;

    Ref<UIView> m_homeView, m_weaponView, m_shopView, m_PopUpFade;
    Ref<UICamera> m_cameraUi;

    static void TransitionToScreen(View id);
    /// Shows or hides the layer that dims the views.
    static void TransitionToPopUp();

private:
    void OnCreate() override;
    void OnStart() override { TransitionToScreen(View::Home); }

    std::map<View, Ref<UIView>> m_views;
    View m_lastView = View::none;
    View m_currentView = View::none;
    bool m_isOnPopUp = false;
};

class UIViewButton : public Component {
    DECLARE_COMPONENT(UIViewButton, Component);

public:
    View m_viewToCall = View::Home;

private:
    void OnCreate() override;
};

/// Turns a character with one finger that came down on an object tagged InteractionZone.
class RotateCharacterInteractionZone : public Component {
    DECLARE_COMPONENT(RotateCharacterInteractionZone, Component);

public:
    float m_speed = 2; // degrees a pixel
    Ref<Object> m_target;

private:
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override { m_isOnZone = false; }
    void OnFrame() override;

    bool m_isOnZone = false;
};

/// Lets the camera drift about its pose, on real time.
class WiggleEffect : public Component {
    DECLARE_COMPONENT(WiggleEffect, Component);

public:
    inline static Ref<WiggleEffect> Instance;

    /// Heads for a new point within `amount` metres every `frequency` frames.
    static void Shake(float amount, int frequency, float duration);
    /// Leaves the camera where it is.
    static void StopShake();

private:
    void OnCreate() override { Instance = this; }
    Routine Wiggle(float amount, int frequency, float duration);

    Vec3 m_originalPos;
};

/// Places effects one after the other, each at its time. The lists run side by side.
class _UIParticleSpawner : public Component {
    DECLARE_COMPONENT(_UIParticleSpawner, Component);

public:
    std::vector<Ref<Object>> particleList;
    std::vector<float> particleSpawnTime, particleDestroyTime;
    std::vector<Ref<Transform>> customPositions;

private:
    void OnStart() override;
    Routine Spawn();

    std::vector<Ref<Object>> particleInternalList;
    int currentObj = 0;
    float timer = 0;
};

/// Shows its pictures in turn, for ever.
class SolarSystemAnimController : public Component {
    DECLARE_COMPONENT(SolarSystemAnimController, Component);

public:
    std::vector<Asset<Texture>> sprites;
    float timeBetweenFrames = 0.3f;
    bool active = true;
    Ref<Image> image;

private:
    void OnFrame() override;

    float timer = 0;
    int index = 0;
};

} // namespace cubeburst
