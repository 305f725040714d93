#include "compressors/catalogue/CCCodeTables.h"

#include "platform/NumberText.h"
#include "platform/TextCase.h"

#include <stdexcept>

namespace trellisor {

namespace {

std::string VoltageRange(int Lowest, int Highest)
{
  return (Lowest == Highest ? IntToStr(Lowest) : IntToStr(Lowest) + "-" + IntToStr(Highest)) + " V ";
}

template <class T>
T& CheckedItem(const std::vector<std::unique_ptr<T>>& Items, int Index, const char* ListName)
{
  if (Index < 0 || Index >= static_cast<int>(Items.size()))
    throw std::out_of_range(std::string(ListName) + " index out of bounds (" + IntToStr(Index) + ")");
  return *Items[static_cast<std::size_t>(Index)];
}

}  // namespace

// ---- TDLLPValue -----------------------------------------------------------------------------------

std::string TDLLPValue::DLLPToStr() const
{
  if (!Ff50 && !Ff60)
    return VoltageRange(FUNL_DC, FUNH_DC) + "DC";
  std::string Text;
  if (Ff50)
    Text = VoltageRange(FUNL_50, FUNH_50) + "50 Hz";
  if (Ff50 && Ff60)
    Text += ". ";
  if (Ff60)
    Text += VoltageRange(FUNL_60, FUNH_60) + "60 Hz";
  return Text + ". " + IntToStr(FPhase) + " ph";
}

TDLLPValue& TDLLPValueList::Items(int Index) const { return CheckedItem(FItems, Index, "DLLP value list"); }

int TDLLPValueList::Add(std::unique_ptr<TDLLPValue> AValue)
{
  FItems.push_back(std::move(AValue));
  return Count() - 1;
}

std::string TDLLPValueList::PowerCodeToStr(int ACode) const
{
  for (const auto& Value : FItems)
    if (Value->DLLP() == ACode)
      return Value->DLLPToStr();
  return std::string();
}

// ---- TFamilyCodeList ------------------------------------------------------------------------------

TFamilyCode& TFamilyCodeList::Items(int Index) const { return CheckedItem(FItems, Index, "Family code list"); }

int TFamilyCodeList::Add(std::unique_ptr<TFamilyCode> ACode)
{
  FItems.push_back(std::move(ACode));
  return Count() - 1;
}

std::string TFamilyCodeList::GetDescription(int ACode) const
{
  for (const auto& Code : FItems)
    if (Code->Code == ACode)
      return Code->Description;
  return std::string();
}

// ---- TRefrigerantCodeList -------------------------------------------------------------------------

TRefrigerantCode& TRefrigerantCodeList::Items(int Index) const
{
  return CheckedItem(FItems, Index, "Refrigerant code list");
}

int TRefrigerantCodeList::Add(std::unique_ptr<TRefrigerantCode> ACode)
{
  FItems.push_back(std::move(ACode));
  return Count() - 1;
}

int TRefrigerantCodeList::IndexOfRefrigerant(const std::string& RNumber) const
{
  for (int I = 0; I < Count(); ++I)
    if (SameText(FItems[static_cast<std::size_t>(I)]->Refrigerant, RNumber))
      return I;
  return -1;
}

}  // namespace trellisor
