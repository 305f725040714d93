// Fluid and mixture files of the REFPROP stand-in ("Fluids/<name>.fld", "Mixtures/<name>.mix"),
// read by the library itself, loaded with dlopen as the backend loads it: the input is set up once
// as a pure fluid and once as a mixture, and a fluid that sets up answers its critical point, a
// saturation state and a flash.

#include "FuzzSupport.h"

#include "refrigerant/RefpropApi.h"

#include <dlfcn.h>

#include <array>
#include <filesystem>
#include <string>

namespace {

#define FUZZ_REFPROP_POINTER(Name, Required, Parameters) T##Name Name = nullptr;
struct TLibrary
{
  REFPROP_ENTRY_POINTS(FUZZ_REFPROP_POINTER)
};
#undef FUZZ_REFPROP_POINTER

TLibrary Library;
std::string Root;

template <std::size_t N>
std::array<char, N> Buffer(const std::string& Text)
{
  std::array<char, N> buffer{};
  Text.copy(buffer.data(), N - 1);
  return buffer;
}

void Answer(double* Z)
{
  std::array<char, REFPROP_FILE_BUFFER> error{};
  TrpInt ierr = 0;
  double tc = 0, pc = 0, dc = 0;
  Library.CRITPdll(Z, &tc, &pc, &dc, &ierr, error.data(), REFPROP_FILE_BUFFER);
  if (ierr > 0)
    return;
  double t = 0.8 * tc, p = 0, dl = 0, dv = 0;
  double x[REFPROP_NC_MAX] = {}, y[REFPROP_NC_MAX] = {};
  TrpInt kph = 1;
  Library.SATTdll(&t, Z, &kph, &p, &dl, &dv, x, y, &ierr, error.data(), REFPROP_FILE_BUFFER);
  double tf = 0.9 * tc, pf = 100, d = 0, q = 0, e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0;
  Library.TPFLSHdll(&tf, &pf, Z, &d, &dl, &dv, x, y, &q, &e, &h, &s, &cv, &cp, &w, &ierr, error.data(),
                    REFPROP_FILE_BUFFER);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  void* handle = dlopen(REFPROP_STANDIN_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "%s\n", dlerror());
    std::abort();
  }
#define FUZZ_REFPROP_LOOKUP(Name, Required, Parameters)           \
  Library.Name = reinterpret_cast<T##Name>(dlsym(handle, #Name)); \
  FUZZ_CHECK(Library.Name != nullptr);
  REFPROP_ENTRY_POINTS(FUZZ_REFPROP_LOOKUP)
#undef FUZZ_REFPROP_LOOKUP

  // The library's folders: its fluid files and mixture coefficient file, and a folder for the input.
  Root = FuzzFolder() + "refprop/";
  std::filesystem::create_directories(Root + "Mixtures");
  std::filesystem::copy(std::string(REFPROP_STANDIN_DIR) + "Fluids", Root + "Fluids",
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  auto path = Buffer<REFPROP_FILE_BUFFER>(Root);
  Library.SETPATHdll(path.data(), REFPROP_FILE_BUFFER);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  const std::string fluid = Root + "Fluids/FUZZ.FLD";
  const std::string mixture = Root + "Mixtures/FUZZ.MIX";
  WriteFuzzFile(fluid, FuzzText(Data, Size));
  WriteFuzzFile(mixture, FuzzText(Data, Size));
  auto coefficients = Buffer<REFPROP_FILE_BUFFER>(Root + "Fluids/hmx.bnc");
  auto reference = Buffer<REFPROP_CODE_BUFFER + 1>("DEF");
  std::array<char, REFPROP_FILE_BUFFER> error{};
  TrpInt ierr = 0;

  TrpInt nc = 1;
  auto files = Buffer<REFPROP_FILES_BUFFER>(fluid);
  Library.SETUPdll(&nc, files.data(), coefficients.data(), reference.data(), &ierr, error.data(), REFPROP_FILES_BUFFER,
                   REFPROP_FILE_BUFFER, REFPROP_CODE_BUFFER, REFPROP_FILE_BUFFER);
  if (ierr <= 0) {
    double z[REFPROP_NC_MAX] = {1.0};
    Answer(z);
  }

  auto name = Buffer<REFPROP_FILE_BUFFER>(mixture);
  std::array<char, REFPROP_FILES_BUFFER> components{};
  double z[REFPROP_NC_MAX] = {};
  Library.SETMIXdll(name.data(), coefficients.data(), reference.data(), &nc, components.data(), z, &ierr, error.data(),
                    REFPROP_FILE_BUFFER, REFPROP_FILE_BUFFER, REFPROP_CODE_BUFFER, REFPROP_FILES_BUFFER,
                    REFPROP_FILE_BUFFER);
  if (ierr <= 0) {
    FUZZ_CHECK(nc >= 1 && nc <= REFPROP_NC_MAX);
    Answer(z);
  }
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  for (const char* name : {"Fluids/R32.fld", "Fluids/CO2.fld", "Mixtures/R407C.mix", "Mixtures/R448A.mix"})
    std::filesystem::copy_file(std::string(REFPROP_STANDIN_DIR) + name,
                               Folder + std::filesystem::path(name).filename().string(),
                               std::filesystem::copy_options::overwrite_existing);
  // A mixture naming a component file outside the fluid folder.
  WriteFuzzFile(Folder + "fault-component-outside-the-folder",
                "component\t../Fluids/R32.fld\t50\ncomponent\tR125.fld\t50\nfluid_name\tR410A\n");
}
