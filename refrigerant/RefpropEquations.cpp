/*
 * Answers refrigerant property queries by driving the REFPROP shared library, which is opened at
 * run time. Loading binds its functions to member pointers; LoadFluid then turns a designation
 * into a fluid or mixture file, sets it up and derives the molar mass, critical point and limits
 * that unit conversions and later queries rely on. Saturation queries pass through SatLookup and
 * two-property queries through Flash. Both keep their last state in member fields, from which the
 * small Calc methods read their answer. Plain temperature-volume queries go straight to the
 * equation of state. Callers work in Pa and per kilogram, the library in kPa and per mole.
 */
#include "refrigerant/RefpropEquations.h"

#include "platform/FloatCompare.h"
#include "foundation/system/Folders.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace trellisor {

namespace {

// Both members point to string literals, so the tables can be constexpr and the pointers stay
// valid for the whole run.
struct TNameRow
{
  const char* Key;
  const char* Value;
};

// Designations whose REFPROP file is named otherwise. No value equals a later key, so at most one
// row applies.
constexpr TNameRow RefrigToFluidTable[] = {
  {"R50", "Methane"},
  {"R170", "Ethane"},
  {"E170", "DME"},
  {"RE170", "DME"},
  {"R290", "Propane"},
  {"R600", "Butane"},
  {"R600a", "Isobutan"},
  {"R601", "Pentane"},
  {"R601a", "IPentane"},
  {"R702", "Hydrogen"},
  {"R702p", "ParaHyd"},
  {"R704", "Helium"},
  {"R717", "Ammonia"},
  {"R718", "Water"},
  {"R720", "Neon"},
  {"R728", "Nitrogen"},
  {"R729", "Air"},
  {"R732", "Oxygen"},
  {"R740", "Argon"},
  {"R744", "CO2"},
  {"R744A", "N2O"},
  {"R764", "SO2"},
  {"R1150", "Ethylene"},
  {"R1270", "Propylen"},
  {"C318", "RC318"},
  {"R507", "R507A"},
  {"R1234ze(E)", "R1234zee"},
  {"R1233zd(E)", "R1233zde"},
  {"R1224yd(Z)", "R1224ydz"},
  {"R1234ze(Z)", "R1234zez"},
  {"R1336mzz(Z)", "R1336mzzz"},
};

// File base names offered under another designation.
constexpr TNameRow FluidToRefrigTable[] = {
  {"Methane", "R50"},
  {"Ethane", "R170"},
  {"DME", "RE170"},
  {"Propane", "R290"},
  {"Butane", "R600"},
  {"Isobutan", "R600a"},
  {"Pentane", "R601"},
  {"IPentane", "R601a"},
  {"Hydrogen", "R702"},
  {"ParaHyd", "R702p"},
  {"Helium", "R704"},
  {"Ammonia", "R717"},
  {"Water", "R718"},
  {"Neon", "R720"},
  {"Nitrogen", "R728"},
  {"Air", "R729"},
  {"Oxygen", "R732"},
  {"Argon", "R740"},
  {"CO2", "R744"},
  {"N2O", "R744a"},
  {"SO2", "R764"},
  {"Ethylene", "R1150"},
  {"Propylen", "R1270"},
  {"RC318", "RC318"},
  {"R507A", "R507"},
  {"R1224ydz", "R1224yd(Z)"},
  {"R1233zde", "R1233zd(E)"},
  {"R1234ze", "R1234ze(E)"},
  {"R1234zee", "R1234ze(E)"},
  {"R1234zez", "R1234ze(Z)"},
  {"R1233zd", "R1233zd(E)"},
  {"R1336mzzz", "R1336mzz(Z)"},
};

// Mixtures whose saturation splines the library builds wrongly; they are computed without them.
constexpr const char* NoSplineMixtures[] = {"R437A", "R438A", "R453A"};

// A plain ASCII range test: it ignores the locale and, unlike std::isdigit, is defined for a
// negative char as well.
bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// Copies Text with its terminating zero into a zero-filled buffer; false (and an empty buffer) when it
// does not fit.
template <std::size_t N>
bool CopyToBuffer(const std::string& Text, std::array<char, N>& Buffer)
{
  Buffer.fill(0);
  // The comparison is >= because one byte must remain for the terminating zero: with N = 4, three
  // characters fit and four are refused.
  if (Text.size() >= N)
    return false;
  std::memcpy(Buffer.data(), Text.data(), Text.size());
  return true;
}

// Unlike CopyToBuffer this cuts a text that is too long, which a message can bear and a path
// cannot. At most N - 1 characters are copied, so the last byte stays zero.
template <std::size_t N>
void SetBufferText(std::array<char, N>& Buffer, const std::string& Text)
{
  Buffer.fill(0);
  std::memcpy(Buffer.data(), Text.data(), std::min(Text.size(), N - 1));
}

double Clamp01(double Value) { return std::clamp(Value, 0.0, 1.0); }

// Linear mix by vapour fraction: X = 0.25 between 200 (bubble) and 400 (dew) gives 0.75 * 200 +
// 0.25 * 400 = 250. If either end is unknown the result is unknown too, since the NoValue marker
// must not enter the sum as a number.
double Mix(double X, double Bubble, double Dew)
{
  if (!IsValueSet(Bubble) || !IsValueSet(Dew))
    return NoValue;
  return (1 - X) * Bubble + X * Dew;
}

}  // namespace

// Scans the table for the designation, so "R290" becomes "Propane". A name without a row comes
// back unchanged, because such fluids have files named after the designation itself; a wrong name
// is noticed later, when LoadFluid finds no file.
std::string RefrigNameToRefpropFluid(const std::string& RNumber)
{
  for (const TNameRow& row : RefrigToFluidTable)
    if (SameText(RNumber, row.Key))
      return row.Value;
  return RNumber;
}

