// The simulated PC the fuzz targets run the program on, small enough to need no test
// library: a scratch directory whose subdirectory "c" is drive C:, a headless front end,
// the program loaded with a bound book, and the process end caught as the runner catches
// it. The fuzz targets and their replay tests share it.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "book/bound_book.h"
#include "book/writer/bind.h"
#include "platform/core/profile.h"
#include "platform/frontend/headless_front_end.h"
#include "platform/machine/program_block.h"
#include "platform/pc/pc.h"
#include "platform/pc/process.h"
#include "viewer/program.h"

namespace fuzzing {

// A temporary directory: drive C: at Root/c, the printer's output at Root/lpt1. Anything
// else that appears in Root was written outside drive C:.
class ScratchDrive {
 public:
  ScratchDrive() {
    std::string Pattern = (std::filesystem::temp_directory_path() / "quire-fuzz-XXXXXX").string();
    if (::mkdtemp(Pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    Root_ = Pattern;
    Clear();
  }
  ~ScratchDrive() {
    std::error_code Ignored;
    std::filesystem::remove_all(Root_, Ignored);
  }
  ScratchDrive(const ScratchDrive&) = delete;
  ScratchDrive& operator=(const ScratchDrive&) = delete;

  std::filesystem::path DriveRoot() const { return Root_ / "c"; }
  std::filesystem::path PrinterFile() const { return Root_ / "lpt1"; }

  // An empty drive C: and no printer output, so that one run leaves nothing for the next.
  void Clear() const {
    for (const auto& Entry : std::filesystem::directory_iterator(Root_)) {
      std::filesystem::remove_all(Entry.path());
    }
    std::filesystem::create_directory(DriveRoot());
  }

  // Names in Root other than drive C: and the printer file.
  std::vector<std::string> Strays() const {
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(Root_)) {
      const std::string Name = Entry.path().filename().string();
      if (Name != "c" && Name != "lpt1") Names.push_back(Name);
    }
    return Names;
  }

 private:
  std::filesystem::path Root_;
};

// The book a source binds to, bound once per process; null when the writer refuses it.
struct BoundSource {
  book::BindResult Result;
  book::BoundBook Book;
};

inline const BoundSource* BindOnce(std::string_view Source) {
  static std::map<std::string, std::unique_ptr<BoundSource>, std::less<>> Books;
  auto It = Books.find(Source);
  if (It == Books.end()) {
    auto B = std::make_unique<BoundSource>();
    B->Result = book::BindBookSource(Source, "fuzz.book");
    if (B->Result.Ok) {
      B->Book = {B->Result.Image.data(), B->Result.Image.size(), B->Result.PhraseTable.data()};
    }
    It = Books.emplace(std::string(Source), std::move(B)).first;
  }
  return It->second->Result.Ok ? It->second.get() : nullptr;
}

// The display and the rows a selector byte picks: colour and mono VGA, EGA, CGA and MDA,
// on as many rows as the adapter can start with.
inline platform::MachineProfile ProfileFor(uint8_t Selector) {
  static constexpr platform::DisplayProfile Displays[] = {
      platform::DisplayProfile::VgaColour, platform::DisplayProfile::VgaMono,
      platform::DisplayProfile::EgaColour, platform::DisplayProfile::Cga,
      platform::DisplayProfile::Mda,
  };
  static constexpr uint8_t Rows[] = {25, 43, 50};
  platform::MachineProfile P;
  P.Display = Displays[Selector % 5];
  const uint8_t Wanted = Rows[(Selector / 5) % 3];
  const bool Vga = P.Display == platform::DisplayProfile::VgaColour ||
                   P.Display == platform::DisplayProfile::VgaMono;
  const bool Ega = P.Display == platform::DisplayProfile::EgaColour;
  P.StartRows = (Wanted == 50 && Vga) || (Wanted == 43 && (Vga || Ega)) ? Wanted : 25;
  P.EmsKiB = Selector & 0x80 ? 0 : 4096;
  return P;
}

// One run of the program: the front end, the machine on the scratch drive and the program
// over the book, loaded as C:\QUIRE.EXE.
struct Machine {
  Machine(const book::BoundBook& Book, platform::MachineProfile Profile, const ScratchDrive& Drive,
          std::vector<std::string> Args = {})
      : M(Front, WithDrive(std::move(Profile), Drive)), P(M, Book) {
    // A run ends soon after its keys: a dry script closes the front end at the next wait.
    Front.DryLimitMs = 5000;
    Front.BusyPollLimit = 2000;
    platform::ProgramImage Image;
    Image.Book = Book.Image;
    Image.BookBytes = Book.ImageBytes;
    Image.ProgramPath = "C:\\QUIRE.EXE";
    Image.Args = std::move(Args);
    Image.Environment = {"PATH=C:\\"};
    M.Program.Load(Image);
  }

  platform::HeadlessFrontEnd Front;
  platform::Pc M;
  viewer::Program P;

  struct Outcome {
    bool Returned = false;  // the body came back without ending the process
    platform::ProcessEnd End;
  };

  Outcome Run(const std::function<void(viewer::Program&)>& Body) {
    Outcome O;
    O.End = platform::RunProcess([&] {
      Body(P);
      O.Returned = true;
    });
    return O;
  }

 private:
  static platform::MachineProfile WithDrive(platform::MachineProfile Profile,
                                            const ScratchDrive& Drive) {
    Profile.DriveCRoot = Drive.DriveRoot().string();
    Profile.PrinterTarget = Drive.PrinterFile().string();
    return Profile;
  }
};

}  // namespace fuzzing
