#include "platform/ui/FocusHighlight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMaterial.h"

namespace glint {

namespace {
// A size change smaller than this (canvas units) is no change: the mesh is not rebuilt.
constexpr float kSizeTolerance = 0.01f;
constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;

void Switch(Image* image, bool on) {
  if (image && image->gameObject().activeSelf() != on) image->gameObject().SetActive(on);
}

// Centres `image` on `centre` (pixels) at `size` (its parent's units), faded by `alpha`.
void Place(Image* image, Vec2 centre, Vec2 size, float alpha) {
  if (!image) return;
  GameObject& o = image->gameObject();
  if (auto* rt = o.GetComponent<RectTransform>()) {
    const Vec2 now = rt->sizeDelta();
    if (std::fabs(now.x - size.x) > kSizeTolerance || std::fabs(now.y - size.y) > kSizeTolerance) rt->SetSizeDelta(size);
  }
  o.SetPosition({centre.x, centre.y, o.position().z});
  // A tint changes what is drawn without rebuilding the mesh.
  image->SetTint({1, 1, 1, alpha});
  Switch(image, true);
}

// A ring material's inner radius as a share of its outer, written only when it changed.
void SetInner(UiMaterial* material, float inner) {
  if (!material) return;
  if (std::fabs(material->GetVector("_Ring")[0] - inner) > 1e-4f) material->SetVector("_Ring", {inner, 0, 0, 0});
}

float PixelsPerUnit(const Image* image) {
  const GameObject* parent = image ? image->gameObject().parent() : nullptr;
  return parent && parent->lossyScale().x > 0 ? parent->lossyScale().x : 1;
}
}  // namespace

void FocusHighlight::Awake() {
  // Whole rings: "_Angle" a full turn.
  auto ringMaterial = [](Image* image, std::shared_ptr<UiMaterial>& material) {
    if (!image) return;
    material = std::make_shared<UiMaterial>(UiShader::RingSector);
    material->SetVector("_Angle", {0, kFullTurn, 0, 0});
    image->material = material.get();
  };
  ringMaterial(ringEdge, edgeMaterial_);
  ringMaterial(ringLine, lineMaterial_);
}

void FocusHighlight::Show(const Rect& r, float alpha, double time) {
  const float larger = std::max(r.width, r.height);
  const bool round = ringLine && (!frame || std::fabs(r.width - r.height) <= roundTolerance * larger);
  if ((round ? ringLine : frame) == nullptr || larger <= 0) {
    Hide();
    return;
  }
  // The breath: 0 at its low point, 1 at its high point, easing in and out.
  const double period = breathPeriod > 0 ? breathPeriod : 1;
  const float phase =
      static_cast<float>((1 - std::cos(2 * std::numbers::pi * std::fmod(time, period) / period)) / 2);
  const float fade = std::clamp(alpha, 0.0f, 1.0f) * (breathAlphaLow + (1 - breathAlphaLow) * phase);
  const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
  const float pixelsPerUnit = PixelsPerUnit(round ? ringLine : frame);
  if (round) {
    Switch(frame, false);
    ShowRing(centre, larger / pixelsPerUnit / 2 + gap, breathGrow * phase, fade);
  } else {
    for (Image* part : {ringHalo, ringEdge, ringLine}) Switch(part, false);
    ShowFrame(centre, {r.width / pixelsPerUnit, r.height / pixelsPerUnit}, breathGrow * phase, fade);
  }
  shown_ = true;
  round_ = round;
}

void FocusHighlight::ShowRing(Vec2 centre, float radius, float out, float alpha) {
  // Sizes step with the breath; the dark edges sit either side of the line.
  const float r = radius + out;
  const float lineOuter = r + lineWidth / 2, lineInner = std::max(0.0f, r - lineWidth / 2);
  const float edgeOuter = lineOuter + edgeWidth, edgeInner = std::max(0.0f, lineInner - edgeWidth);
  if (ringHalo) {
    const float side = haloLineShare > 0 ? r / haloLineShare : 2 * r;
    Place(ringHalo, centre, {side, side}, alpha);
  }
  SetInner(edgeMaterial_.get(), edgeInner / edgeOuter);
  Place(ringEdge, centre, {2 * edgeOuter, 2 * edgeOuter}, alpha);
  SetInner(lineMaterial_.get(), lineInner / lineOuter);
  Place(ringLine, centre, {2 * lineOuter, 2 * lineOuter}, alpha);
}

void FocusHighlight::ShowFrame(Vec2 centre, Vec2 size, float out, float alpha) {
  const float grow = gap + frameLineInset + out;
  Place(frame, centre, {size.x + 2 * grow, size.y + 2 * grow}, alpha);
}

void FocusHighlight::Hide() {
  for (Image* part : {ringHalo, ringEdge, ringLine, frame}) Switch(part, false);
  shown_ = false;
}

void FocusHighlight::VisitReferences(ReferenceVisitor& visit) {
  visit(ringHalo);
  visit(ringEdge);
  visit(ringLine);
  visit(frame);
}

}  // namespace glint
