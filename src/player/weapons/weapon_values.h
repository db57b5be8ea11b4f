#pragma once

#include "engine/content/fields.h"

namespace cubeburst {

/// The numbers of a weapon that upgrades change. Known as `Weapon::Values`.
struct WeaponValues {
    DECLARE_RECORD(WeaponValues);

    int damage = 0;
    float fireRate = 0; // seconds between two shots
    float range = 0;
    float fov = 0; // while zoomed
    int canZoomNullOrOne = 0;
    int canLocateTarget = 0;

    /// Stronger, faster and farther-reaching by `step`; the sights stay as they are.
    WeaponValues operator+(const WeaponValues& step) const;
    WeaponValues operator-(const WeaponValues& step) const;
    bool operator==(const WeaponValues&) const = default;
};

} // namespace cubeburst
