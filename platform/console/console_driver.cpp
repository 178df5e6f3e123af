// Placeholder bodies; the console room replaces this file.
#include "platform/console/console_driver.h"

namespace platform {

void ConsoleDriver::Init() {}
void ConsoleDriver::SetWindow(uint8_t, uint8_t, uint8_t, uint8_t) {}
void ConsoleDriver::GotoXY(uint8_t, uint8_t) {}
uint8_t ConsoleDriver::WhereX() const { return 1; }
uint8_t ConsoleDriver::WhereY() const { return 1; }
void ConsoleDriver::ClearScreen() {}
void ConsoleDriver::ClearToEndOfLine() {}
void ConsoleDriver::InsertLine() {}
void ConsoleDriver::DeleteLine() {}
void ConsoleDriver::SelectTextMode(uint8_t, bool) {}
bool ConsoleDriver::KeyPressed() { return false; }
uint8_t ConsoleDriver::ReadKey() { return 0; }
void ConsoleDriver::Delay(uint32_t) {}
void ConsoleDriver::Write(std::string_view) {}
void ConsoleDriver::WriteLine(std::string_view) {}

}  // namespace platform
