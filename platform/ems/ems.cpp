// The expanded-memory manager's state: handles and their pages, the frame's mapping and
// the saved page maps.
#include "platform/ems/ems.h"

#include <algorithm>

#include "platform/pc/pc.h"

namespace platform {
namespace {

// The highest handle number given out. As numbering starts at 1, it is also the most handles that
// can exist at once.
constexpr uint16_t MostHandles = 255;

}  // namespace

bool Ems::Present() const {
  return M_.Profile.EmsKiB != 0;
}

uint16_t Ems::TotalPages() const {
  // Expanded memory is counted in pages of 16 KiB and a remainder is dropped, so 1000 KiB gives 62
  // pages. The cap keeps the count within 16 bits.
  return uint16_t(std::min<uint32_t>(M_.Profile.EmsKiB / 16, 0xFFFF));
}

uint16_t Ems::FreePages() const {
  uint32_t Used = 0;
  for (const auto& [Handle, State] : Handles_) Used += uint32_t(State.Pages.size());
  // Used is capped at the total, so the subtraction cannot wrap below zero.
  return uint16_t(TotalPages() - std::min<uint32_t>(Used, TotalPages()));
}

// With AfterCalls at 2, two calls of the function go through, and the third and all later ones
// return Status. Another injection for the same function replaces this one.
void Ems::InjectFailure(uint8_t Function, uint8_t Status, uint32_t AfterCalls) {
  Failures_[Function] = Failure{Status, AfterCalls};
}

// The operations ask this before they check their arguments, so a call that would fail for another
// reason uses up a count as well.
std::optional<uint8_t> Ems::InjectedStatus(uint8_t Function) {
  auto It = Failures_.find(Function);
  if (It == Failures_.end()) return std::nullopt;
  if (It->second.CallsLeft > 0) {
    --It->second.CallsLeft;
    return std::nullopt;
  }
  return It->second.Status;
}

FarPtr Ems::FrameAt(uint8_t Physical) const {
  // The frame is addressed by segment with offset 0. With 16 KiB pages and paragraphs of 16 bytes,
  // each physical page starts 400h segments after the one before.
  return FarPtr(Segment(uint16_t(FrameSegment.Value + Physical * (PageBytes / ParagraphBytes))),
                Offset(0));
}

// While a page is mapped, its current bytes are in simulated memory and the copy in Handles_ may
// be out of date. This brings the copy up to date and then resets the slot. The bytes in the frame
// are not cleared.
void Ems::FlushOut(uint8_t Physical) {
  Mapping& M = Frame_[Physical];
  if (M.Logical != Unmapped) {
    auto It = Handles_.find(M.Handle);
    if (It != Handles_.end() && M.Logical < It->second.Pages.size())
      M_.Mem.Read(FrameAt(Physical), It->second.Pages[M.Logical].data(), PageBytes);
  }
  M = Mapping{};
}

// The caller must have flushed this physical page first, because its bytes and its mapping are
// overwritten here without being saved. A page whose handle is gone, or that lies past the
// handle's end, is skipped and the slot stays as it was.
void Ems::LoadIn(uint8_t Physical, Mapping Page) {
  if (Page.Logical == Unmapped) return;
  auto It = Handles_.find(Page.Handle);
  if (It == Handles_.end() || Page.Logical >= It->second.Pages.size()) return;
  // A page stands in one physical page at a time, so its bytes have one home.
  for (uint8_t Other = 0; Other < PhysicalPages; ++Other)
    if (Other != Physical && Frame_[Other].Handle == Page.Handle &&
        Frame_[Other].Logical == Page.Logical)
      FlushOut(Other);
  M_.Mem.Write(FrameAt(Physical), It->second.Pages[Page.Logical].data(), PageBytes);
  Frame_[Physical] = Page;
}

uint8_t Ems::PageFrame(uint16_t& SegmentOut) {
  if (auto S = InjectedStatus(EmsFunction::PageFrame)) return *S;
  SegmentOut = FrameSegment.Value;
  return EmsStatus::None;
}

uint8_t Ems::Allocate(uint16_t Pages, uint16_t& Handle) {
  if (auto S = InjectedStatus(EmsFunction::Allocate)) return *S;
  if (Pages == 0) return EmsStatus::ZeroPages;
  // The order of the two checks tells a request that can never be met from one that may work
  // later. With 64 pages installed and 10 in use, 65 is more than installed, 60 is more than free
  // and 54 succeeds.
  if (Pages > TotalPages()) return EmsStatus::MoreThanInstalled;
  if (Pages > FreePages()) return EmsStatus::MoreThanFree;
  // Handle 0 belongs to the system; the first free number above it is taken.
  uint16_t H = 1;
  while (H <= MostHandles && Handles_.count(H) != 0) ++H;
  if (H > MostHandles) return EmsStatus::NoMoreHandles;
  Handles_[H].Pages.assign(Pages, std::vector<uint8_t>(PageBytes, 0));
  Handle = H;
  return EmsStatus::None;
}

uint8_t Ems::Map(uint8_t Physical, uint16_t Logical, uint16_t Handle) {
  if (auto S = InjectedStatus(EmsFunction::MapPage)) return *S;
  auto It = Handles_.find(Handle);
  if (It == Handles_.end()) return EmsStatus::InvalidHandle;
  if (Physical >= PhysicalPages) return EmsStatus::PhysicalOutOfRange;
  if (Logical != Unmapped && Logical >= It->second.Pages.size())
    return EmsStatus::LogicalOutOfRange;
  // The page is already in place, so copying it out and in again would change nothing.
  if (Frame_[Physical].Handle == Handle && Frame_[Physical].Logical == Logical)
    return EmsStatus::None;
  // The old page must be saved before LoadIn writes over it. When Logical is Unmapped, LoadIn does
  // nothing and this flush is the whole operation.
  FlushOut(Physical);
  LoadIn(Physical, Mapping{Handle, Logical});
  return EmsStatus::None;
}

uint8_t Ems::Free(uint16_t Handle) {
  if (auto S = InjectedStatus(EmsFunction::Free)) return *S;
  auto It = Handles_.find(Handle);
  if (It == Handles_.end()) return EmsStatus::InvalidHandle;
  // A handle with a saved map cannot be freed until RestoreMap has used that map up.
  if (It->second.Saved) return EmsStatus::ContextKept;
  // The bytes are not copied back, as their pages are about to go. The slots must be reset all the
  // same, because Allocate may give out this number again and an old mapping would then pass for
  // one of the new handle.
  for (Mapping& M : Frame_)
    if (M.Handle == Handle) M = Mapping{};
  Handles_.erase(It);
  return EmsStatus::None;
}

uint8_t Ems::SaveMap(uint16_t Handle) {
  if (auto S = InjectedStatus(EmsFunction::SaveMap)) return *S;
  auto It = Handles_.find(Handle);
  if (It == Handles_.end()) return EmsStatus::InvalidHandle;
  if (It->second.Saved) return EmsStatus::ContextSaved;
  // This records which page stands where in the whole frame, including pages of other handles, but
  // not their bytes. Each handle holds one such map at a time.
  It->second.Saved = Frame_;
  return EmsStatus::None;
}

uint8_t Ems::RestoreMap(uint16_t Handle) {
  if (auto S = InjectedStatus(EmsFunction::RestoreMap)) return *S;
  auto It = Handles_.find(Handle);
  if (It == Handles_.end()) return EmsStatus::InvalidHandle;
  if (!It->second.Saved) return EmsStatus::NoSavedContext;
  // The map is copied out because the reset on the next line destroys it; that reset also lets the
  // handle save or be freed again.
  const PageMap Wanted = *It->second.Saved;
  It->second.Saved.reset();
  // Every slot is flushed before the first load, so no load can overwrite bytes that are not yet
  // saved, even when pages have changed places since the map was kept.
  for (uint8_t P = 0; P < PhysicalPages; ++P) FlushOut(P);
  for (uint8_t P = 0; P < PhysicalPages; ++P) LoadIn(P, Wanted[P]);
  return EmsStatus::None;
}

// Gives the current bytes of a page whether it is mapped or not, and an empty vector for an
// unknown handle or page. A mapped page is read from the frame, since the program may have written
// there after LoadIn.
std::vector<uint8_t> Ems::PageContents(uint16_t Handle, uint16_t Logical) const {
  auto It = Handles_.find(Handle);
  if (It == Handles_.end() || Logical >= It->second.Pages.size()) return {};
  for (uint8_t P = 0; P < PhysicalPages; ++P) {
    if (Frame_[P].Handle == Handle && Frame_[P].Logical == Logical) {
      std::vector<uint8_t> Bytes(PageBytes);
      M_.Mem.Read(FrameAt(P), Bytes.data(), PageBytes);
      return Bytes;
    }
  }
  // The page is in no slot, so the stored copy is the current one.
  return It->second.Pages[Logical];
}

}  // namespace platform
