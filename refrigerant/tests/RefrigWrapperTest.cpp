#include "refrigerant/RefrigWrapper.h"

#include "platform/NumberText.h"
#include "platform/StringList.h"
#include "platform/tests/TempFolder.h"
#include "refrigerant/AserepEquations.h"
#include "refrigerant/RefpropEquations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace trellisor {

namespace {

// Every test's list has the default settings (the ASEREP library looked for in the program folder,
// where the build puts the ASEREP stand-in), its REFPROP library from the REFPROP stand-in.
class RefrigWrapperTest : public ::testing::Test
{
protected:
  // A list whose ASEREP library must have loaded: a quiet fall back to CO2 would void the test.
  std::unique_ptr<TRefrigWrapperList> NewList(const std::string& RefpropFolder = REFPROP_STANDIN_DIR)
  {
    auto list = std::make_unique<TRefrigWrapperList>();
    list->RefpropSettings().LibPath = RefpropFolder;
    EXPECT_TRUE(list->AserepEquations()->Loaded()) << "the ASEREP stand-in did not load beside the tests";
    return list;
  }
  // Neither library anywhere, for a list whose objects are not made yet.
  void NoLibraries(TRefrigWrapperList& List)
  {
    List.AserepSettings().LibPath = FEmpty.Path().string();
    List.RefpropSettings().LibPath = FEmpty.Path().string();
  }

  TTempFolder FEmpty;
};

struct TSaturationCheck
{
  std::string Designation;
  double T;
};

std::vector<TSaturationCheck> SaturationChecks()
{
  std::ifstream in(SHARED_REFERENCE_DIR "saturation-checks.tsv");
  std::vector<TSaturationCheck> checks;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("designation", 0) == 0)
      continue;
    std::istringstream fields(line);
    TSaturationCheck check;
    fields >> check.Designation >> check.T;
    checks.push_back(check);
  }
  return checks;
}

}  // namespace

TEST_F(RefrigWrapperTest, IdentifiersRunUpAndAreNeverReused)
{
  auto list = NewList();
  TRefrigWrapper* w0 = list->CreateRefrigerantWrapper();
  TRefrigWrapper* w1 = list->CreateRefrigerantWrapper();
  EXPECT_EQ(0, w0->RefID());
  EXPECT_EQ(1, w1->RefID());
  list->Delete(0);
  EXPECT_EQ(2, list->CreateRefrigerantWrapper()->RefID());
  EXPECT_EQ(2, list->Count());
  EXPECT_EQ(-1, list->IndexOfRefrig(0));
  EXPECT_EQ(0, list->IndexOfRefrig(1));
  EXPECT_EQ(w1, list->GetItems(0));
  list->Delete(7);
  EXPECT_EQ(2, list->Count());
  EXPECT_THROW(list->GetItems(2), EArgumentOutOfRangeException);
  EXPECT_THROW(list->GetItems(-1), EArgumentOutOfRangeException);
}

TEST_F(RefrigWrapperTest, EachWrapperIsFoundAfterDeletesAtTheFrontMiddleAndEnd)
{
  auto list = NewList();
  for (int i = 0; i < 9; ++i)
    list->CreateRefrigerantWrapper();
  for (const int id : {4, 0, 8})
    list->Delete(id);
  const std::vector<int> kept = {1, 2, 3, 5, 6, 7};
  ASSERT_EQ(static_cast<int>(kept.size()), list->Count());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(static_cast<int>(i), list->IndexOfRefrig(kept[i]));
    EXPECT_EQ(kept[i], list->GetItems(static_cast<int>(i))->RefID());
  }
  for (const int gone : {0, 4, 8, 9, -1})
    EXPECT_EQ(-1, list->IndexOfRefrig(gone)) << gone;
}

TEST_F(RefrigWrapperTest, NewWrapperComputesR134aOnTheAserepLibrary)
{
  auto list = NewList();
  TRefrigWrapper* w = list->CreateRefrigerantWrapper();
  EXPECT_EQ("R134a", w->RNumber());
  EXPECT_EQ(resASEREP, w->EquationSet());
  EXPECT_TRUE(w->ValidRefrig());
  EXPECT_TRUE(w->ValidRNumber());
  EXPECT_EQ(list->AserepEquations()->DllFileName(), w->DLLFileName());
  // R134a near 0 degC: about 2.93 bar.
  EXPECT_NEAR(292803, w->PDewT(273.15), 0.03 * 292803);
}

