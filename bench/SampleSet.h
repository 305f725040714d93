#pragma once
// The sample data set made N times larger by `productdb_tool generate --scale N`, in a temporary
// folder of its own that goes when the set does. PRODUCTDB_TOOL names the tool (bench/CMakeLists.txt).

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <unistd.h>

class TSampleSet
{
public:
  TSampleSet(const std::string& Bench, int Scale)
    : FFolder(std::filesystem::temp_directory_path() /
              ("trellisor-" + Bench + "-" + std::to_string(::getpid()) + "-" + std::to_string(Scale)))
  {
    std::filesystem::remove_all(FFolder);
    const std::string Command = std::string(PRODUCTDB_TOOL) + " generate --scale " + std::to_string(Scale) +
                                " --out '" + FFolder.string() + "' > /dev/null";
    if (std::system(Command.c_str()) != 0)
      throw std::runtime_error("generate failed: " + Command);
  }
  ~TSampleSet()
  {
    std::error_code Ignored;
    std::filesystem::remove_all(FFolder, Ignored);
  }
  TSampleSet(const TSampleSet&) = delete;
  TSampleSet& operator=(const TSampleSet&) = delete;

  // With a "/" at its end.
  std::string Dir() const { return FFolder.string() + "/"; }

private:
  std::filesystem::path FFolder;
};
