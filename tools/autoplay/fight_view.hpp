#pragma once
// How well the camera shows the fights of a run: on every frame of a fight (the world not
// marching), whether each
// warrior of both combat lists stands inside the layout's fight band (feet above the controls,
// helmet under the top labels), and how tall the warriors stand, in reference pixels.

#include "app/assembly/game_session.hpp"
#include "app/scene_file/scene_reader.hpp"

namespace app {

struct FightView {
    long long fightFrames = 0;  // frames sampled while a fight was on
    long long inBand = 0;       // of those, frames where every fighter stood inside the band
    long long fighters = 0;     // warriors sampled over those frames
    double heightSum = 0;       // their on-screen heights added up
    double minHeight = 0;       // the shortest sampled; 0 before the first

    double Share() const { return fightFrames ? double(inBand) / double(fightFrames) : 0; }
    double MeanHeight() const { return fighters ? heightSum / double(fighters) : 0; }
};

// Adds the frame the session stands at, when a fight is on.
void SampleFightView(GameSession& session, FightView& view);

// {"fight_frames", "in_band", "share", "mean_height", "min_height"}
Json FightViewJson(const FightView& view);

}  // namespace app
