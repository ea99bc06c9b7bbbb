#pragma once
// The level's sounds, played through the sound manager of the run; silent
// when there is none (a scene test that made no music object).
namespace level_sounds {

void button();
// The water trigger plays the splash source itself: the sound manager's mute
// setting decides whether it is heard.
void splash();
// The diver leaving the cliff.
void takeOff();
// One step of the coin count-up; the manager paces the ticks.
void coinTick();
// A star of the result appearing.
void star();

}  // namespace level_sounds
