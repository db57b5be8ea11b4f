/*
 * Reads and writes layer masks as content spells them, either by the layers a mask has or by those
 * it lacks.
 */
#include "engine/scene/layers.h"

namespace cubeburst {

void Codec<LayerMask>::Read(LayerMask& data, const Value& value, const Reading& reading) {
    if (value == Value("all")) {
        data = LayerMask::All();
    } else if (value.IsMap()) {
        value.AllowKeys({"except"});
        data = ~Decode<LayerMask>(value["except"], reading);
    } else {
        data = {};
        for (const Value& layer : value.Items()) data = data.With(Decode<Layer>(layer, reading));
    }
}

Value Codec<LayerMask>::Write(const LayerMask& data) {
    // Layers without a name cannot be listed, so a mask that has them lists what it lacks.
    const auto unnamed = std::ranges::find(kEnumNames<Layer>, "") - kEnumNames<Layer>.begin();
    // The first unnamed layer decides for all of them. A mask of everything but Player has it, so
    // only Player differs from `inverted` and the result is `{except: [Player]}`; a full mask
    // gives an empty `except` list.
    const bool inverted = data.Has(static_cast<Layer>(unnamed));
    Value list = Value::ListOf();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        const std::string_view name = kEnumNames<Layer>[layer];
        if (!name.empty() && data.Has(static_cast<Layer>(layer)) != inverted) list.Push(name);
    }
    return inverted ? Value::MapOf({{"except", list}}) : list;
}

} // namespace cubeburst
