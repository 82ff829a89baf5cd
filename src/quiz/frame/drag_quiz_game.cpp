/*
 * Binds the members that drag games share and passes each operation on to the quiz helpers with
 * this game's own sources and clips.
 */
#include "quiz/frame/drag_quiz_game.h"

#include "quiz/frame/quiz_frame.h"

namespace pw::game {

PW_SCRIPT(DragQuizGame, AllSources, BGSOUND, Source, Source222, CorrectSnd, WrongSnd, GameComplete, ClapSound, AppriSFX,
          DragSnd, Hands, DragPosStart, DropArea, Timer, ValueTime, Stop, StarT, OnlyOnce, PlayCorrectSnd, DraggingOn,
          DraggingOff, ClapSnd)
PW_REQUIRED(DragQuizGame, Hands)

void DragQuizGame::Update() { quiz::StepHintTimer(*this); }

void DragQuizGame::PlayCorrectSnd() { quiz::PlayEffect(Source.get(), CorrectSnd); }

void DragQuizGame::DraggingOn() { quiz::DragSoundOn(DragSnd.get()); }
void DragQuizGame::DraggingOff() { quiz::DragSoundOff(DragSnd.get()); }

// quiz::Celebrate starts this by the string "ClapSnd", so a rename must change that string too.
Routine DragQuizGame::ClapSnd() { return quiz::Claps(Source, ClapSound); }

}  // namespace pw::game
