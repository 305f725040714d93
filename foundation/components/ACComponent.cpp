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

}  // namespace

TACComponent::TACComponent() = default;

const TACComponent::TFunctionCodes& TACComponent::Codes() const
{
  static const TFunctionCodes None;
  return FFunctionCodes ? *FFunctionCodes.Get() : None;
}

TACComponent::TRefrigExceptionList::TRefrigExceptionList()
{
  SetDelimiter(';');
  SetStrictDelimiter(true);
}

void TACComponent::SetRefrigExceptionsText(const std::string& AText)
{
  if (FRefrigExceptions.Made() || !AText.empty())
    RefrigExceptions().SetDelimitedText(AText);
}

std::unique_ptr<TACComponent> TACComponent::Create() { return std::make_unique<TACComponent>(); }

// A stored "," in the function codes, connections and exceptions counts as ";".
template <class V>
void TACComponent::Fields(V&& Field)
{
  using T = TACComponent;
  const auto text = [](const std::string& (T::*Get)() const, void (T::*Set)(const std::string&)) {
    return TCustomField{[Get](const T& C, TDataStorage& S, const std::string& Sec, const std::string& Id) {
                          S.WriteString(Sec, Id, (C.*Get)());
                        },
                        [Set](T& C, const TDataStorage& S, const std::string& Sec, const std::string& Id) {
                          (C.*Set)(CommasToSemicolons(S.ReadString(Sec, Id, "")));
                        },
                        [Get, Set](T& C, const T& Source) { (C.*Set)((Source.*Get)()); }};
  };
  Field("FunctionCode", text(&T::FunctionCode, &T::SetFunctionCode));
  Field("ConnectionCode", text(&T::ConnectionCode, &T::SetConnectionCode));
  Field("ComponentFunction",
        TCustomField{[](const T& C, TDataStorage& S, const std::string& Sec, const std::string& Id) {
                       SaveEnumToStorage(C.FComponentFunction, S, Sec, Id);
                     },
                     [](T& C, const TDataStorage& S, const std::string& Sec, const std::string& Id) {
                       LoadEnumFromStorage(C.FComponentFunction, S, Sec, Id, 0);
                     },
                     [](T& C, const T& Source) { C.FComponentFunction = Source.FComponentFunction; }});
  Field("ComponentConnection", &T::FCurrentConnection, -1);
  // The stored flag wins over the one the function codes gave.
  Field("MultiFunction", &T::FMultiFunction, false);
  Field("", &T::FInfoCode);
  Field("Exceptions",
        TCustomField{[](const T& C, TDataStorage& S, const std::string& Sec, const std::string& Id) {
                       S.WriteString(Sec, Id, C.RefrigExceptions().DelimitedText());
                     },
                     [](T& C, const TDataStorage& S, const std::string& Sec, const std::string& Id) {
                       C.SetRefrigExceptionsText(CommasToSemicolons(S.ReadString(Sec, Id, "")));
                     },
                     [](T& C, const T& Source) { C.FRefrigExceptions.Assign(Source.FRefrigExceptions); }});
  // The connectors the catalogue matched, copied after the connection code made the sides.
  Field(NotStored,
        TCustomField{[](const T&, TDataStorage&, const std::string&, const std::string&) {},
                     [](T&, const TDataStorage&, const std::string&, const std::string&) {},
                     [](T& C, const T& Source) { C.FComponentConnections.AssignInOut(Source.FComponentConnections); }});
}

template class TStored<TACComponent, TFrigontaComponent>;

// The one text that can refuse to load is parsed before anything changes.
void TACComponent::BeforeLoad(const TDataStorage& AStorage, const std::string& Section, const std::string& Key) const
{
  TComponentFunctionList parsed;
  bool multiFunction = false;
  parsed.FuncsFromString(CommasToSemicolons(AStorage.ReadString(Section, Key + "FunctionCode", "")), multiFunction);
}

TShared<TACComponent::TFunctionCodes> TACComponent::FunctionCodesOf(const std::string& AText)
{
  // The texts of a catalogue recur: a text parsed lately on this thread is shared, not parsed again.
  // A text that does not parse is not kept for another product.
  using TRecentCodes = TRecentlyMade<TFunctionCodes, 256, TextOf>;
  return TRecentCodes::Find(AText, [](std::string_view AMade) {
    TFunctionCodes Made{std::string(AMade)};
    Made.Functions.FuncsFromString(Made.Text, Made.MultiFunction);
    return TShared<TFunctionCodes>::Make(std::move(Made));
  });
}

void TACComponent::SetFunctionCode(const std::string& Value)
{
  TShared<TFunctionCodes> Codes;
  try {
    Codes = FunctionCodesOf(Value);
  } catch (const EConvertError&) {
    // As a list parsed in place: the text, and the codes before the piece that is not a number;
    // nothing else learns of codes that failed.
    TFunctionCodes Partial{Value};
    try {
      Partial.Functions.FuncsFromString(Partial.Text, Partial.MultiFunction);
    } catch (const EConvertError&) {
    }
    FMultiFunction = Partial.MultiFunction;
    FFunctionCodes = TShared<TFunctionCodes>::Make(std::move(Partial));
    throw;
  }
  SetFunctionCodes(std::move(Codes));
}

void TACComponent::SetFunctionCodes(TShared<TFunctionCodes> ACodes)
{
  FFunctionCodes = std::move(ACodes);
  FMultiFunction = Codes().MultiFunction;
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
  FRefrigExceptions.Assign(AComponent.FRefrigExceptions);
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

bool TACComponent::SupportsRefrigerant(const std::string& ARef) const { return RefrigExceptions().IndexOf(ARef) < 0; }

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
