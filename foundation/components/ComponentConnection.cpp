/*
 * Turns connection texts into code, schedule and size values and back, keeps them in storage, and
 * finds the connection in a list that can join a neighbour. Text is split on the way down, from
 * list to connection to side, and is rebuilt from the sides on the way up, so the values in the
 * sides decide comparison and matching. A connection also carries the text it was last given,
 * which storage saves and loads separately from the sides. A list whose text fails to parse keeps
 * that text and returns it in place of a rebuilt one. Connection families are a separate group of
 * types that hold sets of codes, against which a single code can be checked.
 */
#include "foundation/components/ComponentConnection.h"

#include "foundation/components/CommonTypes.h"
#include "foundation/storage/DataStorage.h"
#include "platform/NumberText.h"
#include "platform/StringList.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace trellisor {

namespace {

// Must run before the index is cast to std::size_t: a negative index would turn into a huge
// unsigned one. With a Count of 0 every index raises.
void CheckIndex(int Index, int Count, const char* AListName)
{
  if (Index < 0 || Index >= Count)
    throw std::out_of_range(std::string(AListName) + " index out of range: " + std::to_string(Index));
}

// Butt weld and socket weld of one standard (ANSI steel 2002/2003, stainless 2502/2503) join each other.
bool WeldPair(int A, int B, int AButt, int ASocket)
{
  return (A == AButt && B == ASocket) || (A == ASocket && B == AButt);
}

// Equal codes fit, and so do the two welds of one standard in either order: 2002 meets 2003 and
// 2003 meets 2002. A mix of the standards, such as 2002 with 2503, does not fit.
bool CodeFollows(int AInletCode, int ABeforeOutletCode)
{
  return AInletCode == ABeforeOutletCode || WeldPair(AInletCode, ABeforeOutletCode, 2002, 2003) ||
         WeldPair(AInletCode, ABeforeOutletCode, 2502, 2503);
}

// Sizes come from catalogue text and may lie anywhere in the integer range, so their distance is
// taken in 64 bits.
std::int64_t SizeDistance(int A, int B)
{
  // Widening before the subtraction matters: the lowest int minus a positive one does not fit in
  // an int, and neither does the negation of the lowest int.
  const std::int64_t d = static_cast<std::int64_t>(A) - static_cast<std::int64_t>(B);
  return d < 0 ? -d : d;
}

// The connection whose side (ASide picks inlet or outlet) can meet ATarget: ccYes with Idx at the
// first exact size, else ccNo with Idx at the first of the nearest sizes among the fitting codes
// (-1 when no code fits); ccMaybe for an empty list.
template <class TSide, class TCodeFits>
TCanConnect NearestFit(const std::vector<TComponentConnection>& AItems, TSide ASide, const TConnectionData& ATarget,
                       TCodeFits ACodeFits, int& Idx)
{
  Idx = -1;
  if (AItems.empty())
    return ccMaybe;
  // No distance between two ints reaches this start value, so the first fitting code is always
  // taken as the nearest so far.
  std::int64_t nearest = std::numeric_limits<std::int64_t>::max();
  for (std::size_t i = 0; i < AItems.size(); ++i) {
    const TConnectionData& side = ASide(AItems[i]);
    if (!ACodeFits(side.Code(), ATarget.Code()))
      continue;
    const std::int64_t d = SizeDistance(side.NS(), ATarget.NS());
    // An exact size ends the search, so of several exact fits the one with the lowest index wins,
    // even if a near size was noted earlier.
    if (d == 0) {
      Idx = static_cast<int>(i);
      return ccYes;
    }
    // The strict comparison keeps the earlier entry on a tie. For target size 25 and fitting sizes
    // 40, 20 and 30 the distances are 15, 5 and 5: Idx moves from 0 to 1 and stays there, and the
    // result is ccNo with Idx 1.
    if (d < nearest) {
      nearest = d;
      Idx = static_cast<int>(i);
    }
  }
  return ccNo;
}

}  // namespace

// --- TConnectionData -----------------------------------------------------------------------------

