#pragma once

#include "engine/prelude.h"
#include "engine/render/texture.h"

namespace cubeburst {

class LayoutRect;
class LevelSelectionManager;
class NewLevelSelectManager;
class Text;

inline constexpr int kLevelsPerWorld = 6;

/// Marks a page of the map. Its first six children are the platforms, and the first child of each
/// is the effect that points out the level to play next.
class WorldController : public Component {
    DECLARE_COMPONENT(WorldController, Component);

public:
    int worldNumber = 0;
};

/// The map's pages: it builds them, slides between them, and locks what has not been reached.
class DynamcLevelSelectController : public Component {
    DECLARE_COMPONENT(DynamcLevelSelectController, Component);

public:
    int numberOfWorlds = 2;
    int currentWorld = 0;

    /// The number in the game of a level of the page on show. Both count from 1.
    int LevelNumber(int levelOnPage) const { return levelOnPage + kLevelsPerWorld * currentWorld; }

    void BackButton() { ShowWorld(currentWorld - 1); }
    void ForwardButton() { ShowWorld(currentWorld + 1); }
    /// Slides to another page, unless a slide is running or there is no such page.
    void ShowWorld(int world);

    void InitWorlds();
    void SetCorrectWorldByProgress();
    /// Locks and unlocks the page's platforms, marks the next level, and may open its panel.
    void SetCorrectUnlockedLevels();
    void ChangeUnlockFXs();
    void SetStadistics();
    bool IsThisTheCorrectWorldToShowParticle(int position, int lastUnlocked) const;

private:
    void OnStart() override;
    void OnFrame() override;

    void SlideTo(int world);
    void DressPage();
    int UnlockPlatforms();
    void ZoomIfDue();

    Ref<NewLevelSelectManager> NLSM;
    Ref<LevelSelectionManager> LSM;
    /// The first page; the others are copies of it.
    Ref<Object> worldPrefab;
    Ref<Object> worldsContainer;
    Ref<LayoutRect> worldsCenter;
    std::array<Ref<LayoutRect>, 2> pivots; // off the screen, to the right and to the left
    float translationVelocity = 0.1f;      // canvas units a second
    /// The levels' numbers and stars, hidden while a page slides.
    Ref<Object> stadistics;
    std::vector<Ref<Text>> levelNumbers;
    /// For each page, its landscape and its name.
    std::vector<Ref<Object>> backdrops;
    Ref<Object> backArrow, forwardArrow;

    std::vector<Ref<WorldController>> worlds;
    std::vector<Ref<LayoutRect>> worldsTransform;
    bool translateActive = false;
    float direction = 1;     // of the slide: 1 is to the right, towards earlier pages
    bool onFirstTime = true; // the next level's panel may still open by itself
};

/// A zigzag of lettered buttons, one for each world.
class WorldMapManager : public Component {
    DECLARE_COMPONENT(WorldMapManager, Component);

public:
    std::vector<Ref<Object>> buttonNode;
    /// Raised with the page of the button that was pressed.
    Event<int> onWorldChosen;

    void SetWorldMap();

private:
    void OnStart() override;
    void AddCells(const std::vector<int>& kinds);
    void SetUpButton(int index, int worldCount);

    Ref<DynamcLevelSelectController> DLSC;
    /// Lays its children out three to a row.
    Ref<Object> rootContent;
    /// The template of each kind of cell: a filler, and a button.
    std::vector<Ref<Object>> nodes;
    // Kinds of cell: the first six rows, and then the row of each odd and each even world
    std::vector<int> seed{0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0};
    std::vector<int> seedA{0, 0, 1}, seedB{1, 0, 0};
    std::string alphabethSeed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
};

} // namespace cubeburst
