/*
 * Runs a box that opens a list of options and keeps the index of the chosen one. Activate copies
 * the item once for each option, shows the popup, places the list and scrolls to the current
 * choice. A press on a copy closes the list and goes through SetValue, which raises the event.
 * `items` holds the copies while the list is open, and its being empty is what marks the list as
 * closed.
 */
#include "engine/ui/dropdown.h"

#include "engine/input/input.h"
#include "engine/ui/layouts.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/shortcut.h"
#include "engine/ui/text.h"

namespace cubeburst {
namespace {

constexpr float kTallestList = 300;

} // namespace

COMPONENT(Dropdown) {
    FIELDS(options, value, onValueChanged, caption, popup, list, item);
    OPERATIONS(SetValue, Close);
    ORDER(Class::kEngineOrder); // an open list takes the back key before the game sees it
}

int Dropdown::GetValue() const {
    // The lower bound is applied last, so that no options, with an upper bound of -1, still give
    // 0.
    return std::max(0, std::min(value, static_cast<int>(options.size()) - 1));
}

void Dropdown::SetValue(int index) {
    const int before = GetValue();
    value = index;
    // Stores the clamped index: 7 among three options becomes 2.
    value = GetValue();
    if (value != before) onValueChanged(value);
}

std::string Dropdown::SelectedText() const {
    return options.empty() ? std::string() : options[GetValue()];
}

void Dropdown::Activate() {
    if (!popup || !list || !list->content || !item || options.empty()) return;
    // Removes the copies of a list that is already open, which would otherwise pile up.
    Close();
    for (int index = 0; index < std::ssize(options); ++index) items.push_back(AddItem(index));
    popup->SetActive(true);
    PlaceList();

    Object& chosen = *items[GetValue()];
    chosen.Add<FirstFocus>();
    if (const Ref<Text> label = chosen.GetInChildren<Text>(Search::IncludeInactive))
        label->color = Theme::Current().focusColor;
    list->Reveal(chosen);
}

Ref<Object> Dropdown::AddItem(int index) {
    const Ref<Button> copy = Instantiate(*item, Ref(&list->content->object()));
    copy->object().SetActive(true);
    SetText(copy->GetInChildren<Text>(Search::IncludeInactive), options[index]);
    copy->onClick.Add(*this, [this, index] {
        // The list is shut before listeners hear of the new value.
        Close();
        SetValue(index);
    });
    return &copy->object();
}

// Below the box, or above it where the screen ends too soon.
void Dropdown::PlaceList() {
    const Ref<LayoutRect> frame = list->Get<LayoutRect>();
    const Ref<Layout> layout = list->content->Get<Layout>();
    if (!frame || !layout) return;
    // The content's height sets the frame's, so it is arranged before the frame is sized, and
    // again inside the finished frame.
    layout->Arrange();
    const Rect box = Placement::Of(object()).ScreenRect();
    const float scale = Canvas::Scale();
    frame->anchor = frame->stretch = {};
    frame->size = {box.width / scale, std::min(list->content->Size().y, kTallestList)};
    // A box at 200 units with a list of 300 gives -100, so the list starts at the box's top
    // instead.
    const float below = box.y / scale - frame->size.y;
    frame->position = {box.x / scale, below >= 0 ? below : box.Max().y / scale};
    layout->Arrange();
}

void Dropdown::Close() {
    Switch(popup, false);
    for (const Ref<Object>& old : std::exchange(items, {})) Destroy(old);
}

void Dropdown::OnFrame() {
    // The back key is consumed only while the list is open.
    if (items.empty() || !Input::BackPressed()) return;
    Input::ConsumeBack();
    Close();
}

void Dropdown::OnAfterFrame() {
    SetText(caption, SelectedText());
}

void Dropdown::OnDisable() {
    Control::OnDisable();
    Close();
}

} // namespace cubeburst
