/*
 * Runs a loop of questions: StartConcept1 draws a number and two wrong answers, ShowNumber counts
 * it on the fingers, and checkAnswer judges the tap. A right answer goes through ShowSounds back
 * to StartConcept1, while a wrong one keeps the question and ResetView opens the buttons again.
 * CurrentQuiz rises while a question is built, so from then on it is the index of the next one,
 * and GameOver takes over when it reaches TotalQuiz. CN carries the count from ShowNumber to
 * ShowSounds, which says the last number again.
 */
#include "quiz/counting/concept1_count.h"

#include <array>

#include "app/settings.h"
#include "platform/core/random.h"
#include "quiz/frame/games_finished.h"
#include "quiz/frame/quiz_frame.h"

namespace pw::game {

PW_SCRIPT(Concept1_count, CurrentQuiz, TotalQuiz, QuizNo, Numbers, CountingSp, RightBlank, LeftBlank, RightHand,
          LeftHand, OptionTxt, AllSources, BGSOUND, Once, CurrentNumber, ButtonCorrectAnswer, ButtonWrongAnswer,
          CommonView, White, Brown, source, CorrectAnswer, WrongAnswer, GameComplete, GameOverPnl,
          GameOverPnlEffect, LockPnl, NumbersSFX, CN, appriciationSFX, Options, Monkey, ClapSound, Hands, ValueTime,
          Timer, Stop, StarT, OnlyOnce, StartConcept1, checkAnswer, ClickNumber, ShowNumber, Clicked, ResetView,
          ShowSounds, ClapSnd, ShowHint)
PW_REQUIRED(Concept1_count, CountingSp, RightBlank, LeftBlank, RightHand, LeftHand, OptionTxt, ButtonCorrectAnswer,
            ButtonWrongAnswer, CommonView, source, GameOverPnl, LockPnl, NumbersSFX, Options, Hands)

namespace {

constexpr int kFingersPerHand = 5;

// A number from 1 to 10 that is none of `avoid`.
int DrawOther(std::initializer_list<int> avoid) {
  // Draws again until the value is free. The callers avoid two numbers at most, so at least eight
  // of the ten values end the loop.
  for (;;) {
    int v = Random::Range(1, 11);
    if (std::find(avoid.begin(), avoid.end(), v) == avoid.end()) return v;
  }
}

// Needs a parent with an Image, which is what CheckContent asks of each OptionTxt entry.
Image& ButtonImage(const Text& field) { return *field.gameObject().parent()->GetComponent<Image>(); }

void Paint(Text& field, Color text, const Sprite* background) {
  field.color = text;
  ButtonImage(field).sprite = background;
}

// Numbers from 1 to 10 with a picture and a voice for each, three answer buttons.
void CheckContent(const Concept1_count& g, std::vector<std::string>& faults) {
  for (size_t i = 0; i < g.Numbers.size(); ++i)
    if (g.Numbers[i] < 1 || g.Numbers[i] > 10)
      faults.push_back("Numbers[" + std::to_string(i) + "] is " + std::to_string(g.Numbers[i]) + ", not within 1..10");
  quiz::CheckCount("CountingSp", g.CountingSp.size(), 10, faults);
  quiz::CheckCount("NumbersSFX", g.NumbersSFX.size(), 10, faults, true);
  quiz::CheckCount("OptionTxt", g.OptionTxt.size(), 3, faults);
  quiz::CheckCount("Options", g.Options.size(), 3, faults);
  for (size_t i = 0; i < g.OptionTxt.size(); ++i) {
    // An unset entry is treated as having no button, so it is reported like a text whose parent
    // has no Image.
    GameObject* button = g.OptionTxt[i] ? g.OptionTxt[i]->gameObject().parent() : nullptr;
    if (!button || !button->GetComponent<Image>())
      faults.push_back("OptionTxt[" + std::to_string(i) + "] is not the text of a button with an Image");
  }
  quiz::CheckQuestions(g.TotalQuiz, g.QuizNo, {{"Numbers", g.Numbers.size()}}, faults);
}

}  // namespace

PW_CHECK(Concept1_count, CheckContent)

void Concept1_count::Start() {
  quiz::SetUpAudio(AllSources.get(), BGSOUND.get());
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
  // Two lookups: QuizNo turns the position into a content index and Numbers gives the number. With
  // QuizNo {2, 0, 1}, the first question asks Numbers[2].
  CurrentNumber = Numbers[QuizNo[CurrentQuiz]];
  Debug::Log("CurrentNumber : " + std::to_string(CurrentNumber));
  int first = DrawOther({CurrentNumber});
  Debug::Log("Option : " + std::to_string(first));
  // Avoiding the first draw as well keeps the three answers distinct, so exactly one button
  // matches CurrentNumber in the loop below.
  int second = DrawOther({CurrentNumber, first});
  Debug::Log("Option : " + std::to_string(second));
  std::vector<int> answers{first, second, CurrentNumber};
  RandomCommon::Random_QuesInt(answers, 3);
  RandomCommon::Random_TextSingle(OptionTxt, static_cast<int>(OptionTxt.size()));
  for (size_t i = 0; i < 3; ++i) {
    Text& field = *OptionTxt[i];
    field.text = std::to_string(answers[i]);
    Paint(field, Brown, CommonView);
    // The right button is found by value and not by position, so the hint hand lands just under it
    // in whatever order the answers stand.
    if (answers[i] != CurrentNumber) continue;
    Debug::Log("Right Answer : " + std::to_string(CurrentNumber));
    Vec3 p = field.gameObject().parent()->position();
    Hands->SetPosition({p.x, p.y - 0.55f, p.z});
  }
  CurrentQuiz += 1;
  LockPnl->SetActive(true);
  ClickNumber();
}

// At once, without an appreciation (the last answer's praise was one), sound on or off.
void Concept1_count::GameOver() {
  quiz::RecordFinished();
  quiz::Celebrate(*this, {GameOverPnl, GameOverPnlEffect}, Monkey.get());
  Debug::Log("Game Over");
  quiz::PlayEffect(source.get(), GameComplete);
  Invoke("LoadNext", 5);
}

void Concept1_count::ClickNumber() { StartRoutine("ShowNumber"); }

// Each picture shows a whole hand and replaces the one before, so j has to run up from 0. At j = 6
// the left hand shows two fingers while the right keeps the five drawn at j = 4.
void Concept1_count::DrawFingers(int j) {
  (j < kFingersPerHand ? RightHand : LeftHand)->sprite = CountingSp[j];
}

Routine Concept1_count::ShowNumber() {
  CN = 0;
  LockPnl->SetActive(true);
  Debug::Log("ShowNumber");
  RightHand->sprite = RightBlank;
  LeftHand->sprite = LeftBlank;
  co_await Wait(1);
  for (int j = 0; j < CurrentNumber; ++j) {
    DrawFingers(j);
    // CN equals j here and is raised only after the clip is chosen. For CurrentNumber 3 the
    // entries 0, 1 and 2 play, and CN ends at 3.
    quiz::PlayOn(source.get(), NumbersSFX[CN]);
    CN += 1;
    co_await Wait(1);
  }
  SayPrompt();  // the question, once the fingers are counted
  co_await Wait(1);
  // The hint is armed only after the fingers, the prompt and one more second, so the counting does
  // not use up the child's time to answer.
  StarT = true;
  LockPnl->SetActive(false);
}

void Concept1_count::checkAnswer(Text* field) {
  if (!field) return;
  // The buttons close before the answer is judged, so one tap is handled at a time. ResetView or
  // the next StartConcept1 opens them again.
  SetOptionsTappable(false);
  // Text that is not a number leaves 0, which lies outside 1..10 and so counts as a wrong answer.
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
    if (Monkey) Monkey->SetTrigger("Talk");
  } else {
    Debug::Log("Wrong Answer");
    Paint(*field, White, ButtonWrongAnswer);
    quiz::PlayEffect(source.get(), WrongAnswer);
    Invoke("ResetView", 2);
  }
  Clicked();
}

