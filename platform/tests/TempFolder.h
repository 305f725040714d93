#pragma once
// A fresh, empty folder for one test, removed with everything in it when the test ends.
// Test files of every folder may include it as "platform/tests/TempFolder.h".

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace trellisor {

class TTempFolder
{
public:
  TTempFolder()
  {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "test";
    FPath = std::filesystem::temp_directory_path() / ("trellisor_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(FPath);
    std::filesystem::create_directories(FPath);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  ~TTempFolder()
  {
    std::error_code ec;
    std::filesystem::remove_all(FPath, ec);
  }

  const std::filesystem::path& Path() const { return FPath; }
  // The path of a file in the folder.
  std::string File(const std::string& Name) const { return (FPath / Name).string(); }

private:
  std::filesystem::path FPath;
};

}  // namespace trellisor
