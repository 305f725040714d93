/*
 * Builds parts programs from code-number rows and registers programs and parts so that equal ones
 * share an identifier. A program is filled first; registering it then hashes its content, compares
 * it with the registered programs of that hash, and either appends it or gives it the identifier
 * of its equal, before its parts go the same way. The registries hold plain pointers, so a
 * registered object must stay alive and in place until Clear. Content changed after registration
 * needs Refresh, or later searches use an outdated hash. Released lookups are rebuilt from the
 * item lists on the next add or refresh.
 */
#include "hierarchy/model/PartsProgram.h"

#include "hierarchy/model/IDHolderList.h"

#include "platform/NumberText.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace trellisor {

namespace {

// Sorted without regard to case, duplicates ignored.
void MakeSortedSet(TStringList& List)
{
  List.SetSorted(true);
  List.SetDuplicates(dupIgnore);
}

// The running hash is mixed into itself, so the order of the values matters, as it does in the
// comparisons that the hashes stand for.
void HashCombine(std::size_t& Hash, std::size_t Value)
{
  Hash ^= Value + 0x9e3779b97f4a7c15ull + (Hash << 6) + (Hash >> 2);
}

}  // namespace

// ---- TRegistryUses --------------------------------------------------------------------------------

TRegistryUses::TRegistryUses() { MakeSortedSet(EqualKeys); }

// ---- TPart ----------------------------------------------------------------------------------------

namespace {

// The name of the part of a complete product's own program: too long to be kept in the string itself.
const std::string& CompletePartName()
{
  static const std::string Name = "Complete product";
  return Name;
}

}  // namespace

// FName points at the shared text or at this object's own FOwnName. A memberwise copy would
// therefore point into the original.
TPart::TPart(const std::string& AName, int ASortOrder) : FName(&FOwnName), FSortOrder(ASortOrder)
{
  if (AName == CompletePartName())
    FName = &CompletePartName();
  else
    FOwnName = AName;
  MakeSortedSet(FCodeNums);
}

void TPart::SetName(const std::string& Value)
{
  FOwnName = Value;
  // Needed because the constructor may have left FName on the shared text, which would otherwise
  // still be shown as the name.
  FName = &FOwnName;
}

void TPart::SetUniqueID(const std::string& Key, const TIDHolderList& IDs) { FUniqueID = IDs.IDOf(Key); }

// The sort order is left out: "Seal" as number 2 and "SEAL" as number 5 are equal if their code
// numbers match one by one. What is compared here must agree with PartHash, since equal parts with
// different hashes would not find each other.
bool TPart::EqualPart(const TPart& APart) const
{
  if (FCodeNums.Count() != APart.FCodeNums.Count() || !SameText(*FName, *APart.FName))
    return false;
  for (int I = 0; I < FCodeNums.Count(); ++I)
    if (FCodeNums[I] != APart.FCodeNums[I])
      return false;
  return true;
}

// ---- TPartList ------------------------------------------------------------------------------------

TPart& TPartList::Items(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("List index out of bounds (" + IntToStr(Index) + ")");
  return *FItems[Index];
}

TPart& TPartList::Add(std::unique_ptr<TPart> APart)
{
  // The vector holds pointers, so the returned reference stays valid when later additions make it
  // grow.
  FItems.push_back(std::move(APart));
  return *FItems.back();
}

int TPartList::IndexOfPart(int ANumber) const
{
  for (int I = 0; I < Count(); ++I)
    if (FItems[I]->SortOrder() == ANumber)
      return I;
  return -1;
}

void TPartList::SortBySortOrder()
{
  // Stable, so parts with the same number keep the order they were added in.
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const auto& A, const auto& B) { return A->SortOrder() < B->SortOrder(); });
}

// ---- TPartsProgInfoList ---------------------------------------------------------------------------

void TPartsProgInfoList::AddCodeNum(const std::string& ACodeNumber, const std::string& APartsPrgSortOrder,
                                    const std::string& AProductName)
{
  AddRow(FOwned.emplace_back(TPartsProgInfo{ACodeNumber, APartsPrgSortOrder, AProductName}));
}

