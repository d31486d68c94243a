#pragma once
// A text that shows its string in the player's language: at its first frame it replaces what
// it shows with the string of `key`, the text it was made with passed along (a key no table
// knows keeps that text; a string with "%s" takes it in).
#include <string>

#include "platform/core/Component.h"

namespace glint {

class LocalizedText : public ComponentT<LocalizedText> {
 public:
  std::string key;

  void Start() override;
};

}  // namespace glint
