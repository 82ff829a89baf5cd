// The controller's shape building and word progress: as much as puts the chosen entry's shape
// into the scene and leads a word from letter to letter.
#include <cctype>
#include <cstdio>
#include <exception>

#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/ui.h"
#include "tracing/data_manager.h"
#include "tracing/game_manager.h"
#include "tracing/path.h"
#include "tracing/shape.h"
#include "tracing/shapes_manager.h"

namespace pw::game {

namespace {

GameObject* Marker(Shape& s) { return s.gameObject().childCount() > 1 ? s.gameObject().GetChild(1) : nullptr; }

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void GameManager::CreateShape() {
  StopAllRoutines();
  PrefsStore::Current().SetInt("CurrentPattern", Random::Range(0, 4));
  counter = 0;
  go = false;
  if (WinNew) WinNew->SetActive(false);
  if (auto* old = Engine::Get().FindObjectOfType<CompoundShape>())
    Engine::Get().DestroyImmediate(&old->gameObject());
  else if (auto* single = Engine::Get().FindObjectOfType<Shape>())
    Engine::Get().DestroyImmediate(&single->gameObject());
  compoundShape = nullptr;
  shape = nullptr;
  try {
    if (!shapesManager) throw std::runtime_error("no catalogue is chosen");
    ShapesManager::Shape& entry = shapesManager->GetCurrentShape();
    if (shapeOrder)
      shapeOrder->text = std::to_string(ShapesManager::Shape::selectedShapeID + 1) + "/" +
                         std::to_string(shapesManager->shapes.size());
    shapesManager->lastSelectedGroup = ShapesManager::Shape::selectedShapeID;
    if (!entry.gamePrefab) throw std::runtime_error("the entry has no template");
    GameObject* clone = Engine::Get().Instantiate(*entry.gamePrefab, shapeParent.get());
    clone->name = entry.gamePrefab->name;
    clone->SetLocalPosition(entry.gamePrefab->localPosition());
    CurrentShape = shapeObject = clone;
    compoundShape = clone->GetComponent<CompoundShape>();
    if (compoundShape) {
      shape = compoundShape->shapes.empty() ? nullptr : compoundShape->shapes[0].get();
      StartAutoTracing(shape.get());
      for (int i = 1; i < clone->childCount(); ++i)
        if (clone->GetChild(i)->childCount() > 1) clone->GetChild(i)->GetChild(1)->SetActive(false);
    } else {
      shape = clone->GetComponent<Shape>();
    }
    if (shape) shape->ResetHand();
  } catch (const std::exception& e) {
    Debug::Log(std::string("CreateShape: ") + e.what());  // swallowed: no shape is shown
  }
  if (!shape) return;
  const ShapesManager::Shape& entry = shapesManager->GetCurrentShape();
  if (shapePicture) {
    shapePicture->sprite = entry.picture;
    shapePicture->SetEnabled(entry.picture != nullptr);
  }
  if (writeText) writeText->text = "Write the " + Lower(shapesManager->shapeLabel) + " '" + shape->GetTitle() + "'";
  isRunning = true;
  // The entry's name ("A, apple") as it appears, on a source of its own so that the stroke
  // sounds on the other one do not cut it short.
  if (SoundOn()) PlayOn(Source, entry.clip);
}

void GameManager::StartAutoTracing(Shape* s) {
  if (!s) return;
  if (compoundShape)
    for (const Ref<Shape>& other : compoundShape->shapes)
      if (other && other.get() != s) other->ShowPathNumbers(-1);
  if (!s->TraceStarted) s->Invoke("EnableTracingHand", 0.5f);
  s->ShowPathNumbers(s->GetCurrentPathIndex());
}

void GameManager::OnShapeComplete() {
  Debug::Log("OnShapeComplete");
  std::vector<Shape*> done;
  if (compoundShape) {
    PathNumbers = 0;
    for (const Ref<Shape>& letter : compoundShape->shapes)
      if (letter) PathNumbers += static_cast<int>(letter->paths.size());
    Debug::Log("Total Paths : " + std::to_string(PathNumbers) + " COunter : " + std::to_string(counter));
    if (!compoundShape->IsCompleted()) {
      if (BubbleSnd) BubbleSnd->SetActive(false);
      if (GameObject* marker = Marker(*shape)) marker->SetActive(false);
      shape = compoundShape->shapes[static_cast<size_t>(compoundShape->GetCurrentShapeIndex())].get();
      if (GameObject* marker = Marker(*shape)) marker->SetActive(true);
      StartAutoTracing(shape.get());
      if (Monkey) Monkey->SetTrigger("Talk");
      StartRoutine("PlayCorrectSFX");
      return;
    }
    for (const Ref<Shape>& letter : compoundShape->shapes)
      if (letter) done.push_back(letter.get());
  } else {
    done.push_back(shape.get());
    PathNumbers = static_cast<int>(shape->paths.size());
    Debug::Log("Total Paths : " + std::to_string(PathNumbers) + " COunter : " + std::to_string(counter));
  }
  if (BubbleSnd) BubbleSnd->SetActive(false);
  SaveShapeStatus(done);
  DisableHand2();
  for (Shape* s : done) {
    if (s->gameObject().childCount() > 0)
      if (auto* hint = s->gameObject().GetChild(0)->GetComponent<SpriteRenderer>()) hint->SetEnabled(false);
    if (GameObject* marker = Marker(*s)) marker->SetActive(false);  // nothing is left to begin
  }
  if (WinNew) WinNew->SetActive(true);
}

void GameManager::SaveShapeStatus(const std::vector<Shape*>& shapes) {
  if (!shapesManager) return;
  int id = ShapesManager::Shape::selectedShapeID;
  if (id + 1 < static_cast<int>(shapesManager->shapes.size())) {
    DataManager::SaveShapeLockedStatus(id + 1, false, *shapesManager);
    shapesManager->shapes[static_cast<size_t>(id + 1)].isLocked = false;
  }
  for (Shape* s : shapes) {
    int compundID = compoundShape ? compoundShape->GetShapeIndexByInstanceID(CompoundShape::InstanceID(*s)) : 0;
    GameObject* paths = s->gameObject().Find("Paths");
    if (!paths) continue;
    for (int i = 0; i < paths->childCount(); ++i) {
      GameObject* stroke = paths->GetChild(i);
      auto* strokePath = stroke->GetComponent<Quillory::Path>();
      if (stroke->tag != "Path" || !strokePath || !strokePath->FillImage()) continue;
      int from = 0, to = 0;
      if (std::sscanf(stroke->name.c_str(), "Path-%d-%d", &from, &to) != 2) continue;
      DataManager::SaveShapePathColor(id, compundID, from, to, strokePath->FillImage()->color, *shapesManager);
    }
  }
}

}  // namespace pw::game
