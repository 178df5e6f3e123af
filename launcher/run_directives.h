// Run directives in the text and the program list of the X command. A directive is a text
// line that begins "[X", up to two options (-P no pause afterwards, -S no swapping), any
// text up to a ":", then the command line up to the first "]" at least two characters
// after the ":": the program name and, after its first blank, the parameters.
#pragma once

#include <cstdint>
#include <string>

namespace launcher {
struct Program;
}

namespace launcher {

// The X command: finds the directive lines on the screen, lets the reader choose one when
// there are several, runs it, redraws.
void SelectAndRun(launcher::Program& P);

// The line is not a colour line and its text (codes kept) begins with "[X".
bool IsRunDirectiveLine(launcher::Program& P, uint16_t Line);
// Puts the row of Sel back as drawn, moves Sel to the next (or previous) directive line on
// the screen, wrapping, and turns its whole row into the bar.
void MoveRunSelection(launcher::Program& P, uint16_t& Sel, bool Forward);
// One step of Sel within the lines on the screen, wrapping.
void StepRunSelection(launcher::Program& P, uint16_t& Sel, bool Forward);

// Line: the directive's text on entry, the upper-cased program name on return. Gives the
// screen back to DOS, runs the program, reports a failure or waits for a key, and takes
// the display over again; the caller redraws the text.
void ExecuteRunDirective(launcher::Program& P, std::string& Line);
// Line := the program name, upper-cased, Params := the parameter text (at most 80
// characters); sets NoPauseOption and NoSwapOption. A directive without a ":" gives an
// empty name; one without a closing "]" takes the rest of the line as its command line.
void ParseRunDirective(launcher::Program& P, std::string& Line, std::string& Params);

}  // namespace launcher
