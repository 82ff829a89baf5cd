/*
 * Plays a text script against the engine, one command per line: it splits the line into words,
 * resolves targets to objects or screen points, feeds pointer and key input, runs frames and
 * checks what the game shows. Targets are looked up when their line runs, so a script follows
 * objects the game creates or moves. The finger's last position and whether it is down are kept
 * from line to line, which is how a press, some moves and a release form one gesture. Every
 * problem is thrown as a ScriptError, given its line number in the loop, and turned into a message
 * and an exit code at the end of Run. The first problem ends the run, except a missing target on a
 * `try` line.
 */
#include "platform/play/scripted_play.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <istream>
#include <ostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/core/backend.h"
#include "platform/ui/camera.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object_path.h"
#include "platform/play/trace_guide.h"
#include "platform/store/prefs_store.h"
#include "platform/core/reflection.h"
#include "platform/net/network_wait.h"
#include "platform/scene/build_list.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui.h"

namespace pw {

namespace {

// A malformed line (exit 2) or a failed expectation (exit 1); `targetMissing` marks a target
// that does not exist or is not active, which a `try` line skips.
struct ScriptError {
  // Becomes the return value of Run, which is 0 when the whole script passed.
  int code;
  std::string message;
  bool targetMissing = false;
};

// These three throw and never return, so callers can use a value they have just checked without an
// else branch.
[[noreturn]] void Malformed(const std::string& m) { throw ScriptError{2, m}; }
[[noreturn]] void Failed(const std::string& m) { throw ScriptError{1, m}; }
[[noreturn]] void Missing(const std::string& m) { throw ScriptError{1, m, true}; }

// Bounds the memory one line can take, since input without a newline would otherwise be collected
// forever.
constexpr size_t kMostLineBytes = 64 * 1024;
constexpr size_t kMostQuotedBytes = 80;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A word of the script as a message quotes it: at most kMostQuotedBytes of it.
std::string Quote(std::string_view word) {
  // Chars, not one-character literals, before a string: g++ 12 warns falsely on "x" + string.
  if (word.size() <= kMostQuotedBytes) return '"' + std::string(word) + '"';
  // A word of 200 bytes is shown as its first 80 followed by `..." (200 bytes)`, so a huge word
  // cannot flood the message.
  return '"' + std::string(word.substr(0, kMostQuotedBytes)) + "...\" (" + std::to_string(word.size()) + " bytes)";
}

// Reads one line of at most kMostLineBytes; false at the end of the script. A longer line is
// malformed: it is not read on to its end, which may never come (/dev/zero).
bool ReadLine(std::istream& in, std::string& line) {
  line.clear();
  // Reading straight from the buffer skips the stream's own bookkeeping, so this function sets
  // eofbit and badbit itself. Run relies on badbit to tell a read error from a normal end.
  std::streambuf* buffer = in.rdbuf();
  if (!in.good() || !buffer) return false;
  for (;;) {
    int c = 0;
    try {
      c = buffer->sbumpc();
    } catch (const std::exception&) {  // a read error (a folder given as the script)
      in.setstate(std::ios::badbit);
      return false;
    }
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      // A last line without a newline still counts. The eofbit set above makes the next call
      // return false at once.
      return !line.empty();
    }
    if (c == '\n') return true;
    // Checked before appending, so a line of exactly kMostLineBytes followed by a newline is
    // accepted and one more byte is refused.
    if (line.size() == kMostLineBytes) throw ScriptError{2, "longer than " + std::to_string(kMostLineBytes) + " bytes"};
    line += static_cast<char>(c);
  }
}

// The commands `try` may precede: those that act on a target with the finger. Assertions are left
// out, so a check cannot be skipped because its target is missing.
bool IsPointerCommand(const std::string& cmd) {
  return cmd == "tap" || cmd == "press" || cmd == "move" || cmd == "drag";
}

// Splits a line into words at blanks. Double quotes keep blanks and # inside one word and are
// removed, and "" gives an empty word. There is no escape, so a quoted word cannot contain a
// double quote. For example, `expect-text /A "Hi #1" # note` gives three words: expect-text, /A
// and Hi #1.
std::vector<std::string> Tokenize(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // Tested only where a word starts, so `a#b` stays one word while ` #b` starts a comment.
    if (i >= line.size() || line[i] == '#') break;
    if (line[i] == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) Malformed("unterminated quoted text");
      out.push_back(line.substr(i + 1, end - i - 1));
      // The closing quote ends the word even with no blank after it: `"a"b` gives a and b.
      i = end + 1;
    } else {
      size_t end = i;
      while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
      out.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return out;
}

// Compares with '0' to '9' directly, so the result does not depend on the locale. An empty string
// is not a number.
bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// A decimal number as a person writes it: "-12", "0.5", ".5"; no exponent, hex, sign "+",
// blank or "inf".
bool ParseNumber(const std::string& s, double& out) {
  std::string_view digits = s;
  if (!digits.empty() && digits[0] == '-') digits.remove_prefix(1);
  const size_t point = digits.find('.');
  // Without a point, substr takes everything up to the end, so "12" is all whole part. "5." and
  // ".5" pass because one side may be empty; "-" and "." fail because both are, and "1.2.3" fails
  // because its fraction is "2.3".
  const std::string_view whole = digits.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? "" : digits.substr(point + 1);
  const bool decimal = (whole.empty() || AllDigits(whole)) && (fraction.empty() || AllDigits(fraction)) &&
                       !(whole.empty() && fraction.empty());
  if (!decimal) return false;
  out = std::strtod(s.c_str(), nullptr);
  // Enough digits overflow to infinity even though the form is right, so such a number is refused
  // here.
  return std::isfinite(out);
}

// A stored value as the store prints it ("1e+06" too).
bool ParseStored(const std::string& s, double& out) {
  // strtod stops at the first character it cannot use; requiring it to stop at the very end
  // refuses text such as "12abc".
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// For arguments that must be numbers: a bad one is a mistake in the script (exit 2), not a failed
// expectation. `what` names the argument in the message.
double Number(const std::string& s, const char* what) {
  double v;
  if (!ParseNumber(s, v)) Malformed(std::string(what) + " must be a decimal number, not " + Quote(s));
  return v;
}

constexpr int kMostCount = 10000000;

// The length is tested before std::stoi, which throws on overflow: eight digits are at most
// 99999999 and fit an int. The range test then refuses, for example, 10000001. A sign is refused
// by AllDigits, so the result is never negative.
int Count(const std::string& s, const char* what) {
  if (!AllDigits(s) || s.size() > 8 || std::stoi(s) > kMostCount)
    Malformed(std::string(what) + " must be a whole number from 0 to " + std::to_string(kMostCount) + ", not " + Quote(s));
  return std::stoi(s);
}

// A scene of the build list, by its index or its name; a line naming none is malformed.
const BuildEntry& SceneOf(const Engine& engine, const std::string& nameOrIndex) {
  const BuildList& list = engine.buildList();
  const BuildEntry* entry = nullptr;
  // A word of digits alone is always an index, so a scene whose name is only digits must be given
  // by its index.
  if (AllDigits(nameOrIndex)) {
    if (nameOrIndex.size() <= 8) entry = list.ByIndex(std::stoi(nameOrIndex));
  } else {
    entry = list.ByName(nameOrIndex);
  }
  if (!entry) Malformed("there is no scene " + Quote(nameOrIndex) + " in the build list");
  return *entry;
}

// A resolved target: an object or a fixed screen point, with the words that named it kept for
// messages. Commands that need an object test `object` for null to refuse a point.
struct Target {
  GameObject* object = nullptr;  // null for a screen point
  Vec2 point{};
  std::string text;
};

// The nearest Canvas going up from the object itself decides; Canvases further up are not asked.
bool UnderOverlayCanvas(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>()) return c->screenSpace();
  return false;
}

// The screen point a finger must touch to hit the object. An object that is not under a
// screen-space Canvas needs the main camera, and lacking one is a failure that `try` does not
// skip.
Vec2 ScreenCentre(const GameObject& o) {
  Vec3 world = o.position();
  if (auto* rect = o.GetComponent<RectTransform>()) {
    Vec3 c[4];
    rect->GetWorldCorners(c);
    // Corners 0 and 2 are diagonal opposites, so their mean is the centre of the rectangle; the
    // object's own position is its pivot, which may lie at an edge.
    world = (c[0] + c[2]) * 0.5f;
  }
  // Under a screen-space Canvas, world coordinates are used as screen coordinates, with no camera
  // involved.
  if (UnderOverlayCanvas(o)) return world.xy();
  Camera* cam = Camera::main();
  if (!cam) Failed("no main camera to find " + o.Path() + " on screen");
  return cam->WorldToScreenPoint(world).xy();
}

}  // namespace

