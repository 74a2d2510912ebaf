/*
 * Passes a run's events on through w_: counts add to the shared-state counters and show on their
 * labels, progress follows a chance to process events, and failures open the error box.
 */
#include "core/form/form_events.h"

#include "core/form/frm_tallowmere.h"

namespace tallowmere {
namespace {

// kLabUnusedPublic, and any value past the six labels, falls through to PublicUnused.
std::int32_t& CounterOf(SharedState& state, Label label) {
  switch (label) {
    case kLabDim:
      return state.DimTotal;
    case kLabUnusedDim:
      return state.DimUnused;
    case kLabPrivate:
      return state.PrivateTotal;
    case kLabUnusedPrivate:
      return state.PrivateUnused;
    case kLabPublic:
      return state.PublicTotal;
    case kLabUnusedPublic:
      break;
  }
  return state.PublicUnused;
}

}  // namespace

// The counter keeps a running total, so a counter at 4 counted by 2 then shows 6 on its label.
void FormEvents::Counted(Label label, int by) {
  std::int32_t& counter = CounterOf(w_.state, label);
  counter += by;
  w_.SetLabelCount(label, counter);
}

void FormEvents::DoEvents() { w_.DoEvents(); }

void FormEvents::Progress(std::int64_t total, std::int64_t done) {
  w_.DoEvents();
  w_.SetProgressBar(total, done);
}

void FormEvents::ResetProgress() { w_.ResetProgress(); }

void FormEvents::Failed(const Failure& failure, std::string_view procedure) {
  w_.ShowErrorBox(failure, procedure);
}

}  // namespace tallowmere
