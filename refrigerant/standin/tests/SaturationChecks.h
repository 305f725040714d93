#pragma once
// The saturation states of the shared reference tables at -20, 0 and 40 degC, for the tests of the
// stand-in and of the bindings that load it. A fluid above its critical temperature has no state in a
// table ("inf" in every column) and is left out.
#include <array>
#include <ostream>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace trellisor {

struct TSaturationCheck
{
  std::string Name;
  double T, PBubble, PDew, RhoLiq, RhoVap, HLiq, HVap, SLiq, SVap;
};

// The three tables, coldest first, each with a name for the tests that run once per table.
struct TSaturationTable
{
  const char* Name;
  const char* File;
};
inline constexpr std::array<TSaturationTable, 3> SaturationTables = {
  {{"At253K", "saturation-253.15.tsv"}, {"At273K", "saturation-checks.tsv"}, {"At313K", "saturation-313.15.tsv"}}};

inline std::vector<TSaturationCheck> ReadSaturationChecks(const std::string& ReferenceDir,
                                                          const std::string& File = "saturation-checks.tsv")
{
  std::ifstream In(ReferenceDir + File);
  std::vector<TSaturationCheck> Out;
  std::string Line;
  while (std::getline(In, Line)) {
    if (Line.empty() || Line[0] == '#' || Line.rfind("designation", 0) == 0)
      continue;
    std::istringstream S(Line);
    TSaturationCheck C;
    S >> C.Name >> C.T >> C.PBubble >> C.PDew >> C.RhoLiq >> C.RhoVap >> C.HLiq >> C.HVap >> C.SLiq >> C.SVap;
    if (!S.fail() && std::isfinite(C.PBubble) && std::isfinite(C.PDew))
      Out.push_back(C);
  }
  return Out;
}

inline void PrintTo(const TSaturationTable& Table, std::ostream* Out) { *Out << Table.File; }

// Blends within 3 % of the reference bubble and dew pressures, pure fluids within 1 %.
inline bool IsReferenceBlend(const std::string& Name) { return Name.size() >= 5 && (Name[1] == '4' || Name[1] == '5'); }
inline double SaturationPressureTolerance(const std::string& Name) { return IsReferenceBlend(Name) ? 0.03 : 0.01; }

}  // namespace trellisor
