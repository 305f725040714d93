/*
 * Checks that the class registry turns each stored class name into the right object. One table
 * holds, per class, a name, a check of a newly created instance and a change to its data. The
 * first test matches the table against a registry in both directions, so neither may hold a class
 * the other lacks. The second sends a new and a changed object of each class through storage and
 * compares the result with its source. The last covers the process-wide registry: repeated
 * registration, exact name lookup and the refusal of duplicates. The first two fill a local
 * registry, so they do not depend on what the process-wide one holds.
 */
#include "valves/ValveClassRegistry.h"

#include "linecomponents/components/BasicValve.h"
#include "linecomponents/components/Fitting.h"
#include "linecomponents/components/Junction.h"
#include "linecomponents/LineComponentClasses.h"
#include "linecomponents/components/MultiEjector.h"
#include "linecomponents/components/StopValve.h"
#include "valves/passive/CheckValve.h"
#include "valves/regulating/ConstantPressureValve.h"
#include "valves/regulating/ControlValve.h"
#include "valves/regulating/ExpansionValve.h"
#include "valves/passive/Filter.h"
#include "valves/passive/FixedDPComponent.h"
#include "valves/regulating/KnownDPControlValve.h"
#include "valves/passive/Pipe.h"
#include "valves/passive/SightGlass.h"
#include "valves/regulating/TXV.h"
#include "valves/station/VOQValve.h"
#include "valves/regulating/ZJValve.h"
#include "valves/tests/ValveTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace trellisor {

