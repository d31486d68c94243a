#include "platform/ui/UiMaterial.h"

namespace glint {

void UiMaterial::SetVector(const std::string& name, Vec4 value) {
  ++version_;
  for (auto& [key, v] : properties_) {
    if (key == name) {
      v = value;
      return;
    }
  }
  properties_.emplace_back(name, value);
}

Vec4 UiMaterial::GetVector(const std::string& name) const {
  for (const auto& [key, v] : properties_) {
    if (key == name) return v;
  }
  return {0, 0, 0, 0};
}

bool UiMaterial::HasProperty(const std::string& name) const {
  for (const auto& [key, v] : properties_) {
    if (key == name) return true;
  }
  return false;
}

}  // namespace glint
