#pragma once

namespace cubeburst {

/// The power-ups that last from level to level. Each is 1 while it is active.
class PowerUp {
public:
    inline static int bullet = 0, bulletRIP = 0, armor = 0, speed = 0;
    inline static float speedIncreasePercentage = 0.25f;
    inline static bool m_NoPowerUp = false;
    inline static bool m_PlayerDied = false;

    static void NoPowerUp() { m_NoPowerUp = bullet + bulletRIP + armor + speed <= 0; }
    static bool GetNoPowerUp() { return m_NoPowerUp; }
    static void PlayerDied() { m_PlayerDied = true; }
    static void Reset() { bullet = bulletRIP = armor = speed = 0; }
};

} // namespace cubeburst
