/*
 * Keeps mission progress, level and reward level in the active store and looks up each mission's
 * targets and text key in fixed tables. No value is cached here, so every getter reads the store
 * afresh. The credit methods read through a getter, add with saturation and write back through the
 * matching setter.
 */
#include "services/mission_data.h"

#include <algorithm>
#include <limits>

#include "engine/store/active_store.h"
#include "framework/localization/kova_localization.h"
#include "services/game_keys.h"

namespace Tamarow::Plus {

namespace {
// Keeps table lookups in bounds: -1 becomes 0 and 9 becomes 8.
int Index(int i) { return std::clamp(i, 0, MissionData::kMissionCount - 1); }

/// Adds without wrapping: a counter that has reached the top stays there.
int SaturatingAdd(int a, int b) {
  // Widened before adding, since int overflow is undefined: 2147483647 + 1 is held exactly, then
  // clamped back to 2147483647.
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

const MissionData::Targets& MissionData::TargetsOf(int i) {
  // Entry order is the mission index, so 0 gives mission1; the arrays are static, so returned
  // references stay valid.
  static const std::array<const Targets*, kMissionCount> all{&mission1, &mission2, &mission3, &mission4, &mission5,
                                                            &mission6, &mission7, &mission8, &mission9};
  return *all[static_cast<std::size_t>(Index(i))];
}

const char* MissionData::TextKey(int i) { return missionTextKeys[static_cast<std::size_t>(Index(i))]; }

std::string MissionData::missionText(int i) {
  // Looked up at every refresh, so the missions follow a change of language.
  const char* key = TextKey(i);
  return LumoraEngine::Localization::KovaLocalization::GetValueOf(key).value_or(key);
}

int MissionData::GetBalance(int i) {
  return qe::ActiveStore().GetInt(GameKeys::MissionNum(i), missionNum[static_cast<std::size_t>(Index(i))]);
}

void MissionData::SetBalance(int i, int value) {
  qe::KvStore& store = qe::ActiveStore();
  store.SetInt(GameKeys::MissionNum(i), value);
  store.Save();
}

int MissionData::GetLevel(int i) { return qe::ActiveStore().GetInt(GameKeys::MissionLv(i), 0); }
void MissionData::SetLevel(int i, int value) { qe::ActiveStore().SetInt(GameKeys::MissionLv(i), value); }
int MissionData::GetRewardLevel(int i) { return qe::ActiveStore().GetInt(GameKeys::MissionRLv(i), 0); }
void MissionData::SetRewardLevel(int i, int value) { qe::ActiveStore().SetInt(GameKeys::MissionRLv(i), value); }

void MissionData::CreditBalance(int i, int value) { SetBalance(i, SaturatingAdd(GetBalance(i), value)); }

// Works as a high-water mark: with 40 stored, 40 or less writes nothing and 41 replaces it.
void MissionData::SetNewBalance(int i, int value) {
  if (value > GetBalance(i)) SetBalance(i, value);
}

// Bounded only by the int limits; callers keep the level within its range.
void MissionData::CreditLevel(int i, int value) { SetLevel(i, SaturatingAdd(GetLevel(i), value)); }
void MissionData::CreditRewardLevel(int i, int value) { SetRewardLevel(i, SaturatingAdd(GetRewardLevel(i), value)); }

}  // namespace Tamarow::Plus
