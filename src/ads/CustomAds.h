#pragma once
// The cross-promotion panel: six picture buttons (holders), each showing one
// of our other games. A tap opens that game's store page and gives the holder
// the next game of a rotating order; the tapped game goes to the end of the
// stored order, so games not tapped yet come first in later runs.
//
// A holder's name is the decimal index (into appUrls) of the game it shows;
// the panel reads it back on a tap.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

class CustomAds : public pal::Component {
public:
    // The store package identifiers of the promoted games, in their fixed order.
    std::vector<std::string> appUrls;
    // The display order: a permutation of 0 ... N-1.
    std::vector<int> AdsSequence;
    // Every index this panel has put on a holder (key and value alike).
    std::map<int, int> DisplayAdsIndex;
    // The position in AdsSequence of the next game to show; one for all panels.
    static inline int currentAdIndex = 0;
    // The first panel of the run has been made (and kept across scene loads).
    static inline bool ads_intialised = false;

    // Holders of the current scene only: they read empty once it unloads.
    pal::ObjectRef Ad_Holder1, Ad_Holder2, Ad_Holder3, Ad_Holder4, Ad_Holder5, Ad_Holder6;
    // The scene's toast strip, where a store page that nothing opens shows its address.
    pal::ObjectRef toast;

    void Awake() override;
    void Start() override;

    // A tap on `Holder` (or the start-up fill): opens the game it shows when
    // this panel placed it there, then refills it. False, with a warning, when
    // the holder's name is not a decimal index: nothing is refilled then.
    bool switchAds(pal::Object* Holder);
    // The next index of the order (in sequence, despite the name).
    int RandomAdsIndex();

    // The class-wide values back to their start (a new run; tests).
    static void ResetForNewRun();

private:
    std::array<pal::Object*, 6> holders() const;
    void ResetSequenceOfAds();
    void updateAdsSequence();
    void setSequenceOfAds();
    void swapAdsValues(int old_Ad_Id);
    void openAppUrl(int id);
    void AssignListnersToHolders();
    // The stored order is a permutation of 0 ... N-1.
    bool sequenceIsValid() const;
};
