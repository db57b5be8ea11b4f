#pragma once

#include "engine/prelude.h"
#include "engine/render/texture.h"

namespace cubeburst {

class Camera;

/// The bot's reports to the testers' servers: a page of log lines, screenshots and maps of the run.
/// It stands beside `AIPlayer`. Replies only go to the debug log, and nothing is tried twice.
class RunLog : public Component {
    DECLARE_COMPONENT(RunLog, Component);

public:
    using Points = std::vector<Vec3>;

    // From the settings, unless content gives them. Nothing is sent to an empty one.
    std::string initDataURL, postDataURL, deleteDataURL, screenShotURL, mapDirectoryURL;

    std::string LogName = "PlayerAIData_3.html";
    /// Where the last screenshot can be viewed.
    std::string screenShot;
    /// The address of the last log request.
    std::string URL;
    /// The skeleton of a log page.
    std::string initialData;
    /// Lines that wait for the next send moment.
    std::string tempLog;
    float sendTime = 5; // seconds between send moments
    bool isSendTime = false;
    /// Where the last picture's local copy went, inside the data folder.
    std::string folderPath;

    /// The file name of an uploaded map.
    std::string shotName;
    float mapCameraOrthoSize = 110;
    Asset<Texture> circleIcon, crossIcon, ammoIcon, weaponIcon, healthIcon, startIcon, finishIcon;

    /// Counts towards the next send moment. The bot calls it in each frame that it plays.
    void Pace();
    void initializeHTMLFormat();
    /// Names the page after this build and sends its first text.
    void InitPlayerAILog(const std::string& text);
    void SendPlayerAILog(const std::string& text);
    /// Holds the text back until a call that is immediate or comes after a send moment.
    void RecordAILog(const std::string& text, bool immediate);
    void DeletePlayerAILog();

    /// Uploads the player's view, and notes its address in `screenShot`.
    void ScreenShot();
    /// The same with the whole screen, menus and all, for a run that ends away from its level.
    void ScreenShotOfScreen();
    /// Lays the points out as icons above the level and uploads a picture from above.
    void createMap(const Points& ammunition, const Points& deaths, const Points& enemies,
                   const Points& path, const Points& firstAndLast);
    /// The same with numbered events, whose fourth number is their kind: a death, a kill,
    /// ammunition, a weapon or health.
    void createMapPerOrder(const std::vector<Vec4>& events, const Points& firstAndLast,
                           const Points& path);
    /// Uploads another picture of the last map.
    void MapScreenShot();

    // Checks by hand, for a developer to call in each frame: L sends a line, U a screenshot.
    void WriteBetweenLinesTest();
    void UploadScreenShootTest();

private:
    struct Marker;

    void OnCreate() override;
    void NoteScreenshotAddress();
    void Upload(const std::function<Picture()>& draw, const std::string& fileName,
                const std::string& localName);
    void DrawMap(std::vector<Marker> markers, const Points& firstAndLast);
    void AddIcon(const Marker& marker, float floor);

    float sendTimer = 0;
    Ref<Object> mapPoints;
    Ref<Camera> mapCamera;
};

} // namespace cubeburst
