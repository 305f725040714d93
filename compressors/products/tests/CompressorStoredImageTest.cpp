// The stored images of the compressor product classes, kept as files: each class loads its image and
// saves it back byte for byte, and an object copied from a loaded one saves the same image.

#include "compressors/products/CompressorModel.h"
#include "compressors/products/CondensingUnitModel.h"
#include "compressors/products/PowerCode.h"
#include "foundation/tests/StoredImageSupport.h"
#include "platform/FileBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

namespace trellisor {

namespace {

const std::string ImageSection = "Product";
const std::string ImageKey = "P_";

struct TImageClass
{
  std::string Name;
  TComponentFactory Create;
};

const std::vector<TImageClass>& ImageClasses()
{
  static const std::vector<TImageClass> classes = {
    {"TCompressorModel", [] { return std::unique_ptr<TFrigontaComponent>(TCompressorModel::Create()); }},
    {"TCondensingUnitModel", [] { return std::unique_ptr<TFrigontaComponent>(TCondensingUnitModel::Create()); }},
    {"TCO2CondensingUnitModel", [] { return std::unique_ptr<TFrigontaComponent>(TCO2CondensingUnitModel::Create()); }},
  };
  return classes;
}

std::string ImageFile(const std::string& ClassName, const std::string& Kind = "")
{
  return std::string(TEST_DATA_DIR) + "storage/" + ClassName + Kind + ".dat";
}

std::vector<std::uint8_t> Image(const TFrigontaComponent& Component)
{
  return SavedImage(Component, ImageSection, ImageKey);
}

// Writes the image files when TRELLISOR_WRITE_STORAGE_IMAGES is set; for a deliberate change of a
// stored format only.
TEST(CompressorStoredImage, WritesTheImageFilesOnRequest)
{
  if (!std::getenv("TRELLISOR_WRITE_STORAGE_IMAGES"))
    GTEST_SKIP() << "the image files are only written on request";
  for (const TImageClass& row : ImageClasses()) {
    std::vector<std::uint8_t> old;
    const std::vector<std::uint8_t> image = VariedImage(row.Create, ImageSection, ImageKey, old);
    WriteImageFile(ImageFile(row.Name), image);
    if (!old.empty())
      WriteImageFile(ImageFile(row.Name, ".ordinals"), old);
  }
}

TEST(CompressorStoredImage, EveryClassLoadsAndSavesItsImageByteForByte)
{
  for (const TImageClass& row : ImageClasses()) {
    SCOPED_TRACE(row.Name);
    const std::vector<std::uint8_t> image = ReadImageFile(ImageFile(row.Name));
    TDataStorage storage(false, "");
    ASSERT_TRUE(storage.LoadFromStream(image));
    const auto product = row.Create();
    product->LoadFromStorage(storage, ImageSection, ImageKey);
    EXPECT_EQ(Image(*product), image);
    EXPECT_NE(Image(*row.Create()), image);
    // An image with the enumerations as ordinals loads to the same product.
    if (!FileExists(ImageFile(row.Name, ".ordinals")))
      continue;
    TDataStorage old(false, "");
    ASSERT_TRUE(old.LoadFromStream(ReadImageFile(ImageFile(row.Name, ".ordinals"))));
    const auto fromOld = row.Create();
    fromOld->LoadFromStorage(old, ImageSection, ImageKey);
    EXPECT_EQ(Image(*fromOld), image);
  }
}

TEST(CompressorStoredImage, EveryClassCopiesEveryStoredValue)
{
  for (const TImageClass& row : ImageClasses()) {
    SCOPED_TRACE(row.Name);
    TDataStorage storage(false, "");
    ASSERT_TRUE(storage.LoadFromStream(ReadImageFile(ImageFile(row.Name))));
    const auto original = row.Create();
    original->LoadFromStorage(storage, ImageSection, ImageKey);
    const auto copy = original->CreateCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(typeid(*copy), typeid(*original));
    EXPECT_EQ(Image(*copy), Image(*original));
    const auto assigned = row.Create();
    assigned->Assign(*original);
    EXPECT_EQ(Image(*assigned), Image(*original));
  }
}

// A power code is stored inside the products and the power-code table, not as a component of its own:
// its image is made by hand, every item off the value a load without keys gives (50 Hz, 230 - 230 V,
// three-phase, no dual voltage, no codes).
std::vector<std::uint8_t> LoadedPowerCodeImage(TPowerCode& APowerCode, const std::vector<std::uint8_t>& AImage)
{
  TDataStorage storage(false, "");
  if (!AImage.empty())
    EXPECT_TRUE(storage.LoadFromStream(AImage));
  APowerCode.LoadFromStorage(storage, ImageSection, ImageKey);
  return SavedImage(APowerCode, ImageSection, ImageKey);
}

TEST(CompressorStoredImage, WritesThePowerCodeImageOnRequest)
{
  if (!std::getenv("TRELLISOR_WRITE_STORAGE_IMAGES"))
    GTEST_SKIP() << "the image files are only written on request";
  TPowerCode code;
  code.SetFrequency(60);
  code.SetDual(true);
  code.SetMinVoltage(208);
  code.SetMaxVoltage(460);
  code.SetDualVoltage(575);
  code.SetPhases(1);
  code.DLLPList().Add(17);
  code.DLLPList().Add(42);
  const std::vector<std::uint8_t> image = SavedImage(code, ImageSection, ImageKey);
  WriteImageFile(ImageFile("TPowerCode"), image);
}

TEST(CompressorStoredImage, PowerCodeLoadsSavesAndCopiesItsImage)
{
  const std::vector<std::uint8_t> image = ReadImageFile(ImageFile("TPowerCode"));
  TPowerCode loaded;
  EXPECT_EQ(LoadedPowerCodeImage(loaded, image), image);
  EXPECT_EQ(loaded.DLLPList().Count(), 2);
  // A load without keys gives other values.
  TPowerCode empty;
  EXPECT_NE(LoadedPowerCodeImage(empty, {}), image);
  TPowerCode assigned;
  assigned.Assign(loaded);
  EXPECT_EQ(SavedImage(assigned, ImageSection, ImageKey), image);
}

}  // namespace

}  // namespace trellisor
