// Any bytes, of any length, as the resume file: start-up never faults, and neither the
// continue question, the back steps through the restored history nor the bookmark ever
// move the window outside the book. The quit afterwards writes a whole record or leaves
// the file as it was.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "book/writer/bind.h"
#include "platform/frontend/headless_front_end.h"
#include "platform/machine/program_block.h"
#include "platform/pc/process.h"
#include "reading/history.h"
#include "viewer/program.h"
#include "viewer/resume.h"
#include "viewer/startup.h"

namespace fuzzing {
namespace resume_fuzz {

struct Fixture {
  Fixture() {
    std::string Source = "@title Fuzz\n@phrases off\n";
    for (int S = 1; S <= 3; ++S) {
      Source += "@section Part " + std::to_string(S) + "\n";
      for (int L = 1; L <= 20; ++L) Source += "Line " + std::to_string(L) + "\n";
    }
    Bound = book::BindBookSource(Source, "fuzz.book");
    if (!Bound.Ok) std::abort();
    Book = {Bound.Image.data(), Bound.Image.size(), Bound.PhraseTable.data()};
    std::string Pattern = (std::filesystem::temp_directory_path() / "quire-fuzz-XXXXXX").string();
    if (::mkdtemp(Pattern.data()) == nullptr) std::abort();
    Root = Pattern;
  }
  ~Fixture() {
    std::error_code Ignored;
    std::filesystem::remove_all(Root, Ignored);
  }
  book::BindResult Bound;
  book::BoundBook Book;
  std::filesystem::path Root;
};

inline bool WindowInBook(const viewer::Program& P) {
  const reading::ReadingState& R = P.Reading;
  return R.TopLine >= 1 && R.TopLine <= P.Book.LineCount && R.TopIndex == R.TopLine - 1;
}

inline std::string ReadAll(const std::filesystem::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

}  // namespace resume_fuzz

// An empty result when all holds, else what broke.
inline std::string ResumeFileBody(const uint8_t* Data, size_t Size) {
  using namespace resume_fuzz;
  static Fixture F;
  const std::filesystem::path File = F.Root / "QUIRE.|||";
  const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
  {
    std::ofstream Out(File, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), std::streamsize(Bytes.size()));
  }

  platform::HeadlessFrontEnd Front;
  platform::MachineProfile Profile;
  Profile.DriveCRoot = F.Root.string();
  platform::Pc M(Front, Profile);
  viewer::Program P(M, F.Book);
  platform::ProgramImage Image;
  Image.Book = F.Book.Image;
  Image.BookBytes = F.Book.ImageBytes;
  Image.ProgramPath = "C:\\QUIRE.EXE";
  Image.Environment = {"COMSPEC=C:\\COMMAND.COM"};
  M.Program.Load(Image);
  // Y answers the question; Enter takes the first menu entry when the menu opens instead.
  Front.Script("y<Enter>");

  bool Returned = false;
  bool Inside = true;
  platform::RunProcess([&] {
    M.Console.Init();
    screen::ScreenInit(P.Screen);
    screen::WindowInit(P.Screen);
    screen::InputInit(P.Screen);
    viewer::StartUp(P);
    Inside = Inside && WindowInBook(P);
    for (int Step = 0; Step < 12; ++Step) {
      reading::BackCommand(P);
      Inside = Inside && WindowInBook(P);
    }
    reading::ReturnToBookmarkCommand(P);
    Inside = Inside && WindowInBook(P);
    viewer::SaveResume(P, viewer::ExitFromText);
    Returned = true;
  });
  if (!Returned) return "the program ended inside start-up or the back steps";
  if (!Inside) return "the window left the book";
  const std::string After = ReadAll(File);
  const bool OneRecord = Size >= 69 && Size < 138;
  if (OneRecord ? After.size() != 69 : After != Bytes)
    return "the quit did not write a whole record or changed a file it must leave alone";
  return {};
}

}  // namespace fuzzing
