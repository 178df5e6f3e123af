// The real quire in a terminal, twice over the same resume file: the section menu at the
// first start, a jump to a section, back to the menu and a quit from there; the second start
// opens the menu again without a question, and Backspace returns to the place of the quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/tmux_harness.h"

namespace {

const std::string Quire = std::string(QUIRE_BINARY_DIR) + "/quire";

// One run of quire in Dir, in its own tmux session; the pane stays after the program ends.
class QuireRun {
 public:
  explicit QuireRun(const std::string& Dir) : Dir_(Dir) {}

  bool Start() {
    std::ostringstream S;
    S << "#!/bin/sh\nulimit -c 0\nexport LC_ALL=C.UTF-8\n";
    S << "cd " << e2e::ShellQuote(Dir_) << "\n";
    S << "rm -f status\n./quire\necho $? > status.part\nmv status.part status\n";
    S << "exec sleep 600\n";
    std::ofstream(Tmux.Path("run.sh")) << S.str();
    return Tmux.Start(80, 25, "sh " + e2e::ShellQuote(Tmux.Path("run.sh")));
  }
  std::string Row(size_t R) {
    const std::vector<std::string> Lines = Tmux.CaptureLines();
    return R < Lines.size() ? Lines[R] : std::string();
  }
  // The default book's menu: its ten entries on rows 10 to 19.
  bool WaitForMenu() {
    return e2e::WaitFor([&] {
      return Row(9).find("Welcome to quire") != std::string::npos &&
             Row(18).find("Writing and binding a book") != std::string::npos;
    });
  }
  bool WaitForTitle(const std::string& Section) {
    return e2e::WaitFor([&] { return Row(0).find(Section) != std::string::npos; });
  }
  bool WaitForEnd() {
    return e2e::WaitFor([&] { return e2e::FileExists(Dir_ + "/status"); });
  }
  int Status() { return std::atoi(e2e::ReadFile(Dir_ + "/status").c_str()); }

  e2e::TmuxSession Tmux;

 private:
  std::string Dir_;
};

TEST(MenuSession, JumpQuitFromTheMenuAndStartAgain) {
  if (!e2e::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  ASSERT_TRUE(e2e::FileExists(Quire)) << Quire << " is not built";

  e2e::TmuxSession Home;  // owns the directory both runs share
  const std::string Dir = Home.Path("");
  std::filesystem::copy_file(Quire, Home.Path("quire"));

  std::string Shown;  // the first text row when the reader left the text
  {
    QuireRun Run(Dir);
    ASSERT_TRUE(Run.Start());
    ASSERT_TRUE(Run.WaitForMenu()) << Run.Tmux.Capture();
    EXPECT_EQ(Run.Tmux.Capture().find("Continue where"), std::string::npos);
    Run.Tmux.SendKeys({"Down", "Down", "Enter"});
    ASSERT_TRUE(Run.WaitForTitle("Finding text")) << Run.Tmux.Capture();
    const std::string Top = Run.Row(1);
    Run.Tmux.SendKeys({"NPage"});
    ASSERT_TRUE(e2e::WaitFor([&] { return Run.Row(1) != Top; })) << Run.Tmux.Capture();
    Shown = Run.Row(1);
    Run.Tmux.SendKeys({"m"});
    ASSERT_TRUE(Run.WaitForMenu()) << Run.Tmux.Capture();
    Run.Tmux.SendKeys({"q"});
    ASSERT_TRUE(Run.WaitForEnd()) << Run.Tmux.Capture();
    EXPECT_EQ(Run.Status(), 0);
    const std::string Record = e2e::ReadFile(Dir + "/QUIRE.|||");
    ASSERT_EQ(Record.size(), 69u);
    EXPECT_EQ(Record[0], '\x01') << "the last run ended in the menu";
  }
  {
    QuireRun Run(Dir);
    ASSERT_TRUE(Run.Start());
    ASSERT_TRUE(Run.WaitForMenu()) << Run.Tmux.Capture();
    EXPECT_EQ(Run.Tmux.Capture().find("Continue where"), std::string::npos)
        << "no question after a quit from the menu";
    Run.Tmux.SendKeys({"c"});
    ASSERT_TRUE(Run.WaitForTitle("Welcome to quire")) << Run.Tmux.Capture();
    Run.Tmux.SendKeys({"BSpace"});
    ASSERT_TRUE(Run.WaitForTitle("Finding text")) << Run.Tmux.Capture();
    ASSERT_TRUE(e2e::WaitFor([&] { return Run.Row(1) == Shown; })) << Run.Tmux.Capture();
    Run.Tmux.SendKeys({"q"});
    ASSERT_TRUE(Run.WaitForEnd()) << Run.Tmux.Capture();
    EXPECT_EQ(Run.Status(), 0);
    EXPECT_EQ(e2e::ReadFile(Dir + "/QUIRE.|||")[0], '\0') << "this run ended in the text";
  }
}

}  // namespace
