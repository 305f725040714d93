#pragma once
// Sets an environment variable for the life of the object and restores the old value (or its
// absence) afterwards; tests point the per-user folders (XDG_*) and TMPDIR at temporary folders.

#include <cstdlib>
#include <optional>
#include <string>

namespace trellisor {

class TScopedEnv
{
public:
  TScopedEnv(const char* Name, const std::string& Value) : FName(Name)
  {
    if (const char* Old = std::getenv(Name))
      FOld = Old;
    ::setenv(Name, Value.c_str(), 1);
  }
  TScopedEnv(const TScopedEnv&) = delete;
  TScopedEnv& operator=(const TScopedEnv&) = delete;
  ~TScopedEnv()
  {
    if (FOld)
      ::setenv(FName.c_str(), FOld->c_str(), 1);
    else
      ::unsetenv(FName.c_str());
  }

private:
  std::string FName;
  std::optional<std::string> FOld;
};

}  // namespace trellisor
