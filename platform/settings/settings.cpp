// Parsing the QUIRE_ variables into a machine profile, one small parser per variable.
#include "platform/settings/settings.h"

#include <array>
#include <cctype>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/bios/adapter.h"
#include "platform/settings/host_paths.h"

namespace platform {

namespace {

// This table is read in both directions: ParseDisplay goes from name to value, DisplayName from
// value to name. Names have to be lower case, because ParseDisplay lowers its input before
// comparing and an entry with a capital could not match. The list of names in ParseDisplay's
// message is separate text, so a new entry needs a change there as well.
constexpr std::array<std::pair<std::string_view, DisplayProfile>, 9> DisplayNames = {{
    {"vga", DisplayProfile::VgaColour},
    {"vga-mono", DisplayProfile::VgaMono},
    {"ega", DisplayProfile::EgaColour},
    {"ega-mono", DisplayProfile::EgaMono},
    {"mcga", DisplayProfile::McgaColour},
    {"mcga-mono", DisplayProfile::McgaMono},
    {"cga", DisplayProfile::Cga},
    {"mda", DisplayProfile::Mda},
    {"none", DisplayProfile::NoDisplay},
}};

constexpr uint32_t EmsKiBMax = 32768;

std::string Quoted(std::string_view Name, std::string_view Value) {
  return std::string(Name) + "=\"" + std::string(Value) + "\"";
}

std::string Lower(std::string_view S) {
  std::string Out(S);
  // std::tolower is only defined for EOF and values that fit an unsigned char, so a byte above 127
  // must not reach it as a negative char.
  for (char& C : Out) C = char(std::tolower(static_cast<unsigned char>(C)));
  return Out;
}

std::string_view DisplayName(DisplayProfile Display) {
  for (const auto& [Name, Value] : DisplayNames)
    if (Value == Display) return Name;
  // A value without a table entry is reported as "vga", so the message in ParseRows has a name to
  // print.
  return "vga";
}

bool ParseDisplay(std::string_view Value, Settings& Out, std::string& Error) {
  std::string Wanted = Lower(Value);
  for (const auto& [Name, Display] : DisplayNames) {
    if (Wanted == Name) {
      Out.Profile.Display = Display;
      return true;
    }
  }
  // The message quotes Value as it was given, not the lowered copy.
  Error = Quoted("QUIRE_DISPLAY", Value) +
          " is not a display; use vga, vga-mono, ega, ega-mono, mcga, mcga-mono, cga, mda or none";
  return false;
}

bool ParseRows(std::string_view Value, Settings& Out, std::string& Error) {
  // The comparison is on the exact text, so "025" or "25 " gives 0, the mark for no match.
  uint8_t Rows = Value == "25" ? 25 : Value == "43" ? 43 : Value == "50" ? 50 : 0;
  if (Rows == 0) {
    Error =
        Quoted("QUIRE_ROWS", Value) + " is not a row count; use 25, 43 (EGA or VGA) or 50 (VGA)";
    return false;
  }
  // The display is the one ParseDisplay stored, or the default from Settings{} when QUIRE_DISPLAY
  // is not set.
  if (!TraitsOf(Out.Profile.Display).SupportsStartRows(Rows)) {
    Error = "QUIRE_ROWS=" + std::string(Value) + " needs " +
            (Rows == 43 ? "an EGA or VGA display" : "a VGA display") +
            " (QUIRE_DISPLAY=" + std::string(DisplayName(Out.Profile.Display)) + "); use " +
            (TraitsOf(Out.Profile.Display).SupportsStartRows(43) ? "25 or 43" : "25");
    return false;
  }
  Out.Profile.StartRows = Rows;
  Out.RowsGiven = true;
  return true;
}

bool ParsePrinter(std::string_view Value, Settings& Out, std::string&) {
  Out.Profile.PrinterTarget = std::string(Value);
  return true;
}

bool ParseDriveC(std::string_view Value, Settings& Out, std::string& Error) {
  const std::string Root(Value);
  if (!IsHostDirectory(Root)) {
    Error = Quoted("QUIRE_DRIVE_C", Value) +
            " is not an existing directory; give the host directory that is drive C:";
    return false;
  }
  const std::optional<std::string> Absolute = AbsoluteHostPath(Root);
  // Without an absolute form the text is kept as given. The loop then drops trailing slashes, so
  // "/srv/c/" becomes "/srv/c", while the size test keeps the root "/" whole.
  std::string Text = Absolute ? LexicallyNormal(*Absolute) : Root;
  while (Text.size() > 1 && Text.back() == '/') Text.pop_back();
  Out.Profile.DriveCRoot = Text;
  return true;
}

bool ParseEms(std::string_view Value, Settings& Out, std::string& Error) {
  uint32_t KiB = 0;
  // Six digits at most keep KiB far below the 32-bit limit (999999 is the largest sum), so the
  // range test after the loop sees the true number.
  bool Good = !Value.empty() && Value.size() <= 6;
  for (char C : Value) {
    // Testing Good first ends the loop before a value of bad length is summed. A sign or a blank
    // is no digit and fails too.
    if (!Good || !std::isdigit(static_cast<unsigned char>(C))) {
      Good = false;
      break;
    }
    KiB = KiB * 10 + uint32_t(C - '0');
  }
  if (!Good || KiB > EmsKiBMax) {
    Error = Quoted("QUIRE_EMS_KIB", Value) +
            " is not a number from 0 to 32768 (KiB of expanded memory, 0 for none)";
    return false;
  }
  Out.Profile.EmsKiB = KiB;
  return true;
}

using Parser = bool (*)(std::string_view, Settings&, std::string&);

// In this order: the rows depend on the display.
constexpr std::array<std::pair<const char*, Parser>, 5> Variables = {{
    {"QUIRE_DISPLAY", ParseDisplay},
    {"QUIRE_ROWS", ParseRows},
    {"QUIRE_PRINTER", ParsePrinter},
    {"QUIRE_DRIVE_C", ParseDriveC},
    {"QUIRE_EMS_KIB", ParseEms},
}};

}  // namespace

// Stops at the first variable that fails. Out then holds what the earlier parsers stored and
// defaults for the rest, since a failing parser leaves Out alone.
bool ParseSettings(const std::function<const char*(const char*)>& GetEnv, Settings& Out,
                   std::string& Error) {
  Out = Settings{};
  Error.clear();
  for (const auto& [Name, Parse] : Variables) {
    const char* Value = GetEnv(Name);
    if (Value == nullptr || *Value == '\0') continue;
    if (!Parse(Value, Out, Error)) return false;
  }
  return true;
}

}  // namespace platform
