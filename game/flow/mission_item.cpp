#include "game/flow/mission_item.h"

#include <charconv>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "framework/localization/kova_localization.h"
#include "game/flow/mission_manager.h"

namespace Tamarow::Plus {

namespace {
void ReplaceAllInPlace(std::string& text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}
}  // namespace

void MissionItem::SetMissionID(int i) { updateMissionitem(i); }

void MissionItem::updateMissionitem(int i) {
  MID = i;
  missionInts = MissionData::TargetsOf(i);
  Mlv = MissionData::GetLevel(i);
  MRlv = MissionData::GetRewardLevel(i);
  MNum = MissionData::GetBalance(i);
  // A store edited by hand could hold any reward level; the target index stays in range.
  const int target = MRlv < 0 ? 0 : (MRlv >= MissionData::kTargetCount ? MissionData::kTargetCount - 1 : MRlv);
  MTag = missionInts[static_cast<std::size_t>(target)];

  if (missionLable) {
    const auto language = LumoraEngine::Localization::KovaLocalization::CurrentLanguage();
    const BuiltText wanted{i, MTag, static_cast<int>(language)};
    if (!(wanted == m_built)) {
      // Written into the label's own text, so a new target (a mission reached in play)
      // takes no allocation while the sentence fits the room the text has.
      const std::string* sentence = LumoraEngine::Localization::KovaLocalization::FindValueOf(MissionData::TextKey(i));
      std::string& text = missionLable->text;
      text.assign(sentence ? std::string_view(*sentence) : std::string_view(MissionData::TextKey(i)));
      char number[16];
      const auto end = std::to_chars(number, number + sizeof number, MTag).ptr;
      ReplaceAllInPlace(text, "{0}", std::string_view(number, static_cast<std::size_t>(end - number)));
      m_built = wanted;
    }
    // A right-to-left text starts at the right of its box.
    const bool rtl = language == LumoraEngine::Localization::Language::Arabic;
    missionLable->alignment = rtl ? qe::TextAnchor::MiddleRight : qe::TextAnchor::MiddleLeft;
  }
  if (missionNumLable) missionNumLable->text = std::to_string(MNum);

  if (missionIcon) {
    if (Mlv >= 5) {
      missionIcon->sprite = icon3;
    } else if (Mlv == 2) {
      missionIcon->sprite = icon2;
    } else if (Mlv <= 1) {
      missionIcon->sprite = icon1;
    }  // levels 3 and 4 keep the medal they have
  }

  qe::Slider* slider = Bar ? Bar->GetComponent<qe::Slider>() : nullptr;
  if (MNum / MTag <= 0) {
    if (slider) slider->SetValueWithoutNotify(static_cast<float>(MNum) / static_cast<float>(MTag));
    return;
  }
  // The target is reached: the next one becomes current. The row keeps showing the
  // reached target until its next refresh.
  const bool newTarget = MRlv <= 3 || Mlv <= 4;
  if (MRlv <= 3) MissionData::CreditRewardLevel(i, 1);
  if (Mlv <= 4) MissionData::CreditLevel(i, 1);
  if (MissionManager::Instance) {
    MissionManager::Instance->ShowPoint(MRlv < 4);
    // Each target reached is celebrated once: the credit above moves the row past it.
    if (newTarget) MissionManager::Instance->Celebrate(i, MTag);
  }
  if (slider) slider->SetValueWithoutNotify(1);
}

void MissionItem::OnCloned(const qe::CloneMap& map) {
  missionIcon = map.Map(missionIcon);
  Bar = map.Map(Bar);
  missionLable = map.Map(missionLable);
  missionNumLable = map.Map(missionNumLable);
  m_built = {};  // the copy's label gets its sentence at its first refresh
}

}  // namespace Tamarow::Plus
