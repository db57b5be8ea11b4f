#pragma once

#include "engine/prelude.h"

namespace cubeburst {

class Image;
class LayoutRect;
class Slider;

struct VirtualAxis;

/// The movement stick, which jumps to wherever the thumb comes down. While no thumb holds it, the
/// keys and the controller's stick feed its axes.
class Joystick : public Component {
    DECLARE_COMPONENT(Joystick, Component);

public:
    enum class AxisOption { Both, OnlyHorizontal, OnlyVertical };

    /// The stick still moves, but its axes stand still.
    bool deactivate = false;
    int radius = 100; // the knob's travel, in canvas units
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    Ref<LayoutRect> bottom, top; // the base and the knob
    Ref<Slider> sliderRadius;
    std::vector<Ref<Image>> graphic;

    bool AxesRegistered() const;
    void CreateVirtualAxes();
    /// Takes the axes over from an earlier joystick.
    void AssignVirtualAxes();
    const std::shared_ptr<VirtualAxis>& hVirtualAxis() const { return horizontalVirtualAxis; }
    const std::shared_ptr<VirtualAxis>& vVirtualAxis() const { return verticalVirtualAxis; }
    /// Both axes, as (right, 0, forward).
    Vec3 Axis() const;

    void SetColor(Color color);
    void UpdateRadiusFromSlider();

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override { Release(); }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    void Release();
    void SetAxes(Vec2 values);

    std::shared_ptr<VirtualAxis> horizontalVirtualAxis, verticalVirtualAxis;
    std::optional<int> finger;
    Vec2 bottomPosition;      // pixels
    Vec2 startBottomPosition; // within its parent, so that it holds for any size of screen
    Vec2 startTopPosition;
};

} // namespace cubeburst
