// EXEC of a host program. The DOS side is kept as DOS keeps it: the child gets a copy of
// the environment block and the largest free block of memory, with its own prefix, and
// its memory is overwritten while it runs, as a real child's would be; both blocks are
// given back when it ends. The host side: posix_spawn without a shell, no descriptor but
// the terminal's three, the child reaped before EXEC returns, and the terminal handed
// over for the run. The display stays with the host terminal afterwards (a shell-out)
// until the program uses the video BIOS for more than its cursor.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/machine/memory_control_block.h"
#include "platform/machine/program_segment_prefix.h"
#include "platform/pc/pc.h"

extern char** environ;

namespace platform {
namespace {

constexpr uint8_t VideoBios = 0x10;
// What the child's memory holds while it runs, in place of whatever lay there.
constexpr uint8_t ChildMemoryByte = 0xC7;

// The EXEC parameter block: environment segment, then far pointers (offset, segment) to
// the command tail and the two file control blocks.
struct ParameterBlock {
  ParameterBlock(const Memory& Mem, FarPtr At) : Mem_(Mem), At_(At) {}
  uint16_t EnvironmentSegment() const { return Mem_.Word(At_); }
  FarPtr CommandTail() const { return Far(2); }
  FarPtr FirstFcb() const { return Far(6); }
  FarPtr SecondFcb() const { return Far(10); }

