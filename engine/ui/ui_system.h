#pragma once
// The UI system: lays out and draws every canvas as an overlay above the world, and
// sends presses to the top-most element under them.
//
// Drawing. The host draws the world, then calls Render(renderer) (GraphicsSystem::
// RenderWorld, then UISystem::Render). Canvases are drawn by sorting order, each tree in
// hierarchy order (a parent before its children, later siblings on top); immediate-mode
// boxes come last. OnRender draws only when a renderer was set with SetRenderer, for
// hosts that draw their world in an earlier system's OnRender.
//
// Presses. The system installs the InputSystem's press handler. A press goes to the
// top-most shown graphic under it that is a raycast target and whose alpha groups block
// raycasts; from that element upwards the first control (button, toggle, slider) gets
// it if it is interactable. A graphic without a control (a window backdrop) swallows the
// press, so nothing under it is reached. The touch itself stays visible to game code.
//
// Sizes. Drawing uses the renderer's size; presses and layout queries use screenSize():
// the size set with SetScreenSize, else the InputSystem's.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/event.h"
#include "engine/render/image.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_immediate.h"
#include "engine/ui/ui_layout.h"

namespace qe {

class Engine;
class FontLibrary;
class GameObject;
class InputSystem;
class Renderer;
class Selectable;
class TextRenderer;
class UIGraphic;

class UISystem : public EngineSystem {
 public:
  /// Attaches to the engine's InputSystem when it already has one (else see AttachInput).
  explicit UISystem(Engine& engine);
  ~UISystem() override;

  /// The current engine's UI system, or null.
  static UISystem* Current();

  /// Installs the press handler on `input` (null detaches).
  void AttachInput(InputSystem* input);

  // ---- Drawing
  void Render(Renderer& r);
  /// Render in two steps, for hosts that paint their own overlays between the canvases
  /// and the immediate-mode boxes (which then stay on top of everything).
  void RenderCanvases(Renderer& r);
  void RenderImmediate(Renderer& r);
  void SetRenderer(Renderer* r) { m_renderer = r; }
  /// Shares a text renderer (not owned); without one the system opens the bundled fonts on first use.
  void SetTextRenderer(TextRenderer* text) { m_sharedText = text; }
  /// The text renderer in use; null when the fonts cannot be opened.
  TextRenderer* textRenderer();
  /// Raised while Render draws, before the immediate-mode boxes: boxes asked for here show in this pass only.
  Event<> onImmediateGui;

  // ---- Screen
  Vec2 screenSize() const;
  void SetScreenSize(Vec2 size) { m_screenOverride = size; }

  // ---- Presses and queries (screen pixels, origin bottom-left, y up)
  /// The object whose graphic would take a press at `screenPoint`, or null.
  GameObject* Raycast(Vec2 screenPoint);
  /// Sends a press at `screenPoint` as the press handler does; returns the object hit.
  GameObject* DispatchPress(Vec2 screenPoint);
  /// The object that took the latest press (null when it reached no UI).
  GameObject* lastPressTarget() const { return m_lastPressTarget; }
  /// Where a UI object's rectangle has its centre on screen; nullopt when it is under no canvas.
  std::optional<Vec2> ScreenCenterOf(const GameObject& obj) const;
  /// Whether `obj` is drawn: active in the hierarchy under an enabled, active canvas.
  bool IsShown(const GameObject& obj) const;
  /// A UI object by scene path ("Root/Child"), or, for a name without '/', the first
  /// shown UI object of that name in drawing order. Null when there is none.
  GameObject* FindUI(const std::string& pathOrName);
  /// Taps the centre of a UI object as a touch that begins now and ends a frame later.
  /// Fails with a message, tapping nothing, when the object is missing, not shown, off
  /// screen, or covered there by another element (the message names that element).
  bool ClickPath(const std::string& pathOrName, std::string* error);

  // ---- Immediate mode (see UIImmediate)
  void QueueBox(const UIRect& rect, std::string_view text, const UIBoxStyle& style, bool background);
  Vec2 MeasureBox(std::string_view text, const UIBoxStyle& style);

  // ---- Frame loop
  void OnInput(Engine& engine) override;
  void OnRender(Engine& engine) override;
  void OnFrameEnd(Engine& engine) override;
  void OnObjectDestroyed(Engine& engine, GameObject& obj) override;
  void OnSceneUnload(Engine& engine) override;

 private:
  struct DrawItem {
    UIGraphic* graphic;
    UINode node;
    float alpha;
    bool blocksRaycasts;
  };
  struct Tint {
    const UIGraphic* graphic;
    Color color;
  };
  struct ImmediateItem {
    UIRect rect;
    std::string text;
    UIBoxStyle style;
    bool background;
  };

  /// The enabled outermost canvases of the scene into m_canvasRoots, in drawing order.
  void GatherCanvasRoots();
  void GatherCanvasRootsUnder(GameObject& obj);
  /// Lays out every shown canvas for a screen of `screen` pixels into m_items, in drawing order.
  void Collect(Vec2 screen, bool syncTransforms);
  void CollectNode(GameObject& obj, const UINode& node, GroupState group, bool syncTransforms);
  Color TintOf(const UIGraphic* g) const;
  void DrawImmediate(Renderer& r, const ImmediateItem& item);
  Selectable* HandlerFor(GameObject* hit) const;
  /// Whether a press that hits `hit` reaches `target` (the target or a part of its control).
  bool Reaches(GameObject& hit, GameObject& target) const;

  Engine* m_engine;
  InputSystem* m_input = nullptr;
  Renderer* m_renderer = nullptr;
  TextRenderer* m_sharedText = nullptr;
  std::unique_ptr<FontLibrary> m_fonts;
  std::unique_ptr<TextRenderer> m_ownText;
  bool m_fontsTried = false;
  std::optional<Vec2> m_screenOverride;

  std::vector<DrawItem> m_items;  ///< reused every pass, so a steady frame does not allocate
  std::vector<Tint> m_tints;
  std::vector<GameObject*> m_canvasRoots;
  /// The first m_immediateCount are this frame's; the rest keep their text's room for
  /// the next boxes, so a box drawn every frame does not allocate.
  std::vector<ImmediateItem> m_immediate;
  std::size_t m_immediateCount = 0;
  struct BoxPicture {
    int width = 0, height = 0;
    float radius = 0;
    Image image;
    long long lastUsed = 0;
  };
  std::vector<BoxPicture> m_boxPictures;  ///< rounded backgrounds of immediate boxes, by size
  long long m_renderCount = 0;

  GameObject* m_pressedObject = nullptr;  ///< the control held down (pressed tint, drags)
  GameObject* m_lastPressTarget = nullptr;
  bool m_pendingRelease = false;         ///< ClickPath's touch ends after the next input phase
  bool m_inputSinceClick = false;
  Vec2 m_clickPoint;
};

}  // namespace qe
