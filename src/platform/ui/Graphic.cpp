#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMaterial.h"

namespace glint {

void Graphic::SetColor(Color c) {
  if (c == color_) return;
  color_ = c;
  dirty_ = true;
}

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

const UiMesh& Graphic::mesh() {
  // The mesh is in local space, so moving, turning or fading ancestors never rebuilds it; only
  // the element's own rectangle, colour or content do.
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  if (r != meshRect_) {
    meshRect_ = r;
    dirty_ = true;
  }
  // A material's properties shape the mesh (the ring's angles), so writing one rebuilds it.
  const unsigned materialVersion = material ? material->version() : 0;
  if (material != meshMaterial_ || materialVersion != meshMaterialVersion_) {
    meshMaterial_ = material;
    meshMaterialVersion_ = materialVersion;
    dirty_ = true;
  }
  if (MeshStale()) dirty_ = true;
  if (dirty_) {
    dirty_ = false;
    mesh_.Clear();
    PopulateMesh(mesh_);
    for (const auto& c : gameObject().components()) {
      if (auto* effect = dynamic_cast<MeshEffect*>(c.get()); effect && effect->enabled() && !c->destroyed())
        effect->ModifyMesh(mesh_, *this);
    }
  }
  return mesh_;
}

namespace {
void DirtyGraphicsOn(GameObject& object) {
  for (const auto& c : object.components()) {
    if (auto* g = dynamic_cast<Graphic*>(c.get())) g->SetVerticesDirty();
  }
}
}  // namespace

void MeshEffect::OnEnable() { DirtyGraphicsOn(gameObject()); }
void MeshEffect::OnDisable() { DirtyGraphicsOn(gameObject()); }

}  // namespace glint