 private:
  FarPtr Far(uint16_t Off) const {
    return FarPtr(Segment(Mem_.Word(At_ + uint16_t(Off + 2))), Offset(Mem_.Word(At_ + Off)));
  }
  const Memory& Mem_;
  FarPtr At_;
};

std::string TailText(const Memory& Mem, FarPtr Tail) {
  if (Tail.IsNull()) return {};
  uint8_t Count = Mem.Byte(Tail);
  if (Count > psp::CommandTailMax) Count = psp::CommandTailMax;
  std::string Text;
  for (uint16_t I = 0; I < Count; ++I) {
    char C = char(Mem.Byte(Tail + uint16_t(1 + I)));
    if (C == '\r') break;
    Text += C;
  }
  return Text;
}

// The child's words: blanks and tabs part them; nothing is quoted or expanded.
std::vector<std::string> Words(const std::string& Tail) {
  std::vector<std::string> Out;
  size_t I = 0;
  while (I < Tail.size()) {
    while (I < Tail.size() && (Tail[I] == ' ' || Tail[I] == '\t')) ++I;
    size_t Start = I;
    while (I < Tail.size() && Tail[I] != ' ' && Tail[I] != '\t') ++I;
    if (I > Start) Out.push_back(Tail.substr(Start, I - Start));
  }
  return Out;
}

// A file the host can start itself: a binary, or a script that names its interpreter.
bool HasProgramFormat(const std::string& Path) {
  int Fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (Fd < 0) return true;  // the spawn gives the reason
  char Head[4] = {};
  ssize_t N = ::read(Fd, Head, sizeof Head);
  ::close(Fd);
  return (N == 4 && std::memcmp(Head,
                                "\x7F"
                                "ELF",
                                4) == 0) ||
         (N >= 2 && Head[0] == '#' && Head[1] == '!');
}

uint16_t CodeForSpawnError(int E) {
  switch (E) {
    case ENOENT:
      return DosError::FileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return DosError::PathNotFound;
    case ENOEXEC:
      return DosError::BadFormat;
    case E2BIG:
    case ENOMEM:
    case EAGAIN:
      return DosError::NotEnoughMemory;
    default:
      return DosError::AccessDenied;
  }
}

bool ForegroundOnTerminal() {
  return isatty(STDIN_FILENO) && tcgetpgrp(STDIN_FILENO) == getpgrp();
}

// A child that took the terminal's foreground for a group of its own gives it back here.
void RegainForeground() {
  if (!isatty(STDIN_FILENO) || tcgetpgrp(STDIN_FILENO) == getpgrp()) return;
  sigset_t Block, Old;
  sigemptyset(&Block);
  sigaddset(&Block, SIGTTOU);
  sigprocmask(SIG_BLOCK, &Block, &Old);
  tcsetpgrp(STDIN_FILENO, getpgrp());
  sigprocmask(SIG_SETMASK, &Old, nullptr);
}

void ShellOutVideoHandler(Pc& M, Registers& R) {
  M.DosServices.ShellOutVideo(R);
}

struct Spawned {
  pid_t Pid = -1;
  int Error = 0;
};

Spawned Spawn(const std::string& Path, const std::vector<std::string>& Args,
              const std::string& Directory) {
  std::vector<char*> Argv;
  Argv.push_back(const_cast<char*>(Path.c_str()));
  for (const std::string& A : Args) Argv.push_back(const_cast<char*>(A.c_str()));
  Argv.push_back(nullptr);

  posix_spawn_file_actions_t Actions;
  posix_spawnattr_t Attributes;
  posix_spawn_file_actions_init(&Actions);
  posix_spawnattr_init(&Attributes);
  if (!Directory.empty()) posix_spawn_file_actions_addchdir_np(&Actions, Directory.c_str());
  // Everything the program opens is close-on-exec already; this keeps out what anyone
  // else in the process may have left inheritable.
  posix_spawn_file_actions_addclosefrom_np(&Actions, STDERR_FILENO + 1);
  sigset_t Empty, Defaults;
  sigemptyset(&Empty);
  sigemptyset(&Defaults);
  sigaddset(&Defaults, SIGPIPE);  // ignored by the program, not by its children
  sigaddset(&Defaults, SIGXFSZ);
  posix_spawnattr_setsigmask(&Attributes, &Empty);
  posix_spawnattr_setsigdefault(&Attributes, &Defaults);
  posix_spawnattr_setflags(&Attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  Spawned S;
  S.Error = posix_spawn(&S.Pid, Path.c_str(), &Actions, &Attributes, Argv.data(), environ);
  posix_spawn_file_actions_destroy(&Actions);
  posix_spawnattr_destroy(&Attributes);
  return S;
}

}  // namespace

uint16_t Dos::Exec(std::string_view Program, FarPtr ParameterBlockAt) {
  ResolvedName R;
  if (uint16_t Code = Resolve(Program, R)) return Code;
  if (R.Device) return DosError::AccessDenied;
  if (R.Leaf.empty() || R.LeafWildcard || !R.LeafExists) return DosError::FileNotFound;
  struct stat St;
  if (stat(R.HostPath.c_str(), &St) != 0) return DosError::FileNotFound;
  if (!S_ISREG(St.st_mode) || access(R.HostPath.c_str(), X_OK) != 0) return DosError::AccessDenied;
  if (!HasProgramFormat(R.HostPath)) return DosError::BadFormat;

  Memory& Mem = M_.Mem;
  ParameterBlock Block(Mem, ParameterBlockAt);
  const Segment Parent = CurrentProcess();
  uint16_t SourceEnvironment = Block.EnvironmentSegment();
  if (SourceEnvironment == 0)
    SourceEnvironment = ProgramSegmentPrefix(Mem, Parent).EnvironmentSegment();
  MemoryControlBlock SourceMcb(Mem, Segment(uint16_t(SourceEnvironment - 1)));
  uint16_t EnvironmentParagraphs = SourceMcb.IsValid() ? SourceMcb.Size() : 1;

  // DOS's way: the environment copy first, then the largest block left for the program.
  Segment Environment, ChildBlock;
  uint16_t Largest = 0;
  if (AllocateMemory(EnvironmentParagraphs, Environment, Largest) != 0)
    return DosError::NotEnoughMemory;
  uint16_t Paragraphs = LargestFreeParagraphs();
  if (Paragraphs < ChildParagraphs ||
      AllocateMemory(Paragraphs, ChildBlock, Largest) != DosError::None) {
    FreeMemory(Environment);
    return DosError::NotEnoughMemory;
  }
  std::vector<uint8_t> EnvironmentBytes(size_t(EnvironmentParagraphs) * ParagraphBytes);
  Mem.Read(FarPtr(Segment(SourceEnvironment), Offset(0)), EnvironmentBytes.data(),
           EnvironmentBytes.size());
  Mem.Write(FarPtr(Environment, Offset(0)), EnvironmentBytes.data(), EnvironmentBytes.size());
  ProgramSegmentPrefix Prefix(Mem, ChildBlock);
  Prefix.Build(uint16_t(ChildBlock.Value + Paragraphs), Environment.Value, Parent.Value);
  const std::string Tail = TailText(Mem, Block.CommandTail());
  Prefix.SetCommandTail(Tail);
  for (auto [From, To] : {std::pair{Block.FirstFcb(), Prefix.FirstFcb()},
                          std::pair{Block.SecondFcb(), Prefix.SecondFcb()}}) {
    if (From.IsNull()) continue;
    uint8_t Fcb[16];
    Mem.Read(From, Fcb, sizeof Fcb);
    Mem.Write(To, Fcb, sizeof Fcb);
  }
  Mem.Fill(FarPtr(ChildBlock, Offset(psp::Bytes)), ChildMemoryByte,
           uint32_t(Paragraphs) * ParagraphBytes - psp::Bytes);
  for (Segment Owned : {Environment, ChildBlock}) {
    MemoryControlBlock Mcb(Mem, Segment(uint16_t(Owned.Value - 1)));
    Mcb.SetOwner(ChildBlock.Value);
    Mcb.SetName(std::string_view(R.Leaf).substr(0, R.Leaf.find('.')).substr(0, 8));
  }
  ChildProcess_ = ChildBlock.Value;

  auto GiveMemoryBack = [&] {
    ChildProcess_ = 0;
    MemoryControlBlock B(Mem, FirstMcbSegment);
    while (B.IsValid()) {
      if (B.Owner() == ChildBlock.Value) {
        if (KeepResident_ && B.Data() == ChildBlock) {
          uint16_t Unused = 0;
          ResizeMemory(ChildBlock, *KeepResident_, Unused);
        } else if (!KeepResident_) {
          B.SetOwner(McbOwnerFree);
        }
      }
      if (B.IsLast()) break;
      B = B.Next();
    }
    KeepResident_.reset();
  };

  std::string Directory;
  const DriveState& Current = Drives_[CurrentDrive_];
  if (!Current.HostRoot.empty()) {
    Directory = Current.HostRoot;
    for (const std::string& Part : Current.Cwd) Directory += "/" + Part;
  }

  const bool HandOver = !ShellOut_;
  if (HandOver) M_.Front.HandOver();
  M_.Present();  // the screen as it stands goes to the terminal above the child's output
  const bool WasForeground = ForegroundOnTerminal();
  Spawned Child = Spawn(R.HostPath, Words(Tail), Directory);
  if (Child.Error != 0) {
    GiveMemoryBack();
    if (HandOver) M_.Front.TakeBack();
    return CodeForSpawnError(Child.Error);
  }
  if (WhileChildRuns) WhileChildRuns(M_);
  int Status = 0;
  while (waitpid(Child.Pid, &Status, 0) < 0 && errno == EINTR) {
  }
  if (WasForeground) RegainForeground();
  M_.Front.ChildReturned();
  ChildReturnCode_ = WIFSIGNALED(Status) ? uint16_t(0x0100 | (WTERMSIG(Status) & 0xFF))
                                         : uint16_t(WEXITSTATUS(Status) & 0xFF);
  GiveMemoryBack();
  StartShellOut();
  return DosError::None;
}

void Dos::StartShellOut() {
  ShellOut_ = true;
  InterruptHandler Current = M_.GetInterruptHandler(VideoBios);
  if (Current == ShellOutVideoHandler) return;
  SavedVideoHandler_ = Current;
  M_.SetInterruptHandler(VideoBios, ShellOutVideoHandler);
}

void Dos::EndShellOut() {
  if (!ShellOut_) return;
  ShellOut_ = false;
  if (M_.GetInterruptHandler(VideoBios) == ShellOutVideoHandler)
    M_.SetInterruptHandler(VideoBios, SavedVideoHandler_);
  M_.Front.TakeBack();
}

void Dos::ShellOutVideo(Registers& R) {
  const uint8_t Function = R.AH();
  bool CursorOnly = Function >= 0x01 && Function <= 0x03;
  if (!CursorOnly) EndShellOut();
  if (InterruptHandler H = SavedVideoHandler_) H(M_, R);
}

}  // namespace platform