// Ends a count still under way and draws its final state at once. Going through every k leaves
// each hand on its last picture: for 7, the right ends on entry 4 and the left on entry 6.
void Concept1_count::Clicked() {
  StopRoutine("ShowNumber");
  for (int k = 0; k < CurrentNumber; ++k) DrawFingers(k);
}

void Concept1_count::ResetView() {
  for (const Ref<Text>& field : OptionTxt) Paint(*field, Brown, CommonView);
  SetOptionsTappable(true);
}

Routine Concept1_count::ShowSounds() {
  co_await Wait(0.01);
  if (settings::SoundOn()) {
    quiz::PlayEffect(source.get(), CorrectAnswer);
    // An unset clip counts as length 0, which leaves just the half-second gap.
    co_await Wait((CorrectAnswer ? CorrectAnswer->length : 0) + 0.5);
    // CN is a count and the list starts at 0, so CN 4 plays entry 3. A CN of 0, or one beyond the
    // list, gives no clip.
    const AudioClip* number = CN >= 1 && CN <= static_cast<int>(NumbersSFX.size()) ? NumbersSFX[CN - 1] : nullptr;
    co_await Wait(quiz::PlayOn(source.get(), number) + 0.5);
    co_await Wait(quiz::PlayOn(source.get(), quiz::RandomClip(appriciationSFX)) + 0.5);
  } else {
    co_await Wait(0.5);
  }
  StartConcept1();
}

void Concept1_count::SetOptionsTappable(bool on) {
  for (const Ref<Button>& b : Options) b->interactable = on;
}

Routine Concept1_count::ClapSnd() { return quiz::Claps(source, ClapSound); }

Routine Concept1_count::ShowHint() { return quiz::ShowHintHand(*this, quiz::HintMove::InPlace, false); }

void Concept1_count::BeforeLeaving(Exit exit) {
  source->Stop();
  if (exit == Exit::Next) CancelInvoke();
}

}  // namespace pw::game
