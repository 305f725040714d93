/*
 * Holds named sections of typed items in memory and converts them to and from one binary byte
 * stream. A load decodes file bytes section by section through TItem::Load; a save checks the
 * limits, serialises everything into a buffer and only then writes the file. Typed writes shape an
 * item through WriteFixed and typed reads take its bytes through FixedBytes, both reaching it by
 * way of FindSection and FindItem. Those two share a remembered section and item, so code that
 * deletes must forget them first. Changes stay in memory until UpdateFile, which the destructor
 * calls for an update-on-close storage.
 */
#include "foundation/storage/DataStorage.h"

#include "platform/Codepage1252.h"
#include "platform/Extended80.h"
#include "platform/FileBytes.h"
#include "platform/IniFile.h"
#include "platform/NumberText.h"

#include <bit>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <limits>

namespace trellisor {

namespace {

// The version items live in an ordinary section, so they count towards the section limit and show
// up in ReadSections and SaveToText like any other content.
const std::string VersionSection = "InternalFileVersion";
// Only written, by UpdateFile. Loading does not compare it with the file's number; callers see
// that one through DataStorageVersion.
constexpr int CurrentStorageVersion = 2;

// ---- little-endian encoding ----------------------------------------------------------------------

void PutU32(std::vector<std::uint8_t>& Out, std::uint32_t V)
{
  for (int I = 0; I < 4; ++I)
    Out.push_back(static_cast<std::uint8_t>(V >> (8 * I)));
}

// Writes into an existing block without a bounds check: the caller must have sized it to at least
// four bytes, as WriteFixed does.
void PutU32At(std::uint8_t* Out, std::uint32_t V)
{
  for (int I = 0; I < 4; ++I)
    Out[I] = static_cast<std::uint8_t>(V >> (8 * I));
}

void PutU64At(std::uint8_t* Out, std::uint64_t V)
{
  for (int I = 0; I < 8; ++I)
    Out[I] = static_cast<std::uint8_t>(V >> (8 * I));
}

// Starts at the highest byte and shifts it up as lower ones join, so the result does not depend on
// the machine's byte order: 02 01 00 00 gives 0x00000102, which is 258.
std::uint32_t GetU32(const std::uint8_t* In)
{
  std::uint32_t V = 0;
  for (int I = 3; I >= 0; --I)
    V = (V << 8) | In[I];
  return V;
}

std::uint64_t GetU64(const std::uint8_t* In)
{
  std::uint64_t V = 0;
  for (int I = 7; I >= 0; --I)
    V = (V << 8) | In[I];
  return V;
}

// Emits the length seven bits at a time, low group first. For 200 the low group is 0x48, bits
// remain, so C8 goes out, then 01. The loop tests at its end so that an empty string still gets
// its single 00 byte.
void PutString(std::vector<std::uint8_t>& Out, const std::string& S)
{
  std::uint64_t Len = S.size();
  do {
    std::uint8_t B = Len & 0x7F;
    Len >>= 7;
    if (Len != 0)
      B |= 0x80;
    Out.push_back(B);
  } while (Len != 0);
  Out.insert(Out.end(), S.begin(), S.end());
}

// Reading: every function answers false when the data ends inside the field.

bool GetU32(std::span<const std::uint8_t> In, std::size_t& Pos, std::uint32_t& V)
{
  // Relies on Pos never exceeding the size, which every reader here keeps; otherwise the unsigned
  // subtraction would wrap and the test would pass.
  if (In.size() - Pos < 4)
    return false;
  V = GetU32(In.data() + Pos);
  Pos += 4;
  return true;
}

// Advances Pos past the prefix and the text. S is assigned only on success, but Pos may already
// have moved when the answer is false.
bool GetString(std::span<const std::uint8_t> In, std::size_t& Pos, std::string& S)
{
  // The length prefix has at most five groups and must fit a signed 32-bit length, as the writers of
  // these files produce it.
  std::uint64_t Len = 0;
  for (int Shift = 0;; Shift += 7) {
    // Shift takes the values 0, 7, 14, 21 and 28, so a fifth byte that still has its high bit set
    // leads to a refusal at 35.
    if (Shift > 28 || Pos >= In.size())
      return false;
    const std::uint8_t B = In[Pos++];
    Len |= static_cast<std::uint64_t>(B & 0x7F) << Shift;
    if ((B & 0x80) == 0)
      break;
  }
  // Five groups carry up to 35 bits, which is why Len is 64 bits wide and is still checked against
  // the 32-bit limit here.
  if (Len > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
    return false;
  // Compares with the bytes that remain instead of adding Len to Pos, so a huge length cannot
  // overflow, and nothing is allocated before the data is known to be there.
  if (Len > In.size() - Pos)
    return false;
  S.assign(reinterpret_cast<const char*>(In.data() + Pos), static_cast<std::size_t>(Len));
  Pos += static_cast<std::size_t>(Len);
  return true;
}

}  // namespace

// ---- TItem ---------------------------------------------------------------------------------------

bool TItem::Load(std::span<const std::uint8_t> AStream, std::size_t& Pos)
{
  // Reads into locals and moves them into the fields only at the end, so an item whose data is cut
  // short keeps its former type and value.
  if (Pos >= AStream.size())
    return false;
  // Any byte value is accepted. An unknown type is read as a sized block like the other non-string
  // types, and Save writes it back unchanged.
  const auto Type = static_cast<TItemType>(AStream[Pos++]);
  std::string S;
  std::vector<std::uint8_t> Value;
  if (Type == itString) {
    if (!GetString(AStream, Pos, S))
      return false;
  } else {
    std::uint32_t Size;
    if (!GetU32(AStream, Pos, Size))
      return false;
    // Checked before the copy, so a damaged size neither reads past the data nor allocates a block
    // larger than it.
    if (Size > AStream.size() - Pos)
      return false;
    Value.assign(AStream.begin() + Pos, AStream.begin() + Pos + Size);
    Pos += Size;
  }
  FItemType = Type;
  FStringValue = std::move(S);
  FValue = std::move(Value);
  return true;
}

// The branch must match the one in Load: a string item has no u32 size field, and writing one
// would shift every field after it.
void TItem::Save(std::vector<std::uint8_t>& AStream) const
{
  AStream.push_back(FItemType);
  if (FItemType == itString) {
    PutString(AStream, FStringValue);
  } else {
    PutU32(AStream, Size());
    AStream.insert(AStream.end(), FValue.begin(), FValue.end());
  }
}

// ---- TDataStorage: construction and files ---------------------------------------------------------

TDataStorage::TDataStorage(bool UpdateOnClose, const std::string& NewCreateVersion)
  : FUpdateOnClose(UpdateOnClose), FNewCreateVersion(NewCreateVersion)
{
  FRefrigErrors.SetDuplicates(dupIgnore);
  FRefrigErrors.SetSorted(true);
}

TDataStorage::TDataStorage(const std::string& FileName, bool UpdateOnClose, const std::string& NewCreateVersion)
  : TDataStorage(UpdateOnClose, NewCreateVersion)
{
  FFileName = FileName;
  // The delegated constructor has already finished, so throwing here runs the destructor.
  // FUpdateOnClose is false on this path, so the file that failed to load is not overwritten.
  if (!UpdateOnClose && !LoadFromFile(FileName))
    throw EDataStorageError("Not Binary IniFile");
  ReadVersionItems();
}

TDataStorage::TDataStorage(const std::string& FileName, bool UpdateOnClose, const std::string& NewCreateVersion,
                           bool& LoadSuccess)
  : TDataStorage(UpdateOnClose, NewCreateVersion)
{
  FFileName = FileName;
  // With UpdateOnClose the load is skipped and counts as a success. After a failed load the object
  // stays usable and holds what was read before the failure.
  LoadSuccess = UpdateOnClose || LoadFromFile(FileName);
  ReadVersionItems();
}

TDataStorage::~TDataStorage()
{
  if (!FUpdateOnClose)
    return;
  // An exception leaving a destructor would end the program, so every failure is caught and only
  // reported.
  try {
    UpdateFile();
  } catch (const std::exception& E) {
    std::cerr << "Storage \"" << FFileName << "\" was not written: " << E.what() << std::endl;
  } catch (...) {
    std::cerr << "Storage \"" << FFileName << "\" was not written." << std::endl;
  }
}

// Runs once the content is in place. A storage that starts empty gets version 0 and an empty
// version text.
void TDataStorage::ReadVersionItems()
{
  FDataStorageVersion = ReadInteger(VersionSection, "Version", 0);
  FCreateVersion = ReadString(VersionSection, "CreateVersion", "");
}

bool TDataStorage::LoadFromFile(const std::string& AFile)
{
  FFileName = AFile;
  std::error_code Ec;
  // With the error code form, a missing file leaves Ec clear and answers true, while a path that
  // cannot be examined sets Ec and answers false.
  if (!std::filesystem::exists(AFile, Ec))
    return !Ec;
  std::string Bytes;
  try {
    Bytes = ReadFileBytes(AFile);
  } catch (const EFileStreamError&) {
    return false;  // a folder, or a file that cannot be read
  }
  return LoadFromStream(
    std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size()));
}

// Appends without clearing. If a section name is already present, a second section of that name is
// added and lookups keep finding the earlier one. The remembered section and item stay valid,
// because appending moves neither the owned objects nor the indexes before them.
bool TDataStorage::LoadFromStream(std::span<const std::uint8_t> AStream)
{
  std::size_t Pos = 0;
  std::uint32_t SectionCount;
  if (!GetU32(AStream, Pos, SectionCount) || SectionCount > static_cast<std::uint32_t>(MaxStoredCount))
    return false;
  for (std::uint32_t S = 0; S < SectionCount; ++S) {
    std::string SectionName;
    if (!GetString(AStream, Pos, SectionName))
      return false;
    // The section joins the content before its items are read, so a failure further on leaves it
    // there with the items completed so far. The reference is to a separately owned object and
    // survives growth of the list.
    TSection& Section = FSections.Append(std::move(SectionName));
    std::uint32_t ItemCount;
    if (!GetU32(AStream, Pos, ItemCount) || ItemCount > static_cast<std::uint32_t>(MaxStoredCount))
      return false;
    for (std::uint32_t I = 0; I < ItemCount; ++I) {
      std::string ItemName;
      if (!GetString(AStream, Pos, ItemName))
        return false;
      // Loaded on the side and appended only when complete, so a half-read item never enters the
      // section.
      TItem Item;
      if (!Item.Load(AStream, Pos))
        return false;
      Section.FItems.Append(std::move(ItemName)) = std::move(Item);
    }
  }
  return Pos == AStream.size();
}

void TDataStorage::SaveToStream(std::vector<std::uint8_t>& AStream) const
{
  // Must come first: the casts to 32 bits below would cut off larger counts and sizes without
  // notice.
  CheckLoadable();
  PutU32(AStream, static_cast<std::uint32_t>(FSections.Count()));
  for (int S = 0; S < FSections.Count(); ++S) {
    PutString(AStream, FSections.Name(S));
    const TNamedObjectList<TItem>& Items = FSections.Object(S).FItems;
    PutU32(AStream, static_cast<std::uint32_t>(Items.Count()));
    for (int I = 0; I < Items.Count(); ++I) {
      PutString(AStream, Items.Name(I));
      Items.Object(I).Save(AStream);
    }
  }
}

// Mirrors the limits LoadFromStream and its readers apply; changing a limit on one side means
// changing it on the other.
void TDataStorage::CheckLoadable() const
{
  // Always throws, so the first excess found ends the check.
  auto Refuse = [](const std::string& What) {
    throw EDataStorageError("The storage cannot be written: " + What + "; a storage that large would not load again");
  };
  auto CheckString = [&Refuse](const std::string& S, const std::string& What) {
    if (S.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      Refuse(What + " is too long");
  };
  if (FSections.Count() > MaxStoredCount)
    Refuse("it holds " + std::to_string(FSections.Count()) + " sections, more than " + std::to_string(MaxStoredCount));
  for (int S = 0; S < FSections.Count(); ++S) {
    const std::string& Name = FSections.Name(S);
    CheckString(Name, "a section name");
    const TNamedObjectList<TItem>& Items = FSections.Object(S).FItems;
    if (Items.Count() > MaxStoredCount)
      Refuse("section \"" + Name + "\" holds " + std::to_string(Items.Count()) + " items, more than " +
             std::to_string(MaxStoredCount));
    for (int I = 0; I < Items.Count(); ++I) {
      CheckString(Items.Name(I), "an item name in section \"" + Name + "\"");
      const TItem& Item = Items.Object(I);
      CheckString(Item.FStringValue, "the value of \"" + Items.Name(I) + "\" in section \"" + Name + "\"");
      // Value blocks may be longer than strings, since their size is a full unsigned 32-bit number
      // rather than a signed one.
      if (Item.FValue.size() > std::numeric_limits<std::uint32_t>::max())
        Refuse("the value of \"" + Items.Name(I) + "\" in section \"" + Name + "\" is too long");
    }
  }
}

void TDataStorage::UpdateFile()
{
  // The version items become part of the content even when there is no file name.
  // DataStorageVersion and CreateVersion keep the values read at construction or set since.
  WriteInteger(VersionSection, "Version", CurrentStorageVersion);
  WriteString(VersionSection, "CreateVersion", FNewCreateVersion);
  if (FFileName.empty())
    return;
  std::vector<std::uint8_t> Bytes;
  SaveToStream(Bytes);
  // Serialised completely before the file is touched; the file is replaced only after a complete write.
  WriteFileBytes(FFileName, std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()));
}

void TDataStorage::SaveToText(const std::string& FileName) const
{
  std::error_code Ec;
  // Removes an earlier export so that its keys do not mix with the new ones. The error code form
  // keeps a failed removal from throwing.
  std::filesystem::remove(FileName, Ec);
  TIniFile Ini(FileName);
  for (int S = 0; S < FSections.Count(); ++S) {
    const std::string& Section = FSections.Name(S);
    const TNamedObjectList<TItem>& Items = FSections.Object(S).FItems;
    for (int I = 0; I < Items.Count(); ++I) {
      const TItem& Item = Items.Object(I);
      const std::vector<std::uint8_t>& V = Item.FValue;
      // Guards the decoders, which read a fixed number of bytes. A block that is too short is
      // shown as zero, where the typed reads would answer their Default.
      auto Fixed = [&V](std::size_t N) { return V.size() >= N; };
      std::string Text;
      switch (Item.ItemType()) {
        case itString: Text = Item.FStringValue; break;
        case itInteger: Text = IntToStr(Fixed(4) ? static_cast<std::int32_t>(GetU32(V.data())) : 0); break;
        case itBoolean: Text = !V.empty() && V[0] != 0 ? "1" : "0"; break;
        case itBinary: Text = "Binary value"; break;
        case itDate:
        case itTime:
        case itDateTime: {
          const TDateTime D = Fixed(8) ? std::bit_cast<double>(GetU64(V.data())) : 0.0;
          Text = Item.ItemType() == itDate ? DateToStr(D) : Item.ItemType() == itTime ? TimeToStr(D) : DateTimeToStr(D);
          break;
        }
        case itExtended: Text = FloatToStr(Fixed(10) ? ExtendedToDouble(V.data()) : 0.0); break;
        case itDouble: Text = FloatToStr(Fixed(8) ? std::bit_cast<double>(GetU64(V.data())) : 0.0); break;
        case itSingle: Text = FloatToStr(Fixed(4) ? std::bit_cast<float>(GetU32(V.data())) : 0.0f); break;
        // The stored text has several lines but an INI value has one, so the list is rebuilt and
        // written in its comma-separated form.
        case itStrList: {
          TStringList L;
          L.SetText(Win1252ToUtf8(std::string_view(reinterpret_cast<const char*>(V.data()), V.size())));
          Text = L.CommaText();
          break;
        }
        default: continue;  // a type this program does not know has no text form
      }
      Ini.WriteString(Section, Items.Name(I), Text);
    }
  }
  Ini.UpdateFile();
}

void TDataStorage::Clear()
{
  // Forgets the remembered pointers before the objects they point to are destroyed. File name,
  // version values and error lists are left as they are.
  ResetLookup();
  FSections.Clear();
}

// ---- lookup ---------------------------------------------------------------------------------------

void TDataStorage::ResetLookup() const
{
  FCurrentSection = nullptr;
  FSectionIndex = -1;
  FCurrentItem = nullptr;
  FItemIndex = -1;
}

// Answers from the remembered section when the name matches without regard to case, else asks the
// hash and remembers the find. A miss leaves the memory as it was. Even const reads change these
// mutable fields, so threads sharing a storage need a lock around reads too.
TSection* TDataStorage::FindSection(std::string_view Section) const
{
  if (FCurrentSection && SameText(FSections.Name(FSectionIndex), Section))
    return FCurrentSection;
  const int Index = FSections.IndexOf(Section);
  if (Index < 0)
    return nullptr;
  FCurrentSection = &FSections.Object(Index);
  FSectionIndex = Index;
  // The remembered item belongs to the section just left; keeping it would let FindItem return an
  // item of the wrong section when both use the same key name.
  FCurrentItem = nullptr;
  FItemIndex = -1;
  return FCurrentSection;
}

TItem* TDataStorage::FindItem(std::string_view Section, std::string_view Ident) const
{
  TSection* Sec = FindSection(Section);
  if (!Sec)
    return nullptr;
  // FindSection has already dropped the item if the section changed, so comparing the item name
  // alone is enough.
  if (FCurrentItem && SameText(Sec->FItems.Name(FItemIndex), Ident))
    return FCurrentItem;
  const int Index = Sec->FItems.IndexOf(Ident);
  if (Index < 0)
    return nullptr;
  FCurrentItem = &Sec->FItems.Object(Index);
  FItemIndex = Index;
  return FCurrentItem;
}

// Finds or creates the item and leaves it remembered. The reference stays valid while other items
// are added, since each is owned separately, and ends when the item, its section or the content is
// deleted.
TItem& TDataStorage::ObtainItem(const std::string& Section, const std::string& Ident)
{
  if (!FindSection(Section)) {
    FCurrentSection = &FSections.Append(Section);
    FSectionIndex = FSections.Count() - 1;
    FCurrentItem = nullptr;
    FItemIndex = -1;
  }
  // FCurrentSection is set by now, either by the successful lookup or by the append above, so the
  // code below can use it without a check.
  if (TItem* Item = FindItem(Section, Ident))
    return *Item;
  FCurrentItem = &FCurrentSection->FItems.Append(Ident);
  FItemIndex = FCurrentSection->FItems.Count() - 1;
  return *FCurrentItem;
}

// Turns the item into one of the given type with Size zero bytes and no string, whatever it held
// before. This keeps the rule that an item has value bytes or a string, not both; the caller then
// fills in the value.
TItem& TDataStorage::WriteFixed(const std::string& Section, const std::string& Ident, TItemType ItemType,
                                std::size_t Size)
{
  TItem& Item = ObtainItem(Section, Ident);
  Item.SetItemType(ItemType);
  Item.SetSize(static_cast<std::uint32_t>(Size));
  Item.FStringValue.clear();
  return Item;
}

const std::uint8_t* TDataStorage::FixedBytes(const std::string& Section, const std::string& Ident,
                                             std::size_t Size) const
{
  const TItem* Item = FindItem(Section, Ident);
  // A longer block is accepted and its first bytes are used. A string item has no bytes, so a
  // fixed-size read of it answers Default.
  if (!Item || Item->FValue.size() < Size)
    return nullptr;
  return Item->FValue.data();
}

// ---- values ---------------------------------------------------------------------------------------

std::string TDataStorage::ReadString(const std::string& Section, const std::string& Ident,
                                     const std::string& Default) const
{
  const TItem* Item = FindItem(Section, Ident);
  // Default is for a missing item only: an item of another type holds no string and answers an
  // empty one.
  return Item ? Item->FStringValue : Default;
}

int TDataStorage::ReadInteger(const std::string& Section, const std::string& Ident, int Default) const
{
  const std::uint8_t* B = FixedBytes(Section, Ident, 4);
  return B ? static_cast<std::int32_t>(GetU32(B)) : Default;
}

bool TDataStorage::ReadBool(const std::string& Section, const std::string& Ident, bool Default) const
{
  const std::uint8_t* B = FixedBytes(Section, Ident, 1);
  return B ? B[0] != 0 : Default;
}

double TDataStorage::ReadDouble(const std::string& Section, const std::string& Ident, double Default) const
{
  const std::uint8_t* B = FixedBytes(Section, Ident, 8);
  return B ? std::bit_cast<double>(GetU64(B)) : Default;
}

// Dates, times and plain doubles share one 8-byte form, so one read serves them all; the stored
// type matters to SaveToText, which picks the text form by it.
TDateTime TDataStorage::ReadDate(const std::string& Section, const std::string& Ident, TDateTime Default) const
{
  return ReadDouble(Section, Ident, Default);
}

TDateTime TDataStorage::ReadTime(const std::string& Section, const std::string& Ident, TDateTime Default) const
{
  return ReadDouble(Section, Ident, Default);
}

TDateTime TDataStorage::ReadDateTime(const std::string& Section, const std::string& Ident, TDateTime Default) const
{
  return ReadDouble(Section, Ident, Default);
}

int TDataStorage::ReadBinaryStream(const std::string& Section, const std::string& Ident,
                                   std::vector<std::uint8_t>& Value) const
{
  const TItem* Item = FindItem(Section, Ident);
  if (!Item)
    return 0;
  Value = Item->FValue;
  return static_cast<int>(Value.size());
}

void TDataStorage::ReadStringList(const std::string& Section, const std::string& Ident, TStringList& AList) const
{
  std::vector<std::uint8_t> Bytes;
  if (ReadBinaryStream(Section, Ident, Bytes) > 0)
    AList.SetText(Win1252ToUtf8(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size())));
}

