#pragma once
// Triangle meshes for GPU-style backends (SDL_Renderer now, WebGL later): shapes are
// drawn as triangles whose outer vertices fade to alpha 0 across one pixel, which gives
// anti-aliased edges without multisampling.
#include <span>
#include <vector>

#include "engine/render/render_types.h"

namespace qe {

/// Positions in target pixels (y up); uv in normalised picture coordinates (v down, as
/// textures are stored); colour straight alpha.
struct MeshVertex {
  PxPoint pos;
  PxPoint uv;
  RColor color;
};

class AaMesh {
 public:
  void Clear();
  bool Empty() const { return m_indices.empty(); }

  void AddDisc(const DiscInstance& disc);
  /// Mitred joins (limited on sharp turns), square-cut feathered ends on open strips.
  void AddLineStrip(std::span<const PxPoint> points, float width, RColor color, bool closed);
  /// A parallelogram with feathered edges; `source` (v up) gives the uv of its corners.
  void AddQuad(const PxQuad& quad, const PxRect& source, RColor color);

  const std::vector<MeshVertex>& Vertices() const { return m_vertices; }
  const std::vector<int>& Indices() const { return m_indices; }

  /// Number of segments a disc of `radius` pixels gets, so its outline stays within 0.1 px of a circle.
  static int DiscSegments(float radius);

 private:
  int Add(PxPoint pos, RColor color, PxPoint uv = {});
  void Triangle(int a, int b, int c);
  void QuadStrip(int a0, int a1, int b0, int b1);
  /// Joins two rows of four vertices (outer, inner, inner, outer) with three quads.
  void ConnectRows(int row0, int row1);
  int AddRow(PxPoint center, PxPoint offsetDir, float inner, float outer, RColor color, bool faded);

  std::vector<MeshVertex> m_vertices;
  std::vector<int> m_indices;
  std::vector<PxPoint> m_points;  // scratch, kept to avoid allocating every frame
  std::vector<int> m_rows;
};

}  // namespace qe
