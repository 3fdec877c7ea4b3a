// What every tap on the food counter shares: the gate on the game and waitress phases, the act
// on release over the tapped object, the tap sound, and the squash-and-pop of a plate.
#pragma once

#include "platform/scene/component.h"
#include "platform/tween/sequence_handle.h"

namespace platform {
class AudioSource;
class World;
class SceneObject;
}  // namespace platform

namespace eatery {
class GameManager;
}

namespace eatery::counter {

// Counter taps act only while the orders are being guessed (phase Guess).
bool IsGuessing(const GameManager& game);
// The waitress can take a dish (waitress phase Ready).
bool IsWaitressReady(const GameManager& game);

// Called from OnPointerRelease: true when the release lies over a collision area of the tapped
// component's own object, so a press that slides off the item (towards a table) is no tap.
bool IsReleasedOver(const platform::Component& tapped);

// Plays the item's tap sound once, muted or not as the sound manager's IsAudioMuted says now.
// A missing source plays nothing.
void PlayTapSound(platform::AudioSource* tapSound);
// The tap was on the thing but the rules refuse it now: it shakes and flashes grey.
void Refuse(const platform::Component& tapped);

// The squash-and-pop on `target`, bound to `owner`: from its scale (x, y, z) now to
// (x - 0.5, y + 0.5, z) over 0.1 s, then back over 0.05 s, both with in-out bounce easing.
platform::SequenceHandle Squash(const platform::Component& owner, platform::SceneObject& target);

}  // namespace eatery::counter
