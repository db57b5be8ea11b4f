#pragma once

#include "engine/prelude.h"
#include "frame/startup/studio_settings.h"

namespace cubeburst {

class Animator;
class AudioSource;
class Camera;
class SpriteRenderer;
class UIManager;
struct Texture;

/// The splash: it shows the studio's logo for a moment, and hands over to the next scene.
class LogoChangerScript : public Component {
    DECLARE_COMPONENT(LogoChangerScript, Component);

public:
    /// One studio's logo and background.
    struct Content {
        DECLARE_RECORD(Content);

        std::string name;
        StudioSettings::Studio studio{};
        Asset<Texture> _sprite;
        Color _color;

        void UpdateName() { name = NameOf(studio); }
    };

    Asset<StudioSettings> settings;
    Ref<SpriteRenderer> spriteRenderer;
    Ref<Camera> camera;
    std::vector<Content> content;

    void Set();
    void Set(StudioSettings::Studio studio);
    /// Null when the studio has no entry.
    const Content* GetContent(StudioSettings::Studio studio) const;

private:
    void OnStart() override;
    void OnFrame() override;

    float m_TimeToSwitch = -1.2f; // counts up
    bool leaving = false;
};

/// The intro comic. It reveals its pages panel by panel, and then starts the first level.
class ComicController : public Component {
    DECLARE_COMPONENT(ComicController, Component);

public:
    float m_TimeBetweenSlides = 2; // seconds
    Ref<AudioSource> m_Music;
    /// One for each of `m_Comics`.
    std::vector<std::string> texts;
    /// The captions: each has an animator, and a text among its children.
    std::vector<Ref<Object>> m_Comics;
    /// The pages. Their children are the panels.
    std::vector<Ref<Object>> m_ComicImages;

    void changeLevel();

private:
    void OnEnable() override;
    Routine Tell();
    void SignalPageEnd(bool ended) const;

    Ref<UIManager> managerUI;
    Ref<Animator> m_Anim;
};

} // namespace cubeburst
