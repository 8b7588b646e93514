// Faults and records of the system's file calls, for a test binary linked with the linker's
// wrapping of fdopen, fsync and rename (see CMakeLists.txt): the engine's own code is unchanged,
// its calls to these functions reach the wrappers first.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace io_faults {

// The next files opened for reading at `path` deliver their first `good_bytes` bytes, then every
// further read fails with an input error, as a removed card or a bad sector does.
void fail_reads_after(const std::string& path, std::size_t good_bytes);
void stop_failing_reads();

// The durable steps of saving, in the order they were made: "fsync <path>" (the file or folder
// the descriptor names) and "rename <from> -> <to>", every path absolute.
void record_durable_steps();
std::vector<std::string> durable_steps();
void stop_recording_durable_steps();

} // namespace io_faults
