#include "game_state/wave_manager.h"

#include <algorithm>
#include <string>

#include "game_state/game_manager.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"

namespace eatery {

void WaveManager::OnCreate() {
  if (!ClaimInstance()) return;
  const std::string problem = CheckTable();
  if (!problem.empty()) platform::Log::Error("WaveManager on \"" + Object().Path() + "\": " + problem);
}

void WaveManager::SetNextWave() {
  const bool extreme =
      GameManager::Instance && GameManager::Instance->CurrentGameMode == GameManager::GameMode::Extreme;
  CurrentWave = CurrentWave + 1;
  if (!extreme) {
    if (CurrentWave >= NormalModeRepeatIndex) CurrentWave = NormalModeRepeatIndex;
  } else {
    const auto length = static_cast<std::int32_t>(WaveDetail.size());
    if (CurrentWave >= length) CurrentWave = length - 1;
  }
}

std::int32_t WaveManager::GetWaveCustomerNumber() const {
  const WaveInfo* wave = Current();
  return wave ? static_cast<std::int32_t>(wave->CustomerNumber.size()) : 0;
}

std::int32_t WaveManager::GetCustomerOrderCount(std::int32_t customerNumber) const {
  const WaveInfo* wave = Current();
  if (!wave) return 1;
  if (customerNumber < 0 || customerNumber >= static_cast<std::int32_t>(wave->CustomerNumber.size())) {
    platform::Log::Error("WaveManager: wave " + std::to_string(CurrentWave) + " has no customer slot " +
                         std::to_string(customerNumber));
    return 1;
  }
  return wave->CustomerNumber[static_cast<std::size_t>(customerNumber)].OrderCount;
}

std::string WaveManager::CheckTable() const {
  // A negative index would send the game to a wave outside the table with no customers to come.
  if (NormalModeRepeatIndex < 0)
    return "NormalModeRepeatIndex " + std::to_string(NormalModeRepeatIndex) + " is below 0";
  if (ExtremeModeStartIndex < 0)
    return "ExtremeModeStartIndex " + std::to_string(ExtremeModeStartIndex) + " is below 0";
  const auto needed = static_cast<std::size_t>(std::max(NormalModeRepeatIndex, ExtremeModeStartIndex)) + 1;
  if (WaveDetail.size() < needed) {
    return "WaveDetail has " + std::to_string(WaveDetail.size()) + " waves, needs at least " + std::to_string(needed) +
           " (NormalModeRepeatIndex " + std::to_string(NormalModeRepeatIndex) + ", ExtremeModeStartIndex " +
           std::to_string(ExtremeModeStartIndex) + ")";
  }
  for (std::size_t i = 0; i < WaveDetail.size(); ++i) {
    if (WaveDetail[i].CustomerNumber.empty()) return "WaveDetail/" + std::to_string(i) + " has no customer";
    for (std::size_t j = 0; j < WaveDetail[i].CustomerNumber.size(); ++j) {
      if (WaveDetail[i].CustomerNumber[j].OrderCount < 1)
        return "WaveDetail/" + std::to_string(i) + "/CustomerNumber/" + std::to_string(j) + "/OrderCount must be 1 or more";
    }
  }
  return {};
}

const WaveInfo* WaveManager::Current() const {
  if (CurrentWave < 0 || CurrentWave >= static_cast<std::int32_t>(WaveDetail.size())) {
    platform::Log::Error("WaveManager: CurrentWave " + std::to_string(CurrentWave) + " is outside WaveDetail (" +
                         std::to_string(WaveDetail.size()) + " waves)");
    return nullptr;
  }
  return &WaveDetail[static_cast<std::size_t>(CurrentWave)];
}

}  // namespace eatery
