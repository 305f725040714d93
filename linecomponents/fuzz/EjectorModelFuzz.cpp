// Ejector module files from outside: the input is the file. A model that held a good file either
// takes the new one whole and evaluates it (or fails the evaluation with the arithmetic and index
// errors the model names), or refuses it with EEjectorBinModel and computes exactly as before.

#include "FuzzSupport.h"

#include "linecomponents/components/EjectorBinModel.h"
#include "linecomponents/numeric/MathErrors.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace trellisor;

namespace {

// A module file of N outputs, M centres, 5 inputs and K modes, its values made up but regular.
std::string ModuleFile(std::int32_t N, std::int32_t M, std::int32_t K, std::int32_t Basis)
{
  constexpr std::int32_t P = 5;
  std::string bytes;
  auto put = [&bytes](const void* Value, std::size_t Size) { bytes.append(static_cast<const char*>(Value), Size); };
  for (const std::int32_t value : {N, M, P, K, Basis})
    put(&value, 4);
  auto doubles = [&](std::int64_t Count, double First, double Step) {
    for (std::int64_t i = 0; i < Count; ++i) {
      const double value = First + Step * static_cast<double>(i % 7);
      put(&value, 8);
    }
  };
  doubles(std::int64_t{K} * N, 0.01, 0.002);  // PHI
  doubles(std::int64_t{M} * P, 0.0, 0.3);     // UN
  doubles(std::int64_t{M} * K, 1.0, 0.5);     // B
  doubles(N, 0.0, 0.01);                      // U_MIN
  doubles(N, 1.0, 0.01);                      // U_MAX
  doubles(P, -20.0, 0.0);                     // UN_MIN
  doubles(P, 20.0, 0.0);                      // UN_MAX
  doubles(1, 1.5, 0.0);                       // SMP
  doubles(N, 0.0, 0.0);                       // U_MEAN
  doubles(P, 50.0, 10.0);                     // UN_MEAN
  return bytes;
}

bool SameResult(double A, double B) { return A == B || (std::isnan(A) && std::isnan(B)); }

// The evaluation at a transcritical CO2 working point; false when it fails as the model may.
bool Evaluate(const TEjectorBinModel& Model, double& Motive, double& Suction)
{
  try {
    Model.CalcMassFlows(90e5, 300e3, 28e5, 430e3, 36e5, Motive, Suction);
    return true;
  } catch (const EMathError&) {
  } catch (const EQyFloatVector&) {
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  const std::string good = FuzzFolder() + "good.dat";
  const std::string file = FuzzFolder() + "input.dat";
  WriteFuzzFile(good, ModuleFile(10, 3, 2, 1));
  WriteFuzzFile(file, FuzzText(Data, Size));

  TEjectorBinModel model;
  model.LoadParameters(good);
  model.SetCount(2);
  double motive = 0, suction = 0;
  FUZZ_CHECK(Evaluate(model, motive, suction));
  try {
    model.LoadParameters(file);
  } catch (const EEjectorBinModel&) {
    double motiveAfter = 0, suctionAfter = 0;
    FUZZ_CHECK(model.FileName() == good && model.im_N() == 10 && model.im_M() == 3 && model.im_K() == 2);
    FUZZ_CHECK(Evaluate(model, motiveAfter, suctionAfter));
    FUZZ_CHECK(motiveAfter == motive && suctionAfter == suction);
    return 0;
  }
  FUZZ_CHECK(model.FileName() == file);
  TEjectorBinModel copy;
  copy.Assign(model);
  double copyMotive = 0, copySuction = 0;
  const bool evaluated = Evaluate(model, motive, suction);
  FUZZ_CHECK(Evaluate(copy, copyMotive, copySuction) == evaluated);
  if (evaluated)
    FUZZ_CHECK(SameResult(copyMotive, motive) && SameResult(copySuction, suction));
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  for (const std::int32_t basis : {1, 2, 3, 4})
    WriteFuzzFile(Folder + "basis-" + std::to_string(basis), ModuleFile(12, 4, 3, basis));
  WriteFuzzFile(Folder + "nine-outputs", ModuleFile(9, 2, 2, 4));
  const std::string full = ModuleFile(10, 2, 2, 1);
  WriteFuzzFile(Folder + "cut-after-the-matrices", full.substr(0, 20 + 8 * (2 * 10 + 2 * 5 + 2 * 2) + 13));
  // A zero count of a later block once passed the length check and changed the model half-way.
  std::string zeroK = ModuleFile(10, 2, 2, 1);
  const std::int32_t zero = 0;
  std::memcpy(zeroK.data() + 12, &zero, 4);
  WriteFuzzFile(Folder + "fault-zero-count-of-a-later-block", zeroK);
}
