// The headless whole-program runner: one machine per run on a drive that outlives it.
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <map>

#include "app/main_block.h"
#include "book/writer/bind.h"
#include "platform/machine/program_block.h"
#include "platform/pc/process.h"
#include "viewer/startup.h"

namespace support {

namespace {

// Book points into Result's buffers, so the two are kept in one object and live equally long.
struct Bound {
  book::BindResult Result;
  book::BoundBook Book;
};

}  // namespace

const book::BoundBook& BoundSource(std::string_view Source) {
  // Immutable once bound; binding is slow enough to do once per text.
  static std::map<std::string, std::unique_ptr<Bound>, std::less<>> Books;
  // std::less<> lets the map be searched by string_view, without building a string for each
  // lookup.
  auto It = Books.find(Source);
  if (It == Books.end()) {
    auto B = std::make_unique<Bound>();
    B->Result = book::BindBookSource(Source, "test.book");
    // After a refusal Book keeps its default, empty value, and the refusal is cached like a
    // success.
    if (B->Result.Ok) {
      B->Book.Image = B->Result.Image.data();
      B->Book.ImageBytes = B->Result.Image.size();
      B->Book.PhraseTable = B->Result.PhraseTable.data();
    }
    It = Books.emplace(std::string(Source), std::move(B)).first;
  }
  // Checked on every call and not just when binding, so each test that uses a refused text fails,
  // not only the first.
  EXPECT_TRUE(It->second->Result.Ok) << It->second->Result.Error;
  return It->second->Book;
}

std::string NumberedBook(unsigned Lines, std::string_view Title) {
  std::string Source = "@title " + std::string(Title) + "\n";
  for (unsigned L = 1; L <= Lines; ++L) Source += "Line " + std::to_string(L) + "\n";
  return Source;
}

struct ProgramRun::Machine {
  // M is built on Front and P on M, so the members must stay declared in the order Front, M, P.
  Machine(const platform::MachineProfile& Profile, const book::BoundBook& Book)
      : M(Front, Profile), P(M, Book) {}
  platform::HeadlessFrontEnd Front;
  platform::Pc M;
  viewer::Program P;
  bool HasRun = false;
};

ProgramRun::ProgramRun(std::string_view BookSource, ProgramRunOptions RunOptions)
    : Options(std::move(RunOptions)), Book_(BoundSource(BookSource)) {}

// Defined here because unique_ptr can delete a Machine only where the type is complete; the header
// just declares it.
ProgramRun::~ProgramRun() = default;

platform::HeadlessFrontEnd& ProgramRun::Fresh() {
  platform::MachineProfile Profile = Options.Profile;
  Profile.DriveCRoot = Drive.Root().string();
  // Without this reset, the assignment below would build the new machine while the old one still
  // existed.
  Current_.reset();  // one machine at a time
  Current_ = std::make_unique<Machine>(Profile, Book_);
  return Current_->Front;
}

RunOutcome ProgramRun::Run() {
  return Run([](viewer::Program& P) { app::MainBlock(P); });
}

RunOutcome ProgramRun::Run(const std::function<void(viewer::Program&)>& Body) {
  // A machine made by Fresh and not yet run is kept, together with the script its front end was
  // given.
  if (!Current_ || Current_->HasRun) Fresh();
  Machine& Run = *Current_;
  // Set before the body, so the machine counts as used however the run ends.
  Run.HasRun = true;
  platform::ProgramImage Image;
  Image.Book = Book_.Image;
  Image.BookBytes = Book_.ImageBytes;
  Image.ProgramPath = Options.ProgramPath;
  Image.Args = Options.Args;
  Image.Environment = Options.Environment;
  Run.M.Program.Load(Image);
  // RunProcess gives back an End in either case; a process end leaves Body early and skips the
  // assignment, so the flag tells the two apart.
  bool Returned = false;
  const platform::ProcessEnd End = platform::RunProcess([&] {
    Body(Run.P);
    Returned = true;
  });
  if (Returned) return {};
  return {true, End.ExitCode, End.Reason};
}

RunOutcome ProgramRun::Run(std::string_view Script) {
  // Run finds this machine unused and so does not replace it, which would lose the script.
  Fresh().Script(Script);
  return Run();
}

platform::Pc& ProgramRun::Pc() {
  if (!Current_) Fresh();
  return Current_->M;
}

viewer::Program& ProgramRun::Program() {
  if (!Current_) Fresh();
  return Current_->P;
}

platform::HeadlessFrontEnd& ProgramRun::Front() {
  if (!Current_) Fresh();
  return Current_->Front;
}

}  // namespace support
