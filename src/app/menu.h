#pragma once
// The main menu hub: the start screen of the first visit, the five topic balloons, the logo,
// the settings, more-games and exit panels, the stored switches, and the way into a topic.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/process_statics.h"
#include "platform/core/reflection.h"

namespace pw {
class Text;
}  // namespace pw

namespace pw::game {

class Menu : public Component {
 public:

  // The five topic balloons, topics 0 to 4 in this order.
  Ref<GameObject> NumberScreen, ComparisonScreen, AlphabetsScreen, CountingScreen, MatchingScreen;
  // The logo above the balloons on phones and on tablets.
  Ref<GameObject> Logo, LogoTablet;
  Ref<GameObject> SettingBtns, MoreBtns, ExitBtn;
  // The object whose tracing events start tracing of the chosen shape.
  Ref<GameObject> uiEvent;
  // Level panels reopened on the way back from tracing (UIEvents::GameID 1 to 4).
  Ref<GameObject> NumberlevelScreen, UpperLetter, LowerCase, WordCase;
  Ref<GameObject> LockScreen;
  Ref<GameObject> MainMenuScreen, SplashScreen;
  // The pieces of the start screen.
  Ref<GameObject> Frame, logo, Mobkey, LoadingTxt;
  Ref<GameObject> NumberSelectionScreen;
  Ref<GameObject> ExitScreen, SettingsScreen, MoreGamesScreen;
  std::vector<Ref<GameObject>> lettersPnl;
  // The on and off faces of the three switches.
  Ref<GameObject> SoundOn, SoundOff, MusicOn, MusicOff, HintOn, HintOff;
  // Active exactly when music, and sound effects, are on.
  Ref<GameObject> BgSound, AudioSource;

  // Process-wide state handed between scenes.
  static inline bool Splash = false;      // the start screen has played in this process
  static inline int CurrentGame = 0;      // tracing content: 0 numbers, 2 letters, 3 words
  static inline int LetterType = 0;       // 0 capital letters, 1 small letters, 2 words
  static inline bool words = false;       // the chosen alphabet level is a word level
  static inline bool Once = false;        // the next quiz scene skips its opening sequence
  PW_PROCESS_STATICS(Splash, CurrentGame, LetterType, words, Once)

  void Start() override;
  void Update() override;

  Routine ShowStartScreen();
  Routine StartMenu();
  Routine GoBackTOMain();
  Routine UpOtherBallons(int topic);
  void StartMenuFast();
  void SkipStartScreen();  // a tap on the start screen: the menu at once

  void SelectTopic(int topic);
  void Trace();
  void turnOffletters();
  void Scence();
  void LoadComparisonGame();
  void LoadCountGame();
  void LoadMatchGame();
  void CloseMenus();
  void OpenExit();
  void OpenSettings();
  void OpenMoreGames();
  void CloseExit();
  void CloseSettings();
  void CloseMoreGames();
  void ExitGame();
  void SoundBtn(int value);
  void MusicBtn(int value);
  void HintBtn(int value);
  void LoadSettings();
  void BlankText(Text* text);
  void OnAnim_Number();
  void OnAnim_Comparison();
  void OnAnim_Alphabets();
  void OnAnim_Counting();
  void OnAnim_Matching();

  // Rest positions of the balloons on the menu canvas, in topic order.
  static constexpr Vec3 kBalloonRest[5] = {
      {-903, 156.05f, 0}, {-447, -41, 0}, {0, 134, 0}, {447, 14, 0}, {903, 185, 0}};
  static constexpr float kFlownAwayY = 2056.05f;
  static constexpr Vec3 kPanelShown{0, 0, 0};
  static constexpr Vec3 kPanelHidden{-3000, 0, 0};

 private:
  bool backPressedHere_ = false;
  GameObject* Balloon(int topic) const;
  GameObject* TheLogo() const;
  // Floats a balloon to its rest position and starts its idle animation when it arrives.
  void FloatIn(int topic, float seconds);
  Routine FloatInTheOthers(std::vector<Ref<GameObject>> buttons);
};

}  // namespace pw::game
