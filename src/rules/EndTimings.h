// The end sequence's fixed times (seconds), named once: the banner and the
// bonus build their animations from them, and a winning move reckons from
// them how long its end still takes.
#pragma once

namespace endtimes {

// The result banner after its wait (the level's resultDelay): in, held, out.
constexpr float kBannerIn = 0.2f, kBannerHold = 0.5f, kBannerOut = 0.2f;
// "awardTime.png": in, rising, out.
constexpr float kAwardIn = 0.1f, kAwardRise = 0.6f, kAwardOut = 0.2f;
// A bonus beam's flight onto its fruit, after its wait.
constexpr float kBeamFlight = 0.5f;

// The seconds a winning move may keep touches locked, its end sequence
// included: validate's bound of 1,200 frames at 60 frames a second.
constexpr double kWinLockSeconds = 20.0;
// What the cascades still to come need once no new line is found: firing the
// specials left and, after the beams, the new line pieces, each with its
// falls (1.5 to 2.7 s a round in the four-colour levels). Measured over 480
// winning moves of levels 30-98 with three or four colours: this leaves the
// longest at 1,186 frames; 4.5 s left it at 1,189.
constexpr double kRoundsLeft = 5.0;

}  // namespace endtimes
