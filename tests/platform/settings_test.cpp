// Settings from the environment: defaults, every good value, and the one-line message
// for each bad one.
#include "platform/settings/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "tests/support/temp_drive.h"

namespace platform {
namespace {

// Stands in for the process environment, so no test has to change real variables.
struct Env {
  std::map<std::string, std::string> Vars;
  std::function<const char*(const char*)> Get() const {
    // The function holds a pointer to this Env and returns pointers into Vars, so the Env must
    // outlive it. A missing name gives null, as getenv does, which keeps unset apart from empty.
    return [this](const char* Name) -> const char* {
      auto It = Vars.find(Name);
      return It == Vars.end() ? nullptr : It->second.c_str();
    };
  }
};

// A temporary Env passed here lives until the whole call is over, which covers each lookup
// ParseSettings makes.
bool Parse(const Env& E, Settings& S, std::string& Error) {
  return ParseSettings(E.Get(), S, Error);
}

TEST(Settings, DefaultsServeAModernTerminal) {
  Settings S;
  std::string Error;
  ASSERT_TRUE(Parse(Env{}, S, Error));
  EXPECT_EQ(S.Profile.Display, DisplayProfile::VgaColour);
  EXPECT_EQ(S.Profile.StartRows, 25);
  // RowsGiven tells a default of 25 rows from a 25 the user asked for.
  EXPECT_FALSE(S.RowsGiven);
  EXPECT_TRUE(S.Profile.PrinterTarget.empty());
  EXPECT_EQ(S.Profile.DriveCRoot, "/");
  EXPECT_EQ(S.Profile.EmsKiB, 4096u);
  EXPECT_TRUE(Error.empty());
}

TEST(Settings, EmptyValuesCountAsUnset) {
  Settings S;
  std::string Error;
  // An empty number is neither 0 nor an error: the expanded memory stays at its default of 4096
  // KiB.
  Env E{{{"QUIRE_DISPLAY", ""}, {"QUIRE_ROWS", ""}, {"QUIRE_EMS_KIB", ""}}};
  ASSERT_TRUE(Parse(E, S, Error));
  EXPECT_FALSE(S.RowsGiven);
  EXPECT_EQ(S.Profile.EmsKiB, 4096u);
}

TEST(Settings, EveryDisplayName) {
  const std::pair<const char*, DisplayProfile> Cases[] = {
      {"vga", DisplayProfile::VgaColour},   {"vga-mono", DisplayProfile::VgaMono},
      {"ega", DisplayProfile::EgaColour},   {"ega-mono", DisplayProfile::EgaMono},
      {"mcga", DisplayProfile::McgaColour}, {"mcga-mono", DisplayProfile::McgaMono},
      {"cga", DisplayProfile::Cga},         {"mda", DisplayProfile::Mda},
      {"none", DisplayProfile::NoDisplay},  {"VGA-Mono", DisplayProfile::VgaMono},
  };
  // The last name in the table, "VGA-Mono", shows that letter case does not matter.
  for (auto [Name, Display] : Cases) {
    Settings S;
    std::string Error;
    ASSERT_TRUE(Parse(Env{{{"QUIRE_DISPLAY", Name}}}, S, Error)) << Name;
    EXPECT_EQ(S.Profile.Display, Display) << Name;
  }
}

TEST(Settings, RowsThatTheDisplayCanShow) {
  struct Case {
    const char* Display;
    const char* Rows;
    bool Good;
  } Cases[] = {
      {"vga", "25", true},  {"vga", "43", true},      {"vga", "50", true},
      {"ega", "43", true},  {"ega-mono", "43", true}, {"ega", "50", false},
      {"cga", "43", false}, {"mda", "50", false},     {"mcga", "43", false},
      {"mda", "25", true},  {"vga-mono", "50", true},
  };
  // 25 rows suit the displays tried with it, 43 need an EGA or VGA and 50 a VGA, and the mono
  // variants count like the colour ones. MCGA does not count as a VGA here, so it is refused 43.
  for (const Case& C : Cases) {
    Settings S;
    std::string Error;
    bool Good = Parse(Env{{{"QUIRE_DISPLAY", C.Display}, {"QUIRE_ROWS", C.Rows}}}, S, Error);
    EXPECT_EQ(Good, C.Good) << C.Display << " " << C.Rows << ": " << Error;
    // The rows are compared only after success, since a refused setting promises nothing about S.
    if (Good) {
      EXPECT_EQ(S.Profile.StartRows, std::stoi(C.Rows));
      EXPECT_TRUE(S.RowsGiven);
    }
  }
}

TEST(Settings, EachBadValueNamesItsVariableAndTheAllowedValues) {
  struct Case {
    Env E;
    const char* Message;
  } Cases[] = {
      {{{{"QUIRE_DISPLAY", "hercules"}}},
       "QUIRE_DISPLAY=\"hercules\" is not a display; use vga, vga-mono, ega, ega-mono, mcga, "
       "mcga-mono, cga, mda or none"},
      {{{{"QUIRE_ROWS", "30"}}},
       "QUIRE_ROWS=\"30\" is not a row count; use 25, 43 (EGA or VGA) or 50 (VGA)"},
      {{{{"QUIRE_DISPLAY", "cga"}, {"QUIRE_ROWS", "43"}}},
       "QUIRE_ROWS=43 needs an EGA or VGA display (QUIRE_DISPLAY=cga); use 25"},
      {{{{"QUIRE_DISPLAY", "ega"}, {"QUIRE_ROWS", "50"}}},
       "QUIRE_ROWS=50 needs a VGA display (QUIRE_DISPLAY=ega); use 25 or 43"},
      {{{{"QUIRE_DRIVE_C", "/no/such/quire/root"}}},
       "QUIRE_DRIVE_C=\"/no/such/quire/root\" is not an existing directory; give the host "
       "directory that is drive C:"},
      {{{{"QUIRE_EMS_KIB", "32769"}}},
       "QUIRE_EMS_KIB=\"32769\" is not a number from 0 to 32768 (KiB of expanded memory, 0 for "
       "none)"},
      {{{{"QUIRE_EMS_KIB", "-1"}}},
       "QUIRE_EMS_KIB=\"-1\" is not a number from 0 to 32768 (KiB of expanded memory, 0 for "
       "none)"},
      {{{{"QUIRE_EMS_KIB", "4k"}}},
       "QUIRE_EMS_KIB=\"4k\" is not a number from 0 to 32768 (KiB of expanded memory, 0 for "
       "none)"},
      {{{{"QUIRE_EMS_KIB", "99999999999"}}},
       "QUIRE_EMS_KIB=\"99999999999\" is not a number from 0 to 32768 (KiB of expanded memory, "
       "0 for none)"},
  };
  // The table separates a count that no display has, such as 30, whose message names only its own
  // variable, from a valid count on the wrong display, whose message names both. For expanded
  // memory it tries one above the limit, a sign, a unit letter and a number too big for 32 bits.
  for (const Case& C : Cases) {
    Settings S;
    std::string Error;
    EXPECT_FALSE(Parse(C.E, S, Error));
    // The whole text is compared, so a change in wording or in the allowed values has to be made
    // here too.
    EXPECT_EQ(Error, C.Message);
    EXPECT_EQ(Error.find('\n'), std::string::npos);
  }
}

TEST(Settings, PrinterDriveAndExpandedMemory) {
  namespace fs = std::filesystem;
  fs::path Dir = fs::temp_directory_path();
  Settings S;
  std::string Error;
  // The slash added to the directory must be gone from the result. An EMS size of 0 is a real
  // value that means none, not a request for the default.
  Env E{{{"QUIRE_PRINTER", "/tmp/lpt1.prn"},
         {"QUIRE_DRIVE_C", Dir.string() + "/"},
         {"QUIRE_EMS_KIB", "0"}}};
  ASSERT_TRUE(Parse(E, S, Error)) << Error;
  EXPECT_EQ(S.Profile.PrinterTarget, "/tmp/lpt1.prn");
  EXPECT_EQ(fs::path(S.Profile.DriveCRoot), fs::absolute(Dir).lexically_normal());
  EXPECT_NE(S.Profile.DriveCRoot.back(), '/');
  EXPECT_EQ(S.Profile.EmsKiB, 0u);

  // The same Env and Settings are used again, so the second parse has to overwrite the first one's
  // values. 32768 is the upper limit and still allowed.
  E.Vars["QUIRE_EMS_KIB"] = "32768";
  E.Vars["QUIRE_DRIVE_C"] = "/";
  ASSERT_TRUE(Parse(E, S, Error));
  EXPECT_EQ(S.Profile.EmsKiB, 32768u);
  // The root is the one directory that keeps its slash, as nothing would be left without it.
  EXPECT_EQ(S.Profile.DriveCRoot, "/");
}

TEST(Settings, TheDriveIsAbsoluteAndNormal) {
  namespace fs = std::filesystem;
  support::TempDrive Drive;
  // Writing a file creates the directory "sub", which must exist because a drive root that is not
  // an existing directory is refused.
  Drive.WriteFile("sub/file", "");
  const fs::path& Dir = Drive.Root();
  // Relative values are resolved against the directory the test program runs in.
  const std::string Cwd = fs::current_path().string();
  const struct {
    std::string Value, Root;
  } Cases[] = {
      {".", Cwd},
      {".//./", Cwd},
      {Dir.string() + "/sub/..//", Dir.string()},
      {Dir.string() + "/./sub/.", (Dir / "sub").string()},
  };
  // Doubled slashes, "." and ".." all have to disappear: "/sub/..//" after the drive's root gives
  // the root itself, without a slash at the end.
  for (const auto& C : Cases) {
    Settings S;
    std::string Error;
    ASSERT_TRUE(Parse(Env{{{"QUIRE_DRIVE_C", C.Value}}}, S, Error)) << Error;
    EXPECT_EQ(S.Profile.DriveCRoot, C.Root) << C.Value;
  }
}

}  // namespace
}  // namespace platform
