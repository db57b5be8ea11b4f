#pragma once

#include "engine/ui/control.h"

namespace cubeburst {

class ScrollView;
class Text;

/// One choice from a list that opens on a press.
class Dropdown : public Control {
    DECLARE_COMPONENT(Dropdown, Control);

public:
    std::vector<std::string> options;
    Event<int> onValueChanged;

    // Its parts
    Ref<Text> caption;
    Ref<Object> popup; // a canvas of its own, which holds the list
    Ref<ScrollView> list;
    Ref<Button> item; // copied for each option

    /// The index of the chosen option; 0 when there are none.
    int GetValue() const;
    /// Clamps it, and raises `onValueChanged` when that changes anything.
    void SetValue(int index);
    /// Empty when there are no options.
    std::string SelectedText() const;
    void Close();

private:
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnDisable() override;
    void Activate() override;

    Ref<Object> AddItem(int index);
    void PlaceList();

    int value = 0;
    std::vector<Ref<Object>> items;
};

} // namespace cubeburst
