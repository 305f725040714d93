#include "refrigerant/RefrigDesignation.h"

namespace trellisor {

bool RefrigHasGlide(const std::string& Designation)
{
  // Case-sensitive on purpose: the designation lists spell air "R729" only. A four-character "R410"
  // is not a blend designation.
  if (Designation == "R729")
    return true;
  return Designation.size() >= 5 && Designation[1] == '4';
}

std::string RefrigNameToFileName(const std::string& Designation) { return Designation; }

std::string FileNameToRefrigName(const std::string& FileName) { return FileName; }

}  // namespace trellisor
