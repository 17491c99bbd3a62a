#pragma once

// What the window's documents announce, each with whether the tab counted
// as changed at that moment; every announcement goes on to the window's
// screen updater, which draws as it would without the recording.

#include <ostream>
#include <vector>

#include "mainwindow/core/network_document.h"
#include "mainwindow/core/window_state.h"
#include "recording_services.h"

namespace corvane::testing {

struct TAnnouncement {
  TChange What = TChange::None;
  bool Changed = false;
  bool operator==(const TAnnouncement&) const = default;
};

inline void PrintTo(const TAnnouncement& a, std::ostream* os) {
  corvane::PrintTo(a.What, os);
  *os << (a.Changed ? " changed" : " unchanged");
}

class TRecordingListener : public IDocumentListener {
 public:
  TRecordingListener(TWindowState& state, IDocumentListener& screen) : state_(state), screen_(screen) {
    state_.SetDocumentListener(this);
  }
  ~TRecordingListener() override { state_.SetDocumentListener(&screen_); }
  TRecordingListener(const TRecordingListener&) = delete;
  TRecordingListener& operator=(const TRecordingListener&) = delete;

  std::vector<TAnnouncement> Announced;

  void DocumentChanged(TChange what) override {
    Announced.push_back({what, state_.CurrentNetworkStates.SystemUpdatedSinceLoad});
    screen_.DocumentChanged(what);
  }

 private:
  TWindowState& state_;
  IDocumentListener& screen_;
};

}  // namespace corvane::testing
