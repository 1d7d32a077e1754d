#include "game/flow/shared_text_size.h"

#include <algorithm>
#include <climits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"

namespace Tamarow::Quennel2_Velloran {

void SharedTextSize::Collect(std::vector<qe::UIText*>& out) const {
  // Rows are this object's children; the label is a row's child.
  for (qe::Transform* row : transform().children()) {
    if (!row->gameObject().activeSelf()) continue;
    if (qe::Transform* t = row->Find(labelName))
      if (auto* text = t->gameObject().GetComponent<qe::UIText>(); text && text->bestFit) out.push_back(text);
  }
}

void SharedTextSize::LateUpdate() {
  std::vector<qe::UIText*> labels;
  Collect(labels);
  if (labels.empty()) return;
  if (m_designMax.size() != labels.size()) {
    m_designMax.clear();
    for (const qe::UIText* t : labels) m_designMax.push_back(t->maxSize);
    m_texts.clear();
  }
  bool same = m_texts.size() == labels.size() && m_shared > 0;
  auto width = [](const qe::UIText* t) {
    const auto* rt = t->gameObject().GetComponent<qe::RectTransform>();
    return rt ? rt->rect().width : 0.f;
  };
  for (std::size_t i = 0; same && i < labels.size(); ++i)
    same = m_texts[i] == labels[i]->text && m_widths[i] == width(labels[i]);
  if (same) return;
  qe::UISystem* ui = gameObject().engine().GetSystem<qe::UISystem>();
  qe::TextRenderer* tr = ui ? ui->textRenderer() : nullptr;
  if (!tr) return;
  // Each row's own best fit at its design size, measured as a draw would, then the
  // smallest for all.
  int smallest = INT_MAX;
  std::vector<float> scales;
  std::vector<qe::UIRect> boxes;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    qe::UIText& t = *labels[i];
    const auto* rt = t.gameObject().GetComponent<qe::RectTransform>();
    const auto corners = rt ? rt->GetScreenCorners() : std::nullopt;
    const qe::UIRect box = rt ? rt->rect() : qe::UIRect{};
    if (!corners || box.width <= 0) return;  // not laid out yet
    const float scale = ((*corners)[2].x - (*corners)[1].x) / box.width;
    if (scale <= 0) return;
    t.maxSize = m_designMax[i];
    smallest = std::min(smallest, t.FittedSize(*tr, scale, box.width * scale, box.height * scale));
    scales.push_back(scale);
    boxes.push_back(box);
  }
  m_shared = smallest;
  // How narrow the labels could be and keep the size they have at the width the list was
  // built for: a window short of width may lay its rows narrower rather than scale them
  // all down. Measured against the built width, so it does not drift as rows change.
  m_narrowest = 0;
  if (referenceWidth > 0) {
    auto sizeAt = [&](float width) {
      int least = INT_MAX;
      for (std::size_t i = 0; i < labels.size(); ++i)
        least = std::min(least, labels[i]->FittedSize(*tr, scales[i], width * scales[i], boxes[i].height * scales[i]));
      return least;
    };
    const int size = sizeAt(referenceWidth);
    m_narrowest = referenceWidth;
    for (const float fraction : {0.8f, 0.85f, 0.9f, 0.95f})
      if (sizeAt(referenceWidth * fraction) >= size) {
        m_narrowest = referenceWidth * fraction;
        break;
      }
  }
  m_texts.clear();
  m_widths.clear();
  for (std::size_t i = 0; i < labels.size(); ++i) {
    labels[i]->maxSize = std::max(labels[i]->minSize, std::min(m_designMax[i], smallest));
    m_texts.push_back(labels[i]->text);
    m_widths.push_back(width(labels[i]));
  }
}

}  // namespace Tamarow::Quennel2_Velloran
