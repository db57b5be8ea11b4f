/*
 * Collects the bot's log text and sends it in batches, and turns recorded points into a map
 * picture. Pace raises `isSendTime`, which RecordAILog spends to send what `tempLog` holds.
 * InitPlayerAILog has to come first, since it fixes the `LogName` that later sends and deletions
 * use. Both map methods build markers and hand them to DrawMap, which places icons, aims a camera
 * of its own and ends in MapScreenShot. That and the screenshots share Upload, which posts a PNG
 * and keeps a local copy.
 */
#include "PlayerAI/run_log.h"

#include "PlayerAI/read_load_bvc.h"
#include "PlayerAI/senders.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprites.h"
#include "engine/storage/data_folder.h"
#include "engine/window/window.h"
#include "platform/java_bridge.h"

namespace cubeburst {
namespace {

constexpr auto kPictureFolder = "Assets/PlayerAI";

// Metres
constexpr float kIconSize = 9;
constexpr float kDigitWidth = 3;
// Must stay above the highest icons, which lie 101 above the bot; otherwise the camera would sit
// beneath them.
constexpr float kCameraHeight = 105;

// Camera and icons share this rotation, so the icons lie flat and square to the view.
const Vec3 kLookingDown{90, 0, 0};

/// How one kind of point is shown.
struct IconStyle {
    // A member pointer, because the styles are shared constants while the textures belong to each
    // RunLog; AddIcon resolves it.
    Asset<Texture> RunLog::*sprite;
    const char* usual; // the picture for when that field is not set
    Color color;
    float height; // above the bot; a higher icon covers a lower one
    float scale;

