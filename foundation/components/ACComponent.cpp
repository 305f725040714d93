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

// A stored "," in the function codes, connections and exceptions counts as ";".
template <class V>
void TACComponent::Fields(V&& Field)
{
  using T = TACComponent;
  const auto text = [](const std::string T::*Member, void (T::*Set)(const std::string&)) {
    return TCustomField{[Member](const T& C, TDataStorage& S, const std::string& Sec, const std::string& Id) {
                          S.WriteString(Sec, Id, C.*Member);
                        },
                        [Set](T& C, const TDataStorage& S, const std::string& Sec, const std::string& Id) {
                          (C.*Set)(CommasToSemicolons(S.ReadString(Sec, Id, "")));
                        },
                        [Member, Set](T& C, const T& Source) { (C.*Set)(Source.*Member); }};
  };
  Field("FunctionCode", text(&T::FFunctionCode, &T::SetFunctionCode));
  Field("ConnectionCode", text(&T::FConnectionCode, &T::SetConnectionCode));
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
                       S.WriteString(Sec, Id, C.FRefrigExceptions.DelimitedText());
                     },
                     [](T& C, const TDataStorage& S, const std::string& Sec, const std::string& Id) {
                       C.FRefrigExceptions.SetDelimitedText(CommasToSemicolons(S.ReadString(Sec, Id, "")));
                     },
                     [](T& C, const T& Source) {
                       C.FRefrigExceptions.SetDelimitedText(Source.FRefrigExceptions.DelimitedText());
                     }});
  // The connectors the catalogue matched, copied after the connection code made the sides.
  Field(NotStored, TCustomField{[](const T&, TDataStorage&, const std::string&, const std::string&) {},
                                [](T&, const TDataStorage&, const std::string&, const std::string&) {},
                                [](T& C, const T& Source) {
                                  C.FComponentConnections.AssignInOut(Source.FComponentConnections);
                                }});
}

template class TStored<TACComponent, TFrigontaComponent>;

// The one text that can refuse to load is parsed before anything changes.
void TACComponent::BeforeLoad(const TDataStorage& AStorage, const std::string& Section, const std::string& Key) const
{
  TComponentFunctionList parsed;
  bool multiFunction = false;
  parsed.FuncsFromString(CommasToSemicolons(AStorage.ReadString(Section, Key + "FunctionCode", "")), multiFunction);
}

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
