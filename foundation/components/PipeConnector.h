#pragma once
// The catalogue product that joins a component to a pipe (weld end, solder end, flare, thread or
// flange of one nominal size), with the connection families it belongs to.

#include "foundation/components/ACComponent.h"
#include "foundation/components/CommonTypes.h"
#include "foundation/components/IntegerList.h"

#include <memory>
#include <string>

namespace trellisor {

class TConnectionFamilyIDList : public TIntegerList
{
public:
  // Every ";"-separated piece must be an integer (the empty piece too): otherwise EConvertError,
  // with the IDs before that piece kept.
  void SetDelimitedText(const std::string& Value);
  void Assign(const TConnectionFamilyIDList& AList);
};

class TConnector : public TStored<TConnector, TACComponent>
{
public:
  TConnector() = default;

  static std::unique_ptr<TConnector> Create();
  // Between connectors by nominal size (CompareSize in the direction given), then by product ID.
  int Compare(const TFrigontaComponent& Right, bool AAscending = true) const override;

  // Nominal size in millimetres and inches, inner and outer diameter, stored as the catalogue gives them.
  double NS_mm() const { return FNS_mm; }
  void SetNS_mm(double Value) { FNS_mm = Value; }
  double ID() const { return FID; }
  void SetID(double Value) { FID = Value; }
  double NS_inch() const { return FNS_inch; }
  void SetNS_inch(double Value) { FNS_inch = Value; }
  double OD() const { return FOD; }
  void SetOD(double Value) { FOD = Value; }
  TConnectionType ConnectionType() const { return FConnectionType; }
  void SetConnectionType(TConnectionType Value) { FConnectionType = Value; }
  TConnectionMethod ConnectionMethod() const { return FConnectionMethod; }
  void SetConnectionMethod(TConnectionMethod Value) { FConnectionMethod = Value; }
  TConnectionFamilyIDList& ConnectionFamilyIDs() { return FConnectionFamilyIDs; }
  const TConnectionFamilyIDList& ConnectionFamilyIDs() const { return FConnectionFamilyIDs; }

private:
  double FNS_mm = 0;
  double FID = 0;
  double FNS_inch = 0;
  double FOD = 0;
  TConnectionType FConnectionType = ctUndefined;
  TConnectionMethod FConnectionMethod = cmUndefined;
  TConnectionFamilyIDList FConnectionFamilyIDs;

  friend class TFieldList;
  // The stored and copied fields (StoredFields.h). A load raises EConvertError for what fails the
  // catalogue component's load, leaving the connector as it was, and for a family-ID text with a piece
  // that is not an integer, after the other fields are loaded and with the IDs before that piece kept.
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TConnector, TACComponent>;

}  // namespace trellisor
