#pragma once
// The arena's UI, one builder per panel. Each builds its panel under the
// overlay canvas, fills in the level controller's fields for it and binds its
// controls. The three arenas share them all; only the world differs in look.
namespace pal {
class Object;
}
class GameManager;
class PlayerControllerTest;
class WaterCollision;
class EntryMark;

namespace arena {

void buildHud(pal::Object& canvas, GameManager& gm);
void buildStatusPanel(pal::Object& canvas, GameManager& gm);
// The entry mark: the part that would go in first, under the target list and on the diver.
EntryMark& buildEntryMark(GameManager& gm, WaterCollision& water);
// The coach of the first dives: its words over the sky, a finger on the cliff.
void buildCoach(pal::Object& canvas, GameManager& gm, PlayerControllerTest& diveControl, EntryMark& mark);
// The control overlay: the roll control, the angle readout and its arrow.
void buildControlOverlay(pal::Object& canvas, GameManager& gm, PlayerControllerTest& diveControl);
void buildTargetPanel(pal::Object& canvas, GameManager& gm);
void buildTutorialPanel(pal::Object& canvas, GameManager& gm);
void buildResultPanel(pal::Object& canvas, GameManager& gm);
void buildSecondChancePanel(pal::Object& canvas, GameManager& gm);
// The coin layer, the coins' path and the toast strip.
void buildRewardLayer(pal::Object& canvas, GameManager& gm);
void buildExitPanel(pal::Object& canvas, GameManager& gm);
// The replay of the last dive: recorder, player, its overlay and WATCH controls.
void buildReplay(pal::Object& canvas, GameManager& gm);

}  // namespace arena