// Turns a file base name into the designation offered to the user. It answers false, with RNumber
// untouched, when the name has neither a row nor the form of R and a digit. It is no exact inverse
// of RefrigNameToRefpropFluid: "E170" leads to "DME", which comes back as "RE170".
bool RefpropFluidToRefrigName(const std::string& FileName, std::string& RNumber)
{
  for (const TNameRow& row : FluidToRefrigTable)
    if (SameText(FileName, row.Key)) {
      RNumber = row.Value;
      return true;
    }
  // The size test must come first, as it guards the access to FileName[1]. "RC318" would fail the
  // digit test and passes because it has a row of its own.
  if (FileName.size() < 2 || FileName[0] != 'R' || !IsDigit(FileName[1]))
    return false;
  RNumber = FileName;
  if (RNumber.size() >= 3) {
    // R4xx and R5xx are blends, spelt with an upper-case letter ("R404A"); the others take lower case
    // ("R134a", "R1234yf").
    const bool blend = RNumber[1] == '4' || RNumber[1] == '5';
    // Starts at 2 because index 0 is the R and index 1 is known to be a digit. "R404a" becomes
    // "R404A", while "R134A" becomes "R134a".
    for (std::size_t i = 2; i < RNumber.size(); ++i)
      if (!IsDigit(RNumber[i]))
        RNumber[i] = blend ? UpCaseChar(RNumber[i]) : LowCaseChar(RNumber[i]);
  }
  return true;
}

// --- Loading ---

TRefpropEquations::TRefpropEquations() : TRefpropEquations(TRefpropSettings{}) {}

// No fluid is set up here. A failed load does not throw; it leaves FLoaded false, and LoadFluid
// then reports every designation as not found.
TRefpropEquations::TRefpropEquations(const TRefpropSettings& Settings) : FSettings(Settings)
{
  FReferenceState = rsDEF;
  FSupportsTwoPhaseDetails = true;
  FSupportsLiquid = true;
  LoadEquations();
}

// The given folder is passed on as it is. An empty one is not replaced by the application folder
// here, since that replacement belongs to the LoadEquations overload without parameters.
TRefpropEquations::TRefpropEquations(const std::string& RefpropPath) : FSettings{RefpropPath}
{
  FReferenceState = rsDEF;
  FSupportsTwoPhaseDetails = true;
  FSupportsLiquid = true;
  LoadEquations(RefpropPath);
}

TRefpropEquations::~TRefpropEquations() { UnloadLibrary(); }

std::string TRefpropEquations::RefpropFileName() { return "libREFPROP.so"; }

// The same REFPROP_ENTRY_POINTS list drives clearing and resolving, so an entry point added to the
// list is handled in both places.
void TRefpropEquations::ClearEntryPoints()
{
#define REFPROP_CLEAR_FIELD(Name, Required, Params) F##Name = nullptr;
  REFPROP_ENTRY_POINTS(REFPROP_CLEAR_FIELD)
#undef REFPROP_CLEAR_FIELD
}

// The function pointers lead into the library's code, so they are cleared before dlclose makes
// them dangle. Resetting the handle makes a second call harmless, which matters because both a new
// load and the destructor come through here.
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
  return LoadEquations(FSettings.LibPath.empty() ? GetAppDir() : FSettings.LibPath);
}

