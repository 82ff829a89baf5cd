#include "app/menu.h"

#include <utility>

#include "app/device_checker.h"
#include "app/settings.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/animation/tween.h"
#include "platform/ui/ui.h"
#include "tracing/table_shape.h"
#include "tracing/ui_events.h"

namespace pw::game {

PW_SCRIPT(Menu,
          NumberScreen, ComparisonScreen, AlphabetsScreen, CountingScreen, MatchingScreen, Logo, LogoTablet,
          SettingBtns, MoreBtns, ExitBtn, uiEvent, NumberlevelScreen, UpperLetter, LowerCase, WordCase,
          LockScreen, MainMenuScreen, SplashScreen, Frame, logo, Mobkey, LoadingTxt, NumberSelectionScreen,
          ExitScreen, SettingsScreen, MoreGamesScreen, lettersPnl, SoundOn, SoundOff, MusicOn, MusicOff,
          HintOn, HintOff, BgSound, AudioSource, SelectTopic, Trace, turnOffletters, Scence,
          LoadComparisonGame, LoadCountGame, LoadMatchGame, CloseMenus, OpenExit, OpenSettings,
          OpenMoreGames, CloseExit, CloseSettings, CloseMoreGames, ExitGame, SoundBtn, MusicBtn, HintBtn,
          LoadSettings, BlankText, OnAnim_Number, OnAnim_Comparison, OnAnim_Alphabets, OnAnim_Counting,
          OnAnim_Matching, StartMenuFast, SkipStartScreen, ShowStartScreen, StartMenu, GoBackTOMain, UpOtherBallons)
PW_REQUIRED(Menu,
            NumberScreen, ComparisonScreen, AlphabetsScreen, CountingScreen, MatchingScreen, Logo, LogoTablet,
            SettingBtns, MoreBtns, ExitBtn, uiEvent, NumberlevelScreen, UpperLetter, LowerCase, WordCase,
            LockScreen, MainMenuScreen, SplashScreen, Frame, logo, Mobkey, LoadingTxt, NumberSelectionScreen,
            ExitScreen, SettingsScreen, MoreGamesScreen, lettersPnl, SoundOn, SoundOff, MusicOn, MusicOff,
            HintOn, HintOff, BgSound, AudioSource)

namespace {

constexpr float kPanelSeconds = 0.75f;
// The start screen's pieces: the first slides in this long after the scene starts, the next ones
// this far apart.
constexpr float kStartScreenFirstSlide = 0.5f, kStartScreenStagger = 0.4f;
constexpr float kLogoPhoneY = 409, kLogoTabletY = 449;
// Indexed by topic, in the same order as the array in Balloon and kBalloonRest.
const char* const kOnAnim[5] = {"OnAnim_Number", "OnAnim_Comparison", "OnAnim_Alphabets", "OnAnim_Counting",
                                "OnAnim_Matching"};

void EnableAnimator(const Ref<GameObject>& object) {
  if (auto* animator = object->GetComponent<Animator>()) animator->SetEnabled(true);
}

}  // namespace

GameObject* Menu::Balloon(int topic) const {
  const Ref<GameObject>* balloons[5] = {&NumberScreen, &ComparisonScreen, &AlphabetsScreen, &CountingScreen,
                                        &MatchingScreen};
  return &**balloons[topic];
}

GameObject* Menu::TheLogo() const { return &*(DeviceChecker::Tablet ? LogoTablet : Logo); }

void Menu::FloatIn(int topic, float seconds) {
  Tween::MoveLocal(Balloon(topic), kBalloonRest[topic], seconds);
  // The delay equals the tween's length, so the animator does not start while the tween is still
  // moving the balloon.
  Invoke(kOnAnim[topic], seconds);
}

// ---- start-up ----

void Menu::Start() {
  Once = false;
  // Only what is missing: the switches as stored are shown, not written back, so that a value
  // another launch stored meanwhile stays.
  settings::WriteFirstLaunchValues();
  LoadSettings();
  // Answered by the more-games feed on this object, once it exists.
  gameObject().SendMessage("openMoreGame");

  if (Splash) {
    MainMenuScreen->SetActive(true);
    SplashScreen->SetActive(false);
    if (UIEvents::GameID != 0)
      StartMenuFast();
    else
      StartRoutine("StartMenu");
  } else {
    StartRoutine("ShowStartScreen");
    Splash = true;
  }

  const Ref<GameObject>* panels[4] = {&NumberlevelScreen, &UpperLetter, &LowerCase, &WordCase};
  if (UIEvents::GameID >= 1 && UIEvents::GameID <= 4) {
    int id = UIEvents::GameID;
    UIEvents::GameID = 0;
    (*panels[id - 1])->SetActive(true);
  }
}

void Menu::Update() {
  const Input& input = Engine::Get().input();
  // A release counts only after a press seen here: the back key that left a game is still
  // held when the menu arrives, and letting it go must not offer to leave the app.
  if (input.GetKeyDown(Key::Escape)) backPressedHere_ = true;
  if (!input.GetKeyUp(Key::Escape) || !std::exchange(backPressedHere_, false)) return;
  Debug::Log("Escape key was released");
  // Once a topic is chosen the lock screen covers everything until the scene changes: an exit
  // panel slid in under it could not be used, so the key does nothing then.
  if (LockScreen->activeSelf()) return;
  // A side panel that is out (or on its way) goes back first, as back does on a phone: the exit
  // question must not slide in over the more-games or settings panel and leave it open below.
  const std::pair<const Ref<GameObject>*, void (Menu::*)()> sidePanels[] = {
      {&ExitScreen, &Menu::CloseExit}, {&MoreGamesScreen, &Menu::CloseMoreGames}, {&SettingsScreen, &Menu::CloseSettings}};
  for (const auto& [panel, close] : sidePanels)
    if (!((*panel)->localPosition() == kPanelHidden)) {
      (this->*close)();
      return;
    }
  // The back key does what the exit button does, its click and its spoken question included.
  if (Button* exit = ExitBtn->GetComponent<Button>())
    exit->onClick.Invoke();
  else
    OpenExit();
}

Routine Menu::ShowStartScreen() {
  // Nothing is being prepared meanwhile (sounds come with the scene, pictures as they are
  // first drawn), so the loading text does not show and is not moved.
  LoadingTxt->SetActive(false);
  const Ref<GameObject> pieces[3] = {Frame, logo, Mobkey};
  const Vec3 offScreen[3] = {{-5000, 0, 0}, {5000, 0, 0}, {0, 5000, 0}};
  Vec3 rest[3];
  for (int i = 0; i < 3; ++i) {
    GameObject& piece = *pieces[i];
    rest[i] = piece.localPosition();
    Vec3 away = rest[i] + offScreen[i];
    away.z = 0;
    piece.SetLocalPosition(away);
  }
  MainMenuScreen->SetActive(false);
  SplashScreen->SetActive(true);
  co_await Wait(kStartScreenFirstSlide);
  // The pieces slide in one after another and the menu comes as the last one lands. (It had
  // waited a further 6 s, for loading that no longer happens: a child who did not tap met a
  // touchable balloon only about 12 s after launch.)
  for (int i = 0; i < 3; ++i) {
    Tween::MoveLocal(pieces[i].get(), rest[i], kPanelSeconds);
    co_await Wait(i < 2 ? kStartScreenStagger : kPanelSeconds);
  }
  MainMenuScreen->SetActive(true);
  StartRoutine("StartMenu");
  co_await Wait(0.55);
  SplashScreen->SetActive(false);
  Debug::Log("Start screen ended: the balloons take taps");
}

void Menu::SkipStartScreen() {
  StopRoutine("ShowStartScreen");
  SplashScreen->SetActive(false);
  if (MainMenuScreen->activeSelf()) return;  // the start screen had handed over already
  MainMenuScreen->SetActive(true);
  StartRoutine("StartMenu");
}

Routine Menu::StartMenu() {
  TheLogo()->SetActive(true);
  co_await Wait(0.1);
  FloatIn(0, 1.f);
  Tween::MoveLocal(TheLogo(), {0, DeviceChecker::Tablet ? kLogoTabletY : kLogoPhoneY, 0}, 1.f)
      .SetEase(Ease::EaseInOutElastic);
  // The second balloon sets off halfway through the first one's flight of one second.
  co_await Wait(0.5);
  StartRoutine(FloatInTheOthers({SettingBtns, ExitBtn, MoreBtns}));
}

void Menu::StartMenuFast() {
  GameObject* theLogo = TheLogo();
  theLogo->SetActive(true);
  Balloon(0)->SetLocalPosition(kBalloonRest[0]);
  theLogo->SetLocalPosition({0, DeviceChecker::Tablet ? kLogoTabletY : kLogoPhoneY, 0});
  for (int topic = 1; topic < 5; ++topic) Balloon(topic)->SetLocalPosition(kBalloonRest[topic]);
  for (const Ref<GameObject>* o : {&NumberScreen, &ComparisonScreen, &AlphabetsScreen, &CountingScreen,
                                   &MatchingScreen, &SettingBtns, &ExitBtn, &MoreBtns})
    EnableAnimator(*o);
  if (auto* animator = theLogo->GetComponent<Animator>()) animator->SetEnabled(true);
  for (const Ref<GameObject>* button : {&SettingBtns, &ExitBtn, &MoreBtns}) (*button)->SetLocalScale(Vec3::One());
}

// ---- topics ----

void Menu::SelectTopic(int topic) {
  LockScreen->SetActive(true);
  if (topic < 0 || topic > 4) {
    Debug::LogWarning("SelectTopic: there is no topic " + std::to_string(topic));
    return;
  }
  if (topic == 0) CurrentGame = 0;
  if (topic == 2) {
    CurrentGame = words ? 3 : 2;
    WordCase->SetActive(false);
  }
  StartRoutine(UpOtherBallons(topic), "UpOtherBallons");
}

// The scene changes 1.5 seconds after the choice: 0.25 before the balloons leave, 1 for their
// flight and 0.25 to spare. The chosen balloon stays where it is.
Routine Menu::UpOtherBallons(int topic) {
  co_await Wait(0.25);
  for (int other = 0; other < 5; ++other) {
    if (other == topic) continue;
    GameObject* balloon = Balloon(other);
    // With its idle animation off, the balloon is moved by the tween alone; keeping x makes it
    // rise straight up.
    if (auto* animator = balloon->GetComponent<Animator>()) animator->SetEnabled(false);
    Tween::MoveLocal(balloon, {balloon->localPosition().x, kFlownAwayY, 0}, 1.f);
  }
  co_await Wait(1.25);
  // The numbers are build indices, the same as in the Load methods below, so both places must
  // change together. Topics 0 and 2 go through Scence.
  switch (topic) {
    case 1: SceneManager::LoadScene(2); break;
    case 3: SceneManager::LoadScene(5); break;
    case 4: SceneManager::LoadScene(7); break;
    default: Scence(); break;
  }
}

// The words flag has to be set before this call, since SelectTopic reads it to choose between
// letters and words.
void Menu::Trace() {
  turnOffletters();
  SelectTopic(2);
}

void Menu::turnOffletters() {
  for (const Ref<GameObject>& panel : lettersPnl) panel->SetActive(false);
}

void Menu::Scence() {
  // The level button recorded the chosen shape on this object's TableShape.
  auto* events = uiEvent->GetComponent<UIEvents>();
  if (!events) throw MissingReference(uiEvent->Path() + " has no UIEvents to start tracing");
  events->AlbumShapeEvent(gameObject().GetComponent<TableShape>());
}

// These three load their scene at once, without the lock screen and the balloons' flight of
// SelectTopic.
void Menu::LoadComparisonGame() { SceneManager::LoadScene(2); }
void Menu::LoadCountGame() { SceneManager::LoadScene(5); }
void Menu::LoadMatchGame() { SceneManager::LoadScene(7); }

// ---- panels ----

void Menu::CloseMenus() { StartRoutine("GoBackTOMain"); }

Routine Menu::GoBackTOMain() {
  co_await Wait(0.1);
  Tween::MoveLocal(NumberSelectionScreen.get(), kPanelHidden, kPanelSeconds);
  co_await Wait(kPanelSeconds);
  NumberSelectionScreen->SetActive(false);
  FloatIn(0, 1.f);
  // The phone height for the tablet logo too.
  Tween::MoveLocal(TheLogo(), {0, kLogoPhoneY, 0}, 1.f).SetEase(Ease::EaseInOutElastic);
  co_await Wait(0.5);
  StartRoutine(FloatInTheOthers({SettingBtns, MoreBtns}));
}

// The balloons after the first float in one after another; then the buttons bounce in.
Routine Menu::FloatInTheOthers(std::vector<Ref<GameObject>> buttons) {
  // Counted from here, the balloons leave at 0, 0.4, 0.7 and 0.9 seconds and land at 0.9, 1.2, 1.4
  // and 1.5, so the matching balloon is last. The buttons finish growing at 1.4, just before
  // OnAnim_Matching switches their animators on at 1.5.
  FloatIn(1, 0.9f);
  co_await Wait(0.4);
  FloatIn(2, 0.8f);
  co_await Wait(0.3);
  FloatIn(3, 0.7f);
  co_await Wait(0.2);
  FloatIn(4, 0.6f);
  for (const Ref<GameObject>& button : buttons)
    Tween::Scale(button.get(), Vec3::One(), 0.5f).SetEase(Ease::EaseInOutBounce);
}

// Opening and closing only slide a panel between x 0 and x -3000; its active state is not touched.
void Menu::OpenExit() { Tween::MoveLocal(ExitScreen.get(), kPanelShown, kPanelSeconds); }
void Menu::OpenSettings() { Tween::MoveLocal(SettingsScreen.get(), kPanelShown, kPanelSeconds); }
void Menu::OpenMoreGames() { Tween::MoveLocal(MoreGamesScreen.get(), kPanelShown, kPanelSeconds); }
void Menu::CloseExit() { Tween::MoveLocal(ExitScreen.get(), kPanelHidden, kPanelSeconds); }
void Menu::CloseSettings() { Tween::MoveLocal(SettingsScreen.get(), kPanelHidden, kPanelSeconds); }
void Menu::CloseMoreGames() { Tween::MoveLocal(MoreGamesScreen.get(), kPanelHidden, kPanelSeconds); }

void Menu::ExitGame() { Engine::Get().Quit(); }

// ---- switches ----

void Menu::SoundBtn(int value) {
  settings::SetSound(value);
  LoadSettings();
}

void Menu::MusicBtn(int value) {
  settings::SetMusic(value);
  LoadSettings();
}

void Menu::HintBtn(int value) {
  settings::SetHint(value);
  LoadSettings();
}

void Menu::LoadSettings() {
  bool sound = settings::SoundOn(), music = settings::MusicOn(), hint = settings::HintOn();
  AudioSource->SetActive(sound);
  SoundOn->SetActive(sound);
  SoundOff->SetActive(!sound);
  BgSound->SetActive(music);
  MusicOn->SetActive(music);
  MusicOff->SetActive(!music);
  HintOn->SetActive(hint);
  HintOff->SetActive(!hint);
}

void Menu::BlankText(Text* text) {
  if (!text) throw MissingReference("BlankText needs a text element");
  text->text = "Please select a word";
}

// ---- animation starts ----

void Menu::OnAnim_Number() { EnableAnimator(NumberScreen); }
void Menu::OnAnim_Comparison() { EnableAnimator(ComparisonScreen); }
void Menu::OnAnim_Alphabets() { EnableAnimator(AlphabetsScreen); }
void Menu::OnAnim_Counting() { EnableAnimator(CountingScreen); }

// Runs when the last balloon lands, and so also starts the buttons' animators, which have no
// delayed call of their own.
void Menu::OnAnim_Matching() {
  for (const Ref<GameObject>* o : {&SettingBtns, &ExitBtn, &MoreBtns, &MatchingScreen, &Logo}) EnableAnimator(*o);
}

}  // namespace pw::game
