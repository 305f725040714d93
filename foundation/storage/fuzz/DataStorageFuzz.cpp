// Storage files from outside: the input is the file. Whatever a load reads (all of it, or what came
// before a failure) writes out in a form that loads back to the same bytes, no larger than the
// input when the whole input loaded; every value reads without harm, and the text export copes.

#include "FuzzSupport.h"

#include "foundation/storage/DataStorage.h"
#include "platform/Extended80.h"
#include "platform/StringList.h"

#include <cstdlib>
#include <span>
#include <string>
#include <vector>

using namespace trellisor;

namespace {

using TBytes = std::vector<std::uint8_t>;

TBytes Saved(const TDataStorage& Storage)
{
  TBytes bytes;
  Storage.SaveToStream(bytes);
  return bytes;
}

void ReadEverything(const TDataStorage& Storage)
{
  TStringList sections;
  Storage.ReadSections(sections);
  for (const std::string& section : sections) {
    TStringList items;
    Storage.ReadSection(section, items);
    for (const std::string& item : items) {
      FUZZ_CHECK(Storage.ValueExists(section, item));
      (void)Storage.ReadString(section, item, "");
      (void)Storage.ReadInteger(section, item, 0);
      (void)Storage.ReadBool(section, item, false);
      (void)Storage.ReadDouble(section, item, 0);
      (void)Storage.ReadDateTime(section, item, 0);
      TBytes value;
      (void)Storage.ReadBinaryStream(section, item, value);
      TStringList list;
      Storage.ReadStringList(section, item, list);
      const int count = Storage.ReadListCount(section, item);
      FUZZ_CHECK(count >= 0 && count <= items.Count());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  TDataStorage storage(false, "fuzz");
  const bool loaded = storage.LoadFromStream(std::span<const std::uint8_t>(Data, Size));

  const TBytes saved = Saved(storage);
  FUZZ_CHECK(!loaded || saved.size() <= Size);
  TDataStorage back(false, "fuzz");
  FUZZ_CHECK(back.LoadFromStream(saved));
  FUZZ_CHECK(Saved(back) == saved);

  ReadEverything(storage);
  if (loaded)
    storage.SaveToText(FuzzFolder() + "storage.ini");
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  WriteFuzzFile(Folder + "empty", Saved(TDataStorage(false, "")));

  TDataStorage all(false, "2.3.1.200");
  all.WriteString("Main", "Name", "Ventil é €");
  all.WriteInteger("Main", "Count", -7);
  all.WriteBool("Main", "Active", true);
  all.WriteDouble("Main", "Kv", 0.1);
  all.WriteDate("Dates", "Day", 45352);
  all.WriteTime("Dates", "Hour", 0.5);
  all.WriteDateTime("Dates", "Stamp", 45352.75);
  all.WriteBinaryStream("Blobs", "Raw", TBytes{1, 2, 3, 0, 255}, itBinary);
  std::uint8_t extended[10];
  DoubleToExtended(1.5, extended);
  all.WriteBinaryStream("Blobs", "Ext", TBytes(extended, extended + 10), itExtended);
  all.WriteBinaryStream("Blobs", "Single", TBytes{0, 0, 0, 0x3F}, itSingle);
  TStringList lines;
  lines.Add("a b");
  lines.Add("c,d");
  all.WriteStringList("Blobs", "List", lines);
  const double coefficients[] = {1, 2.5, -1e301};
  all.WriteArray("Arrays", "Coef", coefficients);
  all.UpdateFile();  // only the version items: no file name
  const TBytes allBytes = Saved(all);
  WriteFuzzFile(Folder + "every-type", allBytes);

  // A damaged section count, and bytes after the last section: both once loaded "successfully"
  // with sections left out, which the next save then lost.
  TBytes shortCount = allBytes;
  shortCount[0] = static_cast<std::uint8_t>(shortCount[0] - 1);
  WriteFuzzFile(Folder + "fault-section-count-too-small", shortCount);
  TBytes tail = allBytes;
  tail.push_back(0);
  WriteFuzzFile(Folder + "fault-bytes-after-the-last-section", tail);
}
