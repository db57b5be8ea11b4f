#pragma once

#include <string_view>

#include "frame/preference_keys.h"

namespace cubeburst {

/// The player's cubes, kept in the preference store.
struct BlockCurrency {
    static constexpr int Max = 9999;
    static constexpr std::string_view Data = Pref::kCubesPickup;

    static int Balance();
    /// Stores any value, whatever the cap.
    static void SetBalance(int balance);
    /// Stops at the cap. A balance that the daily reward took above it is left there.
    static void Add(int amount);
    /// Stops at 0.
    static void Remove(int amount);
    static void Delete();
};

} // namespace cubeburst
