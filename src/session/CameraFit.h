#pragma once
// Sets the game camera's view size from the screen's aspect so that a configured main area of
// the world is always fully visible; in Dynamic mode it also pins the main area to a chosen
// edge, leaving the spare space on the other side. Re-fits whenever the pixel size changes.
#include "platform/core/Component.h"

namespace glint {

class Camera;

class CameraFit : public ComponentT<CameraFit> {
 public:
  enum class CameraType { Orthographic, Perspective };
  enum class Mode { FixedHeight, FixedWidth, Dynamic };
  enum class VecticalSnapMode { Top, Middle, Bottom };
  enum class HorizontalSnapMode { Left, Center, Right };

  CameraType _ct = CameraType::Orthographic;  ///< taken from the camera at creation
  Mode _adjustMode = Mode::Dynamic;                        ///< scene-configured
  VecticalSnapMode _verticalSnapMode = VecticalSnapMode::Middle;
  HorizontalSnapMode _horizontalSnapMode = HorizontalSnapMode::Center;
  float _mainAreaWidth = 9;    ///< proportions of the main area (only their quotient counts)
  float _mainAreaHeight = 16;
  float _verticalSize = 16;    ///< half height to show at least, world units
  float _horizontalSize = 9;   ///< half width to show at least, world units
  Camera* _aspectCamera = nullptr;  ///< the camera on the same object, found at creation
  float _cameraPrevSize = 0;        ///< half height last applied
  float _cameraPrevPixelWidth = 0;
  float _cameraPrevPixelHeight = 0;

  float mainAreaAspectRatio() const { return _mainAreaWidth / _mainAreaHeight; }
  /// The camera's pixel width over its pixel height.
  float screenAspect() const;

  /// Applies the fit for the camera's current pixel size.
  void ChangeViewForCamera();

  void Awake() override;
  void Start() override;
  void Update() override;
  void VisitReferences(ReferenceVisitor& visit) override;

 private:
  void ChangeViewForOrthographicCamera();
  /// Pins the main area: `a` is the fraction of the screen's height it fills, `b` of its width.
  void SetScissorRectForAllModes(float a, float b, Camera& camera);
  bool RememberPixelSize();
};

}  // namespace glint