int ScriptedPlay::Run(std::istream& script) {
  std::string line;
  int lineNo = 0;
  // The two values after this are the script's finger, shared by the pointer commands: `release`
  // lifts it where it last was, and `move` keeps it down only after a `press`.
  Input& input = engine_.input();
  Vec2 pointer{};
  bool pressed = false;

  bool tryLine = false;  // the line began with `try`

  auto object = [&](const std::string& path) -> GameObject* { return FindByPath(engine_.Roots(), path); };
  // The enabled scripts of a class on active objects, in scene order.
  auto liveScripts = [&](const std::string& cls) {
    // An unknown class is a mistake in the script and stops the run even on a `try` line, while a
    // known class with no live script counts as a missing target.
    const TypeInfo* type = TypeRegistry::Find(cls);
    if (!type) Malformed("unknown class " + Quote(cls));
    std::vector<Component*> out;
    for (GameObject* root : engine_.Roots()) {
      std::vector<GameObject*> stack{root};
      while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Dropping the object before its children are pushed skips its whole subtree, which cannot
        // be active either.
        if (!o->activeInHierarchy()) continue;
        for (auto& c : o->components())
          if (&c->type() == type && c->enabled()) out.push_back(c.get());
        // Pushed last to first, so the stack hands back the first child first and the order is
        // parent, then children from top to bottom. The i of @Class[i] depends on this order.
        for (int i = o->childCount() - 1; i >= 0; --i) stack.push_back(o->GetChild(i));
      }
    }
    if (out.empty()) Missing("no live script of class " + cls);
    return out;
  };
  // @Class[i]: the object of the i-th live script of that class.
  auto scriptTarget = [&](const std::string& written) -> GameObject* {
    size_t br = written.find('[');
    // `br < 2` means no class name stands between @ and [. For "@Coin[12]" br is 5, the class is
    // the 4 characters from 1, and the index is the 9 - 5 - 2 = 2 characters after the bracket.
    if (br == std::string::npos || br < 2 || written.back() != ']') Malformed("expected @Class[i] or @Class.field, not " + Quote(written));
    int index = Count(written.substr(br + 1, written.size() - br - 2), "an index");
    std::vector<Component*> scripts = liveScripts(written.substr(1, br - 1));
    if (index >= static_cast<int>(scripts.size()))
      Missing(written + ": no index " + std::to_string(index) + " among the " + std::to_string(scripts.size()) +
              " live scripts of class " + written.substr(1, br - 1));
    return &scripts[index]->gameObject();
  };
  // Takes the object a field of the class's first live script refers to. The index here picks an
  // element of the field, not a script: @Spawner.coins[2] is element 2 of `coins` on the first
  // Spawner. Without brackets it is 0.
  auto fieldTarget = [&](const std::string& written) -> GameObject* {
    // @Class.field or @Class.field[i]
    size_t dot = written.find('.');
    if (dot == std::string::npos || dot < 2) Malformed("expected @Class.field, not " + Quote(written));
    std::string cls = written.substr(1, dot - 1), field = written.substr(dot + 1);
    int index = 0;
    if (size_t br = field.find('['); br != std::string::npos) {
      if (field.back() != ']') Malformed("expected @Class.field[i], not " + Quote(written));
      index = Count(field.substr(br + 1, field.size() - br - 2), "an index");
      field = field.substr(0, br);
    }
    const TypeInfo* type = TypeRegistry::Find(cls);
    if (!type) Malformed("unknown class " + Quote(cls));
    const FieldInfo* f = type->FindField(field);
    if (!f) Malformed("class " + cls + " has no field " + Quote(field));
    GameObject* t = f->target(*liveScripts(cls).front(), index);
    if (!t) Missing(written + " references nothing");
    return t;
  };
  // Reads one target from the tokens at `at`, advancing it.
  auto target = [&](const std::vector<std::string>& t, size_t& at) -> Target {
    if (at >= t.size()) Malformed("a target is missing");
    Target out;
    double x, y;
    // Numbers are tried first, so a screen point takes two words and `at` moves by 2; other
    // targets take one. This lets drag read two targets in a row, as in `drag /Ball 300 400`.
    if (ParseNumber(t[at], x)) {
      if (at + 1 >= t.size() || !ParseNumber(t[at + 1], y)) Malformed("a screen point needs X and Y");
      out.point = {static_cast<float>(x), static_cast<float>(y)};
      out.text = t[at] + " " + t[at + 1];
      at += 2;
      return out;
    }
    out.text = t[at];
    if (t[at][0] == '@') {
      out.object = t[at].find('.') == std::string::npos ? scriptTarget(t[at]) : fieldTarget(t[at]);
    } else if (t[at][0] == '/') {
      out.object = object(t[at]);
      if (!out.object) Missing("no object at " + Quote(t[at]));
    } else {
      Malformed("a target is an /object/path, @Class[i], @Class.field or X Y, not " + Quote(t[at]));
    }
    // A point has returned already, and the branches above throw rather than leave a null object,
    // so the object can be used here. Without `try`, an inactive object is accepted, which
    // expect-inactive needs.
    if (tryLine && !out.object->activeInHierarchy()) Missing(t[at] + " is not active");
    ++at;
    return out;
  };
  auto pointAt = [&](const Target& t) { return t.object ? ScreenCentre(*t.object) : t.point; };
  auto frame = [&](int n = 1) { engine_.RunFrames(n); };
  // Counts the words after the command itself. Commands with a target cannot use it for the
  // target, which may be one word or two; they check `at` after reading it.
  auto expectArgs = [&](const std::vector<std::string>& t, size_t min, size_t max) {
    if (t.size() - 1 < min || t.size() - 1 > max) Malformed("wrong number of arguments for " + t[0]);
  };

  try {
    for (;;) {
      std::vector<std::string> t;
      try {
        // Counted before reading, so an error while reading names the line it occurred on, and
        // after the loop lineNo - 1 is the last line that was read.
        ++lineNo;
        if (!ReadLine(script, line)) break;
        // Some editors put this mark at the start of a UTF-8 file; left in, it would become part
        // of the first command's name.
        if (lineNo == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
        t = Tokenize(line);
      } catch (ScriptError& e) {
        e.message = "line " + std::to_string(lineNo) + ": " + e.message;
        throw;
      }
      if (t.empty()) continue;
      // Set afresh for each line with words, because both the target lookup and the catch below
      // read it.
      tryLine = t[0] == "try";
      try {
        if (tryLine) {
          t.erase(t.begin());
          if (t.empty() || !IsPointerCommand(t[0])) Malformed("try goes before tap, press, move or drag");
        }
        const std::string& cmd = t[0];
        size_t at = 1;
        if (cmd == "wait") {
          expectArgs(t, 1, 1);
          double s = Number(t[1], "seconds");
          if (s < 0 || s > 1e5) Malformed("seconds must be from 0 to 100000");
          engine_.RunSeconds(s);
        } else if (cmd == "wait-network") {
          expectArgs(t, 1, 1);
          double s = Number(t[1], "seconds");
          if (s < 0 || s > 600) Malformed("seconds must be from 0 to 600");
          RunUntilNetworkIdle(engine_, s);
        } else if (cmd == "frames") {
          expectArgs(t, 1, 1);
          engine_.RunFrames(Count(t[1], "a frame count"));
        } else if (cmd == "tap") {
          // The target is resolved before any input is set, so a `try` line that is skipped leaves
          // the finger and the game untouched. The other pointer commands keep the same order.
          Target tg = target(t, at);
          if (at != t.size()) Malformed("tap takes one target");
          pointer = pointAt(tg);
          input.SetPointer(pointer, true);
          // The press and the release each get a frame of their own; set together without one
          // between, the second would overwrite the first before the game ran.
          frame();
          input.SetPointer(pointer, false);
          frame();
          pressed = false;
        } else if (cmd == "press") {
          Target tg = target(t, at);
          if (at != t.size()) Malformed("press takes one target");
          pointer = pointAt(tg);
          input.SetPointer(pointer, true);
          pressed = true;
          frame();
        } else if (cmd == "move") {
          Target tg = target(t, at);
          if (at != t.size()) Malformed("move takes one target");
          pointer = pointAt(tg);
          // With the finger up this only moves the pointer; after `press` it drags.
          input.SetPointer(pointer, pressed);
          frame();
        } else if (cmd == "release") {
          expectArgs(t, 0, 0);
          input.SetPointer(pointer, false);
          pressed = false;
          frame();
        } else if (cmd == "drag") {
          Target from = target(t, at);
          Target to = target(t, at);
          double seconds = 0.5;
          if (at < t.size()) seconds = Number(t[at++], "seconds");
          if (at != t.size()) Malformed("drag takes two targets and a duration");
          if (seconds < 0 || seconds > 1e5) Malformed("seconds must be from 0 to 100000");
          // Both ends are fixed before the press, so an object that follows the finger does not
          // shift the path's end.
          Vec2 a = pointAt(from), b = pointAt(to);
          input.SetPointer(a, true);
          frame();
          // One step per frame at 60 a second, and at least one so that a drag of 0 seconds still
          // reaches its end. The default 0.5 seconds gives 30 steps, plus one frame for the press
          // and one for the release.
          int steps = std::max(1, static_cast<int>(std::lround(seconds * 60)));
          for (int i = 1; i <= steps; ++i) {
            input.SetPointer(a + (b - a) * (static_cast<float>(i) / steps), true);
            frame();
          }
          input.SetPointer(b, false);
          frame();
          pointer = b;
          pressed = false;
        } else if (cmd == "trace" || cmd == "trace-shape") {
          // A finger along the current stroke's own geometry at an even speed, lifted at its
          // end; trace-shape does so for every stroke left, and fails on one that does not end.
          double seconds = 1.0;
          if (at < t.size()) seconds = Number(t[at++], "seconds");
          if (at != t.size() || seconds <= 0 || seconds > 60) Malformed(cmd + " takes a duration from 0 to 60 seconds");
          const int kMaxStrokes = 64;
          for (int stroke = 0; stroke < (cmd == "trace" ? 1 : kMaxStrokes); ++stroke) {
            // Asked again for each stroke, as finishing one may change the guide or its stroke.
            // With no stroke left, trace-shape ends without an error, even on its first pass;
            // `trace` fails.
            TraceGuide* guide = TraceGuide::Current();
            std::vector<Vec2> route = guide ? guide->CurrentStrokeOnScreen() : std::vector<Vec2>{};
            if (route.empty()) {
              if (stroke == 0 && cmd == "trace") Failed("there is no stroke to trace");
              break;
            }
            // along[i] is the length of the route from its start to point i, so it never
            // decreases, and its last value is the whole length.
            std::vector<float> along{0};
            for (size_t i = 1; i < route.size(); ++i) {
              Vec2 d = route[i] - route[i - 1];
              along.push_back(along.back() + std::sqrt(d.x * d.x + d.y * d.y));
            }
            input.SetPointer(route.front(), true);
            frame();
            int steps = std::max(1, static_cast<int>(std::lround(seconds * 60)));
            size_t segment = 1;
            for (int i = 1; i <= steps; ++i) {
              // Equal distances per frame keep the speed even however unevenly the points are
              // spaced. With along = {0, 3, 7} and 60 steps, step 30 is at 3.5: segment moves on
              // to 2, f is (3.5 - 3) / 4 = 0.125, and the finger is an eighth of the way from
              // point 1 to point 2.
              float distance = along.back() * static_cast<float>(i) / static_cast<float>(steps);
              while (segment + 1 < route.size() && along[segment] < distance) ++segment;
              Vec2 p = route.front();
              if (route.size() > 1) {
                float span = along[segment] - along[segment - 1];
                // Two equal points in a row give a span of 0; using 1 avoids dividing by it and
                // lands on the later point.
                float f = span > 0 ? (distance - along[segment - 1]) / span : 1;
                p = route[segment - 1] + (route[segment] - route[segment - 1]) * f;
              }
              input.SetPointer(p, true);
              frame();
            }
            pointer = route.back();
            input.SetPointer(pointer, false);
            pressed = false;
            frame();
            // The same stroke still being current after the finger was lifted means it was not
            // accepted. Stopping here keeps the loop from tracing it again.
            if (cmd == "trace-shape" && TraceGuide::Current() && TraceGuide::Current()->CurrentStrokeOnScreen() == route)
              Failed("the stroke did not complete");
          }
        } else if (cmd == "print-stroke") {
          // The current stroke's points on the screen, for a finger driven from outside.
          expectArgs(t, 0, 0);
          TraceGuide* guide = TraceGuide::Current();
          std::vector<Vec2> route = guide ? guide->CurrentStrokeOnScreen() : std::vector<Vec2>{};
          if (route.empty()) Failed("there is no stroke to print");
          out_ << "stroke";
          for (Vec2 p : route) out_ << ' ' << std::lround(p.x) << ' ' << std::lround(p.y);
          out_ << "\n";
        } else if (cmd == "key") {
          expectArgs(t, 1, 1);
          if (t[1] != "back") Malformed("the only key is back");
          // Down and up each need a frame, as in a tap.
          input.SetKey(Key::Escape, true);
          frame();
          input.SetKey(Key::Escape, false);
          frame();
        } else if (cmd == "scene") {
          expectArgs(t, 1, 1);
          // The name is passed even when the script gave an index, so both forms load the same
          // way. The load error is read only after a frame has run.
          engine_.LoadScene(SceneOf(engine_, t[1]).name);
          frame();
          if (!engine_.lastLoadError().empty()) Failed("could not load scene " + t[1] + ": " + engine_.lastLoadError());
        } else if (cmd == "expect-scene") {
          expectArgs(t, 1, 1);
          // Called only for its check: a scene not in the build list is a mistake in the script
          // (exit 2) instead of an expectation that could never hold (exit 1).
          SceneOf(engine_, t[1]);
          Scene* s = engine_.activeScene();
          std::string found = s ? s->name() + " (index " + std::to_string(s->buildIndex()) + ")" : "no scene";
          bool ok = s && (s->name() == t[1] || std::to_string(s->buildIndex()) == t[1]);
          if (!ok) Failed("expected scene " + t[1] + ", found " + found);
        } else if (cmd == "expect-active" || cmd == "expect-inactive") {
          Target tg = target(t, at);
          if (at != t.size() || !tg.object) Malformed(cmd + " takes one object");
          bool want = cmd == "expect-active";
          // An object that is active itself but sits under an inactive parent counts as inactive.
          // @Class[i] finds only active objects, so expect-inactive needs a path or a field that
          // refers to the object.
          if (tg.object->activeInHierarchy() != want)
            Failed("expected " + tg.text + (want ? " active" : " inactive") + ", found it " +
                   (want ? "inactive" : "active"));
        } else if (cmd == "expect-pos") {
          Target tg = target(t, at);
          // After the target, two words remain for X and Y, or three with a tolerance.
          if (!tg.object || t.size() - at < 2 || t.size() - at > 3) Malformed("expect-pos TARGET X Y [TOLERANCE]");
          double x = Number(t[at], "X"), y = Number(t[at + 1], "Y");
          double tol = t.size() - at == 3 ? Number(t[at + 2], "tolerance") : 0.01;
          // Compares the position relative to the parent, and z is not checked.
          Vec3 p = tg.object->localPosition();
          if (std::fabs(p.x - x) > tol || std::fabs(p.y - y) > tol) {
            std::ostringstream m;
            m << "expected " << tg.text << " at (" << x << ", " << y << "), found (" << p.x << ", " << p.y << ")";
            Failed(m.str());
          }
        } else if (cmd == "expect-text") {
          Target tg = target(t, at);
          if (!tg.object || t.size() - at != 1) Malformed("expect-text TARGET \"TEXT\"");
          const Text* text = tg.object->GetComponent<Text>();
          if (!text) Failed(tg.text + " has no Text");
          if (text->text != t[at]) Failed("expected " + tg.text + " to read \"" + t[at] + "\", found \"" + text->text + "\"");
        } else if (cmd == "expect-log") {
          expectArgs(t, 1, 1);
          const auto& entries = Debug::Entries();
          const size_t dropped = Debug::Dropped();  // the cursor counts from the log's start
          // Turns the cursor into an index of the entries still kept. With 100 dropped, a cursor
          // of 120 starts at entry 20, and one of 95 starts at 0 because the entries it pointed to
          // are gone.
          size_t i = std::max(logCursor_, dropped) - dropped;
          while (i < entries.size() && entries[i].text.find(t[1]) == std::string::npos) ++i;
          if (i >= entries.size()) Failed("expected a log line containing \"" + t[1] + "\", found none");
          // Moves past the match, so each expect-log must find a later line than the one before,
          // and one log line cannot satisfy two of them. The cursor is a member, so it carries
          // over to another Run on the same object.
          logCursor_ = dropped + i + 1;
        } else if (cmd == "expect-pref" || cmd == "print-pref") {
          expectArgs(t, cmd == "expect-pref" ? 2 : 1, cmd == "expect-pref" ? 2 : 1);
          PrefsStore& prefs = PrefsStore::Current();
          std::string value = "(absent)";
          if (prefs.HasKey(t[1])) {
            // The getters take a default, which is used here to find the stored type: a string is
            // recognised by not getting this marker back.
            const std::string none = "\x01";
            if (std::string s = prefs.GetString(t[1], none); s != none) {
              // Two different defaults give the same answer only if neither was used, so the value
              // is an integer. Otherwise it is read as a float.
              value = s;
            } else if (prefs.GetInt(t[1], 1) == prefs.GetInt(t[1], 2)) {
              value = std::to_string(prefs.GetInt(t[1]));
            } else {
              std::ostringstream f;
              f << prefs.GetFloat(t[1]);
              value = f.str();
            }
          }
          if (cmd == "print-pref") {
            out_ << t[1] << " = " << value << "\n" << std::flush;  // a program driving the game reads it now
          } else {
            double want, got;
            // Text must match exactly, or both sides must be numbers closer than 1e-6. So 0.50
            // matches a stored 0.5, and 1000000 matches a float printed as 1e+06. An absent key
            // can be expected with "(absent)".
            bool same = value == t[2] || (ParseNumber(t[2], want) && ParseStored(value, got) && std::fabs(want - got) < 1e-6);
            if (!same) Failed("expected " + t[1] + " = " + t[2] + ", found " + value);
          }
        } else if (cmd == "dump") {
          expectArgs(t, 0, 1);
          std::vector<GameObject*> roots;
          if (t.size() == 2) {
            Target tg = target(t, at);
            if (!tg.object) Malformed("dump takes an object");
            roots.push_back(tg.object);
          } else {
            roots = engine_.Roots();
          }
          // A std::function, because the lambda calls itself for the children. Each level is
          // indented by two blanks, and inactive objects are printed with their children.
          std::function<void(GameObject*, int)> print = [&](GameObject* o, int depth) {
            Vec3 p = o->localPosition();
            out_ << std::string(depth * 2, ' ') << o->name << (o->activeSelf() ? "" : " (inactive)") << " @ ("
                 << p.x << ", " << p.y << ", " << p.z << ")";
            for (auto& c : o->components()) out_ << " [" << c->type().name << (c->enabled() ? "" : " disabled") << "]";
            out_ << "\n";
            for (int i = 0; i < o->childCount(); ++i) print(o->GetChild(i), depth + 1);
          };
          for (GameObject* r : roots) print(r, 0);
        } else if (cmd == "screenshot") {
          expectArgs(t, 1, 1);
          if (!engine_.backend().Screenshot(engine_, t[1])) Failed("could not write the screenshot " + t[1]);
        } else {
          Malformed("unknown command " + Quote(cmd));
        }
        // Checked after each command that ran, since frames run by it may have made the game quit.
        // Blank lines and comments after it do not count as lines left.
        if (engine_.quitRequested()) {
          // Lines after the one that quit cannot run: that is a failure unless none are left.
          for (std::string rest; ReadLine(script, rest);)
            if (!Tokenize(rest).empty()) Failed("the game quit; the lines after this one did not run");
          out_ << "line " << lineNo << ": the game quit\n";
          return 0;
        }
      } catch (ScriptError& e) {
        // Only a missing or inactive target is skipped; malformed words and other failures on a
        // `try` line still end the run.
        if (tryLine && e.targetMissing) continue;  // the move is not offered: nothing happens
        e.message = "line " + std::to_string(lineNo) + ": " + e.message;
        // Rethrows the same object, caught by reference, so the message with its line number
        // reaches the outer catch.
        throw;
      }
    }
    // A stream that stopped on a read error (a folder given as the script) did not run.
    if (script.bad()) Malformed("the script cannot be read after line " + std::to_string(lineNo - 1));
  } catch (const ScriptError& e) {
    // The one place where errors are printed, so a run reports a single message at most.
    err_ << e.message << "\n";
    return e.code;
  }
  return 0;
}

}  // namespace pw
