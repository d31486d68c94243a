#include "ui/widgets/ButtonRotateScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace glint {

void ButtonRotateScript::OnEnable() {
  euler = {0, 0, 0};
  gameObject().SetLocalRotation(0);
  StartCoroutine(rotateNow(), kRoutineName);
}

void ButtonRotateScript::OnDisable() {
  StopAllCoroutines();
  gameObject().SetLocalRotation(0);
}

Routine ButtonRotateScript::rotateNow() {
  for (;;) {
    euler = {0, 0, gameObject().localRotation()};
    euler.z += currentAnimPeriod * static_cast<float>(scene().clock().DeltaTime());
    gameObject().SetLocalRotation(euler.z);
    co_await NextFrame{};
  }
}

}  // namespace glint
