/*
 * Turns a state into the text that the state dump uses as value and as key; other values give "?".
 */
#include "towers/WorkerState.h"

namespace qm {

const char* WorkerStateName(WorkerState state) {
    switch (state) {
        case WorkerState::Idle:
            return "Idle";
        case WorkerState::Run:
            return "Run";
        case WorkerState::Pick:
            return "Pick";
        case WorkerState::Drop:
            return "Drop";
    }
    return "?";
}

}  // namespace qm
