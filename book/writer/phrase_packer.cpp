// Greedy phrase choice. Every substring of length 2 to 6 in the packable stretches of the text
// is counted (overlaps included); the phrase that saves most (count × (length − 1)) is taken,
// its occurrences replaced left to right, and the substrings that overlapped them uncounted. A lazy
// max-heap finds the best candidate; ties go to the smaller string.
#include "book/writer/phrase_packer.h"

#include <algorithm>
#include <queue>

namespace book {

namespace {

// Substring keys: up to six bytes big-endian, then the length in the low byte, so that keys
// order like the strings they stand for.
uint64_t KeyOf(std::string_view S) {
  uint64_t K = 0;
  for (size_t I = 0; I < MaxPhraseLength; ++I) K = (K << 8) | (I < S.size() ? uint8_t(S[I]) : 0);
  return (K << 8) | S.size();
}

std::string FromKey(uint64_t K) {
  const size_t Len = K & 0xFF;
  std::string S;
  for (size_t I = 0; I < Len; ++I) S += char((K >> (8 * (MaxPhraseLength - I))) & 0xFF);
  return S;
}

// Open-addressing counts; a key is never 0 because its length byte is at least 2.
class Counts {
 public:
  Counts() : Slots_(1 << 12) {}
  int64_t& operator[](uint64_t K) {
    if ((Used_ + 1) * 2 > Slots_.size()) Grow();
    Slot& S = Find(K);
    if (S.Key == 0) {
      S.Key = K;
      ++Used_;
    }
    return S.Count;
  }
  template <class F>
  void ForEach(F&& Fn) const {
    for (const Slot& S : Slots_)
      if (S.Key != 0) Fn(S.Key, S.Count);
  }

 private:
  struct Slot {
    uint64_t Key = 0;
    int64_t Count = 0;
  };
  Slot& Find(uint64_t K) {
    size_t I = size_t((K * 0x9E3779B97F4A7C15ull) >> 20) & (Slots_.size() - 1);
    while (Slots_[I].Key != 0 && Slots_[I].Key != K) I = (I + 1) & (Slots_.size() - 1);
    return Slots_[I];
  }
  void Grow() {
    std::vector<Slot> Old(Slots_.size() * 2);
    Old.swap(Slots_);
    for (const Slot& S : Old)
      if (S.Key != 0) Find(S.Key) = S;
  }
  std::vector<Slot> Slots_;
  size_t Used_ = 0;
};

struct Segment {
  size_t Line;
  size_t Start;
  size_t Length;
};

struct Candidate {
  int64_t Saving;
  uint64_t Key;
};
struct Worse {
  bool operator()(const Candidate& A, const Candidate& B) const {
    return A.Saving != B.Saving ? A.Saving < B.Saving : A.Key > B.Key;
  }
};

int64_t Saving(uint64_t Key, int64_t Count) {
  return Count * int64_t((Key & 0xFF) - 1);
}

class Chooser {
 public:
  Chooser(std::vector<PackLine>& Lines, uint8_t PageBreakChar) : Lines_(Lines) {
    for (size_t L = 0; L < Lines.size(); ++L) {
      const std::string_view T = Lines[L].Text;
      size_t I = std::min(Lines[L].Protected, T.size());
      while (I < T.size()) {
        while (I < T.size() && !Eligible(uint8_t(T[I]), PageBreakChar)) ++I;
        size_t J = I;
        while (J < T.size() && Eligible(uint8_t(T[J]), PageBreakChar)) ++J;
        AddSegment({L, I, J - I});
        I = J;
      }
    }
    Replacements_.resize(Lines.size());
  }

  void Run(std::vector<std::string>& Phrases) {
    std::vector<Candidate> All;
    Counts_.ForEach([&](uint64_t K, int64_t C) {
      if (Saving(K, C) > 0) All.push_back({Saving(K, C), K});
    });
    std::priority_queue<Candidate, std::vector<Candidate>, Worse> Heap(Worse(), std::move(All));
    while (Phrases.size() < MaxPhrases && !Heap.empty()) {
      const Candidate Top = Heap.top();
      Heap.pop();
      if (Saving(Top.Key, Counts_[Top.Key]) != Top.Saving) continue;
      const std::string Phrase = FromKey(Top.Key);
      Phrases.push_back(Phrase);
      Touched_.clear();
      Replace(Phrase, uint8_t(Phrases.size() - 1));
      std::sort(Touched_.begin(), Touched_.end());
      Touched_.erase(std::unique(Touched_.begin(), Touched_.end()), Touched_.end());
      for (uint64_t K : Touched_)
        if (const int64_t S = Saving(K, Counts_[K]); S > 0) Heap.push({S, K});
    }
    for (size_t L = 0; L < Lines_.size(); ++L) Pack(L, Phrases);
  }