// ---- TPartsProgram --------------------------------------------------------------------------------

namespace {

// The names complete products give their programs.
const std::string& FixedProgramName(const std::string& AName)
{
  static const std::string Names[] = {"Complete product", "Parts program", "Parts program 1", "Parts program 2"};
  for (const std::string& Name : Names)
    if (Name == AName)
      return Name;
  static const std::string None;
  return None;
}

}  // namespace

TPartsProgram::TPartsProgram(const std::string& AProgramName) { SetProgramName(AProgramName); }

void TPartsProgram::SetProgramName(const std::string& Value)
{
  const std::string& Fixed = FixedProgramName(Value);
  // An unknown name gets the empty text back and differs from it, so it is stored below. An empty
  // Value matches that text and needs no registration record either.
  if (Fixed == Value) {
    FProgramName = &Fixed;
    return;
  }
  // FProgramName points into the registration record, which must stay where it is for as long as
  // the name is used.
  std::string& Own = EditRegistration().OwnName;
  Own = Value;
  FProgramName = &Own;
}

void TPartsProgram::SetUniqueID(const std::string& Key, const TIDHolderList& IDs)
{
  EditRegistration().UniqueID = IDs.IDOf(Key);
}

void TPartsProgram::AddComplete(const std::string& ACodeNum)
{
  // Only the first code number creates the part; two calls on an empty program leave one part,
  // numbered 0, with both code numbers.
  if (!HasParts())
    Parts().Add(std::make_unique<TPart>(CompletePartName(), 0));
  Parts().Items(0).CodeNums().Add(ACodeNum);
}

void TPartsProgram::AddPart(std::string_view APartNumStr, const TPartsProgInfo& AInfo)
{
  const int Number = StrToInt(TrimmedView(APartNumStr));
  TPartList& Items = Parts();
  const int Index = Items.IndexOfPart(Number);
  // The first row with a number names the part. A later row with the same number only adds its
  // code number, and its product name is not used.
  TPart& Part = Index >= 0 ? Items.Items(Index) : Items.Add(std::make_unique<TPart>(AInfo.ProductName, Number));
  Part.CodeNums().Add(AInfo.CodeNum);
}

// APartsList needs at least one entry. With "1", "4", "7" the row's code number goes to part 1,
// while 4 and 7, if not there yet, become nameless parts that FillSpecificParts completes by
// number.
void TPartsProgram::AddParts(const TStringList& APartsList, const TPartsProgInfo& AInfo)
{
  AddPart(APartsList[0], AInfo);
  for (int I = 1; I < APartsList.Count(); ++I) {
    const int Number = StrToInt(APartsList[I]);
    if (!HasPart(Number))
      Parts().Add(std::make_unique<TPart>("", Number));
  }
}

// Completes the parts after the first, which has its data from its own row. A number not found in
// NumberParts leaves that part as it was and adds a message with the first part's code numbers.
// Names and code numbers change here, so a program already registered needs Refresh afterwards.
void TPartsProgram::FillSpecificParts(const TPartList& NumberParts, TStringList& Messages)
{
  TPartList& Items = Parts();
  for (int I = 1; I < Items.Count(); ++I) {
    TPart& Part = Items.Items(I);
    const int Index = NumberParts.IndexOfPart(Part.SortOrder());
    if (Index < 0) {
      Messages.Add("Error in parts program: " + Items.Items(0).CodeNums().CommaText());
      continue;
    }
    const TPart& Source = NumberParts.Items(Index);
    Part.SetName(Source.Name());
    Part.CodeNums().AddStrings(Source.CodeNums());
  }
}

// Parts are compared position by position and the program name is not looked at, so "Parts program
// 1" and "Parts program 2" with the same parts are equal and share an identifier.
bool TPartsProgram::EqualProgram(const TPartsProgram& AProgram) const
{
  const TPartList& Mine = Parts();
  const TPartList& Theirs = AProgram.Parts();
  if (Mine.Count() != Theirs.Count())
    return false;
  for (int I = 0; I < Mine.Count(); ++I)
    if (!Mine.Items(I).EqualPart(Theirs.Items(I)))
      return false;
  return true;
}

