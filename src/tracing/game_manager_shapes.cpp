// The controller's second half: building the chosen entry's shape, a word letter by letter,
// completing a shape (stars, the stored best, the next entry unlocked, the stroke colours, the
// celebration), moving between entries, resetting, and the spoken and celebratory sounds.
#include <cctype>
#include <cstdio>
#include <exception>

#include "app/device_checker.h"
#include "app/dialog.h"
#include "app/menu.h"
#include "app/settings.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/ui.h"
#include "tracing/audio_sources.h"
#include "tracing/data_manager.h"
#include "tracing/find_parent.h"
#include "tracing/game_manager.h"
#include "tracing/game_play.h"
#include "tracing/path.h"
#include "tracing/scene_support.h"
#include "tracing/shape.h"
#include "tracing/shape_sizing.h"
#include "tracing/shapes_manager.h"
#include "tracing/timer.h"
#include "tracing/ui_events.h"
#include "tracing/win_dialog.h"

namespace pw::game {

namespace {

// The second child of a shape's object serves as its start marker. A shape with fewer than two
// children has none, so callers test for null.
GameObject* Marker(Shape& s) { return s.gameObject().childCount() > 1 ? s.gameObject().GetChild(1) : nullptr; }

// The cast to unsigned char matters: std::tolower is undefined for a negative char, which a
// non-ASCII byte can be.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The title is the template's name up to its first '-', so "8-x" gives "8". A name without '-' is
// returned whole, because find then yields npos.
std::string TitleOf(const ShapesManager::Shape& entry) {
  return entry.gamePrefab ? entry.gamePrefab->name.substr(0, entry.gamePrefab->name.find('-')) : "";
}

// The empty string is refused explicitly, since all_of is true for an empty range and an entry
// without a template has the title "".
bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The largest shape index of the topic, or -1 for a topic without navigation.
int LargestIndex() {
  switch (Menu::CurrentGame) {
    case 0: return 100;
    case 2: return 25;
    case 3: return 24;
    default: return -1;
  }
}

// The key of the best stars of a shape by topic, or "" where nothing is stored.
std::string BestStarsKey(int id) {
  // Ids count from 0 and keys from 1, so id 4 of topic 0 is stored under "Number_5". Letter types
  // 2 and 3 share one set of keys.
  const std::string n = std::to_string(id + 1);
  if (Menu::CurrentGame == 0) return "Number_" + n;
  if (Menu::CurrentGame != 2 && Menu::CurrentGame != 3) return "";
  switch (Menu::LetterType) {
    case 0: return "LetterCap_" + n;
    case 1: return "LetterSmall_" + n;
    case 2:
    case 3: return "LetterWords_" + n;
    default: return "";
  }
}

Animator* NextButtonAnimator() {
  GameObject* next = Engine::Get().Find("NextButton");
  return next ? next->GetComponent<Animator>() : nullptr;
}

GameObject* ResetConfirmDialog() { return Engine::Get().Find("ResetConfirmDialog"); }

// Hide is called only when both animators are set; a dialog lacking either one is left as it is.
void HideResetConfirmDialog() {
  if (GameObject* dialog = ResetConfirmDialog())
    if (auto* d = dialog->GetComponent<Dialog>(); d && d->animator && d->whiteAreaAnimator) d->Hide();
}

}  // namespace

// The voice is the second source of the shared sound object, apart from this component's Source
// and Source2. StopAllRoutines and stopping those two do not silence it, so callers stop it
// separately.
AudioSource* GameManager::Voice() {
  AudioSources* sound = AudioSources::instance.get();
  return sound && sound->audioSources.size() > 1 ? sound->audioSources[1].get() : nullptr;
}

void GameManager::StopSounds() {
  if (AudioSource* voice = Voice()) voice->Stop();
  Source->Stop();
  Source2->Stop();
}

// ---- building ----

void GameManager::CreateShape() {
  if (AudioSource* voice = Voice()) voice->Stop();
  // Routines of the previous shape end here; a leftover PlayCorrectSFX2 would otherwise praise the
  // old shape and then move the child on from the new one.
  StopAllRoutines();
  PrefsStore::Current().SetInt("CurrentPattern", Random::Range(0, 4));
  counter = 0;
  tracingAttempts_ = 0;
  go = false;
  runOn_ = false;
  WinNew->SetActive(false);
  HideResetConfirmDialog();
  Area::Hide();
  winDialog->Hide();
  if (Animator* next = NextButtonAnimator()) next->SetBool("Select", false);
  // The time stars rate this shape's time, not the scene's.
  timer->Reset();
  if (auto* old = Engine::Get().FindObjectOfType<CompoundShape>())
    Engine::Get().DestroyImmediate(&old->gameObject());
  else if (auto* single = Engine::Get().FindObjectOfType<Shape>())
    Engine::Get().DestroyImmediate(&single->gameObject());
  // Both references are cleared before the build, so if it throws early the null shape makes the
  // method return below instead of working on the destroyed object.
  compoundShape = nullptr;
  shape = nullptr;
  const int id = ShapesManager::Shape::selectedShapeID;
  try {
    // Failures inside this block are thrown to the catch at its end, which logs them and lets the
    // method go on to its test for a shape.
    if (!shapesManager) throw std::runtime_error("no catalogue is chosen");
    ShapesManager::Shape& entry = shapesManager->GetCurrentShape();
    {
      // A number's counter names the number the child sees ("8/100"), a letter's its place.
      const std::string title = TitleOf(entry), lastTitle = TitleOf(shapesManager->shapes.back());
      // Both titles must be numeric for the number form. Otherwise the position is shown, so id 2
      // in a catalogue of 26 reads "3/26".
      shapeOrder->text = AllDigits(title) && AllDigits(lastTitle)
                             ? title + "/" + lastTitle
                             : std::to_string(id + 1) + "/" + std::to_string(shapesManager->shapes.size());
    }
    shapesManager->lastSelectedGroup = id;
    if (!entry.gamePrefab) throw std::runtime_error("the entry has no template");
    GameObject* clone = Engine::Get().Instantiate(*entry.gamePrefab, shapeParent.get());
    // OnShapeComplete uses the name of a shape's object as an animator parameter, so the clone has
    // to carry the template's exact name.
    clone->name = entry.gamePrefab->name;
    clone->SetLocalPosition(entry.gamePrefab->localPosition());
    CurrentShape = shapeObject = clone;
    SizeShape(*clone, entry);
    // The presence of a CompoundShape decides the mode for the whole controller: with one, shape
    // is the letter being traced; without one, compoundShape stays null and shape is the entire
    // entry.
    compoundShape = clone->GetComponent<CompoundShape>();
    if (compoundShape) {
      // A word without letters leaves shape null, which StartAutoTracing accepts and which ends
      // the method after the try block.
      shape = compoundShape->shapes.empty() ? nullptr : compoundShape->shapes[0].get();
      StartAutoTracing(shape.get());
      for (int i = 1; i < clone->childCount(); ++i)
        if (clone->GetChild(i)->childCount() > 1) clone->GetChild(i)->GetChild(1)->SetActive(false);
    } else {
      shape = clone->GetComponent<Shape>();
    }
    if (shape) shape->ResetHand();
    if (Code->FirstTime) Spell();
  } catch (const std::exception& e) {
    Debug::Log(std::string("CreateShape: ") + e.what());  // swallowed: no shape is shown
  }
  // Without a shape the method stops here, so the picture, prompt and dialog text keep their old
  // contents and isRunning is not switched on.
  if (!shape) return;
  const ShapesManager::Shape& entry = shapesManager->GetCurrentShape();
  if (shapePicture) {
    shapePicture->sprite = entry.picture;
    shapePicture->SetEnabled(entry.picture != nullptr);
  }
  const std::string title = shape->GetTitle();
  // Only the catalogue's label is lowered, not the title: label "Letter" and title "A" give "Write
  // the letter 'A'".
  if (writeText) writeText->text = "Write the " + Lower(shapesManager->shapeLabel) + " '" + title + "'";
  if (GameObject* dialog = ResetConfirmDialog())
    if (GameObject* message = FindParent::FindWithTag(dialog, "Message"))
      if (auto* text = message->GetComponent<Text>())
        text->text = "Reset " + shapesManager->shapeLabel + " " + title + " ?";
  isRunning = true;
  // The first shape built while Menu::Once is false gets a delayed wave; the flag is then set, and
  // later shapes wave at once.
  if (Menu::Once) {
    FireMascot("Wave");
  } else {
    Menu::Once = true;
    Invoke("WaveIt", 5);
  }
}

void GameManager::SizeShape(GameObject& clone, const ShapesManager::Shape& entry) {
  const int id = ShapesManager::Shape::selectedShapeID;
  const bool tablet = DeviceChecker::Tablet;
  ShapeSizing sizing = SizingFor(Menu::CurrentGame, Menu::LetterType, id, tablet);
  // When no sizing is set for this topic, letter type and id, the clone keeps the scale it was
  // created with.
  if (sizing.set) {
    // The scale is uniform and comes either from the sizing itself or from the template: a
    // template x scale of 0.5 with a factor of 2 gives 1 on all three axes.
    float f = sizing.templateScale ? entry.gamePrefab->localScale().x * shapesManager->gameShapeScaleFactor
                                   : sizing.shape;
    clone.SetLocalScale({f, f, f});
    if (sizing.panel) ShapeObjectPnl->SetLocalScale({*sizing.panel, *sizing.panel, *sizing.panel});
  }
  // Only topic 0 places the panel, and it writes both cases, so a shift to 80 is undone when the
  // device is not a tablet.
  if (Menu::CurrentGame == 0) {
    if (tablet && id >= 20 && id != 100) Debug::Log("Tab");
    ShapePnl->SetLocalPosition(tablet ? Vec3{80, 0, 0} : Vec3{0, 0, 0});
  } else if (Menu::CurrentGame == 2 || Menu::CurrentGame == 3) {
    Debug::Log("Shape " + std::to_string(Menu::LetterType));
  }
}

void GameManager::SetShapeOrderColor() {
  if (currentPencil) shapeOrder->color = currentPencil->value;
}

// Callers assign the member shape before calling, because the hand is scheduled according to
// shape's TraceStarted flag, not that of s.
void GameManager::StartAutoTracing(Shape* s) {
  if (!s) return;
  if (compoundShape) {
    for (const Ref<Shape>& other : compoundShape->shapes)
      if (other && other.get() != s) other->ShowPathNumbers(-1);
    s->gameObject().SetAsLastSibling();  // drawn above the letters after it, its arrow too
  }
  if (!shape || !shape->TraceStarted) s->Invoke("EnableTracingHand", 0.5f);
  s->ShowPathNumbers(s->GetCurrentPathIndex());
}

// ---- completion ----

void GameManager::OnShapeComplete() {
  Debug::Log("OnShapeComplete");
  std::vector<Shape*> done;
  if (compoundShape) {
    PathNumbers = 0;
    for (const Ref<Shape>& letter : compoundShape->shapes)
      if (letter) PathNumbers += static_cast<int>(letter->paths.size());
    Debug::Log("Total Paths : " + std::to_string(PathNumbers) + " COunter : " + std::to_string(counter));
    // A finished letter inside an unfinished word only passes the turn to the next letter.
    // Returning here keeps saving, stars, timer and dialog for the moment the last letter is done.
    if (!compoundShape->IsCompleted()) {
      if (BubbleSnd) BubbleSnd->SetActive(false);
      // The marker is hidden before shape is reassigned, as afterwards the finished letter could
      // no longer be reached through shape.
      if (GameObject* marker = Marker(*shape)) marker->SetActive(false);
      // The index is used unchecked, so GetCurrentShapeIndex must name an existing, non-null
      // letter whenever IsCompleted is false.
      shape = compoundShape->shapes[static_cast<size_t>(compoundShape->GetCurrentShapeIndex())].get();
      if (GameObject* marker = Marker(*shape)) marker->SetActive(true);
      StartAutoTracing(shape.get());
      FireMascot("Talk");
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
    // The animator is switched off after its parameter is cleared; ResetShape enables it again.
    if (auto* animator = s->gameObject().GetComponent<Animator>()) {
      animator->SetBool(s->gameObject().name, false);
      animator->SetEnabled(false);
    }
    if (s->gameObject().childCount() > 0)
      if (auto* hint = s->gameObject().GetChild(0)->GetComponent<SpriteRenderer>()) hint->SetEnabled(false);
    if (GameObject* marker = Marker(*s)) marker->SetActive(false);  // nothing is left to begin
  }

  // Stars from the attempts that traced nothing: none, three; one, two; two, one. An attempt that
  // runs on through several strokes is as good as one attempt per stroke.
  int stars = std::max(0, 3 - std::max(0, counter - tracingAttempts_));
  // With counter 5 and tracingAttempts_ 3, two attempts were wasted and one star remains. The
  // inner max stops a surplus of tracing attempts from giving more than three, and the outer one
  // stops the result at zero.
  if (stars > 0) Debug::Log(std::to_string(stars) + " Star");
  const std::string key = BestStarsKey(ShapesManager::Shape::selectedShapeID);
  PrefsStore& store = PrefsStore::Current();
  // Only a better result replaces the stored one, so tracing a shape again badly never lowers its
  // stars.
  if (!key.empty() && store.GetInt(key) < stars) {
    store.SetInt(key, stars);
    store.Save();  // a child's stars are on disk at once
  }

  StopSounds();
  // This has to come before the routines started below, or it would end the clapping and praise as
  // well.
  StopAllRoutines();
  timer->Stop();  // the dialog's stars rate the time the shape took
  FireMascot("Clap");
  // The handle is kept so that ResetSounds can stop the clapping alone. Letter type 2 gets no
  // clapping.
  if (Menu::LetterType != 2) lastRoutine = StartRoutine("ClapSnd");
  winDialog->Show();
  if (Animator* next = NextButtonAnimator()) next->SetTrigger("Select");
  WinNew->SetActive(true);
  // PlayCorrectSFX2 also leads to the next shape at its end, so with the sound off the child stays
  // here until navigating.
  if (SoundOn()) StartRoutine("PlayCorrectSFX2");
}

void GameManager::SaveShapeStatus(const std::vector<Shape*>& shapes) {
  if (!shapesManager) return;
  int id = ShapesManager::Shape::selectedShapeID;
  // The last entry has no successor to unlock. Otherwise the lock is cleared both in the store and
  // in the loaded catalogue, which keeps the two in step.
  if (id + 1 < static_cast<int>(shapesManager->shapes.size())) {
    DataManager::SaveShapeLockedStatus(id + 1, false, *shapesManager);
    shapesManager->shapes[static_cast<size_t>(id + 1)].isLocked = false;
  }
  for (Shape* s : shapes) {
    // Colours are stored per letter of a word; a single shape uses letter index 0.
    int compundID = compoundShape ? compoundShape->GetShapeIndexByInstanceID(CompoundShape::InstanceID(*s)) : 0;
    GameObject* paths = s->gameObject().Find("Paths");
    if (!paths) continue;
    for (int i = 0; i < paths->childCount(); ++i) {
      GameObject* stroke = paths->GetChild(i);
      auto* strokePath = stroke->GetComponent<Quillory::Path>();
      if (stroke->tag != "Path" || !strokePath || !strokePath->FillImage()) continue;
      int from = 0, to = 0;
      // The stroke's two numbers come from its object name: "Path-1-2" gives from 1 and to 2. A
      // name that does not yield both is skipped and its colour is not stored.
      if (std::sscanf(stroke->name.c_str(), "Path-%d-%d", &from, &to) != 2) continue;
      DataManager::SaveShapePathColor(id, compundID, from, to, strokePath->FillImage()->color, *shapesManager);
    }
  }
}

void GameManager::ResetShape() {
  counter = 0;
  tracingAttempts_ = 0;
  std::vector<Shape*> letters;
  if (compoundShape) {
    for (const Ref<Shape>& letter : compoundShape->shapes)
      if (letter) letters.push_back(letter.get());
  } else if (shape) {
    letters.push_back(shape.get());
  }
  WinNew->SetActive(false);
  if (Animator* next = NextButtonAnimator()) next->SetBool("Select", false);
  Area::Hide();
  winDialog->Hide();
  for (Shape* s : letters) {
    s->completed = false;
    if (auto* animator = s->gameObject().GetComponent<Animator>()) animator->SetBool("Completed", false);
    // Pending calls are cancelled before StartAutoTracing schedules a new tracing hand; in the
    // other order the new one would be lost.
    s->CancelInvoke();
    if (shape) shape->TraceStarted = false;
    s->DisableTracingHand();
    for (Quillory::Path* p : s->gameObject().GetComponentsInChildren<Quillory::Path>()) p->Reset();
    // The completion switched these off; the shape is traced again from its first stroke.
    if (auto* animator = s->gameObject().GetComponent<Animator>()) animator->SetEnabled(true);
    // A single shape restarts directly, while in a word only the first letter does, and shape is
    // moved back to it first.
    if (!compoundShape) {
      StartAutoTracing(s);
    } else if (s == compoundShape->shapes[0].get()) {
      shape = s;
      StartAutoTracing(s);
    }
  }
  if (shape)
    if (GameObject* marker = Marker(*shape)) marker->SetActive(true);
  timer->Reset();
  Spell();
}

// ---- navigation ----

void GameManager::NextShape() {
  if (AudioSource* voice = Voice()) voice->Stop();
  StopAllRoutines();
  if (!shapesManager) return;
  int id = ShapesManager::Shape::selectedShapeID;
  int size = static_cast<int>(shapesManager->shapes.size());
  if (id >= 0 && id < size - 1) {
    if (DataManager::IsShapeLocked(id + 1, *shapesManager)) return;
    ShapesManager::Shape::selectedShapeID = id + 1;
    CreateShape();
  } else if (id == size - 1 && UIEvents::instance) {
    UIEvents::instance->LoadAlbumScene();
  }
}

void GameManager::PreviousShape() {
  if (AudioSource* voice = Voice()) voice->Stop();
  StopAllRoutines();
  if (!shapesManager) return;
  int id = ShapesManager::Shape::selectedShapeID;
  // No lock is tested going back, and at the first entry nothing happens beyond the sounds and
  // routines being stopped.
  if (id > 0 && id < static_cast<int>(shapesManager->shapes.size())) {
    ShapesManager::Shape::selectedShapeID = id - 1;
    CreateShape();
  }
}

void GameManager::LoadNextShape() {
  if (AudioSource* voice = Voice()) voice->Stop();
  StopAllRoutines();
  ResetSounds();
  int largest = LargestIndex();
  int& id = ShapesManager::Shape::selectedShapeID;
  if (largest < 0 || id > largest) return;
  // id is a reference to the shared selection, so it changes before CreateShape reads it. In topic
  // 2, index 25 is followed by 0.
  id = id == largest ? 0 : id + 1;
  CreateShape();
}

void GameManager::LoadPrevShape() {
  ResetSounds();
  int largest = LargestIndex();
  int& id = ShapesManager::Shape::selectedShapeID;
  if (largest < 0 || id < 0) return;
  // Going back from index 0 wraps to the topic's largest index, 24 in topic 3.
  id = id == 0 ? largest : id - 1;
  CreateShape();
}

// ---- sounds ----

void GameManager::Spell() {
  if (!settings::SoundOn() || !shapesManager) return;
  const AudioClip* clip = shapesManager->GetCurrentShape().clip;
  AudioSource* voice = Voice();
  if (!clip || !voice) return;
  voice->Stop();
  voice->clip = clip;
  voice->Play();
}

void GameManager::ResetSounds() {
  Debug::Log("Reset");
  if (lastRoutine) StopRoutine(lastRoutine);
  lastRoutine = 0;
  Source->Stop();
  Source2->Stop();
}

// Each wait covers the clip plus a gap, so claps do not overlap. With a clip of length 1 they
// start at 3.5, 4.7, 5.9 and 7.02.
Routine GameManager::ClapSnd() {
  co_await Wait(3.5);
  for (float gap : {0.2f, 0.2f, 0.12f, 0.2f}) {
    PlayOn(Source, ClapSound);
    co_await Wait(ClapSound->length + gap);
  }
}

Routine GameManager::PlayCorrectSFX2() {
  co_await Wait(0.0001);
  // The setting is read again after the wait; leaving here also skips the move to the next shape.
  if (!SoundOn()) co_return;
  PlayOn(Source2, completedSFX);
  co_await Wait(completedSFX->length + 1);
  const int id = ShapesManager::Shape::selectedShapeID;
  if (Menu::CurrentGame == 2 && (Menu::LetterType == 0 || Menu::LetterType == 1)) {
    // The closing clips are indexed by shape id. An id outside the list or a null clip goes
    // straight on to the praise.
    if (id >= 0 && id < static_cast<int>(EndAlhpa.size()) && EndAlhpa[static_cast<size_t>(id)]) {
      PlayOn(Source2, EndAlhpa[static_cast<size_t>(id)]);
      co_await Wait(EndAlhpa[static_cast<size_t>(id)]->length);
    }
  } else if (Menu::CurrentGame == 0 || Menu::CurrentGame == 3) {
    // Spell plays on the voice channel rather than Source2, and the wait is a fixed 1 whatever the
    // clip's length.
    Spell();
    co_await Wait(1);
  }
  // AppriSFX must hold at least one non-null clip, since the pick is indexed and its length read
  // without a check.
  const AudioClip* praise = AppriSFX[static_cast<size_t>(Random::Range(0, static_cast<int>(AppriSFX.size())))];
  PlayOn(Source2, praise);
  float wait = praise->length + 0.5f;
  co_await Wait(wait);
  Debug::Log("Time 2 Wait " + std::to_string(wait));
  StartRoutine("LoadNextLetter");
}

Routine GameManager::LoadNextLetter() {
  co_await Wait(0.01);
  LoadNextShape();
}

}  // namespace pw::game