int TDataStorage::ReadListCount(const std::string& Section, const std::string& Ident) const
{
  const TSection* Sec = FindSection(Section);
  // In a section of 12 items a stored count of 5000 becomes 12 and one of -3 becomes 0. The item
  // holding the count is itself among the 12, so the bound can be slightly above the real number
  // of entries.
  return Sec ? std::clamp(ReadInteger(Section, Ident, 0), 0, Sec->FItems.Count()) : 0;
}

// Each element is looked up on its own, so a missing one takes Default while its neighbours keep
// their stored values.
void TDataStorage::ReadArray(const std::string& Section, const std::string& Ident, std::span<double> AnArray,
                             double Default) const
{
  for (std::size_t I = 0; I < AnArray.size(); ++I)
    AnArray[I] = ReadDouble(Section, Ident + "_" + std::to_string(I), Default);
}

void TDataStorage::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value)
{
  TItem& Item = WriteFixed(Section, Ident, itString, 0);
  Item.FStringValue = Value;
}

void TDataStorage::WriteInteger(const std::string& Section, const std::string& Ident, int Value)
{
  // The size given to WriteFixed must match what the encoder writes, here four bytes; the 8-byte
  // writers below depend on the same pairing.
  PutU32At(WriteFixed(Section, Ident, itInteger, 4).FValue.data(), static_cast<std::uint32_t>(Value));
}

