#pragma once
// Helpers of the valve tests: probes that set a valve's state directly and may give its orifice
// densities as a counted constant, message codes, and storage round trips.

#include "foundation/components/WarnList.h"
#include "foundation/storage/DataStorage.h"
#include "foundation/tests/StoredImageSupport.h"
#include "platform/StringList.h"
#include "refrigerant/RefrigWrapper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace trellisor {

inline std::vector<int> Codes(const TWarnList& AList)
{
  std::vector<int> codes;
  for (const TWarnErrorValue& entry : AList)
    codes.push_back(entry.Code);
  return codes;
}

// A line component whose state the test sets.
template <class T>
class TStateProbe : public T
{
public:
  using T::T;
  void SetState(double m_in, double Rho_in, double P_in, double P_out)
  {
    this->Calc().Fm_dot[1] = m_in;
    this->Calc().FRho[1] = Rho_in;
    this->Calc().FP[1] = P_in;
    this->Calc().FP[2] = P_out;
  }
  void SetInlet(double T_in, double H_in, double X_in, double TBub_in, double TBub_out)
  {
    this->Calc().FT[1] = T_in;
    this->Calc().FH[1] = H_in;
    this->Calc().FX[1] = X_in;
    this->Calc().FTBub[1] = TBub_in;
    this->Calc().FTBub[2] = TBub_out;
  }
  void SetWarnIgnore(bool Value) { this->FWarnIgnore = Value; }
  void SetFluidFlow(TFluidFlow Value) { this->FFluidFlow = Value; }
};

// An orifice valve whose orifice densities are the refrigerant's or, when ConstantDensity is set, that
// constant; every density asked for is counted.
template <class T>
class TOrificeProbe : public TStateProbe<T>
{
public:
  double ConstantDensity = 0;
  int DensityCalls = 0;

protected:
  double OrificeDensity(double P) override
  {
    ++DensityCalls;
    return ConstantDensity > 0 ? ConstantDensity : T::OrificeDensity(P);
  }
};

// A wrapper of the process-wide list for one test.
class TTestWrapper
{
public:
  explicit TTestWrapper(const std::string& RNumber) : FWrapper(GetRefrigWrapperList().CreateRefrigerantWrapper())
  {
    FWrapper->SetRNumber(RNumber);
  }
  ~TTestWrapper() { GetRefrigWrapperList().Delete(FWrapper->RefID()); }
  TTestWrapper(const TTestWrapper&) = delete;
  TTestWrapper& operator=(const TTestWrapper&) = delete;
  TRefrigWrapper& operator*() const { return *FWrapper; }
  TRefrigWrapper* operator->() const { return FWrapper; }
  TRefrigWrapper* get() const { return FWrapper; }

private:
  TRefrigWrapper* FWrapper;
};

inline std::vector<std::uint8_t> StoredImage(const TFrigontaComponent& AComponent)
{
  return SavedImage(AComponent, "Valve", "V_");
}

// The keys the component writes, in order, without the prefix.
inline std::vector<std::string> StoredKeys(const TFrigontaComponent& AComponent)
{
  TDataStorage storage(false, "");
  AComponent.SaveToStorage(storage, "Valve", "V_");
  TStringList names;
  storage.ReadSection("Valve", names);
  std::vector<std::string> keys;
  for (int i = 0; i < names.Count(); ++i)
    keys.push_back(names.Strings(i).substr(2));
  return keys;
}

// Loads a new T from what Valve saves; the new object saves the same image and compares equal.
template <class T>
std::unique_ptr<T> RoundTrip(const T& Valve)
{
  TDataStorage storage(false, "");
  Valve.SaveToStorage(storage, "Valve", "V_");
  auto loaded = std::make_unique<T>();
  loaded->LoadFromStorage(storage, "Valve", "V_");
  EXPECT_EQ(StoredImage(*loaded), StoredImage(Valve)) << Valve.ClassName();
  EXPECT_EQ(loaded->Compare(Valve), 0) << Valve.ClassName();
  EXPECT_EQ(Valve.Compare(*loaded), 0) << Valve.ClassName();
  return loaded;
}

// The keys of Derived that come after those of its parent Base, in order.
template <class Derived, class Base>
std::vector<std::string> OwnKeys()
{
  const std::vector<std::string> all = StoredKeys(Derived());
  const std::size_t inherited = StoredKeys(Base()).size();
  return {all.begin() + static_cast<std::ptrdiff_t>(std::min(inherited, all.size())), all.end()};
}

}  // namespace trellisor
