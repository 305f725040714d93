#pragma once
// The base of every product of the valve and line-component catalogue: the function codes it serves,
// its info code, the connections it can be ordered with and the refrigerants it must not be used with.

#include "foundation/components/ComponentConnection.h"
#include "foundation/components/FrigontaComponent.h"
#include "foundation/components/FunctionCodes.h"
#include "foundation/components/InfoCode.h"
#include "foundation/components/SharedText.h"
#include "foundation/system/MadeOnUse.h"
#include "platform/StringList.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace trellisor {

class TACComponent : public TStored<TACComponent, TFrigontaComponent>
{
public:
  TACComponent();

  static std::unique_ptr<TACComponent> Create();

  // A function-code text and the codes parsed from it: the products of a catalogue share a few
  // dozen of them (SharedText.h). MultiFunction is what the text says, which the component's own
  // flag may override.
  struct TFunctionCodes
  {
    std::string Text;
    TComponentFunctionList Functions;
    bool MultiFunction = false;
  };
  // The codes of AText, shared with the products given the same text lately on this thread: a
  // loader that chooses a product's class by its codes and then gives them to the product parses
  // and looks them up in one place. A piece that is not a number raises EConvertError.
  static TShared<TFunctionCodes> FunctionCodesOf(const std::string& AText);

  // A stored "," in the function codes, connections and exceptions counts as ";". A function-code
  // text with a piece that is not a number raises EConvertError, as SetFunctionCode does, and leaves
  // the component as it was; the other texts never fail a load: a connection text that does not
  // parse is kept as it is (SetConnectionCode), and the info code and the exceptions skip what they
  // cannot use. The catalogue fields are copied only from another catalogue component.

  // Stores the text and parses it into ComponentFunctions and MultiFunction; a piece that is not a
  // number raises EConvertError.
  void SetFunctionCode(const std::string& Value);
  // Takes codes FunctionCodesOf gave, with their MultiFunction.
  virtual void SetFunctionCodes(TShared<TFunctionCodes> ACodes);
  // Copies what the catalogue database says about a product: identity, code numbers, function codes,
  // connections with their connectors, info code and refrigerant exceptions; not the messages, the
  // custom name, spare parts, pilots, nor the function and connection chosen in a calculation.
  virtual void AssignDB(const TFrigontaComponent& AComponent);

  // Stores the text and parses it into ComponentConnections (a text that does not parse is kept as it is).
  void SetConnectionCode(const std::string& Value);

  // Some listed code equals AFunction or has it as its main code: a product listed with 402 supports
  // 402 and 400, not 401.
  bool SupportsFunction(int AFunction) const;
  bool SupportsFunction(TACComponentFunction AFunction) const { return SupportsFunction(static_cast<int>(AFunction)); }
  bool SupportsExpansion() const;
  bool SupportsOneOfFunction(std::initializer_list<int> AFunctions) const;
  // ARef is not among the exceptions (letter case ignored).
  bool SupportsRefrigerant(const std::string& ARef) const;
  bool SupportsInletConnector(int AConnector) const;
  bool SupportsInletConnector(TACComponentFunction AConnector) const
  {
    return SupportsInletConnector(static_cast<int>(AConnector));
  }
  bool SupportsOutletConnector(int AConnector) const;
  bool SupportsOutletConnector(TACComponentFunction AConnector) const
  {
    return SupportsOutletConnector(static_cast<int>(AConnector));
  }
  bool SupportsConnectionFamily(int FamilyID) const;

  const TComponentFunctionList& ComponentFunctions() const { return Codes().Functions; }
  TComponentConnectionList& ComponentConnections() { return FComponentConnections; }
  const TComponentConnectionList& ComponentConnections() const { return FComponentConnections; }
  // ";"-separated four-digit codes as the catalogue gives them.
  const std::string& FunctionCode() const { return Codes().Text; }
  // A modular valve station or one of its parts (a code from 500 to 506 was read).
  bool MultiFunction() const { return FMultiFunction; }
  void SetMultiFunction(bool Value) { FMultiFunction = Value; }
  TInfoCode& InfoCode() { return FInfoCode; }
  const TInfoCode& InfoCode() const { return FInfoCode; }
  // The function the product serves in the current calculation.
  TACComponentFunction ComponentFunction() const { return FComponentFunction; }
  void SetComponentFunction(TACComponentFunction Value) { FComponentFunction = Value; }
  // Index of the chosen connection in ComponentConnections.
  int CurrentConnection() const { return FCurrentConnection; }
  void SetCurrentConnection(int Value) { FCurrentConnection = Value; }
  // ";"-delimited, strictly.
  TStringList& RefrigExceptions() { return FRefrigExceptions.Use(); }
  const TStringList& RefrigExceptions() const { return FRefrigExceptions.Get(); }
  const std::string& ConnectionCode() const { return FConnectionCode.Str(); }

private:
  // The catalogue fields that Assign and AssignDB share.
  void AssignCatalogueFields(const TACComponent& AComponent);
  // Replaces the exceptions by the ";"-delimited text; an empty text leaves none.
  void SetRefrigExceptionsText(const std::string& AText);

  static const std::string& TextOf(const TFunctionCodes& ACodes) { return ACodes.Text; }
  const TFunctionCodes& Codes() const;

  TShared<TFunctionCodes> FFunctionCodes;
  TComponentConnectionList FComponentConnections;
  TSharedText FConnectionCode;
  TInfoCode FInfoCode;
  bool FMultiFunction = false;
  TACComponentFunction FComponentFunction = 0;
  int FCurrentConnection = 0;
  struct TRefrigExceptionList : TStringList
  {
    TRefrigExceptionList();
  };
  // Most products may be used with every refrigerant: the list is made when one is named.
  TMadeOnUse<TRefrigExceptionList> FRefrigExceptions;

  friend class TFieldList;
  // The stored and copied fields in storage order (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
  void BeforeLoad(const TDataStorage& AStorage, const std::string& Section, const std::string& Key) const;
};

extern template class TStored<TACComponent, TFrigontaComponent>;

}  // namespace trellisor
