#pragma once
// How a catalogue component joins its pipes: one side (connection code, schedule, nominal size), one
// connection (inlet and outlet side), the component's list of connections with the rules for matching a
// neighbour, and the connection families by which the catalogue groups connectors.
//
// Texts as the catalogue stores them: a side "2001::25" (code, schedule, size), a connection
// "(2001::25;2001::32)" or "(2001::25)" when both sides are equal, a list "(2001::25;2001::32);(3001::22)".

#include "foundation/components/IntegerList.h"
#include "foundation/components/SharedText.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace trellisor {

class TDataStorage;
class TFrigontaComponent;
class TConnectionFamilyList;

enum TCanConnect : int
{
  ccYes,
  ccNo,
  ccMaybe
};

// A plain value without a table of virtual functions: a catalogue holds a few connections for each of
// its products.
class TConnectionData
{
public:
  TConnectionData() = default;
  TConnectionData(const TConnectionData&) = delete;
  TConnectionData& operator=(const TConnectionData&) = delete;
  TConnectionData(TConnectionData&&) noexcept = default;
  TConnectionData& operator=(TConnectionData&&) noexcept = default;

  void SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key,
                     const std::string& Modifier) const;
  // Never raises: a stored schedule that is not valid (ValidSchedule) loads as the empty one.
  void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key,
                       const std::string& Modifier);

  void Assign(const TConnectionData& AConnection);
  // Equal code and size, schedule equal ignoring letter case; Reference is not compared.
  bool EqualTo(const TConnectionData& AConnectionData) const;
  bool Valid() const { return FNS > 0; }

  // "Code:Schedule:NS".
  std::string ConnectionString() const;
  // A text without ":" changes nothing. A code that is not an integer, or a schedule that is not
  // valid (ValidSchedule), raises EConvertError and changes nothing; a size that is not an integer
  // gives NS -1. Without a second ":" schedule and size keep their values.
  void SetConnectionString(const std::string& Value);
  // A schedule holds none of the characters that delimit the connection texts ("(", ")", '"', ";"
  // and ":"): written into a text, such a schedule would read back as another connection.
  static bool ValidSchedule(const std::string& ASchedule);

  int Code() const { return FCode; }
  void SetCode(int Value) { FCode = Value; }
  // Nominal size; -1 after a size text that is not a number.
  int NS() const { return FNS; }
  void SetNS(int Value) { FNS = Value; }
  const std::string& Schedule() const { return FSchedule.Str(); }
  // Raises EConvertError for a schedule that is not valid (ValidSchedule).
  void SetSchedule(const std::string& Value);
  // The pipe connector the catalogue matched to this side; not owned, not stored, not compared.
  TFrigontaComponent* Reference() const { return FReference; }
  void SetReference(TFrigontaComponent* Value) { FReference = Value; }

private:
  int FCode = 0;
  int FNS = 0;
  TSharedText FSchedule;
  TFrigontaComponent* FReference = nullptr;
};

class TComponentConnection
{
public:
  // Raises EConvertError when a side's code is not an integer.
  explicit TComponentConnection(const std::string& AConnectionCodeStr);
  static std::unique_ptr<TComponentConnection> Create(const std::string& AConnectionCodeStr);
  TComponentConnection(const TComponentConnection&) = delete;
  TComponentConnection& operator=(const TComponentConnection&) = delete;
  TComponentConnection(TComponentConnection&&) noexcept = default;
  TComponentConnection& operator=(TComponentConnection&&) noexcept = default;

  // The stored text is written and read as it is; loading does not parse it and never raises.
  void SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const;
  void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key);

  void Assign(const TComponentConnection& AConnection);
  void ExchangeInOut();
  bool EqualConnection(const TComponentConnection& AConnection) const;
  // This inlet's code and size equal AConnection's outlet's (schedule not compared).
  bool EqualConnectionInOut(const TComponentConnection& AConnection) const;
  bool EqualInOut() const { return FInlet.EqualTo(FOutlet); }
  bool Valid() const { return FInlet.Valid() && FOutlet.Valid(); }

  TConnectionData& Inlet() const { return FInlet; }
  TConnectionData& Outlet() const { return FOutlet; }
  // Built from the two sides.
  std::string ConnectionCodeStr() const;
  // Stores the text and parses it into the two sides.
  void SetConnectionCodeStr(const std::string& Value);
  // The text as it was last set or loaded.
  const std::string& StoredConnectionCodeStr() const { return FConnectionCodeStr.Str(); }

private:
  friend class TComponentConnectionList;
  // Both sides empty, no text: what Assign fills.
  TComponentConnection() = default;

  // The sides are the connection's own; Inlet and Outlet hand them out from a const connection, as
  // the owned side objects they stand for.
  mutable TConnectionData FInlet;
  mutable TConnectionData FOutlet;
  TSharedText FConnectionCodeStr;
};

