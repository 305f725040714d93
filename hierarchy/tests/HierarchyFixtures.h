#pragma once
// Pieces the hierarchy tests share: a notifier that records, plain products, and a parts-program
// database of fictional products.

#include "hierarchy/model/HierarchyNotifier.h"

#include "foundation/components/FrigontaComponent.h"

#include <memory>
#include <string>
#include <vector>

namespace trellisor {

class TRecordingNotifier : public THierarchyNotifier
{
public:
  void ShowMessage(const std::string& Text) override { Messages.push_back(Text); }
  std::vector<std::string> Messages;
};

inline std::unique_ptr<TFrigontaComponent> MakeProduct(const std::string& ProductID, const std::string& Family,
                                                       const std::vector<std::string>& CodeNumbers = {})
{
  auto Product = TFrigontaComponent::Create();
  Product->SetProductID(ProductID);
  Product->SetProductFamily(Family);
  for (const std::string& CodeNumber : CodeNumbers)
    Product->SelectedCodeNumbers().AddCodenumber(CodeNumber);
  return Product;
}

// The solenoid-valve parts programs: "Solo 3" is sold whole (1000101) or as valve body and coil.
inline const char* SoloPartsProgramSQL = R"(
CREATE TABLE cfSolenoidValve ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
                              "A807_339621" TEXT);
INSERT INTO cfSolenoidValve VALUES ('Solo 30', 'Solo', '1009999', '', 'Other product');
INSERT INTO cfSolenoidValve VALUES ('Solo 3;Solo 4', 'Solo', '1000101', '', 'Solo complete');
INSERT INTO cfSolenoidValve VALUES ('Solo 3', 'Body', '1000201', '1', 'Valve body');
INSERT INTO cfSolenoidValve VALUES ('Solo 4;Solo 3', 'Coil', '1000302', ' 2 ', 'Coil');
INSERT INTO cfSolenoidValve VALUES ('SOLO 3', 'Coil', '1000301', '2', 'Coil');
INSERT INTO cfSolenoidValve VALUES ('Solo 4', 'Body', '1000202', '1', 'Valve body');
)";

}  // namespace trellisor
