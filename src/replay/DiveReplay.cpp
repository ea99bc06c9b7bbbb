/*
 * Plays the recorded dive back in slow motion over the frozen level and can turn it into a clip to
 * share. Play saves the level's state and stops game time, LateUpdate then advances the current
 * mode, and Stop puts everything back. A clip passes through Capturing, Encoding and Sharing
 * before endClip returns to Watching; Stop can cut in at each stage. showFrame poses the world for
 * clock_ in both watching and capturing, so the two show the same dive. Answers that arrive
 * through callbacks are checked against a running number, since the replay may have moved on.
 */
#include "replay/DiveReplay.h"

#include <cmath>
#include <system_error>

#include "Scripts/DiverPose.h"
#include "Scripts/LevelSounds.h"
#include "Scripts/ShareReport.h"
#include "Scripts/SplashRing.h"
#include "platform/app/application.h"
#include "platform/app/texture2d.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/draw/particle_effect.h"
#include "platform/i18n/tr.h"
#include "platform/input/input.h"
#include "platform/render/render_backend.h"
#include "platform/services/services.h"
#include "replay/DiveRecorder.h"
#include "replay/clip_card_text.h"
#include "replay/clip_encoder.h"

namespace replay {
namespace {
constexpr float kClipStep = 1.0f / float(DiveReplay::kClipFps);
constexpr const char* kHowToGoBack = N_("Tap to go back");
constexpr const char* kClipNotSaved = N_("The clip could not be saved.");

void setText(const pal::Handle<pal::Text>& label, const std::string& text) {
    if (pal::Text* t = label.get()) t->text = pal::tr(text);  // a message, or a text made already
}

// Switches off what poses the limbs of `o` and its parts, so that the
// recorded pose is what shows. The animators stay on: with game time still,
// their states rest where they are and take up again afterwards.
void restAnimation(pal::Object& o, std::vector<pal::Handle<pal::Component>>& rested) {
    for (const auto& c : o.components())
        if (dynamic_cast<DiverPose*>(c.get()) && c->enabled()) {
            // Only parts that were enabled are switched off and remembered, so Stop does not
            // enable one that was already off.
            c->setEnabled(false);
            rested.emplace_back(c.get());
        }
    for (const auto& child : o.children()) restAnimation(*child, rested);
}

// The splash's bursts and its ring, moved on by `dt` seconds of the replay.
void moveSplashOn(pal::Object& o, float dt) {
    if (auto* effect = o.getComponent<pal::ParticleEffect>()) effect->simulate(dt);
    if (auto* ring = o.getComponent<SplashRing>()) ring->simulate(dt);
    for (const auto& child : o.children()) moveSplashOn(*child, dt);
}
}  // namespace

std::filesystem::path freshClipPath(const std::filesystem::path& folder, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    for (int n = 1;; ++n) {
        const std::string suffix = n == 1 ? "" : "_" + std::to_string(n);
        // The first try has no suffix, the next ones end in _2, _3 and so on, so clips made within
        // the same second do not overwrite each other.
        std::filesystem::path p = folder / ("dive_" + std::string(stamp) + suffix + ".webp");
        std::error_code ec;
        // With an error code, exists reports a failed check as false instead of throwing, so an
        // unreadable folder ends the loop with this path.
        if (!std::filesystem::exists(p, ec)) return p;
    }
}

DiveReplay* DiveReplay::current() {
    pal::Object* camera = pal::Engine::current().mainCameraObject();
    return camera ? camera->getComponent<DiveReplay>() : nullptr;
}

bool DiveReplay::holdsBackKey() {
    const DiveReplay* r = current();
    // Still true for the rest of the frame in which the replay ended, so the key press that closed
    // it is not taken for a second command by code that asks later in that frame.
    return r && (r->isPlaying() || r->endedFrame_ == pal::Time::frameCount());
}

DiveReplay::DiveReplay() = default;
// Defaulted here, where ClipEncoder is a complete type, as deleting the encoder requires.
DiveReplay::~DiveReplay() = default;

const DiveRecording* DiveReplay::recording() const {
    const DiveRecorder* recorder = DiveRecorder::current();
    return recorder && !recorder->recording().empty() ? &recorder->recording() : nullptr;
}

DiveRecording* DiveReplay::recording() {
    DiveRecorder* recorder = DiveRecorder::current();
    return recorder && !recorder->recording().empty() ? &recorder->recording() : nullptr;
}

float DiveReplay::speedAt(float clock, const DiveEntry& entry) {
    // The slower stretch lies evenly on both sides of the entry; without an entry the whole dive
    // runs at kSlow.
    return entry.happened && std::abs(clock - entry.time) < kSlowerAroundEntry ? kSlower : kSlow;
}

int DiveReplay::clipFrameCount() const {
    const DiveRecording* r = recording();
    if (!r) return 0;
    int n = 0;
    // Must step exactly as capture does, or the percentage shown would be wrong. If kClipStep were
    // 0.1 and the speed 0.5 throughout, a dive of 0.98 s would give t = 0, 0.05 and so on to 0.95:
    // 20 frames.
    for (float t = 0; t <= r->duration(); t += kClipStep * speedAt(t, r->entry())) ++n;
    return n;
}

void DiveReplay::Play() {
    if (isPlaying()) return;
    DiveRecorder* recorder = DiveRecorder::current();
    // Closes a recording still in progress, so that its length no longer changes during the
    // replay.
    if (recorder) recorder->finish();
    const DiveRecording* r = recording();
    if (!r) {
        pal::log::info("no dive to replay yet");
        return;
    }
    pal::Object* camera = pal::Engine::current().mainCameraObject();
    // Taken before showFrame poses anything, because this is what Stop restores.
    before_ = r->snapshot(camera);
    hidden_.clear();
    for (const pal::ObjectRef& panel : stepAside)
        if (pal::Object* p = panel.get(); p && p->activeSelf()) {
            // Only panels that are showing are listed, so Stop does not open one that was closed
            // before.
            hidden_.emplace_back(panel, true);
            p->setActive(false);
        }
    rested_.clear();
    // The runner's and the flyer's: the diver they are parts of.
    if (pal::Animator* flying = recorder && recorder->flyingDiver ? recorder->flyingDiver() : nullptr) {
        pal::Object& flyer = flying->object();
        restAnimation(flyer.parent() ? *flyer.parent() : flyer, rested_);
    }
    // The isPlaying check at the top matters here: a second Play would save the 0 set below and
    // leave the game frozen after Stop.
    savedTimeScale_ = pal::Time::timeScale();
    pal::Time::setTimeScale(0);
    if (overlay) overlay->setActive(true);
    if (shareClipButton) shareClipButton->setActive(true);
    setText(message, kHowToGoBack);
    mode_ = Mode::Watching;
    clock_ = 0;
    held_ = 0;
    entryShown_ = false;
    showFrame(0);
}

void DiveReplay::Stop() {
    if (!isPlaying()) return;
    encoder_.reset();  // abandons a clip still being made
    // The poses go back while game time is still stopped and the DiverPose parts are still off.
    if (DiveRecording* r = recording()) r->restore(before_, pal::Engine::current().mainCameraObject());
    for (auto& [panel, shown] : hidden_)
        if (pal::Object* p = panel.get()) p->setActive(shown);
    hidden_.clear();
    for (const auto& c : rested_)
        if (pal::Component* component = c.get()) component->setEnabled(true);
    rested_.clear();
    if (pal::Object* s = splashShown_.get()) pal::Engine::current().destroy(s);
    splashShown_ = nullptr;
    if (marker) marker->setActive(false);
    if (overlay) overlay->setActive(false);
    if (caption) caption->setActive(false);
    pal::Time::setTimeScale(savedTimeScale_);
    mode_ = Mode::Off;
    // With no picture asked for, an answer still on its way is ignored when it comes.
    picture_ = Picture::None;
    endedFrame_ = pal::Time::frameCount();
}

void DiveReplay::OnDestroy() {
    // The time scale is global and outlives this component; left at 0, it would freeze whatever is
    // loaded next.
    if (isPlaying()) pal::Time::setTimeScale(savedTimeScale_);
}

void DiveReplay::ShareClip() {
    // A clip can be started only from Watching, so a second press while one is being made or
    // shared does nothing.
    if (mode_ != Mode::Watching || !recording()) return;
    level_sounds::button();
    // The encoder takes whole milliseconds per frame: 30 frames a second would give 33.3, rounded
    // to 33.
    encoder_ = std::make_unique<ClipEncoder>(kClipWidth, kClipHeight, int(std::lround(1000.0f * kClipStep)));
    if (shareClipButton) shareClipButton->setActive(false);
    setText(message, pal::fill(pal::tr("Making the clip... {percent}%"), {{"percent", "0"}}));
    mode_ = Mode::Capturing;
    clock_ = 0;
    clipFrame_ = 0;
    // The clip runs from the start of the dive, so the entry has to happen again: clearing this
    // lets showFrame make a new splash and marker after the old ones are put away below.
    entryShown_ = false;
    if (pal::Object* s = splashShown_.get()) pal::Engine::current().destroy(s);
    splashShown_ = nullptr;
    if (marker) marker->setActive(false);
    fillCard();
    if (caption) caption->setActive(true);
    showFrame(0);
    askForPicture();
}

// The card's words come from what the level shows: its number, its target
// lines and how the recorded entry went.
void DiveReplay::fillCard() {
    std::vector<std::string> targets;
    for (const auto& line : targetLines)
        if (const pal::Text* t = line.get()) targets.push_back(t->text);
    const std::string level = levelTitle ? levelTitle->text : "";
    const DiveRecording* r = recording();
    const ClipCardText words = clipCardText(level, targets, r ? r->entry() : DiveEntry{});
    setText(cardLevel, words.level);
    setText(cardTargets, words.targets);
    setText(cardResult, words.result);
}

// The picture of this frame's pose is drawn at this frame's drawing step,
// with the world as the screen shows it and none of the UI.
void DiveReplay::askForPicture() {
    // The card is up for clip frames 0 to kCardFrames - 1 and is set before the request, so that
    // it is in the picture.
    if (card) card->setActive(clipFrame_ < kCardFrames);
    picture_ = Picture::Asked;
    const int ask = ++asks_;
    pal::Rendering::requestWorldPicture(
        pal::Engine::current(), [self = pal::Handle<DiveReplay>(this), ask](const pal::Texture2D* picture) {
            DiveReplay* replay = self.get();
            // Accepts only the answer to the latest request, and only while it is awaited. One
            // from before a Stop or from an earlier clip would otherwise pass for the current
            // frame.
            if (!replay || replay->asks_ != ask || replay->picture_ != Picture::Asked) return;
            replay->picture_ = picture ? Picture::Drawn : Picture::NotDrawn;
            // Kept in a member because capture reads it in a later LateUpdate, and perhaps in
            // several if the encoder is busy.
            if (picture) replay->drawn_ = *picture;
        });
}

void DiveReplay::LateUpdate() {
    if (!isPlaying()) return;
    // Checked before the mode's own step, so the back key ends the replay in every mode, even
    // while a clip is being encoded or shared.
    if (pal::Input::backKeyPressed()) {
        Stop();
        return;
    }
    switch (mode_) {
        case Mode::Watching:
            // Real time is needed, as the scaled delta is 0 while the replay runs.
            watch(pal::Time::unscaledDeltaTime());
            break;
        case Mode::Capturing:
            capture();
            break;
        case Mode::Encoding:
            pollEncoder();
            break;
        case Mode::Sharing:
            break;
        case Mode::Off:
            break;
    }
    // The arena's framing places the camera every frame, also while the
    // replay holds a frame (at its end, for a busy clip encoder): the
    // recorded camera stays over it.
    const DiveRecording* r = isPlaying() ? recording() : nullptr;
    // The step above may have called Stop, which has already put the camera back; then `r` is null
    // and the camera is left alone.
    if (pal::Object* camera = r && !r->empty() ? pal::Engine::current().mainCameraObject() : nullptr)
        camera->setPosition(r->frameAt(clock_).cameraPosition);
}

void DiveReplay::watch(float dt) {
    const DiveRecording* r = recording();
    if (!r) return Stop();
    // The clock is clamped to the duration below, so the last pose is shown exactly and then held
    // for kHoldAtEnd seconds of real time before the replay closes.
    if (clock_ >= r->duration()) {
        held_ += dt;
        if (held_ >= kHoldAtEnd) Stop();
        return;
    }
    // The speed is that at the start of the step: 0.02 s of real time at half speed moves the dive
    // on by 0.01 s.
    const float step = dt * speedAt(clock_, r->entry());
    clock_ = std::min(clock_ + step, r->duration());
    showFrame(step);
}

void DiveReplay::capture() {
    const DiveRecording* r = recording();
    if (!r || !encoder_) return Stop();
    switch (picture_) {
        case Picture::Asked:
            return;  // drawn at this frame's drawing step
        case Picture::NotDrawn:
            return endClip(N_("Nothing is drawn to share."));
        case Picture::Drawn:
            // A refused push leaves picture_ at Drawn and the clock where it is, so no frame of
            // the clip is lost or doubled.
            if (!encoder_->push(drawn_)) return;  // the encoder is busy: offer this frame again next time
            picture_ = Picture::None;
            ++clipFrame_;
            // Whole-number division rounds down, so 15 of 40 frames shows 37; the max keeps the
            // divisor from being 0.
            setText(message, pal::fill(pal::tr("Making the clip... {percent}%"),
                                       {{"percent", std::to_string(100 * encoder_->framesEncoded() / std::max(1, clipFrameCount()))}}));
            break;
        case Picture::None:
            break;
    }
    // The step is fixed and does not depend on real time, so the clip plays evenly however slowly
    // its frames are drawn and encoded.
    const float step = kClipStep * speedAt(clock_, r->entry());
    // The next frame would lie past the end of the dive. The encoder is told where to write, and
    // pollEncoder waits for it from the next LateUpdate on.
    if (clock_ + step > r->duration()) {
        mode_ = Mode::Encoding;
        if (caption) caption->setActive(false);
        lastClip_ = freshClipPath(clipFolder.empty() ? pal::app::dataPath() : clipFolder, std::time(nullptr));
        encoder_->finish(lastClip_);
        return;
    }
    clock_ += step;
    showFrame(step);
    askForPicture();
}

void DiveReplay::pollEncoder() {
    if (!encoder_) return Stop();
    setText(message, pal::fill(pal::tr("Making the clip... {percent}%"), {{"percent", std::to_string(100 * encoder_->framesEncoded() / std::max(1, clipFrameCount()))}}));
    switch (encoder_->state()) {
        case ClipEncoder::State::Working:
            return;
        case ClipEncoder::State::Failed:
            pal::log::warning("the dive clip was not saved: " + encoder_->error());
            return endClip(kClipNotSaved);
        case ClipEncoder::State::Written:
            // Logged before shareClip, which drops the encoder that holds the frame count.
            pal::log::info("dive clip of " + std::to_string(encoder_->framesEncoded()) + " frames written to " +
                           lastClip_.string());
            return shareClip();
    }
}

// The share sheet may answer at once or frames later (a browser's share
// sheet); the replay holds its last frame meanwhile. An answer for a clip the
// player has since left behind changes nothing.
void DiveReplay::shareClip() {
    encoder_.reset();
    // Set before the share call, because the answer may come inside it and is accepted only in
    // this mode.
    mode_ = Mode::Sharing;
    setText(message, N_("Sharing the clip..."));
    const int share = ++shares_;
    pal::services::shareSheet().share(
        {lastClip_, pal::app::kProductName, pal::tr("Watch my dive!")},
        [self = pal::Handle<DiveReplay>(this), share](const pal::ShareResult& result) {
            DiveReplay* replay = self.get();
            // The mode alone would not do: after a Stop and a new clip it can be Sharing again,
            // and only the number tells the old answer from the new.
            if (!replay || replay->mode_ != Mode::Sharing || replay->shares_ != share) return;
            replay->endClip(share_report::messageFor(result, kClipNotSaved));
        });
}

// Back to watching, with what became of the clip (nothing to say when the
// player closed the share sheet).
void DiveReplay::endClip(const std::string& outcome) {
    encoder_.reset();
    if (caption) caption->setActive(false);
    // The empty case must be split off first, since back() on an empty string is undefined. An
    // outcome that ends in a full stop gets only a space: "The clip could not be saved. Tap to go
    // back."
    if (outcome.empty())
        setText(message, kHowToGoBack);
    else
        setText(message, pal::tr(outcome) + (outcome.back() == '.' ? " " : ". ") + pal::tr(kHowToGoBack) + ".");
    if (shareClipButton) shareClipButton->setActive(true);
    mode_ = Mode::Watching;
    picture_ = Picture::None;
    // clock_ is left as it is, so watching goes on from the frame last shown. At the end of the
    // dive the full hold starts again, which gives the player time to read the outcome.
    held_ = 0;
}

void DiveReplay::showFrame(float advancedBy) {
    DiveRecording* r = recording();
    if (!r) return;
    r->apply(r->frameAt(clock_), pal::Engine::current().mainCameraObject());
    const DiveEntry& entry = r->entry();
    const float speed = speedAt(clock_, entry);
    // Comparing floats for equality works here because speedAt returns the constant itself, not a
    // computed value.
    setText(speedLabel, speed == kSlower ? N_("1/4 SPEED") : N_("1/2 SPEED"));
    // The clock moves in steps and seldom lands on the entry's time, so the first frame at or past
    // it counts, and entryShown_ keeps the splash from being made again on later frames.
    if (entry.happened && !entryShown_ && clock_ >= entry.time) {
        entryShown_ = true;
        setText(entryLabel, entryPartLabel(entry.part));
        setText(reasonLabel, entry.missReason);
        if (marker) {
            marker->setPosition(entry.position);
            marker->setActive(true);
        }
        if (splash) {
            pal::Object& s = pal::Engine::current().instantiate(splash, entry.position - glm::vec3(0, 0.5f, 0),
                                                                glm::quat(1, 0, 0, 0));
            splashShown_ = &s;
            if (SplashRing* ring = s.getComponentInChildren<SplashRing>()) ring->setCleanliness(entry.cleanliness);
        }
        // The sound belongs to watching; while a clip is captured, frames do not follow real time
        // and the entry stays silent.
        if (mode_ == Mode::Watching) level_sounds::splash();
    } else if (!entryShown_) {
        setText(entryLabel, "");
        setText(reasonLabel, "");
    }
    // Game time stands still: the replay moves the splash on itself.
    if (pal::Object* s = splashShown_.get()) moveSplashOn(*s, advancedBy);
}

}  // namespace replay
