#pragma once
// A material of a UI graphic: which way its pixels are drawn, and named four-component vector
// properties the game writes ("_Angle" of the countdown arc). Shared by reference: graphics
// that point at one material draw from the same properties.
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace glint {

using Vec4 = std::array<float, 4>;

enum class UiShader : unsigned char {
  /// The graphic's texture times its vertex colours.
  Default,
  /// An antialiased ring sector: "_Angle" x and y are the start and end angles in radians
  /// (counter-clockwise from +x), "_Ring" x is the inner radius as a fraction of the outer
  /// (0: a filled sector). Drawn inside the graphic's rectangle, tinted by its colour.
  RingSector,
};

class UiMaterial {
 public:
  explicit UiMaterial(UiShader shader = UiShader::Default) : shader_(shader) {}
  UiShader shader() const { return shader_; }

  void SetVector(const std::string& name, Vec4 value);
  /// The property's value, or all zeros when it was never set.
  Vec4 GetVector(const std::string& name) const;
  bool HasProperty(const std::string& name) const;
  /// Bumped on every SetVector, so a graphic can tell that its mesh is stale.
  unsigned version() const { return version_; }

 private:
  UiShader shader_;
  // Few properties per material: a flat list beats a map and never allocates on a rewrite.
  std::vector<std::pair<std::string, Vec4>> properties_;
  unsigned version_ = 0;
};

}  // namespace glint