TEST_F(RefrigWrapperTest, WrappersShareOneObjectAndKeepTheirOwnFluid)
{
  auto list = NewList();
  std::vector<TRefrigWrapper*> wrappers;
  const char* designations[] = {"R134a", "R290", "R404A", "R744"};
  for (const char* designation : designations) {
    wrappers.push_back(list->CreateRefrigerantWrapper());
    wrappers.back()->SetRNumber(designation);
  }
  std::vector<double> first;
  for (TRefrigWrapper* w : wrappers)
    first.push_back(w->HDewT(263.15));
  // The shared object holds the fluid of the last assertion.
  EXPECT_EQ("R744", list->AserepEquations()->RNumber());
  for (std::size_t i = 0; i < first.size(); ++i)
    for (std::size_t j = i + 1; j < first.size(); ++j)
      EXPECT_NE(first[i], first[j]) << designations[i] << " and " << designations[j];
  // Interleaved calls in another order: every wrapper still answers for its own fluid.
  for (std::size_t k = wrappers.size(); k-- > 0;)
    EXPECT_EQ(first[k], wrappers[k]->HDewT(263.15)) << designations[k];
  wrappers[1]->SetRNumber("R717");
  EXPECT_EQ(first[0], wrappers[0]->HDewT(263.15));
}

TEST_F(RefrigWrapperTest, WithoutLibrariesTheWrappersComputeBuiltInCO2)
{
  TRefrigWrapperList list;
  NoLibraries(list);
  EXPECT_FALSE(list.AserepEquations()->Loaded());
  TRefrigWrapper* w = list.CreateRefrigerantWrapper();
  EXPECT_EQ("R744", w->RNumber());
  EXPECT_EQ(resASEREP, w->EquationSet());
  EXPECT_TRUE(w->ValidRefrig());
  EXPECT_TRUE(w->ValidRNumber());
  EXPECT_NEAR(3.4857e6, w->PDewT(273.15), 0.001e6);
  // Any other designation is invalid and computes nothing.
  w->SetRNumber("R134a");
  EXPECT_FALSE(w->ValidRNumber());
  EXPECT_EQ(NoValue, w->PDewT(273.15));
  // Asking for REFPROP leads back to the built-in CO2 as well.
  TRefrigerantEquationSet reported = resREFPROP;
  w->SetOnAfterEquationSetChanged([&](TRefrigWrapper*, TRefrigerantEquationSet Set) { reported = Set; });
  w->SetRNumber("R744");
  w->SetEquationSet(resREFPROP);
  EXPECT_EQ(resASEREP, reported);
  EXPECT_EQ("R744", w->RNumber());
  EXPECT_TRUE(w->ValidRNumber());
}

TEST_F(RefrigWrapperTest, WithoutFallbackNoWrapperIsMade)
{
  TRefrigWrapperList list;
  NoLibraries(list);
  list.AserepSettings().FallbackToInternalCO2 = false;
  try {
    list.CreateRefrigerantWrapper();
    FAIL() << "no exception";
  } catch (const std::runtime_error& E) {
    EXPECT_STREQ("Refrigerant property equations not found. Reinstall application!", E.what());
  }
  EXPECT_EQ(0, list.Count());
  // The setting is the ASEREP object's: it applies from the next object on.
  list.AserepSettings().FallbackToInternalCO2 = true;
  list.ReloadAserep();
  EXPECT_EQ(0, list.CreateRefrigerantWrapper()->RefID()) << "the failed construction used up no identifier";
}

TEST_F(RefrigWrapperTest, SettingTheSameSetChangesNothing)
{
  auto list = NewList();
  TRefrigWrapper* w = list->CreateRefrigerantWrapper();
  w->SetRNumber("R290");
  int events = 0;
  auto count = [&](TRefrigWrapper*, TRefrigerantEquationSet) { ++events; };
  w->SetOnBeforeEquationSetChanged(count);
  w->SetOnAfterEquationSetChanged(count);
  w->SetEquationSet(resASEREP);
  EXPECT_EQ(0, events);
  EXPECT_EQ("R290", w->RNumber());
}

