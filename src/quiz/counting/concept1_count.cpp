#include "quiz/counting/concept1_count.h"

#include <array>

#include "platform/core/random.h"
#include "quiz/frame/quiz_frame.h"

namespace pw::game {

PW_SCRIPT(Concept1_count, CurrentQuiz, TotalQuiz, QuizNo, Numbers, CountingSp, RightBlank, LeftBlank, RightHand,
          LeftHand, OptionTxt, AllSources, BGSOUND, Once, CurrentNumber, ButtonCorrectAnswer, ButtonWrongAnswer,
          CommonView, White, Brown, source, CorrectAnswer, WrongAnswer, GameComplete, GameOverPnl,
          GameOverPnlEffect, LockPnl, NumbersSFX, CN, appriciationSFX, Options, Monkey, ClapSound, Hands, ValueTime,
          Timer, Stop, StarT, OnlyOnce, StartConcept1, checkAnswer, ClickNumber, ShowNumber, Clicked, ResetView,
          ShowSounds, ClapSnd, ShowHint)

namespace {

constexpr int kFingersPerHand = 5;

// A number from 1 to 10 that is none of `avoid`.
int DrawOther(std::initializer_list<int> avoid) {
  for (;;) {
    int v = Random::Range(1, 11);
    if (std::find(avoid.begin(), avoid.end(), v) == avoid.end()) return v;
  }
}

Image* ButtonImage(const Text& field) {
  GameObject* button = field.gameObject().parent();
  return button ? button->GetComponent<Image>() : nullptr;
}

void Paint(Text& field, Color text, const Sprite* background) {
  field.color = text;
  if (Image* image = ButtonImage(field)) image->sprite = background;
}

}  // namespace

std::string Concept1_count::ContentProblem() const {
  for (size_t i = 0; i < Numbers.size(); ++i)
    if (Numbers[i] < 1 || Numbers[i] > 10)
      return "Numbers entry " + std::to_string(i) + " (" + std::to_string(Numbers[i]) + ") is not from 1 to 10";
  if (CountingSp.size() != 10) return "CountingSp needs ten pictures, has " + std::to_string(CountingSp.size());
  if (NumbersSFX.size() < 10) return "NumbersSFX needs ten clips, has " + std::to_string(NumbersSFX.size());
  if (!RightHand || !LeftHand) return "RightHand and LeftHand must be set";
  if (OptionTxt.size() != 3 || Options.size() != 3) return "OptionTxt and Options need three entries each";
  for (size_t i = 0; i < 3; ++i)
    if (!OptionTxt[i] || !OptionTxt[i]->gameObject().parent()) return "OptionTxt entry " + std::to_string(i) + " is not a button's text";
  return quiz::QuestionDataProblem(TotalQuiz, QuizNo, {{"Numbers", Numbers.size()}});
}

void Concept1_count::Start() {
  quiz::SetUpAudio(AllSources.get(), BGSOUND.get());
  if (quiz::ReportContentProblem(*this, ContentProblem())) return;
  StartConcept1();
}

void Concept1_count::Update() { quiz::StepHintTimer(*this); }

void Concept1_count::StartConcept1() {
  if (Once == 0) quiz::FirstQuestionSetUp(*this, Once, {.questions = &QuizNo});  // the counting arms the hint
  if (CurrentQuiz >= TotalQuiz) {
    GameOver();
    return;
  }
  SetOptionsTappable(true);
  if (lastRoutine) StopRoutine(lastRoutine);
  CurrentNumber = Numbers[QuizNo[CurrentQuiz]];
  Debug::Log("CurrentNumber : " + std::to_string(CurrentNumber));
  int first = DrawOther({CurrentNumber});
  Debug::Log("Option : " + std::to_string(first));
  int second = DrawOther({CurrentNumber, first});
  Debug::Log("Option : " + std::to_string(second));
  std::vector<int> answers{first, second, CurrentNumber};
  RandomCommon::Random_QuesInt(answers, 3);
  RandomCommon::Random_TextSingle(OptionTxt, static_cast<int>(OptionTxt.size()));
  for (size_t i = 0; i < 3 && i < OptionTxt.size(); ++i) {
    Text& field = *OptionTxt[i];
    field.text = std::to_string(answers[i]);
    Paint(field, Brown, CommonView);
    if (answers[i] != CurrentNumber) continue;
    Debug::Log("Right Answer : " + std::to_string(CurrentNumber));
    if (GameObject* button = field.gameObject().parent(); button && Hands) {
      Vec3 p = button->position();
      Hands->SetPosition({p.x, p.y - 0.55f, p.z});
    }
  }
  CurrentQuiz += 1;
  quiz::SetShown(LockPnl.get(), true);
  ClickNumber();
}

// At once, without an appreciation (the last answer's praise was one), sound on or off.
void Concept1_count::GameOver() {
  quiz::Celebrate(*this, {GameOverPnl, GameOverPnlEffect}, Monkey.get());
  Debug::Log("Game Over");
  if (quiz::SoundOn()) quiz::PlayOnce(source.get(), GameComplete);
  Invoke("LoadNext", 5);
}

void Concept1_count::ClickNumber() { StartRoutine("ShowNumber"); }

void Concept1_count::DrawFingers(int j) {
  Image* hand = (j < kFingersPerHand ? RightHand : LeftHand).get();
  if (hand && j < static_cast<int>(CountingSp.size())) hand->sprite = CountingSp[j];
}

Routine Concept1_count::ShowNumber() {
  CN = 0;
  quiz::SetShown(LockPnl.get(), true);
  Debug::Log("ShowNumber");
  if (RightHand) RightHand->sprite = RightBlank;
  if (LeftHand) LeftHand->sprite = LeftBlank;
  co_await Wait(1);
  for (int j = 0; j < CurrentNumber; ++j) {
    DrawFingers(j);
    const AudioClip* number = CN < static_cast<int>(NumbersSFX.size()) ? NumbersSFX[CN] : nullptr;
    CN += 1;
    quiz::PlayOn(source.get(), number);
    co_await Wait(1);
  }
  co_await Wait(1);
  StarT = true;
  quiz::SetShown(LockPnl.get(), false);
}

void Concept1_count::checkAnswer(Text* field) {
  if (!field) return;
  SetOptionsTappable(false);
  int answer = 0;
  try {
    answer = std::stoi(field->text);
  } catch (const std::exception&) {
    Debug::LogError("Answer text \"" + field->text + "\" of " + field->gameObject().Path() + " is not a number");
  }
  if (answer == CurrentNumber) {
    Debug::Log("Answer is Correct");
    Paint(*field, White, ButtonCorrectAnswer);
    StartRoutine("ShowSounds");
    quiz::Trigger(Monkey.get(), "Talk");
  } else {
    Debug::Log("Wrong Answer");
    Paint(*field, White, ButtonWrongAnswer);
    if (quiz::SoundOn()) quiz::PlayOnce(source.get(), WrongAnswer);
    Invoke("ResetView", 2);
  }
  Clicked();
}

void Concept1_count::Clicked() {
  StopRoutine("ShowNumber");
  for (int k = 0; k < CurrentNumber; ++k) DrawFingers(k);
}

void Concept1_count::ResetView() {
  for (const Ref<Text>& field : OptionTxt)
    if (field) Paint(*field, Brown, CommonView);
  SetOptionsTappable(true);
}

Routine Concept1_count::ShowSounds() {
  co_await Wait(0.01);
  if (quiz::SoundOn()) {
    quiz::PlayOnce(source.get(), CorrectAnswer);
    co_await Wait((CorrectAnswer ? CorrectAnswer->length : 0) + 0.5);
    const AudioClip* number = CN >= 1 && CN <= static_cast<int>(NumbersSFX.size()) ? NumbersSFX[CN - 1] : nullptr;
    co_await Wait(quiz::PlayOn(source.get(), number) + 0.5);
    co_await Wait(quiz::PlayOn(source.get(), quiz::RandomClip(appriciationSFX)) + 0.5);
  } else {
    co_await Wait(0.5);
  }
  StartConcept1();
}

void Concept1_count::SetOptionsTappable(bool on) {
  for (const Ref<Button>& b : Options)
    if (b) b->interactable = on;
}

Routine Concept1_count::ClapSnd() { return quiz::Claps(source, ClapSound); }

Routine Concept1_count::ShowHint() { return quiz::ShowHintHand(*this, quiz::HintMove::InPlace, false); }

void Concept1_count::BeforeLeaving(Exit exit) {
  if (source) source->Stop();
  if (exit == Exit::Next) CancelInvoke();
}

}  // namespace pw::game