namespace {

// The raising form of ValidSchedule, for schedules set by a caller or read from a connection text.
// LoadFromStorage calls ValidSchedule directly, because it must not raise.
void CheckSchedule(const std::string& ASchedule)
{
  if (!TConnectionData::ValidSchedule(ASchedule))
    throw EConvertError("'" + ASchedule + "' is not a valid pipe schedule");
}

}  // namespace

// The modifier at the end of each name lets both sides of a connection share one section and key:
// with Key "C1" the inlet code goes to "C1Code_in" and the outlet code to "C1Code_out".
// LoadFromStorage builds the same names, so the two must change together.
void TConnectionData::SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key,
                                    const std::string& Modifier) const
{
  AStorage.WriteInteger(Section, Key + "Code_" + Modifier, FCode);
  AStorage.WriteInteger(Section, Key + "NS_" + Modifier, FNS);
  AStorage.WriteString(Section, Key + "Schedule_" + Modifier, Schedule());
}

// Missing entries give code 0, size 0 and an empty schedule. The reference is not stored and keeps
// the value it had before the load.
void TConnectionData::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key,
                                      const std::string& Modifier)
{
  FCode = AStorage.ReadInteger(Section, Key + "Code_" + Modifier, 0);
  FNS = AStorage.ReadInteger(Section, Key + "NS_" + Modifier, 0);
  const std::string schedule = AStorage.ReadString(Section, Key + "Schedule_" + Modifier, "");
  FSchedule = ValidSchedule(schedule) ? TSharedText(schedule) : TSharedText();
}

// The explicit copy for a type whose copy operations are deleted. The reference is copied along as
// a bare pointer, so both sides then point at the same connector.
void TConnectionData::Assign(const TConnectionData& AConnection)
{
  FCode = AConnection.FCode;
  FNS = AConnection.FNS;
  FSchedule = AConnection.FSchedule;
  FReference = AConnection.FReference;
}

bool TConnectionData::EqualTo(const TConnectionData& AConnectionData) const
{
  return FCode == AConnectionData.FCode && FNS == AConnectionData.FNS &&
         SameText(Schedule(), AConnectionData.Schedule());
}

std::string TConnectionData::ConnectionString() const
{
  return std::to_string(FCode) + ":" + Schedule() + ":" + std::to_string(FNS);
}

// For "2001:40:25" the first colon gives code 2001 and leaves "40:25"; the second gives schedule
// "40" and size 25. Everything after the second colon counts as the size, so "2001:40:25:7" leaves
// "25:7", which is no integer, and the size becomes -1.
void TConnectionData::SetConnectionString(const std::string& Value)
{
  const std::size_t first = Value.find(':');
  if (first == std::string::npos)
    return;
  const int code = StrToInt(std::string_view(Value).substr(0, first));
  const std::string rest = Value.substr(first + 1);
  const std::size_t second = rest.find(':');
  if (second == std::string::npos) {
    FCode = code;
    return;
  }
  const std::string schedule = rest.substr(0, second);
  // Code and schedule are both checked before the first field is written; that order is what
  // leaves the side untouched when either one raises.
  CheckSchedule(schedule);
  FCode = code;
  FSchedule = TSharedText(schedule);
  FNS = StrToIntDef(std::string_view(rest).substr(second + 1), -1);
}

// The empty schedule is valid, as it must be for texts such as "2001::25".
bool TConnectionData::ValidSchedule(const std::string& ASchedule)
{
  return ASchedule.find_first_of("();:\"") == std::string::npos;
}

void TConnectionData::SetSchedule(const std::string& Value)
{
  // Checked before the assignment, so the old schedule survives a raise.
  CheckSchedule(Value);
  FSchedule = TSharedText(Value);
}

// --- TComponentConnection ------------------------------------------------------------------------

TComponentConnection::TComponentConnection(const std::string& AConnectionCodeStr)
{
  SetConnectionCodeStr(AConnectionCodeStr);
}

std::unique_ptr<TComponentConnection> TComponentConnection::Create(const std::string& AConnectionCodeStr)
{
  return std::make_unique<TComponentConnection>(AConnectionCodeStr);
}

