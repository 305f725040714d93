// The stored images of the parts a compressor product is made of (ratings, envelopes, polynomial
// sets), kept as files: each part loads its image and saves it back byte for byte, a part copied from
// a loaded one saves the same image, and an image in the older key layout loads to the same part.

#include "compressors/performance/CapacityPolynomials.h"
#include "compressors/performance/CompressorEnvelope.h"
#include "compressors/performance/Rating.h"
#include "foundation/storage/DataStorage.h"
#include "foundation/tests/StoredImageSupport.h"
#include "platform/FileBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace trellisor {

namespace {

const std::string ImageSection = "Product";
const std::string ImageKey = "P_";

using TBytes = std::vector<std::uint8_t>;

std::string ImageFile(const std::string& Name, const std::string& Kind = "")
{
  return std::string(TEST_DATA_DIR) + "storage/" + Name + Kind + ".dat";
}

TBytes StorageImage(const TDataStorage& AStorage)
{
  TBytes bytes;
  AStorage.SaveToStream(bytes);
  return bytes;
}

// One image file of a part: how the part is filled for it, and what the file says after a load, a
// copy and a load of the older key layout. The older layout, where a part has one, is written from
// the filled part into a second file.
struct TPartImage
{
  std::string Name;
  std::function<TBytes()> FilledImage;
  std::function<TBytes(const TDataStorage&)> LoadedImage;
  std::function<TBytes(const TDataStorage&)> CopiedImage;
  std::function<TBytes()> OldLayoutImage;
};

template <class T>
TPartImage PartRow(const std::string& Name, std::function<void(T&)> Fill,
                   std::function<void(const T&, TDataStorage&)> WriteOldLayout = nullptr)
{
  TPartImage row;
  row.Name = Name;
  row.FilledImage = [Fill] {
    T part;
    Fill(part);
    return SavedImage(part, ImageSection, ImageKey);
  };
  row.LoadedImage = [](const TDataStorage& AStorage) {
    T part;
    part.LoadFromStorage(AStorage, ImageSection, ImageKey);
    return SavedImage(part, ImageSection, ImageKey);
  };
  // An envelope is not copied: products refer to the catalogue's.
  if constexpr (requires(T & Target, const T& Source) { Target.Assign(Source); })
    row.CopiedImage = [](const TDataStorage& AStorage) {
      T original;
      original.LoadFromStorage(AStorage, ImageSection, ImageKey);
      T copy;
      copy.Assign(original);
      return SavedImage(copy, ImageSection, ImageKey);
    };
  if (WriteOldLayout)
    row.OldLayoutImage = [Fill, WriteOldLayout] {
      T part;
      Fill(part);
      TDataStorage storage(false, "");
      WriteOldLayout(part, storage);
      return StorageImage(storage);
    };
  return row;
}

void FillUserRating(TRating& R)
{
  R.SetCategory("EN 12900");
  R.SetName("EN 12900 | MT | SH 10 K");
  R.SetTe(258.15);
  R.SetDTsh_evap(7.5);
  R.SetTrgt(278.15);
  R.SetTc(318.15);
  R.SetDTsc_cond(2.5);
  R.SetTrgtDefined(true);
  R.SetUserRating(true);
  R.SetEnabled(false);
}

// A catalogue rating keeps its temperatures out of the storage.
void FillCatalogueRating(TRating& R)
{
  FillUserRating(R);
  R.SetUserRating(false);
}

TEnvelopeCurve Curve(std::initializer_list<TEnvelopeCoordinate> Points)
{
  TEnvelopeCurve curve;
  for (const auto& point : Points)
    curve.Add(point);
  return curve;
}

void FillEnvelope(TCompressorEnvelope& E)
{
  E.SetRefrigerant("R404A");
  E.SetEnvelopeName("MT");
  E.SetDTscMax(12.5);
  E.SetDTshMax(25.25);
  E.SetTsucMax(20.75);
  E.SetDTshValid(false);
  E.SetTsucValid(false);
  E.SetDTshTol(1.5);
  E.SetTcTol(2.25);
  E.SetDTshFCurve(10.5);
  E.SetDTshHcurve(30.5);
  E.SetTSucHCurve(15.25);
  E.SetDTshHSpecified(false);
  E.SetLowHighLimit({-45.5, 10.25, 12.75, 70.5});
  E.SetMinMaxLimit({-40.25, 15.5, 10.125, 65.75});
  E.Kcurve() = Curve({{-40, 20}, {-10, 25.5}, {10, 30.25}});
  E.Fcurve() = Curve({{-45, 55}, {10, 68.5}});
  E.Hcurve() = Curve({{-45, 50.5}, {10, 60}});
  for (const auto& polygon : {std::initializer_list<TEnvelopeCoordinate>{{-40, 20}, {-40, 55}, {5, 65}, {10, 30}},
                              std::initializer_list<TEnvelopeCoordinate>{{-30, 25}, {-30, 45.5}, {0, 50}}}) {
    auto curve = std::make_unique<TEnvelopeCurve>();
    for (const auto& point : polygon)
      curve->Add(point);
    E.NewEnvelopes().AddOwned(std::move(curve));
  }
  E.SetDLLR(3);
  E.SetDLLF(5);
  E.SetMode(1);
  E.SetHR(0.85);
  E.SetUseNewEnvelope(true);
}

// Older files held the curves under prefix-less keys, the polygons under "NumEnv" and "Env_<i>", and
// no "UseNewEnvelope" (the catalogue used the polygons exactly when it listed some).
void WriteOldEnvelopeLayout(const TCompressorEnvelope& E, TDataStorage& AStorage)
{
  E.SaveToStorage(AStorage, ImageSection, ImageKey);
  TDataStorage prefixed(false, "");
  E.SaveToStorage(prefixed, ImageSection, ImageKey);
  for (const TStoredItem& item : ImageItems(StorageImage(prefixed))) {
    const std::string name = item.Name.substr(ImageKey.size());
    if (name.starts_with("KCurve_") || name.starts_with("FCurve_") || name.starts_with("HCurve_") ||
        name.starts_with("NewEnv_") || name == "UseNewEnvelope")
      AStorage.DeleteKey(ImageSection, item.Name);
  }
  E.Kcurve().SaveToStorage(AStorage, ImageSection, "KCurve_");
  E.Fcurve().SaveToStorage(AStorage, ImageSection, "FCurve_");
  E.Hcurve().SaveToStorage(AStorage, ImageSection, "HCurve_");
  E.NewEnvelopes().SaveToStorage(AStorage, ImageSection, "");
}

void FillPolynomials(TCapacityPolynomials& P, double Offset)
{
  P.SetCoefficient("Coef" + std::to_string(static_cast<int>(Offset)));
  P.SetCoefGroup("Group A");
  P.SetCoefName("50 Hz main");
  P.SetDrive("DOL");
  P.SetRefrigerant("R448A");
  P.SetFrequency(50.5 + Offset);
  P.SetNorm("EN 12900");
  P.SetSpeed(2900.25 + Offset);
  P.SetAsercom(true);
  P.SetTSucC(20.5);
  P.SetDTsh(10.25);
  P.SetDTsc(2.75);
  P.SetDTshSpecified(false);
  TPolynomials polynomials;
  double value = -3.125 + Offset;
  for (TPolyCoefficients* block : {&polynomials.Current, &polynomials.T_int, &polynomials.m_dot, &polynomials.W,
                                   &polynomials.Q, &polynomials.T_disc})
    for (double& coefficient : *block) {
      coefficient = value;
      value += 0.3671;
    }
  P.SetPolynomials(polynomials);
  P.SetCapacity(0.75);
  P.SetSound1(62.5);
  P.SetSound2(58.25);
  P.SetTLiq(35.5);
  P.SetTAmb(32.25);
  P.SetSequenceNumber(17);  // carried, not stored
  P.SetVersion("2024-03");
  P.SetVolumetricFactor(0.93);
}

const std::vector<TPartImage>& PartImages()
{
  static const std::vector<TPartImage> rows = {
    PartRow<TRating>("TRating", FillUserRating),
    PartRow<TRating>("TRating.catalogue", FillCatalogueRating),
    PartRow<TCompressorEnvelope>("TCompressorEnvelope", FillEnvelope, WriteOldEnvelopeLayout),
    PartRow<TCapacityPolynomials>("TCapacityPolynomials", [](TCapacityPolynomials& P) { FillPolynomials(P, 0); }),
  };
  return rows;
}

// Writes the image files when TRELLISOR_WRITE_STORAGE_IMAGES is set; for a deliberate change of a
// stored format only.
TEST(CompressorPartStoredImage, WritesTheImageFilesOnRequest)
{
  if (!std::getenv("TRELLISOR_WRITE_STORAGE_IMAGES"))
    GTEST_SKIP() << "the image files are only written on request";
  for (const TPartImage& row : PartImages()) {
    const TBytes image = row.FilledImage();
    WriteImageFile(ImageFile(row.Name), image);
    if (row.OldLayoutImage) {
      const TBytes old = row.OldLayoutImage();
      WriteImageFile(ImageFile(row.Name, ".old"), old);
    }
  }
}

TEST(CompressorPartStoredImage, EveryPartLoadsSavesAndCopiesItsImageByteForByte)
{
  for (const TPartImage& row : PartImages()) {
    SCOPED_TRACE(row.Name);
    const TBytes image = ReadImageFile(ImageFile(row.Name));
    TDataStorage storage(false, "");
    ASSERT_TRUE(storage.LoadFromStream(image));
    EXPECT_EQ(row.LoadedImage(storage), image);
    if (row.CopiedImage)
      EXPECT_EQ(row.CopiedImage(storage), image);
    // A load without keys gives other values.
    EXPECT_NE(row.LoadedImage(TDataStorage(false, "")), image);
  }
}

TEST(CompressorPartStoredImage, TheOlderKeyLayoutLoadsToTheSamePart)
{
  int checked = 0;
  for (const TPartImage& row : PartImages()) {
    if (!row.OldLayoutImage)
      continue;
    SCOPED_TRACE(row.Name);
    TDataStorage old(false, "");
    ASSERT_TRUE(old.LoadFromStream(ReadImageFile(ImageFile(row.Name, ".old"))));
    EXPECT_NE(StorageImage(old), ReadImageFile(ImageFile(row.Name)));
    EXPECT_EQ(row.LoadedImage(old), ReadImageFile(ImageFile(row.Name)));
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// The catalogue rating's temperatures are not in its image: the file is the short form.
TEST(CompressorPartStoredImage, ACatalogueRatingImageHoldsNoTemperatures)
{
  const std::vector<TStoredItem> items = ImageItems(ReadImageFile(ImageFile("TRating.catalogue")));
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[2].Name, ImageKey + "UserRating");
  EXPECT_EQ(ImageItems(ReadImageFile(ImageFile("TRating"))).size(), 10u);
}

// A polynomial list keeps each set under its own prefix; loaded and copied set by set.
TEST(CompressorPartStoredImage, PolynomialListLoadsAndSavesItsImageByteForByte)
{
  const TBytes image = ReadImageFile(ImageFile("TCapacityPolynomialsList"));
  TDataStorage storage(false, "");
  ASSERT_TRUE(storage.LoadFromStream(image));
  TCapacityPolynomialsList list;
  list.LoadFromStorage(storage, ImageSection, ImageKey);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(SavedImage(list, ImageSection, ImageKey), image);
  TCapacityPolynomialsList copy;
  for (int i = 0; i < list.Count(); ++i) {
    auto set = std::make_unique<TCapacityPolynomials>();
    set->Assign(list.Items(i));
    copy.Add(std::move(set));
  }
  EXPECT_EQ(SavedImage(copy, ImageSection, ImageKey), image);
}

TEST(CompressorPartStoredImage, WritesThePolynomialListImageOnRequest)
{
  if (!std::getenv("TRELLISOR_WRITE_STORAGE_IMAGES"))
    GTEST_SKIP() << "the image files are only written on request";
  TCapacityPolynomialsList list;
  for (double offset : {0.0, 5.0}) {
    auto set = std::make_unique<TCapacityPolynomials>();
    FillPolynomials(*set, offset);
    list.Add(std::move(set));
  }
  const TBytes image = SavedImage(list, ImageSection, ImageKey);
  WriteImageFile(ImageFile("TCapacityPolynomialsList"), image);
}

}  // namespace

}  // namespace trellisor
