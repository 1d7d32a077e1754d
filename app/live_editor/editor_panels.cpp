/*
 * Draws the scene tree and the inspector anew each frame from the live objects. A click in the
 * tree changes m_selected, a list of scene paths; Draw then looks each path up and hands the
 * object it finds to DrawObject. That walks the components, lays their properties out by the
 * markers registered on them and calls Widget with the current value. Widget only reports a new
 * value, and DrawObject writes it back. Paths are kept between frames instead of pointers, so a
 * selected object may disappear.
 */
#include "app/live_editor/editor_panels.h"

#include <imgui.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "framework/core/type_name.h"
#include "framework/editor/editor_markers.h"
#include "framework/editor/object_properties.h"
#include "framework/editor/property_text.h"
#include "framework/editor/reflection_utils.h"
#include "framework/editor/type_registry.h"

namespace app {

using namespace LumoraEngine::Attributes;
using namespace LumoraEngine::Utils;

namespace {

// A missing marker gives an invalid variant, which fails is_type just as a marker of another type
// does, so both come back as nullopt. T must be exactly the type stored under the key.
template <typename T>
std::optional<T> Marker(const rttr::property& p, MarkerKey key) {
  const rttr::variant m = p.get_metadata(key);
  if (!m.is_type<T>()) return std::nullopt;
  return m.get_value<T>();
}

// Indexed by the integer value of MessageType, so the order must follow that enum, with an entry
// for each of its values.
const ImVec4 kMessageColors[] = {{0.6f, 0.8f, 1, 1}, {1, 0.8f, 0.3f, 1}, {1, 0.4f, 0.4f, 1}};

// VisibleIf: the named bool member of the same component decides.
bool Visible(const rttr::property& p, const rttr::instance& inst, const TypeInformation& info) {
  auto v = Marker<VisibleIfAttribute>(p, MarkerKey::VisibleIf);
  if (!v) return true;
  // Stays true when the named member is not registered or is not a bool, so a condition without
  // Negate then leaves the property visible.
  bool on = true;
  if (auto it = info.propertiesCache.find(v->MemberName); it != info.propertiesCache.end()) {
    const rttr::variant value = it->second.get_value(inst);
    if (value.is_type<bool>()) on = value.get_value<bool>();
  }
  return v->Negate ? !on : on;
}

// One property's widget; returns the new value when the designer changed it.
std::optional<rttr::variant> Widget(qe::Component& c, const rttr::property& p, const rttr::variant& value, char* search,
                                    std::size_t searchSize) {
  const std::string name = p.get_name().to_string();
  const rttr::type t = p.get_type();
  if (auto popup = Marker<PopupAttribute>(p, MarkerKey::Popup)) {
    const std::string current = ValueToJson(value).dump();
    if (ImGui::BeginCombo(name.c_str(), current.c_str())) {
      // The buffer belongs to the caller because the typed text must outlive the frame. All popups
      // share it, so text typed in one also filters the next.
      if (popup->enableSearch) ImGui::InputText("search", search, searchSize);
      std::optional<rttr::variant> chosen;
      for (const std::string& option : popup->values) {
        // The match is a case-sensitive substring: "an" keeps "banana" and drops "Anchor". An
        // empty search keeps every option.
        if (popup->enableSearch && search[0] != '\0' && option.find(search) == std::string::npos) continue;
        if (ImGui::Selectable(option.c_str(), option == current)) {
          std::string error;
          chosen = ParseValue(t, option, error);
        }
      }
      ImGui::EndCombo();
      return chosen;
    }
    return std::nullopt;
  }
  if (t == rttr::type::get<bool>()) {
    bool v = value.get_value<bool>();
    if (ImGui::Checkbox(name.c_str(), &v)) return rttr::variant(v);
  } else if (t == rttr::type::get<int>()) {
    int v = value.get_value<int>();
    if (ImGui::InputInt(name.c_str(), &v)) return rttr::variant(v);
  } else if (t == rttr::type::get<float>()) {
    float v = value.get_value<float>();
    if (auto range = InspectorRange(c, p)) {
      if (ImGui::SliderFloat(name.c_str(), &v, range->first, range->second)) return rttr::variant(v);
    } else if (ImGui::DragFloat(name.c_str(), &v, 0.01f)) {
      return rttr::variant(v);
    }
  } else if (t == rttr::type::get<qe::Color>()) {
    qe::Color v = value.get_value<qe::Color>();
    float rgba[4] = {v.r, v.g, v.b, v.a};
    if (ImGui::ColorEdit4(name.c_str(), rgba)) return rttr::variant(qe::Color{rgba[0], rgba[1], rgba[2], rgba[3]});
  } else if (t == rttr::type::get<qe::Vec3>()) {
    qe::Vec3 v = value.get_value<qe::Vec3>();
    // DragFloat3 writes three floats from the address of x on, so x, y and z must lie next to each
    // other in Vec3.
    if (ImGui::DragFloat3(name.c_str(), &v.x, 0.05f)) return rttr::variant(v);
  } else if (t == rttr::type::get<qe::Vec2>()) {
    qe::Vec2 v = value.get_value<qe::Vec2>();
    if (ImGui::DragFloat2(name.c_str(), &v.x, 0.05f)) return rttr::variant(v);
  } else {
    ImGui::LabelText(name.c_str(), "%s", ValueToJson(value).dump().c_str());
  }
  return std::nullopt;
}

}  // namespace

void InspectorPanels::Draw(qe::Engine& engine) {
  // Laid out to leave the board in the middle of the window visible.
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  // At most 300 pixels, less on a narrow display: 400 pixels give 240, 1000 give 300.
  const float width = std::min(300.0f, display.x * 0.6f);
  ImGui::SetNextWindowPos(ImVec2(6, 6), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(width, display.y * 0.17f), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Scene (F1 closes)")) {
    for (qe::GameObject* root : engine.roots()) DrawTree(*root);
  }
  ImGui::End();
  // Position and size apply only on first use, so a window the user moved stays put. At a display
  // height of 1000 this one starts at 580, is 408 high and ends 12 above the bottom.
  ImGui::SetNextWindowPos(ImVec2(6, display.y * 0.58f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(width, display.y * 0.42f - 12), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Inspector")) {
    bool any = false;
    for (const std::string& path : m_selected) {
      // A path without an object is skipped but stays selected, so the object shows again if it
      // comes back.
      if (qe::GameObject* obj = engine.FindIncludingInactive(path)) {
        ImGui::PushID(path.c_str());
        DrawObject(*obj);
        ImGui::PopID();
        any = true;
      }
    }
    if (!any) ImGui::TextDisabled("Select an object in the scene tree (Ctrl+click adds one).");
  }
  ImGui::End();
}

void InspectorPanels::DrawTree(qe::GameObject& obj) {
  const auto& children = obj.transform().children();
  const std::string path = obj.Path();
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (children.empty()) flags |= ImGuiTreeNodeFlags_Leaf;
  const auto at = std::find(m_selected.begin(), m_selected.end(), path);
  if (at != m_selected.end()) flags |= ImGuiTreeNodeFlags_Selected;
  if (!obj.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1));
  const bool open = ImGui::TreeNodeEx(path.c_str(), flags, "%s", obj.name().c_str());
  if (!obj.activeInHierarchy()) ImGui::PopStyleColor();
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) {
    // A plain click replaces the selection, Ctrl+click toggles one path: from {A}, Ctrl+click on B
    // gives {A, B}, and once more gives {A}.
    if (!ImGui::GetIO().KeyCtrl)
      m_selected.assign(1, path);
    else if (at == m_selected.end())
      m_selected.push_back(path);
    else
      m_selected.erase(at);
  }
  // ImGui reports a leaf as open too, so a node without children also needs its TreePop.
  if (open) {
    for (qe::Transform* c : children) DrawTree(c->gameObject());
    ImGui::TreePop();
  }
}

