#pragma once
// What an equation object of each backend is made with. Each object keeps its own copy, so two
// objects made with different settings in one process never see each other's; the wrapper list keeps
// the settings its shared objects are made with.

#include <string>

namespace trellisor {

struct TAserepSettings
{
  // Folder of the library; empty means the program folder.
  std::string LibPath;
  // Without a library, "R744" is computed by the built-in CO2 equations (the wrapper list falls back
  // to them).
  bool FallbackToInternalCO2 = true;
};

struct TRefpropSettings
{
  // The library folder; empty means the program folder.
  std::string LibPath;
  // Mixtures get the library's saturation splines where it offers them.
  bool UseSaturationSplines = true;
};

}  // namespace trellisor
