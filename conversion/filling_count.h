#pragma once
// How many tasks at once fill the machine, for a run whose count was left
// to the program on the command line.

namespace orvanta {

// The engine's most tasks at once, as the batch count list offers.
constexpr int kMostTasksAtOnce = 10;
// A task that encodes pictures keeps about this many processors busy: its
// encoder's threads wait on the one thread that reads, decodes and
// filters, so one such task leaves most of a larger machine idle.
constexpr int kProcessorsPerPictureTask = 4;

// The task count for processors: one task per kProcessorsPerPictureTask
// processors (rounded up) when any task encodes pictures, else one a
// processor (sound encoders and stream copies use one each); from 1 to
// kMostTasksAtOnce.
int FillingTaskCount(bool encodesPictures, int processors);

}  // namespace orvanta
