// The stored images of the catalogue base classes, kept as files: the connector and the catalogue
// component load their image and save it back byte for byte, an image with the enumerations as
// ordinals loads to the same object, and a copy saves the same image. Every stored item holds a value
// of its own, so a field that a load, a save or a copy leaves out changes the bytes.

#include "foundation/components/ACComponent.h"
#include "foundation/components/PipeConnector.h"
#include "foundation/tests/StoredImageSupport.h"
#include "platform/FileBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace trellisor {

namespace {

const std::string ImageSection = "Component";
const std::string ImageKey = "C_";

std::string ImageFile(const std::string& Name) { return std::string(TEST_DATA_DIR) + "storage/" + Name + ".dat"; }
std::string OldImageFile(const std::string& Name)
{
  return std::string(TEST_DATA_DIR) + "storage/" + Name + ".ordinals.dat";
}

struct TImageClass
{
  std::string Name;
  TComponentFactory Create;
};

const std::vector<TImageClass>& Classes()
{
  static const std::vector<TImageClass> classes = {
    {"TACComponent", [] { return std::unique_ptr<TFrigontaComponent>(TACComponent::Create()); }},
    {"TConnector", [] { return std::unique_ptr<TFrigontaComponent>(TConnector::Create()); }},
  };
  return classes;
}

std::vector<std::uint8_t> Saved(const TFrigontaComponent& Component)
{
  return SavedImage(Component, ImageSection, ImageKey);
}

std::unique_ptr<TFrigontaComponent> Loaded(const TImageClass& Class, const std::vector<std::uint8_t>& Image)
{
  TDataStorage storage(false, "");
  EXPECT_TRUE(storage.LoadFromStream(Image));
  auto component = Class.Create();
  component->LoadFromStorage(storage, ImageSection, ImageKey);
  return component;
}

// Writes the image files when TRELLISOR_WRITE_STORAGE_IMAGES is set; for a deliberate change of a
// stored format only.
TEST(CatalogueStoredImage, WritesTheImageFilesOnRequest)
{
  if (!std::getenv("TRELLISOR_WRITE_STORAGE_IMAGES"))
    GTEST_SKIP() << "the image files are only written on request";
  for (const TImageClass& Class : Classes()) {
    std::vector<std::uint8_t> old;
    WriteImageFile(ImageFile(Class.Name), VariedImage(Class.Create, ImageSection, ImageKey, old));
    if (!old.empty())
      WriteImageFile(OldImageFile(Class.Name), old);
  }
}

TEST(CatalogueStoredImage, EveryClassLoadsAndSavesItsImageByteForByte)
{
  for (const TImageClass& Class : Classes()) {
    SCOPED_TRACE(Class.Name);
    const std::vector<std::uint8_t> image = ReadImageFile(ImageFile(Class.Name));
    EXPECT_EQ(Saved(*Loaded(Class, image)), image);
    // Every item holds another value than a new object's.
    const std::vector<TStoredItem> fresh = ImageItems(Saved(*Class.Create()));
    const std::vector<TStoredItem> items = ImageItems(image);
    ASSERT_EQ(items.size(), fresh.size());
    EXPECT_GT(items.size(), 8u);
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i].Name, fresh[i].Name);
      EXPECT_NE(items[i].Value, fresh[i].Value) << items[i].Name;
    }
  }
}

TEST(CatalogueStoredImage, OrdinalsOfOlderFilesLoadAsTheNames)
{
  int withOrdinals = 0;
  for (const TImageClass& Class : Classes()) {
    if (!FileExists(OldImageFile(Class.Name)))
      continue;
    SCOPED_TRACE(Class.Name);
    ++withOrdinals;
    EXPECT_EQ(Saved(*Loaded(Class, ReadImageFile(OldImageFile(Class.Name)))), ReadImageFile(ImageFile(Class.Name)));
  }
  // The connector stores its connection type and method by name.
  EXPECT_EQ(withOrdinals, 1);
}

TEST(CatalogueStoredImage, CopiesSaveTheSameImage)
{
  for (const TImageClass& Class : Classes()) {
    SCOPED_TRACE(Class.Name);
    const auto original = Loaded(Class, ReadImageFile(ImageFile(Class.Name)));
    EXPECT_EQ(Saved(*original->CreateCopy()), Saved(*original));
    const auto assigned = Class.Create();
    assigned->Assign(*original);
    EXPECT_EQ(Saved(*assigned), Saved(*original));
  }
}

}  // namespace

}  // namespace trellisor
