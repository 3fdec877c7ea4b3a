/*
 * Keeps the game's place in the wave table and answers how many customers the current wave has and
 * how many dishes each one orders. SetNextWave moves the place forward and holds it inside a range
 * that depends on the game mode. Both lookups go through Current, which tests the index on each
 * call, so a bad index ends in a log line and a fallback value. Check tests the configured table
 * against the rules the other methods rely on.
 */
#include "game_state/wave_manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game_state/game_manager.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"

namespace eatery {

void WaveManager::OnCreate() { ClaimUnique(); }

void WaveManager::SetNextWave() {
  const GameManager* game = Unique<GameManager>();
  const bool extreme = game && game->CurrentGameMode == GameManager::GameMode::Extreme;
  CurrentWave = CurrentWave + 1;
  WaveNumber = WaveNumber + 1;
  if (!extreme) {
    // With a repeat index of 5 the wave goes from 4 to 5, then 6 is put back to 5, so that wave
    // repeats while WaveNumber keeps rising. Entries past the index are not reached this way in
    // Normal mode. A missing GameManager counts as Normal.
    if (CurrentWave >= NormalModeRepeatIndex) CurrentWave = NormalModeRepeatIndex;
  } else {
    const auto length = static_cast<std::int32_t>(WaveDetail.size());
    // Extreme mode runs to the end of the table and repeats its last entry: with 12 waves, 12
    // becomes 11.
    if (CurrentWave >= length) CurrentWave = length - 1;
  }
}

std::int32_t WaveManager::GetWaveCustomerNumber() const {
  const WaveInfo* wave = Current();
  return wave ? static_cast<std::int32_t>(wave->CustomerNumber.size()) : 0;
}

std::int32_t WaveManager::GetCustomerOrderCount(std::int32_t customerNumber) const {
  const WaveInfo* wave = Current();
  // Falls back to one dish, the smallest order Check accepts, rather than to 0.
  if (!wave) return 1;
  if (customerNumber < 0 || customerNumber >= static_cast<std::int32_t>(wave->CustomerNumber.size())) {
    platform::Log::Error("WaveManager: wave " + std::to_string(CurrentWave) + " has no customer slot " +
                         std::to_string(customerNumber));
    return 1;
  }
  return wave->CustomerNumber[static_cast<std::size_t>(customerNumber)].OrderCount;
}

void WaveManager::Check(const WaveManager& waves, platform::CheckContext& context) {
  // A negative index would send the game to a wave outside the table with no customers to come.
  for (const auto& [name, index] : {std::pair{"NormalModeRepeatIndex", waves.NormalModeRepeatIndex},
                                    std::pair{"ExtremeModeStartIndex", waves.ExtremeModeStartIndex}}) {
    if (index < 0) context.Fail(name, std::to_string(index) + " is below 0");
  }
  // The indexes are zero-based, so the larger needs one entry more than its value: 5 and 8 call
  // for 9 waves.
  const auto needed = static_cast<std::size_t>(std::max(waves.NormalModeRepeatIndex, waves.ExtremeModeStartIndex)) + 1;
  if (waves.WaveDetail.size() < needed) {
    context.Fail("WaveDetail", "has " + std::to_string(waves.WaveDetail.size()) + " waves, needs at least " +
                                   std::to_string(needed) + " (NormalModeRepeatIndex " +
                                   std::to_string(waves.NormalModeRepeatIndex) + ", ExtremeModeStartIndex " +
                                   std::to_string(waves.ExtremeModeStartIndex) + ")");
  }
  for (std::size_t i = 0; i < waves.WaveDetail.size(); ++i) {
    // Carries the position along, so that a failure names the exact wave and customer slot.
    const auto wave = context.At("WaveDetail").At(i);
    const auto& customers = waves.WaveDetail[i].CustomerNumber;
    if (customers.empty()) wave.Fail("CustomerNumber", "a wave needs a customer");
    for (std::size_t j = 0; j < customers.size(); ++j)
      if (customers[j].OrderCount < 1) wave.At("CustomerNumber").At(j).Fail("OrderCount", "must be 1 or more");
  }
}

// The pointer refers into WaveDetail itself, so it must not be kept across a change to that
// vector.
const WaveInfo* WaveManager::Current() const {
  if (CurrentWave < 0 || CurrentWave >= static_cast<std::int32_t>(WaveDetail.size())) {
    platform::Log::Error("WaveManager: CurrentWave " + std::to_string(CurrentWave) + " is outside WaveDetail (" +
                         std::to_string(WaveDetail.size()) + " waves)");
    return nullptr;
  }
  return &WaveDetail[static_cast<std::size_t>(CurrentWave)];
}

}  // namespace eatery