TEST_F(RefrigWrapperTest, SwitchingSetsKeepsOfferedDesignations)
{
  auto list = NewList();
  TRefrigWrapper* w = list->CreateRefrigerantWrapper();
  std::vector<TRefrigerantEquationSet> seen;
  w->SetOnBeforeEquationSetChanged([&](TRefrigWrapper* Sender, TRefrigerantEquationSet Set) {
    EXPECT_EQ(w, Sender);
    seen.push_back(Set);
  });
  w->SetOnAfterEquationSetChanged([&](TRefrigWrapper*, TRefrigerantEquationSet Set) { seen.push_back(Set); });

  // Offered by both, in other letter case: kept as written.
  w->SetRNumber("r404a");
  w->SetEquationSet(resREFPROP);
  EXPECT_EQ((std::vector<TRefrigerantEquationSet>{resASEREP, resREFPROP}), seen);
  EXPECT_EQ(resREFPROP, w->EquationSet());
  EXPECT_EQ("r404a", w->RNumber());
  EXPECT_EQ(list->RefpropEquations()->DllFileName(), w->DLLFileName());
  EXPECT_TRUE(w->ValidRNumber());

  // "R507A" is offered by the REFPROP files as "R507": the switch falls back to "R134a".
  w->SetEquationSet(resASEREP);
  w->SetRNumber("R507A");
  w->SetEquationSet(resREFPROP);
  EXPECT_EQ("R134a", w->RNumber());

  // An empty designation switches without any test and stays empty.
  w->SetRNumber("");
  w->SetEquationSet(resASEREP);
  EXPECT_EQ("", w->RNumber());
}

// The fluid list is read once per folder; a list separator changed after that read must not turn the
// designations the list holds into one unknown name.
TEST_F(RefrigWrapperTest, ListSeparatorChangedAfterTheFirstReadKeepsTheDesignations)
{
  auto list = NewList();
  TRefrigWrapper* w = list->CreateRefrigerantWrapper();
  w->SetRNumber("R404A");
  w->SetEquationSet(resREFPROP);
  w->SetEquationSet(resASEREP);
  ASSERT_EQ("R404A", w->RNumber());
  const char separator = FormatSettings().ListSeparator;
  FormatSettings().ListSeparator = ';';
  w->SetEquationSet(resREFPROP);
  w->SetEquationSet(resASEREP);
  std::string text;
  w->GetRefrigerantList(text);
  FormatSettings().ListSeparator = separator;
  EXPECT_EQ("R404A", w->RNumber());
  EXPECT_NE(std::string::npos, text.find(";R404A;")) << "the text form takes the separator of its call";
}

TEST_F(RefrigWrapperTest, ErrorFlagIsTheSharedObjects)
{
  auto list = NewList();
  list->SetRefrigerantEquationSet(resREFPROP);
  TRefrigWrapper* a = list->CreateRefrigerantWrapper();
  TRefrigWrapper* b = list->CreateRefrigerantWrapper();
  ASSERT_EQ(resREFPROP, a->EquationSet());
  a->SetRNumber("R999");
  EXPECT_FALSE(a->ValidRNumber());
  EXPECT_EQ("RefProp fluid file not found", b->LastErrStr());
  EXPECT_TRUE(b->Err()) << "a's failed installation, read through b";
  EXPECT_FALSE(a->Err()) << "and cleared by that reading";
}

TEST_F(RefrigWrapperTest, DesignationWrittenInsideItsOwnEventIsInstalledLater)
{
  auto list = NewList();
  TRefrigWrapper* w = list->CreateRefrigerantWrapper();
  std::vector<std::string> installed;
  w->SetOnAfterRefrigerantChanged([&](TRefrigerantEquations* Sender, const std::string& RNumber) {
    installed.push_back(RNumber);
    if (RNumber == "R290")
      w->SetRNumber("R600a");
  });
  w->SetRNumber("R290");
  EXPECT_EQ((std::vector<std::string>{"R290"}), installed);
  EXPECT_EQ("R290", list->AserepEquations()->RNumber());
  EXPECT_EQ("R600a", w->RNumber());
  EXPECT_EQ((std::vector<std::string>{"R290", "R600a"}), installed);
}

TEST_F(RefrigWrapperTest, ExceptionFromAnEventReachesTheCallerAndClearsTheGuard)
{
  auto list = NewList();
  TRefrigWrapper* w = list->CreateRefrigerantWrapper();
  bool raise = true;
  w->SetOnBeforeRefrigerantChanged([&](TRefrigerantEquations*, const std::string&) {
    if (raise)
      throw std::runtime_error("from the event");
  });
  EXPECT_THROW(w->SetRNumber("R290"), std::runtime_error);
  raise = false;
  w->SetRNumber("R717");
  EXPECT_EQ("R717", list->AserepEquations()->RNumber()) << "the next assertion is not taken for a re-entry";
}

