// The stored images of every line-component class and of the valve library's other stored products,
// kept as files: each class loads its image and saves it back byte for byte, and an object copied from
// a loaded one saves the same image. The images hold a value of its own in every stored item, so a field that a load, a
// save or a copy leaves out changes the bytes.

#include "foundation/tests/StoredImageSupport.h"
#include "linecomponents/LineComponentClasses.h"
#include "platform/FileBytes.h"
#include "valves/passive/InternalHX.h"
#include "valves/safety/SVLossElement.h"
#include "valves/safety/SafetyValve.h"
#include "valves/ValveClassRegistry.h"
#include "valves/regulating/WaterValve.h"
#include "valves/tests/ValveTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace trellisor {

namespace {

// Section and key prefix of every image.
const std::string ImageSection = "Valve";
const std::string ImageKey = "V_";

std::string ImageFile(const std::string& ClassName)
{
  return std::string(TEST_DATA_DIR) + "storage/" + ClassName + ".dat";
}

// The same data as older programs stored it: each enumeration by its ordinal under the bare key, for
// the classes that store one.
std::string OldImageFile(const std::string& ClassName)
{
  return std::string(TEST_DATA_DIR) + "storage/" + ClassName + ".ordinals.dat";
}

std::vector<std::uint8_t> Bytes(const std::string& Text) { return {Text.begin(), Text.end()}; }

TLineComponentClasses& Registry()
{
  static TLineComponentClasses classes = [] {
    TLineComponentClasses result;
    RegisterLineComponents(result);
    RegisterValveClasses(result);
    return result;
  }();
  return classes;
}

struct TImageClass
{
  std::string Name;
  TComponentFactory Create;
};

// The registered line-component classes, then the valve library's stored products outside a line.
const std::vector<TImageClass>& AllClasses()
{
  static const std::vector<TImageClass> classes = [] {
    std::vector<TImageClass> result;
    for (const auto& [name, entry] : Registry())
      result.push_back({name, [&entry = entry] { return std::unique_ptr<TFrigontaComponent>(entry.Create()); }});
    result.push_back({"TInternalHX", [] { return std::unique_ptr<TFrigontaComponent>(TInternalHX::Create()); }});
    result.push_back({"TWaterValve", [] { return std::unique_ptr<TFrigontaComponent>(TWaterValve::Create()); }});
    result.push_back({"TSafetyValve", [] { return std::unique_ptr<TFrigontaComponent>(TSafetyValve::Create()); }});
    // The elements of a safety valve's relief lines, each stored by its list under its class name.
    for (const auto& [name, create] : LossElementClasses())
      result.push_back({name, [&create = create] { return std::unique_ptr<TFrigontaComponent>(create()); }});
    return result;
  }();
  return classes;
}

// Writes the image files when TRELLISOR_WRITE_STORAGE_IMAGES is set; for a deliberate change of a
// stored format only.
TEST(StoredImage, WritesTheImageFilesOnRequest)
{
  if (!std::getenv("TRELLISOR_WRITE_STORAGE_IMAGES"))
    GTEST_SKIP() << "the image files are only written on request";
  for (const auto& [name, create] : AllClasses()) {
    std::vector<std::uint8_t> old;
    const std::vector<std::uint8_t> image = VariedImage(create, ImageSection, ImageKey, old);
    WriteImageFile(ImageFile(name), image);
    if (!old.empty())
      WriteImageFile(OldImageFile(name), old);
    const std::vector<TStoredItem> fresh = ImageItems(StoredImage(*create()));
    for (const TStoredItem& item : ImageItems(image))
      for (const TStoredItem& before : fresh)
        if (before.Name == item.Name && before.Value == item.Value)
          std::printf("%s: %s keeps the value of a new object\n", name.c_str(), item.Name.c_str());
  }
}

TEST(StoredImage, EveryClassLoadsAndSavesItsImageByteForByte)
{
  ASSERT_EQ(Registry().Count(), 28);
  for (const auto& [name, create] : AllClasses()) {
    SCOPED_TRACE(name);
    const std::vector<std::uint8_t> image = Bytes(ReadFileBytes(ImageFile(name)));
    TDataStorage storage(false, "");
    ASSERT_TRUE(storage.LoadFromStream(image));
    const auto component = create();
    component->LoadFromStorage(storage, ImageSection, ImageKey);
    EXPECT_EQ(StoredImage(*component), image);
    // A new object saves other values in every item of the image but the few that a load derives.
    const std::vector<TStoredItem> items = ImageItems(image);
    EXPECT_NE(StoredImage(*create()), image);
    EXPECT_GT(items.size(), 5u);
  }
}

// An image with the enumerations as ordinals loads to the same object: it saves the names.
TEST(StoredImage, OrdinalsOfOlderFilesLoadAsTheNames)
{
  int withOrdinals = 0;
  for (const auto& [name, create] : AllClasses()) {
    if (!FileExists(OldImageFile(name)))
      continue;
    SCOPED_TRACE(name);
    ++withOrdinals;
    TDataStorage storage(false, "");
    ASSERT_TRUE(storage.LoadFromStream(Bytes(ReadFileBytes(OldImageFile(name)))));
    const auto component = create();
    component->LoadFromStorage(storage, ImageSection, ImageKey);
    EXPECT_EQ(StoredImage(*component), Bytes(ReadFileBytes(ImageFile(name))));
  }
  // Every Kv-based valve stores its net expansion factor type by name.
  EXPECT_GE(withOrdinals, 20);
}

// The items a copy derives again instead of copying them: the known-pressure-difference valves
// recompute H_min from their offsets, a VOQ station takes the station function and the opening its
// modules give.
const std::map<std::string, std::set<std::string>>& DerivedOnCopy()
{
  static const std::map<std::string, std::set<std::string>> items = {
    {"TKnownDPControlValve", {"V_H_min"}},
    {"THotGasBypassValve", {"V_H_min"}},
    {"TVOQValve", {"V_ComponentFunction", "V_OpeningDegree"}},
  };
  return items;
}

// Name and value of every item, but the items derived on a copy.
std::vector<std::pair<std::string, std::string>> CopiedItems(const std::string& ClassName,
                                                             const std::vector<std::uint8_t>& Image)
{
  const auto derived = DerivedOnCopy().find(ClassName);
  std::vector<std::pair<std::string, std::string>> result;
  for (const TStoredItem& item : ImageItems(Image)) {
    const bool isDerived = derived != DerivedOnCopy().end() && derived->second.count(item.Name) > 0;
    result.emplace_back(item.Name, isDerived ? std::string("(derived)") : item.Value);
  }
  return result;
}

TEST(StoredImage, EveryClassCopiesEveryStoredValue)
{
  for (const auto& [name, create] : AllClasses()) {
    SCOPED_TRACE(name);
    TDataStorage storage(false, "");
    ASSERT_TRUE(storage.LoadFromStream(Bytes(ReadFileBytes(ImageFile(name)))));
    const auto original = create();
    original->LoadFromStorage(storage, ImageSection, ImageKey);
    const auto copy = original->CreateCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(typeid(*copy), typeid(*original));
    EXPECT_EQ(CopiedItems(name, StoredImage(*copy)), CopiedItems(name, StoredImage(*original)));
    // Assign into an object of the same class that holds other values does the same.
    const auto assigned = create();
    assigned->Assign(*original);
    EXPECT_EQ(CopiedItems(name, StoredImage(*assigned)), CopiedItems(name, StoredImage(*original)));
    if (DerivedOnCopy().count(name) == 0)
      EXPECT_EQ(StoredImage(*copy), StoredImage(*original));
  }
}

}  // namespace

}  // namespace trellisor
