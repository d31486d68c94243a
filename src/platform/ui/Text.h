#pragma once
// A UI text: UTF-8 laid out in the element's rectangle with wrapping and alignment, drawn from
// a glyph atlas of the font at the size the canvas's scale factor asks for, so it is crisp at
// any window size. The layout is cached and read by widgets (an underline): its characters
// with their cursor positions and its lines with their heights, in screen pixels relative to
// the element's pivot (canvas units times the scale factor).
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace glint {

enum class TextAnchor : unsigned char {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

/// One laid-out character: the top-left of its cell (the cursor), its advance.
struct UICharInfo {
  Vec2 cursorPos;  ///< pixels, y up, relative to the pivot; y is the top of the line
  float charWidth = 0;
};

/// One laid-out line: where it starts in the character list, its height and top.
struct UILineInfo {
  int startCharIdx = 0;
  int height = 0;  ///< whole pixels
  float topY = 0;  ///< pixels, relative to the pivot
};

struct TextLayout {
  std::vector<UICharInfo> characters;  ///< one per code point, line breaks included
  std::vector<UILineInfo> lines;
};

class Text : public ComponentT<Text, Graphic> {
 public:
  const std::string& text() const { return text_; }
  void SetText(const std::string& utf8);
  /// A font file under the asset folder.
  std::string font = "Fonts/DejaVuSans-Bold.ttf";
  /// Glyph height in canvas units.
  float fontSize = 48;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  /// Wraps at word boundaries to the rectangle's width; otherwise lines run past it.
  bool wrap = false;

  /// The cached layout (re-laid out when text, size, rectangle or scale changed).
  const TextLayout& layout();
  /// The width and height the text needs unwrapped, canvas units.
  Vec2 PreferredSize();

  TextureId texture() const override;

 protected:
  void PopulateMesh(UiMesh& mesh) override;

 private:
  std::string text_;
  TextLayout layout_;
  TextureId atlas_ = kNoTexture;
};

}  // namespace glint