void TComponentConnection::SaveToStorage(TDataStorage& AStorage, const std::string& Section,
                                         const std::string& Key) const
{
  FInlet.SaveToStorage(AStorage, Section, Key, "in");
  FOutlet.SaveToStorage(AStorage, Section, Key, "out");
  AStorage.WriteString(Section, Key + "ConnectionCodeStr", StoredConnectionCodeStr());
}

// The sides come from their own entries and not from the text, so the stored text may differ from
// what ConnectionCodeStr builds.
void TComponentConnection::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section,
                                           const std::string& Key)
{
  FInlet.LoadFromStorage(AStorage, Section, Key, "in");
  FOutlet.LoadFromStorage(AStorage, Section, Key, "out");
  FConnectionCodeStr = TSharedText(AStorage.ReadString(Section, Key + "ConnectionCodeStr", ""));
}

void TComponentConnection::Assign(const TComponentConnection& AConnection)
{
  FInlet.Assign(AConnection.FInlet);
  FOutlet.Assign(AConnection.FOutlet);
  FConnectionCodeStr = AConnection.FConnectionCodeStr;
}

// Swaps the sides with their references. The stored text must follow, or it would still describe
// the old direction: "(2001::25;2001::32)" becomes "(2001::32;2001::25)". It is written with both
// sides even when they are equal, unlike the short form of ConnectionCodeStr.
void TComponentConnection::ExchangeInOut()
{
  TConnectionData Side;
  Side.Assign(FInlet);
  FInlet.Assign(FOutlet);
  FOutlet.Assign(Side);
  FConnectionCodeStr = TSharedText("(" + FInlet.ConnectionString() + ";" + FOutlet.ConnectionString() + ")");
}

bool TComponentConnection::EqualConnection(const TComponentConnection& AConnection) const
{
  return FInlet.EqualTo(AConnection.FInlet) && FOutlet.EqualTo(AConnection.FOutlet);
}

// Compares in one direction only: this inlet against the other's outlet. Codes must be identical
// here; the weld pairs of CodeFollows do not count.
bool TComponentConnection::EqualConnectionInOut(const TComponentConnection& AConnection) const
{
  return FInlet.Code() == AConnection.FOutlet.Code() && FInlet.NS() == AConnection.FOutlet.NS();
}

std::string TComponentConnection::ConnectionCodeStr() const
{
  // EqualInOut ignores the letter case of the schedule, so sides that differ only in case are
  // written once, in the inlet's spelling.
  if (EqualInOut())
    return "(" + FInlet.ConnectionString() + ")";
  return "(" + FInlet.ConnectionString() + ";" + FOutlet.ConnectionString() + ")";
}

// Only the first "(" and the first ")" are removed, and a text without them parses too.
// "(2001::25;2001::32)" becomes "2001::25;2001::32" and is cut at the ";" into inlet and outlet.
void TComponentConnection::SetConnectionCodeStr(const std::string& Value)
{
  FConnectionCodeStr = TSharedText(Value);
  std::string text = Value;
  if (const std::size_t open = text.find('('); open != std::string::npos)
    text.erase(open, 1);
  if (const std::size_t close = text.find(')'); close != std::string::npos)
    text.erase(close, 1);
  const std::size_t separator = text.find(';');
  if (separator == std::string::npos) {
    FInlet.SetConnectionString(text);
    // A single side stands for both, so the outlet becomes a full copy of the inlet, including its
    // reference.
    FOutlet.Assign(FInlet);
  } else {
    FInlet.SetConnectionString(text.substr(0, separator));
    FOutlet.SetConnectionString(text.substr(separator + 1));
  }
}

// --- TComponentConnectionList --------------------------------------------------------------------

TComponentConnection& TComponentConnectionList::Items(int Index) const
{
  CheckIndex(Index, Count(), "Connection list");
  return FItems[static_cast<std::size_t>(Index)];
}

