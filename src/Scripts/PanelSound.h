#pragma once
// Plays the panel sound through the sound manager of the run, when there is one.
void PlayPanelSound();
