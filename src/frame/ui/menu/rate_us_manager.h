#pragma once

#include "engine/prelude.h"
#include "frame/back_button.h"

namespace cubeburst {

class Image;
class Text;
class UIGamePlay;
struct Texture;

/// Asks for one to five stars. Four or five lead to the store, and fewer to a feedback mail.
class RateUsManager : public Component, public IPopup {
    DECLARE_COMPONENT(RateUsManager, Component);

public:
    Ref<Object> panelA; // the stars
    Ref<Object> panleB; // the answer
    Ref<Object> settingsGameObject;
    Ref<Text> message;
    Ref<Image> m_Face;
    /// So-so, happy and sad.
    std::vector<Asset<Texture>> m_Faces;
    std::vector<Ref<Image>> m_Stars;
    Asset<Texture> m_GreyStar, m_GoldStar;
    /// For one star, two or three, four, and five; the last is added to the happy ones.
    std::vector<std::string> messageText;

    /// The first star is 0.
    void SetStars(int starIndex);
    void ConfirmEmail();
    void SendBadEmail() const;
    void DontAskAgain();
    /// After a result screen it leads on to the map.
    void Close();
    void RemovePopup() override { Close(); }

    /// The player asked for it, so it shows in spite of "don't ask".
    void Prompted() { fromSettings = true; }
    void OverrideDontAsk() { dontAsk = false; }
    // Each listener runs once.
    void AddOnEnable(Entity& owner, std::function<void()> call) {
        shown.Add(owner, std::move(call));
    }
    void AddOnDisable(Entity& owner, std::function<void()> call) {
        hidden.Add(owner, std::move(call));
    }
    void ActiveGamePlayUIElements(bool value);

    static std::string MyEscapeURL(std::string_view url);

private:
    void OnEnable() override;
    void OnDisable() override;
    void ShowStars() const;
    void ShowAnswer() const;
    Routine StartEmailAutomation();

    Ref<UIGamePlay> gameplayUI;
    Event<> shown, hidden;
    int m_IndexHolder = 0;
    bool dontAsk = false;
    bool fromSettings = false;
};

} // namespace cubeburst
