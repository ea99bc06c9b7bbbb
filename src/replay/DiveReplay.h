#pragma once
// Plays the level's last dive again over the arena: at half speed, the half
// second around the entry at a quarter, with the judged body part ringed the
// moment it meets the water. The panels step aside, game time stands still and
// the diver's own animation rests while it plays; the recorded pose is put on
// the diver after everything else of the frame (LateUpdate), just before the
// drawing. A tap, the back key or the end of the recording puts everything
// back as it was, and nothing stored changes. From the replay the player can
// share the dive as an animated picture (ShareClip), made on a worker thread;
// the strip then tells where it went, or that it could not be saved. The
// clip's frames are pictures of the world alone, drawn as each frame is drawn
// (Rendering::requestWorldPicture): no strip, panel or advertisement, but the
// caption canvas with the game's name and, over the first frames, the title
// card (the level, its targets, the result).
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/app/texture2d.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"
#include "replay/dive_recording.h"

namespace replay {

class ClipEncoder;

class DiveReplay : public pal::Component {
public:
    static constexpr float kSlow = 0.5f;
    static constexpr float kSlower = 0.25f;
    static constexpr float kSlowerAroundEntry = 0.25f;  // seconds either side of the entry
    static constexpr float kHoldAtEnd = 0.75f;          // real seconds on the last frame
    // A clip's frames fit in this box: a taller screen's are narrower, so
    // that a dive stays within 1 MB.
    static constexpr int kClipWidth = 540;
    static constexpr int kClipHeight = 960;
    static constexpr int kClipFps = 20;
    static constexpr int kCardFrames = 30;  // clip frames that show the title card

    pal::ObjectRef overlay;  // covers the screen while the replay plays; a tap on it ends the replay
    pal::Handle<pal::Text> speedLabel;
    pal::Handle<pal::Text> entryLabel;
    pal::Handle<pal::Text> reasonLabel;  // what a missed entry did wrong, from the entry on
    pal::Handle<pal::Text> message;  // how to go back, or how the clip is doing
    pal::ObjectRef shareClipButton;
    pal::ObjectRef marker;  // a ring in the world, put on the entering part
    // What steps aside while the replay plays: the level's panels, what is
    // left of play (the target list, the roll control) and the badges, so
    // that the strip stands alone over the dive.
    std::vector<pal::ObjectRef> stepAside;
    // What the title card reads of the level: its number and its target lines.
    pal::Handle<pal::Text> levelTitle;
    std::vector<pal::Handle<pal::Text>> targetLines;
    pal::Template splash;
    pal::ObjectRef caption;  // a caption canvas (drawn into world pictures only), shown while a clip is made
    pal::ObjectRef card;     // on it: the title card
    pal::Handle<pal::Text> cardLevel, cardTargets, cardResult;
    std::filesystem::path clipFolder;  // where clips are written; empty: the data folder

    // The replay of the active scene, or null.
    static DiveReplay* current();
    // True while a replay plays, and in the frame one ended: the back key is then the replay's.
    static bool holdsBackKey();

    DiveReplay();
    ~DiveReplay() override;

    void Play();
    void Stop();
    void ShareClip();
    void LateUpdate() override;
    // A scene that goes while a replay plays must not leave game time standing still.
    void OnDestroy() override;

    bool isPlaying() const { return mode_ != Mode::Off; }
    // From SHARE CLIP until the share sheet has answered.
    bool makingClip() const { return mode_ == Mode::Capturing || mode_ == Mode::Encoding || mode_ == Mode::Sharing; }
    // Playback time in the recording, in seconds of the dive.
    float clock() const { return clock_; }
    // Frames a clip of the current recording holds.
    int clipFrameCount() const;
    // Where the last clip was written ("" before the first).
    const std::filesystem::path& lastClip() const { return lastClip_; }

private:
    enum class Mode { Off, Watching, Capturing, Encoding, Sharing };
    static float speedAt(float clock, const DiveEntry& entry);
    const DiveRecording* recording() const;
    DiveRecording* recording();
    void showFrame(float advancedBy);
    void watch(float dt);
    void fillCard();
    void askForPicture();
    void capture();
    void pollEncoder();
    void shareClip();
    void endClip(const std::string& message);

    Mode mode_ = Mode::Off;
    float clock_ = 0;
    float held_ = 0;
    bool entryShown_ = false;
    // The clip frame posed last: asked for (drawn at the frame's drawing
    // step), then drawn (or not), until the encoder takes it.
    enum class Picture { None, Asked, Drawn, NotDrawn };
    Picture picture_ = Picture::None;
    pal::Texture2D drawn_;
    int asks_ = 0;  // counts the pictures asked for, so that a late answer is told apart
    int clipFrame_ = 0;
    float savedTimeScale_ = 1;
    DiveFrame before_;
    std::vector<std::pair<pal::ObjectRef, bool>> hidden_;
    std::vector<pal::Handle<pal::Component>> rested_;  // the diver's animation, off while the replay plays
    pal::ObjectRef splashShown_;
    std::unique_ptr<ClipEncoder> encoder_;
    std::filesystem::path lastClip_;
    long endedFrame_ = -1;
    int shares_ = 0;  // counts the clips handed to the share sheet
};

// A clip's file name in `folder` that no earlier clip has taken.
std::filesystem::path freshClipPath(const std::filesystem::path& folder, std::time_t when);

}  // namespace replay