// Replaces any library already open. FLoaded stays false until every required function is bound
// and the library has been given its path, so a failure at any step leaves the object in the
// not-loaded state.
bool TRefpropEquations::LoadEquations(const std::string& RefpropPath)
{
  UnloadLibrary();
  FLoaded = false;
  // The folder comes with or without its delimiter; both name the same files.
  const std::string folder = IncludeTrailingPathDelimiter(RefpropPath);
  FDllFileName = folder + RefpropFileName();
  // RTLD_NOW resolves the library's own references at once, so an incomplete installation fails
  // here and not in the middle of a calculation. RTLD_LOCAL keeps its symbols from being used to
  // resolve those of libraries loaded later.
  FDLLHandle = dlopen(FDllFileName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (FDLLHandle) {
    bool required = true;
// One Name yields the field, its type and the symbol: SETPATHdll gives FSETPATHdll, TSETPATHdll
// and "SETPATHdll". An absent optional function just leaves its field null, so callers must test
// it, as LoadFluid does with FSATSPLNdll.
#define REFPROP_RESOLVE_FIELD(Name, Required, Params)            \
  F##Name = reinterpret_cast<T##Name>(dlsym(FDLLHandle, #Name)); \
  if ((Required) && !F##Name)                                    \
    required = false;
    REFPROP_ENTRY_POINTS(REFPROP_RESOLVE_FIELD)
#undef REFPROP_RESOLVE_FIELD
    TrpChar255 path;
    // A library without a required entry point stays loaded (the next load or the destructor frees
    // it) but is not used; so is one whose folder does not fit the library's path buffer.
    if (required && CopyToBuffer(ExcludeTrailingPathDelimiter(folder), path)) {
      // These two paths keep their trailing delimiter because FindFile joins folder and file name
      // directly. The library itself receives the folder without one.
      FFluidPath = folder + "Fluids" + PathDelim;
      FMixturePath = folder + "Mixtures" + PathDelim;
      FSETPATHdll(path.data(), REFPROP_FILE_BUFFER);
      FMixtureCoefFile = FFluidPath + "hmx.bnc";
      FLoaded = true;
    }
  }
  // The listings are dropped even after a failed load, because the files may have changed or the
  // folder may be a different one.
  FFluidFiles.Read = false;
  FMixtureFiles.Read = false;
  return FLoaded;
}

// REFPROP holds the set-up fluid inside the library, so unloading loses it. The designation is
// therefore put aside and set again once the library is back.
void TRefpropEquations::ReLoadEquations()
{
  const std::string kept = FRNumber;
  FRNumber.clear();
  LoadEquations();
  SetRNumber(kept);
}

// Tries to load again only while no library is open. One that was opened but lacks a required
// function still has its handle, so it is not tried again and the call just reports whether the
// current designation is valid.
bool TRefpropEquations::CalcReloadForInvalidDesignation()
{
  if (!FDLLHandle) {
    FReferenceState = rsDEF;
    FLoaded = LoadEquations();
    const std::string kept = FRNumber;
    FRNumber.clear();
    SetRNumber(kept);
  }
  return !FInvalidRNum;
}

// Value must end with a path delimiter, since file names are appended to it directly. Setting the
// same folder again also forces a new listing, which picks up files added in the meantime.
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

// Reads a folder once and then answers from memory until the listing is marked stale or another
// folder is asked for. An empty folder name gives an empty list without touching the disk. The
// returned reference points into the cache, so the next re-read changes what it shows.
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

// Answers the full path in the spelling found on disk, not the one asked for, because the library
// has to open that file on a system that may distinguish letter case. An empty string means that
// nothing matched.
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
  // The reference state is used as the index, so the order of these codes must follow the order of
  // the enumeration.
  static constexpr const char* Letters[] = {"DEF", "NBP", "ASH", "IIR"};
  std::memcpy(FReferenceLetters, Letters[FReferenceState], REFPROP_CODE_BUFFER);
  FReferenceLetters[REFPROP_CODE_BUFFER] = 0;
  // The library wants a writable char pointer, hence the copy in a member. The next call
  // overwrites it.
  return FReferenceLetters;
}

// --- Identity, library and fluid ---

std::string TRefpropEquations::CalcLastErrStr()
{
  // Ends the text at the first zero, or at the end of the buffer when the library has left none.
  // Trim then removes the blanks with which Fortran pads its strings.
  const auto end = std::find(FLastErrStr.begin(), FLastErrStr.end(), '\0');
  const std::string result = Trim(std::string(FLastErrStr.begin(), end));
  // Reading consumes the message: a second call returns an empty text until something fails or
  // warns again.
  FLastErrStr.fill(0);
  return result;
}

std::string TRefpropEquations::CalcReferenceStr()
{
  if (!FLoaded)
    return "Refprop, library not loaded";
  // The version query: a component count of -1 answers the version times 10000 in the error code.
  FNumComponents = -1;
  // Code and text go to local variables so that the version query leaves the last error of a real
  // calculation in place.
  TrpInt code = 0;
  TrpChar10000 files{};
  TrpChar255 mixture{};
  char reference[REFPROP_CODE_BUFFER + 1] = {};
  TrpChar255 text{};
  FSETUPdll(&FNumComponents, files.data(), mixture.data(), reference, &code, text.data(), REFPROP_FILES_BUFFER,
            REFPROP_FILE_BUFFER, REFPROP_CODE_BUFFER, REFPROP_FILE_BUFFER);
  // A code of 12345 reads as version 1.2345.
  return "Refprop, Version " + FloatToStr(code / 10000.0, FormatSettings());
}

// Overwrites the constants of the previous fluid, which would otherwise look like valid data for
// the one that failed.
void TRefpropEquations::SetFailedFluidConstants()
{
  FPCK = NoValue;
  FTCK = NoValue;
  FVCK = NoValue;
  FDCK = NoValue;
  FMolarMass = NoValue;
}

void TRefpropEquations::LoadFluid()
{
  // The caches compare numbers and know nothing of the fluid. Without this reset, a query at the
  // same temperature and pressure as before would return the previous fluid's values.
  CalcInitInput();
  FInvalidRNum = false;
  FSupportsTwoPhaseDetails = true;
  FSupportsLiquid = true;
  // A pure fluid's given dew and bubble values are its saturated states at the pressure already.
  FOwnMixtureStates = FHasGlide;

  const std::string base = RefrigNameToRefpropFluid(FRNumber);
  std::string path;
  bool mixture = false;
  // The order decides which file wins when several share a base name: pure fluid, then mixture,
  // then pseudo-pure. If the library is not loaded the path stays empty and the branch for a
  // missing file is taken, so no unresolved function pointer is called.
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
    // The mixture file brings its own composition: the call fills in the component count and the
    // mole fractions, which later calls pass on as z. The list of component files is not needed
    // afterwards.
    TrpChar10000 files{};
    FSETMIXdll(FMixtureFileStr.data(), coefficients.data(), ReferenceLetters(), &FNumComponents, files.data(),
               FMoleFractions.data(), &FLastErr, FLastErrStr.data(), REFPROP_FILE_BUFFER, REFPROP_FILE_BUFFER,
               REFPROP_CODE_BUFFER, REFPROP_FILES_BUFFER, REFPROP_FILE_BUFFER);
    // The splines only after a successful set-up: their answer must not hide a failed one.
    const bool splines = std::none_of(std::begin(NoSplineMixtures), std::end(NoSplineMixtures),
                                      [this](const char* Name) { return SameText(FRNumber, Name); });
    // The entry point is optional, hence the null test. The call writes its code to FLastErr, so a
    // spline error makes the whole fluid invalid in the test that follows.
    if (FLastErr <= 0 && FSettings.UseSaturationSplines && FSATSPLNdll && splines)
      FSATSPLNdll(FMoleFractions.data(), &FLastErr, FLastErrStr.data(), REFPROP_FILE_BUFFER);
    // The library reports 0 for success, a negative code for a warning and a positive one for an
    // error, so a fluid set up with a warning is accepted.
    valid = FLastErr <= 0;
  } else {
    FNumComponents = 1;
    FSETUPdll(&FNumComponents, FFluidFilesStr.data(), coefficients.data(), ReferenceLetters(), &FLastErr,
              FLastErrStr.data(), REFPROP_FILES_BUFFER, REFPROP_FILE_BUFFER, REFPROP_CODE_BUFFER, REFPROP_FILE_BUFFER);
    // A pure fluid has the composition 1, 0, 0 and so on. Clearing first removes the fractions a
    // mixture may have left behind.
    FMoleFractions.fill(0);
    FMoleFractions[0] = 1;
    valid = FLastErr <= 0;
  }

  if (!valid) {
    FInvalidRNum = true;
    FErr = true;
    SetFailedFluidConstants();
  } else {
    // Must come before the conversions below, which multiply by the molar mass. It arrives in
    // g/mol, so water's 18.015 becomes 0.018015 kg/mol in FMolarMassKg.
    FWMOLdll(FMoleFractions.data(), &FMolarMass);
    FMolarMassKg = FMolarMass / 1000;
    // The codes of the constant and limit calls are not tested: keep the set-up's answer and text.
    TrpInt code = 0;
    TrpChar255 text{};
    double tc = 0, pc = 0, dc = 0;
    FCRITPdll(FMoleFractions.data(), &tc, &pc, &dc, &code, text.data(), REFPROP_FILE_BUFFER);
    FTCK = tc;
    FPCK = pc * 1000;
    // mol/L times g/mol is g/L, which equals kg/m3. With 5 mol/L and 100 g/mol the critical
    // density is 500 kg/m3 and FVCK, its inverse, is 0.002 m3/kg.
    FDCK = dc * FMolarMass;
    FVCK = 1 / FDCK;
    char model[REFPROP_CODE_BUFFER + 1] = "EOS";
    // LIMITXdll also checks the point passed in t, d and p, but that verdict lands in the ignored
    // code; just the limits it returns are used.
    double t = 273.15, d = 0, p = 0, dmax = 0, pmax = 0;
    FLIMITXdll(model, &t, &d, &p, FMoleFractions.data(), &FTMin, &FTMax, &dmax, &pmax, &code, text.data(),
               REFPROP_CODE_BUFFER, REFPROP_FILE_BUFFER);
    // INFOdll answers for one component. For a mixture, FTriplePoint is therefore that of its
    // first component, and the critical values returned here are dropped in favour of those from
    // CRITPdll, which hold for the composition.
    TrpInt component = 1;
    double wmm = 0, tnbp = 0, tci = 0, pci = 0, dci = 0, zc = 0, acf = 0, dip = 0, rgas = 0;
    FINFOdll(&component, &wmm, &FTriplePoint, &tnbp, &tci, &pci, &dci, &zc, &acf, &dip, &rgas);
    // The largest density gives the smallest specific volume. dmax is molar, so it needs the molar
    // mass before it is inverted.
    FVMin = 1 / (dmax * FMolarMass);
    FPMax = pmax * 1000;
    // There is no liquid-vapour equilibrium below the triple point, so the range starts there if
    // the equation of state reaches lower: limits of 90 K and a triple point of 100 K give 100 K.
    if (GreaterOrNaN(FTriplePoint, FTMin))
      FTMin = FTriplePoint;
    // Where the dew line fails at the lowest temperature, the limit moves up in steps of 1 K (no
    // further than the critical temperature).
    double tMin = FTMin, pMin = NoValue;
    FindLowestSaturationTemperature(FTMin, 1, tMin, pMin, [this](double) { return FLastErr <= 0; });
    FTMin = tMin;
    FPMin = pMin;
    // The largest volume lies at the highest temperature and the lowest pressure, so this has to
    // wait until FPMin is known.
    FVMax = VTP(FTMax, FPMin);
    FTMin_dew = FTMin;
    FTMin_liq = FTMin;
  }
}

