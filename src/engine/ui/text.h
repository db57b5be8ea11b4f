#pragma once

#include "engine/ui/theme.h"
#include "engine/ui/widget.h"

namespace cubeburst {

class TextBlock;

/// Letters in a rectangle. They wrap, and shrink when they would not fit.
class Text : public Graphic {
    DECLARE_COMPONENT(Text, Graphic);

public:
    std::string text;
    TextStyle style;
    /// 0 leaves it to the style.
    int fontSize = 0;
    Align align = Align::Center;
    bool wrap = true;
    bool shrinkToFit = true;
    /// Reads `<b>` and `<color=gold>` or `<color=#rrggbb>`. Switch it off for text from outside.
    bool tags = true;

    int FontSize() const { return fontSize > 0 ? fontSize : style.size; }
    /// As the player reads it, without tags.
    std::string PlainText() const;
    void SetText(std::string newText) { text = std::move(newText); }

    void Paint(Painter& painter) const override;

private:
    mutable std::shared_ptr<TextBlock> block; // kept while nothing changes
};

/// Sets the text, unless the reference is empty.
void SetText(const Ref<Text>& label, std::string text);

} // namespace cubeburst
