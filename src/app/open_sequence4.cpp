/*
 * Takes one of two ways, chosen by Menu::Once when the routine starts: PlaceAll sets positions at
 * once, or a list of timed steps slides the pieces in and then sets the flag. Both ways share the
 * last steps, from showing pieces 7 and 8 to the wave. The flags for the pieces are read while the
 * list is built, so changing them during play has no effect.
 */
#include "app/open_sequence4.h"

#include "app/menu.h"
#include "platform/animation/tween.h"

namespace pw::game {

PW_SCRIPT(OpenSequence4, Objects, time, SwishSound, Source, MonkeyX, MonkeyParent, ConceptPnl, Board, House, Fan,
          wood, Level3, HH, StartSequence)
PW_REQUIRED(OpenSequence4, Objects, SwishSound, Source)
PW_OPENING_PIECES(OpenSequence4, 9)

namespace {
constexpr int kMascot = 6;
constexpr float kStep = 0.25f;
}  // namespace

void OpenSequence4::Start() { StartRoutine("StartSequence"); }

// The end state of the moves, without a tween.
void OpenSequence4::PlaceAll() const {
  auto place = [this](int k, auto set) {
    Vec3 p = Piece(k).localPosition();
    set(p);
    p.z = 0;
    Piece(k).SetLocalPosition(p);
  };
  // Piece 0 moves by a distance, as Up does, so a second call would raise it again; the pieces
  // below take time[k] as a coordinate, like ToX and ToY.
  place(0, [this](Vec3& p) { p.y += time[0]; });
  place(1, [this](Vec3& p) { p.y = time[1]; });
  for (int k = 2; k <= 4; ++k) place(k, [this, k](Vec3& p) { p.x = time[k]; });
  place(5, [this](Vec3& p) { p.y = time[5]; });
  PlaceWalkedIn(kMascot, MonkeyX);
}

Routine OpenSequence4::StartSequence() {
  Steps steps;
  if (Menu::Once) {
    steps.push_back({[this] { PlaceAll(); }, 0});
  } else {
    steps.push_back({nullptr, 0.25f});
    steps.push_back({[this] { Up(0, 0.5f); }, 0.5f});
    steps.push_back({[this] {
                       Swish();
                       ToY(1, kStep);
                     },
                     kStep});
    // The pieces its flags ask for, each followed by its swish.
    const bool wanted[4] = {House, Fan, wood, Board};
    // wanted[k - 2] pairs piece 2 with House, 3 with Fan, 4 with wood and 5 with Board. A piece
    // left out adds no wait either, so the mascot starts 0.25 seconds earlier.
    for (int k = 2; k <= 5; ++k) {
      if (!wanted[k - 2]) continue;
      // k is captured by value because the loop is over when the step runs.
      steps.push_back({[this, k] { k == 5 ? ToY(k, kStep) : ToX(k, kStep); }, kStep});
      steps.push_back({[this] { Swish(); }, 0});
    }
    if (Level3 && ConceptPnl) {
      steps.push_back({[this] { Tween::MoveLocalX(ConceptPnl.get(), 0, kStep); }, kStep});
      steps.push_back({[this] { Swish(); }, 0});
    }
    Append(steps, MascotWalksIn(kMascot, MonkeyX));
    steps.push_back({[] { Menu::Once = true; }, 0});
  }
  steps.push_back({[this] {
                     Piece(7).SetActive(true);
                     Piece(8).SetActive(true);
                     if (ConceptPnl) ConceptPnl->SetLocalPosition({0, 0, 0});
                   },
                   0.75f});
  steps.push_back({[this] { Fire(kMascot, "Wave"); }, 0});
  return Play(std::move(steps));
}

}  // namespace pw::game
