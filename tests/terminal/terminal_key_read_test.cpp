// A key read that blocks without poll must still wake for a resize, a resumption or an
// end request, whether the signal comes just before the read begins or while it waits.
// Each case reads a pseudo-terminal; a byte written to it after a few seconds ends a read
// that was never woken, and shows as a read of one byte instead of none.
#include <gtest/gtest.h>
#include <pthread.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/frontend/terminal_signals.h"

namespace platform::terminal {
namespace {

class KeyReadWake : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_EQ(openpty(&Master, &Slave, nullptr, nullptr, nullptr), 0);
    termios Shell{};
    ASSERT_EQ(tcgetattr(Slave, &Shell), 0);
    termios Raw = Shell;
    cfmakeraw(&Raw);
    Raw.c_cc[VMIN] = 1;
    Raw.c_cc[VTIME] = 0;
    ASSERT_EQ(tcsetattr(Slave, TCSANOW, &Raw), 0);
    ASSERT_TRUE(InstallSignalHandlers());
    SetTerminalModes(TerminalModes{Slave, Shell, Raw}, "", "");
    SetTerminalState(TerminalState::Held);
  }

  void TearDown() override {
    RemoveSignalHandlers();
    close(Slave);
    close(Master);
  }

  // Reads the terminal as the key wait does; the guard's byte comes after 3 s.
  ssize_t GuardedRead() {
    std::atomic<bool> Done{false};
    std::thread Guard([&] {
      for (int I = 0; I < 300 && !Done; ++I) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      if (!Done) {
        EXPECT_EQ(write(Master, "x", 1), 1);
      }
    });
    char Buffer[16];
    const ssize_t Got = read(Slave, Buffer, sizeof Buffer);
    Done = true;
    Guard.join();
    return Got;
  }

  int MinimumNow() const {
    termios Now{};
    tcgetattr(Slave, &Now);
    return Now.c_cc[VMIN];
  }

  int Master = -1;
  int Slave = -1;
};

TEST_P(KeyReadWake, ASignalJustBeforeTheReadEndsItAtOnce) {
  ASSERT_TRUE(BeginKeyRead());
  raise(GetParam());  // after the last look at the flags, before the read
  EXPECT_EQ(GuardedRead(), 0);
  EXPECT_TRUE(EndKeyRead());
  EXPECT_EQ(MinimumNow(), 1);  // the next read blocks again
}

TEST_P(KeyReadWake, ASignalDuringTheReadEndsIt) {
  ASSERT_TRUE(BeginKeyRead());
  const pthread_t Reader = pthread_self();
  std::thread Sender([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pthread_kill(Reader, GetParam());
  });
  const ssize_t Got = GuardedRead();
  Sender.join();
  EXPECT_EQ(Got, 0);
  EXPECT_TRUE(EndKeyRead());
  EXPECT_EQ(MinimumNow(), 1);
}

TEST_P(KeyReadWake, ASignalBeforeTheWaitMeansNoRead) {
  raise(GetParam());
  EXPECT_FALSE(BeginKeyRead());
  EXPECT_FALSE(EndKeyRead());  // nothing was woken: the modes were left alone
  EXPECT_EQ(MinimumNow(), 1);
}

INSTANTIATE_TEST_SUITE_P(WakingSignals, KeyReadWake, ::testing::Values(SIGWINCH, SIGCONT, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& Info) {
                           switch (Info.param) {
                             case SIGWINCH:
                               return "Resize";
                             case SIGCONT:
                               return "Resume";
                             default:
                               return "Terminate";
                           }
                         });

TEST(KeyRead, KeysEndTheReadAndLeaveTheModesAlone) {
  int Master = -1, Slave = -1;
  ASSERT_EQ(openpty(&Master, &Slave, nullptr, nullptr, nullptr), 0);
  termios Shell{};
  tcgetattr(Slave, &Shell);
  termios Raw = Shell;
  cfmakeraw(&Raw);
  tcsetattr(Slave, TCSANOW, &Raw);
  ASSERT_TRUE(InstallSignalHandlers());
  SetTerminalModes(TerminalModes{Slave, Shell, Raw}, "", "");
  SetTerminalState(TerminalState::Held);
  ASSERT_TRUE(BeginKeyRead());
  ASSERT_EQ(write(Master, "\x1b[B", 3), 3);
  char Buffer[16];
  EXPECT_EQ(read(Slave, Buffer, sizeof Buffer), 3);
  EXPECT_FALSE(EndKeyRead());
  RemoveSignalHandlers();
  close(Slave);
  close(Master);
}

}  // namespace
}  // namespace platform::terminal