void TDataStorage::WriteBool(const std::string& Section, const std::string& Ident, bool Value)
{
  WriteFixed(Section, Ident, itBoolean, 1).FValue[0] = Value ? 1 : 0;
}

void TDataStorage::WriteDouble(const std::string& Section, const std::string& Ident, double Value)
{
  PutU64At(WriteFixed(Section, Ident, itDouble, 8).FValue.data(), std::bit_cast<std::uint64_t>(Value));
}

void TDataStorage::WriteDate(const std::string& Section, const std::string& Ident, TDateTime Value)
{
  PutU64At(WriteFixed(Section, Ident, itDate, 8).FValue.data(), std::bit_cast<std::uint64_t>(Value));
}

void TDataStorage::WriteTime(const std::string& Section, const std::string& Ident, TDateTime Value)
{
  PutU64At(WriteFixed(Section, Ident, itTime, 8).FValue.data(), std::bit_cast<std::uint64_t>(Value));
}

void TDataStorage::WriteDateTime(const std::string& Section, const std::string& Ident, TDateTime Value)
{
  PutU64At(WriteFixed(Section, Ident, itDateTime, 8).FValue.data(), std::bit_cast<std::uint64_t>(Value));
}

void TDataStorage::WriteBinaryStream(const std::string& Section, const std::string& Ident,
                                     std::span<const std::uint8_t> Value, TItemType ItemType)
{
  if (ItemType == itString) {
    // A string item has no value bytes in the file: keep the bytes as its string so nothing is lost.
    WriteString(Section, Ident, std::string(reinterpret_cast<const char*>(Value.data()), Value.size()));
    return;
  }
  // Size 0 only sets the type and empties the item; the assignment then gives the block its real
  // length.
  TItem& Item = WriteFixed(Section, Ident, ItemType, 0);
  Item.FValue.assign(Value.begin(), Value.end());
}

