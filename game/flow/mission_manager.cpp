/*
 * Counts mission progress and runs the missions window. Gameplay and menu code reach it through
 * links set in Awake; a counting call writes to MissionData first and then refreshes that
 * mission's row, which reads the store back. When the row finds its target reached, it calls back
 * into ShowPoint and Celebrate here. The rows are made at the first enable, and a row's place in
 * MissionList serves as its mission number.
 */
#include "game/flow/mission_manager.h"

#include <charconv>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "framework/localization/kova_localization.h"
#include "framework/services/toast.h"
#include "game/flow/back_button_flow.h"
#include "game/flow/flow_links.h"
#include "game/flow/mission_item.h"
#include "game/flow/window_anime_manager.h"
#include "game/gameplay/game_links.h"
#include "game/gameplay/input_touch.h"
#include "services/mission_data.h"

namespace Tamarow::Plus {

using Quennel2_Velloran::FlowLinks;
using Quennel2_Velloran::GameLinks;
using Quennel2_Velloran::InputTouch;
using Quennel2_Velloran::WindowAnimeManager;

namespace {
bool ValidMission(int i) {
  if (i >= 0 && i < MissionData::kMissionCount) return true;
  qe::LogWarning("Missions: there is no mission {}", i);
  return false;
}
}  // namespace

void MissionManager::Awake() {
  Instance = this;
  MissionCount = MissionData::kMissionCount;
  // The links look Instance up when they are called, so they hold no pointer to this object and do
  // nothing while there is no manager.
  GameLinks::AddMissionNum = [](int i) { if (Instance) Instance->AddMissionNum(i); };
  GameLinks::SetMissionNum = [](int i, int level) { if (Instance) Instance->SetMissionNum(i, level); };
  FlowLinks::OpenMissions = [] { if (Instance) Instance->UIShow(); };
}

void MissionManager::OnDestroy() {
  // A manager that is no longer the current one must leave the links alone, since they already
  // serve its successor.
  if (Instance != this) return;
  Instance = nullptr;
  GameLinks::AddMissionNum = {};
  GameLinks::SetMissionNum = {};
  FlowLinks::OpenMissions = {};
}

void MissionManager::OnEnable() {
  if (m_rowsMade) return;
  // Set before the build, so enabling the window again adds no second set of rows.
  // MissionCellPrefab and MissionListObj must be in place before the first enable.
  m_rowsMade = true;
  ShowPoint(false);
  UpdateMissionList();
}

void MissionManager::UpdateMissionList() {
  if (!MissionCellPrefab || !MissionListObj) return;
  qe::Engine& e = gameObject().engine();
  for (int i = 0; i < MissionCount; ++i) {
    qe::GameObject& row = e.Instantiate(*MissionCellPrefab, &MissionListObj->transform());
    row.SetName(MissionCellPrefab->name());
    row.transform().SetLocalScale({1, 1, 1});
    row.transform().SetLocalPosition({0, 0, 0});
    // The rows stack down the list from its top.
    if (auto* rt = row.GetComponent<qe::RectTransform>()) rt->anchoredPosition.y = -rt->sizeDelta.y * static_cast<float>(i);
    // Refresh indexes this list by mission number, so the template must carry a MissionItem: a row
    // left out here would shift the ones after it.
    if (auto* item = row.GetComponent<MissionItem>()) MissionList.push_back(item);
  }
}

void MissionManager::Refresh(int i) {
  // Before the rows exist the list is empty and this does nothing; the count is already stored,
  // and a later refresh picks it up.
  if (i >= 0 && i < static_cast<int>(MissionList.size())) MissionList[static_cast<std::size_t>(i)]->updateMissionitem(i);
}

void MissionManager::SetCell() {
  for (int i = 0; i < static_cast<int>(MissionList.size()); ++i) Refresh(i);
}

void MissionManager::AddMissionNum(int i) {
  if (!ValidMission(i)) return;
  MissionData::CreditBalance(i, 1);
  Refresh(i);
}

void MissionManager::SetMissionNum(int i, int level) {
  if (!ValidMission(i)) return;
  MissionData::SetNewBalance(i, level);
  Refresh(i);
}

void MissionManager::Celebrate(int i, int target) {
  namespace L = LumoraEngine::Localization;
  // Written into a kept buffer from the loaded table's own texts: a target reached in
  // play allocates nothing once the buffer has its room.
  const std::string* done = L::KovaLocalization::FindValueOf("TxtMissionDone");
  const std::string* sentence = L::KovaLocalization::FindValueOf(MissionData::TextKey(i));
  const std::string_view what = sentence ? std::string_view(*sentence) : std::string_view(MissionData::TextKey(i));
  char number[16];
  // to_chars writes no terminating zero, so the end pointer gives the length. A 32-bit int needs
  // at most 11 characters with its sign.
  char* numberEnd = std::to_chars(number, number + sizeof number, target).ptr;
  std::string& text = m_celebration;
  if (text.capacity() < kCelebrationRoom) text.reserve(kCelebrationRoom);
  text.assign(done ? std::string_view(*done) : std::string_view("Mission complete!"));
  text += '\n';
  if (const std::size_t at = what.find("{0}"); at != std::string_view::npos) {
    text.append(what.substr(0, at));
    text.append(std::string_view(number, static_cast<std::size_t>(numberEnd - number)));
    // Skips the three characters of the marker. "Reach {0} points" with target 50 has it at 6, so
    // the text goes on with " points" from 6 + 3 = 9.
    text.append(what.substr(at + 3));
  } else {
    text.append(what);
  }
  Quennel2_Velloran::BackButtonFlow::StyleToast(gameObject().engine());
  // Low on the screen, above the banner: a ring mission completes in the middle of a level.
  LumoraEngine::Toast::MakeText(text, kCelebrationSeconds, LumoraEngine::Position::BottomCenter);
}

void MissionManager::UIShow() {
  SetCell();
  InputTouch::BLOCK_INPUT = true;
  if (UI) UI->SetActive(true);
  if (auto* a = gameObject().GetComponent<WindowAnimeManager>()) a->ShowWindowAnime();
}

void MissionManager::UIHide() {
  // Closing the window clears the marker; it stays off until a refresh finds another target
  // reached.
  ShowPoint(false);
  if (auto* a = gameObject().GetComponent<WindowAnimeManager>()) a->HideWindowAnime();
}

bool MissionManager::isShown() const {
  const auto* a = gameObject().GetComponent<WindowAnimeManager>();
  return a && a->MainUI && a->MainUI->activeSelf();
}

void MissionManager::ShowPoint(bool shown) {
  if (pointAni) pointAni->SetActive(shown);
}

}  // namespace Tamarow::Plus