namespace {

using TClassCheck = std::function<void(const TLineComponent&)>;

// A new instance is exactly a T, is a Parent, and shows one default that T's constructor gives.
template <class T, class Parent>
TClassCheck IsA(std::function<bool(const T&)> IdentifyingDefault)
{
  // A wrong parent in a row stops the build. Indirect bases pass as well, so this proves ancestry,
  // not that Parent is the immediate base.
  static_assert(std::is_base_of_v<Parent, T>);
  // The predicate is captured by copy because the check outlives this call: it is stored in a row
  // and run later.
  return [IdentifyingDefault](const TLineComponent& AComponent) {
    // typeid on a reference gives the dynamic type, so an object of a class derived from T fails
    // here although both casts below would accept it.
    EXPECT_EQ(typeid(AComponent), typeid(T));
    EXPECT_NE(dynamic_cast<const Parent*>(&AComponent), nullptr);
    const auto* own = dynamic_cast<const T*>(&AComponent);
    // Guards the dereference below. A failed ASSERT returns from this lambda only, so the calling
    // test goes on with its next row.
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(IdentifyingDefault(*own));
  };
}

using TVariation = std::function<void(TLineComponent&)>;

// Gives a T data of its own that differs from a new one's.
template <class T>
TVariation Vary(std::function<void(T&)> Change)
{
  // The reference cast throws std::bad_cast if the object is not a T, so a row paired with the
  // wrong class cannot pass unnoticed.
  return [Change](TLineComponent& AComponent) { Change(dynamic_cast<T&>(AComponent)); };
}

// One line of the table. Both function members may be empty, and the tests ask for that before
// calling them.
struct TRow
{
  // Serves as the lookup key and as the expected result of ClassName(), so it must match the
  // registered spelling exactly.
  std::string Name;
  // Empty while the class is not built yet.
  TClassCheck Check;
  // Must change something that is saved, because the storage test requires the changed object's
  // image to differ from a new one's. If empty, only the new object is reloaded.
  TVariation Variation;
};

// The 28 line-component classes: subsystem 3's and the valve library's, with their parents.
std::vector<TRow> ClassTable()
{
  // A new row needs a default that holds right after Create() and a change away from the stored
  // defaults. For example, a new TPipe has a maximum working pressure of 1000, and its length is
  // then set to 12.5.
  return {
    {"TLineComponent", IsA<TLineComponent, TACComponent>([](const TLineComponent& c) { return c.CalcIdx() == 1; }),
     Vary<TLineComponent>([](TLineComponent& c) { c.SetModuleSize(3); })},
    {"TPipe", IsA<TPipe, TLineComponent>([](const TPipe& c) { return c.MaxWorkingPressureGauge() == 1000; }),
     Vary<TPipe>([](TPipe& c) { c.SetLength(12.5); })},
    {"TFitting", IsA<TFitting, TLineComponent>([](const TFitting& c) { return c.NumFittings() == 1; }),
     Vary<TFitting>([](TFitting& c) { c.SetNumFittings(4); })},
    {"TBend", IsA<TBend, TFitting>([](const TBend& c) { return c.Angle() == ba45deg; }),
     Vary<TBend>([](TBend& c) { c.SetAngle(ba90deg); })},
    {"TReducer", IsA<TReducer, TFitting>([](const TReducer& c) { return !c.IsExpander(); }),
     Vary<TReducer>([](TReducer& c) { c.SetLength(40); })},
    {"TJunction", IsA<TJunction, TLineComponent>([](const TJunction& c) { return c.m_dot_change() == 0; }),
     Vary<TJunction>([](TJunction& c) { c.Setm_dot_change(250); })},
    {"TFilterDrier", IsA<TFilterDrier, TBasicValve>([](const TFilterDrier& c) { return c.DryingFactor() == 1; }),
     Vary<TFilterDrier>([](TFilterDrier& c) { c.SetDryingFactor(0.8); })},
    {"TFixedDPComponent",
     IsA<TFixedDPComponent, TLineComponent>([](const TFixedDPComponent& c) { return c.PressureDrop() == 0; }),
     Vary<TFixedDPComponent>([](TFixedDPComponent& c) { c.SetPressureDrop(0.4); })},
    {"TBasicValve",
     IsA<TBasicValve, TLineComponent>([](const TBasicValve& c) { return c.LiqPresRecoveryFac() == 0.9; }),
     Vary<TBasicValve>([](TBasicValve& c) { c.SetKv_100(2.5); })},
    {"TCheckValve", IsA<TCheckValve, TBasicValve>([](const TCheckValve& c) { return c.FluidFlow() == ffCompressible; }),
     Vary<TCheckValve>([](TCheckValve& c) { c.SetMinDPDisc(0.05); })},
    {"TStopValve", IsA<TStopValve, TBasicValve>([](const TStopValve& c) { return c.DiffPresRatioFac() == 0.65; }),
     Vary<TStopValve>([](TStopValve& c) { c.SetDiffPresRatioFac(0.5); })},
    {"TSightGlass", IsA<TSightGlass, TBasicValve>([](const TSightGlass& c) { return c.OpeningDegree() == 1; }),
     Vary<TSightGlass>([](TSightGlass& c) { c.SetKv_100(6); })},
    {"TZJValve", IsA<TZJValve, TBasicValve>([](const TZJValve& c) { return c.DefaultOffset() == 0.6; }),
     Vary<TZJValve>([](TZJValve& c) { c.SetOffsetMax(2); })},
    {"TFilter", IsA<TFilter, TBasicValve>([](const TFilter& c) { return c.Mesh() == 0; }),
     Vary<TFilter>([](TFilter& c) { c.SetMesh(100); })},
    {"TExpansionValve",
     IsA<TExpansionValve, TBasicValve>([](const TExpansionValve& c) { return c.CanBeExpansionValve(); }),
     Vary<TExpansionValve>([](TExpansionValve& c) { c.SetKv_100(0.3); })},
    {"TTXV", IsA<TTXV, TExpansionValve>([](const TTXV& c) { return c.NominalSubCooling() == 4; }),
     Vary<TTXV>([](TTXV& c) { c.SetOrificeSize("0.5"); })},
    {"T3OrificeExpansionValve",
     IsA<T3OrificeExpansionValve, TExpansionValve>([](const T3OrificeExpansionValve& c) { return c.Eps_0() == 0.72; }),
     Vary<T3OrificeExpansionValve>([](T3OrificeExpansionValve& c) { c.SetEpsPower(9); })},
    {"TFloatExpansionValve", IsA<TFloatExpansionValve, T3OrificeExpansionValve>([](const TFloatExpansionValve& c) {
       return c.A_bleed() == 13;
     }),
     Vary<TFloatExpansionValve>([](TFloatExpansionValve& c) { c.SetA_bleed(9); })},
    {"TSolenoidValve",
     IsA<TSolenoidValve, T3OrificeExpansionValve>([](const TSolenoidValve& c) { return !c.CanBeExpansionValve(); }),
     Vary<TSolenoidValve>([](TSolenoidValve& c) {
       c.SetAExp({0, 5, 0});
     })},
    {"TControlValve", IsA<TControlValve, T3OrificeExpansionValve>([](const TControlValve& c) {
       // The first condition separates this class from TSolenoidValve, which has the same parent
       // but answers false.
       return c.CanBeExpansionValve() && c.EpsPower() == 15;
     }),
     Vary<TControlValve>([](TControlValve& c) { c.SetEps_0(0.6); })},
    {"TDirectOperatedControlValve",
     IsA<TDirectOperatedControlValve, TControlValve>(
       [](const TDirectOperatedControlValve& c) { return c.DefaultOpening() == 0.8; }),
     Vary<TDirectOperatedControlValve>([](TDirectOperatedControlValve& c) { c.SetH_min(0.1); })},
    {"TYUZControlValve", IsA<TYUZControlValve, TDirectOperatedControlValve>([](const TYUZControlValve& c) {
       // The opening of 0.8 also holds for the parent's row; the equation type is what this row
       // adds.
       return c.DefaultOpening() == 0.8 && c.EqnType() == 0;
     }),
     Vary<TYUZControlValve>([](TYUZControlValve& c) { c.SetEqnType(4); })},
    {"TKnownDPControlValve", IsA<TKnownDPControlValve, TDirectOperatedControlValve>([](const TKnownDPControlValve& c) {
       return c.MaxSetpoint() == 6;
     }),
     Vary<TKnownDPControlValve>([](TKnownDPControlValve& c) { c.SetMaxSetpoint(12); })},
    {"THotGasBypassValve", IsA<THotGasBypassValve, TKnownDPControlValve>([](const THotGasBypassValve& c) {
       return c.MaxSetpoint() == 6 && c.DefaultOffset() == 0.6;
     }),
     Vary<THotGasBypassValve>([](THotGasBypassValve& c) { c.SetDefaultOffset(0.3); })},
    {"TConstantPressureValve", IsA<TConstantPressureValve, TControlValve>([](const TConstantPressureValve& c) {
       return c.PressureControl() == cpcInlet;
     }),
     Vary<TConstantPressureValve>([](TConstantPressureValve& c) { c.SetPressureControl(cpcOutlet); })},
    {"TVOQValve", IsA<TVOQValve, TExpansionValve>([](const TVOQValve& c) {
       // The last condition shows an override at work: the parent's row expects true from the same
       // call.
       return c.ProductFamily() == "VOQ" && c.ComponentFunction() == 500 && c.Line().Empty() &&
              !c.CanBeExpansionValve();
     }),
     Vary<TVOQValve>([](TVOQValve& c) {
       c.SetVOQOpeningDegree(2, 0.5);
       c.SetTypeCodeStr("VOQ-25-6-25DSXFXEHBXRASX61XX");
     })},
    {"TFilterBurnout", IsA<TFilterBurnout, TFilter>([](const TFilterBurnout& c) { return c.NetVolume() == 0; }),
     Vary<TFilterBurnout>([](TFilterBurnout& c) { c.SetNetVolume(1.5); })},
    {"TMultiEjector", IsA<TMultiEjector, TLineComponent>([](const TMultiEjector& c) { return c.Number() == 1; }),
     Vary<TMultiEjector>([](TMultiEjector& c) { c.SetNumber(3); })},
  };
}

TEST(ValveClassRegistry, EveryTableNameCreatesItsOwnClass)
{
  const std::vector<TRow> table = ClassTable();
  ASSERT_EQ(table.size(), 28u);
  std::set<std::string> names;
  for (const TRow& row : table)
    names.insert(row.Name);
  // The size check above counts rows, this one distinct names: a row entered twice in place of
  // another would still give 28 rows but only 27 names.
  EXPECT_EQ(names.size(), 28u);

  TLineComponentClasses classes;
  RegisterLineComponents(classes);
  RegisterValveClasses(classes);
  int built = 0;
  for (const TRow& row : table) {
    SCOPED_TRACE(row.Name);
    const TLineComponentClass* entry = classes.Find(row.Name);
    // An empty check claims that the class is not registered. Once it is, this branch fails until
    // the row is completed.
    if (!row.Check) {
      // A class built since this table was written needs its row filled in.
      EXPECT_EQ(entry, nullptr);
      continue;
    }
    ++built;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Name(), row.Name);
    const auto component = entry->Create();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->ClassName(), row.Name);
    row.Check(*component);
  }
  // Finds registered classes that the table lacks: with all 28 rows checked, a 29th registration
  // makes the counts differ, and the loop below names it.
  EXPECT_EQ(classes.Count(), built);
  for (const auto& [name, entry] : classes)
    EXPECT_EQ(names.count(name), 1u) << name;
}

