/*
 * Paints a label by packing its fields into a Lettering, and gives its text without tags on
 * request.
 */
#include "engine/ui/text.h"

#include "engine/ui/drawing/markup.h"
#include "engine/ui/drawing/text_block.h"

namespace cubeburst {

COMPONENT(Text) {
    FIELDS(text, style, fontSize, align, wrap, shrinkToFit, tags);
    OPERATIONS(SetText);
}

std::string Text::PlainText() const {
    return tags ? WithoutTags(text) : text;
}

void Text::Paint(Painter& painter) const {
    Lettering lettering{text, style, align, wrap, shrinkToFit, tags};
    // The label's own size wins over the style's: 30 over 24 gives 30, while 0 keeps 24.
    lettering.style.size = FontSize();
    PaintText(painter, lettering, color, block);
}

void SetText(const Ref<Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

} // namespace cubeburst
