/*
 * Turns the scene's canvases into a flat, ordered list of graphics that both drawing and press
 * handling rely on. Collect rebuilds that list and its tints from scratch; RenderCanvases walks it
 * forwards to paint, and Raycast walks it backwards to find what is on top. A press then climbs
 * from the graphic to its control, which is remembered as pressed so that OnInput can feed it
 * drags until the button is released. Immediate boxes go through a separate queue, emptied in
 * OnInput. The lists are shared, so nothing may call Collect while RenderCanvases is still walking
 * them.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/renderer.h"
#include "engine/text/font_library.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/shape_mask.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_text.h"

namespace qe {

namespace {

/// Rounded backgrounds kept for immediate-mode boxes (a few toasts and timers at a time).
constexpr std::size_t kMaxBoxPictures = 16;

}  // namespace

UISystem::UISystem(Engine& engine) : m_engine(&engine) { AttachInput(engine.GetSystem<InputSystem>()); }

UISystem::~UISystem() = default;

UISystem* UISystem::Current() {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->GetSystem<UISystem>() : nullptr;
}

void UISystem::AttachInput(InputSystem* input) {
  // The handler captures this, so the previous input system must drop it before being replaced.
  if (m_input && m_input != input) m_input->SetPressHandler(nullptr);
  m_input = input;
  if (m_input) m_input->SetPressHandler([this](Vec2 p) { DispatchPress(p); });
}

TextRenderer* UISystem::textRenderer() {
  if (m_sharedText) return m_sharedText;
  if (!m_fontsTried) {
    // Set before the attempt, so the fonts are opened, and the warning logged, once at most.
    m_fontsTried = true;
    m_fonts = std::make_unique<FontLibrary>(FontLibrary::DefaultFolder());
    if (!m_fonts->CanDrawText()) LogWarning("ui: no fonts could be opened; UI text will not be drawn");
    m_ownText = std::make_unique<TextRenderer>(*m_fonts);
  }
  return m_ownText.get();
}

Vec2 UISystem::screenSize() const {
  if (m_screenOverride) return *m_screenOverride;
  if (m_input) return m_input->screenSize();
  return {1080, 1920};
}

// ---- Layout

void UISystem::GatherCanvasRootsUnder(GameObject& obj) {
  if (!obj.activeSelf() || obj.pendingDestroy()) return;
  if (const Canvas* canvas = obj.GetComponent<Canvas>()) {
    // A disabled canvas hides its whole tree; canvases inside it draw with it.
    if (canvas->enabled()) m_canvasRoots.push_back(&obj);
    return;
  }
  for (Transform* child : obj.transform().children()) GatherCanvasRootsUnder(child->gameObject());
}

void UISystem::GatherCanvasRoots() {
  m_canvasRoots.clear();
  for (GameObject* root : m_engine->roots()) GatherCanvasRootsUnder(*root);
  // By sorting order, ties kept in scene order. An insertion sort: a handful of canvases,
  // and unlike std::stable_sort it takes no buffer from the heap at every pass.
  const auto order = [](const GameObject* o) { return o->GetComponent<Canvas>()->sortingOrder; };
  for (std::size_t i = 1; i < m_canvasRoots.size(); ++i) {
    GameObject* moving = m_canvasRoots[i];
    std::size_t j = i;
    // The strict comparison stops at an equal order, which keeps ties in scene order: A(5), B(0),
    // C(5) becomes B, A, C.
    for (; j > 0 && order(m_canvasRoots[j - 1]) > order(moving); --j) m_canvasRoots[j] = m_canvasRoots[j - 1];
    m_canvasRoots[j] = moving;
  }
}

// Rendering passes true for syncTransforms, which writes the layout back into the Transforms.
// Raycast passes false, so a query leaves the scene's transforms untouched.
void UISystem::Collect(Vec2 screen, bool syncTransforms) {
  m_items.clear();
  m_tints.clear();
  GatherCanvasRoots();
  for (GameObject* root : m_canvasRoots) {
    const UINode node = LayoutCanvasRoot(*root->GetComponent<Canvas>(), screen);
    if (syncTransforms) {
      root->transform().SetLocalPosition({0, 0, 0});
      root->transform().SetLocalScale({node.canvasScale, node.canvasScale, 1});
    }
    CollectNode(*root, node, GroupState{}, syncTransforms);
  }
}

// The group state is taken by value: what this object's CanvasGroup changes reaches its
// descendants but not its siblings. Items are appended parent first, which gives the drawing
// order.
void UISystem::CollectNode(GameObject& obj, const UINode& node, GroupState group, bool syncTransforms) {
  ApplyGroup(obj.GetComponent<CanvasGroup>(), group);
  // Runs before the children are laid out, so a change it makes to their rectangles counts in this
  // same pass.
  if (Slider* slider = obj.GetComponent<Slider>(); slider && slider->enabled()) slider->UpdateVisuals();
  if (Selectable* sel = obj.GetComponent<Selectable>(); sel && sel->enabled()) {
    // Tints are stored by graphic instead of in the draw item, because the target may sit on
    // another object that was collected earlier or comes later.
    if (const UIGraphic* target = sel->ResolvedTargetGraphic())
      m_tints.push_back({target, sel->StateTint(m_pressedObject == &obj)});
    // An off toggle hides its mark with a zero alpha tint. The mark stays in m_items, so Raycast
    // can still hit it.
    if (const auto* toggle = dynamic_cast<Toggle*>(sel); toggle && toggle->graphic)
      m_tints.push_back({toggle->graphic, toggle->isOn() ? Color::White() : Color(1, 1, 1, 0)});
  }
  for (const auto& c : obj.components()) {
    auto* g = dynamic_cast<UIGraphic*>(c.get());
    if (g && g->enabled() && !g->pendingDestroy()) m_items.push_back({g, node, group.alpha, group.blocksRaycasts});
  }
  for (Transform* t : obj.transform().children()) {
    GameObject& child = t->gameObject();
    if (!child.activeSelf() || child.pendingDestroy()) continue;
    if (const Canvas* inner = child.GetComponent<Canvas>(); inner && !inner->enabled()) continue;
    const UINode childNode = LayoutChild(node, child);
    if (syncTransforms) {
      // Only x and y come from the layout; z keeps the value it had.
      const Vec3 p = child.transform().localPosition();
      child.transform().SetLocalPosition({childNode.pivotInParent.x, childNode.pivotInParent.y, p.z});
    }
    CollectNode(child, childNode, group, syncTransforms);
  }
}

Color UISystem::TintOf(const UIGraphic* g) const {
  Color c = Color::White();
  // All matches multiply, so a graphic that is both a control's target and a toggle's mark gets
  // both tints.
  for (const Tint& t : m_tints)
    if (t.graphic == g) c = c * t.color;
  return c;
}

// ---- Drawing

void UISystem::Render(Renderer& r) {
  RenderCanvases(r);
  RenderImmediate(r);
}

void UISystem::RenderCanvases(Renderer& r) {
  ++m_renderCount;
  const PxSize size = r.Size();
  Collect({static_cast<float>(size.width), static_cast<float>(size.height)}, true);
  UIDrawContext ctx{r, textRenderer()};
  for (const DrawItem& item : m_items) {
    Color tint = TintOf(item.graphic);
    tint.a *= item.alpha;
    // Alpha decides drawing only: Raycast does not look at it, so an invisible graphic can still
    // take a press.
    if (tint.a <= 0) continue;
    item.graphic->Draw(ctx, item.node, tint);
  }
}

void UISystem::RenderImmediate(Renderer& r) {
  // Boxes asked for while drawing belong to this pass only.
  const std::size_t kept = m_immediateCount;
  // Handlers may queue more boxes here, and the loop reads the count afterwards. With 2 boxes
  // queued and 3 added, 5 are drawn and the count goes back to 2.
  onImmediateGui.Invoke();
  for (std::size_t i = 0; i < m_immediateCount; ++i) DrawImmediate(r, m_immediate[i]);
  m_immediateCount = kept;
}

void UISystem::OnRender(Engine&) {
  if (m_renderer) Render(*m_renderer);
}

void UISystem::QueueBox(const UIRect& rect, std::string_view text, const UIBoxStyle& style, bool background) {
  if (m_immediateCount == m_immediate.size()) m_immediate.emplace_back();
  // Taken after the vector may have grown, since growing would leave an earlier reference
  // dangling.
  ImmediateItem& item = m_immediate[m_immediateCount++];
  item.rect = rect;
  item.text.assign(text);
  item.style = style;
  item.background = background;
}

Vec2 UISystem::MeasureBox(std::string_view text, const UIBoxStyle& style) {
  Vec2 size{static_cast<float>(style.padding.horizontal()), static_cast<float>(style.padding.vertical())};
  TextRenderer* tr = textRenderer();
  // With no text or no renderer the size is the padding alone.
  if (!tr || text.empty()) return size;
  TextStyle ts;
  ts.pixelSize = std::max(1, style.fontSize);
  ts.language = HanLanguageTag(style.hanVariant);
  // Aligned as the box draws it (the extent does not depend on it): a box drawn every
  // frame is then measured from its cached picture, not laid out again.
  const int hi = HorizontalIndex(style.alignment);
  ts.align = hi == 0 ? TextAlign::Left : (hi == 1 ? TextAlign::Center : TextAlign::Right);
  const TextExtent e = tr->Measure(text, ts);
  return {size.x + e.width, size.y + e.height};
}

void UISystem::DrawImmediate(Renderer& r, const ImmediateItem& item) {
  const float screenH = static_cast<float>(r.Size().height);
  const UIRect& ir = item.rect;
  // On a screen 1920 high, a box at y 100 with height 50 gets its bottom edge at 1920 - 100 - 50 =
  // 1770.
  const PxRect box{ir.x, screenH - ir.y - ir.height, ir.width, ir.height};  // to y up
  // Written as a negated test so that a not-a-number size is rejected too.
  if (!(box.w > 0 && box.h > 0)) return;
  const UIBoxStyle& st = item.style;
  if (item.background && st.background.a > 0) {
    const RectOffset& b = st.border;
    const float radius = static_cast<float>(std::max({b.left, b.right, b.top, b.bottom, 0}));
    if (radius <= 0) {
      r.FillRect(box, ToRColor(st.background));
    } else {
      // Pictures have whole pixel sizes: a box 200.4 wide uses one of 201, drawn back at 200.4.
      const int w = std::max(1, static_cast<int>(std::ceil(box.w)));
      const int h = std::max(1, static_cast<int>(std::ceil(box.h)));
      // Colour is not part of the key because it is applied when drawing, so boxes that differ
      // only in colour share a picture.
      auto it = std::find_if(m_boxPictures.begin(), m_boxPictures.end(),
                             [&](const BoxPicture& p) { return p.width == w && p.height == h && p.radius == radius; });
      if (it == m_boxPictures.end()) {
        if (m_boxPictures.size() >= kMaxBoxPictures) {
          // Evicts the picture whose last use is oldest by render count. Erasing and appending
          // invalidate iterators, hence the fresh one taken after push_back.
          m_boxPictures.erase(std::min_element(m_boxPictures.begin(), m_boxPictures.end(),
                                               [](const BoxPicture& a, const BoxPicture& c) { return a.lastUsed < c.lastUsed; }));
        }
        BoxPicture pic{w, h, radius, Image(), 0};
        ShapeParams params;
        params.width = w;
        params.height = h;
        params.cornerRadius = radius;
        BakeShape(params, pic.image);
        m_boxPictures.push_back(std::move(pic));
        it = m_boxPictures.end() - 1;
      }
      it->lastUsed = m_renderCount;
      r.DrawImage(it->image, SpriteQuad{{box.x + box.w * 0.5f, box.y + box.h * 0.5f}, box.w, box.h},
                  ToRColor(st.background));
    }
  }
  TextRenderer* tr = textRenderer();
  if (item.text.empty() || !tr) return;
  const RectOffset& p = st.padding;
  // The y axis points up here, so the origin moves by the bottom padding, not the top.
  const PxRect area{box.x + p.left, box.y + p.bottom, box.w - p.horizontal(), box.h - p.vertical()};
  TextStyle ts;
  ts.pixelSize = std::max(1, st.fontSize);
  ts.language = HanLanguageTag(st.hanVariant);
  // Zero is what an unwrapped text passes, so a box narrower than its padding wraps at 1 pixel
  // instead of not wrapping.
  ts.wrapWidth = st.wordWrap ? std::max(1, static_cast<int>(area.w)) : 0;
  const int hi = HorizontalIndex(st.alignment);
  ts.align = hi == 0 ? TextAlign::Left : (hi == 1 ? TextAlign::Center : TextAlign::Right);
  const auto block = tr->Render(item.text, ts);
  if (block) DrawTextBlock(r, *block, area, st.alignment, ToRColor(st.textColor), true);
}

// ---- Presses

GameObject* UISystem::Raycast(Vec2 screenPoint) {
  // Lays everything out again, so the answer reflects the scene as it is now and not as last
  // drawn. The cost is a full pass for each call.
  Collect(screenSize(), false);
  for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
    if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
    if (it->node.Contains(screenPoint)) return &it->graphic->gameObject();
  }
  return nullptr;
}

bool UISystem::Reaches(GameObject& hit, GameObject& target) const {
  // The hit is the target or inside it, or both lead to the same control.
  for (Transform* t = &hit.transform(); t; t = t->parent())
    if (&t->gameObject() == &target) return true;
  // Covers siblings within one control: a hit on a slider's handle reaches its fill, because both
  // climb to the same slider.
  Selectable* handler = HandlerFor(&hit);
  return handler && handler == HandlerFor(&target);
}

Selectable* UISystem::HandlerFor(GameObject* hit) const {
  // The first enabled control from the element up to its canvas takes the press.
  for (Transform* t = &hit->transform(); t; t = t->parent()) {
    GameObject& obj = t->gameObject();
    // A disabled control is passed over, but one that is enabled and not interactable is still
    // returned. DispatchPress then drops the press instead of offering it to a control further up.
    // The canvas test comes second, so a control on the root canvas object itself counts.
    if (Selectable* s = obj.GetComponent<Selectable>(); s && s->enabled()) return s;
    if (const Canvas* c = obj.GetComponent<Canvas>(); c && c->isRootCanvas()) break;
  }
  return nullptr;
}

GameObject* UISystem::DispatchPress(Vec2 screenPoint) {
  GameObject* hit = Raycast(screenPoint);
  m_lastPressTarget = hit;
  if (!hit) return nullptr;
  Selectable* handler = HandlerFor(hit);
  if (handler && handler->IsInteractable()) {
    // Set before the callback: if the callback destroys the control, OnObjectDestroyed can clear
    // this pointer and nothing sets it again.
    m_pressedObject = &handler->gameObject();
    handler->OnPointerDown(screenPoint, screenSize());
  }
  return hit;
}

void UISystem::OnInput(Engine& engine) {
  // Covers an InputSystem added after this system; the lookup repeats until one is found.
  if (!m_input) AttachInput(engine.GetSystem<InputSystem>());
  if (m_pendingRelease) m_inputSinceClick = true;
  m_immediateCount = 0;
  if (!m_pressedObject) return;
  // The alive test comes before any use of the pointer below. Without an input system there is no
  // button to watch, so the pressed state ends here at once.
  if (!m_input || !m_input->GetMouseButton(0) || !engine.IsAlive(m_pressedObject)) {
    m_pressedObject = nullptr;
    return;
  }
  Selectable* s = m_pressedObject->GetComponent<Selectable>();
  if (s && s->WantsDrag() && s->IsInteractable()) s->OnDrag(m_input->mousePosition(), screenSize());
}

void UISystem::OnFrameEnd(Engine&) {
  // Needs an input phase since the click. A ClickPath made during the update of frame N finds the
  // flag false at the end of N; OnInput of N+1 sets it, and the end of N+1 releases the touch.
  if (m_pendingRelease && m_inputSinceClick && m_input) {
    m_input->PointerUp(0, m_clickPoint);
    m_pendingRelease = false;
  }
}

void UISystem::OnObjectDestroyed(Engine&, GameObject& obj) {
  // Both pointers are non-owning, so they must be cleared before the object's memory goes away.
  if (m_pressedObject == &obj) m_pressedObject = nullptr;
  if (m_lastPressTarget == &obj) m_lastPressTarget = nullptr;
  // The lists are rebuilt before every use; drop them rather than look inside.
  m_canvasRoots.clear();
  m_items.clear();
  m_tints.clear();
}

void UISystem::OnSceneUnload(Engine&) {
  m_pressedObject = nullptr;
  m_lastPressTarget = nullptr;
  m_items.clear();
  m_tints.clear();
  m_canvasRoots.clear();
}

// ---- Queries for the driver

std::optional<Vec2> UISystem::ScreenCenterOf(const GameObject& obj) const {
  const auto node = LayoutOf(obj, screenSize());
  if (!node) return std::nullopt;
  return node->ScreenCenter();
}

bool UISystem::IsShown(const GameObject& obj) const {
  if (!obj.activeInHierarchy()) return false;
  bool underCanvas = false;
  // The walk covers the whole chain, because a disabled canvas at any level hides what is below
  // it.
  for (const Transform* t = &obj.transform(); t; t = t->parent()) {
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) {
      if (!c->enabled()) return false;
      underCanvas = true;
    }
  }
  return underCanvas;
}

namespace {

// Depth first, testing the object before its children, so of two equal names the one drawn earlier
// wins. Hidden branches are skipped whole.
GameObject* FindShownByName(GameObject& obj, const std::string& name) {
  if (!obj.activeSelf() || obj.pendingDestroy()) return nullptr;
  if (obj.name() == name) return &obj;
  for (Transform* t : obj.transform().children()) {
    if (const Canvas* inner = t->gameObject().GetComponent<Canvas>(); inner && !inner->enabled()) continue;
    if (GameObject* found = FindShownByName(t->gameObject(), name)) return found;
  }
  return nullptr;
}

}  // namespace

GameObject* UISystem::FindUI(const std::string& pathOrName) {
  if (pathOrName.find('/') != std::string::npos) {
    // A path also finds inactive objects, unlike a bare name, which is why ClickPath still checks
    // IsShown.
    GameObject* obj = m_engine->FindIncludingInactive(pathOrName);
    return obj && RootCanvasOf(*obj) ? obj : nullptr;
  }
  GatherCanvasRoots();
  for (GameObject* root : m_canvasRoots)
    if (GameObject* found = FindShownByName(*root, pathOrName)) return found;
  return nullptr;
}

bool UISystem::ClickPath(const std::string& pathOrName, std::string* error) {
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  GameObject* obj = FindUI(pathOrName);
  if (!obj) {
    // The name search above sees shown objects only; this wider lookup tells a hidden element from
    // a missing one in the message.
    GameObject* any = m_engine->FindIncludingInactive(pathOrName);
    if (any && RootCanvasOf(*any)) return fail("UI element '" + pathOrName + "' is not shown");
    return fail("no UI element '" + pathOrName + "'");
  }
  if (!IsShown(*obj)) return fail("UI element '" + pathOrName + "' is not shown");
  const auto center = ScreenCenterOf(*obj);
  const Vec2 screen = screenSize();
  if (!center || !std::isfinite(center->x) || !std::isfinite(center->y)) {
    return fail("UI element '" + pathOrName + "' has no place on screen");
  }
  if (center->x < 0 || center->y < 0 || center->x > screen.x || center->y > screen.y) {
    return fail(fmt::format("UI element '{}' is off screen (centre at {:.0f}, {:.0f})", pathOrName, center->x, center->y));
  }
  // A tap taken by another element (a backdrop or panel over this one) is not this
  // element's click: it fails and nothing is tapped.
  if (GameObject* hit = Raycast(*center); hit && !Reaches(*hit, *obj)) {
    return fail("UI element '" + pathOrName + "' is covered: its tap would go to '" + hit->Path() + "'");
  }
  if (!m_input) {
    // With no input system there is no touch to hold, so the press is sent directly and no release
    // is left pending.
    DispatchPress(*center);
    return true;
  }
  // A tap still held from an earlier call is ended first, at its own point, before m_clickPoint is
  // overwritten below.
  if (m_pendingRelease) m_input->PointerUp(0, m_clickPoint);
  m_input->PointerDown(0, *center);
  m_pendingRelease = true;
  m_inputSinceClick = false;
  m_clickPoint = *center;
  return true;
}

}  // namespace qe
