// The program under test. OpenBook runs the entry point's module initialisations and the
// first of start-up's steps, so a test sees the reading state and colours a real start gives.
#include "tests/support/program_fixture.h"

#include <gtest/gtest.h>

#include "app/main_block.h"
#include "viewer/startup.h"

namespace support {

namespace {

// ADD_FAILURE marks the test failed but does not stop it, so a refused book still comes back and
// the constructor goes on; Embed and the MapBook branch test Ok for that reason.
book::BindResult Bind(std::string_view Source) {
  book::BindResult R = book::BindBookSource(Source, "test.book");
  if (!R.Ok) ADD_FAILURE() << "the book writer refused the test book: " << R.Error;
  return R;
}

// The result holds addresses inside R's image and phrase table, so R must outlive it and stay
// unchanged. The constructor passes the member Bound, which is declared ahead of Embedded and P,
// and not a temporary.
book::BoundBook Embed(const book::BindResult& R) {
  if (!R.Ok) return {};
  return {R.Image.data(), R.Image.size(), R.PhraseTable.data()};
}

}  // namespace

platform::MachineProfile Display(platform::DisplayProfile Kind, uint8_t Rows) {
  platform::MachineProfile P;
  P.Display = Kind;
  P.StartRows = Rows;
  return P;
}

ProgramUnderTest::ProgramUnderTest(std::string_view BookSource, ProgramSetup Setup)
    : Machine(std::move(Setup.Profile)),
      Bound(Bind(BookSource)),
      Embedded(Embed(Bound)),
      P(Machine.M, Embedded) {
  platform::ProgramImage Image;
  Image.Book = Embedded.Image;
  Image.BookBytes = Embedded.ImageBytes;
  Image.ProgramPath = std::move(Setup.ProgramPath);
  Image.Args = std::move(Setup.Args);
  Image.Environment = std::move(Setup.Environment);
  if (Setup.MapBook && Bound.Ok) {
    BookFiles = std::make_unique<TempDrive>();
    BookFiles->WriteFile("quire.img", std::string(Bound.Image.begin(), Bound.Image.end()));
    BookFile = BookFiles->HostPath("quire.img");
    // The file holds the image alone, so the range starts at offset 0.
    Image.BookFile = platform::HostFileRange{BookFile.string(), 0};
  }
  M().Program.Load(Image);
}

void ProgramUnderTest::InitModules() {
  app::InitModules(P);
}

void ProgramUnderTest::OpenBook() {
  // The modules must be initialised before the book is opened, as in StartUp.
  InitModules();
  if (!viewer::OpenForReading(P)) ADD_FAILURE() << "the store could not open the loaded book";
}

RunOutcome ProgramUnderTest::Run(const std::function<void(viewer::Program&)>& Body) {
  return Machine.Run([&](platform::Pc&) { Body(P); });
}

RunOutcome ProgramUnderTest::StartUp() {
  // InitModules is called inside the body, so a process end raised there is caught too.
  return Run([this](viewer::Program&) {
    InitModules();
    viewer::StartUp(P);
  });
}

}  // namespace support
