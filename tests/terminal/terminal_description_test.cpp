// What the terminal database's descriptions of common terminals make of the way in: the
// bytes that take the terminal, whether they leave it cleared, and the modes set on it.
#include "platform/frontend/terminal_description.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::terminal::TerminalDescription;

// Sets an environment variable for the life of the object, and puts back what it was.
class ScopedVariable {
 public:
  ScopedVariable(const char* Name, const char* Value) : Name_(Name) {
    if (const char* Old = std::getenv(Name)) Old_ = Old;
    setenv(Name, Value, 1);
  }
  ~ScopedVariable() {
    if (Old_) {
      setenv(Name_, Old_->c_str(), 1);
    } else {
      unsetenv(Name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* Name_;
  std::optional<std::string> Old_;
};

// The description of terminal type Term in a UTF-8 locale (no line drawing set to name).
TerminalDescription Describe(const char* Term) {
  const ScopedVariable Type("TERM", Term);
  const ScopedVariable Locale("LC_ALL", "C.UTF-8");
  TerminalDescription D;
  std::string Error;
  const int Fd = open("/dev/null", O_WRONLY);
  EXPECT_TRUE(platform::terminal::ReadTerminalDescription(Fd, D, Error)) << Term << ": " << Error;
  close(Fd);
  return D;
}

// The private modes that the alternate screen, the keypad and bracketed paste set go as one
// sequence where the descriptions begin with such sets. The title is neither saved nor
// restored: the reader never sets it. Mouse reports are left as they are until one comes: the way
// in does not name them, and every way out turns every mouse mode off.
TEST(TerminalDescription, TheWayInForEachTerminal) {
  struct Case {
    const char* Term;
    std::string Enter;
    std::string LeaveEnd;  // the description's way back from the alternate screen
  };
  const std::vector<Case> Cases = {
      {"xterm-256color", "\x1b[?1049;1;2004h\x1b=", "\x1b[?1049l"},
      {"tmux-256color", "\x1b[?1049;1;2004h\x1b=", "\x1b[?1049l"},
      // Bracketed paste not named: the xterm sequence.
      {"screen", "\x1b[?1049;1;2004h\x1b=", "\x1b[?1049l"},
      // A screen sequence and a keypad sequence that are no modes.
      {"rxvt",
       "\x1b"
       "7\x1b[?47h\x1b=\x1b[?2004h",
       "\x1b[2J\x1b[?47l\x1b"
       "8"},
      // No alternate screen: the screen is cleared on the way out.
      {"vt220", "\x1b[?2004h", "\x1b[H\x1b[J"},
      {"linux", "\x1b[?2004h", "\x1b[H\x1b[J"},
  };
  for (const Case& C : Cases) {
    const TerminalDescription D = Describe(C.Term);
    EXPECT_EQ(D.Enter, C.Enter) << C.Term;
    EXPECT_TRUE(D.Leave.ends_with(C.LeaveEnd)) << C.Term;
    EXPECT_EQ(D.Leave.find("\x1b[23;"), std::string::npos) << C.Term;
    EXPECT_EQ(D.MouseReportsOff, "\x1b[?9;1000;1002;1003l") << C.Term;
    // Every mouse mode and encoding off on every way out.
    EXPECT_NE(D.Leave.find("\x1b[?9;1000;1002;1003;1005;1006;1015l"), std::string::npos) << C.Term;
  }
}

}  // namespace
