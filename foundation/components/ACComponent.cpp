#include "foundation/components/ACComponent.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/EnumStorage.h"
#include "foundation/storage/StoredFields.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"

namespace trellisor {

namespace {

// Older catalogues separated their lists with ",".
std::string CommasToSemicolons(const std::string& AText) { return StringReplace(AText, ",", ";", rfReplaceAll); }

std::unique_ptr<TStringList> NewExceptionList()
{
  auto List = std::make_unique<TStringList>();
  List->SetDelimiter(';');
  List->SetStrictDelimiter(true);
  return List;
}

}  // namespace

TACComponent::TACComponent() = default;

const TACComponent::TFunctionCodes& TACComponent::Codes() const
{
  static const TFunctionCodes None;
  return FFunctionCodes ? *FFunctionCodes.Get() : None;
}

TStringList& TACComponent::RefrigExceptions()
{
  if (!FRefrigExceptions)
    FRefrigExceptions = NewExceptionList();
  return *FRefrigExceptions;
}

const TStringList& TACComponent::RefrigExceptions() const
{
  static const std::unique_ptr<TStringList> None = NewExceptionList();
  return FRefrigExceptions ? *FRefrigExceptions : *None;
}

void TACComponent::SetRefrigExceptionsText(const std::string& AText)
{
  if (AText.empty() && (!FRefrigExceptions || FRefrigExceptions->Count() == 0))
    FRefrigExceptions.reset();
  else
    RefrigExceptions().SetDelimitedText(AText);
}

std::unique_ptr<TACComponent> TACComponent::Create() { return std::make_unique<TACComponent>(); }

void TACComponent::SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const
{
  TFrigontaComponent::SaveToStorage(AStorage, Section, Key);
  AStorage.WriteString(Section, Key + "FunctionCode", FunctionCode());
  AStorage.WriteString(Section, Key + "ConnectionCode", ConnectionCode());
  SaveEnumToStorage(FComponentFunction, AStorage, Section, Key + "ComponentFunction");
  AStorage.WriteInteger(Section, Key + "ComponentConnection", FCurrentConnection);
  AStorage.WriteBool(Section, Key + "MultiFunction", FMultiFunction);
  FInfoCode.SaveToStorage(AStorage, Section, Key);
  AStorage.WriteString(Section, Key + "Exceptions", RefrigExceptions().DelimitedText());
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
  SetRefrigExceptionsText(CommasToSemicolons(AStorage.ReadString(Section, Key + "Exceptions", "")));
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
  // The texts of a catalogue recur: a text parsed lately on this thread is shared, not parsed again.
  // A text that does not parse is not kept for another product.
  using TRecentCodes = TRecentlyMade<TFunctionCodes, 256, TextOf>;
  try
  {
    FFunctionCodes = TRecentCodes::Find(Value, [](std::string_view AText) {
      TFunctionCodes Made{std::string(AText)};
      Made.Functions.FuncsFromString(Made.Text, Made.MultiFunction);
      return TShared<TFunctionCodes>::Make(std::move(Made));
    });
  }
  catch (const EConvertError&)
  {
    // As a list parsed in place: the text, and the codes before the piece that is not a number.
    TFunctionCodes Partial{Value};
    try
    {
      Partial.Functions.FuncsFromString(Partial.Text, Partial.MultiFunction);
    }
    catch (const EConvertError&)
    {
    }
    FMultiFunction = Partial.MultiFunction;
    FFunctionCodes = TShared<TFunctionCodes>::Make(std::move(Partial));
    throw;
  }
  FMultiFunction = FFunctionCodes.Get()->MultiFunction;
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
  SetFunctionCode(AComponent.FunctionCode());
  SetConnectionCode(AComponent.ConnectionCode());
  FMultiFunction = AComponent.FMultiFunction;
  FInfoCode.Assign(AComponent.FInfoCode);
  FComponentConnections.AssignInOut(AComponent.FComponentConnections);
  SetRefrigExceptionsText(AComponent.RefrigExceptions().DelimitedText());
}

void TACComponent::SetConnectionCode(const std::string& Value)
{
  FConnectionCode = TSharedText(Value);
  FComponentConnections.SetConnectionCode(Value);
}

bool TACComponent::SupportsFunction(int AFunction) const { return ComponentFunctions().SupportsFunction(AFunction); }

bool TACComponent::SupportsExpansion() const { return SupportsOneOfFunction({400, 1500, 1600}); }

bool TACComponent::SupportsOneOfFunction(std::initializer_list<int> AFunctions) const
{
  return ComponentFunctions().SupportsOneOfFunction(AFunctions);
}

bool TACComponent::SupportsRefrigerant(const std::string& ARef) const
{
  return !FRefrigExceptions || FRefrigExceptions->IndexOf(ARef) < 0;
}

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
