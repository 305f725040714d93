#pragma once
// Refrigerant designations ("R134a", "R407C", "R744") and the names a property library files them under.

#include <string>

namespace trellisor {

// True for the zeotropic blends: "R729" (air) and the R4xx series of five or more characters.
bool RefrigHasGlide(const std::string& Designation);

// Designation and library file name (also the refrigerant column name of the product databases) are
// the same text, parentheses included.
std::string RefrigNameToFileName(const std::string& Designation);
std::string FileNameToRefrigName(const std::string& FileName);

}  // namespace trellisor
