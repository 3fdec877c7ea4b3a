// The wave table and the index of the current wave. The queue asks how many customers the
// current wave has and moves to the next wave; the order display asks how many dishes each seated
// slot orders; the game manager sets the starting wave (0, or ExtremeModeStartIndex in Extreme).
//
// Normal play runs 0, 1, ..., NormalModeRepeatIndex and then repeats that wave; Extreme play
// runs from ExtremeModeStartIndex to the last wave and then repeats the last one. RepeatMode is
// kept for the scene but read by nothing.
//
// One per world, WaveManager::Of(world), made with the home scene and kept across scene loads.
// The table must hold at least max(NormalModeRepeatIndex, ExtremeModeStartIndex) + 1 waves, each
// with one customer or more each ordering one dish or more, and neither index may be negative; a
// table that does not stops the scene's load (Check). A read outside the table (CurrentWave set
// out of range) is reported on the log and answers 0 customers (1 dish) instead of failing.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "game_state/wave_info.h"
#include "platform/scene/component.h"
#include "platform/scene/field_list.h"
#include "platform/scene/unique_component.h"

namespace eatery {

class WaveManager : public platform::Component, public platform::UniqueComponent<WaveManager> {
  PLATFORM_COMPONENT(WaveManager)
 public:
  enum class RepeatWave : std::int32_t { LastWave = 0, StartOver = 1 };

  RepeatWave RepeatMode = RepeatWave::LastWave;
  std::vector<WaveInfo> WaveDetail;
  std::int32_t CurrentWave = 0;
  std::int32_t NormalModeRepeatIndex = 0;
  std::int32_t ExtremeModeStartIndex = 5;
  // Run-time: the wave of the current game, counting from 1 (CurrentWave stops at the repeated
  // wave; this goes on). Set by the game manager's StartPlay, not read from the scene.
  std::int32_t WaveNumber = 1;

  static void Describe(platform::FieldList<WaveManager>& f) {
    f.Field("RepeatMode", &WaveManager::RepeatMode)
        .Field("WaveDetail", &WaveManager::WaveDetail)
        .Field("CurrentWave", &WaveManager::CurrentWave)
        .Field("NormalModeRepeatIndex", &WaveManager::NormalModeRepeatIndex)
        .Field("ExtremeModeStartIndex", &WaveManager::ExtremeModeStartIndex);
  }

  static void Check(const WaveManager& waves, platform::CheckContext& context);

  void OnCreate() override;

  // Moves to the next wave of the current game mode.
  void SetNextWave();
  // Customers in the current wave.
  std::int32_t GetWaveCustomerNumber() const;
  // Dishes ordered by slot `customerNumber` (seating order) of the current wave.
  std::int32_t GetCustomerOrderCount(std::int32_t customerNumber) const;

 private:
  const WaveInfo* Current() const;
};

}  // namespace eatery

namespace platform {

template <>
struct EnumNames<eatery::WaveManager::RepeatWave> {
  using E = eatery::WaveManager::RepeatWave;
  static constexpr std::pair<std::string_view, E> Values[] = {{"LastWave", E::LastWave}, {"StartOver", E::StartOver}};
};

}  // namespace platform
