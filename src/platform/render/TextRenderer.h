#pragma once
// One line of text drawn in the world, centred on its object (menus, score and labels until a
// full UI canvas exists). The text is rasterised once per change, not every frame.
#include <string>

#include "platform/render/Renderer.h"

namespace glint {

class TextRenderer : public ComponentT<TextRenderer, Renderer> {
 public:
  TextRenderer() = default;
  TextRenderer(const TextRenderer& other);
  ~TextRenderer() override;

  std::string font = "Fonts/DejaVuSans-Bold.ttf";  ///< under the asset folder
  int pixelSize = 96;         ///< rasterised glyph size; the drawn size follows `height`
  float height = 1;           ///< world height of one line
  Color color{1, 1, 1, 1};
  Vec2 pivot{0.5f, 0.5f};     ///< normalized anchor of the text box on the object

  const std::string& text() const { return text_; }
  void SetText(const std::string& text);
  /// World size of the current text (0 when nothing is drawn).
  Vec2 worldSize();
  /// World-space bounds of the text box.
  Rect bounds();

  void Draw(Batcher& batch) override;
  bool WorldBounds(Rect& out) override;
  void OnDestroy() override;

 private:
  void Refresh();
  std::string text_;
  TextureId texture_ = kNoTexture;
  Vec2i pixels_;
  bool dirty_ = true;
};

}  // namespace glint