class TComponentConnectionList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range when Index is not in 0..Count-1. The connections lie side by side: a
  // reference to one holds until the list changes.
  TComponentConnection& Items(int Index) const;
  // Takes the connection's value.
  int Add(std::unique_ptr<TComponentConnection> AConnection);
  void Delete(int Index);
  void Clear() { FItems.clear(); }

  // The failed text unchanged when the last text set did not parse, else the connections' texts
  // joined by ";".
  std::string ConnectionCode() const;
  // Parses the text; when a piece fails, the whole text is kept as the failed text and the
  // connections parsed before it stay.
  void SetConnectionCode(const std::string& Value);

  void Assign(const TComponentConnectionList& AList);
  // Copies the sides' references from AList's connection at the same index, where both have one.
  void AssignInOut(const TComponentConnectionList& AList);
  // The connection of this list that can follow ABefore's outlet: ccYes with Idx at an exact fit,
  // ccNo with Idx at the nearest size of a fitting code (-1 when no code fits), ccMaybe for an empty
  // list.
  TCanConnect ConnectAfter(const TComponentConnection& ABefore, int& Idx) const;
  // The same for the connection that can come before AAfter's inlet.
  TCanConnect ConnectBefore(const TComponentConnection& AAfter, int& Idx) const;
  int IndexOfInletCode(int ACode) const;
  int IndexOfOutletCode(int ACode) const;
  int IndexOfConnectionStr(const std::string& AConnectionStr) const;
  // The connection family look-ups read the connectors behind the sides' references; they live with
  // the pipe connector (PipeConnector.cpp).
  int IndexOfConnectionFamily(int AFamilyID) const;
  bool IsInOneOfConnectionFamilies(const TConnectionFamilyList& AFamilyList) const;
  bool HasConnection(const TComponentConnection& AConnection) const { return IndexOfConnection(AConnection) >= 0; }
  int IndexOfConnection(const TComponentConnection& AConnection) const;

private:
  // The connections of Value parsed afresh, and the failed text when a piece does not parse.
  void Parse(const std::string& Value);

  // Items hands out connections of a const list, as the owned objects they stand for.
  mutable std::vector<TComponentConnection> FItems;
  TSharedText FFailedConnectionCode;
};

// The connection codes of one family.
class TConnectionCodeList : public TIntegerList
{
public:
  // Pieces that are not integers are skipped.
  void SetDelimitedText(const std::string& Value);
  bool ValidConnectionCode(int ACode) const { return Contains(ACode); }
  bool ValidConnectionCode(std::uint16_t ACode) const { return Contains(ACode); }
  bool OneOfConnectionsAreValid(const TConnectionCodeList& ListToTest) const;
};

class TConnectionFamily
{
public:
  TConnectionFamily() = default;
  TConnectionFamily(const TConnectionFamily&) = delete;
  TConnectionFamily& operator=(const TConnectionFamily&) = delete;
  static std::unique_ptr<TConnectionFamily> Create();

  void Assign(const TConnectionFamily& AFamily);
  // Equal ID, name ignoring letter case, sort order and number of codes.
  bool EqualTo(const TConnectionFamily& AFamily) const;

  int FamilyID() const { return FFamilyID; }
  void SetFamilyID(int Value) { FFamilyID = Value; }
  const std::string& FamilyName() const { return FFamilyName; }
  void SetFamilyName(const std::string& Value) { FFamilyName = Value; }
  bool HasMembers() const { return FHasMembers; }
  void SetHasMembers(bool Value) { FHasMembers = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  int SortOrder() const { return FSortOrder; }
  void SetSortOrder(int Value) { FSortOrder = Value; }
  TConnectionCodeList& ConnectionCodes() { return FConnectionCodes; }
  const TConnectionCodeList& ConnectionCodes() const { return FConnectionCodes; }
  std::string ConnectionCodesStr() const { return GetConnectionCodesStr(); }
  std::string GetConnectionCodesStr() const { return FConnectionCodes.DelimitedText(); }
  void SetConnectionCodesStr(const std::string& Value) { FConnectionCodes.SetDelimitedText(Value); }

private:
  int FFamilyID = 0;
  std::string FFamilyName;
  bool FHasMembers = false;
  bool FVisible = false;
  int FSortOrder = 0;
  TConnectionCodeList FConnectionCodes;
};

class TFamilyIDComparer
{
public:
  int Compare(const TConnectionFamily& Left, const TConnectionFamily& Right) const;
};

class TFamilySortOrderComparer
{
public:
  int Compare(const TConnectionFamily& Left, const TConnectionFamily& Right) const;
};

class TConnectionFamilyList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range when Index is not in 0..Count-1.
  TConnectionFamily& Items(int Index) const;
  int Add(std::unique_ptr<TConnectionFamily> AFamily);
  void Clear() { FItems.clear(); }

  void AddToList(int AnID, const std::string& AName, int ASortOrder, const std::string& ConnCodes);
  // The same with the code text before the sort order, as the catalogue loaders pass them.
  void AddToList(int AnID, const std::string& AName, const std::string& ConnCodes, int ASortOrder);
  void Assign(const TConnectionFamilyList& AList);
  void SortFamilyID();
  void SortSortOrder();
  // True when some family holds the code, and for an empty family list.
  bool ValidConnectionCode(int ACode) const;
  bool ValidConnectionCode(std::uint16_t ACode) const { return ValidConnectionCode(static_cast<int>(ACode)); }
  bool EqualTo(const TConnectionFamilyList& AList) const;

private:
  std::vector<std::unique_ptr<TConnectionFamily>> FItems;
};

}  // namespace trellisor
