#pragma once
// A system library loaded while the game runs instead of linked to it: for libraries the
// first frame does not need, whose loading would otherwise delay every launch.
#include <string>

namespace pw {

class SharedLibrary {
 public:
  // Loads the library file by name, as the system's loader finds it. It stays loaded until
  // the process ends: its functions may be called until then.
  explicit SharedLibrary(const char* file);

  // Sets `function` to the library's function of that name, or to null, noting the first
  // failure in error().
  template <typename F>
  void Bind(const char* name, F& function) {
    function = reinterpret_cast<F>(Find(name));
  }

  // "" when the library loaded and every function bound; else what went wrong first.
  const std::string& error() const { return error_; }

 private:
  void* Find(const char* name);

  std::string file_;
  void* handle_ = nullptr;
  std::string error_;
};

// A struct of a library's function pointers, bound once, with what went wrong, if anything.
template <typename Functions>
struct LoadedFunctions {
  Functions functions{};
  std::string error;
  // The functions, or null when they could not all be bound.
  const Functions* get() const { return error.empty() ? &functions : nullptr; }
};

// Loads `file` and calls bind(library, functions) to bind the functions.
template <typename Functions, typename Bind>
LoadedFunctions<Functions> LoadFunctions(const char* file, Bind bind) {
  SharedLibrary library(file);
  LoadedFunctions<Functions> loaded;
  bind(library, loaded.functions);
  loaded.error = library.error();
  return loaded;
}

}  // namespace pw
