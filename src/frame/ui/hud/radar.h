#pragma once

#include "engine/prelude.h"
#include "engine/render/texture.h"

namespace cubeburst {

class EnemyManager;
class FPSPlayer;
class Image;
class Overlay;

/// Ties a blip of the radar to the enemy that it shows.
class NavBlipReference : public Component {
    DECLARE_COMPONENT(NavBlipReference, Component);

public:
    /// Out of range it sits on the rim instead of hiding.
    bool m_EdgeMode = false;
    Ref<Transform> m_NavBlipReference;
};

/// Shows the enemies around the player, in numbered levels and the tutorial. Its children are the
/// blips, made once shortly after a level has loaded.
class NewRadarScript : public Component {
    DECLARE_COMPONENT(NewRadarScript, Component);

public:
    /// The range in metres, and the rim's radius in its own units.
    int distance = 0;

    void ConfigureTheRadar();
    void ClearRadar();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void Restart();
    void FindVehicles();
    void StartTheRadar();
    void DrawNav();
    void DrawSpecialNav();
    void NewEnemiesDrawNav();
    void AddBlip(Object& enemy, bool special);
    void UpdateNav();
    void CheckHeight();
    void PointArrow(Image& arrow, bool up, bool special) const;
    Vec2 GetNavPosition(Vec3 position) const;
    bool IsInRange(Vec3 position) const;

    Ref<FPSPlayer> player;
    Ref<EnemyManager> enemyManager;
    /// The whole radar turns with the player, and not only its compass.
    bool mapRotation = false;
    bool shouldEdge = false;
    /// Leaves out the enemy manager's ground enemies.
    bool useVantrelEnemiesOnly = false;
    /// What lies behind the blips. It is switched off in scenes without a radar.
    Ref<Object> dial;
    Ref<Image> navCompass;
    Ref<Image> navRadar; // on its own object
    Asset<Texture> navSprites, upArrow, downArrow;

    float timeForChecking = 0; // seconds between looks at the heights
    float heightToCheck = 0;   // from this difference on an arrow replaces the dot
    Color upArrowColor, downArrowColor;
    float arrowsSize = 1;

    // Tanks and helicopters
    bool hasSpecialEnemy = false;
    Color specialEnemyColor, specialUpArrowColor, specialDownArrowColor;
    float specialArrowSize = 1;
    std::vector<Ref<Transform>> vehicles;

    float radarBufferTime = 1; // seconds from a load until the blips are made
    bool radarBufferTimeActivated = false, activeRadar = false;
    float startRadarTimeCounter = 0, checkHeightCounter = 0;
};

/// A simpler radar, drawn on the overlay from whatever carries certain tags.
class Radar : public Component {
    DECLARE_COMPONENT(Radar, Component);

public:
    enum class Alignment { None, LeftTop, RightTop, LeftBot, RightBot, MiddleTop, MiddleBot };

    /// In pixels from the top left.
    Vec2 ConvertToNavPosition(Vec3 position) const;

private:
    void OnStart() override;
    void OnFrame() override;
    void OnOverlay() override;

    Vec2 AlignedCorner() const;
    Vec2 Center() const { return inposition + Size / 2; }
    void DrawNav(const Overlay& overlay, const std::vector<Ref<Object>>& objects,
                 const Asset<Texture>& texture) const;

    Vec2 inposition; // its top left corner
    float Size = 0;
    float Distance = 100;
    /// One for each entry of `EnemyTag`.
    std::vector<Asset<Texture>> Navtexture;
    std::vector<Tag> EnemyTag;
    Asset<Texture> NavCompass, NavBG;
    Vec2 PositionOffset;
    Alignment PositionAlignment = Alignment::None;
    float Scale = 1; // metres to a pixel
    float ScaleIndicator = 1;
    bool MapRotation = false;
    Ref<Object> Player;
    bool Show = true;
    Color ColorMult;
};

} // namespace cubeburst