TEST_F(RefrigWrapperTest, DefaultSetFallsBackAtTheFirstWrapper)
{
  auto list = NewList(FEmpty.Path().string());
  TRefrigWrapper* a = list->CreateRefrigerantWrapper();
  TRefrigWrapper* b = list->CreateRefrigerantWrapper();
  int touched = 0;
  b->SetOnBeforeEquationSetChanged([&](TRefrigWrapper*, TRefrigerantEquationSet) { ++touched; });
  b->SetOnAfterEquationSetChanged([&](TRefrigWrapper*, TRefrigerantEquationSet) { ++touched; });
  // The After event reports the set actually in use, not the one asked for.
  std::vector<TRefrigerantEquationSet> reported;
  a->SetOnAfterEquationSetChanged([&](TRefrigWrapper*, TRefrigerantEquationSet Set) { reported.push_back(Set); });
  list->SetRefrigerantEquationSet(resREFPROP);
  EXPECT_EQ((std::vector<TRefrigerantEquationSet>{resASEREP}), reported);
  EXPECT_EQ(resASEREP, a->EquationSet());
  EXPECT_EQ(resASEREP, list->GetRefrigerantEquationSet());
  EXPECT_EQ(0, touched);
}

TEST_F(RefrigWrapperTest, InternalEnergyOfTheSaturatedVapour)
{
  auto list = NewList();
  TRefrigWrapper* w = list->CreateRefrigerantWrapper();
  const double p = 3e5;
  EXPECT_DOUBLE_EQ(w->HDewP(p) - p * w->VDewP(p), w->UDewP(p));
}

TEST_F(RefrigWrapperTest, ReloadsNeverLeaveWrappersOnAFreedObject)
{
  auto list = NewList();
  TRefrigWrapper* a = list->CreateRefrigerantWrapper();
  TRefrigWrapper* b = list->CreateRefrigerantWrapper();
  a->SetRNumber("R32");
  b->SetRNumber("R410A");
  const double pa = a->PDewT(273.15), pb = b->PDewT(273.15);

  list->ReloadAserep();
  EXPECT_EQ(pa, a->PDewT(273.15));
  EXPECT_EQ(pb, b->PDewT(273.15));

  // A new REFPROP folder: both wrappers move there and keep their designations.
  EXPECT_TRUE(list->SetRefrigerantLibEqsAndPath(resREFPROP, REFPROP_STANDIN_DIR));
  EXPECT_EQ(resREFPROP, a->EquationSet());
  EXPECT_EQ(resREFPROP, b->EquationSet());
  EXPECT_EQ("R410A", b->RNumber());
  EXPECT_NEAR(pb, b->PDewT(273.15), 1e-9 * pb);

  // A folder without the library: the wrappers on the replaced object fall back to ASEREP.
  EXPECT_FALSE(list->SetRefrigerantLibEqsAndPath(resREFPROP, FEmpty.Path().string()));
  EXPECT_EQ(resASEREP, a->EquationSet());
  EXPECT_EQ(resASEREP, b->EquationSet());
  EXPECT_EQ("R32", a->RNumber());
  EXPECT_EQ(pa, a->PDewT(273.15));

  // Without the ASEREP library either: the built-in CO2.
  EXPECT_FALSE(list->SetRefrigerantLibEqsAndPath(resASEREP, FEmpty.Path().string()));
  EXPECT_EQ("R744", a->RNumber());
  EXPECT_NEAR(3.4857e6, a->PDewT(273.15), 0.001e6);
}

