/*
 * Gives UI tests a scene with one canvas, and helpers that find elements by name and turn taps and
 * keys into input followed by frames.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/scene/engine.h"
#include "engine/ui/placement.h"
#include "engine/ui/system/survey.h"
#include "engine/ui/system/ui_system.h"
#include "support/devices.h"
#include "support/scene_test.h"

namespace cubeburst {

/// A paused game with one canvas, as every menu has it.
class UiTest : public SceneTest {
protected:
    /// `children` is a YAML list.
    void Show(const std::string& children) {
        // The children key sits at four spaces, so callers indent their items by six.
        Load("objects:\n  - name: Canvas\n    components: [Canvas]\n    children:\n" + children);
        // Game time stands still from here on, while frames still run and handle input.
        Time::SetScale(0);
        StepFrames(1);
    }

    // The name must exist in the scene, as the result is dereferenced at once.
    static Object& Named(std::string_view name) { return *Find(name); }
    static Rect RectOf(std::string_view name) { return Placement::Of(Named(name)).ScreenRect(); }

    void Tap(Vec2 point) {
        // Both events are sent before a frame runs, so a tap is complete within the two frames
        // below.
        Devices::FingerDown(0, point);
        Devices::FingerUp(0, point);
        StepFrames(2);
    }
    void Tap(std::string_view name) { Tap(RectOf(name).Center()); }

    void Type(const std::string& key) {
        Devices::Key(key, true);
        Devices::Key(key, false);
        StepFrames(2);
    }

    static std::string FocusedName() {
        const Ref<Object> focused = UiSystem::Current().Focused();
        return focused ? focused->name : "";
    }
};

} // namespace cubeburst