// ---- registries -----------------------------------------------------------------------------------

std::size_t PartHash(const TPart& APart)
{
  // The name as SameText compares it; the code numbers exactly and in order.
  std::size_t Hash = TCaseInsensitiveHash()(APart.Name());
  // The count goes in before the numbers, matching the first test of EqualPart.
  HashCombine(Hash, static_cast<std::size_t>(APart.CodeNums().Count()));
  for (const std::string& CodeNumber : APart.CodeNums())
    HashCombine(Hash, std::hash<std::string_view>()(CodeNumber));
  return Hash;
}

// Follows EqualProgram: number of parts, then the parts in order, without the program name.
// Programs without parts all hash to 0.
std::size_t ProgramHash(const TPartsProgram& AProgram)
{
  std::size_t Hash = static_cast<std::size_t>(AProgram.Parts().Count());
  for (int I = 0; I < AProgram.Parts().Count(); ++I)
    HashCombine(Hash, PartHash(AProgram.Parts().Items(I)));
  return Hash;
}

void TRegistryHashIndex::Add(int Position, std::size_t Hash)
{
  if (static_cast<int>(FHashOf.size()) <= Position)
    FHashOf.resize(static_cast<std::size_t>(Position) + 1);
  // The hash is kept by position as well, because Rehash needs the old one to find the entry in
  // the multimap.
  FHashOf[Position] = Hash;
  FPositions.emplace(Hash, Position);
}

void TRegistryHashIndex::Rehash(int Position, std::size_t Hash)
{
  const std::size_t Old = FHashOf.at(Position);
  if (Old == Hash)
    return;
  const auto [Begin, End] = FPositions.equal_range(Old);
  // Different positions can share a hash, so only the entry of this position is erased; erasing by
  // key would drop the others too.
  FPositions.erase(std::find_if(Begin, End, [&](const auto& Entry) { return Entry.second == Position; }));
  FPositions.emplace(Hash, Position);
  FHashOf[Position] = Hash;
}

void TRegistryHashIndex::Clear()
{
  // Swapping with an empty container gives the memory back, whereas clear() would leave the vector
  // its capacity.
  std::unordered_multimap<std::size_t, int>().swap(FPositions);
  std::vector<std::size_t>().swap(FHashOf);
}

namespace {

// Builds the lookups of a registry of Items again: each item's place and its current hash.
template <class TItem, class THash>
void MakeRegistryLookups(const std::vector<TItem*>& Items, std::unordered_map<const TItem*, int>& PositionOf,
                         TRegistryHashIndex& Index, THash Hash)
{
  // Positions follow the item list, so they are the same as before the release. Hashes are taken
  // from the present content, which covers changes made in between.
  for (int Position = 0; Position < static_cast<int>(Items.size()); ++Position) {
    PositionOf.emplace(Items[Position], Position);
    Index.Add(Position, Hash(*Items[Position]));
  }
}

// Frees both lookups of a registry, each a node per item, with Served called after each.
template <class TItem>
void ReleaseRegistryLookups(std::unordered_map<const TItem*, int>& PositionOf, TRegistryHashIndex& Index,
                            const std::function<void()>& Served)
{
  std::unordered_map<const TItem*, int>().swap(PositionOf);
  Served();
  Index.Clear();
  Served();
}

}  // namespace

// Served must hold a callable and must not add to or refresh this registry: the flag is set only
// after both calls, so MakeLookups would not yet rebuild anything.
void TUniquePartList::ReleaseLookups(const std::function<void()>& Served)
{
  ReleaseRegistryLookups(FPositionOf, FIndex, Served);
  FLookupsReleased = true;
}

void TUniquePartList::MakeLookups()
{
  if (!FLookupsReleased)
    return;
  FLookupsReleased = false;
  MakeRegistryLookups(FItems, FPositionOf, FIndex, PartHash);
}