// Two lists in one process with their libraries in different folders: each list makes its objects
// from its own settings, and a new folder given to one list leaves the other's alone.
TEST_F(RefrigWrapperTest, ListsKeepTheirOwnLibrarySettings)
{
  auto withRefprop = NewList();
  auto withoutRefprop = NewList(FEmpty.Path().string());
  TRefrigWrapper* a = withRefprop->CreateRefrigerantWrapper();
  TRefrigWrapper* b = withoutRefprop->CreateRefrigerantWrapper();
  a->SetRNumber("R410A");
  b->SetRNumber("R410A");
  withRefprop->SetRefrigerantEquationSet(resREFPROP);
  withoutRefprop->SetRefrigerantEquationSet(resREFPROP);
  EXPECT_EQ(resREFPROP, a->EquationSet());
  EXPECT_EQ(std::string(REFPROP_STANDIN_DIR) + "libREFPROP.so", a->DLLFileName());
  EXPECT_EQ(resASEREP, b->EquationSet()) << "this list's REFPROP folder is empty";
  EXPECT_EQ("R410A", b->RNumber());

  // The ASEREP library moved away on one list only: the other list's next object still loads it.
  EXPECT_FALSE(withoutRefprop->SetRefrigerantLibEqsAndPath(resASEREP, FEmpty.Path().string()));
  EXPECT_EQ("R744", b->RNumber());
  EXPECT_TRUE(withRefprop->ReloadAserep()->Loaded());
  EXPECT_EQ("", withRefprop->AserepSettings().LibPath);
  EXPECT_EQ(resREFPROP, a->EquationSet());
  EXPECT_EQ("R410A", a->RNumber());

  // The fallback to the built-in CO2 likewise: switched off on one list, still on for the other.
  TRefrigWrapperList strict, lenient;
  NoLibraries(strict);
  NoLibraries(lenient);
  strict.AserepSettings().FallbackToInternalCO2 = false;
  EXPECT_THROW(strict.CreateRefrigerantWrapper(), std::runtime_error);
  EXPECT_EQ("R744", lenient.CreateRefrigerantWrapper()->RNumber());
}

// Both routes on one fluid core: every unit conversion of the REFPROP backend must cancel out.
TEST_F(RefrigWrapperTest, RefpropAndAserepRoutesAgreeOnEveryReferenceFluid)
{
  auto list = NewList();
  TRefrigWrapper* aserep = list->CreateRefrigerantWrapper();
  TRefrigWrapper* refprop = list->CreateRefrigerantWrapper();
  refprop->SetEquationSet(resREFPROP);
  ASSERT_EQ(resREFPROP, refprop->EquationSet());
  const std::vector<TSaturationCheck> checks = SaturationChecks();
  ASSERT_EQ(18u, checks.size());
  for (const TSaturationCheck& check : checks) {
    SCOPED_TRACE(check.Designation);
    aserep->SetRNumber(check.Designation);
    refprop->SetRNumber(check.Designation);
    ASSERT_TRUE(aserep->ValidRNumber());
    ASSERT_TRUE(refprop->ValidRNumber());
    const double t = check.T;
    const std::pair<const char*, double (TRefrigWrapper::*)(double)> values[] = {
      {"PBubT", &TRefrigWrapper::PBubT}, {"PDewT", &TRefrigWrapper::PDewT}, {"VBubT", &TRefrigWrapper::VBubT},
      {"VDewT", &TRefrigWrapper::VDewT}, {"HBubT", &TRefrigWrapper::HBubT}, {"HDewT", &TRefrigWrapper::HDewT}};
    for (const auto& [name, value] : values) {
      const double a = (aserep->*value)(t), r = (refprop->*value)(t);
      ASSERT_TRUE(IsValueSet(a)) << name;
      EXPECT_NEAR(a, r, 1e-9 * std::fabs(a)) << name;
    }
  }
}

namespace {

// A catalogue-like singleton made before the list is first used: it is destroyed after the list's
// own end-of-program object, and gives its wrapper back only then.
struct TLateClient
{
  TRefrigWrapper* Wrapper = nullptr;
  ~TLateClient()
  {
    // The list still holds the wrapper; giving it back frees the list (and unloads the library).
    if (GetRefrigWrapperList().IndexOfRefrig(Wrapper->RefID()) != 0)
      std::abort();
    GetRefrigWrapperList().Delete(Wrapper->RefID());
  }
};

[[noreturn]] void RunAndEndTheProgram()
{
  static TLateClient client;
  client.Wrapper = GetRefrigWrapperList().CreateRefrigerantWrapper();
  client.Wrapper->SetRNumber("R290");
  std::exit(client.Wrapper->PDewT(273.15) > 0 ? 0 : 2);
}

}  // namespace

TEST_F(RefrigWrapperTest, ProcessWideListOutlivesItsClients)
{
  EXPECT_EXIT(RunAndEndTheProgram(), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(&GetRefrigWrapperList(), &GetRefrigWrapperList());
}

}  // namespace trellisor