// Lists pure fluids first, then mixtures, in folder order and without removing duplicates: files
// named R1234ze and R1234zee both appear as "R1234ze(E)". Files whose name yields no designation
// are passed over, and pseudo-pure .ppf files are not offered.
std::vector<std::string> TRefpropEquations::CalcRefrigerantNames()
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

void TRefpropEquations::CalcInitInput()
{
  FT = FP = FV = FH = FS = FX = FCv = FCp = FW = FE = 0;
  FTBub = FPBub = FVBub = FHBub = FSBub = 0;
  FTDew = FPDew = FVDew = FHDew = FSDew = 0;
  // The flags, not the zeros, make the caches invalid: a query for the value 0 would match a
  // zeroed field.
  FFlashFilled = false;
  FBubFilled = false;
  FDewFilled = false;
  FFlashSaturated = false;
}

// --- Units ---

double TRefpropEquations::DensityOf(double V) const { return (1 / V) / FMolarMass; }

// Inverse of DensityOf: 2 mol/L at 50 g/mol is 100 kg/m3, hence 0.01 m3/kg. A density of zero, as
// an output the library never filled would have, gives 0 and not a division by zero.
double TRefpropEquations::VolumeOf(double D) const
{
  const double mass = D * FMolarMass;
  return IsZero(mass) ? 0 : 1 / mass;
}

// --- Saturation lookups ---

