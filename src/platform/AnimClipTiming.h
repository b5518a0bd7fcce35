#pragma once

namespace platform {

// What an animator state shows: a clip is a sequence of frameCount frames played at frameRate
// frames a second; the state's normalized time counts whole plays of the clip.
class AnimClipTiming {
public:
    // Seconds one play of the clip lasts; 0 for an empty clip or a non-positive rate.
    static float Length(int frameCount, float frameRate);
    // The normalized time after deltaSeconds at speed; a clip without length stays where it is.
    static float Advance(float normalizedTime, float deltaSeconds, float speed, int frameCount, float frameRate);
    // The frame shown at normalizedTime: looping clips wrap (negative times wrap backwards),
    // others hold their last frame after one play and their first before it. -1 for no frames.
    static int FrameAt(int frameCount, float normalizedTime, bool loop);
};

}  // namespace platform