    IconStyle At(float newHeight) const { return {sprite, usual, color, newHeight, scale}; }
};

const IconStyle kDeath{&RunLog::crossIcon, "cross", {1, 0, 0, 1}, 100, 0.5f};
const IconStyle kKill{&RunLog::crossIcon, "cross", {0, 1, 1, 1}, 99, 0.5f};
const IconStyle kAmmo{&RunLog::ammoIcon, "ammo", {0, 0, 1, 1}, 100, 1};
const IconStyle kWeapon{&RunLog::weaponIcon, "weapon", {0.5f, 0.5f, 0.5f, 1}, 99, 1};
const IconStyle kHealth{&RunLog::healthIcon, "health", {0, 1, 0, 1}, 99, 1};
const IconStyle kOther{&RunLog::ammoIcon, "ammo", {1, 1, 1, 1}, 100, 1};
const IconStyle kPath{&RunLog::circleIcon, "circle", {1, 235 / 255.f, 4 / 255.f, 1}, 98, 0.5f};
const IconStyle kStart{&RunLog::startIcon, "start", {0, 1, 0, 1}, 101, 1};
const IconStyle kFinish{&RunLog::finishIcon, "finish", {1, 0, 1, 1}, 101, 1};

// The fraction is dropped, so 2.7 counts as 2, ammunition. The bound is -1 rather than 0 because
// -0.5 also truncates to 0. Numbers outside the range, such as 5, get the white kOther.
IconStyle StyleOfEvent(float kind) {
    // The position in this array is the event's kind, so its order must match what callers put in
    // the fourth number.
    const std::array styles{kDeath, kKill.At(98), kAmmo.At(99), kWeapon, kHealth};
    return kind > -1 && kind < styles.size() ? styles[TruncateToInt(kind)] : kOther;
}

// Reads the build version code at the moment of the call, so a later LoadBVC changes the
// screenshot names but not a `LogName` already set.
std::string BuildId() {
    return fmt::format("{}_{}_{}", kApplicationId, CUBEBURST_VERSION, ReadLoadBVC::BVC);
}

std::string ScreenshotName() {
    return fmt::format("Screenshot_{}.png", BuildId());
}

/// Writes the number in sprites, to the right of the icon.
void AddNumber(Object& icon, int number) {
    const std::string digits = std::to_string(number);
    const Ref<Object> label = Object::Create("Text" + digits, &icon);
    // Starts at the icon's right edge: with scale 0.5 that is 9 / 2 * 0.5 = 2.25 from its centre.
    // The first digit is then centred at 3.75 and the second at 6.75.
    Vec3 place =
        icon.transform().Position() + kRight * (kIconSize / 2 * icon.transform().Scale().x);
    // Cancels the icon's scale, so that digits beside a half-size cross are as large as those
    // beside a full-size icon: 0.5 * 2 = 1.
    label->transform().SetLocalScale(1.f / icon.transform().Scale());
    for (const char digit : digits) {
        const auto sprite = Object::Create("Digit", label)->Add<SpriteRenderer>();
        sprite->sprite = Asset<Texture>::Load(fmt::format("textures/run_map/digit{}", digit));
        sprite->size = {kDigitWidth, 0};
        sprite->transform().SetPosition(place + kRight * (kDigitWidth / 2));
        place.x += kDigitWidth;
    }
}

} // namespace

struct RunLog::Marker {
    Vec3 point;
    IconStyle style;
    int number = 0; // 0 for none
};

COMPONENT(RunLog) {
    FIELDS(initDataURL, postDataURL, deleteDataURL, screenShotURL, mapDirectoryURL, LogName,
           screenShot, sendTime, shotName, mapCameraOrthoSize, circleIcon, crossIcon, ammoIcon,
           weaponIcon, healthIcon, startIcon, finishIcon);
    OPERATIONS(InitPlayerAILog, SendPlayerAILog, DeletePlayerAILog, ScreenShot, MapScreenShot);
}

void RunLog::OnCreate() {
    const auto byDefault = [](std::string& field, std::string value) {
        if (field.empty()) field = std::move(value);
    };
    byDefault(initDataURL, TestServers::OnLogServer("InitLog.php"));
    byDefault(postDataURL, TestServers::OnLogServer(TestServers::kWriteScript));
    byDefault(deleteDataURL, TestServers::OnLogServer("DeletePreviousLog.php"));
    byDefault(screenShotURL, TestServers::OnMapServer("Screenshot2.php"));
    byDefault(mapDirectoryURL, TestServers::OnMapServer("upload/"));
    byDefault(shotName, "Map.png");
}

void RunLog::Pace() {
    sendTimer += Time::Delta();
    if (sendTimer < sendTime) return;
    // Time beyond `sendTime` is dropped, not carried over. The flag stays up until RecordAILog
    // takes it, so several moments without text count as one.
    sendTimer = 0;
    isSendTime = true;
}

void RunLog::initializeHTMLFormat() {
    initialData = "<!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.01 Transitional//EN' "
                  "'http://www.w3.org/TR/html4/loose.dtd'><html><head>"
                  "<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>"
                  "<title>Player AI Log</title></head><body></body></html>";
}

void RunLog::InitPlayerAILog(const std::string& text) {
    LogName = fmt::format("PlayerAIData_{}.html", BuildId());
    NoteScreenshotAddress();
    URL = TestServers::Uncached(initDataURL);
    Log::Debug("Sending HTML structure");
    TestServers::Post(*this, URL, {{"action", text}, {"file", LogName}},
                      "HTML structure: ", "There was an error saving the HTML structure: ");
}

void RunLog::SendPlayerAILog(const std::string& text) {
    URL = TestServers::Uncached(postDataURL);
    Log::Debug("SendingData to playerAI Log: {}", LogName);
    TestServers::Post(*this, URL, {{"action", text + "<br>"}, {"file", LogName}},
                      "PlayerAI data added: ", "There was an error saving data: ");
}

// An immediate text takes the waiting lines along, ahead of itself. It lowers the flag but leaves
// `sendTimer` running, so the next send moment still comes at its usual time.
void RunLog::RecordAILog(const std::string& text, bool immediate) {
    tempLog += text;
    if (!immediate && !isSendTime) return;
    isSendTime = false;
    SendPlayerAILog(std::exchange(tempLog, {}));
}

void RunLog::DeletePlayerAILog() {
    Log::Debug("Deleting Previous Data");
    TestServers::Post(*this, deleteDataURL, {{"file", LogName}},
                      "deleting data: ", "There was an error deleting data: ");
}

void RunLog::NoteScreenshotAddress() {
    screenShot = TestServers::OnLogServer("upload/" + ScreenshotName());
}

void RunLog::ScreenShot() {
    NoteScreenshotAddress();
    if (const Ref<Camera> camera = Camera::Main()) {
        Upload([&] { return Renderer::Current().Capture(*camera); }, ScreenshotName(),
               "Screenshot.png");
    }
}

void RunLog::ScreenShotOfScreen() {
    NoteScreenshotAddress();
    Upload([] { return Renderer::Current().CaptureScreen(); }, ScreenshotName(), "Screenshot.png");
}

void RunLog::MapScreenShot() {
    if (mapCamera) {
        Upload([this] { return Renderer::Current().Capture(*mapCamera); }, shotName,
               "Map" + ScreenshotName());
    }
}

// The drawing comes as a function so that it runs inside the `try`: when a capture throws
// WindowError, there is a log line and neither an upload nor a local copy.
void RunLog::Upload(const std::function<Picture()>& draw, const std::string& fileName,
                    const std::string& localName) {
    std::vector<std::uint8_t> png;
    try {
        png = EncodePng(draw());
    } catch (const WindowError& error) {
        Log::Debug("Uploading screenshot: {}", error.what());
        return;
    }
    std::string bytes(png.begin(), png.end());
    Log::Debug("Calling side server script: {}", screenShotURL);
    // `bytes` is not moved into the form, as the local copy below still needs it.
    TestServers::Post(*this, screenShotURL,
                      {{"action", "Upload Image"}, {"file", bytes, fileName, "image/png"}},
                      "Uploading screenshot: Done!! ", "Uploading screenshot: ");

    // The copy does not wait for the reply: the game may have quit by then.
    folderPath = kPictureFolder;
    // With an error code the call reports a failure instead of throwing; a folder that cannot be
    // made costs only the local copy.
    std::error_code error;
    std::filesystem::create_directories(DataFolder::Path() / folderPath, error);
    if (!error) DataFolder::Write(folderPath + "/" + localName, std::move(bytes));
}

void RunLog::createMap(const Points& ammunition, const Points& deaths, const Points& enemies,
                       const Points& path, const Points& firstAndLast) {
    std::vector<Marker> markers;
    for (const Vec3& point : ammunition) markers.push_back({point, kAmmo});
    for (const Vec3& point : deaths) markers.push_back({point, kDeath});
    for (const Vec3& point : enemies) markers.push_back({point, kKill});
    for (const Vec3& point : path) markers.push_back({point, kPath});
    DrawMap(std::move(markers), firstAndLast);
}

void RunLog::createMapPerOrder(const std::vector<Vec4>& events, const Points& firstAndLast,
                               const Points& path) {
    std::vector<Marker> markers;
    // Raised before use, so events count from 1 and 0 can mean no number.
    int number = 0;
    for (const Vec4& event : events)
        markers.push_back({Vec3(event), StyleOfEvent(event.w), ++number});
    // The lowest event icon lies at 98, so at 95 the path never hides an event.
    for (const Vec3& point : path) markers.push_back({point, kPath.At(95)});
    DrawMap(std::move(markers), firstAndLast);
}

void RunLog::DrawMap(std::vector<Marker> markers, const Points& firstAndLast) {
    for (std::size_t i = 0; i < firstAndLast.size(); ++i)
        markers.push_back({firstAndLast[i], i == 0 ? kStart : kFinish});

    // Switching the old map off first keeps its icons out of the picture taken below, even if the
    // destruction takes effect later.
    Switch(mapPoints, false);
    Destroy(mapPoints);
    mapPoints = Object::Create("mapPoints");
    const Vec3 bot = transform().Position();
    Vec3 sum{};
    for (const Marker& marker : markers) {
        AddIcon(marker, bot.y);
        sum += marker.point;
    }
    // The mean of the points, not the middle of their extent: x values of 0, 10 and 50 give 20, so
    // a crowded area draws the view towards it. Without markers, the bot's place avoids a division
    // by zero.
    const Vec3 middle = markers.empty() ? bot : sum / static_cast<float>(markers.size());

    if (!mapCamera) mapCamera = Object::Create("mapCamera")->Add<Camera>();
    mapCamera->SetEnabled(false); // it only takes pictures, and leaves the screen to the player
    mapCamera->orthographic = true;
    mapCamera->orthographicSize = mapCameraOrthoSize;
    mapCamera->clear = Camera::Clear::Color;
    mapCamera->transform().SetPositionAndRotation({middle.x, bot.y + kCameraHeight, middle.z},
                                                  Euler(kLookingDown));
    MapScreenShot();
}

// The point's own height is ignored. With heights measured from the bot's, the style alone decides
// which icon covers another.
void RunLog::AddIcon(const Marker& marker, float floor) {
    const IconStyle& style = marker.style;
    const Ref<SpriteRenderer> icon = Object::Create("Icon", mapPoints)->Add<SpriteRenderer>();
    const Asset<Texture>& given = this->*style.sprite;
    icon->sprite =
        given ? given : Asset<Texture>::Load(fmt::format("textures/run_map/{}", style.usual));
    icon->color = style.color;
    icon->size = {kIconSize, kIconSize};
    icon->transform().SetLocalScale(Vec3(style.scale));
    icon->transform().SetPositionAndRotation({marker.point.x, floor + style.height, marker.point.z},
                                             Euler(kLookingDown));
    // Comes last, since AddNumber reads the icon's final position and scale.
    if (marker.number > 0) AddNumber(icon->object(), marker.number);
}

void RunLog::WriteBetweenLinesTest() {
    if (Input::KeyPressed("L")) SendPlayerAILog("This is a text");
}

void RunLog::UploadScreenShootTest() {
    if (!Input::KeyPressed("U")) return;
    Log::Debug("<color=blue>uplading test image</color>");
    ScreenShot();
}

} // namespace cubeburst