void TRefpropEquations::SatLookup(TSatSide Side, char By, double Value)
{
  // The references below bind to the bubble or the dew fields, so the rest of the method is
  // written once for both sides.
  const bool bubble = Side == ssBubble;
  double& t = bubble ? FTBub : FTDew;
  double& p = bubble ? FPBub : FPDew;
  double& v = bubble ? FVBub : FVDew;
  double& h = bubble ? FHBub : FHDew;
  double& s = bubble ? FSBub : FSDew;
  bool& filled = bubble ? FBubFilled : FDewFilled;
  double& given = By == 'T' ? t : By == 'P' ? p : By == 'V' ? v : By == 'H' ? h : s;

  // Whichever quantity is given can match the stored state. After a lookup by temperature, a query
  // by the pressure it returned is answered without calling the library.
  if (filled && SameValue(given, Value))
    return;
  given = Value;

  double* z = FMoleFractions.data();
  // The enumeration value goes to the library as its phase flag, so the numbering of TSatSide must
  // agree with the library's.
  TrpInt kph = Side;
  TrpInt code = 0;
  double x[REFPROP_NC_MAX] = {}, y[REFPROP_NC_MAX] = {};
  double tl = 0, pl = 0, dl = 0, dv = 0, d = 0;
  switch (By) {
    case 'T':
      tl = Value;
      FSATTdll(&tl, z, &kph, &pl, &dl, &dv, x, y, &code, FLastErrStr.data(), REFPROP_FILE_BUFFER);
      // Both densities come back, but the composition z belongs to the chosen side alone; for a
      // mixture the other density is that of the coexisting phase with a different composition.
      d = bubble ? dl : dv;
      break;
    case 'P':
      // Pa to kPa: 500000 becomes 500.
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
      // One enthalpy or entropy can occur at several points of a saturation line. The library
      // lists the roots it finds; the first one is used and the others are dropped.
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
    // A failure is cached as well: the same query again returns NoValue at once, without repeating
    // a search that cannot succeed.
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
    // The lookups by T, P and V return no caloric values, so enthalpy and entropy are computed
    // from the temperature and density just found.
    FENTHALdll(&tl, &d, z, &hm);
    FENTROdll(&tl, &d, z, &sm);
  }
  t = Checked(tl);
  p = Checked(pl * 1000);
  // A given V, H or S is not written back from the result. The trip through molar units could
  // change its last digits, and the next cache test compares against it.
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

// The one-line lookups from here on share a pattern: fill the dew or bubble state, then read one
// field. Asking for temperature, volume, enthalpy and entropy at one pressure thus costs a single
// library call.
double TRefpropEquations::CalcTDewP(double P)
{
  SatLookup(ssDew, 'P', P);
  return FTDew;
}
double TRefpropEquations::CalcPDewT(double T)
{
  SatLookup(ssDew, 'T', T);
  return FPDew;
}
double TRefpropEquations::CalcVDewT(double T)
{
  SatLookup(ssDew, 'T', T);
  return FVDew;
}
double TRefpropEquations::CalcVDewP(double P)
{
  SatLookup(ssDew, 'P', P);
  return FVDew;
}
double TRefpropEquations::CalcHDewT(double T)
{
  SatLookup(ssDew, 'T', T);
  return FHDew;
}
double TRefpropEquations::CalcHDewP(double P)
{
  SatLookup(ssDew, 'P', P);
  return FHDew;
}
double TRefpropEquations::CalcSDewT(double T)
{
  SatLookup(ssDew, 'T', T);
  return FSDew;
}
double TRefpropEquations::CalcSDewP(double P)
{
  SatLookup(ssDew, 'P', P);
  return FSDew;
}
double TRefpropEquations::CalcTDewV(double V)
{
  SatLookup(ssDew, 'V', V);
  return FTDew;
}
double TRefpropEquations::CalcTDewS(double S)
{
  SatLookup(ssDew, 'S', S);
  return FTDew;
}
// Enthalpy along the dew line rises to a maximum and falls again towards the critical point, so H
// may belong to two temperatures. The result is the library's first root.
double TRefpropEquations::CalcTDewH(double H)
{
  SatLookup(ssDew, 'H', H);
  return FTDew;
}

// All three results come from one lookup and so describe the same state.
void TRefpropEquations::CalcTPVDewS(double S, double& TDew, double& PDew, double& VDew)
{
  SatLookup(ssDew, 'S', S);
  TDew = FTDew;
  PDew = FPDew;
  VDew = FVDew;
}

// The bubble state has its own fields and flag, so alternating bubble and dew queries at one
// pressure do not push each other out of the cache.
double TRefpropEquations::CalcTBubP(double P)
{
  SatLookup(ssBubble, 'P', P);
  return FTBub;
}
double TRefpropEquations::CalcPBubT(double T)
{
  SatLookup(ssBubble, 'T', T);
  return FPBub;
}
double TRefpropEquations::CalcVBubT(double T)
{
  SatLookup(ssBubble, 'T', T);
  return FVBub;
}
double TRefpropEquations::CalcVBubP(double P)
{
  SatLookup(ssBubble, 'P', P);
  return FVBub;
}
double TRefpropEquations::CalcHBubT(double T)
{
  SatLookup(ssBubble, 'T', T);
  return FHBub;
}
double TRefpropEquations::CalcHBubP(double P)
{
  SatLookup(ssBubble, 'P', P);
  return FHBub;
}
double TRefpropEquations::CalcSBubT(double T)
{
  SatLookup(ssBubble, 'T', T);
  return FSBub;
}
double TRefpropEquations::CalcSBubP(double P)
{
  SatLookup(ssBubble, 'P', P);
  return FSBub;
}
double TRefpropEquations::CalcTBubV(double V)
{
  SatLookup(ssBubble, 'V', V);
  return FTBub;
}
double TRefpropEquations::CalcTBubH(double H)
{
  SatLookup(ssBubble, 'H', H);
  return FTBub;
}
double TRefpropEquations::CalcTBubS(double S)
{
  SatLookup(ssBubble, 'S', S);
  return FTBub;
}

// --- Flashes ---

void TRefpropEquations::Flash(TFlashKind Kind, double A, double B)
{
  // Names the two member fields that hold the inputs of a flash kind, so that storing, comparing
  // and restoring them needs no switch.
  struct TGiven
  {
    double TRefpropEquations::*First;
    double TRefpropEquations::*Second;
  };
  // Indexed by TFlashKind, so the rows must keep the order of the enumeration. The kinds with a D
  // hold the volume FV here, which is turned into a density for the call.
  static constexpr TGiven Given[] = {
    {&TRefpropEquations::FT, &TRefpropEquations::FP}, {&TRefpropEquations::FT, &TRefpropEquations::FV},
    {&TRefpropEquations::FT, &TRefpropEquations::FH}, {&TRefpropEquations::FT, &TRefpropEquations::FS},
    {&TRefpropEquations::FP, &TRefpropEquations::FV}, {&TRefpropEquations::FP, &TRefpropEquations::FH},
    {&TRefpropEquations::FP, &TRefpropEquations::FS}, {&TRefpropEquations::FV, &TRefpropEquations::FH},
    {&TRefpropEquations::FV, &TRefpropEquations::FS}, {&TRefpropEquations::FH, &TRefpropEquations::FS},
    {&TRefpropEquations::FT, &TRefpropEquations::FX}, {&TRefpropEquations::FP, &TRefpropEquations::FX},
  };
  auto setAll = [this](double Value) { FT = FP = FV = FH = FS = FX = FCv = FCp = FW = FE = Value; };

  const bool byQuality = Kind == fkTQ || Kind == fkPQ;
  double& first = this->*Given[Kind].First;
  double& second = this->*Given[Kind].Second;
  // A single-phase state's FX (0 or 1 after clamping) is no quality a quality flash may reuse.
  if (FFlashFilled && SameValue(first, A) && SameValue(second, B) && (!byQuality || FFlashSaturated))
    return;
  // Cleared before the inputs are overwritten, so a flash that fails is never taken for a stored
  // state. Unlike a failed saturation lookup, it is calculated again when the same query returns.
  FFlashFilled = false;
  first = A;
  second = B;

  double* z = FMoleFractions.data();
  // Converts all six quantities although just two are inputs of the chosen kind. The others may be
  // leftovers or, for a zero FV, even infinite; the library treats them as outputs and overwrites
  // them.
  double t = FT, p = FP / 1000, d = DensityOf(FV), h = ToMolar(FH), s = ToMolar(FS), q = FX;
  double dl = 0, dv = 0, e = 0, cv = 0, cp = 0, w = 0;
  double x[REFPROP_NC_MAX] = {}, y[REFPROP_NC_MAX] = {};
  TrpInt code = 0;
  // Temperature with enthalpy or entropy can have two solutions; kr tells the library which root
  // to return.
  TrpInt kr = 1;
  TrpInt kq = 2;  // the quality is a mass fraction
  char* text = FLastErrStr.data();
  const TrpInt len = REFPROP_FILE_BUFFER;
  switch (Kind) {
    // In these calls the two given quantities come first and the composition follows them. The
    // trailing len is the length of the text buffer, which Fortran expects as an extra argument by
    // value.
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

  // For a quality flash FX already holds the given B, so this start value is also the final one.
  double quality = FX;
  bool saturated = byQuality;
  if (!byQuality && FLastErr <= 0) {
    // The molar quality of a single-phase state lies outside 0 ... 1.
    saturated = q >= 0 && q <= 1;
    // A liquid at q = -0.2 counts as 0 and a gas at q = 1.3 as 1, which keeps the input of the
    // conversion within its range. QMASSdll then uses the phase compositions x and y to turn the
    // molar quality into a mass quality.
    double qmol = Clamp01(q), qkg = 0, xlkg[REFPROP_NC_MAX] = {}, xvkg[REFPROP_NC_MAX] = {}, wl = 0, wv = 0;
    // The code goes straight to FLastErr, so a failed conversion fails the whole flash in the next
    // test.
    FQMASSdll(&qmol, x, y, &qkg, xlkg, xvkg, &wl, &wv, &FLastErr, text, len);
    quality = Clamp01(qkg);
  }
  if (FLastErr > 0) {
    // The inputs are wiped too, so no field of a failed state can be read as a result.
    setAll(NoValue);
    if (Kind == fkPQ) {
      // A failed quality flash at a pressure: the mix of the saturated states there.
      const double pressure = A, x0 = B;
      // The order within the declaration matters: TBubP must run first, since it fills the bubble
      // fields that the other three values are read from. The dew line below works the same way.
      const double tb = TBubP(pressure), vb = FVBub, hb = FHBub, sb = FSBub;
      const double td = TDewP(pressure), vd = FVDew, hd = FHDew, sd = FSDew;
      // FP, FE, FCv, FCp and FW stay NoValue, as the mix cannot supply them. FFlashFilled also
      // stays false, so this substitute is never served from the cache.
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
  // Set last, once all fields belong to the new state.
  FFlashFilled = true;
}

// The methods from here on run a flash and read one field of it. The cache compares values, not
// flash kinds: after a flash by P and H, a query with the T and P it returned gets that same
// stored state.
double TRefpropEquations::CalcTPV(double P, double V)
{
  Flash(fkPD, P, V);
  return FT;
}
double TRefpropEquations::CalcTPH(double P, double H)
{
  Flash(fkPH, P, H);
  return FT;
}
double TRefpropEquations::CalcTPS(double P, double S)
{
  Flash(fkPS, P, S);
  return FT;
}
// The unnamed third parameter just selects this overload and has no influence on the result.
double TRefpropEquations::CalcVTP(double T, double P, unsigned char)
{
  Flash(fkTP, T, P);
  return FV;
}
double TRefpropEquations::CalcVTP(double T, double P)
{
  Flash(fkTP, T, P);
  return FV;
}
double TRefpropEquations::CalcHTP(double T, double P)
{
  Flash(fkTP, T, P);
  return FH;
}
double TRefpropEquations::CalcSTP(double T, double P)
{
  Flash(fkTP, T, P);
  return FS;
}
// The arguments are passed in the order of the flash kind, T before H, and not in that of the
// parameters. Swapping them would compile without complaint and calculate a different state.
double TRefpropEquations::CalcPHT(double H, double T)
{
  Flash(fkTH, T, H);
  return FP;
}
double TRefpropEquations::CalcTHV(double H, double V)
{
  Flash(fkDH, V, H);
  return FT;
}
double TRefpropEquations::CalcVTS(double T, double S)
{
  Flash(fkTS, T, S);
  return FV;
}
double TRefpropEquations::CalcTVS(double V, double S)
{
  Flash(fkDS, V, S);
  return FT;
}

// T and V are read after a single flash, so they belong to the same state.
void TRefpropEquations::CalcTVSP(double S, double P, double& T, double& V)
{
  Flash(fkPS, P, S);
  T = FT;
  V = FV;
}

void TRefpropEquations::CalcTVHP(double H, double P, double& T, double& V)
{
  Flash(fkPH, P, H);
  T = FT;
  V = FV;
}

void TRefpropEquations::CalcTVHS(double H, double S, double& T, double& V)
{
  Flash(fkHS, H, S);
  T = FT;
  V = FV;
}

// --- Direct temperature-volume calls ---

double TRefpropEquations::CalcPTV(double T, double V)
{
  // PRESSdll reports no code. Without this reset, the failure of an earlier call would be taken
  // for a failure of this one.
  FLastErr = 0;
  double t = T, d = DensityOf(V), p = 0;
  // Evaluates the equation of state at the given temperature and density without any phase test.
  // Inside the two-phase region this gives the value of a homogeneous fluid, not the saturation
  // pressure; CalcPTV_TP is the variant that flashes.
  FPRESSdll(&t, &d, FMoleFractions.data(), &p);
  const double result = Checked(p * 1000);
  InitInput();
  return result;
}

double TRefpropEquations::CalcHTV(double T, double V)
{
  FLastErr = 0;
  double t = T, d = DensityOf(V), h = 0;
  FENTHALdll(&t, &d, FMoleFractions.data(), &h);
  const double result = Checked(FromMolar(h));
  InitInput();
  return result;
}

double TRefpropEquations::CalcSTV(double T, double V)
{
  FLastErr = 0;
  double t = T, d = DensityOf(V), s = 0;
  FENTROdll(&t, &d, FMoleFractions.data(), &s);
  const double result = Checked(FromMolar(s));
  InitInput();
  return result;
}

// The outputs start as NoValue, so callers may read them even when the result is false. False
// means that no volume was given and the library was not asked.
bool TRefpropEquations::Therm(double T, double V, double& Cp, double& Cv, double& W)
{
  Cp = Cv = W = NoValue;
  // The volume is often the result of a saturation lookup. If that failed, its marker must not be
  // turned into a density; FLastErr keeps the code of the lookup in this case.
  if (!IsValueSet(V))
    return false;
  FLastErr = 0;
  double t = T, d = DensityOf(V), p = 0, e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0, hjt = 0;
  FTHERMdll(&t, &d, FMoleFractions.data(), &p, &e, &h, &s, &cv, &cp, &w, &hjt);
  Cp = Checked(FromMolar(cp));
  Cv = Checked(FromMolar(cv));
  // Speed of sound is no quantity per mole, so it needs no conversion, unlike the two heat
  // capacities.
  W = Checked(w);
  return true;
}

double TRefpropEquations::CalcCpGasTV(double T, double V)
{
  double cp, cv, w;
  Therm(T, V, cp, cv, w);
  return cp;
}

double TRefpropEquations::CalcCvGasTV(double T, double V)
{
  double cp, cv, w;
  Therm(T, V, cp, cv, w);
  return cv;
}

double TRefpropEquations::CalcSpeedOfSoundTV(double T, double V)
{
  double cp, cv, w;
  Therm(T, V, cp, cv, w);
  return FLastErr > 0 ? NoValue : w;
}

double TRefpropEquations::CalcSpecHeatRatioTV(double T, double V)
{
  double cp, cv, w;
  if (!Therm(T, V, cp, cv, w))
    return NoValue;
  // The library has reported nothing here, so the error code is raised by hand; otherwise callers
  // would see NoValue together with a success code. The test for zero protects the division.
  if (!IsValueSet(cp) || !IsValueSet(cv) || IsZero(cv))
    FLastErr = 1;
  return FLastErr > 0 ? NoValue : cp / cv;
}

double TRefpropEquations::CalcIsentExpTV(double T, double V)
{
  if (!IsValueSet(V))
    return NoValue;
  FLastErr = 0;
  double t = T, d = DensityOf(V), kappa = 0, beta = 0, isenk = 0, kt = 0, betas = 0, bs = 0, kkt = 0, thrott = 0,
         pint = 0, spht = 0;
  FTHERM3dll(&t, &d, FMoleFractions.data(), &kappa, &beta, &isenk, &kt, &betas, &bs, &kkt, &thrott, &pint, &spht);
  // This is the real-gas isentropic coefficient and differs from the plain ratio cp / cv that
  // CalcSpecHeatRatioTV gives; the two agree for an ideal gas.
  return Checked(isenk);
}

// One library call delivers viscosity and conductivity together, and the flag picks which is
// returned. A library viscosity of 12 becomes 0.000012 Pa s.
double TRefpropEquations::Transport(double T, double V, bool Viscosity)
{
  if (!IsValueSet(V))
    return NoValue;
  FLastErr = 0;
  double t = T, d = DensityOf(V), eta = 0, tcx = 0;
  FTRNPRPdll(&t, &d, FMoleFractions.data(), &eta, &tcx, &FLastErr, FLastErrStr.data(), REFPROP_FILE_BUFFER);
  if (FLastErr > 0)
    return NoValue;
  // The library's viscosity is in micro-Pa s.
  return Checked(Viscosity ? eta / 1000000 : tcx);
}

// D is a molar density as the library takes it, not a specific volume, so that CalcSigmaLiqT can
// pass its special value through unchanged.
double TRefpropEquations::Surface(double T, double D)
{
  FLastErr = 0;
  double t = T, d = D, sigma = 0;
  FSURFTdll(&t, &d, FMoleFractions.data(), &sigma, &FLastErr, FLastErrStr.data(), REFPROP_FILE_BUFFER);
  return FLastErr > 0 ? NoValue : Checked(sigma);
}

double TRefpropEquations::CalcMuGasTV(double T, double V) { return Transport(T, V, true); }
double TRefpropEquations::CalcCondGasTV(double T, double V) { return Transport(T, V, false); }

double TRefpropEquations::CalcSigmaLiqTV(double T, double V)
{
  if (!IsValueSet(V))
    return NoValue;
  return Surface(T, DensityOf(V));
}

// A density of -1 asks the library for the saturated liquid at T.
double TRefpropEquations::CalcSigmaLiqT(double T) { return Surface(T, -1); }

// The liquid variants reuse the gas ones: the equation of state covers both phases, and the volume
// alone tells them apart.
double TRefpropEquations::CalcCpLiqTV(double T, double V) { return CpGasTV(T, V); }
double TRefpropEquations::CalcCvLiqTV(double T, double V) { return CvGasTV(T, V); }
double TRefpropEquations::CalcSpeedOfSoundLiqTV(double T, double V) { return SpeedOfSoundTV(T, V); }
double TRefpropEquations::CalcMuLiqTV(double T, double V) { return MuGasTV(T, V); }
double TRefpropEquations::CalcCondLiqTV(double T, double V) { return CondGasTV(T, V); }

// Saturated properties take two steps: a lookup supplies the volume at T, then the
// temperature-volume query does the rest. If the lookup fails, its NoValue passes through and the
// property is NoValue as well.
double TRefpropEquations::CalcCpDewT(double T) { return CpGasTV(T, VDewT(T)); }
double TRefpropEquations::CalcCvDewT(double T) { return CvGasTV(T, VDewT(T)); }
double TRefpropEquations::CalcSpeedOfSoundDewT(double T) { return SpeedOfSoundTV(T, VDewT(T)); }
double TRefpropEquations::CalcMuDewT(double T) { return MuGasTV(T, VDewT(T)); }
double TRefpropEquations::CalcCondDewT(double T) { return CondGasTV(T, VDewT(T)); }
// For the saturated liquid the volume comes from the bubble side.
double TRefpropEquations::CalcCpLiqT(double T) { return CpGasTV(T, VBubT(T)); }
double TRefpropEquations::CalcCvLiqT(double T) { return CvGasTV(T, VBubT(T)); }
double TRefpropEquations::CalcSpeedOfSoundLiqT(double T) { return SpeedOfSoundTV(T, VBubT(T)); }
double TRefpropEquations::CalcMuLiqT(double T) { return MuGasTV(T, VBubT(T)); }
double TRefpropEquations::CalcCondLiqT(double T) { return CondGasTV(T, VBubT(T)); }
// A flash returns neither viscosity, conductivity nor the isentropic coefficient, so these three
// first obtain the volume and then ask by T and V. The heat capacities and the speed of sound
// below are read from the flash itself.
double TRefpropEquations::CalcMuGasTP(double T, double P) { return MuGasTV(T, VTP(T, P)); }
double TRefpropEquations::CalcCondGasTP(double T, double P) { return CondGasTV(T, VTP(T, P)); }
double TRefpropEquations::CalcIsentExpTP(double T, double P) { return IsentExpTV(T, VTP(T, P)); }

double TRefpropEquations::CalcCpGasTP(double T, double P)
{
  Flash(fkTP, T, P);
  return FCp;
}
double TRefpropEquations::CalcCvGasTP(double T, double P)
{
  Flash(fkTP, T, P);
  return FCv;
}
double TRefpropEquations::CalcSpeedOfSoundTP(double T, double P)
{
  Flash(fkTP, T, P);
  return FW;
}

double TRefpropEquations::CalcSpecHeatRatioTP(double T, double P)
{
  Flash(fkTP, T, P);
  if (FLastErr > 0 || !IsValueSet(FCp) || !IsValueSet(FCv) || IsZero(FCv)) {
    // Keeps a positive library code and lifts anything else to 1: 117 stays 117, while 0 or a
    // warning of -3 becomes 1. A missing ratio thus always shows as an error.
    FLastErr = std::max<TrpInt>(FLastErr, 1);
    return NoValue;
  }
  return FCp / FCv;
}

// --- Critical isochore ---

double TRefpropEquations::CalcPvckT(double T) { return PTV(T, FVCK); }
// FVCK is set by LoadFluid, so these queries need a fluid that was set up successfully.
double TRefpropEquations::CalcHvckT(double T) { return HTV(T, FVCK); }
double TRefpropEquations::CalcSvckT(double T) { return STV(T, FVCK); }
double TRefpropEquations::CalcTvckP(double P) { return TPV(P, FVCK); }

// --- Two-phase states ---

double TRefpropEquations::CalcTPX(double P, double X)
{
  // X is a mass fraction of vapour: 0 gives the bubble point and 1 the dew point. For a mixture
  // with glide the temperature changes between the two although the pressure is fixed.
  Flash(fkPQ, P, X);
  return FT;
}
double TRefpropEquations::CalcVPX(double P, double X)
{
  Flash(fkPQ, P, X);
  return FV;
}
double TRefpropEquations::CalcHPX(double P, double X)
{
  Flash(fkPQ, P, X);
  return FH;
}
double TRefpropEquations::CalcSPX(double P, double X)
{
  Flash(fkPQ, P, X);
  return FS;
}
// The quality flash at a temperature has no substitute from the saturated states; when it fails,
// the answer is NoValue.
double TRefpropEquations::CalcPTX(double T, double X)
{
  Flash(fkTQ, T, X);
  return FP;
}
// The quality is clamped, so 0 also stands for compressed liquid and 1 for superheated gas. For a
// pure fluid T and P do not fix the quality inside the two-phase region, so other input pairs are
// needed there.
double TRefpropEquations::CalcXTP(double T, double P)
{
  Flash(fkTP, T, P);
  return FX;
}
double TRefpropEquations::CalcXPV(double P, double V)
{
  Flash(fkPD, P, V);
  return FX;
}
double TRefpropEquations::CalcXPH(double P, double H)
{
  Flash(fkPH, P, H);
  return FX;
}
double TRefpropEquations::CalcXPS(double P, double S)
{
  Flash(fkPS, P, S);
  return FX;
}
double TRefpropEquations::CalcXTV(double T, double V)
{
  Flash(fkTD, T, V);
  return FX;
}
double TRefpropEquations::CalcXTH(double T, double H)
{
  Flash(fkTH, T, H);
  return FX;
}
double TRefpropEquations::CalcXTS(double T, double S)
{
  Flash(fkTS, T, S);
  return FX;
}
double TRefpropEquations::CalcXVH(double V, double H)
{
  Flash(fkDH, V, H);
  return FX;
}
double TRefpropEquations::CalcXVS(double V, double S)
{
  Flash(fkDS, V, S);
  return FX;
}
double TRefpropEquations::CalcXHS(double H, double S)
{
  Flash(fkHS, H, S);
  return FX;
}

// The flash determines the phase from T and V, so a volume between the bubble and dew values gives
// the saturation pressure.
double TRefpropEquations::CalcPTV_TP(double T, double V)
{
  Flash(fkTD, T, V);
  return FP;
}

double TRefpropEquations::CalcHTV_TP(double T, double V)
{
  Flash(fkTD, T, V);
  return FH;
}

double TRefpropEquations::CalcSTV_TP(double T, double V)
{
  Flash(fkTD, T, V);
  return FS;
}

double TRefpropEquations::CalcTPV_TP(double P, double V)
{
  Flash(fkPD, P, V);
  return FT;
}

double TRefpropEquations::CalcVTP_TP(double T, double P)
{
  Flash(fkTP, T, P);
  return FV;
}

// TVSP takes the entropy first, hence the swapped arguments.
void TRefpropEquations::CalcTVPS_TP(double P, double S, double& T, double& V) { TVSP(S, P, T, V); }

void TRefpropEquations::CalcTVHP_TP(double H, double P, double& T, double& V) { TVHP(H, P, T, V); }

void TRefpropEquations::CalcTVHS_TP(double H, double S, double& T, double& V) { TVHS(H, S, T, V); }

// --- Pressure searches over the quality flash ---

double TRefpropEquations::PressureSearchPQ(double Value, double X, double Tol, double TRefpropEquations::*Result)
{
  // The quality flashes start from a temperature or a pressure, so a pressure for given V, H or S
  // must be searched. The residual is the flashed value minus the target: with a target of 250000
  // and a flash giving 240000 it is -10000, and the search looks for zero. Result selects the
  // field compared.
  return PressureSearch(
    [this, Value, X, Result](double p) {
      Flash(fkPQ, p, X);
      // A pressure without a state is no point of the residual: the search must not take the
      // marker for a value and bracket it.
      const double value = this->*Result;
      return IsValueSet(value) ? value - Value : std::nan("");
    },
    Tol);
}

double TRefpropEquations::CalcPVX(double V, double X) { return PressureSearchPQ(V, X, 1e-8, &TRefpropEquations::FV); }
double TRefpropEquations::CalcPHX(double H, double X)
{
  return PressureSearchPQ(H, X, 0.00001, &TRefpropEquations::FH);
}
double TRefpropEquations::CalcPSX(double S, double X)
{
  return PressureSearchPQ(S, X, 0.00001, &TRefpropEquations::FS);
}

// --- Compressed liquid ---

double TRefpropEquations::CalcPTVLiq(double T, double V)
{
  // The liquid variants use the same flashes as the two-phase ones, and the library decides on the
  // phase. A volume larger than the bubble volume therefore gives a two-phase or gas state, not an
  // error.
  Flash(fkTD, T, V);
  return FP;
}
double TRefpropEquations::CalcHTVLiq(double T, double V)
{
  Flash(fkTD, T, V);
  return FH;
}
double TRefpropEquations::CalcSTVLiq(double T, double V)
{
  Flash(fkTD, T, V);
  return FS;
}
double TRefpropEquations::CalcTPVLiq(double P, double V)
{
  Flash(fkPD, P, V);
  return FT;
}
double TRefpropEquations::CalcVTPLiq(double T, double P)
{
  Flash(fkTP, T, P);
  return FV;
}
void TRefpropEquations::CalcTVPSLiq(double P, double S, double& T, double& V) { TVSP(S, P, T, V); }
void TRefpropEquations::CalcTVHPLiq(double H, double P, double& T, double& V) { TVHP(H, P, T, V); }
void TRefpropEquations::CalcTVHSLiq(double H, double S, double& T, double& V) { TVHS(H, S, T, V); }

}  // namespace trellisor
