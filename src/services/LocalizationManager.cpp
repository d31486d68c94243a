#include "services/LocalizationManager.h"

#include <memory>

#include "platform/services/OutsideServices.h"

namespace glint {

namespace {
std::unique_ptr<LocalizationManager>& Slot() {
  static std::unique_ptr<LocalizationManager> instance;
  return instance;
}
}  // namespace

LocalizationManager& LocalizationManager::Instance() {
  if (!Slot()) Slot() = std::make_unique<LocalizationManager>();
  return *Slot();
}

void LocalizationManager::ResetInstance() { Slot().reset(); }

void LocalizationManager::LoadLocalizedText() { localizationUtils_ = OutsideServices::Installed().strings; }

std::string LocalizationManager::GetLocalizedString(const std::string& key) const {
  return localizationUtils_ ? localizationUtils_->GetString(key) : key;
}

std::string LocalizationManager::GetLocalizedString(const std::string& key, const std::string& r) const {
  return localizationUtils_ ? localizationUtils_->GetString(key, r) : r;
}

}  // namespace glint
