#pragma once
// A fixture whose property library is the ILK-only ASEREP stand-in: "R744" is computed by the
// built-in CO2 equations, "R134a" and the other refrigerants by the stand-in. The library the other
// tests of the binary use is reloaded afterwards.

#include "refrigerant/RefrigWrapper.h"

#include <gtest/gtest.h>

#include <string>

namespace trellisor {

class BuiltInCO2Test : public testing::Test
{
protected:
  void SetUp() override
  {
    FPath = GetRefrigWrapperList().AserepSettings().LibPath;
    GetRefrigWrapperList().AserepSettings().LibPath = ASEREP_STANDIN_ILK_DIR;
    GetRefrigWrapperList().ReloadAserep();
  }
  void TearDown() override
  {
    GetRefrigWrapperList().AserepSettings().LibPath = FPath;
    GetRefrigWrapperList().ReloadAserep();
  }

private:
  std::string FPath;
};

}  // namespace trellisor
