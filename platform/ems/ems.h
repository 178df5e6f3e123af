// Expanded memory (INT 67h) and its driver device "EMMXXXX0", present when the profile
// gives it a size. Logical pages of 16 KiB live in host memory; the page frame is four
// physical pages at E000h in upper memory. Mapping a page copies the page that leaves the
// frame out to its store and the one that enters it in, so the bytes really move.
// Host-level methods return the EMS status (0: done).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/units.h"

namespace platform {

class Pc;

namespace EmsStatus {
constexpr uint8_t None = 0x00;
constexpr uint8_t InternalError = 0x80;
constexpr uint8_t InvalidHandle = 0x83;
constexpr uint8_t UndefinedFunction = 0x84;
constexpr uint8_t NoMoreHandles = 0x85;
constexpr uint8_t ContextKept = 0x86;  // a handle with a saved page map cannot be freed
constexpr uint8_t MoreThanInstalled = 0x87;
constexpr uint8_t MoreThanFree = 0x88;
constexpr uint8_t ZeroPages = 0x89;
constexpr uint8_t LogicalOutOfRange = 0x8A;
constexpr uint8_t PhysicalOutOfRange = 0x8B;
constexpr uint8_t ContextSaved = 0x8D;    // the handle's page map is saved already
constexpr uint8_t NoSavedContext = 0x8E;  // nothing saved to restore
}  // namespace EmsStatus

// The INT 67h function numbers (AH).
namespace EmsFunction {
constexpr uint8_t Status = 0x40;
constexpr uint8_t PageFrame = 0x41;
constexpr uint8_t PageCounts = 0x42;
constexpr uint8_t Allocate = 0x43;
constexpr uint8_t MapPage = 0x44;
constexpr uint8_t Free = 0x45;
constexpr uint8_t Version = 0x46;
constexpr uint8_t SaveMap = 0x47;
constexpr uint8_t RestoreMap = 0x48;
}  // namespace EmsFunction

class Ems {
 public:
  explicit Ems(Pc& M) : M_(M) {}

  static constexpr uint32_t PageBytes = 16384;
  static constexpr Segment FrameSegment{0xE000};
  static constexpr uint8_t PhysicalPages = 4;
  static constexpr uint16_t Unmapped = 0xFFFF;

  bool Present() const;
  uint16_t TotalPages() const;
  uint16_t FreePages() const;

  uint8_t PageFrame(uint16_t& Segment);
  uint8_t Allocate(uint16_t Pages, uint16_t& Handle);
  // Logical page Unmapped takes the physical page out of use.
  uint8_t Map(uint8_t Physical, uint16_t Logical, uint16_t Handle);
  uint8_t Free(uint16_t Handle);
  uint8_t SaveMap(uint16_t Handle);
  uint8_t RestoreMap(uint16_t Handle);

  // What tests look at: the handles held, and a page's bytes wherever they are now.
  size_t HandlesInUse() const { return Handles_.size(); }
  std::vector<uint8_t> PageContents(uint16_t Handle, uint16_t Logical) const;

  // Test hook: function Function (AH) answers Status once AfterCalls more calls of it have
  // succeeded, and on every call after that.
  void InjectFailure(uint8_t Function, uint8_t Status, uint32_t AfterCalls = 0);
  void ClearFailures() { Failures_.clear(); }
  // The status an injected failure gives this call of Function, or none.
  std::optional<uint8_t> InjectedStatus(uint8_t Function);

 private:
  struct Mapping {
    uint16_t Handle = 0;
    uint16_t Logical = Unmapped;
  };
  using PageMap = std::array<Mapping, PhysicalPages>;
  struct HandleState {
    std::vector<std::vector<uint8_t>> Pages;
    std::optional<PageMap> Saved;
  };
  struct Failure {
    uint8_t Status = 0;
    uint32_t CallsLeft = 0;
  };

  FarPtr FrameAt(uint8_t Physical) const;
  // The page in Physical goes back to its store, and the physical page is left unmapped.
  void FlushOut(uint8_t Physical);
  void LoadIn(uint8_t Physical, Mapping Page);

  Pc& M_;
  std::map<uint16_t, HandleState> Handles_;
  PageMap Frame_{};
  std::map<uint8_t, Failure> Failures_;
};

}  // namespace platform