// What a class created by name saves, a second one created by name loads: both then save the same
// data and compare equal, for a new object and for one with data of its own that the new one lacks.
TEST(ValveClassRegistry, EveryClassCreatedByNameIsStoredAndReloaded)
{
  TLineComponentClasses classes;
  RegisterLineComponents(classes);
  RegisterValveClasses(classes);
  for (const TRow& row : ClassTable()) {
    // Without this skip, the lookup of an unregistered class would fail the ASSERT below and end
    // the test before the remaining rows.
    if (!row.Check)
      continue;
    SCOPED_TRACE(row.Name);
    const TLineComponentClass* entry = classes.Find(row.Name);
    ASSERT_NE(entry, nullptr);
    // Saving and loading must use the same section and key prefix. The target is a new object, so
    // a value lost on the way shows up as the default.
    const auto reload = [entry](const TLineComponent& Source) {
      TDataStorage storage(false, "");
      Source.SaveToStorage(storage, "Valve", "V_");
      auto loaded = entry->Create();
      loaded->LoadFromStorage(storage, "Valve", "V_");
      EXPECT_EQ(loaded->ClassName(), Source.ClassName());
      EXPECT_EQ(StoredImage(*loaded), StoredImage(Source));
      // Compared in both directions, so a Compare that ignores a difference from one side only is
      // still caught.
      EXPECT_EQ(loaded->Compare(Source), 0);
      EXPECT_EQ(Source.Compare(*loaded), 0);
    };
    const auto fresh = entry->Create();
    // A new object alone proves little, since a load that did nothing would leave the same
    // defaults. The changed object below closes that gap.
    reload(*fresh);
    if (!row.Variation)
      continue;
    auto varied = entry->Create();
    row.Variation(*varied);
    // Makes sure the change reaches the stored data; otherwise the second reload would only repeat
    // the first.
    EXPECT_NE(StoredImage(*varied), StoredImage(*fresh));
    reload(*varied);
  }
}

