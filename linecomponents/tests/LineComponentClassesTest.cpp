/*
 * Checks the table that leads from a class name to an entry able to create that kind of component.
 * Find gives the entry or null, and Create makes an instance, which is compared by its dynamic
 * type, its ClassName and its starting values. LineComponentClasses() supplies the table with the
 * built-in kinds, while the last case fills one of its own through RegisterLineComponents and
 * Register.
 */
#include "linecomponents/LineComponentClasses.h"

#include "linecomponents/components/BasicValve.h"
#include "linecomponents/components/Fitting.h"
#include "linecomponents/components/Junction.h"
#include "linecomponents/components/MultiEjector.h"
#include "linecomponents/components/StopValve.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace trellisor {

namespace {

// A kind of another library, registered the way that library does it.
class TTestValveKind : public TBasicValve
{
public:
  // Register is given no name, and the kind is later found under this same text.
  std::string ClassName() const override { return "TTestValveKind"; }
};

TEST(LineComponentClasses, EveryRegisteredNameCreatesItsOwnClass)
{
  const std::map<std::string, std::type_index> expected = {
    {"TLineComponent", typeid(TLineComponent)},
    {"TFitting", typeid(TFitting)},
    {"TBend", typeid(TBend)},
    {"TReducer", typeid(TReducer)},
    {"TJunction", typeid(TJunction)},
    {"TBasicValve", typeid(TBasicValve)},
    {"TStopValve", typeid(TStopValve)},
    {"TMultiEjector", typeid(TMultiEjector)},
  };
  const TLineComponentClasses& classes = LineComponentClasses();
  // Equal counts, together with the lookups below, rule out surplus entries.
  EXPECT_EQ(classes.Count(), static_cast<int>(expected.size()));
  for (const auto& [name, type] : expected) {
    const TLineComponentClass* entry = classes.Find(name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->Name(), name);
    const auto component = entry->Create();
    ASSERT_NE(component, nullptr) << name;
    const TLineComponent& created = *component;
    // typeid on a reference gives the dynamic type, so an entry that created a base or derived
    // class would fail here.
    EXPECT_EQ(std::type_index(typeid(created)), type) << name;
    EXPECT_EQ(component->ClassName(), name);
  }
  // Every entry walked is one of them.
  for (const auto& [name, entry] : classes)
    EXPECT_EQ(expected.count(name), 1u) << name;
}

TEST(LineComponentClasses, NewInstancesHaveTheirConstructorsState)
{
  const auto junction = LineComponentClasses().Find("TJunction")->Create();
  // A cast to a reference throws on a wrong type, so no null check is needed.
  EXPECT_DOUBLE_EQ(dynamic_cast<TJunction&>(*junction).m_dot_change(), 0);
  EXPECT_EQ(junction->CalcIdx(), 1);
  const auto valve = LineComponentClasses().Find("TStopValve")->Create();
  EXPECT_DOUBLE_EQ(dynamic_cast<TBasicValve&>(*valve).LiqPresRecoveryFac(), 0.9);
  const auto bend = LineComponentClasses().Find("TBend")->Create();
  EXPECT_EQ(dynamic_cast<TFitting&>(*bend).NumFittings(), 1);
}

TEST(LineComponentClasses, LookupIsExact)
{
  const TLineComponentClasses& classes = LineComponentClasses();
  EXPECT_NE(classes.Find("TBend"), nullptr);
  // Case and trailing blanks count, and an unknown name gives null, not an exception.
  EXPECT_EQ(classes.Find("tbend"), nullptr);
  EXPECT_EQ(classes.Find("TBend "), nullptr);
  EXPECT_EQ(classes.Find(""), nullptr);
  EXPECT_EQ(classes.Find("TPipe"), nullptr);  // the valve library's
}

TEST(LineComponentClasses, AnotherLibraryRegistersItsKinds)
{
  // A table of its own keeps the extra kind out of the one the other cases count.
  TLineComponentClasses classes;
  RegisterLineComponents(classes);
  classes.Register<TTestValveKind>();
  // The eight built-in kinds plus the one added here.
  EXPECT_EQ(classes.Count(), 9);
  const auto kind = classes.Find("TTestValveKind")->Create();
  EXPECT_NE(dynamic_cast<TTestValveKind*>(kind.get()), nullptr);
  // A name is registered once.
  EXPECT_THROW(classes.Register<TTestValveKind>(), std::invalid_argument);
  // Registering the built-in kinds again fails because their names are already taken.
  EXPECT_THROW(RegisterLineComponents(classes), std::invalid_argument);
}

}  // namespace

}  // namespace trellisor
