#include "scene/DemoScene.h"

#include <cmath>

#include "platform/colliders/Collider2D.h"
#include "platform/core/Trace.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"

namespace glint {

namespace {

constexpr float kViewHalfHeight = 16;   // world units shown above and below the centre
constexpr float kSlideSpan = 6;         // how far the moving block travels either way
constexpr float kSlidePeriod = 3;       // seconds for one return trip
constexpr float kSpinSpeed = -240;      // degrees per second (clockwise, as it rolls right)
constexpr float kBurstEvery = 1.5f;     // seconds between bursts

// Slides its object to and fro along x and spins it.
class DemoMover : public ComponentT<DemoMover> {
 public:
  float spin = 0;
  void Update() override {
    const float t = static_cast<float>(scene().clock().Time());
    Vec3 p = gameObject().localPosition();
    p.x = kSlideSpan * std::sin(t * 2 * kPi / kSlidePeriod);
    gameObject().SetLocalPosition(p);
    gameObject().SetLocalRotation(t * spin);
  }
};

// Reports every contact into the trace and flashes the sprite.
class DemoContact : public ComponentT<DemoContact> {
 public:
  SpriteRenderer* flash = nullptr;
  void OnTriggerEnter2D(Collider2D& other) override {
    Trace::Instance().Emit("demo_contact").Field("self", gameObject().name()).Field("other", other.gameObject().name());
    if (flash) StartCoroutine(Flash(), "Flash");
  }
  void VisitReferences(ReferenceVisitor& visit) override { visit(flash); }

 private:
  Routine Flash() {
    flash->color = {1, 0.4f, 0.4f, 1};
    co_await Seconds{0.3f};
    flash->color = {1, 1, 1, 1};
  }
};

// Replays the burst on a timed routine.
class DemoBurster : public ComponentT<DemoBurster> {
 public:
  ParticleBurst* burst = nullptr;
  void Start() override { StartCoroutine(Loop(), "Loop"); }
  void VisitReferences(ReferenceVisitor& visit) override { visit(burst); }

 private:
  Routine Loop() {
    for (;;) {
      burst->Play();
      co_await Seconds{kBurstEvery};
    }
  }
};

SpriteRenderer* AddSprite(GameObject* o, Sprite* s, int order) {
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = s;
  r->sortingOrder = order;
  return r;
}

}  // namespace

bool BuildDemoScene(Scene& scene, Resources& res, std::string& error) {
  const char* needed[] = {"Themes/1/Front", "Themes/1/Back", "Themes/1/Middle", "Themes/5/Front",
                          "Sprites/Credit", "Sprites/Obstacles/Saw_0", "Sprites/Particle"};
  for (const char* path : needed) {
    if (!res.LoadSprite(path)) {
      error = "missing asset " + res.folder() + "/" + path + ".png";
      return false;
    }
  }
  GameObject* root = scene.CreateObject("Demo");
  root->SetActive(false);

  GameObject* cam = scene.CreateObject("Camera", root);
  cam->SetLocalPosition({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = kViewHalfHeight;
  camera->backgroundColor = {0.09f, 0.08f, 0.14f, 1};

  GameObject* title = scene.CreateObject("Title", root);
  title->SetLocalPosition({0, 12, 0});
  auto* text = title->AddComponent<TextRenderer>();
  text->SetText("Glint Run engine demo");
  text->height = 1.4f;

  // A creature at rest: head, band and tail.
  GameObject* creature = scene.CreateObject("Creature", root);
  creature->SetLocalPosition({-4, -4, 0});
  GameObject* head = scene.CreateObject("Head", creature);
  head->SetLocalPosition({0, 5, 0});
  AddSprite(head, res.LoadSprite("Themes/1/Front"), 3);
  GameObject* tail = scene.CreateObject("Tail", creature);
  AddSprite(tail, res.LoadSprite("Themes/1/Back"), 3);
  auto* band = creature->AddComponent<LineRenderer>();
  band->texture = res.LoadSprite("Themes/1/Middle");
  band->widthMultiplier = 0.7f;
  band->sortingOrder = 2;
  band->SetPositionCount(2);
  band->SetPosition(0, {-4, -4, 0});
  band->SetPosition(1, {-4, 1, 0});

  GameObject* other = scene.CreateObject("Other", root);
  other->SetLocalPosition({4, 2, 0});
  other->SetLocalScale({-1.5f, 1.5f, 1});  // mirrored and enlarged
  AddSprite(other, res.LoadSprite("Themes/5/Front"), 3);

  // A saw that slides across a credit: their triggers meet twice per trip.
  GameObject* credit = scene.CreateObject("Credit", root);
  credit->SetLocalPosition({0, -9, 0});
  credit->SetLayer(12);
  auto* creditSprite = AddSprite(credit, res.LoadSprite("Sprites/Credit"), 1);
  credit->AddComponent<CircleCollider2D>()->radius = 0.4f;
  credit->AddComponent<DemoContact>()->flash = creditSprite;

  GameObject* saw = scene.CreateObject("Saw", root);
  saw->SetLocalPosition({0, -9, 0});
  saw->SetLayer(10);
  AddSprite(saw, res.LoadSprite("Sprites/Obstacles/Saw_0"), 2);
  saw->AddComponent<CircleCollider2D>()->radius = 0.6f;
  saw->AddComponent<DemoMover>()->spin = kSpinSpeed;
  saw->AddComponent<DemoContact>();

  GameObject* burstObj = scene.CreateObject("Burst", root);
  burstObj->SetLocalPosition({4, -3, 0});
  auto* burst = burstObj->AddComponent<ParticleBurst>();
  burst->sprite = res.LoadSprite("Sprites/Particle");
  burst->sortingOrder = 5;
  Gradient g;
  g.SetColorKeys({{Color{1, 0.85f, 0.2f, 1}, 0}, {Color{1, 0.3f, 0.5f, 1}, 0.5f}, {Color{0.3f, 0.7f, 1, 1}, 1}});
  burst->startColor = MinMaxGradient::FromGradient(g);
  burstObj->AddComponent<DemoBurster>()->burst = burst;

  root->SetActive(true);
  return true;
}

}  // namespace glint
