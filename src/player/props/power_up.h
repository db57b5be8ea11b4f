#pragma once

#include "engine/prelude.h"

namespace cubeburst {

/// The power-ups that last from level to level. Each is 1 while it is active.
class PowerUp {
public:
    enum class Type { bullet, bulletRIP, armor, speed, none };

    /// The weights of the daily choice.
    struct Probability {
        static constexpr float bullet = 30, bulletRIP = 20, armor = 30, speed = 0, none = 30;
    };

    inline static int bullet = 0, bulletRIP = 0, armor = 0, speed = 0;
    inline static float speedIncreasePercentage = 0.25f;
    inline static bool m_NoPowerUp = false;
    inline static bool m_PlayerDied = false;
    inline static bool m_WaitedForPlay = false;

    static void Load();
    static void Save();
    /// Takes them all away, for good.
    static void Reset();
    static bool IsActive(Type type);
    /// Activates and saves it.
    static void Grant(Type type);

    static void NoPowerUp() { m_NoPowerUp = ActiveCount() <= 0; }
    static bool GetNoPowerUp() { return m_NoPowerUp; }
    static void PlayerDied() { m_PlayerDied = true; }
    static void WaitedForPlay() { m_WaitedForPlay = true; }

    /// One that is not active yet, or `none` when there is nothing to offer today.
    static Type ChoosePowerUp(bool noneIsOption);
    /// The immediate-mode offer, for OnOverlay. 0 while it shows, and 1 when it is over or not due.
    static int OfferStartPowerUp();

    // The keys "LastPowerUpDay" and "LastChanceDay" hold a day of the year.
    static bool IsToday(std::string_view dayKey);
    static void SetToday(std::string_view dayKey);

private:
    static int ActiveCount() { return bullet + bulletRIP + armor + speed; }
    /// False when the offer was declined.
    static bool DrawOffer();

    static const ResetWithEngine reset;

    // The progress of the immediate-mode offer
    inline static bool powerUpChosen = false;
    inline static Type powerUpOffered = Type::none;
    inline static bool buttonPressed = false;
    inline static float congratsStartTime = 0;
};

} // namespace cubeburst
