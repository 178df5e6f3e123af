// Every seed and every input the fuzzers found, kept in fuzz/corpus/<target>/, run again
// through the target's own body: the normal tests hold on to what the fuzzing proved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/book_source_body.h"
#include "fuzz/help_file_body.h"
#include "fuzz/key_stream_body.h"
#include "fuzz/line_text_body.h"
#include "fuzz/resume_file_body.h"

namespace {

using Body = std::string (*)(const uint8_t*, size_t);

// Replays stored inputs through the fuzz targets' bodies as ordinary parameterised tests. Each
// entry in the table gives one test, which lists the target's corpus directory, reads every file
// whole and hands its bytes to the body. An empty string from the body means success; any other
// text shows up in the failure. Name is both the directory and the test's suffix, so it has to
// suit both.
struct Target {
  const char* Name;
  Body Run;
};

const Target Targets[] = {
    {"line_text", fuzzing::LineTextBody},     {"key_stream", fuzzing::KeyStreamBody},
    {"help_file", fuzzing::HelpFileBody},     {"book_source", fuzzing::BookSourceBody},
    {"resume_file", fuzzing::ResumeFileBody},
};

std::vector<std::filesystem::path> CorpusOf(const std::string& Name) {
  const std::filesystem::path Dir = std::filesystem::path(QUIRE_SOURCE_DIR) / "fuzz/corpus" / Name;
  std::vector<std::filesystem::path> Files;
  // A missing directory gives an empty list, which the test reports by target name; the iterator
  // would throw instead.
  if (!std::filesystem::is_directory(Dir)) return Files;
  for (const auto& Entry : std::filesystem::directory_iterator(Dir)) {
    if (Entry.is_regular_file()) Files.push_back(Entry.path());
  }
  // Directory order is unspecified, so sorting keeps runs and their reports in the same order.
  std::sort(Files.begin(), Files.end());
  return Files;
}

std::vector<uint8_t> BytesOf(const std::filesystem::path& File) {
  std::ifstream In(File, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

class FuzzReplay : public testing::TestWithParam<Target> {};

TEST_P(FuzzReplay, EveryCorpusInputHolds) {
  const std::vector<std::filesystem::path> Files = CorpusOf(GetParam().Name);
  // Without this a target with no files would pass without running anything.
  ASSERT_FALSE(Files.empty()) << "no corpus for " << GetParam().Name;
  for (const std::filesystem::path& File : Files) {
    const std::vector<uint8_t> Bytes = BytesOf(File);
    // An expectation, not an assertion, so that one bad file does not hide the ones after it.
    EXPECT_EQ(GetParam().Run(Bytes.data(), Bytes.size()), "") << File.filename().string();
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(Targets),
                         [](const testing::TestParamInfo<Target>& I) {
                           return std::string(I.param.Name);
                         });

}  // namespace
