#pragma once
// The nine missions: their texts, their five targets each, and their progress, level and
// reward level in the persisted store. Every operation is static.
#include <array>
#include <string>

namespace Tamarow::Plus {

struct MissionData {
  static constexpr int kMissionCount = 9;
  static constexpr int kTargetCount = 5;
  using Targets = std::array<int, kTargetCount>;

  /// The default progress of each mission.
  static constexpr std::array<int, kMissionCount> missionNum{0, 0, 0, 0, 0, 0, 0, 0, 0};
  /// The text keys; each text holds "{0}" for the current target.
  static constexpr std::array<const char*, kMissionCount> missionTextKeys{
      "TxtMission01", "TxtMission02", "TxtMission03", "TxtMission04", "TxtMission05",
      "TxtMission6",  "TxtMission7",  "TxtMission8",  "TxtMission9"};
  static constexpr Targets mission1{10, 25, 50, 75, 90};
  static constexpr Targets mission2{100, 250, 500, 750, 900};
  static constexpr Targets mission3{1000, 2000, 30000, 4000, 5000};  // the third is 30000 as shipped
  static constexpr Targets mission4{50, 100, 500, 1000, 2000};
  static constexpr Targets mission5{100, 500, 1000, 5000, 10000};
  static constexpr Targets mission6{100, 500, 1000, 5000, 10000};
  static constexpr Targets mission7{100, 500, 1000, 5000, 10000};
  static constexpr Targets mission8{100, 500, 1000, 5000, 10000};
  static constexpr Targets mission9{100, 500, 1000, 5000, 10000};

  /// The target array of mission `i` (0 to 8; others are clamped into range).
  static const Targets& TargetsOf(int i);
  /// Mission `i`'s text in the current language, "{0}" still in it; the key when the
  /// table has no text for it.
  static std::string missionText(int i);
  /// The key of mission `i`'s text in the localization tables.
  static const char* TextKey(int i);

  /// Progress; the setter saves the store.
  static int GetBalance(int i);
  static void SetBalance(int i, int value);
  /// Mission level (0 to 5) and reward level (0 to 4); the setters do not save.
  static int GetLevel(int i);
  static void SetLevel(int i, int value);
  static int GetRewardLevel(int i);
  static void SetRewardLevel(int i, int value);
  /// progress += value (saves).
  static void CreditBalance(int i, int value);
  /// progress = value when value is greater than the stored progress (saves then).
  static void SetNewBalance(int i, int value);
  static void CreditLevel(int i, int value);
  static void CreditRewardLevel(int i, int value);
};

}  // namespace Tamarow::Plus
