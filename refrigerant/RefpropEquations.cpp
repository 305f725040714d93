#include "refrigerant/RefpropEquations.h"

#include "platform/FloatCompare.h"
#include "foundation/Folders.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

struct TNameRow {
  const char* Key;
  const char* Value;
};

// Designations whose REFPROP file is named otherwise. No value equals a later key, so at most one
// row applies.
constexpr TNameRow RefrigToFluidTable[] = {
    {"R50", "Methane"},       {"R170", "Ethane"},       {"E170", "DME"},           {"RE170", "DME"},
    {"R290", "Propane"},      {"R600", "Butane"},       {"R600a", "Isobutan"},     {"R601", "Pentane"},
    {"R601a", "IPentane"},    {"R702", "Hydrogen"},     {"R702p", "ParaHyd"},      {"R704", "Helium"},
    {"R717", "Ammonia"},      {"R718", "Water"},        {"R720", "Neon"},          {"R728", "Nitrogen"},
    {"R729", "Air"},          {"R732", "Oxygen"},       {"R740", "Argon"},         {"R744", "CO2"},
    {"R744A", "N2O"},         {"R764", "SO2"},          {"R1150", "Ethylene"},     {"R1270", "Propylen"},
    {"C318", "RC318"},        {"R507", "R507A"},        {"R1234ze(E)", "R1234zee"}, {"R1233zd(E)", "R1233zde"},
    {"R1224yd(Z)", "R1224ydz"}, {"R1234ze(Z)", "R1234zez"}, {"R1336mzz(Z)", "R1336mzzz"},
};

// File base names offered under another designation.
constexpr TNameRow FluidToRefrigTable[] = {
    {"Methane", "R50"},        {"Ethane", "R170"},       {"DME", "RE170"},          {"Propane", "R290"},
    {"Butane", "R600"},        {"Isobutan", "R600a"},    {"Pentane", "R601"},       {"IPentane", "R601a"},
    {"Hydrogen", "R702"},      {"ParaHyd", "R702p"},     {"Helium", "R704"},        {"Ammonia", "R717"},
    {"Water", "R718"},         {"Neon", "R720"},         {"Nitrogen", "R728"},      {"Air", "R729"},
    {"Oxygen", "R732"},        {"Argon", "R740"},        {"CO2", "R744"},           {"N2O", "R744a"},
    {"SO2", "R764"},           {"Ethylene", "R1150"},    {"Propylen", "R1270"},     {"RC318", "RC318"},
    {"R507A", "R507"},         {"R1224ydz", "R1224yd(Z)"}, {"R1233zde", "R1233zd(E)"}, {"R1234ze", "R1234ze(E)"},
    {"R1234zee", "R1234ze(E)"}, {"R1234zez", "R1234ze(Z)"}, {"R1233zd", "R1233zd(E)"}, {"R1336mzzz", "R1336mzz(Z)"},
};

// Mixtures whose saturation splines the library builds wrongly; they are computed without them.
constexpr const char* NoSplineMixtures[] = {"R437A", "R438A", "R453A"};

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// Copies Text with its terminating zero into a zero-filled buffer; false (and an empty buffer) when it
// does not fit.
template <std::size_t N>
bool CopyToBuffer(const std::string& Text, std::array<char, N>& Buffer)
{
  Buffer.fill(0);
  if (Text.size() >= N)
    return false;
  std::memcpy(Buffer.data(), Text.data(), Text.size());
  return true;
}

template <std::size_t N>
void SetBufferText(std::array<char, N>& Buffer, const std::string& Text)
{
  Buffer.fill(0);
  std::memcpy(Buffer.data(), Text.data(), std::min(Text.size(), N - 1));
}

// A library result that is not a number is no value.
double Checked(double Value) { return std::isfinite(Value) ? Value : NoValue; }

double Clamp01(double Value) { return std::clamp(Value, 0.0, 1.0); }

double Mix(double X, double Bubble, double Dew)
{
  if (!IsValidRefrigValue(Bubble) || !IsValidRefrigValue(Dew))
    return NoValue;
  return (1 - X) * Bubble + X * Dew;
}

} // namespace

std::string RefrigNameToRefpropFluid(const std::string& RNumber)
{
  for (const TNameRow& row : RefrigToFluidTable)
    if (SameText(RNumber, row.Key))
      return row.Value;
  return RNumber;
}

bool RefpropFluidToRefrigName(const std::string& FileName, std::string& RNumber)
{
  for (const TNameRow& row : FluidToRefrigTable)
    if (SameText(FileName, row.Key)) {
      RNumber = row.Value;
      return true;
    }
  if (FileName.size() < 2 || FileName[0] != 'R' || !IsDigit(FileName[1]))
    return false;
  RNumber = FileName;
  if (RNumber.size() >= 3) {
    // R4xx and R5xx are blends, spelt with an upper-case letter ("R404A"); the others take lower case
    // ("R134a", "R1234yf").
    const bool blend = RNumber[1] == '4' || RNumber[1] == '5';
    for (std::size_t i = 2; i < RNumber.size(); ++i)
      if (!IsDigit(RNumber[i]))
        RNumber[i] = blend ? UpCaseChar(RNumber[i]) : LowCaseChar(RNumber[i]);
  }
  return true;
}

// --- Loading ---

TRefpropEquations::TRefpropEquations()
{
  FReferenceState = rsDEF;
  LoadEquations();
}

TRefpropEquations::TRefpropEquations(const std::string& RefpropPath)
{
  FReferenceState = rsDEF;
  LoadEquations(RefpropPath);
}

TRefpropEquations::~TRefpropEquations() { UnloadLibrary(); }

std::string TRefpropEquations::RefpropFileName() { return "libREFPROP.so"; }

void TRefpropEquations::ClearEntryPoints()
{
#define REFPROP_CLEAR_FIELD(Name, Required, Params) F##Name = nullptr;
  REFPROP_ENTRY_POINTS(REFPROP_CLEAR_FIELD)
#undef REFPROP_CLEAR_FIELD
}

