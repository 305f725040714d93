// The replay program of a fuzz target in normal builds: feeds every file given (folders are walked,
// files in name order) to the target once, so CTest checks that each seed and each reproducer of
// an earlier fault still passes. It fails when it finds no input at all, so a corpus that went
// missing is noticed. With --write-seeds FOLDER it writes the target's seed corpus instead.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
__attribute__((weak)) void WriteFuzzSeeds(const std::string& Folder);

namespace {

namespace fs = std::filesystem;

void CollectInputs(const fs::path& Path, std::vector<fs::path>& Inputs)
{
  if (fs::is_directory(Path)) {
    std::vector<fs::path> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Path))
      if (entry.is_regular_file())
        entries.push_back(entry.path());
    std::sort(entries.begin(), entries.end());
    Inputs.insert(Inputs.end(), entries.begin(), entries.end());
  } else
    Inputs.push_back(Path);
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc == 3 && std::string(argv[1]) == "--write-seeds") {
    if (!WriteFuzzSeeds) {
      std::fprintf(stderr, "%s writes no seeds\n", argv[0]);
      return 1;
    }
    fs::create_directories(argv[2]);
    WriteFuzzSeeds(fs::path(argv[2]).string() + "/");
    return 0;
  }
  if (LLVMFuzzerInitialize)
    LLVMFuzzerInitialize(&argc, &argv);

  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    if (!fs::exists(argv[i])) {
      std::fprintf(stderr, "%s: no such file or folder\n", argv[i]);
      return 1;
    }
    CollectInputs(argv[i], inputs);
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "usage: %s FILE_OR_FOLDER... (no input found)\n", argv[0]);
    return 1;
  }
  for (const fs::path& input : inputs) {
    std::ifstream file(input, std::ios::binary);
    if (!file.is_open()) {
      std::fprintf(stderr, "%s: cannot read\n", input.c_str());
      return 1;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A buffer of exactly the input's size, so that the sanitizers see any read past its end.
    std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), data.get());
    std::fprintf(stderr, "%s\n", input.c_str());
    LLVMFuzzerTestOneInput(data.get(), bytes.size());
  }
  std::fprintf(stderr, "%zu inputs replayed\n", inputs.size());
  return 0;
}
