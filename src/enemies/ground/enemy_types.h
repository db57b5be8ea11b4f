/*
 * Names the kinds of ground enemy; Enemy carries one of them and starts out as Other.
 */
#pragma once

namespace cubeburst {

struct EnemyTypes {
    /// A label for designers and tools. No behaviour depends on it.
    enum class EnemyType {
        // Values follow the order, from 0 here to 27 for Other. Inserting or moving a name shifts
        // those after it, which matters wherever the number is kept.
        AnimalNPC_Bear,
        AnimalNPC_Bear_Strong,
        AnimalNPC_Cougar,
        AnimalNPC_Cougar_Strong,
        AnimalNPC_Dog,
        AnimalNPC_Dog_Strong,
        AnimalNPC_Lion,
        AnimalNPC_Lion_Strong,
        AnimalNPC_TroyDog,
        AnimalNPC_TroyDog_Strong,
        AnimalNPC_Wolf,
        AnimalNPC_Wolf_Strong,
        BlockNPC_Bow_1,
        BlockNPC_Bow_2,
        BlockNPC_Bow_3,
        BlockNPC_Lightsaber1,
        BlockNPC_Lightsaber2,
        BlockNPC_M4,
        BlockNPC_M15,
        BlockNPC_M1911,
        BlockNPC_Melee,
        BlockNPC_MP5,
        BlockNPC_Shotgun,
        BlockNPC_Shotgun2,
        BlockNPC_Sniper,
        BlockNPC_Sword,
        BlockNPC_Zombie,
        Other,
    };
};

} // namespace cubeburst