void TUniquePartList::AddUniquePart(TPart& APart, const std::string& CompleteProdName)
{
  MakeLookups();
  const std::string Key = CompleteProdName + "." + APart.Name();
  const std::size_t Hash = PartHash(APart);
  // The hash only narrows the candidates; EqualPart decides, so two different parts with the same
  // hash stay apart.
  const int Equal = FIndex.FindFirst(Hash, [&](int Position) { return FItems[Position]->EqualPart(APart); });
  if (Equal < 0) {
    const int Position = Count();
    FItems.push_back(&APart);
    FPositionOf.emplace(&APart, Position);
    FIndex.Add(Position, Hash);
    APart.SetUniqueID(Key, FPartIDs);
    return;
  }
  TPart& Registered = *FItems[Equal];
  // The registered identifier is looked up as a key once more and comes back unchanged unless the
  // list maps it too.
  APart.SetUniqueID(Registered.UniqueID(), FPartIDs);
  Registered.SetUseCount(Registered.UseCount() + 1);
  Registered.EqualParts().Add(Key);
}

void TUniquePartList::Refresh(const TPart& APart)
{
  MakeLookups();
  // Only the first of several equal parts is in FPositionOf; for the others nothing happens.
  // Identifiers and use counts stay as they are.
  if (const auto Found = FPositionOf.find(&APart); Found != FPositionOf.end())
    FIndex.Rehash(Found->second, PartHash(APart));
}

void TUniquePartList::Clear()
{
  FItems.clear();
  FPositionOf.clear();
  FIndex.Clear();
  FLookupsReleased = false;
}

void TPartsProgramList::ReleaseLookups(const std::function<void()>& Served)
{
  ReleaseRegistryLookups(FPositionOf, FIndex, Served);
  FLookupsReleased = true;
  // The part registry is released along with this one, so Served is called four times in all.
  FAllParts.ReleaseLookups(Served);
}

void TPartsProgramList::MakeLookups()
{
  if (!FLookupsReleased)
    return;
  FLookupsReleased = false;
  MakeRegistryLookups(FItems, FPositionOf, FIndex, ProgramHash);
}

void TPartsProgramList::AddUniqueProgram(TPartsProgram& AProgram, const std::string& CompleteProdName)
{
  MakeLookups();
  const std::string Key = CompleteProdName + "." + AProgram.ProgramName();
  const std::size_t Hash = ProgramHash(AProgram);
  const int Equal = FIndex.FindFirst(Hash, [&](int Position) { return FItems[Position]->EqualProgram(AProgram); });
  if (Equal < 0) {
    const int Position = Count();
    FItems.push_back(&AProgram);
    FPositionOf.emplace(&AProgram, Position);
    FIndex.Add(Position, Hash);
    AProgram.SetUniqueID(Key, FProgramIDs);
  } else {
    TPartsProgram& Registered = *FItems[Equal];
    AProgram.SetUniqueID(Registered.UniqueID(), FProgramIDs);
    Registered.SetUseCount(Registered.UseCount() + 1);
    Registered.EqualProgs().Add(Key);
  }
  // Runs for an equal program too, so adding a two-part program again raises its use count and
  // that of both registered parts by one.
  for (int I = 0; I < AProgram.Parts().Count(); ++I)
    FAllParts.AddUniquePart(AProgram.Parts().Items(I), CompleteProdName);
}

void TPartsProgramList::Refresh(const TPartsProgram& AProgram)
{
  // A program is registered, and its parts are, only together with its identifier.
  if (!AProgram.HasRegistration())
    return;
  MakeLookups();
  if (const auto Found = FPositionOf.find(&AProgram); Found != FPositionOf.end())
    FIndex.Rehash(Found->second, ProgramHash(AProgram));
  // The part registry keeps hashes of its own, and a change in a part affects both registries.
  for (int I = 0; I < AProgram.Parts().Count(); ++I)
    FAllParts.Refresh(AProgram.Parts().Items(I));
}

// FAllParts is not emptied here, although ReleaseLookups passes on to it; it has its own Clear.
void TPartsProgramList::Clear()
{
  FItems.clear();
  FPositionOf.clear();
  FIndex.Clear();
  FLookupsReleased = false;
}

}  // namespace trellisor
