// Recovery: nothing on the screen is lost when the program is ended under the
// user's hands (its terminal closed, a kill, a crash, the power gone).
//
// While the series or the header differ from what a data file holds (the
// last full save or load, or the start-up state), the program keeps a
// recovery file: a data file (.vimo-recovery.DAT in the working directory)
// and beside it what a restore needs beyond it (.vimo-recovery.state: the
// exact values, the data-file name, a check of the data file). It is written
// when the program is about to wait for a key, after a burst of keys, and
// flushed to the disk within a second. A lock (.vimo-recovery.lock) keeps a
// second program in the same directory away from it. Where the working
// directory cannot be written, the files go to $XDG_STATE_HOME/vimo/
// (~/.local/state/vimo/), named after the directory.
#pragma once

namespace app {

// Takes the program's recovery in hand (the lock, the start state as
// nothing-to-lose, the idle and ending hooks). Without it every other
// function here does nothing: the tests and benchmarks that run the program
// headless leave it off.
void EnableRecovery();
void DisableRecovery();
void StartRecovery();

// After the title screen: a recovery file with unsaved changes asks
// "Вiдновити незбереженi данi ?"; "Так" restores the series, Count, the header
// texts and the data-file name, "Нi" keeps the file aside as the backup.
// True when the user restored.
bool OfferRecovery();

// The program ends by the user's choice: with discard (exit without saving)
// the recovery file goes; otherwise it goes only when everything was saved,
// and is written once more if anything changed.
void FinishRecovery(bool discard);

// Lets go of the slot (the lock) and of everything held about it; the
// program's end does as much. Recovery stays enabled for a new start.
void EndRecovery();

}  // namespace app