void TRefpropEquations::UnloadLibrary()
{
  ClearEntryPoints();
  if (FDLLHandle) {
    dlclose(FDLLHandle);
    FDLLHandle = nullptr;
  }
}

bool TRefpropEquations::LoadEquations()
{
  return LoadEquations(RefpropLibPath.empty() ? GetAppDir() : RefpropLibPath);
}

bool TRefpropEquations::LoadEquations(const std::string& RefpropPath)
{
  UnloadLibrary();
  FLoaded = false;
  // The folder comes with or without its delimiter; both name the same files.
  const std::string folder = IncludeTrailingPathDelimiter(RefpropPath);
  FDllFileName = folder + RefpropFileName();
  FDLLHandle = dlopen(FDllFileName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (FDLLHandle) {
    bool required = true;
#define REFPROP_RESOLVE_FIELD(Name, Required, Params)                  \
  F##Name = reinterpret_cast<T##Name>(dlsym(FDLLHandle, #Name));       \
  if ((Required) && !F##Name)                                           \
    required = false;
    REFPROP_ENTRY_POINTS(REFPROP_RESOLVE_FIELD)
#undef REFPROP_RESOLVE_FIELD
    TrpChar255 path;
    // A library without a required entry point stays loaded (the next load or the destructor frees
    // it) but is not used; so is one whose folder does not fit the library's path buffer.
    if (required && CopyToBuffer(ExcludeTrailingPathDelimiter(folder), path)) {
      FFluidPath = folder + "Fluids" + PathDelim;
      FMixturePath = folder + "Mixtures" + PathDelim;
      FSETPATHdll(path.data(), REFPROP_FILE_BUFFER);
      FMixtureCoefFile = FFluidPath + "hmx.bnc";
      FLoaded = true;
    }
  }
  FFluidFiles.Read = false;
  FMixtureFiles.Read = false;
  return FLoaded;
}

void TRefpropEquations::ReLoadEquations()
{
  const std::string kept = FRNumber;
  FRNumber.clear();
  LoadEquations();
  SetRNumber(kept);
}

bool TRefpropEquations::EnsureLibrary()
{
  if (!FDLLHandle) {
    FReferenceState = rsDEF;
    FLoaded = LoadEquations();
    const std::string kept = FRNumber;
    FRNumber.clear();
    SetRNumber(kept);
  }
  return FInvalidRNum;
}

void TRefpropEquations::SetFluidPath(const std::string& Value)
{
  FFluidPath = Value;
  FFluidFiles.Read = false;
}

void TRefpropEquations::SetMixturePath(const std::string& Value)
{
  FMixturePath = Value;
  FMixtureFiles.Read = false;
}

const std::vector<std::string>& TRefpropEquations::FilesOf(TFolderFiles& Files, const std::string& Folder)
{
  if (!Files.Read || Files.Folder != Folder) {
    Files.Folder = Folder;
    Files.Names.clear();
    if (!Folder.empty())
      EnumFiles(Folder, "*", false, {}, [&Files](const std::string&, const TSearchRec& SearchRec) {
        if (!(SearchRec.Attr & faDirectory))
          Files.Names.push_back(SearchRec.Name);
      });
    Files.Read = true;
  }
  return Files.Names;
}

std::string TRefpropEquations::FindFile(TFolderFiles& Files, const std::string& Folder, const std::string& Name)
{
  const std::vector<std::string>& names = FilesOf(Files, Folder);
  // The library's home file system ignores letter case: "R134a" finds "R134A.fld". An exact match
  // wins over one that differs in case only.
  if (std::find(names.begin(), names.end(), Name) != names.end())
    return Folder + Name;
  for (const std::string& name : names)
    if (SameText(name, Name))
      return Folder + name;
  return {};
}

char* TRefpropEquations::ReferenceLetters()
{
  static constexpr const char* Letters[] = {"DEF", "NBP", "ASH", "IIR"};
  std::memcpy(FReferenceLetters, Letters[FReferenceState], REFPROP_CODE_BUFFER);
  FReferenceLetters[REFPROP_CODE_BUFFER] = 0;
  return FReferenceLetters;
}

// --- Identity, library and fluid ---

std::string TRefpropEquations::GetLastErrStr()
{
  const auto end = std::find(FLastErrStr.begin(), FLastErrStr.end(), '\0');
  const std::string result = Trim(std::string(FLastErrStr.begin(), end));
  FLastErrStr.fill(0);
  return result;
}

std::string TRefpropEquations::ReferenceStr()
{
  if (!FLoaded)
    return "Refprop, library not loaded";
  // The version query: a component count of -1 answers the version times 10000 in the error code.
  FNumComponents = -1;
  TrpInt code = 0;
  TrpChar10000 files{};
  TrpChar255 mixture{};
  char reference[REFPROP_CODE_BUFFER + 1] = {};
  TrpChar255 text{};
  FSETUPdll(&FNumComponents, files.data(), mixture.data(), reference, &code, text.data(), REFPROP_FILES_BUFFER,
            REFPROP_FILE_BUFFER, REFPROP_CODE_BUFFER, REFPROP_FILE_BUFFER);
  return "Refprop, Version " + FloatToStr(code / 10000.0, FormatSettings());
}

void TRefpropEquations::SetFailedFluidConstants()
{
  FPCK = NoValue;
  FTCK = NoValue;
  FVCK = NoValue;
  FDCK = NoValue;
  FMolarMass = NoValue;
}

void TRefpropEquations::SetRNumber(const std::string& Value, const TOnRefrigerantChanged& OnBeforeChange,
                                   const TOnRefrigerantChanged& OnAfterChange)
{
  if (SameText(Value, FRNumber))
    return;
  InitInput();
  if (OnBeforeChange)
    OnBeforeChange(this, FRNumber);
  FErr = false;
  FRNumber = Value;
  FInvalidRNum = false;

  const std::string base = RefrigNameToRefpropFluid(FRNumber);
  std::string path;
  bool mixture = false;
  if (FLoaded) {
    path = FindFile(FFluidFiles, FFluidPath, base + ".fld");
    if (path.empty()) {
      path = FindFile(FMixtureFiles, FMixturePath, base + ".mix");
      mixture = !path.empty();
    }
    if (path.empty())
      path = FindFile(FFluidFiles, FFluidPath, base + ".ppf");
  }

  TrpChar255 coefficients;
  bool valid = false;
  if (path.empty()) {
    SetBufferText(FLastErrStr, "RefProp fluid file not found");
  } else if (!CopyToBuffer(FMixtureCoefFile, coefficients) ||
             !(mixture ? CopyToBuffer(path, FMixtureFileStr) : CopyToBuffer(path, FFluidFilesStr))) {
    SetBufferText(FLastErrStr, "RefProp fluid file path too long");
  } else if (mixture) {
    TrpChar10000 files{};
    FSETMIXdll(FMixtureFileStr.data(), coefficients.data(), ReferenceLetters(), &FNumComponents, files.data(),
               FMoleFractions.data(), &FLastErr, FLastErrStr.data(), REFPROP_FILE_BUFFER, REFPROP_FILE_BUFFER,
               REFPROP_CODE_BUFFER, REFPROP_FILES_BUFFER, REFPROP_FILE_BUFFER);
    // The splines only after a successful set-up: their answer must not hide a failed one.
    const bool splines = std::none_of(std::begin(NoSplineMixtures), std::end(NoSplineMixtures),
                                      [this](const char* Name) { return SameText(FRNumber, Name); });
    if (FLastErr <= 0 && UseSaturationSplines && FSATSPLNdll && splines)
      FSATSPLNdll(FMoleFractions.data(), &FLastErr, FLastErrStr.data(), REFPROP_FILE_BUFFER);
    valid = FLastErr <= 0;
  } else {
    FNumComponents = 1;
    FSETUPdll(&FNumComponents, FFluidFilesStr.data(), coefficients.data(), ReferenceLetters(), &FLastErr,
              FLastErrStr.data(), REFPROP_FILES_BUFFER, REFPROP_FILE_BUFFER, REFPROP_CODE_BUFFER,
              REFPROP_FILE_BUFFER);
    FMoleFractions.fill(0);
    FMoleFractions[0] = 1;
    valid = FLastErr <= 0;
  }

  if (!valid) {
    FInvalidRNum = true;
    FErr = true;
    SetFailedFluidConstants();
  } else {
    FWMOLdll(FMoleFractions.data(), &FMolarMass);
    FMolarMassKg = FMolarMass / 1000;
    // The codes of the constant and limit calls are not tested: keep the set-up's answer and text.
    TrpInt code = 0;
    TrpChar255 text{};
    double tc = 0, pc = 0, dc = 0;
    FCRITPdll(FMoleFractions.data(), &tc, &pc, &dc, &code, text.data(), REFPROP_FILE_BUFFER);
    FTCK = tc;
    FPCK = pc * 1000;
    FDCK = dc * FMolarMass;
    FVCK = 1 / FDCK;
    char model[REFPROP_CODE_BUFFER + 1] = "EOS";
    double t = 273.15, d = 0, p = 0, dmax = 0, pmax = 0;
    FLIMITXdll(model, &t, &d, &p, FMoleFractions.data(), &FTMin, &FTMax, &dmax, &pmax, &code, text.data(),
               REFPROP_CODE_BUFFER, REFPROP_FILE_BUFFER);
    TrpInt component = 1;
    double wmm = 0, tnbp = 0, tci = 0, pci = 0, dci = 0, zc = 0, acf = 0, dip = 0, rgas = 0;
    FINFOdll(&component, &wmm, &FTriplePoint, &tnbp, &tci, &pci, &dci, &zc, &acf, &dip, &rgas);
    FVMin = 1 / (dmax * FMolarMass);
    FPMax = pmax * 1000;
    if (GreaterOrNaN(FTriplePoint, FTMin))
      FTMin = FTriplePoint;
    // Where the dew line fails at the lowest temperature, the limit moves up in steps of 1 K (no
    // further than the critical temperature).
    double tMin = FTMin, pMin = NoValue;
    FindLowestSaturationTemperature(FTMin, 1, tMin, pMin, [this](double) { return FLastErr <= 0; });
    FTMin = tMin;
    FPMin = pMin;
    FVMax = VTP(FTMax, FPMin);
    FTMin_dew = FTMin;
    FTMin_liq = FTMin;
  }
  FHasGlide = HasGlide();
  if (OnAfterChange)
    OnAfterChange(this, FRNumber);
}

std::vector<std::string> TRefpropEquations::RefrigerantNames()
{
  std::vector<std::string> names;
  auto walk = [&names, this](TFolderFiles& Files, const std::string& Folder, const char* Mask) {
    for (const std::string& name : FilesOf(Files, Folder)) {
      if (!MatchesMask(name, Mask))
        continue;
      std::string designation;
      if (RefpropFluidToRefrigName(name.substr(0, name.rfind('.')), designation))
        names.push_back(designation);
    }
  };
  walk(FFluidFiles, FFluidPath, "*.fld");
  walk(FMixtureFiles, FMixturePath, "*.mix");
  return names;
}

void TRefpropEquations::InitInput()
{
  FT = FP = FV = FH = FS = FX = FCv = FCp = FW = FE = 0;
  FTBub = FPBub = FVBub = FHBub = FSBub = 0;
  FTDew = FPDew = FVDew = FHDew = FSDew = 0;
  FFlashFilled = false;
  FBubFilled = false;
  FDewFilled = false;
  FFlashSaturated = false;
}

// --- Units ---

double TRefpropEquations::DensityOf(double V) const { return (1 / V) / FMolarMass; }

double TRefpropEquations::VolumeOf(double D) const
{
  const double mass = D * FMolarMass;
  return IsZero(mass) ? 0 : 1 / mass;
}

// --- Saturation lookups ---

void TRefpropEquations::SatLookup(TSatSide Side, char By, double Value)
{
  const bool bubble = Side == ssBubble;
  double& t = bubble ? FTBub : FTDew;
  double& p = bubble ? FPBub : FPDew;
  double& v = bubble ? FVBub : FVDew;
  double& h = bubble ? FHBub : FHDew;
  double& s = bubble ? FSBub : FSDew;
  bool& filled = bubble ? FBubFilled : FDewFilled;
  double& given = By == 'T' ? t : By == 'P' ? p : By == 'V' ? v : By == 'H' ? h : s;

  if (EnsureLibrary()) {
    FLastErr = 1;
    t = p = v = h = s = NoValue;
    filled = false;
    return;
  }
  if (filled && SameValue(given, Value))
    return;
  given = Value;

  double* z = FMoleFractions.data();
  TrpInt kph = Side;
  TrpInt code = 0;
  double x[REFPROP_NC_MAX] = {}, y[REFPROP_NC_MAX] = {};
  double tl = 0, pl = 0, dl = 0, dv = 0, d = 0;
  switch (By) {
  case 'T':
    tl = Value;
    FSATTdll(&tl, z, &kph, &pl, &dl, &dv, x, y, &code, FLastErrStr.data(), REFPROP_FILE_BUFFER);
    d = bubble ? dl : dv;
    break;
  case 'P':
    pl = Value / 1000;
    FSATPdll(&pl, z, &kph, &tl, &dl, &dv, x, y, &code, FLastErrStr.data(), REFPROP_FILE_BUFFER);
    d = bubble ? dl : dv;
    break;
  case 'V': {
    double dIn = DensityOf(Value);
    TrpInt kr = 0;
    FSATDdll(&dIn, z, &kph, &kr, &tl, &pl, &dl, &dv, x, y, &code, FLastErrStr.data(), REFPROP_FILE_BUFFER);
    d = bubble ? dl : dv;
    break;
  }
  default: {
    double in = ToMolar(Value);
    TrpInt nroot = 0, k1 = 0, k2 = 0, k3 = 0;
    double t2 = 0, p2 = 0, d2 = 0, t3 = 0, p3 = 0, d3 = 0;
    if (By == 'H')
      FSATHdll(&in, z, &kph, &nroot, &k1, &tl, &pl, &d, &k2, &t2, &p2, &d2, &code, FLastErrStr.data(),
               REFPROP_FILE_BUFFER);
    else
      FSATSdll(&in, z, &kph, &nroot, &k1, &tl, &pl, &d, &k2, &t2, &p2, &d2, &k3, &t3, &p3, &d3, &code,
               FLastErrStr.data(), REFPROP_FILE_BUFFER);
    break;
  }
  }
  FLastErr = code;

  if (FLastErr > 0) {
    // Nothing the failed lookup wrote is a result; only the given value stays.
    for (double* field : {&t, &p, &v, &h, &s})
      if (field != &given)
        *field = NoValue;
    filled = true;
    return;
  }
  bool complete = true;
  double hm = 0, sm = 0;
  if (By == 'H') {
    complete = FLastErr == 0;
    if (complete)
      FENTROdll(&tl, &d, z, &sm);
  } else if (By == 'S') {
    complete = FLastErr == 0;
    if (complete)
      FENTHALdll(&tl, &d, z, &hm);
  } else {
    FENTHALdll(&tl, &d, z, &hm);
    FENTROdll(&tl, &d, z, &sm);
  }
  t = Checked(tl);
  p = Checked(pl * 1000);
  if (By != 'V')
    v = Checked(VolumeOf(d));
  if (By != 'H')
    h = complete ? Checked(FromMolar(hm)) : NoValue;
  if (By != 'S')
    s = complete ? Checked(FromMolar(sm)) : NoValue;
  // After a warning the lookup by H or S leaves the other caloric value unknown: the side then
  // answers nothing more from its cache.
  filled = complete;
}

double TRefpropEquations::TDewP(double P) { SatLookup(ssDew, 'P', P); return FTDew; }
double TRefpropEquations::PDewT(double T) { SatLookup(ssDew, 'T', T); return FPDew; }
double TRefpropEquations::VDewT(double T) { SatLookup(ssDew, 'T', T); return FVDew; }
double TRefpropEquations::VDewP(double P) { SatLookup(ssDew, 'P', P); return FVDew; }
double TRefpropEquations::HDewT(double T) { SatLookup(ssDew, 'T', T); return FHDew; }
double TRefpropEquations::HDewP(double P) { SatLookup(ssDew, 'P', P); return FHDew; }
double TRefpropEquations::SDewT(double T) { SatLookup(ssDew, 'T', T); return FSDew; }
double TRefpropEquations::SDewP(double P) { SatLookup(ssDew, 'P', P); return FSDew; }
double TRefpropEquations::TDewV(double V) { SatLookup(ssDew, 'V', V); return FTDew; }
double TRefpropEquations::TDewS(double S) { SatLookup(ssDew, 'S', S); return FTDew; }
double TRefpropEquations::TDewH(double H) { SatLookup(ssDew, 'H', H); return FTDew; }

void TRefpropEquations::TPVDewS(double S, double& TDew, double& PDew, double& VDew)
{
  SatLookup(ssDew, 'S', S);
  TDew = FTDew;
  PDew = FPDew;
  VDew = FVDew;
}

double TRefpropEquations::TBubP(double P) { SatLookup(ssBubble, 'P', P); return FTBub; }
double TRefpropEquations::PBubT(double T) { SatLookup(ssBubble, 'T', T); return FPBub; }
double TRefpropEquations::VBubT(double T) { SatLookup(ssBubble, 'T', T); return FVBub; }
double TRefpropEquations::VBubP(double P) { SatLookup(ssBubble, 'P', P); return FVBub; }
double TRefpropEquations::HBubT(double T) { SatLookup(ssBubble, 'T', T); return FHBub; }
double TRefpropEquations::HBubP(double P) { SatLookup(ssBubble, 'P', P); return FHBub; }
double TRefpropEquations::SBubT(double T) { SatLookup(ssBubble, 'T', T); return FSBub; }
double TRefpropEquations::SBubP(double P) { SatLookup(ssBubble, 'P', P); return FSBub; }
double TRefpropEquations::TBubV(double V) { SatLookup(ssBubble, 'V', V); return FTBub; }
double TRefpropEquations::TBubH(double H) { SatLookup(ssBubble, 'H', H); return FTBub; }
double TRefpropEquations::TBubS(double S) { SatLookup(ssBubble, 'S', S); return FTBub; }

// --- Flashes ---

void TRefpropEquations::Flash(TFlashKind Kind, double A, double B)
{
  struct TGiven {
    double TRefpropEquations::*First;
    double TRefpropEquations::*Second;
  };
  static constexpr TGiven Given[] = {
      {&TRefpropEquations::FT, &TRefpropEquations::FP}, {&TRefpropEquations::FT, &TRefpropEquations::FV},
      {&TRefpropEquations::FT, &TRefpropEquations::FH}, {&TRefpropEquations::FT, &TRefpropEquations::FS},
      {&TRefpropEquations::FP, &TRefpropEquations::FV}, {&TRefpropEquations::FP, &TRefpropEquations::FH},
      {&TRefpropEquations::FP, &TRefpropEquations::FS}, {&TRefpropEquations::FV, &TRefpropEquations::FH},
      {&TRefpropEquations::FV, &TRefpropEquations::FS}, {&TRefpropEquations::FH, &TRefpropEquations::FS},
      {&TRefpropEquations::FT, &TRefpropEquations::FX}, {&TRefpropEquations::FP, &TRefpropEquations::FX},
  };
  auto setAll = [this](double Value) { FT = FP = FV = FH = FS = FX = FCv = FCp = FW = FE = Value; };

  if (EnsureLibrary()) {
    FLastErr = 1;
    setAll(NoValue);
    FFlashFilled = false;
    return;
  }
  const bool byQuality = Kind == fkTQ || Kind == fkPQ;
  double& first = this->*Given[Kind].First;
  double& second = this->*Given[Kind].Second;
  // A single-phase state's FX (0 or 1 after clamping) is no quality a quality flash may reuse.
  if (FFlashFilled && SameValue(first, A) && SameValue(second, B) && (!byQuality || FFlashSaturated))
    return;
  FFlashFilled = false;
  first = A;
  second = B;

  double* z = FMoleFractions.data();
  double t = FT, p = FP / 1000, d = DensityOf(FV), h = ToMolar(FH), s = ToMolar(FS), q = FX;
  double dl = 0, dv = 0, e = 0, cv = 0, cp = 0, w = 0;
  double x[REFPROP_NC_MAX] = {}, y[REFPROP_NC_MAX] = {};
  TrpInt code = 0;
  TrpInt kr = 1;
  TrpInt kq = 2;  // the quality is a mass fraction
  char* text = FLastErrStr.data();
  const TrpInt len = REFPROP_FILE_BUFFER;
  switch (Kind) {
  case fkTP: FTPFLSHdll(&t, &p, z, &d, &dl, &dv, x, y, &q, &e, &h, &s, &cv, &cp, &w, &code, text, len); break;
  case fkTD: FTDFLSHdll(&t, &d, z, &p, &dl, &dv, x, y, &q, &e, &h, &s, &cv, &cp, &w, &code, text, len); break;
  case fkTH: FTHFLSHdll(&t, &h, z, &kr, &p, &d, &dl, &dv, x, y, &q, &e, &s, &cv, &cp, &w, &code, text, len); break;
  case fkTS: FTSFLSHdll(&t, &s, z, &kr, &p, &d, &dl, &dv, x, y, &q, &e, &h, &cv, &cp, &w, &code, text, len); break;
  case fkPD: FPDFLSHdll(&p, &d, z, &t, &dl, &dv, x, y, &q, &e, &h, &s, &cv, &cp, &w, &code, text, len); break;
  case fkPH: FPHFLSHdll(&p, &h, z, &t, &d, &dl, &dv, x, y, &q, &e, &s, &cv, &cp, &w, &code, text, len); break;
  case fkPS: FPSFLSHdll(&p, &s, z, &t, &d, &dl, &dv, x, y, &q, &e, &h, &cv, &cp, &w, &code, text, len); break;
  case fkDH: FDHFLSHdll(&d, &h, z, &t, &p, &dl, &dv, x, y, &q, &e, &s, &cv, &cp, &w, &code, text, len); break;
  case fkDS: FDSFLSHdll(&d, &s, z, &t, &p, &dl, &dv, x, y, &q, &e, &h, &cv, &cp, &w, &code, text, len); break;
  case fkHS: FHSFLSHdll(&h, &s, z, &t, &p, &d, &dl, &dv, x, y, &q, &e, &cv, &cp, &w, &code, text, len); break;
  case fkTQ: FTQFLSHdll(&t, &q, z, &kq, &p, &d, &dl, &dv, x, y, &e, &h, &s, &cv, &cp, &w, &code, text, len); break;
  case fkPQ: FPQFLSHdll(&p, &q, z, &kq, &t, &d, &dl, &dv, x, y, &e, &h, &s, &cv, &cp, &w, &code, text, len); break;
  }
  FLastErr = code;

  double quality = FX;
  bool saturated = byQuality;
  if (!byQuality && FLastErr <= 0) {
    // The molar quality of a single-phase state lies outside 0 ... 1.
    saturated = q >= 0 && q <= 1;
    double qmol = Clamp01(q), qkg = 0, xlkg[REFPROP_NC_MAX] = {}, xvkg[REFPROP_NC_MAX] = {}, wl = 0, wv = 0;
    FQMASSdll(&qmol, x, y, &qkg, xlkg, xvkg, &wl, &wv, &FLastErr, text, len);
    quality = Clamp01(qkg);
  }
  if (FLastErr > 0) {
    setAll(NoValue);
    if (Kind == fkPQ) {
      // A failed quality flash at a pressure: the mix of the saturated states there.
      const double pressure = A, x0 = B;
      const double tb = TBubP(pressure), vb = FVBub, hb = FHBub, sb = FSBub;
      const double td = TDewP(pressure), vd = FVDew, hd = FHDew, sd = FSDew;
      FX = x0;
      FH = Mix(x0, hb, hd);
      FS = Mix(x0, sb, sd);
      FV = Mix(x0, vb, vd);
      FT = Mix(x0, tb, td);
    }
    return;
  }
  FT = Checked(t);
  FP = Checked(p * 1000);
  if (Kind != fkTD && Kind != fkPD && Kind != fkDH && Kind != fkDS)
    FV = Checked(VolumeOf(d));
  FH = Checked(FromMolar(h));
  FS = Checked(FromMolar(s));
  FX = quality;
  FE = Checked(FromMolar(e));
  FCv = Checked(FromMolar(cv));
  FCp = Checked(FromMolar(cp));
  FW = Checked(w);
  // The given values stay exactly as given.
  first = A;
  second = B;
  FFlashSaturated = saturated;
  FFlashFilled = true;
}

double TRefpropEquations::TPV(double P, double V) { Flash(fkPD, P, V); return FT; }
double TRefpropEquations::TPH(double P, double H) { Flash(fkPH, P, H); return FT; }
double TRefpropEquations::TPS(double P, double S) { Flash(fkPS, P, S); return FT; }
double TRefpropEquations::VTP(double T, double P, unsigned char) { Flash(fkTP, T, P); return FV; }
double TRefpropEquations::VTP(double T, double P) { Flash(fkTP, T, P); return FV; }
double TRefpropEquations::HTP(double T, double P) { Flash(fkTP, T, P); return FH; }
double TRefpropEquations::STP(double T, double P) { Flash(fkTP, T, P); return FS; }
double TRefpropEquations::PHT(double H, double T) { Flash(fkTH, T, H); return FP; }
double TRefpropEquations::THV(double H, double V) { Flash(fkDH, V, H); return FT; }
double TRefpropEquations::VTS(double T, double S) { Flash(fkTS, T, S); return FV; }
double TRefpropEquations::TVS(double V, double S) { Flash(fkDS, V, S); return FT; }

void TRefpropEquations::TVSP(double S, double P, double& T, double& V)
{
  Flash(fkPS, P, S);
  T = FT;
  V = FV;
}

void TRefpropEquations::TVHP(double H, double P, double& T, double& V)
{
  Flash(fkPH, P, H);
  T = FT;
  V = FV;
}

void TRefpropEquations::TVHS(double H, double S, double& T, double& V)
{
  Flash(fkHS, H, S);
  T = FT;
  V = FV;
}

// --- Direct temperature-volume calls ---

double TRefpropEquations::PTV(double T, double V)
{
  if (EnsureLibrary())
    return NoValue;
  FLastErr = 0;
  double t = T, d = DensityOf(V), p = 0;
  FPRESSdll(&t, &d, FMoleFractions.data(), &p);
  const double result = Checked(p * 1000);
  InitInput();
  return result;
}

double TRefpropEquations::HTV(double T, double V)
{
  if (EnsureLibrary())
    return NoValue;
  FLastErr = 0;
  double t = T, d = DensityOf(V), h = 0;
  FENTHALdll(&t, &d, FMoleFractions.data(), &h);
  const double result = Checked(FromMolar(h));
  InitInput();
  return result;
}

double TRefpropEquations::STV(double T, double V)
{
  if (EnsureLibrary())
    return NoValue;
  FLastErr = 0;
  double t = T, d = DensityOf(V), s = 0;
  FENTROdll(&t, &d, FMoleFractions.data(), &s);
  const double result = Checked(FromMolar(s));
  InitInput();
  return result;
}

bool TRefpropEquations::Therm(double T, double V, double& Cp, double& Cv, double& W)
{
  Cp = Cv = W = NoValue;
  if (!IsValidRefrigValue(V) || EnsureLibrary())
    return false;
  FLastErr = 0;
  double t = T, d = DensityOf(V), p = 0, e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0, hjt = 0;
  FTHERMdll(&t, &d, FMoleFractions.data(), &p, &e, &h, &s, &cv, &cp, &w, &hjt);
  Cp = Checked(FromMolar(cp));
  Cv = Checked(FromMolar(cv));
  W = Checked(w);
  return true;
}

double TRefpropEquations::CpGasTV(double T, double V)
{
  double cp, cv, w;
  Therm(T, V, cp, cv, w);
  return cp;
}

double TRefpropEquations::CvGasTV(double T, double V)
{
  double cp, cv, w;
  Therm(T, V, cp, cv, w);
  return cv;
}

double TRefpropEquations::SpeedOfSoundTV(double T, double V)
{
  double cp, cv, w;
  Therm(T, V, cp, cv, w);
  return FLastErr > 0 ? NoValue : w;
}

double TRefpropEquations::SpecHeatRatioTV(double T, double V)
{
  double cp, cv, w;
  if (!Therm(T, V, cp, cv, w))
    return NoValue;
  if (!IsValidRefrigValue(cp) || !IsValidRefrigValue(cv) || IsZero(cv))
    FLastErr = 1;
  return FLastErr > 0 ? NoValue : cp / cv;
}

double TRefpropEquations::IsentExpTV(double T, double V)
{
  if (!IsValidRefrigValue(V) || EnsureLibrary())
    return NoValue;
  FLastErr = 0;
  double t = T, d = DensityOf(V), kappa = 0, beta = 0, isenk = 0, kt = 0, betas = 0, bs = 0, kkt = 0, thrott = 0,
         pint = 0, spht = 0;
  FTHERM3dll(&t, &d, FMoleFractions.data(), &kappa, &beta, &isenk, &kt, &betas, &bs, &kkt, &thrott, &pint, &spht);
  return Checked(isenk);
}

double TRefpropEquations::Transport(double T, double V, bool Viscosity)
{
  if (!IsValidRefrigValue(V) || EnsureLibrary())
    return NoValue;
  FLastErr = 0;
  double t = T, d = DensityOf(V), eta = 0, tcx = 0;
  FTRNPRPdll(&t, &d, FMoleFractions.data(), &eta, &tcx, &FLastErr, FLastErrStr.data(), REFPROP_FILE_BUFFER);
  if (FLastErr > 0)
    return NoValue;
  // The library's viscosity is in micro-Pa s.
  return Checked(Viscosity ? eta / 1000000 : tcx);
}

double TRefpropEquations::Surface(double T, double D)
{
  if (EnsureLibrary())
    return NoValue;
  FLastErr = 0;
  double t = T, d = D, sigma = 0;
  FSURFTdll(&t, &d, FMoleFractions.data(), &sigma, &FLastErr, FLastErrStr.data(), REFPROP_FILE_BUFFER);
  return FLastErr > 0 ? NoValue : Checked(sigma);
}

double TRefpropEquations::MuGasTV(double T, double V) { return Transport(T, V, true); }
double TRefpropEquations::CondGasTV(double T, double V) { return Transport(T, V, false); }

double TRefpropEquations::SigmaLiqTV(double T, double V)
{
  if (!IsValidRefrigValue(V))
    return NoValue;
  return Surface(T, DensityOf(V));
}

// A density of -1 asks the library for the saturated liquid at T.
double TRefpropEquations::SigmaLiqT(double T) { return Surface(T, -1); }

double TRefpropEquations::CpLiqTV(double T, double V) { return CpGasTV(T, V); }
double TRefpropEquations::CvLiqTV(double T, double V) { return CvGasTV(T, V); }
double TRefpropEquations::SpeedOfSoundLiqTV(double T, double V) { return SpeedOfSoundTV(T, V); }
double TRefpropEquations::MuLiqTV(double T, double V) { return MuGasTV(T, V); }
double TRefpropEquations::CondLiqTV(double T, double V) { return CondGasTV(T, V); }

double TRefpropEquations::CpDewT(double T) { return CpGasTV(T, VDewT(T)); }
double TRefpropEquations::CvDewT(double T) { return CvGasTV(T, VDewT(T)); }
double TRefpropEquations::SpeedOfSoundDewT(double T) { return SpeedOfSoundTV(T, VDewT(T)); }
double TRefpropEquations::MuDewT(double T) { return MuGasTV(T, VDewT(T)); }
double TRefpropEquations::CondDewT(double T) { return CondGasTV(T, VDewT(T)); }
double TRefpropEquations::CpLiqT(double T) { return CpGasTV(T, VBubT(T)); }
double TRefpropEquations::CvLiqT(double T) { return CvGasTV(T, VBubT(T)); }
double TRefpropEquations::SpeedOfSoundLiqT(double T) { return SpeedOfSoundTV(T, VBubT(T)); }
double TRefpropEquations::MuLiqT(double T) { return MuGasTV(T, VBubT(T)); }
double TRefpropEquations::CondLiqT(double T) { return CondGasTV(T, VBubT(T)); }
double TRefpropEquations::MuGasTP(double T, double P) { return MuGasTV(T, VTP(T, P)); }
double TRefpropEquations::CondGasTP(double T, double P) { return CondGasTV(T, VTP(T, P)); }
double TRefpropEquations::IsentExpTP(double T, double P) { return IsentExpTV(T, VTP(T, P)); }

double TRefpropEquations::CpGasTP(double T, double P) { Flash(fkTP, T, P); return FCp; }
double TRefpropEquations::CvGasTP(double T, double P) { Flash(fkTP, T, P); return FCv; }
double TRefpropEquations::SpeedOfSoundTP(double T, double P) { Flash(fkTP, T, P); return FW; }

double TRefpropEquations::SpecHeatRatioTP(double T, double P)
{
  Flash(fkTP, T, P);
  if (FLastErr > 0 || !IsValidRefrigValue(FCp) || !IsValidRefrigValue(FCv) || IsZero(FCv)) {
    FLastErr = std::max<TrpInt>(FLastErr, 1);
    return NoValue;
  }
  return FCp / FCv;
}

// --- Critical isochore ---

double TRefpropEquations::PvckT(double T) { return PTV(T, FVCK); }
double TRefpropEquations::HvckT(double T) { return HTV(T, FVCK); }
double TRefpropEquations::SvckT(double T) { return STV(T, FVCK); }
double TRefpropEquations::TvckP(double P) { return TPV(P, FVCK); }

// --- Two-phase states ---

double TRefpropEquations::TPX(double P, double X) { Flash(fkPQ, P, X); return FT; }
double TRefpropEquations::VPX(double P, double X) { Flash(fkPQ, P, X); return FV; }
double TRefpropEquations::HPX(double P, double X) { Flash(fkPQ, P, X); return FH; }
double TRefpropEquations::SPX(double P, double X) { Flash(fkPQ, P, X); return FS; }
double TRefpropEquations::PTX(double T, double X) { Flash(fkTQ, T, X); return FP; }
double TRefpropEquations::XTP(double T, double P) { Flash(fkTP, T, P); return FX; }
double TRefpropEquations::XPV(double P, double V) { Flash(fkPD, P, V); return FX; }
double TRefpropEquations::XPH(double P, double H) { Flash(fkPH, P, H); return FX; }
double TRefpropEquations::XPS(double P, double S) { Flash(fkPS, P, S); return FX; }
double TRefpropEquations::XTV(double T, double V) { Flash(fkTD, T, V); return FX; }
double TRefpropEquations::XTH(double T, double H) { Flash(fkTH, T, H); return FX; }
double TRefpropEquations::XTS(double T, double S) { Flash(fkTS, T, S); return FX; }
double TRefpropEquations::XVH(double V, double H) { Flash(fkDH, V, H); return FX; }
double TRefpropEquations::XVS(double V, double S) { Flash(fkDS, V, S); return FX; }
double TRefpropEquations::XHS(double H, double S) { Flash(fkHS, H, S); return FX; }

double TRefpropEquations::TPXDB(double P, double X, double TDew, double TBub)
{
  return FHasGlide ? TPX(P, X) : TRefrigerantEquations::TPXDB(P, X, TDew, TBub);
}

double TRefpropEquations::PTXDB(double T, double X, double PDew, double PBub)
{
  return FHasGlide ? PTX(T, X) : TRefrigerantEquations::PTXDB(T, X, PDew, PBub);
}

double TRefpropEquations::VPXDB(double P, double X, double VDew, double VBub)
{
  return FHasGlide ? VPX(P, X) : TRefrigerantEquations::VPXDB(P, X, VDew, VBub);
}

double TRefpropEquations::HPXDB(double P, double X, double HDew, double HBub)
{
  return FHasGlide ? HPX(P, X) : TRefrigerantEquations::HPXDB(P, X, HDew, HBub);
}

double TRefpropEquations::SPXDB(double P, double X, double SDew, double SBub)
{
  return FHasGlide ? SPX(P, X) : TRefrigerantEquations::SPXDB(P, X, SDew, SBub);
}

double TRefpropEquations::XPHDB(double P, double H, double HDew, double HBub)
{
  return FHasGlide ? XPH(P, H) : TRefrigerantEquations::XPHDB(P, H, HDew, HBub);
}

double TRefpropEquations::XPVDB(double P, double V, double VDew, double VBub)
{
  return FHasGlide ? XPV(P, V) : TRefrigerantEquations::XPVDB(P, V, VDew, VBub);
}

double TRefpropEquations::PTV_TP(double T, double V)
{
  if (!FHasGlide)
    return TRefrigerantEquations::PTV_TP(T, V);
  Flash(fkTD, T, V);
  return FP;
}

double TRefpropEquations::HTV_TP(double T, double V)
{
  if (!FHasGlide)
    return TRefrigerantEquations::HTV_TP(T, V);
  Flash(fkTD, T, V);
  return FH;
}

double TRefpropEquations::STV_TP(double T, double V)
{
  if (!FHasGlide)
    return TRefrigerantEquations::STV_TP(T, V);
  Flash(fkTD, T, V);
  return FS;
}

double TRefpropEquations::TPV_TP(double P, double V)
{
  if (!FHasGlide)
    return TRefrigerantEquations::TPV_TP(P, V);
  Flash(fkPD, P, V);
  return FT;
}

double TRefpropEquations::VTP_TP(double T, double P)
{
  if (!FHasGlide)
    return TRefrigerantEquations::VTP_TP(T, P);
  Flash(fkTP, T, P);
  return FV;
}

void TRefpropEquations::TVPS_TP(double P, double S, double& T, double& V)
{
  if (!FHasGlide)
    return TRefrigerantEquations::TVPS_TP(P, S, T, V);
  TVSP(S, P, T, V);
}

void TRefpropEquations::TVHP_TP(double H, double P, double& T, double& V)
{
  if (!FHasGlide)
    return TRefrigerantEquations::TVHP_TP(H, P, T, V);
  TVHP(H, P, T, V);
}

void TRefpropEquations::TVHS_TP(double H, double S, double& T, double& V)
{
  if (!FHasGlide)
    return TRefrigerantEquations::TVHS_TP(H, S, T, V);
  TVHS(H, S, T, V);
}

// --- Pressure searches over the quality flash ---

double TRefpropEquations::PressureSearchPQ(double& Target, double Value, double X, double Tol,
                                           double TRefpropEquations::*Result)
{
  if (FInvalidRNum)
    return NoValue;
  Target = Value;
  FXIter = X;
  return PressureSearch(
      [this, &Target, Result](double p) {
        Flash(fkPQ, p, FXIter);
        // A pressure without a state is no point of the residual: the search must not take the
        // marker for a value and bracket it.
        const double value = this->*Result;
        return IsValidRefrigValue(value) ? value - Target : std::nan("");
      },
      Tol);
}

double TRefpropEquations::PVX(double V, double X) { return PressureSearchPQ(FVIter, V, X, 1e-8, &TRefpropEquations::FV); }
double TRefpropEquations::PHX(double H, double X) { return PressureSearchPQ(FHIter, H, X, 0.00001, &TRefpropEquations::FH); }
double TRefpropEquations::PSX(double S, double X) { return PressureSearchPQ(FSIter, S, X, 0.00001, &TRefpropEquations::FS); }

// --- Compressed liquid ---

double TRefpropEquations::PTVLiq(double T, double V) { Flash(fkTD, T, V); return FP; }
double TRefpropEquations::HTVLiq(double T, double V) { Flash(fkTD, T, V); return FH; }
double TRefpropEquations::STVLiq(double T, double V) { Flash(fkTD, T, V); return FS; }
double TRefpropEquations::TPVLiq(double P, double V) { Flash(fkPD, P, V); return FT; }
double TRefpropEquations::VTPLiq(double T, double P) { Flash(fkTP, T, P); return FV; }
void TRefpropEquations::TVPSLiq(double P, double S, double& T, double& V) { TVSP(S, P, T, V); }
void TRefpropEquations::TVHPLiq(double H, double P, double& T, double& V) { TVHP(H, P, T, V); }
void TRefpropEquations::TVHSLiq(double H, double S, double& T, double& V) { TVHS(H, S, T, V); }