void TDataStorage::WriteStringList(const std::string& Section, const std::string& Ident, const TStringList& AList)
{
  const std::string Bytes = Utf8ToWin1252(AList.Text());
  WriteBinaryStream(Section, Ident,
                    std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size()),
                    itStrList);
}

// Three elements under "T" become the items T_0, T_1 and T_2. Their number is not stored, so a
// reader must bring a span of the right length.
void TDataStorage::WriteArray(const std::string& Section, const std::string& Ident, std::span<const double> AnArray)
{
  for (std::size_t I = 0; I < AnArray.size(); ++I)
    WriteDouble(Section, Ident + "_" + std::to_string(I), AnArray[I]);
}

// ---- queries and deletion -------------------------------------------------------------------------

bool TDataStorage::SectionExists(const std::string& Section) const { return FindSection(Section) != nullptr; }

bool TDataStorage::ValueExists(const std::string& Section, const std::string& Ident) const
{
  return FindItem(Section, Ident) != nullptr;
}

// Goes through the entries and not the hash, so a name the file holds twice is listed twice.
void TDataStorage::ReadSection(const std::string& Section, TStringList& Strings) const
{
  const TSection* Sec = FindSection(Section);
  if (!Sec)
    return;
  for (int I = 0; I < Sec->FItems.Count(); ++I)
    Strings.Add(Sec->FItems.Name(I));
}

void TDataStorage::ReadSections(TStringList& Strings) const
{
  for (int S = 0; S < FSections.Count(); ++S)
    Strings.Add(FSections.Name(S));
}

void TDataStorage::EraseSection(const std::string& Section)
{
  const int Index = FSections.IndexOf(Section);
  if (Index < 0)
    return;
  // Deleting destroys the section and moves the later ones down by one, so both the remembered
  // pointers and indexes would be wrong afterwards.
  ResetLookup();
  FSections.Delete(Index);
}

// The section stays, even when its last item goes. If the name occurred twice, the rebuilt index
// makes the second item the one lookups find.
void TDataStorage::DeleteKey(const std::string& Section, const std::string& Ident)
{
  TSection* Sec = FindSection(Section);
  if (!Sec)
    return;
  const int Index = Sec->FItems.IndexOf(Ident);
  if (Index < 0)
    return;
  // Only the item memory is dropped: the section itself does not move, but the items after the
  // deleted one change their index.
  FCurrentItem = nullptr;
  FItemIndex = -1;
  Sec->FItems.Delete(Index);
}

}  // namespace trellisor