TEST(ValveClassRegistry, ProcessWideRegistrationHappensOnce)
{
  // Other code in the process may have registered already, so the count is taken after this call
  // and not assumed to start at zero.
  RegisterValveClasses();
  const int count = LineComponentClasses().Count();
  EXPECT_NO_THROW(RegisterValveClasses());
  EXPECT_EQ(LineComponentClasses().Count(), count);
  ASSERT_NE(LineComponentClasses().Find("TPipe"), nullptr);
  const auto pipe = LineComponentClasses().Find("TPipe")->Create();
  EXPECT_NE(dynamic_cast<TPipe*>(pipe.get()), nullptr);
  // Lookup is case-sensitive, and as the "TTXV " case below shows, a trailing space is not
  // trimmed.
  EXPECT_EQ(LineComponentClasses().Find("tpipe"), nullptr);
  // Built by the known-pressure-difference valve's constructor, yet its own class.
  ASSERT_NE(LineComponentClasses().Find("THotGasBypassValve"), nullptr);
  const auto valve = LineComponentClasses().Find("THotGasBypassValve")->Create();
  EXPECT_NE(dynamic_cast<THotGasBypassValve*>(valve.get()), nullptr);
  EXPECT_EQ(valve->ClassName(), "THotGasBypassValve");
  EXPECT_EQ(LineComponentClasses().Find("TTXV "), nullptr);

  // Into a registry that holds them already: a name is registered once.
  TLineComponentClasses classes;
  // The valve classes go into an empty registry here, without RegisterLineComponents first. Unlike
  // the call without an argument, a second call on the same registry throws.
  RegisterValveClasses(classes);
  EXPECT_THROW(RegisterValveClasses(classes), std::invalid_argument);
}

}  // namespace

}  // namespace trellisor
