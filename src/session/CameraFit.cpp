#include "session/CameraFit.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace glint {

float CameraFit::screenAspect() const {
  return _aspectCamera ? _aspectCamera->aspect() : 1.0f;
}

void CameraFit::VisitReferences(ReferenceVisitor& visit) { visit(_aspectCamera); }

void CameraFit::Awake() {
  _aspectCamera = gameObject().GetComponent<Camera>();
  if (_aspectCamera) {
    _ct = _aspectCamera->orthographic ? CameraType::Orthographic : CameraType::Perspective;
    RememberPixelSize();
  }
}

void CameraFit::Start() { ChangeViewForCamera(); }

void CameraFit::Update() {
  if (_aspectCamera && RememberPixelSize()) ChangeViewForCamera();
}

bool CameraFit::RememberPixelSize() {
  const float w = static_cast<float>(_aspectCamera->pixelWidth());
  const float h = static_cast<float>(_aspectCamera->pixelHeight());
  if (w == _cameraPrevPixelWidth && h == _cameraPrevPixelHeight) return false;
  _cameraPrevPixelWidth = w;
  _cameraPrevPixelHeight = h;
  return true;
}

void CameraFit::ChangeViewForCamera() {
  if (!_aspectCamera) return;
  // Only the orthographic fit is meaningful: the view corners are read at depth 0.
  if (_ct == CameraType::Orthographic) ChangeViewForOrthographicCamera();
}

void CameraFit::ChangeViewForOrthographicCamera() {
  Camera& camera = *_aspectCamera;
  const float s = screenAspect();
  const float m = mainAreaAspectRatio();
  switch (_adjustMode) {
    case Mode::FixedHeight:
      camera.orthographicSize = _verticalSize;
      break;
    case Mode::FixedWidth:
      camera.orthographicSize = _horizontalSize / s;
      break;
    case Mode::Dynamic:
      camera.orthographicSize = std::max(_verticalSize, _horizontalSize / s);
      SetScissorRectForAllModes(std::min(1.0f, s / m), std::min(1.0f, m / s), camera);
      break;
  }
  _cameraPrevSize = camera.orthographicSize;
}

void CameraFit::SetScissorRectForAllModes(float a, float b, Camera& camera) {
  // Offsets are in normalized device units, where the screen is 2 high and 2 wide.
  if (a < 1) {
    camera.ResetProjectionMatrix();
    switch (_verticalSnapMode) {
      case VecticalSnapMode::Top:
        camera.SetProjectionOffset({0, 1 - a});
        break;
      case VecticalSnapMode::Bottom:
        camera.SetProjectionOffset({0, -(1 - a)});
        break;
      case VecticalSnapMode::Middle:
        break;
    }
  } else if (b < 1) {
    camera.ResetProjectionMatrix();
    switch (_horizontalSnapMode) {
      case HorizontalSnapMode::Right:
        camera.SetProjectionOffset({1 - b, 0});
        break;
      case HorizontalSnapMode::Left:
        camera.SetProjectionOffset({-(1 - b), 0});
        break;
      case HorizontalSnapMode::Center:
        break;
    }
  } else {
    // A screen of exactly the main area's proportions: no shift. A projection left shifted
    // by an earlier, differently shaped screen is reset too, or the area would sit off-centre.
    camera.ResetProjectionMatrix();
  }
}

}  // namespace glint