 private:
  static bool Eligible(uint8_t B, uint8_t PageBreakChar) {
    return B >= 0x20 && B <= 0x7E && B != PageBreakChar;
  }

  std::string_view View(const Segment& S) const {
    return Lines_[S.Line].Text.substr(S.Start, S.Length);
  }

  void Count(std::string_view V, size_t I, size_t N, int64_t Delta, bool Track) {
    const uint64_t K = KeyOf(V.substr(I, N));
    Counts_[K] += Delta;
    if (Track) Touched_.push_back(K);
  }

  void AddSegment(const Segment& S) {
    if (S.Length < 2) return;
    Segments_.push_back(S);
    const std::string_view V = View(S);
    for (size_t I = 0; I + 1 < V.size(); ++I)
      for (size_t N = 2; N <= MaxPhraseLength && I + N <= V.size(); ++N) Count(V, I, N, +1, false);
  }

  // Replaces every occurrence, left to right, in every stretch. Only the substrings that
  // overlap an occurrence stop counting; the pieces between keep theirs.
  void Replace(const std::string& Phrase, uint8_t Slot) {
    std::vector<Segment> Kept;
    Kept.reserve(Segments_.size());
    const size_t L = Phrase.size();
    for (const Segment& S : Segments_) {
      const std::string_view V = View(S);
      size_t At = V.find(Phrase);
      if (At == std::string_view::npos) {
        Kept.push_back(S);
        continue;
      }
      size_t From = 0;
      while (At != std::string_view::npos) {
        const size_t First = At >= From + MaxPhraseLength - 1 ? At - (MaxPhraseLength - 1) : From;
        for (size_t I = First; I < At + L; ++I)
          for (size_t N = 2; N <= MaxPhraseLength && I + N <= V.size(); ++N)
            if (I + N > At) Count(V, I, N, -1, true);
        if (At - From >= 2) Kept.push_back({S.Line, S.Start + From, At - From});
        Replacements_[S.Line].push_back({S.Start + At, Slot});
        From = At + L;
        At = V.find(Phrase, From);
      }
      if (V.size() - From >= 2) Kept.push_back({S.Line, S.Start + From, V.size() - From});
    }
    Segments_ = std::move(Kept);
  }

  void Pack(size_t L, const std::vector<std::string>& Phrases) {
    auto& R = Replacements_[L];
    std::sort(R.begin(), R.end());
    const std::string_view T = Lines_[L].Text;
    std::string& Out = Lines_[L].Packed;
    Out.clear();
    size_t Next = 0;
    for (size_t I = 0; I < T.size();) {
      if (Next < R.size() && R[Next].first == I) {
        Out += char(127 + R[Next].second);
        I += Phrases[R[Next].second].size();
        ++Next;
      } else {
        Out += T[I++];
      }
    }
  }

  std::vector<PackLine>& Lines_;
  std::vector<Segment> Segments_;
  Counts Counts_;
  std::vector<uint64_t> Touched_;
  std::vector<std::vector<std::pair<size_t, uint8_t>>> Replacements_;
};

}  // namespace

size_t ProtectedPrefix(std::string_view Text) {
  if (Text.substr(0, 3) == "-C-") return 3;
  if (Text.substr(0, 2) != "[X") return 0;
  // The screen hides through the first "]" after "[X"; the line reader counts from the
  // first "]" at the fourth place on. Both stay readable.
  const size_t Screen = Text.find(']', 2);
  const size_t Reader = Text.find(']', 3);
  if (Screen == std::string_view::npos || Reader == std::string_view::npos) return Text.size();
  return std::max(Screen, Reader) + 1;
}

void PackWithPhrases(std::vector<PackLine>& Lines, uint8_t PageBreakChar,
                     std::vector<std::string>& Phrases) {
  Phrases.clear();
  Chooser(Lines, PageBreakChar).Run(Phrases);
}

}  // namespace book