// The value is moved out of the pointer, so AConnection must not be null, and a pointer the caller
// kept to the object is dead afterwards. Growth may move the other connections, which ends
// references obtained from Items.
int TComponentConnectionList::Add(std::unique_ptr<TComponentConnection> AConnection)
{
  FItems.push_back(std::move(*AConnection));
  return Count() - 1;
}

void TComponentConnectionList::Delete(int Index)
{
  CheckIndex(Index, Count(), "Connection list");
  FItems.erase(FItems.begin() + Index);
}

std::string TComponentConnectionList::ConnectionCode() const
{
  // The failed text takes precedence over connections in the list, so a text that could not be
  // read is returned exactly as it was given.
  if (!FFailedConnectionCode.empty())
    return FFailedConnectionCode.Str();
  std::string result;
  for (std::size_t i = 0; i < FItems.size(); ++i)
    result += (i ? ";" : "") + FItems[i].ConnectionCodeStr();
  return result;
}

void TComponentConnectionList::SetConnectionCode(const std::string& Value)
{
  // A catalogue's products carry a few dozen connection texts: one parsed lately on this thread is
  // copied, not parsed again.
  struct TParsed
  {
    std::string Text;
    TComponentConnectionList Connections;
  };
  constexpr auto TextOf = [](const TParsed& AParsed) -> const std::string& { return AParsed.Text; };
  // The whole parse result is kept under its exact text, failures included: a text that does not
  // parse is remembered with its failed text and the connections read before the error.
  const TShared<TParsed> Parsed = TRecentlyMade<TParsed, 256, TextOf>::Find(Value, [](std::string_view AText) {
    TParsed Made{std::string(AText), {}};
    Made.Connections.Parse(Made.Text);
    return TShared<TParsed>::Make(std::move(Made));
  });
  // The parsed list is shared with later look-ups of the same text, so this list takes its own
  // copies, which callers may then change or give references.
  Assign(Parsed.Get()->Connections);
  // Assign copies connections only, so the failed text has to be carried over here. For a text
  // that parsed this also clears a failure left from an earlier one.
  FFailedConnectionCode = Parsed.Get()->Connections.FFailedConnectionCode;
}

// "(2001::25;2001::32);(3001::22)" turns into two quoted pieces, 2001::25;2001::32 and 3001::22,
// each making one connection. Without parentheses "2001::25;2001::32" would give two connections,
// each with equal sides.
void TComponentConnectionList::Parse(const std::string& Value)
{
  FFailedConnectionCode = TSharedText();
  try {
    Clear();
    std::string text = StringReplace(Value, " ", "", rfReplaceAll);
    std::replace(text.begin(), text.end(), '(', '"');
    std::replace(text.begin(), text.end(), ')', '"');
    // The quotes keep the ";" between inlet and outlet inside one piece.
    const auto pieces = CreateDelimitedList(';', true);
    pieces->SetDelimitedText(Trim(text));
    for (const std::string& piece : *pieces)
      FItems.emplace_back(Trim(piece));
  } catch (const std::exception&) {
    // Keeps Value and not the edited text, so spaces and parentheses come back unchanged from
    // ConnectionCode.
    FFailedConnectionCode = TSharedText(Value);
  }
}

void TComponentConnectionList::Assign(const TComponentConnectionList& AList)
{
  // Without this test, Clear would empty the source before it is copied.
  if (&AList == this)
    return;
  Clear();
  // Built empty and then assigned: the source's stored text need not parse (a loaded connection keeps
  // its text unparsed), and the copy takes it over as it is.
  FItems.reserve(AList.FItems.size());
  for (const TComponentConnection& connection : AList.FItems) {
    // The default constructor is private and open to this class as a friend; the vector could not
    // call it, so the copy is built here and moved in.
    TComponentConnection copy;
    copy.Assign(connection);
    FItems.push_back(std::move(copy));
  }
}

