// Float vectors from outside, in their three forms: the text form "{ 1, 2.5 }", the lines of a
// strings form, and the binary stream form. Each form the vector writes reads back to the same
// vector (the binary form exactly, the text forms as their 15-digit numbers).

#include "FuzzSupport.h"

#include "linecomponents/numeric/FloatVector.h"
#include "linecomponents/numeric/MathErrors.h"
#include "platform/StringList.h"

#include <sstream>
#include <string>

using namespace trellisor;

namespace {

void Exercise(const TQyFloatVector& V)
{
  (void)V.Mean();
  (void)V.Norm();
  (void)V.AsPolynomeAt(0.5);
  (void)V.SortedByMag();
  (void)V.AsStringF(ffFixed, 15, 2);
  (void)V.AsStringMathematica(15, 2);
  try {
    (void)V.StdDev();
  } catch (const EMathError&) {
    FUZZ_CHECK(V.GetDim() == 1);
  }
}

void CheckText(const std::string& Text)
{
  TQyFloatVector vector(1);
  try {
    vector.GetFromString(Text);
  } catch (const EQyFloatVector&) {
    return;
  }
  TQyFloatVector back(1);
  back.GetFromString(vector.AsString());
  FUZZ_CHECK(back.GetDim() == vector.GetDim() && back.AsString() == vector.AsString());
  Exercise(vector);
}

void CheckLines(const std::string& Text)
{
  TStringList lines;
  lines.SetText(Text);
  TQyFloatVector vector(1);
  try {
    vector.LoadFromStrings(lines, 0);
  } catch (const EQyFloatVector&) {
    FUZZ_CHECK(vector.GetDim() == 1);
    return;
  }
  TStringList written;
  vector.SaveToStrings(written);
  TQyFloatVector back(1);
  back.LoadFromStrings(written, 0);
  TStringList again;
  back.SaveToStrings(again);
  FUZZ_CHECK(again == written);
}

void CheckStream(const std::string& Bytes)
{
  TQyFloatVector vector(3);
  std::istringstream in(Bytes);
  try {
    vector.LoadFromStream(in);
  } catch (const EQyFloatVector&) {
    FUZZ_CHECK(vector.GetDim() == 3 && vector.Norm() == 0);
    return;
  }
  std::ostringstream out;
  vector.SaveToStream(out);
  FUZZ_CHECK(out.str() == Bytes.substr(0, out.str().size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  const std::string input(FuzzText(Data, Size));
  CheckText(input);
  CheckLines(input);
  CheckStream(input);
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  TQyFloatVector vector(4);
  vector.SetElement(1, 1);
  vector.SetElement(2, -2.5);
  vector.SetElement(3, 1e-300);
  // The largest double: its 15-digit text once did not read back.
  vector.SetElement(4, 1.7976931348623157e308);
  WriteFuzzFile(Folder + "fault-text-form-largest-double", vector.AsString());
  TStringList lines;
  vector.SaveToStrings(lines);
  WriteFuzzFile(Folder + "strings-form", lines.Text());
  std::ostringstream stream;
  vector.SaveToStream(stream);
  WriteFuzzFile(Folder + "stream-form", stream.str());
  WriteFuzzFile(Folder + "one-element", "7");
}
