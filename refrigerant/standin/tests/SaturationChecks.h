#pragma once
// The saturation states at 0 degC of the shared reference table, for the tests of the stand-in and
// of the binding that loads it.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct TSaturationCheck {
  std::string Name;
  double T, PBubble, PDew, RhoLiq, RhoVap, HLiq, HVap, SLiq, SVap;
};

inline std::vector<TSaturationCheck> ReadSaturationChecks(const std::string& ReferenceDir) {
  std::ifstream In(ReferenceDir + "saturation-checks.tsv");
  std::vector<TSaturationCheck> Out;
  std::string Line;
  while (std::getline(In, Line)) {
    if (Line.empty() || Line[0] == '#' || Line.rfind("designation", 0) == 0) continue;
    std::istringstream S(Line);
    TSaturationCheck C;
    S >> C.Name >> C.T >> C.PBubble >> C.PDew >> C.RhoLiq >> C.RhoVap >> C.HLiq >> C.HVap >> C.SLiq >> C.SVap;
    Out.push_back(C);
  }
  return Out;
}
