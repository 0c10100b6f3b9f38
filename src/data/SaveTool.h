#pragma once
// `qm-tool save`: look into save files and make them.
//   qm-tool save dump FILE             print the saved state as JSON (see SaveDataJson)
//   qm-tool save write IN.json OUT.dat write such a JSON as a save file
// Exit codes: 0 done, 1 a file could not be read or written (one line on stderr: file, byte offset
// or JSON path, reason), 2 bad usage.

namespace qm {

/// argv[0] is "save"; argv[1] the subcommand.
int RunSaveTool(int argc, char** argv);

}  // namespace qm