void TComponentConnectionList::AssignInOut(const TComponentConnectionList& AList)
{
  // Connections are paired by position alone, without comparing codes or sizes. Those beyond the
  // shorter list keep their references.
  const std::size_t common = std::min(FItems.size(), AList.FItems.size());
  for (std::size_t i = 0; i < common; ++i) {
    FItems[i].Inlet().SetReference(AList.FItems[i].Inlet().Reference());
    FItems[i].Outlet().SetReference(AList.FItems[i].Outlet().Reference());
  }
}

// Matches the inlets of this list against ABefore's outlet and accepts weld pairs: an outlet 2002
// of size 50 meets an inlet 2003 of size 50 with ccYes.
TCanConnect TComponentConnectionList::ConnectAfter(const TComponentConnection& ABefore, int& Idx) const
{
  return NearestFit(
    FItems, [](const TComponentConnection& C) -> const TConnectionData& { return C.Inlet(); }, ABefore.Outlet(),
    CodeFollows, Idx);
}

// Matches the outlets of this list against AAfter's inlet. Only identical codes fit here, so an
// outlet 2002 before an inlet 2003 gives ccNo with Idx -1 when the list has nothing else.
TCanConnect TComponentConnectionList::ConnectBefore(const TComponentConnection& AAfter, int& Idx) const
{
  return NearestFit(
    FItems, [](const TComponentConnection& C) -> const TConnectionData& { return C.Outlet(); }, AAfter.Inlet(),
    [](int ACode, int ATargetCode) { return ACode == ATargetCode; }, Idx);
}

int TComponentConnectionList::IndexOfInletCode(int ACode) const
{
  for (int i = 0; i < Count(); ++i)
    if (FItems[static_cast<std::size_t>(i)].Inlet().Code() == ACode)
      return i;
  return -1;
}

int TComponentConnectionList::IndexOfOutletCode(int ACode) const
{
  for (int i = 0; i < Count(); ++i)
    if (FItems[static_cast<std::size_t>(i)].Outlet().Code() == ACode)
      return i;
  return -1;
}

// Compares with the text rebuilt from the sides, not the stored one. A connection with equal sides
// is therefore found as "(2001::25)" but not as "(2001::25;2001::25)".
int TComponentConnectionList::IndexOfConnectionStr(const std::string& AConnectionStr) const
{
  for (int i = 0; i < Count(); ++i)
    if (SameText(FItems[static_cast<std::size_t>(i)].ConnectionCodeStr(), AConnectionStr))
      return i;
  return -1;
}

// The first connection whose two sides both match in code, size and schedule; weld pairs and
// references play no part.
int TComponentConnectionList::IndexOfConnection(const TComponentConnection& AConnection) const
{
  for (int i = 0; i < Count(); ++i)
    if (FItems[static_cast<std::size_t>(i)].EqualConnection(AConnection))
      return i;
  return -1;
}

// --- TConnectionCodeList -------------------------------------------------------------------------

void TConnectionCodeList::SetDelimitedText(const std::string& Value)
{
  Clear();
  const auto pieces = CreateDelimitedList(';', true);
  pieces->SetDelimitedText(Value);
  for (const std::string& piece : *pieces)
    if (int code; TryStrToInt(Trim(piece), code))
      Add(code);
}

// True as soon as the two lists share one code; false when either is empty.
bool TConnectionCodeList::OneOfConnectionsAreValid(const TConnectionCodeList& ListToTest) const
{
  for (const int code : ListToTest)
    if (Contains(code))
      return true;
  return false;
}

// --- TConnectionFamily ---------------------------------------------------------------------------

std::unique_ptr<TConnectionFamily> TConnectionFamily::Create() { return std::make_unique<TConnectionFamily>(); }

void TConnectionFamily::Assign(const TConnectionFamily& AFamily)
{
  FFamilyID = AFamily.FFamilyID;
  FFamilyName = AFamily.FFamilyName;
  FHasMembers = AFamily.FHasMembers;
  FVisible = AFamily.FVisible;
  FSortOrder = AFamily.FSortOrder;
  FConnectionCodes = AFamily.FConnectionCodes;
}

