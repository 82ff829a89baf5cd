#pragma once
// Scripted play: drives a running engine from a text script, one command a line.
//   wait SECONDS | frames N | tap T | press T | move T | release | drag T T [SECONDS] | key back
//   scene NAME|INDEX | expect-scene NAME|INDEX | expect-active T | expect-inactive T
//   expect-pos T X Y [TOLERANCE] | expect-log "TEXT" | expect-pref KEY VALUE | print-pref KEY
//   dump [T] | screenshot FILE.png
//   try tap T | try press T | try move T | try drag T T [SECONDS]  (nothing when a target is
//   missing or hidden)
// T (a target) is an object path "/Canvas/Settings", "@Class[i]" (the object of the i-th live
// script of that class, in scene order), "@Class.field" or "@Class.field[i]" (the object that
// field of the first live script of that class references), or "X Y" in screen pixels (origin
// bottom left). A pointer target means the centre of that object on screen.
// Exit codes: 0 the script completed; 1 an expectation failed; 2 a malformed or unknown line.
#include <iosfwd>
#include <string>

namespace pw {

class Engine;
class PrefsStore;

class ScriptedPlay {
 public:
  ScriptedPlay(Engine& engine, std::ostream& out, std::ostream& err) : engine_(engine), out_(out), err_(err) {}
  int Run(std::istream& script);

 private:
  Engine& engine_;
  std::ostream& out_;
  std::ostream& err_;
  size_t logCursor_ = 0;
};

}  // namespace pw
