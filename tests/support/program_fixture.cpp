// The program under test. OpenBook follows StartUp step by step for the steps it takes, so
// a test sees the reading state and colours a real start would give.
#include "tests/support/program_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "screen/screen.h"
#include "reading/bars.h"
#include "reading/colours.h"
#include "viewer/startup.h"

namespace support {

namespace {

book::BindResult Bind(std::string_view Source) {
  book::BindResult R = book::BindBookSource(Source, "test.book");
  if (!R.Ok) ADD_FAILURE() << "the book writer refused the test book: " << R.Error;
  return R;
}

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
    Image.BookFile = platform::HostFileRange{BookFile.string(), 0};
  }
  M().Program.Load(Image);
}

void ProgramUnderTest::InitModules() {
  M().Console.Init();
  screen::ScreenInit(P.Screen);
  screen::WindowInit(P.Screen);
  screen::InputInit(P.Screen);
}

void ProgramUnderTest::OpenBook() {
  InitModules();
  reading::ReadingState& R = P.Reading;
  R.StartupColour = M().Console.TextAttr;
  reading::InitVideo(P);
  P.Send.FirstLineNumber = 1;
  P.Search.GlobalSearch = true;
  P.History.Bookmark.TopLine = 0;
  if (!store::OpenManuscript(P.Book, M().Mem, M().Program.ManuscriptPtr(), Embedded.PhraseTable)) {
    ADD_FAILURE() << "the store could not open the loaded book";
  }
  reading::ChooseColourScheme(P);
  P.Search.SearchLine = 1;
  R.ColumnOffset = 0;
  reading::SelectTextColour(P);
  reading::SetStartupColours(P);
  screen::FillRect(P.Screen, 1, 1, 80, R.ScreenRows, 7, 0, ' ');
  screen::HideCursor(P.Screen);
  R.TopLine = 1;
  R.TopIndex = 0;
  P.Menu.MenuSelection = 1;
  R.MarginText = screen::FillStr(' ', std::min<uint8_t>(P.Book.Header.LeftMargin(), 80));
}

RunOutcome ProgramUnderTest::Run(const std::function<void(viewer::Program&)>& Body) {
  return Machine.Run([&](platform::Pc&) { Body(P); });
}

RunOutcome ProgramUnderTest::StartUp() {
  return Run([this](viewer::Program&) {
    InitModules();
    viewer::StartUp(P);
  });
}

}  // namespace support
