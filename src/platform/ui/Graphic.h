#pragma once
// The base of every drawn UI element (images, texts): a colour, an optional material, whether
// it catches the pointer, and a mesh rebuilt only when something it depends on changed. Mesh
// effects (components deriving from MeshEffect on the same object) rewrite the vertices after
// every rebuild, in component order.
#include "platform/Math.h"
#include "platform/backend/RenderDevice.h"
#include "platform/core/Component.h"
#include "platform/ui/UiMesh.h"

namespace glint {

class RectTransform;
class UiMaterial;

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c);
  /// Whether the pointer stops at this graphic (buttons' images do; decorations need not).
  bool raycastTarget = true;
  /// Null: the default shader. Not owned; materials outlive the graphics that use them.
  UiMaterial* material = nullptr;

  /// A colour multiplied in at drawing time on top of `color` (a pressed button's tint): it
  /// changes what is drawn without rebuilding the mesh or touching the configured colour.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

  RectTransform* rectTransform() const;
  /// Marks the mesh stale (layout, colour, content or effect changed).
  void SetVerticesDirty() { dirty_ = true; }
  /// The up-to-date mesh (rebuilt and run through the effects when stale).
  const UiMesh& mesh();
  /// The texture the mesh samples (kNoTexture: plain colour).
  virtual TextureId texture() const { return kNoTexture; }

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
  /// Fills `mesh` in local space from the element's rectangle.
  virtual void PopulateMesh(UiMesh& mesh) = 0;
  /// Asked before each use of the mesh: true when something the graphic tracks itself (a
  /// text's scale factor, a glyph atlas) changed since the last rebuild.
  virtual bool MeshStale() { return false; }

 private:
  Color color_{1, 1, 1, 1};
  Color tint_{1, 1, 1, 1};
  UiMesh mesh_;
  Rect meshRect_{};  // the rectangle the mesh was built for
  const UiMaterial* meshMaterial_ = nullptr;  // the material and its version the mesh was built for
  unsigned meshMaterialVersion_ = 0;
  bool dirty_ = true;
};

/// A component that rewrites a graphic's vertices after each rebuild (colour gradients).
class MeshEffect : public Component {
 public:
  virtual void ModifyMesh(UiMesh& mesh, const Graphic& graphic) = 0;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  MeshEffect() = default;
  MeshEffect(const MeshEffect&) = default;
};

}  // namespace glint
