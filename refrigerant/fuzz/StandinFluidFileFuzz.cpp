// Fluid files of the ASEREP stand-in ("AserepFluids/<name>.ref"), pure fluids and blends naming
// their component files, read as the library reads them: through the fluid folder's cache into a
// fluid of the core, which then answers a few states; the same text also as the folder's pair file of
// the mixture model. A file either gives a fluid or none; nothing crashes or runs away.

#include "FuzzSupport.h"

#include "refrigerant/standin/FluidCore.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

using namespace trellisor;

namespace {

const std::string& Folder()
{
  static const std::string folder = FuzzFolder() + "AserepFluids/";
  return folder;
}

void Exercise(const TStandinFluid& Fluid)
{
  const double tc = Fluid.TCrit();
  const double t = 0.8 * tc;
  double p = 0;
  if (Fluid.BubbleP(t, p) && std::isfinite(p)) {
    double back = 0;
    (void)Fluid.BubbleT(p, back);
    TStandinState state;
    (void)Fluid.StatePX(p, 0.5, state);
  }
  (void)Fluid.DewP(t, p);
  TStandinState state;
  double value = 0;
  if (Fluid.StateTP(0.9 * tc, 1e5, state)) {
    TStandinState again;
    (void)Fluid.StatePH(state.P, state.H, again);
    // The transport lines' correlations at the state's own density.
    (void)Fluid.Viscosity(state.T, state.V, value);
    (void)Fluid.Conductivity(state.T, state.V, value);
  }
  (void)Fluid.LiquidViscosity(t, value);
  (void)Fluid.LiquidConductivity(t, value);
  (void)Fluid.SurfaceTension(t, value);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  // The component files blends name, beside the file under test.
  std::filesystem::create_directories(Folder());
  for (const auto& entry : std::filesystem::directory_iterator(ASEREP_STANDIN_FLUIDS))
    std::filesystem::copy_file(entry.path(), Folder() + entry.path().filename().string(),
                               std::filesystem::copy_options::overwrite_existing);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  const std::string path = Folder() + "FUZZ.ref";
  WriteFuzzFile(path, FuzzText(Data, Size));
  try {
    const TStandinFileContent content = ReadStandinFileContent(path);
    FUZZ_CHECK(content.Pure.Name == "FUZZ");
  } catch (const std::runtime_error&) {
  }

  // The same text as the pair file of the mixture model.
  try {
    for (const TStandinMixturePair& pair : ReadStandinMixturePairs(path))
      FUZZ_CHECK(pair.A != pair.B);
  } catch (const std::runtime_error&) {
  }

  TStandinFluidCache cache;
  cache.SetFolder(Folder());
  if (const TStandinFluid* fluid = cache.Find("FUZZ")) {
    FUZZ_CHECK(fluid->Data().Components.size() == fluid->Data().MassFractions.size());
    Exercise(*fluid);
  }
  return 0;
}

void WriteFuzzSeeds(const std::string& SeedFolder)
{
  // The library's own files, a pure fluid and two blends, as they ship.
  for (const char* name : {"R32", "R744", "R404A", "R448A"})
    std::filesystem::copy_file(std::string(ASEREP_STANDIN_FLUIDS) + name + ".ref", SeedFolder + name + ".ref",
                               std::filesystem::copy_options::overwrite_existing);
  // A pair file with both reducing forms and a departure function.
  WriteFuzzFile(SeedFolder + "MixturePairs.tsv", "pair_source\tR32\tR125\testimated\n"
                                                 "pair_kw\tR32\tR125\t1.0\t0.98\t1.0\t1.015\t1.0\tD1\n"
                                                 "pair_lj\tR125\tR744\t12.5\t-1.2e-6\t1\t0.5\tD1\n"
                                                 "departure_poly\tD1\t-0.0072\t1\t5.5\n"
                                                 "departure_exp\tD1\t0.0087\t3\t1.8\t1\n"
                                                 "departure_gauss\tD1\t0.02\t2\t1.2\t1.0\t0.5\t1.0\t0.9\n");
  // A blend naming a component file outside the fluid folder.
  WriteFuzzFile(SeedFolder + "fault-component-outside-the-folder",
                "component\t../AserepFluids/R32\t50\ncomponent\tR125\t50\nfluid_name\tR410A\n");
}
