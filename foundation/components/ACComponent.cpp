#include "foundation/components/ACComponent.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/EnumStorage.h"
#include "foundation/storage/StoredFields.h"
#include "platform/TextCase.h"

namespace trellisor {

namespace {

// Older catalogues separated their lists with ",".
std::string CommasToSemicolons(const std::string& AText) { return StringReplace(AText, ",", ";", rfReplaceAll); }

}  // namespace

TACComponent::TACComponent()
{
  FRefrigExceptions.SetDelimiter(';');
  FRefrigExceptions.SetStrictDelimiter(true);
}

std::unique_ptr<TACComponent> TACComponent::Create() { return std::make_unique<TACComponent>(); }

void TACComponent::SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const
{
  TFrigontaComponent::SaveToStorage(AStorage, Section, Key);
  AStorage.WriteString(Section, Key + "FunctionCode", FFunctionCode);
  AStorage.WriteString(Section, Key + "ConnectionCode", FConnectionCode);
  SaveEnumToStorage(FComponentFunction, AStorage, Section, Key + "ComponentFunction");
  AStorage.WriteInteger(Section, Key + "ComponentConnection", FCurrentConnection);
  AStorage.WriteBool(Section, Key + "MultiFunction", FMultiFunction);
  FInfoCode.SaveToStorage(AStorage, Section, Key);
  AStorage.WriteString(Section, Key + "Exceptions", FRefrigExceptions.DelimitedText());
}

void TACComponent::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key)
{
  // The one text that can refuse to load is parsed before anything changes.
  const std::string functionCode = CommasToSemicolons(AStorage.ReadString(Section, Key + "FunctionCode", ""));
  TComponentFunctionList parsed;
  bool multiFunction = false;
  parsed.FuncsFromString(functionCode, multiFunction);

  TFrigontaComponent::LoadFromStorage(AStorage, Section, Key);
  SetFunctionCode(functionCode);
  SetConnectionCode(CommasToSemicolons(AStorage.ReadString(Section, Key + "ConnectionCode", "")));
  LoadEnumFromStorage(FComponentFunction, AStorage, Section, Key + "ComponentFunction", 0);
  FCurrentConnection = AStorage.ReadInteger(Section, Key + "ComponentConnection", -1);
  // The stored flag wins over the one the function codes gave.
  FMultiFunction = AStorage.ReadBool(Section, Key + "MultiFunction", false);
  FInfoCode.LoadFromStorage(AStorage, Section, Key);
  FRefrigExceptions.SetDelimitedText(CommasToSemicolons(AStorage.ReadString(Section, Key + "Exceptions", "")));
}

void TACComponent::Assign(const TFrigontaComponent& AComponent)
{
  if (&AComponent == this)
    return;
  TFrigontaComponent::Assign(AComponent);
  if (const auto* source = dynamic_cast<const TACComponent*>(&AComponent))
  {
    AssignCatalogueFields(*source);
    FComponentFunction = source->FComponentFunction;
    FCurrentConnection = source->FCurrentConnection;
  }
}

std::unique_ptr<TFrigontaComponent> TACComponent::CreateCopy() const { return CloneOf(*this); }

void TACComponent::SetFunctionCode(const std::string& Value)
{
  FFunctionCode = Value;
  FComponentFunctions.FuncsFromString(FFunctionCode, FMultiFunction);
}

void TACComponent::AssignDB(const TFrigontaComponent& AComponent)
{
  if (&AComponent == this)
    return;
  SetProductID(AComponent.ProductID());
  SetProductFamily(AComponent.ProductFamily());
  SetManufacturer(AComponent.Manufacturer());
  SetNotInDB(AComponent.NotInDB());
  SelectedCodeNumbers().Assign(AComponent.SelectedCodeNumbers());
  if (const auto* source = dynamic_cast<const TACComponent*>(&AComponent))
    AssignCatalogueFields(*source);
}

void TACComponent::AssignCatalogueFields(const TACComponent& AComponent)
{
  SetFunctionCode(AComponent.FFunctionCode);
  SetConnectionCode(AComponent.FConnectionCode);
  FMultiFunction = AComponent.FMultiFunction;
  FInfoCode.Assign(AComponent.FInfoCode);
  FComponentConnections.AssignInOut(AComponent.FComponentConnections);
  FRefrigExceptions.SetDelimitedText(AComponent.FRefrigExceptions.DelimitedText());
}

void TACComponent::SetConnectionCode(const std::string& Value)
{
  FConnectionCode = Value;
  FComponentConnections.SetConnectionCode(Value);
}

bool TACComponent::SupportsFunction(int AFunction) const { return FComponentFunctions.SupportsFunction(AFunction); }

bool TACComponent::SupportsExpansion() const { return SupportsOneOfFunction({400, 1500, 1600}); }

bool TACComponent::SupportsOneOfFunction(std::initializer_list<int> AFunctions) const
{
  return FComponentFunctions.SupportsOneOfFunction(AFunctions);
}

bool TACComponent::SupportsRefrigerant(const std::string& ARef) const { return FRefrigExceptions.IndexOf(ARef) < 0; }

bool TACComponent::SupportsInletConnector(int AConnector) const
{
  return FComponentConnections.IndexOfInletCode(AConnector) >= 0;
}

bool TACComponent::SupportsOutletConnector(int AConnector) const
{
  return FComponentConnections.IndexOfOutletCode(AConnector) >= 0;
}

bool TACComponent::SupportsConnectionFamily(int FamilyID) const
{
  return FComponentConnections.IndexOfConnectionFamily(FamilyID) >= 0;
}

}  // namespace trellisor
