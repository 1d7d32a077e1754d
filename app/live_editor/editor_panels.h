#pragma once
// The inspector's ImGui panels: the scene tree, and the selected object's components
// with their registered properties laid out by their markers. Edits go through the same
// reflection code as the driver's `set`.
#include <string>
#include <vector>

namespace qe {
class Engine;
class GameObject;
}  // namespace qe

namespace app {

class InspectorPanels {
 public:
  /// Draws the panels for this frame (between ImGui::NewFrame and ImGui::Render).
  void Draw(qe::Engine& engine);
  /// Shows these objects (scene paths); a click in the tree selects one, Ctrl+click adds.
  void Select(std::vector<std::string> paths) { m_selected = std::move(paths); }

 private:
  void DrawTree(qe::GameObject& obj);
  void DrawObject(qe::GameObject& obj);

  std::vector<std::string> m_selected;
  char m_popupSearch[64] = {};
};

}  // namespace app