// The HasMembers and Visible flags take no part in the comparison, though Assign copies them.
bool TConnectionFamily::EqualTo(const TConnectionFamily& AFamily) const
{
  return FFamilyID == AFamily.FFamilyID && SameText(FFamilyName, AFamily.FFamilyName) &&
         FSortOrder == AFamily.FSortOrder && FConnectionCodes.Count() == AFamily.FConnectionCodes.Count();
}

int TFamilyIDComparer::Compare(const TConnectionFamily& Left, const TConnectionFamily& Right) const
{
  // Subtracting the two comparison results gives -1, 0 or 1: for IDs 3 and 7 it is 0 - 1 = -1.
  // Subtracting the IDs themselves could overflow an int.
  return (Left.FamilyID() > Right.FamilyID()) - (Left.FamilyID() < Right.FamilyID());
}

int TFamilySortOrderComparer::Compare(const TConnectionFamily& Left, const TConnectionFamily& Right) const
{
  return (Left.SortOrder() > Right.SortOrder()) - (Left.SortOrder() < Right.SortOrder());
}

// --- TConnectionFamilyList -----------------------------------------------------------------------

TConnectionFamily& TConnectionFamilyList::Items(int Index) const
{
  CheckIndex(Index, Count(), "Connection family list");
  // The list holds pointers, so a reference to a family survives adding and sorting, though its
  // index may change. It ends when the list is cleared, assigned to or destroyed.
  return *FItems[static_cast<std::size_t>(Index)];
}

// Takes ownership. The family must not be null, because sorting, copying and comparing the list
// dereference its entries without a test.
int TConnectionFamilyList::Add(std::unique_ptr<TConnectionFamily> AFamily)
{
  FItems.push_back(std::move(AFamily));
  return Count() - 1;
}

// The new family starts with HasMembers and Visible false; a caller that needs them has to set
// them afterwards.
void TConnectionFamilyList::AddToList(int AnID, const std::string& AName, int ASortOrder, const std::string& ConnCodes)
{
  auto family = TConnectionFamily::Create();
  family->SetFamilyID(AnID);
  family->SetFamilyName(AName);
  family->SetSortOrder(ASortOrder);
  family->SetConnectionCodesStr(ConnCodes);
  Add(std::move(family));
}

void TConnectionFamilyList::AddToList(int AnID, const std::string& AName, const std::string& ConnCodes, int ASortOrder)
{
  AddToList(AnID, AName, ASortOrder, ConnCodes);
}

// Makes a separate copy of each family, so later changes in one list do not reach the other. The
// self test keeps Clear from destroying the source.
void TConnectionFamilyList::Assign(const TConnectionFamilyList& AList)
{
  if (&AList == this)
    return;
  Clear();
  for (const auto& family : AList.FItems) {
    auto copy = TConnectionFamily::Create();
    copy->Assign(*family);
    Add(std::move(copy));
  }
}

void TConnectionFamilyList::SortFamilyID()
{
  const TFamilyIDComparer comparer;
  std::sort(FItems.begin(), FItems.end(),
            [&comparer](const auto& A, const auto& B) { return comparer.Compare(*A, *B) < 0; });
}

// std::sort is not stable, so families with the same sort order may end up in either order among
// themselves.
void TConnectionFamilyList::SortSortOrder()
{
  const TFamilySortOrderComparer comparer;
  std::sort(FItems.begin(), FItems.end(),
            [&comparer](const auto& A, const auto& B) { return comparer.Compare(*A, *B) < 0; });
}

// An empty list sets no restriction, but a list whose families hold no codes accepts none.
bool TConnectionFamilyList::ValidConnectionCode(int ACode) const
{
  if (FItems.empty())
    return true;
  for (const auto& family : FItems)
    if (family->ConnectionCodes().ValidConnectionCode(ACode))
      return true;
  return false;
}

// Families are compared position by position, so the same families in a different order make the
// lists unequal.
bool TConnectionFamilyList::EqualTo(const TConnectionFamilyList& AList) const
{
  if (Count() != AList.Count())
    return false;
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (!FItems[i]->EqualTo(*AList.FItems[i]))
      return false;
  return true;
}

}  // namespace trellisor