void InspectorPanels::DrawObject(qe::GameObject& obj) {
  ImGui::Separator();
  ImGui::TextColored(ImVec4(0.5f, 0.85f, 1, 1), "%s", obj.Path().c_str());
  int id = 0;
  std::string others;  // components without registered properties, named on one line
  for (const auto& owned : obj.components()) {
    qe::Component& c = *owned;
    // The index keeps the widgets of two components with equal property names apart. The early
    // continue below has to pop it as well.
    ImGui::PushID(id++);
    const rttr::type t = TypeRegistry::TypeOf(c);
    const TypeInformation* info = t.is_valid() ? ReflectionUtils::GetTypeInformation(t) : nullptr;
    if (!info) {
      others += (others.empty() ? "" : ", ") + std::string(WithoutNamespaces(Demangle(typeid(c).name())));
      ImGui::PopID();
      continue;
    }
    if (ImGui::CollapsingHeader(TypeRegistry::ShortName(t).c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
      const rttr::instance inst = TypeRegistry::InstanceOf(c);
      // Properties in registration order, gathered under their accordions.
      std::vector<std::string> order;
      // The map sorts by title, so `order` remembers which title came first. Titles B, A, B are
      // drawn as B with both its properties, then A.
      std::map<std::string, std::vector<const rttr::property*>> groups;
      for (const rttr::property& p : info->properties) {
        if (p.is_static()) continue;
        const auto acc = Marker<AccordionAttribute>(p, MarkerKey::Accordion);
        const std::string title = acc ? acc->Title : std::string();
        if (!groups.contains(title)) order.push_back(title);
        groups[title].push_back(&p);
      }
      for (const std::string& title : order) {
        // Properties without an accordion have no tree node and are always drawn, so TreePop below
        // is for titled groups only. A closed node has pushed nothing, so leaving early needs no
        // pop.
        const bool open = title.empty() || ImGui::TreeNodeEx(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
        if (!open) continue;
        for (const rttr::property* p : groups[title]) {
          if (!Visible(*p, inst, *info)) continue;
          if (auto header = Marker<LumoraHeaderAttribute>(*p, MarkerKey::LumoraHeader)) {
            ImGui::TextColored(ImVec4(0.9f, 0.75f, 0.3f, 1), "Lumora");
            ImGui::SameLine();
            // The address goes to the clipboard: a tool overlay opens no browser by itself.
            if (ImGui::SmallButton("Documentation")) ImGui::SetClipboardText(header->OnlineDocUrl.c_str());
            if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s (copies the address)", header->OnlineDocUrl.c_str());
          }
          if (auto msg = Marker<MessageAttribute>(*p, MarkerKey::Message))
            ImGui::TextColored(kMessageColors[static_cast<int>(msg->MessageType)], "%s", msg->Message.c_str());
          const auto button = Marker<InspectorButtonAttribute>(*p, MarkerKey::InspectorButton);
          // Dereferences `button`, so each call below tests it first. The calls stay outside the
          // disabled block, which keeps the button usable beside a read-only property.
          auto methodButton = [&] {
            if (ImGui::Button(button->Label.c_str())) InvokeMethod(c, button->MethodName);
          };
          if (button && button->Location == InspectorButtonLocations::Top) methodButton();
          if (button && button->Location == InspectorButtonLocations::Left) {
            methodButton();
            ImGui::SameLine();
          }
          // Disabled widgets take no input, so a read-only property gets no new value. The same
          // test below must give the same answer, as ImGui needs the pair balanced.
          if (p->is_readonly()) ImGui::BeginDisabled();
          // The value is read afresh each frame, so a change made by the running game shows up
          // here without a refresh.
          if (auto changed = Widget(c, *p, p->get_value(inst), m_popupSearch, sizeof m_popupSearch))
            SetPropertyValue(c, *p, *changed);
          if (p->is_readonly()) ImGui::EndDisabled();
          if (button && button->Location == InspectorButtonLocations::Right) {
            ImGui::SameLine();
            methodButton();
          }
          if (button && button->Location == InspectorButtonLocations::Bottom) methodButton();
        }
        if (!title.empty()) ImGui::TreePop();
      }
    }
    ImGui::PopID();
  }
  if (!others.empty()) ImGui::TextDisabled("also: %s", others.c_str());
}

}  // namespace app
