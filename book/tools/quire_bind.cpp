// quire-bind: the book writer's command line (see book/writer/bind_tool.h).
#include <iostream>
#include <string>
#include <vector>

#include "book/writer/bind_tool.h"

int main(int Argc, char** Argv) {
  const std::vector<std::string> Args(Argv + 1, Argv + Argc);
  return book::RunBindTool(Args, std::cout, std::cerr);
}
